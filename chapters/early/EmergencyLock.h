#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

class BoxCollider2D;
class ConversationTrigger;

// The number lock in the emergency area that holds the submarine key: once the worker sleeps
// its number puzzle opens; solved, it hands out the key.
class EmergencyLock : public ObjectChekcer {
    VESK_COMPONENT(EmergencyLock, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> NPC;
    Ref<GameObject> uiElement;
    Ref<ConversationTrigger> systemTrigger;
    Ref<ConversationTrigger> SubMarinKeyStytemTrigger;
    Ref<GameObject> UIObject;
    Ref<GameObject> GetUI;
    Ref<BoxCollider2D> boxCollider;
    bool isSubmarinKey = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Click();

    // Hooks of its conversation and of the key view's button.
    void SetSubmarinKey() { isSubmarinKey = true; }
    void EndConversation();
    void GetKye();

    void EmergencyLock_OnFindEventHandler();

private:
    void OnEnterPrompt();
    void OnExitPrompt();
};

} // namespace vesk
