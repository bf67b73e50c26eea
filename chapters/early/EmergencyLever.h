#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

class BoxCollider2D;
class ConversationTrigger;
class DisablePanelAnimaition;

// The emergency lever in the emergency area: once the worker sleeps its panel opens; the lever
// counts as pulled only when its game was won before the panel closed.
class EmergencyLever : public ObjectChekcer {
    VESK_COMPONENT(EmergencyLever, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> NPC;
    Ref<GameObject> uiElement;
    Ref<ConversationTrigger> systemTrigger;
    Ref<GameObject> UIObject;
    Ref<BoxCollider2D> boxCollider;
    Ref<DisablePanelAnimaition> panelAnimaition;
    Ref<GameObject> EventPanel;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Click();

    void DisablePanelAnimaition_EndAnimationEventHandler();
    void CameraEffectController_OnCloseCompleteUIEventHandler();

private:
    bool LeverWon() const;
    void OnEnterPrompt();
    void OnExitPrompt();
};

} // namespace vesk
