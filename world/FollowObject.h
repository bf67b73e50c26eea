#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace vesk {

class Animator;

// Makes a companion walk after a target (the player or another character) every physics step and
// report its arrival once per catch-up.
class FollowObject : public Component {
    VESK_COMPONENT(FollowObject, Component)
public:
    static void Bind(ClassBuilder& b);

    bool dirfectFlip = false; // turns with the player's facing event instead of its own movement
    bool isFlip = false;
    bool isSetMargin = false;
    Ref<GameObject> FollowTarget;
    bool isFollow = false;
    float Margin = 1.5f;
    float moveSpeed = 1;
    bool isPlayer = false; // the target's local position is used
    Event<> onDistanceZeroEventHandler;
    float MinPower = 5;

    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    void SetFollow(bool bFollow) { isFollow = bFollow; }
    void PlayerController_OnFlipEventHandler(bool toRight);

    float HorizontalIndex() const { return horizontal_index; }

private:
    Animator* Anim();
    void Face(float xScale);

    Ref<Animator> animator;
    Ref<Component> flipSource_;
    float horizontal_index = 0;
};

} // namespace vesk
