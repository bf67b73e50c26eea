/*
 * Declares the component that turns dialogue calls into staged scenes. Its state falls into scene
 * references filled in through Bind, one-shot flags that are raised by the setters and lowered in
 * Part6CultEndConversation, and guards that admit one answer per panel opening. Start and
 * OnDestroy pair up around the shared bomb timer, and FixedUpdate handles the halt in the leader's
 * room. The timed work lives in static Sequence functions that receive the object as self.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace vesk {

class Animator;
class BoxCollider2D;
class Collider2D;
class FollowObject;
class GuardGame_Controller;
class MemoryCard;
class Part6BossRoomEvent;

// The cult member, route A's chapter-6 director: the conversations arm his flags and his end of
// conversation acts on them in a fixed order; he also runs the bomb, the wheel house, the door
// man, the guard game's camera, the leader choice and the endings 4 and 5.
class Part6Cult : public Component {
    VESK_COMPONENT(Part6Cult, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> Hallway_End;
    // Just its x matters: it is the line in the leader's room beyond which FixedUpdate stops him.
    Ref<GameObject> CultPos;
    // Supplies Boss1 and Boss2, the targets of both leader sequences.
    Ref<Part6BossRoomEvent> BossRoomEvent;
    Ref<GameObject> KillLeaderUI;
    Ref<GuardGame_Controller> guardGame; // bound as "GuardGame_Controller"
    Ref<GameObject> wheelHouseEndPos;
    Ref<GameObject> KillUI;
    // The order matters. KillEventRoutine shoots entries 0 to 3, and entry 4 is the one left for
    // the player's choice in GunEvent.
    std::vector<Ref<GameObject>> NPCLIst_WheelHouse;
    // Enabled while the stored MoveDoor state is "active".
    Ref<BoxCollider2D> WheelHouseObject;
    std::vector<Ref<GameObject>> WheelHouseAlarm;
    // The camera's target for the blast; its distance from the player also sets the pace of
    // MoveEventRoutine.
    Ref<GameObject> Campos;
    Ref<MemoryCard> memoryCard;
    Ref<Animator> FountainBg;
    Ref<GameObject> Cloud;
    // Closed by MoveFoutain, and opened by NightRoutine and StartMoveWheelHouseEnd.
    Ref<Collider2D> MoveWall;
    // His talk trigger. Change it through SetTalk, so the player also gets the exit.
    Ref<BoxCollider2D> boxCollider;
    Ref<GameObject> End_residentialarea;
    Ref<GameObject> End_StreeingHallway;
    std::vector<Ref<GameObject>> DroneList;
    Ref<Animator> boomBG;
    Ref<Animator> Boom_Effect;
    Ref<GameObject> Hardware;
    Ref<GameObject> Manager;
    // Home spots of Hardware and Manager, read in Start. Depth is not kept; they are put back at z
    // 0.
    Vector2 hardwarePos;
    Vector2 ManangerPos;

    bool isKillSet = false;
    bool IsEndingSaveBoss = false;
    bool IsEndingKillBoss = false;
    bool isBoom = false;
    bool bNight = false;
    // The outcome used when the timer runs out: true lets the player survive the blast.
    bool isSave = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    // Flag setters, called by the conversation database.
    void Part6Ending() { isEnding = true; }
    void KillDoorMan() { isKillDoorMna = true; }
    void StartMoveBlockEvent() { bMoveBlock = true; }
    void StartWheelKillEvent() { wheelKillEvent = true; }
    void SetisKill() { isKillSet = true; }
    void EndWheelHouse() { bEndWheelHouse = true; }
    // Just arms the flag, unlike SetEndingBossSave, which also strikes the pose and moves the
    // camera; here EndingKillEvent does that.
    void SetEndingBossKill() { IsEndingKillBoss = true; }
    void SetEndingBossSave();
    void movefountain();
    void SetNight() { isNight = true; }
    void StartMoveLadder() { isStartLadder = true; }
    void StartHallway_2Quest() { isStartHallway_2Quest = true; }
    void BoomStart();
    void wheelHouseEventAlarm();
    void SetTextNPC();
    void SetKill(bool flag);
    void isKillLeader(bool flag);
    void EndingKillEvent();
    void EndingStart_Kill();
    void EndingStart_Save();
    void MoveStreeingRoom();
    void StartMoveWheelHouseEnd();
    void MoveHardware();
    void MoveFoutain();
    void BoomGame(bool flag);
    void Part6CultEndConversation();

    void BoomTimer_OnTimerEndEventHandler();
    void MemoryCard_OnCompleteViewEventHandler();

private:
    static Sequence LadderMoveRoutine(Part6Cult* self);
    static Sequence NightRoutine(Part6Cult* self);
    static Sequence MoveRoutineHardward(Part6Cult* self);
    // playerDies is the opposite of the flag given to BoomGame.
    static Sequence MoveEventRoutine(Part6Cult* self, bool playerDies);
    static Sequence AlarmEventRoutine(Part6Cult* self);
    static Sequence SetTextRoutine(Part6Cult* self);
    static Sequence KillEventRoutine(Part6Cult* self);
    static Sequence GunEvent(Part6Cult* self, bool shoot);
    static Sequence CamerPlayerRoutine(Part6Cult* self);
    static Sequence KillDoorManRoutine(Part6Cult* self);
    static Sequence ChangeCameraPlus(Part6Cult* self);
    static Sequence ChangeCameraPlus_ori(Part6Cult* self);
    static Sequence KillLeaderRoutine(Part6Cult* self);
    static Sequence SaveLeaderRoutine(Part6Cult* self);
    static Sequence KillPlayer(Part6Cult* self);
    static Sequence KillPlayer_2(Part6Cult* self);
    // The number serves both as an EndingType and as the index into the saved EndingList.
    static Sequence EndingRoutine(Part6Cult* self, int ending);

    void FountainWalkOff();
    void SubscribeCard();
    void SetTalk(bool on);
    void ShowTalkChildren(bool shown);
    GameObject* Crew(int index) const;

    Ref<Animator> animator;
    Ref<FollowObject> followObject;
    // True once he has been halted in the leader's room; cleared while the room is a different
    // one.
    bool bStop = false;
    bool isEnding = false;
    bool isKillDoorMna = false;
    bool bMoveBlock = false;
    bool wheelKillEvent = false;
    bool bEndWheelHouse = false;
    bool isFountain = false;
    bool isNight = false;
    bool isStartLadder = false;
    bool isStartHallway_2Quest = false;
    bool killChoiceTaken_ = false;   // the wheel-house panel answered in this opening
    bool leaderChoiceTaken_ = false; // the leader panel answered in this opening
};

} // namespace vesk
