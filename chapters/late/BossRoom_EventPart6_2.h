#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class Animator;
class BoxCollider2D;
class SpriteRenderer;
class Transform;

// Route B's leader room: the hardware man walks in and shoots the bodyguard, steps aside, and the
// player is walked in; the player's first step into the room's trigger starts his talk.
class BossRoom_EventPart6_2 : public Component {
    VESK_COMPONENT(BossRoom_EventPart6_2, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<Animator> DoorAnim;
    Ref<Animator> BodyGuard;
    Ref<Transform> EventPos_1;
    Ref<Transform> EventPos_2;
    // The leader and his second man; their sprites whiten at the room's set-up.
    Ref<SpriteRenderer> Boss_1;
    Ref<SpriteRenderer> Boss_2;

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void StartEvent();
    void SetInit();
    void KillBodyGuard();
    void moveEnd();
    void OnCompleteMovePlayer_1();

private:
    void SetTrigger(bool on);
    static Sequence ShootRoutine(BossRoom_EventPart6_2* self);
    static Sequence ReleaseRoutine(BossRoom_EventPart6_2* self);

    Ref<BoxCollider2D> trigger_;
};

} // namespace vesk
