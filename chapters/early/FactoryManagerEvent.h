#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class Animator;
class ConversationTrigger;
class RaySensor2D;
class Transform;

// A walk-in of the factory manager in the machine room: he comes from the right until his ray
// sensor finds the player, then talks; his talk sends the player to the manager's room.
class FactoryManagerWalkIn : public Component {
    VESK_COMPONENT(FactoryManagerWalkIn, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<ConversationTrigger> dialogue;
    Ref<RaySensor2D> RaySensorFindPlayer;
    Ref<Animator> animator;
    bool bMoveStart = false;
    Ref<Transform> movePos;
    Vector2 initPos{};

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void EventStart();
    void MoveFactoryManagerRoom();

protected:
    // Seconds before the camera turns to him.
    virtual float FirstWait() const = 0;
    virtual bool MarksRoomVisited() const = 0;
    virtual bool IdlesOnArrival() const = 0;

private:
    static Sequence WalkIn(FactoryManagerWalkIn* self);
    bool remembered_ = false;
};

// The walk-in of checkpoint 38, after the delivery: shown only at that checkpoint.
class FactoryManagerEvent_1 : public FactoryManagerWalkIn {
    VESK_COMPONENT(FactoryManagerEvent_1, FactoryManagerWalkIn)
public:
    static constexpr int kShownIndex = 38;
    void Start() override;

protected:
    float FirstWait() const override { return 1.5f; }
    bool MarksRoomVisited() const override { return true; }
    bool IdlesOnArrival() const override { return true; }
};

// The walk-in of checkpoint 42, after the doctor event.
class FactoryManagerEvent_2 : public FactoryManagerWalkIn {
    VESK_COMPONENT(FactoryManagerEvent_2, FactoryManagerWalkIn)
protected:
    float FirstWait() const override { return 0.5f; }
    bool MarksRoomVisited() const override { return false; }
    bool IdlesOnArrival() const override { return false; }
};

// The worker who hands out the machine-room quest and then walks off to the left.
class FactoryManagerEvent_Quest : public Component {
    VESK_COMPONENT(FactoryManagerEvent_Quest, Component)
public:
    static void Bind(ClassBuilder& b);

    // Local x past which he has left the room.
    static constexpr float kGoneX = -8;

    Ref<Animator> animator;
    bool bMoveStart = false;

    void Awake() override;
    void Update() override;
    void EndConversationEvent();

private:
    static Sequence WalkOff(FactoryManagerEvent_Quest* self);
};

} // namespace vesk
