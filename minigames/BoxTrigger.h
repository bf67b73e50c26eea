#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace vesk {

// An area of the factory belt: the selection zone reports the boxes that pass it, the belt end
// reports anything that reaches it.
class BoxTrigger : public Component {
    VESK_COMPONENT(BoxTrigger, Component)
public:
    static void Bind(ClassBuilder& b);

    // The box's kind (its name as a number) and the box.
    using OnEnter = Event<int, GameObject*>;
    using OnExit = Event<int, GameObject*>;
    using OnFail = Event<>;

    bool isExit = false;
    OnEnter OnEnterEvent;
    OnExit OnExitEnvent;
    OnFail OnFailEvent;

    // A box's kind from its name; false for a name that is no whole number.
    static bool KindOf(const GameObject& box, int& kind);

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
};

} // namespace vesk
