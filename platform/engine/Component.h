#pragma once

#include "platform/engine/Binding.h"
#include "platform/engine/Object.h"

#include <array>
#include <string>
#include <type_traits>

namespace vesk {

class GameObject;
class Transform;
class World;
class Sequence;
class Collider2D;
struct Collision2D;
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Declares a component class's binding table. Put in the class body; define with
// VESK_DEFINE_COMPONENT in the source file. The class may declare `static void Bind(ClassBuilder&)`.
#define VESK_COMPONENT(Self, Base)                                                                           \
public:                                                                                                      \
    using Super = Base;                                                                                      \
    static const ::vesk::ClassInfo& StaticClass();                                                           \
    const ::vesk::ClassInfo& GetClass() const override {                                                     \
        return StaticClass();                                                                                \
    }                                                                                                        \
                                                                                                             \
private:

class ClassBuilder;

// Base of every component. Callbacks run only while the component is enabled and its object is
// active in the hierarchy (Awake excepted, which runs once the object is first active).
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    static const ClassInfo& StaticClass();
    virtual const ClassInfo& GetClass() const { return StaticClass(); }
    static void Bind(ClassBuilder&) {}

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Timed sequences hosted by this component.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    template <typename T>
    T* GetComponent() const;

    // The binding table of the component's own class, or null when its class has no table of its own
    // (GetClass then reads a base's). Known once the component is attached.
    const ClassInfo* ExactClass() const { return exactClass_; }

    // Engine callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    // Pointer on the object's collider, when no UI element took the touch.
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}

private:
    friend class GameObject;
    friend class World;
    friend class SequenceScheduler;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false; // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyed_ = false;
    size_t activeSlot_ = SIZE_MAX;
    std::array<size_t, 3> frameSlots_{SIZE_MAX, SIZE_MAX, SIZE_MAX}; // in the World's per-callback lists
    const ClassInfo* exactClass_ = nullptr;
    int sequenceCount_ = 0;
    uint8_t frameCallbacks_ = 0; // set at the first enable, from the class info
    bool frameCallbacksKnown_ = false;
};

// `c` as a T, or null, as dynamic_cast answers. A class with its own binding table is answered from
// the tables' base chain (pointer compares), which the per-frame readers of the scene lean on;
// interfaces and classes without a table of their own go through dynamic_cast.
template <typename T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<std::remove_const_t<T>, Component>) {
        return c;
    } else {
        if (!c) {
            return nullptr;
        }
        using U = std::remove_const_t<T>;
        if constexpr (std::is_base_of_v<Component, U> && requires { U::StaticClass(); }) {
            const ClassInfo& want = U::StaticClass();
            if (const ClassInfo* have = c->ExactClass(); have && want.type == &typeid(U)) {
                return have->IsA(want) ? static_cast<T*>(c) : nullptr;
            }
        }
        return dynamic_cast<T*>(c);
    }
}

template <typename T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}

// The engine draws no line between components and behaviours; the name is kept for readability.
using Behaviour = Component;

} // namespace vesk
