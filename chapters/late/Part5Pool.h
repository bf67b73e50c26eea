#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sequence.h"
#include "world/ObjectChekcer.h"

#include <vector>

namespace vesk {

class Animator;
class BoxCollider2D;
class DeadManDoor;
class PartroomEventCamera;
class Transform;
class TweenAnimation;

// The pool's guard. Route A: the player is handed a gun and has five seconds; if he does not
// shoot, the farm friend does. Route B: his talk starts the quest of moving him. He also plays the
// party-room cut-in inside his conversation.
class PoolGuard : public Component {
    VESK_COMPONENT(PoolGuard, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kDecideSeconds = 5.f;

    Ref<BoxCollider2D> HardwareColider;
    bool isPart5_1 = true;
    Ref<GameObject> EventView;
    Ref<GameObject> EvnetCameraView;
    Ref<GameObject> Guard2;
    Ref<Transform> EndPoint;
    Ref<GameObject> GunUI;
    bool farmFriendShoot = false;
    bool bMoveGuard = false;
    bool isKillQuest = false;

    void Start() override;

    void KillQuest() { isKillQuest = true; }
    void StartMoveGuardQuest() { bMoveGuard = true; }
    void endConversation();
    void Shoot(bool flag);
    void SetPartroomEvent();
    void MoveStart();

    void PartroomEventCamera_onCompleteEventHandler();

private:
    void CloseGun();
    void FriendShoots();
    void KillGuardRecord(int killGuard);
    static Sequence Timer(PoolGuard* self, int attempt);
    static Sequence FriendShot(PoolGuard* self);
    static Sequence Death(PoolGuard* self);
    static Sequence Release(PoolGuard* self);

    int attempt_ = 0;         // the gun handed over this many times
    bool playerShot_ = false; // in this attempt
};

// The party-room cut-in: a drinker drinks, sways and collapses, in four bubbles.
class PartroomEventCamera : public Component {
    VESK_COMPONENT(PartroomEventCamera, Component)
public:
    static void Bind(ClassBuilder& b);

    using onCompleteEvent = Event<>;

    onCompleteEvent onCompleteEventHandler;
    Ref<GameObject> CameraObject;
    Ref<Animator> EventObject;
    Ref<TweenAnimation> Event_; // "Event" in the scene
    std::vector<Ref<GameObject>> ConversationList;

    void OnEnable() override;
    void OnDisable() override;

private:
    static Sequence Play(PartroomEventCamera* self);
    void Bubble(size_t index, bool shown);
};

// The guard's body: grabbed, dragged backwards to the door and handed through it.
class DeadMan : public ObjectChekcer {
    VESK_COMPONENT(DeadMan, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    bool isPart5_1 = true;
    Ref<GameObject> uiElement;
    Ref<Transform> PlayerEventPos;
    Ref<BoxCollider2D> DeadManDoor_; // "DeadManDoor" in the scene: the door's collider
    Ref<vesk::DeadManDoor> manDoor;

    void Start() override;
    void Click();

    void DeadManDoor_OnCompleteMoveDeadManaEventHandler();

private:
    void OnEnterPrompt();
    void OnExitPrompt();
    void Grabbed();
    // The body is there to be moved only once the route's move quest runs (the guard is dead).
    bool Movable() const;

    Ref<Animator> animator;
};

// The door the body goes through.
class DeadManDoor : public ObjectChekcer {
    VESK_COMPONENT(DeadManDoor, ObjectChekcer)
public:
    static void Bind(ClassBuilder& b);

    using OnCompleteMoveDeadMan = Event<>;

    Ref<GameObject> uiElement;
    OnCompleteMoveDeadMan OnCompleteMoveDeadManaEventHandler;

    void Start() override;
    void Click();

private:
    void OnEnterPrompt();
    void OnExitPrompt();
};

} // namespace vesk
