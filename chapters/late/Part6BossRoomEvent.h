#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class Animator;
class ConversationTrigger;

// Route A's leader room: the villain walks in and shoots the bodyguard, the player faces him in a
// duel; shooting first leads to the leader-room talk, hesitating restarts the room.
class Part6BossRoomEvent : public Component {
    VESK_COMPONENT(Part6BossRoomEvent, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<ConversationTrigger> systemTrigger;
    Ref<Animator> DoorAnim;
    Ref<GameObject> EventPos_1;
    Ref<GameObject> EventPos_2;
    Ref<Animator> BodyGuard;
    Ref<GameObject> GunGameUI;
    Ref<GameObject> Boss1;
    Ref<GameObject> Boss2;

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void StartEvent();
    void Shoot(bool isShoot);
    void SetInit();

private:
    void OnCompleteMoveEnmey();
    void StartTalk();
    void SetTrigger(bool on);
    static Sequence DeadRoutine(Part6BossRoomEvent* self);
    static Sequence DieEnemy(Part6BossRoomEvent* self);
    static Sequence DiePlayer(Part6BossRoomEvent* self);

    bool boolKillEnmey = false;
    bool duelOpen_ = false; // the duel panel waits for its first answer
};

} // namespace vesk
