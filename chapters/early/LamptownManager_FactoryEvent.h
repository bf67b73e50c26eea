#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace vesk {

class Animator;
class ConversationTrigger;
class SleepingJuiceController;

// The lamp-town manager on the way out through the factory: he waits in the factory hall until the
// member-selection talk, then in the rest room, where his talks hand out the drug task and have the
// player mix the drink.
class LamptownManager_FactoryEvent : public Component {
    VESK_COMPONENT(LamptownManager_FactoryEvent, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> initPos;
    Ref<GameObject> RoomPos;
    std::vector<Ref<GameObject>> restroomPeople;
    Ref<Animator> animator;
    Ref<GameObject> JuiceMakeGame;
    Ref<ConversationTrigger> systemTrigger;
    bool isMakeJuice = false;
    bool isStartDrugQuest = false;

    static constexpr double kFollowUpDelay = 0.1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetPos();
    void SetWalk();
    void SetIdle();
    void SetIdleInit();

    // Hooks of his talks.
    void GetDrugQuest() { isStartDrugQuest = true; }
    void MakeJuice() { isMakeJuice = true; }
    void EndConversation();

    void JuiceGame_OnCompleteEventHandler();
    void JuiceGame_OnDisableEventHandler();
    void CameraEffectController_OnCloseCompleteUIEventHandler();
    void CameraEffectController_OnCloseDrinkUIEventHandler();

private:
    SleepingJuiceController* Game() const;
    void ShowTalk(bool shown);
    void Unsubscribe();
    static Sequence FollowUpRoutine(LamptownManager_FactoryEvent* self);

    // The drink game was opened by this script and not yet won: its close hands the lock back.
    bool drinkOpen_ = false;
    // Walking off after the selection talk; a first start that comes after it must not place him.
    bool walking_ = false;
};

} // namespace vesk
