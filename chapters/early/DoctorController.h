#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class Animator;
class Transform;
class frequencyGameManager;

// The factory doctor in the pharmacy: he runs off to the sick worker in the machine room, and he
// leaves the drip stand when its heart-rate machine is detuned.
class DoctorController : public Component {
    VESK_COMPONENT(DoctorController, Component)
public:
    static void Bind(ClassBuilder& b);

    bool isRun = false;
    Ref<Animator> animator;
    Vector2 initpos{};
    Ref<Transform> PlayerPos;
    Ref<vesk::frequencyGameManager> frequencyGameManager;
    bool isMoveRinger = false;
    bool isMove = false;
    bool isEvnet = false;

    // Local x past which the run-off fades to the machine room.
    static constexpr float kRunOffX = -5;
    // Local x past which he has left the drip stand.
    static constexpr float kRingerX = -3;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Hooks of his talk.
    void SetIsRun(bool isOn) { isRun = isOn; }
    void EndConversation();
    void DoctorEventStart();
    void ChangeScene();
    // The doctor fade's midpoint: back at his start, the player at the doctor's spawn point.
    void SetInit();

private:
    void Play(const char* state);
    void FrequencyGameWon();
    static Sequence RunOff(DoctorController* self);
};

} // namespace vesk
