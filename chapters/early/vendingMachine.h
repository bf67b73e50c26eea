#pragma once

#include "platform/engine/Sequence.h"
#include "world/ObjectChekcer.h"

namespace vesk {

class ConversationTrigger;
class SleepingJuiceController;

// The pharmacy's vending machine on the escape by sea: its talk opens the sleeping-juice game,
// whose success turns the juice into the sleeping juice for the emergency-area worker.
class vendingMachine : public ObjectChekcer {
    VESK_COMPONENT(vendingMachine, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> uiElement;
    Ref<GameObject> Game;
    Ref<ConversationTrigger> systemTrigger;
    bool isGame = false;
    bool bComplete = false;
    bool GameStart = false;
    bool isSleepingJuice = false;

    static constexpr double kNextQuestDelay = 7;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Click();

    // Hooks of its conversation.
    void EndConversation();
    void GetJuiceUI();
    void GetJuice();
    void GetSpeeingJuice();
    void SetSleepingJuice() { isSleepingJuice = true; }

    void VendingMachine_OnCompleteEventHandler();
    void VendingMachine_OnDisableEventHandler();
    void CameraEffectController_OnCloseCompleteUIEventHandler();

private:
    SleepingJuiceController* JuiceGame() const;
    void OnEnterPrompt();
    void OnExitPrompt();
    static Sequence NewEventRoutine();
};

} // namespace vesk
