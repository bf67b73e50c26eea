#pragma once

#include "world/ObjectChekcer.h"

namespace vesk {

class ConversationTrigger;

// The pharmacy's drip stand: its talk may open the heart-rate frequency game; once that game is
// won the stand offers nothing more.
class HospitalRinger : public ObjectChekcer {
    VESK_COMPONENT(HospitalRinger, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> uiElement;
    Ref<GameObject> Game;
    Ref<ConversationTrigger> systemTrigger;
    bool isGame = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Click();

    // Hooks of its conversation.
    void SetGame() { isGame = true; }
    void EndConversation();

private:
    void OnEnterPrompt();
    void OnExitPrompt();
};

} // namespace vesk
