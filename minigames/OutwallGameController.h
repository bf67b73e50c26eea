#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"
#include "platform/tween/Tween.h"

namespace vesk {

class OutwallLine;

// The cliff's outer wall: a line sweeps round a dial in random jerks and the move button must be
// pressed while it lies on the target. A hit is one step along the wall; the fifth miss of an
// opening is the fall, which re-enters the route's cliff checkpoint.
class OutwallGameController : public Component {
    VESK_COMPONENT(OutwallGameController, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr int kMissesSurvived = 4;
    static constexpr float kHitPause = 2.f;
    static constexpr float kMissPause = 1.f;
    static constexpr float kTargetTurnSeconds = 0.1f;

    Ref<GameObject> CircleAds;
    Ref<GameObject> Circle;
    Ref<GameObject> Line;
    Ref<GameObject> Target;
    Ref<GameObject> Target2;
    Ref<OutwallLine> outwallLine;
    SequenceHandle LineRotateRoutine;
    bool isStartGame = true;
    int failIndex = 0;
    float TargetZ = 0;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    void SelectMove();
    void SetTarget();
    void SetDie();

    // One sweep's turn (degrees) and its time for a draw of the turn and the speed factor.
    static float SweepSeconds(int degrees, float factor);

private:
    static Sequence Sweep(OutwallGameController* self);
    static Sequence GoOn(OutwallGameController* self, float seconds);
    void StartSweep();
    void Flash(GameObject* object);

    Tween sweep_;
};

// The sweeping line's sensor: whether it lies on a target zone (a collider tagged "Edge").
class OutwallLine : public Component {
    VESK_COMPONENT(OutwallLine, Component)
public:
    static void Bind(ClassBuilder& b);

    bool bIn = false;

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
};

} // namespace vesk
