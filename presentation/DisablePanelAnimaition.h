#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace vesk {

// The open and close hooks of a panel: its animations and buttons call these by name, and other
// code listens to the events.
class DisablePanelAnimaition : public Component {
    VESK_COMPONENT(DisablePanelAnimaition, Component)
public:
    static void Bind(ClassBuilder& b);

    bool isOnlyPanel = false; // the close hides only `panel`, not this object
    Event<> EndAnimationEventHandler;
    Event<> StartAnimationEventHandler;
    Event<> StartAnimEventHandler;
    Ref<GameObject> panel;
    Ref<GameObject> OpenPanel;

    void EvnetStart();
    void EndAniamtion();
    // A bounce from slightly larger back to the current scale.
    void StartEndAnimation();
    void OpenClosePanel();
};

} // namespace vesk
