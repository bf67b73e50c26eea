#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class BoxCollider2D;
class SpriteRenderer;

// The old man, the player's cellmate on the prison island. His conversations leave a step in
// "oldManIndex"; the end of each talk turns it into the next step of Part 1. He also repairs the
// sea-work lever machine, walks back into the cell after the drone screen, and hands out the
// chess quest of Part 2.
class OldmanPrision : public Component {
    VESK_COMPONENT(OldmanPrision, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr int kLastPrisonCheckpoint = 10;
    static constexpr float kTutorialMargin = 150;
    static constexpr double kRepairStartDelay = 0.1;
    static constexpr float kCameraBackToHim = 1;
    static constexpr float kCameraBackToPlayer = 0.5f;
    static constexpr double kTalkAgainAfter = 1.5;
    static constexpr double kClockDelay = 0.1;
    static constexpr float kClockTime = 3;
    static constexpr double kWalkInDelay = 1;
    static constexpr float kWalkInDistance = 0.825f;
    static constexpr float kWalkInSeconds = 4;
    static constexpr double kCalendarSeconds = 6;
    static constexpr double kCalendarCloseSeconds = 0.5;

    Ref<SpriteRenderer> spriteRenderer; // his own, taken when he wakes
    Ref<BoxCollider2D> boxCollider;     // his talk trigger, taken when he wakes
    Ref<GameObject> repairPosition;
    Vector3 initPos;
    bool blever = false;
    bool bChessQuest = false;

    void Awake() override;
    void OnDestroy() override;

    // Called by the conversation database.
    void EndConversation();
    void MoveLever() { blever = true; }
    void setChessQuest() { bChessQuest = true; }
    void EnableOldMan();
    void MakeDrone();
    // Also called by the drone screen when it first closes: the clock runs, then he walks in.
    void SetTime();

    // Animation events of "repair".
    void RepariSound();
    void RepairEnd();

    void CameraEffectController_OnCloseCompleteUIEventHandler();
    void UIManager_OnClosingTimeUIEventHandler();

    bool WalkingIn() const { return walkingIn_; }

private:
    void StartRepair();
    void OnRepairPositionReached();
    void OnBackFromRepair();
    void Play(const char* state, float speed);
    void SetTalkable(bool on);

    static Sequence RepairWalkRoutine(OldmanPrision* self, float seconds);
    static Sequence ClockRoutine(OldmanPrision* self);
    static Sequence WalkInRoutine(OldmanPrision* self);
    static Sequence TalkAgainRoutine(OldmanPrision* self);
    static Sequence SeaWorkEndRoutine(OldmanPrision* self);

    // One walk-in at a time: two clock subscriptions would otherwise start two walks, the second
    // from where the first had just put him, leaving him off his spot.
    bool walkingIn_ = false;
};

} // namespace vesk
