#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class Animator;
class BoxCollider2D;
class Transform;

// The worker who guards the emergency area on the escape by sea: he throws the player out until
// the sleeping juice puts him to sleep, and warns him off the lever and the lock meanwhile.
class EmergencyManager : public Component {
    VESK_COMPONENT(EmergencyManager, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<Transform> movePosition;
    Ref<Animator> animator;
    Ref<BoxCollider2D> boxCollider;
    bool isSetLeft = true;
    bool isSleep = false;
    bool isNotToutch = false;
    bool setTrun = false;

    // The sub-quest step at which he sleeps for good.
    static constexpr int kAsleepStep = 5;
    // The step at which the sleeping juice works.
    static constexpr int kJuiceStep = 4;

    void Awake() override;
    void FixedUpdate() override;

    // Hooks of his talks.
    void EndConversation();
    void SetSleep();
    void DoNotTouch();
    void SetSign();
    void SetWorking();

private:
    void Play(const char* state);
    static Sequence PlayerSet(EmergencyManager* self);
};

} // namespace vesk
