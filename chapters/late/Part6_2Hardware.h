/*
 * Keeps the state of a long scripted chapter as a set of booleans that start false. The inline
 * setters only raise a flag and start nothing themselves, so a call takes effect when other code
 * later tests that flag. Longer actions are declared as static Sequence routines that receive the
 * component as self. The event handlers and quest steps are public so that conversations, timers
 * and other components can call them.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace vesk {

class BoxCollider2D;
class GuardGame_Controller;
class Part6_2GunGame;
class Transform;

// The hardware man, director of route B's chapter 6: his conversations arm flags and the end of
// each conversation acts on them in a fixed order; he also runs the bomb hallway, the wheel
// house, the guard game's camera, the leader choice and the endings 2 and 3.
class Part6_2Hardware : public Component {
    VESK_COMPONENT(Part6_2Hardware, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<Transform> EventPos;
    Ref<GameObject> KillLeaderUI;
    Ref<GuardGame_Controller> guardGame_Controller;
    Ref<BoxCollider2D> DoorColider;
    Ref<Part6_2GunGame> gunGame;
    Ref<Transform> Hallway_2Pos;
    Ref<Transform> Hallway_1Target;
    std::vector<Ref<GameObject>> HallwayGuard;
    Ref<Transform> LadderCultPos;
    Ref<BoxCollider2D> boxCollider;
    Ref<GameObject> Wall;
    std::vector<Ref<GameObject>> WheelHouseMembers;

    // These three flags are public, so other code can read or change them without going through
    // SetHallway_1, StartGunshootHallway or SetEnding.
    bool isHallway_1 = false;
    bool isStartHallway_2Quest = false;
    bool isEnding = false;

    void Start() override;
    void OnDestroy() override;

    // Flag setters, called by the conversation database.
    void StartPart6() { isStartPart6 = true; }
    void SewerQuestStart() { isSewerQuest = true; }
    void StartLadderNight() { bStartLadderNight = true; }
    void SetHallway_1() { isHallway_1 = true; }
    void StartMoveWheelRoom() { isStartMoveWheelRoom = true; }
    void StartVillianQuest() { isStartVillanGame = true; }
    void SetCameraWheelMember() { bStartNPC = true; }
    void StartMoveDoor() { isMoveDoor = true; }
    void StartGunshootHallway() { isStartHallway_2Quest = true; }
    void SetEnding() { isEnding = true; }
    void SaveEnding() { isSaveEnding = true; }
    void BedEnding() { isBedEnding = true; }
    void StandUp() { isStandUP = true; }

    // Each wrapper fixes the guard index, so a caller that passes no argument still picks one
    // guard: CompleteGuard1 runs GuardIdle(1).
    void CompleteGuard0() { GuardIdle(0); }
    void CompleteGuard1() { GuardIdle(1); }
    void CompleteGuard2() { GuardIdle(2); }
    void SetLeft();
    void SetHold() {}
    void TestCamera();
    void GetQuestMoveDoor();
    void SetTextNPC();
    // Part6_ladder::Click reaches this through SendMessage with the name as a string. Renaming it
    // here alone would still compile but would break that call.
    void StartLadderEvent();
    void EndConversation();
    void BindStart();
    void MoveLeaderStart();
    void isKillLeader(bool flag);

    void CompleteHallway1();
    void CompleteHallway2();

    void BoomTimer_OnTimerEndEventHandler();
    void FollowObject_OnDistanceZeroEventHandler_Hallway();
    void FollowObject_OnDistanceZeroEventHandler_Guard();
    void FollowObject_OnDistanceZeroEventHandler_Stand();
    void FollowObject_OnDistanceZeroEventHandler_Bind();

    // Read by tests.
    const std::vector<Vector2>& GuardStartPositions() const { return GuardInitPos; }
    bool LeaderChoiceTaken() const { return leaderChoiceTaken_; }

private:
    void GuardIdle(int index);
    void WalkOut();
    // The routines are static, so the coroutine frame keeps a copy of the self pointer, not
    // ownership. The component has to stay alive for as long as a routine uses self after a wait.
    static Sequence HallwayFadeRoutine(Part6_2Hardware* self);
    static Sequence DeathRoutine(Part6_2Hardware* self);
    static Sequence ShootPlayerRoutine(Part6_2Hardware* self);
    static Sequence PanRoutine(Part6_2Hardware* self);
    static Sequence WidenRoutine(Part6_2Hardware* self);
    static Sequence WheelHouseRoutine(Part6_2Hardware* self);
    static Sequence BindRoutine(Part6_2Hardware* self);
    static Sequence KillRoutine(Part6_2Hardware* self);
    static Sequence StandRoutine(Part6_2Hardware* self);
    static Sequence EndingRoutine(Part6_2Hardware* self, bool killed);

    // GuardStartPositions returns a reference to this vector, so its callers see later changes and
    // must not outlive the component.
    std::vector<Vector2> GuardInitPos;
    bool isStartPart6 = false;
    bool isSewerQuest = false;
    bool bStartLadderNight = false;
    bool isStartMoveWheelRoom = false;
    bool isStartVillanGame = false;
    bool bStartNPC = false;
    bool isMoveDoor = false;
    bool isStandUP = false;
    bool bMove = false;
    bool isSaveEnding = false;
    bool isBedEnding = false;
    bool leaderChoiceTaken_ = false; // the choice panel answered in this opening
};

} // namespace vesk
