/*
 * Turns a component class's Bind function into its ClassInfo table. The first StaticClass call
 * runs MakeClassInfo, which links the base's table, works out the factory and the callback masks
 * from the type, and hands a ClassBuilder to Bind. Each Field or Method call there appends an
 * entry whose lambdas hold a member pointer and cast the Component they are given to the bound
 * class. That cast is unchecked, so an entry may be used only on components that are of that
 * class.
 */
#pragma once

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldTraits.h"
#include "platform/engine/ListenerTraits.h"
#include "platform/engine/Sequence.h"

#include <string>
#include <type_traits>

namespace vesk {

namespace detail {
// Left undefined for other types, so binding a method with an unsupported parameter stops at
// compile time.
template <typename A>
struct ArgOf;
template <>
struct ArgOf<int> {
    static constexpr ArgKind kind = ArgKind::Int;
};
template <>
struct ArgOf<float> {
    static constexpr ArgKind kind = ArgKind::Float;
};
template <>
struct ArgOf<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
};
template <>
struct ArgOf<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
};
template <>
struct ArgOf<GameObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
};

template <typename M>
struct IsRefField : std::false_type {};
template <typename T>
struct IsRefField<Ref<T>> : std::true_type {};

// Whether a bound value counts as set: references must lead somewhere, lists of references must be
// non-empty and hold no empty one.
template <typename M>
bool ValueIsSet(const M& value) {
    if constexpr (IsRefField<M>::value) {
        return value.Get() != nullptr;
    } else if constexpr (requires {
                             value.begin();
                             value.empty();
                         } &&
                         !std::is_same_v<M, std::string>) {
        // Looks at the element type, not the elements: an empty list of ints still counts as set,
        // while an empty list of references does not.
        if constexpr (IsRefField<std::decay_t<decltype(*value.begin())>>::value) {
            if (value.empty()) {
                return false;
            }
            for (const auto& item : value) {
                if (!item.Get()) {
                    return false;
                }
            }
        }
        return true;
    } else {
        (void)value;
        // Strings land here as well, so an empty one counts as set.
        return true;
    }
}

// The variant must hold the kind the method was bound with, since std::get throws
// std::bad_variant_access on a mismatch. The one conversion is int to float: 3 arrives as 3.0f,
// but a float given for an int parameter throws.
template <typename A>
A ArgAs(const ArgValue& v) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, GameObject*>) {
        const auto& r = std::get<Ref<Object>>(v);
        // Null for an empty reference, and also for an object that is not a GameObject, so the
        // bound method must expect null.
        return dynamic_cast<GameObject*>(r.Get());
    } else if constexpr (std::is_same_v<D, float>) {
        // An authored int argument is good for a float parameter.
        if (std::holds_alternative<int>(v)) {
            return static_cast<float>(std::get<int>(v));
        }
        return std::get<float>(v);
    } else {
        return std::get<D>(v);
    }
}
} // namespace detail

// Fills one class's table inside its static Bind function.
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // M, deduced from the member pointer, picks the FieldTraits that supply kind, loading and
    // remapping; the working parts of the entry are lambdas over that pointer.
    template <typename C, typename M>
    ClassBuilder& Field(std::string name, M C::*member, bool required = false) {
        using Traits = FieldTraits<M>;
        FieldInfo f;
        f.name = std::move(name);
        f.kind = Traits::kind;
        f.typeName = [] { return Traits::TypeName(); };
        f.required = required;
        f.type = typeid(M);
        f.address = [member](Component& c) -> void* { return &(static_cast<C&>(c).*member); };
        f.copy = [member](Component& dst, const Component& src, const RemapFn& remap) {
            M& to = static_cast<C&>(dst).*member;
            // Plain assignment leaves references aimed at the source's objects; the remap that
            // follows turns those inside the copied subtree to their copies, so it has to come
            // second.
            to = static_cast<const C&>(src).*member;
            Traits::Remap(to, remap);
        };
        f.load = [member](Component& c, const nlohmann::json& j, FieldLoadContext& ctx) {
            return Traits::Load(j, static_cast<C&>(c).*member, ctx);
        };
        f.isSet = [member](const Component& c) {
            return detail::ValueIsSet(static_cast<const C&>(c).*member);
        };
        // Appending may move earlier entries, so no pointer to an entry should be kept until Bind
        // has finished.
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field the code uses unchecked: content must set it.
    template <typename C, typename M>
    ClassBuilder& Required(std::string name, M C::*member) {
        return Field(std::move(name), member, true);
    }

    // A field the code uses unchecked once the story reaches `checkpoint`: content must set it by
    // the time that point is authored.
    template <typename C, typename M>
    ClassBuilder& RequiredFrom(std::string name, M C::*member, int checkpoint) {
        Field(std::move(name), member, true);
        // Field has just appended the entry, so back() is this one; its required flag stays true
        // beside the story point.
        info_.fields.back().requiredFrom = checkpoint;
        return *this;
    }

    // States, parameters and triggers the class plays on the animator that `field` holds ("" for
    // the animator on its own object).
    ClassBuilder& Plays(std::string field, std::vector<std::string> names) {
        info_.plays.push_back({std::move(field), std::move(names)});
        return *this;
    }

    // R and A come from the method pointer, so the bound signature decides the argument kind and
    // whether a sequence is started. Const member functions do not match this form.
    template <typename C, typename R, typename... A>
    ClassBuilder& Method(std::string name, R (C::*method)(A...)) {
        static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
        static_assert(std::is_void_v<R> || std::is_same_v<R, Sequence>,
                      "methods called by name return void or Sequence");
        MethodInfo m;
        m.name = std::move(name);
        m.startsSequence = std::is_same_v<R, Sequence>;
        if constexpr (sizeof...(A) == 1) {
            // Decayed first, so a const std::string& parameter finds the std::string
            // specialisation.
            m.arg = detail::ArgOf<std::decay_t<A>...>::kind;
        }
        // A method without a parameter ignores whatever value it is given.
        m.invoke = [method](Component& c, const ArgValue& v) {
            C& self = static_cast<C&>(c);
            if constexpr (std::is_same_v<R, Sequence>) {
                if constexpr (sizeof...(A) == 1) {
                    // The method only yields the Sequence; handing it to StartSequence makes this
                    // component its host.
                    self.StartSequence((self.*method)(detail::ArgAs<A...>(v)));
                } else {
                    self.StartSequence((self.*method)());
                }
            } else {
                if constexpr (sizeof...(A) == 1) {
                    (self.*method)(detail::ArgAs<A...>(v));
                } else {
                    (void)v;
                    (self.*method)();
                }
            }
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

private:
    ClassInfo& info_;
};

// Whether Self's `Callback` is Component's empty default. A callback declared out of reach (an override
// kept private or protected) counts as declared.
#define VESK_CALLBACK_BIT(Callback, Signature, Bit)                                                          \
    ([] {                                                                                                    \
        if constexpr (requires { &Self::Callback; }) {                                                       \
            return std::is_same_v<decltype(&Self::Callback), Signature> ? uint8_t{0} : (Bit);                \
        } else {                                                                                             \
            return uint8_t{Bit};                                                                             \
        }                                                                                                    \
    }())

// A pointer to an inherited member keeps the class that declares it, so an undeclared Update has
// the type void (Component::*)() and gives 0. A class that declares Update and LateUpdate gets 2 |
// 4 = 6. An overloaded name cannot be resolved here and counts as declared.
template <typename Self>
constexpr uint8_t FrameCallbacksOf() {
    using Frame = void (Component::*)();
    return static_cast<uint8_t>(VESK_CALLBACK_BIT(FixedUpdate, Frame, ClassInfo::kFixedUpdate) |
                                VESK_CALLBACK_BIT(Update, Frame, ClassInfo::kUpdate) |
                                VESK_CALLBACK_BIT(LateUpdate, Frame, ClassInfo::kLateUpdate));
}

// The same test against the contact signatures: a class with only OnTriggerEnter2D and
// OnTriggerExit2D declared gets 1 | 4 = 5.
template <typename Self>
constexpr uint8_t ContactCallbacksOf() {
    using Trigger = void (Component::*)(Collider2D&);
    using Collision = void (Component::*)(const Collision2D&);
    return static_cast<uint8_t>(VESK_CALLBACK_BIT(OnTriggerEnter2D, Trigger, ClassInfo::kTriggerEnter) |
                                VESK_CALLBACK_BIT(OnTriggerStay2D, Trigger, ClassInfo::kTriggerStay) |
                                VESK_CALLBACK_BIT(OnTriggerExit2D, Trigger, ClassInfo::kTriggerExit) |
                                VESK_CALLBACK_BIT(OnCollisionEnter2D, Collision, ClassInfo::kCollisionEnter) |
                                VESK_CALLBACK_BIT(OnCollisionStay2D, Collision, ClassInfo::kCollisionStay) |
                                VESK_CALLBACK_BIT(OnCollisionExit2D, Collision, ClassInfo::kCollisionExit));
}

#undef VESK_CALLBACK_BIT

template <typename Self>
ClassInfo MakeClassInfo(const char* name) {
    ClassInfo info;
    info.name = name;
    if constexpr (!std::is_same_v<Self, Component>) {
        // Builds the base's table first if need be and keeps its address, which stays good because
        // the table is a function-local static. Component ends the chain with a null base.
        info.base = &Self::Super::StaticClass();
    }
    // Otherwise create stays empty, so callers have to test it before calling.
    if constexpr (!std::is_abstract_v<Self> && std::is_default_constructible_v<Self>) {
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<Self>()); };
    }
    info.type = &typeid(Self);
    info.frameCallbacks = FrameCallbacksOf<Self>();
    info.contactCallbacks = ContactCallbacksOf<Self>();
    info.isInstance = [](const Component& c) {
        if constexpr (std::is_same_v<Self, Component>) {
            (void)c;
            return true;
        } else {
            // True for derived classes too, including those without a table of their own.
            return dynamic_cast<const Self*>(&c) != nullptr;
        }
    };
    ClassBuilder b(info);
    // A class without its own Bind inherits the base's; the base's table is chained, not repeated.
    if constexpr (std::is_same_v<Self, Component>) {
        Self::Bind(b);
    } else if (&Self::Bind != &Self::Super::Bind) {
        Self::Bind(b);
    }
    return info;
}

} // namespace vesk

// Defines the binding table of a class declared with VESK_COMPONENT.
#define VESK_DEFINE_COMPONENT(Self, Name)                                                                    \
    const ::vesk::ClassInfo& Self::StaticClass() {                                                           \
        static const ::vesk::ClassInfo info = ::vesk::MakeClassInfo<Self>(Name);                             \
        return info;                                                                                         \
    }
