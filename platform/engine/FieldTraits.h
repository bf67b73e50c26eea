/*
 * Turns JSON content into typed field values and rewires references in copies, with one
 * specialisation for each kind of field type. A Load checks the JSON type before converting, and a
 * false result means the field was not read. Remap does nothing for plain values; for a Ref it
 * swaps the target through the given function, and a vector passes both calls on to its element
 * type, so lists of references and lists of lists work by recursion. The general template is only
 * declared, so a field type that matches no specialisation stops the build.
 */
#pragma once

#include "platform/engine/Binding.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <vector>

namespace vesk {

// How one field type reads from content and takes part in cloning. Specialise for new kinds.
template <typename M, typename = void>
struct FieldTraits;

namespace detail {
// Whole numbers count too, so a JSON 2 reads as 2.0. On any other type out keeps its value.
inline bool ReadFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) {
        return false;
    }
    out = j.get<float>();
    return true;
}
} // namespace detail

// bool is an integral type in C++, so it is excluded here and handled by its own specialisation,
// which takes only true and false.
template <typename M>
struct FieldTraits<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
    static constexpr FieldKind kind = FieldKind::Int;
    static std::string TypeName() { return "int"; }
    static bool Load(const nlohmann::json& j, M& out, FieldLoadContext& ctx) {
        // The JSON library stores 3.0 as a floating-point number, so it is refused here even
        // though its value is whole.
        if (!j.is_number_integer()) {
            ctx.Error("expected an integer");
            return false;
        }
        out = j.get<M>();
        return true;
    }
    static void Remap(M&, const RemapFn&) {}
};

template <typename M>
struct FieldTraits<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static constexpr FieldKind kind = FieldKind::Float;
    static std::string TypeName() { return "float"; }
    static bool Load(const nlohmann::json& j, M& out, FieldLoadContext& ctx) {
        // True for whole numbers as well, so content may write 3 for 3.0.
        if (!j.is_number()) {
            ctx.Error("expected a number");
            return false;
        }
        out = j.get<M>();
        return true;
    }
    static void Remap(M&, const RemapFn&) {}
};

template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static std::string TypeName() { return "bool"; }
    static bool Load(const nlohmann::json& j, bool& out, FieldLoadContext& ctx) {
        // 0 and 1 are numbers in JSON and are refused.
        if (!j.is_boolean()) {
            ctx.Error("expected true or false");
            return false;
        }
        out = j.get<bool>();
        return true;
    }
    static void Remap(bool&, const RemapFn&) {}
};

template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static std::string TypeName() { return "string"; }
    static bool Load(const nlohmann::json& j, std::string& out, FieldLoadContext& ctx) {
        if (!j.is_string()) {
            ctx.Error("expected a string");
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
    static void Remap(std::string&, const RemapFn&) {}
};

template <>
struct FieldTraits<Vector2> {
    static constexpr FieldKind kind = FieldKind::Vector2;
    static std::string TypeName() { return "Vector2"; }
    static bool Load(const nlohmann::json& j, Vector2& out, FieldLoadContext& ctx) {
        // The size test must come before the reads, because indexing a const JSON array does not
        // check its bounds. Components are written as they are read, so out is meaningful only
        // after a true result.
        if (!j.is_array() || j.size() != 2 || !detail::ReadFloat(j[0], out.x) ||
            !detail::ReadFloat(j[1], out.y)) {
            ctx.Error("expected [x, y]");
            return false;
        }
        return true;
    }
    static void Remap(Vector2&, const RemapFn&) {}
};

template <>
struct FieldTraits<Vector3> {
    static constexpr FieldKind kind = FieldKind::Vector3;
    static std::string TypeName() { return "Vector3"; }
    static bool Load(const nlohmann::json& j, Vector3& out, FieldLoadContext& ctx) {
        // The third element is read only when there are three; the order of the tests keeps j[2]
        // from being touched on a pair.
        if (!j.is_array() || (j.size() != 2 && j.size() != 3) || !detail::ReadFloat(j[0], out.x) ||
            !detail::ReadFloat(j[1], out.y) || (j.size() == 3 && !detail::ReadFloat(j[2], out.z))) {
            ctx.Error("expected [x, y] or [x, y, z]");
            return false;
        }
        // A pair resets z instead of keeping the old value: [1, 2] loaded over (0, 0, 5) gives (1,
        // 2, 0).
        if (j.size() == 2) {
            out.z = 0;
        }
        return true;
    }
    static void Remap(Vector3&, const RemapFn&) {}
};

template <>
struct FieldTraits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    static std::string TypeName() { return "Color"; }
    static bool Load(const nlohmann::json& j, Color& out, FieldLoadContext& ctx) {
        if (!j.is_array() || (j.size() != 3 && j.size() != 4) || !detail::ReadFloat(j[0], out.r) ||
            !detail::ReadFloat(j[1], out.g) || !detail::ReadFloat(j[2], out.b) ||
            (j.size() == 4 && !detail::ReadFloat(j[3], out.a))) {
            ctx.Error("expected [r, g, b] or [r, g, b, a]");
            return false;
        }
        // Three numbers mean full alpha, whatever out held before: [1, 0, 0] loads as (1, 0, 0,
        // 1).
        if (j.size() == 3) {
            out.a = 1;
        }
        return true;
    }
    static void Remap(Color&, const RemapFn&) {}
};

template <typename E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    // Members are loaded by name, so an enumeration without a name table is refused at build time
    // with this message.
    static_assert(NamedEnum<E>, "enumerations used as fields declare their names with VESK_ENUM_NAMES");
    static constexpr FieldKind kind = FieldKind::Enum;
    static std::string TypeName() { return "enum"; }
    static bool Load(const nlohmann::json& j, E& out, FieldLoadContext& ctx) {
        // The string test comes first because get<std::string>() throws on other types. A number
        // and an unknown name both end in the same error, which quotes the JSON value.
        if (!j.is_string() || !EnumParse(j.get<std::string>(), out)) {
            ctx.Error("unknown enumeration member " + j.dump());
            return false;
        }
        return true;
    }
    static void Remap(E&, const RemapFn&) {}
};

template <typename T>
struct FieldTraits<Ref<T>> {
    static constexpr FieldKind kind =
        std::is_same_v<T, GameObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
    static std::string TypeName() {
        // The branch is chosen at compile time, so T::StaticClass() is not instantiated for
        // GameObject or Object.
        if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
            return "GameObject";
        } else {
            return T::StaticClass().name;
        }
    }
    // Describes to the resolver what this field can hold: pick finds a component when the
    // reference leads to an object, and accepts tests the type of a candidate. For GameObject and
    // Object no pick is set here.
    static ReferenceWant Want() {
        ReferenceWant w;
        w.typeName = TypeName();
        w.gameObject = std::is_same_v<T, GameObject>;
        if constexpr (!std::is_same_v<T, GameObject> && !std::is_same_v<T, Object>) {
            // nth counts from 0 among the object's components of type T. With two of them, 1 gives
            // the second, while 2 or -1 gives nullptr.
            w.pick = [](GameObject& o, int nth) -> Component* {
                auto all = o.GetComponents<T>();
                return nth >= 0 && nth < static_cast<int>(all.size()) ? all[static_cast<size_t>(nth)]
                                                                      : nullptr;
            };
        }
        w.accepts = [](Object* o) { return dynamic_cast<T*>(o) != nullptr; };
        return w;
    }
    static bool Load(const nlohmann::json& j, Ref<T>& out, FieldLoadContext& ctx) {
        // An explicit null clears the reference and counts as a successful load.
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) {
            ctx.Error("expected a reference \"#id...\" or null");
            return false;
        }
        Object* o = ctx.ResolveReference(j.get<std::string>(), Want());
        if (!o) {
            return false;
        }
        // The cast gives null if the object is not a T, and the load then fails.
        out = Ref<T>(dynamic_cast<T*>(o));
        return static_cast<bool>(out);
    }
    // An empty reference, or one whose target is gone, is left as it is. The cast is needed
    // because remap deals in plain objects; a replacement that is not a T leaves the reference
    // null.
    static void Remap(Ref<T>& r, const RemapFn& remap) {
        if (T* t = r.Get()) {
            r = Ref<T>(dynamic_cast<T*>(remap(t)));
        }
    }
};

template <typename V>
struct FieldTraits<std::vector<V>> {
    static constexpr FieldKind kind = FieldKind::List;
    static std::string TypeName() { return "list of " + FieldTraits<V>::TypeName(); }
    static bool Load(const nlohmann::json& j, std::vector<V>& out, FieldLoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected a list");
            return false;
        }
        // Items collect in a separate list that replaces out only at the end, so one bad item
        // fails the load and leaves the old contents whole.
        std::vector<V> values;
        values.reserve(j.size());
        for (const auto& item : j) {
            V v{};
            if (!FieldTraits<V>::Load(item, v, ctx)) {
                return false;
            }
            values.push_back(std::move(v));
        }
        out = std::move(values);
        return true;
    }
    static void Remap(std::vector<V>& list, const RemapFn& remap) {
        // std::vector<bool> hands out proxies that cannot bind to auto&, so the loop would not
        // compile for it, and flags hold no references anyway.
        if constexpr (!std::is_same_v<V, bool>) {
            for (auto& v : list) {
                FieldTraits<V>::Remap(v, remap);
            }
        }
    }
};

} // namespace vesk
