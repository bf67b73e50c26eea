#pragma once

#include "platform/engine/Object.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

namespace vesk {

class Component;
class GameObject;
class World;

// What a bound field holds, as scene files and tools see it.
enum class FieldKind {
    Int,
    Float,
    Bool,
    String,
    Vector2,
    Vector3,
    Color,
    Enum,
    ObjectRef,
    ComponentRef,
    List,
    Listeners,
    Other
};

// The argument of a method called by name.
enum class ArgKind { None, Int, Float, Bool, String, Object };
using ArgValue = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>>;
ArgKind KindOf(const ArgValue& v);
std::string_view ArgKindName(ArgKind k);

// Maps an object of a copied subtree to its copy (or returns it unchanged).
using RemapFn = std::function<Object*(Object*)>;

// What a reference field wants from the loader: a game object, or a component of some type.
struct ReferenceWant {
    bool gameObject = false;
    std::string typeName;
    std::function<Component*(GameObject&, int nth)> pick; // nth component of the type on the object
    std::function<bool(Object*)> accepts;
};

// Services the scene loader gives the field readers.
class FieldLoadContext {
public:
    virtual ~FieldLoadContext() = default;
    virtual Object* ResolveReference(const std::string& text, const ReferenceWant& want) = 0;
    virtual void Error(const std::string& message) = 0;
    virtual World& GetWorld() = 0;
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Other;
    std::function<std::string()> typeName; // for messages; lazy, a class may refer to itself
    bool required = false;
    // Required once the story reaches this point (a checkpoint id); -1: from the start. A content
    // check may pass over fields whose story point is not authored yet; the loader does not ask
    // for these.
    int requiredFrom = -1;
    std::type_index type = typeid(void);
    std::function<void*(Component&)> address;
    std::function<void(Component& dst, const Component& src, const RemapFn&)> copy;
    std::function<bool(Component&, const nlohmann::json&, FieldLoadContext&)> load;
    // False for an empty reference, or a list of references that is empty or holds an empty one;
    // true for every other kind.
    std::function<bool(const Component&)> isSet;
};

// Animator states, parameters or triggers a class plays on the animator of one of its fields
// ("" for the animator on its own object); content checks hold them against the controller.
struct PlayedNames {
    std::string field;
    std::vector<std::string> names;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    bool startsSequence = false;
    std::function<void(Component&, const ArgValue&)> invoke;
};

// One table per component class: its authored fields and its methods callable by name, chained to
// the base class's table.
class ClassInfo {
public:
    std::string name;
    const ClassInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<PlayedNames> plays;
    std::function<std::unique_ptr<Component>()> create; // empty for abstract classes
    std::function<bool(const Component&)> isInstance;
    // The class itself, and which per-frame callbacks it (or a base below Component) declares:
    // the frame loop skips the others. A component whose dynamic type is not `type` (a class
    // without its own info) gets every callback.
    const std::type_info* type = nullptr;
    uint8_t frameCallbacks = kAllFrameCallbacks;

    static constexpr uint8_t kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4;
    static constexpr uint8_t kAllFrameCallbacks = kFixedUpdate | kUpdate | kLateUpdate;
    // Likewise the contact callbacks, so that physics skips the components that ignore a contact.
    uint8_t contactCallbacks = kAllContactCallbacks;
    static constexpr uint8_t kTriggerEnter = 1, kTriggerStay = 2, kTriggerExit = 4;
    static constexpr uint8_t kCollisionEnter = 8, kCollisionStay = 16, kCollisionExit = 32;
    static constexpr uint8_t kAllContactCallbacks = 63;

    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
    bool IsA(const ClassInfo& other) const {
        for (const ClassInfo* c = this; c; c = c->base) {
            if (c == &other) {
                return true;
            }
        }
        return false;
    }
    // Every field of the chain, base first.
    std::vector<const FieldInfo*> AllFields() const;
};

// The classes that content can name, per World.
class ClassRegistry {
public:
    void Add(const ClassInfo& info);
    template <typename T>
    void Add() {
        Add(T::StaticClass());
    }
    const ClassInfo* Find(std::string_view name) const;
    std::vector<const ClassInfo*> All() const { return classes_; }

private:
    std::vector<const ClassInfo*> classes_;
    // By name: scene loading looks a class up for every component and reference it reads.
    std::unordered_map<std::string_view, const ClassInfo*> byName_;
};

// Enumerations named in content, logs and analytics declare their member names once.
template <typename E>
struct EnumTable; // specialise: static constexpr std::string_view names[]; optional: static constexpr int
                  // values[]

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumTable<E>::names;
};

namespace detail {
template <typename E>
constexpr int EnumValueAt(size_t i) {
    if constexpr (requires { EnumTable<E>::values; }) {
        return EnumTable<E>::values[i];
    } else {
        return static_cast<int>(i);
    }
}
} // namespace detail

template <NamedEnum E>
std::string_view EnumName(E value) {
    const auto& names = EnumTable<E>::names;
    for (size_t i = 0; i < std::size(names); ++i) {
        if (detail::EnumValueAt<E>(i) == static_cast<int>(value)) {
            return names[i];
        }
    }
    return {};
}

template <NamedEnum E>
bool EnumParse(std::string_view name, E& out) {
    const auto& names = EnumTable<E>::names;
    for (size_t i = 0; i < std::size(names); ++i) {
        if (names[i] == name) {
            out = static_cast<E>(detail::EnumValueAt<E>(i));
            return true;
        }
    }
    return false;
}

template <NamedEnum E>
constexpr size_t EnumCount() {
    return std::size(EnumTable<E>::names);
}

} // namespace vesk

// Member names of an enumeration whose values run 0, 1, 2, ... in order.
#define VESK_ENUM_NAMES(E, ...)                                                                              \
    template <>                                                                                              \
    struct vesk::EnumTable<E> {                                                                              \
        static constexpr std::string_view names[] = {__VA_ARGS__};                                           \
    }
