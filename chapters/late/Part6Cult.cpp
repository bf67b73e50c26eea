/*
 * Runs route A's chapter-6 scenes from the cult member's own object. Calls from the dialogue
 * either act at once or raise a flag, and Part6CultEndConversation later lowers each raised flag
 * and starts the walk, panel, camera move or timed sequence tied to it. The kill and leader panels
 * answer through SetKill and isKillLeader, which accept one answer per opening. Scripted steps
 * take and give back control by writing the game status through Lock, so a step that sets DO_FORCE
 * relies on a later one to set NOTING. Managers and scene objects are looked up at the moment of
 * use and mostly tested for null, so a scene lacking one skips that step.
 */
#include "chapters/late/Part6Cult.h"
#include "chapters/late/Part6CultParts.h"

#include "chapters/late/BoomTimer.h"
#include "chapters/late/Part5Scene.h"
#include "chapters/late/Part6BossRoomEvent.h"
#include "chapters/late/Part6FamerFriend.h"
#include "chapters/late/Part6Stage.h"
#include "chapters/late/cards/MemoryCard.h"
#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "minigames/GuardGame_Controller.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderers.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/Tweens.h"
#include "presentation/CameraEffectController.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "world/FollowObject.h"
#include "world/PlayerController.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(Part6Cult, "Part6Cult")

namespace {

using Status = GameManager::GameStatus;
using cult::FarmFriend;
using cult::GM;
using cult::Lock;
using cult::Villain;

// Yields null when the UI manager, the timer object or its component is absent, so Start and
// OnDestroy can both call it whatever the order in which the scene's objects come and go.
BoomTimer* TimerOf(UIManager* ui) {
    GameObject* o = ui ? ui->BoomTimer.Get() : nullptr;
    return o ? o->GetComponent<BoomTimer>() : nullptr;
}

void SetCollider(Collider2D* c, bool on) {
    if (c) {
        c->SetEnabled(on);
    }
}

} // namespace

// Members are registered under string names, and those strings are what outside data must match:
// renaming a member is harmless, changing its string is not. guardGame already differs from its
// key. The two event handlers are not listed because the code subscribes them directly, and
// hardwarePos and ManangerPos are absent because Start computes them.
void Part6Cult::Bind(ClassBuilder& b) {
    b.Field("Hallway_End", &Part6Cult::Hallway_End);
    b.Field("CultPos", &Part6Cult::CultPos);
    b.Field("BossRoomEvent", &Part6Cult::BossRoomEvent);
    b.Field("KillLeaderUI", &Part6Cult::KillLeaderUI);
    b.Field("GuardGame_Controller", &Part6Cult::guardGame);
    b.Field("wheelHouseEndPos", &Part6Cult::wheelHouseEndPos);
    b.Field("KillUI", &Part6Cult::KillUI);
    b.Field("NPCLIst_WheelHouse", &Part6Cult::NPCLIst_WheelHouse);
    b.Field("WheelHouseObject", &Part6Cult::WheelHouseObject);
    b.Field("WheelHouseAlarm", &Part6Cult::WheelHouseAlarm);
    b.Field("Campos", &Part6Cult::Campos);
    b.Field("memoryCard", &Part6Cult::memoryCard);
    b.Field("FountainBg", &Part6Cult::FountainBg);
    b.Field("Cloud", &Part6Cult::Cloud);
    b.Field("MoveWall", &Part6Cult::MoveWall);
    b.Field("boxCollider", &Part6Cult::boxCollider);
    b.Field("End_residentialarea", &Part6Cult::End_residentialarea);
    b.Field("End_StreeingHallway", &Part6Cult::End_StreeingHallway);
    b.Field("DroneList", &Part6Cult::DroneList);
    b.Field("boomBG", &Part6Cult::boomBG);
    b.Field("Boom_Effect", &Part6Cult::Boom_Effect);
    b.Field("Hardware", &Part6Cult::Hardware);
    b.Field("Manager", &Part6Cult::Manager);
    b.Field("isSave", &Part6Cult::isSave);
    b.Field("bNight", &Part6Cult::bNight);
    b.Plays("", {"idle", "gun", "shoot", "shootOne"});
    b.Method("Part6Ending", &Part6Cult::Part6Ending);
    b.Method("KillDoorMan", &Part6Cult::KillDoorMan);
    b.Method("StartMoveBlockEvent", &Part6Cult::StartMoveBlockEvent);
    b.Method("StartWheelKillEvent", &Part6Cult::StartWheelKillEvent);
    b.Method("SetisKill", &Part6Cult::SetisKill);
    b.Method("EndWheelHouse", &Part6Cult::EndWheelHouse);
    b.Method("SetEndingBossKill", &Part6Cult::SetEndingBossKill);
    b.Method("SetEndingBossSave", &Part6Cult::SetEndingBossSave);
    b.Method("movefountain", &Part6Cult::movefountain);
    b.Method("SetNight", &Part6Cult::SetNight);
    b.Method("StartMoveLadder", &Part6Cult::StartMoveLadder);
    b.Method("StartHallway_2Quest", &Part6Cult::StartHallway_2Quest);
    b.Method("BoomStart", &Part6Cult::BoomStart);
    b.Method("wheelHouseEventAlarm", &Part6Cult::wheelHouseEventAlarm);
    b.Method("SetTextNPC", &Part6Cult::SetTextNPC);
    b.Method("SetKill", &Part6Cult::SetKill);
    b.Method("isKillLeader", &Part6Cult::isKillLeader);
    b.Method("EndingKillEvent", &Part6Cult::EndingKillEvent);
    b.Method("EndingStart_Kill", &Part6Cult::EndingStart_Kill);
    b.Method("EndingStart_Save", &Part6Cult::EndingStart_Save);
    b.Method("MoveStreeingRoom", &Part6Cult::MoveStreeingRoom);
    b.Method("StartMoveWheelHouseEnd", &Part6Cult::StartMoveWheelHouseEnd);
    b.Method("MoveHardware", &Part6Cult::MoveHardware);
    b.Method("MoveFoutain", &Part6Cult::MoveFoutain);
    b.Method("BoomGame", &Part6Cult::BoomGame);
    b.Method("Part6CultEndConversation", &Part6Cult::Part6CultEndConversation);
}

// Caches the two sibling components. Either may be missing, which is why FixedUpdate tests both
// before using them.
void Part6Cult::Awake() {
    animator = gameObject().GetComponent<Animator>();
    followObject = gameObject().GetComponent<FollowObject>();
}

// Puts the scene in its opening state: the two extra actors hidden, the timer hooked, and the
// wheel-house lights and collider set from the stored door state.
void Part6Cult::Start() {
    bStop = false;
    bNight = false;
    for (GameObject* o : {Hardware.Get(), Manager.Get()}) {
        if (o) {
            o->SetActive(false);
        }
    }
    // The timer belongs to the UI rather than to this object, so this subscription has to be
    // paired with the removal in OnDestroy; otherwise the timer could call into a destroyed
    // component.
    if (BoomTimer* timer = TimerOf(UIManager::Instance())) {
        timer->OnTimerEndEvnetHandler.Add(this, &Part6Cult::BoomTimer_OnTimerEndEventHandler);
    }
    // Both home positions are taken before MoveHardware can walk the actors away. MoveEventRoutine
    // sends them back here when the player dies in the blast.
    if (GameObject* h = Hardware.Get()) {
        const Vector3 p = h->transform().position();
        hardwarePos = {p.x, p.y};
    }
    if (GameObject* m = Manager.Get()) {
        const Vector3 p = m->transform().position();
        ManangerPos = {p.x, p.y};
    }
    // The door state decides two things separately. With "active" the lights are on and the
    // collider is enabled; with "success" the lights stay on but the collider is off; with another
    // value, or no game manager, both are off.
    GameManager* gm = GM();
    const std::string door = gm ? gm->veskData.MoveDoor : "";
    const bool lit = door == "active" || door == "success";
    for (const Ref<GameObject>& light : WheelHouseAlarm) {
        stage::Play(light.Get(), lit ? "on" : "off");
    }
    SetCollider(WheelHouseObject.Get(), door == "active");
}

void Part6Cult::OnDestroy() {
    if (BoomTimer* timer = TimerOf(UIManager::Instance())) {
        timer->OnTimerEndEvnetHandler.Remove(this, &Part6Cult::BoomTimer_OnTimerEndEventHandler);
    }
}

// Halts the cult member once he has passed the CultPos mark in the leader's room. Being in a
// different room clears bStop, so the halt is ready again for the next visit.
void Part6Cult::FixedUpdate() {
    GameManager* gm = GM();
    if (!gm) {
        return;
    }
    if (gm->roomPosition != GameManager::RoomPosition::leadersroom) {
        bStop = false;
        return;
    }
    // The comparison is on x alone and strict: with the mark at x 10 he keeps going at 10 and
    // halts at 10.1. Once bStop is set this returns early, so the halt is not repeated on each
    // physics step and a later order to follow in the same room is not undone here.
    GameObject* mark = CultPos.Get();
    if (bStop || !mark || transform().position().x <= mark->transform().position().x) {
        return;
    }
    if (FollowObject* f = followObject.Get()) {
        f->isFollow = false;
    }
    // With following off nothing else here resets the run animation, so its parameters are cleared
    // by hand to keep him from running on the spot.
    if (Animator* a = animator.Get()) {
        a->SetBool("isRun", false);
        a->SetFloat("speed", 0);
    }
    world().log().Info("멈춤");
    bStop = true;
}

// Opens or closes his talk trigger. Use this instead of switching boxCollider directly, because
// closing it also has to send the exit that the physics leaves out.
void Part6Cult::SetTalk(bool on) {
    SetCollider(boxCollider.Get(), on);
    if (!on) {
        // A trigger switched off under the player sends no exit: the talk button would stay.
        part5::ForceExit(&gameObject());
    }
}

// Hides or shows the NPCController child of both the cult member and the farm friend. BoomStart
// hides the pair; in MoveEventRoutine the death path shows both again, while the survival path
// shows just the cult member's.
void Part6Cult::ShowTalkChildren(bool shown) {
    for (GameObject* o : {&gameObject(), FarmFriend()}) {
        if (GameObject* talk = o ? o->FindChild("NPCController") : nullptr) {
            talk->SetActive(shown);
        }
    }
}

// Gives null for an index outside the list, so a shorter crew list does not lead to an
// out-of-range read. The negative test must come before the cast, which would turn -1 into a huge
// unsigned value. With five entries, 4 is the last valid index and 5 gives null.
GameObject* Part6Cult::Crew(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= NPCLIst_WheelHouse.size()) {
        return nullptr;
    }
    return NPCLIst_WheelHouse[static_cast<size_t>(index)].Get();
}

// ---------------------------------------------------------------- immediate actions

void Part6Cult::SetEndingBossSave() {
    // The flag waits for the end of the conversation, which then runs EndingStart_Save. The gun
    // pose and the camera move below happen at once, while the talk is still going on.
    IsEndingSaveBoss = true;
    stage::Play(&gameObject(), "gun");
    if (GameManager* gm = GM()) {
        gm->SetCameraTarget(&gameObject(), 0.5f);
    }
}

// Closes the talk now but leaves the walk to the end of the conversation. MoveFoutain opens the
// trigger again once he stands at the fountain.
void Part6Cult::movefountain() {
    SetTalk(false);
    isFountain = true;
}

// Starts the countdown during the conversation. DO_EVENT holds until that conversation ends, when
// the isBoom branch lowers the player's gun and sets NOTING.
void Part6Cult::BoomStart() {
    Lock(Status::DO_EVENT);
    isBoom = true;
    ShowTalkChildren(false);
    UIManager* ui = UIManager::Instance();
    if (GameObject* timer = ui ? ui->BoomTimer.Get() : nullptr) {
        timer->SetActive(true);
    }
    // Switching off and then on forces a change from inactive to active whatever the earlier state
    // was; a single SetActive(true) would change nothing on an object that is already active.
    if (GameObject* end = Hallway_End.Get()) {
        end->SetActive(false);
        end->SetActive(true);
    }
}

// Holds the dialogue while the alarm lights come on. AlarmEventRoutine lifts the pause after two
// seconds, so the two must stay paired.
void Part6Cult::wheelHouseEventAlarm() {
    world().Context<DialogueSystem>().Pause();
    StartSequence(AlarmEventRoutine(this));
}

void Part6Cult::SetTextNPC() {
    StartSequence(SetTextRoutine(this));
}

// Answers the KillUI panel: true makes the player shoot the last crew member, false makes the
// villain do it. Part6CultEndConversation clears the guard just before it opens the panel.
void Part6Cult::SetKill(bool flag) {
    // Only the first answer of an opening counts: a second tap would start a second shot.
    if (killChoiceTaken_) {
        return;
    }
    killChoiceTaken_ = true;
    StartSequence(GunEvent(this, flag));
}

// Answers the leader panel: with true the player shoots both bosses, with false the cult member
// does. The guard is cleared when Part6CultEndConversation opens the panel.
void Part6Cult::isKillLeader(bool flag) {
    if (leaderChoiceTaken_) {
        return;
    }
    leaderChoiceTaken_ = true;
    StartSequence(flag ? KillLeaderRoutine(this) : SaveLeaderRoutine(this));
}

// Sets up the threat without arming an ending. The shot itself comes from EndingStart_Kill, or
// from the flag raised by SetEndingBossKill.
void Part6Cult::EndingKillEvent() {
    stage::Play(&gameObject(), "gun");
    if (GameManager* gm = GM()) {
        gm->SetCameraTarget(&gameObject(), 0.5f);
        stage::Face(gm->Player.Get(), 4);
    }
}

void Part6Cult::EndingStart_Kill() {
    StartSequence(KillPlayer(this));
}

void Part6Cult::EndingStart_Save() {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::VillainEvent);
    }
    StartSequence(KillPlayer_2(this));
}

// Following is switched off for the three companions before the walks begin, so that the follow
// logic and the scripted walk do not both steer the same object. The cult member and the villain
// then leave; the player, the farm friend, Hardware and Manager stay behind with guns drawn.
void Part6Cult::MoveStreeingRoom() {
    GameObject* villain = Villain();
    GameObject* end = End_StreeingHallway.Get();
    stage::Follow(&gameObject(), false);
    stage::Face(&gameObject(), -4);
    stage::Follow(FarmFriend(), false);
    stage::Face(villain, -4);
    stage::Follow(villain, false);
    if (end) {
        for (GameObject* walker : {&gameObject(), villain}) {
            // The callback runs on arrival, long after this loop, so it keeps a Ref instead of the
            // raw pointer, which could dangle by then.
            Ref<GameObject> ref(walker);
            stage::WalkAtPace(walker, end->transform().position(), 1, [ref] { stage::FadeOut(ref.Get()); });
        }
    }
    if (PlayerController* pc = stage::Player()) {
        pc->GunStart_Motion();
    }
    stage::Play(FarmFriend(), "gun_ready");
    stage::Play(Hardware.Get(), "gun");
    stage::Play(Manager.Get(), "gun");
}

// Sends the villain and the cult member out of the wheel house, opens the wall and returns control
// to the player, either at once or after a camera move.
void Part6Cult::StartMoveWheelHouseEnd() {
    SetTalk(false);
    GameObject* villain = Villain();
    if (GameObject* end = wheelHouseEndPos.Get()) {
        for (GameObject* walker : {villain, &gameObject()}) {
            if (!walker) {
                continue;
            }
            stage::Face(walker, 4);
            Vector3 from = walker->transform().position();
            Vector3 to = end->transform().position();
            // Adds the depth difference to the flat distance and divides by 1.6, so both walkers
            // move at the same speed however far they start. A flat distance of 3 and a depth of 4
            // give d = 5 and a walk of 3.125 seconds.
            const float dz = from.z - to.z;
            const float d = std::sqrt(stage::Distance2D(from, to) * stage::Distance2D(from, to) + dz * dz);
            Ref<GameObject> ref(walker);
            stage::WalkTo(walker, to, d / 1.6f, [ref] { stage::FadeOut(ref.Get()); });
        }
    }
    SetCollider(MoveWall.Get(), false);
    GameManager* gm = GM();
    VirtualCamera* cam = gm ? gm->virtualCamera.Get() : nullptr;
    Transform* followed = cam ? cam->follow.Get() : nullptr;
    // If the camera already follows the object named "Player", control comes back immediately.
    // Otherwise the camera is moved back over 1.5 and CamerPlayerRoutine waits the same 1.5
    // seconds before setting NOTING. The test goes by object name, so renaming the player object
    // would send this down the slower path.
    if (followed && followed->gameObject().name() == "Player") {
        Lock(Status::NOTING);
        return;
    }
    if (gm) {
        gm->SetPlayerCamera(1.5f);
    }
    StartSequence(CamerPlayerRoutine(this));
}

// Start hid both actors, so they have to be activated before MoveRoutineHardward walks them in.
// The camera goes to Hardware first, and the walk begins 2.2 seconds later.
void Part6Cult::MoveHardware() {
    GameObject* hardware = Hardware.Get();
    GameObject* manager = Manager.Get();
    for (GameObject* o : {hardware, manager}) {
        if (o) {
            o->SetActive(true);
        }
    }
    if (GameManager* gm = GM(); gm && hardware) {
        gm->SetCameraTarget(hardware);
    }
    StartSequence(MoveRoutineHardward(this));
}

// Places him at the fountain in a state ready for talk. It runs after the fade-out of
// FountainWalkOff, so colour, scale and walk speed are all reset here. Without the fountain mark
// he keeps his position, but the rest still applies.
void Part6Cult::MoveFoutain() {
    TestCodeManager* tcm = TestCodeManager::Instance();
    if (Transform* at = tcm ? tcm->fountain_headmasterPos.Get() : nullptr) {
        transform().SetPosition(at->position());
    }
    transform().localScale = Vector3{4, 4, 4};
    if (SpriteRenderer* sprite = stage::SpriteOf(&gameObject())) {
        sprite->color = Color::white();
    }
    SetTalk(true);
    stage::Speed(&gameObject(), 0);
    SetCollider(MoveWall.Get(), true);
}

void Part6Cult::BoomTimer_OnTimerEndEventHandler() {
    // The timer is shared with route B, whose director answers it there.
    GameManager* gm = GM();
    // Acts just when the stored choice is 1, so a timer that runs out on the other route has no
    // effect here.
    if (!gm || gm->data.isChoiceMember != 1) {
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (GameObject* timer = ui ? ui->BoomTimer.Get() : nullptr) {
        timer->SetActive(false);
    }
    Lock(Status::DO_FORCE);
    BoomGame(isSave);
}

// The flag means the player is saved, while MoveEventRoutine asks whether the player dies, hence
// the negation: BoomGame(false) passes playerDies = true.
void Part6Cult::BoomGame(bool flag) {
    SetTalk(false);
    Lock(Status::DO_FORCE);
    StartSequence(MoveEventRoutine(this, !flag));
}

void Part6Cult::SubscribeCard() {
    MemoryCard* card = memoryCard.Get();
    if (!card) {
        // No card on the walk-off: the drone-book quest need not wait.
        MemoryCard_OnCompleteViewEventHandler();
        return;
    }
    // Removing before adding leaves a single subscription however often this runs; a doubled one
    // would call the handler twice for one viewing.
    card->OnCompleteViewEventHandler.Remove(this, &Part6Cult::MemoryCard_OnCompleteViewEventHandler);
    card->OnCompleteViewEventHandler.Add(this, &Part6Cult::MemoryCard_OnCompleteViewEventHandler);
}

// Unsubscribes before starting the quest, so viewing the card again does not start it a second
// time. SubscribeCard also calls this directly when there is no card, so the card may be null.
void Part6Cult::MemoryCard_OnCompleteViewEventHandler() {
    if (MemoryCard* card = memoryCard.Get()) {
        card->OnCompleteViewEventHandler.Remove(this, &Part6Cult::MemoryCard_OnCompleteViewEventHandler);
    }
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->StartDroneBookQuest(true);
    }
}

// ---------------------------------------------------------------- the dispatch

void Part6Cult::FountainWalkOff() {
    stage::Face(&gameObject(), -4);
    GameObject* end = End_residentialarea.Get();
    // With no end mark there is nothing to walk to, so he is placed at the fountain at once.
    // Returning without that would leave closed the talk trigger that movefountain shut.
    if (!end) {
        MoveFoutain();
        return;
    }
    // The walk and the fade finish at different later moments, and he may be destroyed before
    // either does, so each callback resolves the Ref again instead of using this.
    Ref<Part6Cult> self(this);
    stage::WalkTo(&gameObject(), end->transform().position(), 5, [self] {
        Part6Cult* c = self.Get();
        if (!c) {
            return;
        }
        stage::FadeOut(&c->gameObject(), [self] {
            if (Part6Cult* cult = self.Get()) {
                cult->MoveFoutain();
            }
        });
    });
}

// Handles the raised flags in a fixed order. The tests are separate ifs, so one call can serve
// several flags, and the last write to the game status wins. Each flag is lowered before its
// action starts, so a later conversation does not replay it.
void Part6Cult::Part6CultEndConversation() {
    GameManager* gm = GM();
    UIManager* ui = UIManager::Instance();
    PlayerController* pc = stage::Player();
    if (IsEndingSaveBoss) {
        IsEndingSaveBoss = false;
        EndingStart_Save();
    }
    if (IsEndingKillBoss) {
        IsEndingKillBoss = false;
        StartSequence(KillPlayer(this));
    }
    if (isEnding) {
        isEnding = false;
        if (GameObject* panel = KillLeaderUI.Get()) {
            // The guard is cleared before the panel appears, so an answer given as soon as it
            // opens is accepted.
            leaderChoiceTaken_ = false;
            panel->SetActive(true);
        }
        if (gm) {
            gm->SetPlayerCamera(1);
        }
        if (pc) {
            pc->GunStart_Motion();
        }
    }
    if (isStartHallway_2Quest) {
        isStartHallway_2Quest = false;
        // Both sequences are started here and run side by side: the first pans the camera and then
        // starts the guard game, the second handles the widening of the camera.
        StartSequence(ChangeCameraPlus(this));
        StartSequence(ChangeCameraPlus_ori(this));
    }
    if (isKillDoorMna) {
        isKillDoorMna = false;
        if (gm) {
            gm->SetCameraTarget(Villain(), 2);
        }
        StartSequence(KillDoorManRoutine(this));
    }
    if (bEndWheelHouse) {
        bEndWheelHouse = false;
        StartMoveWheelHouseEnd();
    }
    if (isKillSet) {
        isKillSet = false;
        Lock(Status::DO_FORCE);
        // The glitch stays on while the panel waits for an answer; GunEvent turns it off as soon
        // as one is given.
        if (CameraEffectController* fx = gm ? gm->cameraEffectController.Get() : nullptr) {
            fx->SetGlitch(true);
        }
        if (GameObject* panel = KillUI.Get()) {
            killChoiceTaken_ = false;
            panel->SetActive(true);
        }
    }
    if (wheelKillEvent) {
        wheelKillEvent = false;
        // KillEventRoutine does not release this lock itself; it leads on into the KillWheelHouse
        // conversation.
        Lock(Status::DO_FORCE);
        if (gm) {
            gm->SetCameraTarget(Villain(), 2);
        }
        StartSequence(KillEventRoutine(this));
    }
    if (bMoveBlock) {
        bMoveBlock = false;
        // The collider, the stored data and the dialogue's quest field all have to say "active"
        // together: Start rebuilds the scene from the stored value, while the dialogue reads its
        // own field. The quest guide is refreshed last, after both values have changed.
        SetCollider(WheelHouseObject.Get(), true);
        if (gm) {
            gm->veskData.MoveDoor = "active";
        }
        world().Context<DialogueSystem>().SetQuestField("MoveDoor", "State",
                                                        ScriptValue{std::string("active")});
        if (ui) {
            ui->CheckQuestGuide();
        }
    }
    if (isFountain) {
        isFountain = false;
        FountainWalkOff();
        SubscribeCard();
    }
    if (isNight) {
        isNight = false;
        if (ui && gm && gm->Player) {
            ui->SetScenesChangeViewEnable(languageController::SceneTextType::Fountain,
                                          &gm->Player->transform(), 6);
        }
        // The scene-change view is requested first, and NightRoutine waits a second before
        // swapping the scenery. bNight is set right away, so it means that night has been ordered,
        // not that the swap is finished.
        StartSequence(NightRoutine(this));
        bNight = true;
    }
    if (isStartLadder) {
        isStartLadder = false;
        Lock(Status::DO_FORCE);
        if (pc) {
            pc->GunEnd();
        }
        // Following and the talk triggers are switched off before LadderMoveRoutine walks the
        // three companions away. That sequence sets NOTING after four seconds.
        GameObject* friendObj = FarmFriend();
        stage::Follow(friendObj, false);
        if (auto* f = friendObj ? friendObj->GetComponent<Part6FamerFriend>() : nullptr) {
            SetCollider(f->boxCollider.Get(), false);
        }
        stage::Follow(&gameObject(), false);
        stage::Follow(Villain(), false);
        SetTalk(false);
        stage::Face(Villain(), -4);
        StartSequence(LadderMoveRoutine(this));
    }
    // Being the last test, its NOTING overrides a DO_FORCE set by an earlier branch in the same
    // call.
    if (isBoom) {
        isBoom = false;
        if (pc) {
            pc->GunEnd();
        }
        Lock(Status::NOTING);
    }
}

} // namespace vesk
