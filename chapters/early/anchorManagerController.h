#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class Animator;
class BoxCollider2D;
class QuestMovePlayer;

// The anchor-room man on the escape by sea: he hands out the emergency task, then leads the
// player and the factory manager to the submarine, where the three fade out and the sea opens.
class anchorManagerController : public Component {
    VESK_COMPONENT(anchorManagerController, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> SubmarinCameraPos;
    Ref<QuestMovePlayer> QuestMove;
    Ref<GameObject> submarinPos;
    Ref<GameObject> TargetPos;
    Ref<GameObject> FactoryManager;
    Ref<GameObject> Submarin;
    Ref<BoxCollider2D> FactoryManagerBox;
    Ref<Animator> animator;
    float speed = 1;
    bool isEmergencyRoom = false;
    bool isMoveOnConversation = false;
    bool isMove = false;
    bool isMoveSubmarin = false;
    bool CheckPlayer = false;
    bool isPlayerSprite = false;
    bool isFactoryManagerSprite = false;

    static constexpr float kArrive = 0.1f;

    void Awake() override;
    void FixedUpdate() override;

    // Hooks of his conversations.
    void SetEmergencyRoomQuest() { isEmergencyRoom = true; }
    void MoveFactoryManager();
    void MoveMove();
    void SetFarmFriend();
    void EndConversation();

    // The submarine room's set-up, at its fade's midpoint.
    void SetSubmarin();
    void SetInitMove();

private:
    // Moves toward `target` by at most speed x frame time; true once the x distance is within 0.1.
    bool StepToward(GameObject& target);
    void StartMarin();
    static Sequence MoveRoutine(anchorManagerController* self);
    static Sequence SubmarinEventRoutine(anchorManagerController* self);
    static Sequence SeaRoutine(anchorManagerController* self);
};

} // namespace vesk
