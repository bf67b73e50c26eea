#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class Animator;
class BoxCollider2D;
class ConversationTrigger;
class Transform;

// The hardware man, director of chapter 5 on route B: his conversations arm flags and the end of
// each conversation carries the chapter on; he also plays the party-room villain scene and the
// pool guard's overpowering inside the conversations that start them.
class Part5_2Hardware : public Component {
    VESK_COMPONENT(Part5_2Hardware, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kSearchRoomWalk = 4.5f;
    static constexpr float kPoolWalk = 5.f;

    Ref<BoxCollider2D> cctvCollider;
    Ref<GameObject> Wall;
    Ref<Transform> PrisonPos;
    Ref<Transform> ChokePos;
    Ref<Transform> movePoolPos;
    Ref<GameObject> UIElement;
    Ref<GameObject> Villain;
    Ref<GameObject> EventView;
    Ref<GameObject> NPC;
    bool isMoveSearchRoom = false;
    Ref<GameObject> SearchRoomMovePos;
    Ref<GameObject> SearchRoomEndMovePos;
    Ref<Animator> animator;
    Ref<BoxCollider2D> boxCollider;
    Ref<ConversationTrigger> systemTrigger_SearchRoom;

    bool isKitchen = false;
    bool isAlhpa = false;
    bool isMovereStartSearchRoom = false;
    bool bSleeping = false;
    bool bMovePool = false;
    bool bMovePrision = false;
    bool isCCTVQuest = false;

    void Start() override;

    void DisableKitchenRoutine() { isKitchen = true; }
    void DisableRoutine() { isAlhpa = true; }
    void SetMoveSearchRoom() { isMoveSearchRoom = true; }
    void SetMoveReStartSearchRoom() { isMovereStartSearchRoom = true; }
    void StartSieepingQuest() { bSleeping = true; }
    void StartMovePool() { bMovePool = true; }
    void MovePrision() { bMovePrision = true; }
    void StartCCTVQuest();
    void SetLeft();
    void SetIdle();
    void villainEventStart();
    void StartfaintEvent();
    void setEndManagerEvnet();
    void EndConversation();

    void RandomMoveNPC_OnCompleteMoveEventHandler();

private:
    void Speed(float speed);
    static Sequence KitchenOpening(Part5_2Hardware* self);
    static Sequence CliffOpening(Part5_2Hardware* self);
    static Sequence VillainScene(Part5_2Hardware* self);
    static Sequence VillainTalk(Part5_2Hardware* self);
    static Sequence FaintScene(Part5_2Hardware* self);
    static Sequence EndManagerEvent(Part5_2Hardware* self);
    static Sequence PrisonWalk(Part5_2Hardware* self);
    static Sequence BackToNoting(Part5_2Hardware* self, float delay);
};

// The lamp-town manager on route B: he seizes the pool guard while the hardware man talks.
class Part5_2LampTownManager : public Component {
    VESK_COMPONENT(Part5_2LampTownManager, Component)
public:
    static void Bind(ClassBuilder& b);

    bool isEvent = true;
    Ref<GameObject> PoolGuard;
    Ref<Part5_2Hardware> Hardware;

    void Start() override;
    void StartChoke();
    void SetChoke();

private:
    Ref<Animator> animator;
};

} // namespace vesk
