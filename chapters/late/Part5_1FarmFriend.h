#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class Animator;
class BoxCollider2D;
class Transform;

// The farm friend, director of chapter 5 on route A: his conversations arm flags, and the end of
// each conversation acts on them in a fixed order (walks, checkpoints, the cliff and kitchen
// games). He also plays the party-room villain scene inside the conversation that starts it.
class Part5_1FarmFriend : public Component {
    VESK_COMPONENT(Part5_1FarmFriend, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kSearchRoomWalk = 7.f;
    static constexpr float kPoolWalk = 5.f;
    static constexpr float kPrisonWalk = 8.f;

    Ref<Transform> CliffPos;
    Ref<GameObject> WallColider;
    Ref<BoxCollider2D> boxCollider;
    Ref<GameObject> EventView;
    Ref<GameObject> UIElement;
    Ref<GameObject> SearchRoomMovePos;
    Ref<Animator> animator;
    Ref<Transform> Pool_TO_PrisonPos;
    Ref<GameObject> Villain;
    Ref<GameObject> NPC;
    Ref<Transform> movePoolPos;
    Ref<BoxCollider2D> cctvColider;

    bool isAlhpa = false;
    bool isKitchen = false;
    bool isMoveCliff = false;
    bool isMovePrision = false;
    bool isDeadmanQuest = false;
    bool bStartDrugQuest = false;
    bool isMovePool = false;
    bool isStartCCTV = false;
    bool isSearchroomMove = false;

    void Start() override;

    void SetSearchRoomMove() { isSearchroomMove = true; }
    void StartDrugQuest() { bStartDrugQuest = true; }
    void SetMovePool() { isMovePool = true; }
    void MoveDeadManQuest() { isDeadmanQuest = true; }
    void MovePrison() { isMovePrision = true; }
    void StartCCTVQuest() { isStartCCTV = true; }
    void MoveCliff() { isMoveCliff = true; }
    void DisableRoutine() { isAlhpa = true; }
    void DisableKitchenRoutine() { isKitchen = true; }
    void villainEventStart();
    void SetIdle();
    void GunshootDirect();
    void EndConversation();

    void RandomMoveNPC_OnCompleteMoveEventHandler();

private:
    void OnCompleteSearchRoomMove();
    void onMoveComplete();
    void onCompleteColorChange();
    void onCompleteMovePrison();
    static Sequence SetStateNoting(Part5_1FarmFriend* self, float delay);
    static Sequence CliffGameRoutine(Part5_1FarmFriend* self);
    static Sequence KitchenGameRoutine(Part5_1FarmFriend* self);
    static Sequence StartVillainEvent(Part5_1FarmFriend* self);
    static Sequence VillainConversation(Part5_1FarmFriend* self);
    void Speed(float speed);
    void TalkTrigger(bool enabled);
};

} // namespace vesk
