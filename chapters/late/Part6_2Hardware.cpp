/*
 * Directs the route-B scenes around one companion, from the ladder and the bomb hallway to the
 * leader's room and the endings. EndConversation is the hub: it finds which flags are raised,
 * clears them and starts the matching scene. Scenes advance through timed sequences, walk
 * callbacks and distance-zero events of FollowObject, whose handlers are removed before they are
 * added. Characters, the timer and the bosses are looked up again through UIManager when needed.
 * Progress is kept in the route-B counter and, for the door quest, in both the saved data and the
 * dialogue system.
 */
#include "chapters/late/Part6_2Hardware.h"

#include "chapters/late/BoomTimer.h"
#include "chapters/late/BossRoom_EventPart6_2.h"
#include "chapters/late/Part6Stage.h"
#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "minigames/GuardGame_Controller.h"
#include "minigames/GunGame_UI.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderers.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/Tweens.h"
#include "presentation/CameraEffectController.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"
#include "world/FollowObject.h"
#include "world/PlayerController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Part6_2Hardware, "Part6_2Hardware")

namespace {

using Status = GameManager::GameStatus;
using Sounds = SoundsManager::SoundsType;

GameManager* GM() {
    return GameManager::Instance();
}

// Also gives control back: the same helper writes DO_FORCE when a scene begins and NOTING when it
// lets go.
void Lock(Status status) {
    if (GameManager* gm = GM()) {
        gm->gameStatus = status;
    }
}

GameObject* PlayerObj() {
    GameManager* gm = GM();
    return gm ? gm->Player.Get() : nullptr;
}

GameObject* LampManager() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Part6_2LamptownManager.Get() : nullptr;
}

BossRoom_EventPart6_2* BossRoom() {
    UIManager* ui = UIManager::Instance();
    GameObject* o = ui ? ui->BossRoomEvent6_2.Get() : nullptr;
    return o ? o->GetComponent<BossRoom_EventPart6_2>() : nullptr;
}

// The room keeps its two bosses as sprites, so this goes from the sprite to its object. It gives
// null when any link is missing, and the stage helpers accept that.
GameObject* Boss(bool leader) {
    BossRoom_EventPart6_2* room = BossRoom();
    if (!room) {
        return nullptr;
    }
    SpriteRenderer* sprite = leader ? room->Boss_1.Get() : room->Boss_2.Get();
    return sprite ? &sprite->gameObject() : nullptr;
}

BoomTimer* TimerOf(UIManager* ui) {
    GameObject* o = ui ? ui->BoomTimer.Get() : nullptr;
    return o ? o->GetComponent<BoomTimer>() : nullptr;
}

void Show(GameObject* o, bool shown) {
    if (o) {
        o->SetActive(shown);
    }
}

void Enable(Collider2D* c, bool on) {
    if (c) {
        c->SetEnabled(on);
    }
}

void CameraOnto(GameObject* target, float seconds) {
    if (GameManager* gm = GM()) {
        gm->SetCameraTarget(target, seconds);
    }
}

void CameraToPlayer(float seconds) {
    if (GameManager* gm = GM()) {
        gm->SetPlayerCamera(seconds);
    }
}

void Quake(float seconds) {
    GameManager* gm = GM();
    if (CameraEffectController* fx = gm ? gm->cameraEffectController.Get() : nullptr) {
        fx->SetEarthQuake(seconds);
    }
}

void Sound(Sounds sound) {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(sound);
    }
}

FollowObject* FollowerOf(GameObject* o) {
    return o ? o->GetComponent<FollowObject>() : nullptr;
}

// The follower after the player at `margin`, running or not.
void FollowPlayer(GameObject* o, float margin, bool follows) {
    if (FollowObject* f = FollowerOf(o)) {
        // Target and margin are rewritten even when `follows` is false. DeathRoutine uses this to
        // stop the companion while leaving him set to the player at 1.5.
        f->isPlayer = true;
        f->FollowTarget = Ref<GameObject>(PlayerObj());
        f->Margin = margin;
        f->isFollow = follows;
    }
}

} // namespace

void Part6_2Hardware::Bind(ClassBuilder& b) {
    b.RequiredFrom("EventPos", &Part6_2Hardware::EventPos, 920);
    b.RequiredFrom("KillLeaderUI", &Part6_2Hardware::KillLeaderUI, 920);
    b.RequiredFrom("guardGame_Controller", &Part6_2Hardware::guardGame_Controller, 919);
    b.RequiredFrom("DoorColider", &Part6_2Hardware::DoorColider, 917);
    b.RequiredFrom("gunGame", &Part6_2Hardware::gunGame, 916);
    b.RequiredFrom("Hallway_2Pos", &Part6_2Hardware::Hallway_2Pos, 916);
    b.RequiredFrom("Hallway_1Target", &Part6_2Hardware::Hallway_1Target, 914);
    b.RequiredFrom("HallwayGuard", &Part6_2Hardware::HallwayGuard, 914);
    b.RequiredFrom("LadderCultPos", &Part6_2Hardware::LadderCultPos, 913);
    b.Required("boxCollider", &Part6_2Hardware::boxCollider);
    b.RequiredFrom("Wall", &Part6_2Hardware::Wall, 917);
    b.RequiredFrom("WheelHouseMembers", &Part6_2Hardware::WheelHouseMembers, 917);
    b.Plays("", {"gun", "idle"});
    b.Plays("KillLeaderUI", {"GunshootpoolOff"});
    b.Method("StartPart6", &Part6_2Hardware::StartPart6);
    b.Method("SewerQuestStart", &Part6_2Hardware::SewerQuestStart);
    b.Method("StartLadderNight", &Part6_2Hardware::StartLadderNight);
    b.Method("SetHallway_1", &Part6_2Hardware::SetHallway_1);
    b.Method("StartMoveWheelRoom", &Part6_2Hardware::StartMoveWheelRoom);
    b.Method("StartVillianQuest", &Part6_2Hardware::StartVillianQuest);
    b.Method("SetCameraWheelMember", &Part6_2Hardware::SetCameraWheelMember);
    b.Method("StartMoveDoor", &Part6_2Hardware::StartMoveDoor);
    b.Method("StartGunshootHallway", &Part6_2Hardware::StartGunshootHallway);
    b.Method("SetEnding", &Part6_2Hardware::SetEnding);
    b.Method("SaveEnding", &Part6_2Hardware::SaveEnding);
    b.Method("BedEnding", &Part6_2Hardware::BedEnding);
    b.Method("StandUp", &Part6_2Hardware::StandUp);
    b.Method("CompleteGuard0", &Part6_2Hardware::CompleteGuard0);
    b.Method("CompleteGuard1", &Part6_2Hardware::CompleteGuard1);
    b.Method("CompleteGuard2", &Part6_2Hardware::CompleteGuard2);
    b.Method("SetLeft", &Part6_2Hardware::SetLeft);
    b.Method("SetHold", &Part6_2Hardware::SetHold);
    b.Method("TestCamera", &Part6_2Hardware::TestCamera);
    b.Method("GetQuestMoveDoor", &Part6_2Hardware::GetQuestMoveDoor);
    b.Method("SetTextNPC", &Part6_2Hardware::SetTextNPC);
    b.Method("StartLadderEvent", &Part6_2Hardware::StartLadderEvent);
    b.Method("EndConversation", &Part6_2Hardware::EndConversation);
    b.Method("BindStart", &Part6_2Hardware::BindStart);
    b.Method("MoveLeaderStart", &Part6_2Hardware::MoveLeaderStart);
    b.Method("isKillLeader", &Part6_2Hardware::isKillLeader);
}

void Part6_2Hardware::Start() {
    if (BoomTimer* timer = TimerOf(UIManager::Instance())) {
        // Removing first keeps a single subscription if the handler is already there; two would
        // start DeathRoutine twice when the time runs out.
        timer->OnTimerEndEvnetHandler.Remove(this, &Part6_2Hardware::BoomTimer_OnTimerEndEventHandler);
        timer->OnTimerEndEvnetHandler.Add(this, &Part6_2Hardware::BoomTimer_OnTimerEndEventHandler);
    }
    for (const Ref<GameObject>& guard : HallwayGuard) {
        if (GameObject* g = guard.Get()) {
            const Vector3 p = g->transform().position();
            // DeathRoutine reads this list by the guard's index in HallwayGuard, so its order has
            // to follow that list. Only x and y are kept; z becomes 0 when a guard is put back.
            GuardInitPos.push_back({p.x, p.y});
        }
    }
    GameManager* gm = GM();
    // Restores the door from the saved quest state, for a scene that loads after the quest was
    // given. While the scene runs, GetQuestMoveDoor switches the same collider on.
    Enable(DoorColider.Get(), gm && gm->veskData.MoveDoor == "active");
}

void Part6_2Hardware::OnDestroy() {
    // The timer belongs to the UI and can outlive this component, so the subscription has to go
    // before the component does.
    if (BoomTimer* timer = TimerOf(UIManager::Instance())) {
        timer->OnTimerEndEvnetHandler.Remove(this, &Part6_2Hardware::BoomTimer_OnTimerEndEventHandler);
    }
}

void Part6_2Hardware::GuardIdle(int index) {
    // The sign is tested before the cast, since -1 turned into size_t would become a huge index.
    if (index >= 0 && static_cast<size_t>(index) < HallwayGuard.size()) {
        stage::Play(HallwayGuard[static_cast<size_t>(index)].Get(), "idle");
    }
}

void Part6_2Hardware::SetLeft() {
    for (GameObject* o : {&gameObject(), LampManager()}) {
        stage::Follow(o, false);
        // A scale of 4 faces left, the same sign that Part6Gate gives a walker standing to the
        // right of its door.
        stage::Face(o, 4);
    }
}

void Part6_2Hardware::TestCamera() {
    StartSequence(WidenRoutine(this));
}

// ---------------------------------------------------------------- the dispatch

void Part6_2Hardware::EndConversation() {
    // These are separate ifs, not a chain of else: if two flags are raised, both scenes start in
    // this one call, in the order below, and the later status write stands. Each flag is cleared
    // as it is used, so the end of the next conversation does not replay the scene.
    GameObject* self = &gameObject();
    // The bed ending is the one after the leaders were killed, hence true; the save ending further
    // down passes false. EndingRoutine picks the walk, the picture and the recorded ending from
    // that value.
    if (isBedEnding) {
        isBedEnding = false;
        Lock(Status::DO_FORCE);
        StartSequence(EndingRoutine(this, true));
    }
    if (isSaveEnding) {
        isSaveEnding = false;
        Enable(boxCollider.Get(), true);
        Lock(Status::DO_FORCE);
        StartSequence(EndingRoutine(this, false));
    }
    if (isEnding) {
        isEnding = false;
        // Each opening of the choice accepts one answer. Without this reset, isKillLeader would
        // ignore the taps of a second opening, because the first answer left the flag set.
        leaderChoiceTaken_ = false;
        Show(KillLeaderUI.Get(), true);
        CameraToPlayer(1);
        if (PlayerController* pc = stage::Player()) {
            pc->GunStart_Motion();
        }
    }
    if (isStartHallway_2Quest) {
        isStartHallway_2Quest = false;
        // Both routines run side by side without disturbing each other: the pan changes screenX,
        // the widening changes the lens size and screenY. PanRoutine also starts the guard game
        // once its slide is done.
        StartSequence(PanRoutine(this));
        StartSequence(WidenRoutine(this));
    }
    if (bStartNPC) {
        SetTextNPC();
        bStartNPC = false;
    }
    if (isMoveDoor) {
        isMoveDoor = false;
        GetQuestMoveDoor();
    }
    if (isStartVillanGame) {
        isStartVillanGame = false;
        Lock(Status::DO_FORCE);
        GameObject* lamp = LampManager();
        stage::Follow(self, false);
        stage::Follow(lamp, false);
        if (Transform* spot = Hallway_2Pos.Get()) {
            Ref<Part6_2Hardware> me(this);
            stage::Face(lamp, -4);
            // Both companions head for the same spot at 1 unit per second, so the nearer one gets
            // there and fades first: from 3 and 5 units away they arrive after 3 and 5 s. Each
            // callback checks the Ref, as this component may be gone by then. Without a spot the
            // walks are skipped, but the gun stance and the duel's setup below still happen.
            stage::WalkAtPace(lamp, spot->position(), 1, [me] {
                if (Part6_2Hardware* h = me.Get()) {
                    h->CompleteHallway1();
                }
            });
            stage::Face(self, -4);
            stage::WalkAtPace(self, spot->position(), 1, [me] {
                if (Part6_2Hardware* h = me.Get()) {
                    h->CompleteHallway2();
                }
            });
        }
        if (PlayerController* pc = stage::Player()) {
            pc->GunStart_Motion();
        }
        if (Part6_2GunGame* duel = gunGame.Get()) {
            duel->SetInit();
        }
    }
    if (isStartMoveWheelRoom) {
        isStartMoveWheelRoom = false;
        Lock(Status::NOTING);
        Enable(boxCollider.Get(), false);
        stage::SetRouteBCounter(world(), 22);
        if (FollowObject* f = FollowerOf(LampManager())) {
            // The lamp-town manager's distance is changed here, while his target and whether he
            // follows stay as they were.
            f->Margin = 1;
            f->isSetMargin = true;
        }
    }
    if (isHallway_1) {
        isHallway_1 = false;
        Lock(Status::NOTING);
        if (FollowObject* f = FollowerOf(self)) {
            // For this stretch he follows a fixed mark instead of the player. The margin of 0
            // takes him right up to it, and reaching it raises the event that fades him out.
            // HallwayFadeRoutine later puts the player back as target.
            f->Margin = 0;
            f->isPlayer = false;
            f->FollowTarget = Ref<GameObject>(Hallway_1Target ? &Hallway_1Target->gameObject() : nullptr);
            f->onDistanceZeroEventHandler.Remove(
                this, &Part6_2Hardware::FollowObject_OnDistanceZeroEventHandler_Hallway);
            f->onDistanceZeroEventHandler.Add(
                this, &Part6_2Hardware::FollowObject_OnDistanceZeroEventHandler_Hallway);
        }
        Enable(boxCollider.Get(), false);
        // Following is switched on after the new target and the handler are in place, so he does
        // not set off before his arrival can be noticed.
        stage::Follow(self, true);
        UIManager* ui = UIManager::Instance();
        Show(ui ? ui->BoomTimer.Get() : nullptr, true);
    }
    if (bStartLadderNight) {
        bStartLadderNight = false;
        if (TestCodeManager* tcm = TestCodeManager::Instance()) {
            tcm->StartPart6_2_EmergencyLadder_night(true);
        }
    }
    if (isStartPart6) {
        isStartPart6 = false;
        stage::SetRouteBCounter(world(), 12);
        Lock(Status::NOTING);
    }
    if (isSewerQuest) {
        isSewerQuest = false;
        stage::SetRouteBCounter(world(), 14);
        Lock(Status::NOTING);
        UIManager* ui = UIManager::Instance();
        Show(ui ? ui->SewerGame.Get() : nullptr, true);
        if (PlayerController* pc = stage::Player()) {
            pc->PlayFlashIdle();
        }
    }
}

// ---------------------------------------------------------------- the ladder

void Part6_2Hardware::StartLadderEvent() {
    UIManager* ui = UIManager::Instance();
    GameObject* headmaster = ui ? ui->HeadMaster_Part6_2.Get() : nullptr;
    // Both the character and the mark must exist for the move. If either is missing the event goes
    // on, with the character left where he stands.
    if (headmaster && LadderCultPos) {
        headmaster->transform().SetPosition(LadderCultPos->position());
        stage::Face(headmaster, -4);
    }
    GameObject* lamp = LampManager();
    // Follow only flips the flag in FollowObject and leaves the animator alone, so "speed" has to
    // be set to 0 separately or the walking value would stay.
    stage::Follow(lamp, false);
    stage::Speed(lamp, 0);
    stage::Face(lamp, 4);
    stage::Face(&gameObject(), 4);
    stage::Speed(&gameObject(), 0);
    stage::Follow(&gameObject(), false);
    CameraOnto(headmaster, 1);
    Sound(Sounds::VillainEvent);
    stage::CompanionTalk(&gameObject());
}

// ---------------------------------------------------------------- the bomb hallway

void Part6_2Hardware::FollowObject_OnDistanceZeroEventHandler_Hallway() {
    // The handler takes itself off first, so one arrival gives one fade and one
    // HallwayFadeRoutine, even if he stays on the mark.
    if (FollowObject* f = FollowerOf(&gameObject())) {
        f->onDistanceZeroEventHandler.Remove(
            this, &Part6_2Hardware::FollowObject_OnDistanceZeroEventHandler_Hallway);
    }
    stage::FadeOut(&gameObject());
    StartSequence(HallwayFadeRoutine(this));
}

Sequence Part6_2Hardware::HallwayFadeRoutine(Part6_2Hardware* self) {
    // The fade started beside this routine lasts 1 s, so he has been invisible for about half a
    // second when the player becomes his target again at 1.5.
    co_await Wait(1.5f);
    FollowPlayer(&self->gameObject(), 1.5f, true);
}

void Part6_2Hardware::BoomTimer_OnTimerEndEventHandler() {
    // The countdown is shared with route A, whose director answers it there.
    GameManager* gm = GM();
    if (!gm || gm->data.isChoiceMember != 2) {
        return;
    }
    Lock(Status::DO_FORCE);
    if (PlayerController* pc = stage::Player()) {
        pc->SetForceIdle();
    }
    CameraOnto(HallwayGuard.empty() ? nullptr : HallwayGuard.front().Get(), 0.5f);
    StartSequence(DeathRoutine(this));
}

Sequence Part6_2Hardware::DeathRoutine(Part6_2Hardware* self) {
    FollowPlayer(&self->gameObject(), 1.5f, false);
    co_await Wait(0.1f);
    GameObject* first = self->HallwayGuard.empty() ? nullptr : self->HallwayGuard.front().Get();
    CameraOnto(first, 0.5f);
    for (size_t i = 0; i < self->HallwayGuard.size(); ++i) {
        GameObject* guard = self->HallwayGuard[i].Get();
        if (!guard) {
            continue;
        }
        // Guards go back to their starting places before they are shown, so a chase that was
        // already played begins from the same layout. A guard without a recorded position stays
        // where it is.
        if (i < self->GuardInitPos.size()) {
            guard->transform().SetPosition({self->GuardInitPos[i].x, self->GuardInitPos[i].y, 0});
        }
        guard->SetActive(true);
        stage::Play(guard, "run");
    }
    // Every guard runs, but only the first one reports reaching its target, so the player is shot
    // once however many guards there are.
    if (FollowObject* f = FollowerOf(first)) {
        f->onDistanceZeroEventHandler.Remove(self,
                                             &Part6_2Hardware::FollowObject_OnDistanceZeroEventHandler_Guard);
        f->onDistanceZeroEventHandler.Add(self,
                                          &Part6_2Hardware::FollowObject_OnDistanceZeroEventHandler_Guard);
    }
}

void Part6_2Hardware::FollowObject_OnDistanceZeroEventHandler_Guard() {
    GameObject* first = HallwayGuard.empty() ? nullptr : HallwayGuard.front().Get();
    if (FollowObject* f = FollowerOf(first)) {
        // Dropping the handler before the shot keeps a repeated distance event from starting
        // ShootPlayerRoutine again.
        f->onDistanceZeroEventHandler.Remove(this,
                                             &Part6_2Hardware::FollowObject_OnDistanceZeroEventHandler_Guard);
    }
    StartSequence(ShootPlayerRoutine(this));
}

Sequence Part6_2Hardware::ShootPlayerRoutine(Part6_2Hardware* self) {
    stage::Play(self->HallwayGuard.empty() ? nullptr : self->HallwayGuard.front().Get(), "shooting");
    Sound(Sounds::gunShot);
    // The player falls 0.3 s after the shot is heard, together with the quake. After another 1.3
    // s, 1.6 s in all, the timer is hidden and the first hallway's checkpoint starts again.
    co_await Wait(0.3f);
    Quake(0.3f);
    if (PlayerController* pc = stage::Player()) {
        pc->Dead();
    }
    co_await Wait(1.3f);
    UIManager* ui = UIManager::Instance();
    Show(ui ? ui->BoomTimer.Get() : nullptr, false);
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->StartPart6_2_Hallway_1(true);
    }
}

// ---------------------------------------------------------------- the guard game's camera

Sequence Part6_2Hardware::PanRoutine(Part6_2Hardware* self) {
    UIManager* ui = UIManager::Instance();
    Show(ui ? ui->GunGameUI_2.Get() : nullptr, true);
    // Waiting for the whole slide, at least 0.5 s, keeps the guns and the game from starting while
    // the view is still moving.
    co_await stage::PanCameraForGuards();
    stage::Play(&self->gameObject(), "gun");
    stage::Play(LampManager(), "gun");
    if (PlayerController* pc = stage::Player()) {
        pc->GunStart_Motion();
    }
    if (GuardGame_Controller* game = self->guardGame_Controller.Get()) {
        game->StartGame();
    }
}

Sequence Part6_2Hardware::WidenRoutine(Part6_2Hardware*) {
    co_await stage::WidenCameraAfterGuards();
}

// ---------------------------------------------------------------- the wheel house

void Part6_2Hardware::SetTextNPC() {
    // The collider goes off first, so the companion's own trigger does not react while the wheel
    // house members speak.
    Enable(boxCollider.Get(), false);
    CameraOnto(WheelHouseMembers.empty() ? nullptr : WheelHouseMembers.front().Get(), 2);
    StartSequence(WheelHouseRoutine(this));
}

Sequence Part6_2Hardware::WheelHouseRoutine(Part6_2Hardware* self) {
    struct Line {
        size_t member;
        int text;
        float yMargin;
        float shown;
        float after;
    };
    // The members speak from the last to the first. `after` is the pause before the next entry and
    // is shorter than `shown`, which goes to setDialogue. With the first wait of 1 s the lines
    // start at 1, 1.3, 1.7 and 1.9 s, and the camera turns back at 2.9 s.
    static constexpr Line kLines[] = {
        {3, 0, 150, 2, 0.3f},
        {2, 1, 110, 2.5f, 0.4f},
        {1, 2, 100, 2, 0.2f},
        {0, 3, 130, 3, 1},
    };
    co_await Wait(1);
    for (const Line& line : kLines) {
        UIManager* ui = UIManager::Instance();
        languageController* language = languageController::Instance();
        GameObject* member = line.member < self->WheelHouseMembers.size()
                                 ? self->WheelHouseMembers[line.member].Get()
                                 : nullptr;
        // A missing member loses its line but not its pause, so the other lines keep their times.
        if (ui && language && member) {
            ui->setDialogue(member, language->GetWheelHouseEvent2(line.text), line.yMargin, line.shown);
        }
        co_await Wait(line.after);
    }
    CameraToPlayer(2);
    co_await Wait(2);
    UIManager* ui = UIManager::Instance();
    Show(ui ? ui->ScenesChangeView.Get() : nullptr, true);
    // The screen change has just been shown, and BindRoutine alters the set after it: it hides the
    // wall at once and puts the members in "bind" 1 s later.
    self->StartSequence(BindRoutine(self));
}

Sequence Part6_2Hardware::BindRoutine(Part6_2Hardware* self) {
    Show(self->Wall.Get(), false);
    Lock(Status::DO_FORCE);
    co_await Wait(1);
    for (const Ref<GameObject>& member : self->WheelHouseMembers) {
        stage::Play(member.Get(), "bind");
    }
    co_await Wait(3);
    // The conversation starts 3 s after the bind pose, with no actor. The companions begin to
    // follow again only now, so they stay in place through the change.
    self->world().Context<DialogueSystem>().StartConversation("MoveNext_Part6_2", nullptr);
    stage::Follow(&self->gameObject(), true);
    stage::Follow(LampManager(), true);
}

void Part6_2Hardware::GetQuestMoveDoor() {
    if (GameManager* gm = GM()) {
        // The quest state lives in two places: this saved copy, which Start reads for the door,
        // and the dialogue system's field set below. Changing one without the other would let the
        // door and the conversations disagree.
        gm->veskData.MoveDoor = "active";
    }
    UIManager* ui = UIManager::Instance();
    languageController* language = languageController::Instance();
    if (ui && language) {
        ui->ShowAlert(language->setAlert(languageController::ObjectName::moveDoor));
    }
    world().Context<DialogueSystem>().SetQuestField("MoveDoor", "State", ScriptValue{std::string("active")});
    if (ui) {
        // The guide is checked after both copies of the state have been written, so it does not
        // run on the old one.
        ui->CheckQuestGuide();
    }
    Enable(DoorColider.Get(), true);
}

void Part6_2Hardware::CompleteHallway1() {
    GameObject* lamp = LampManager();
    stage::Speed(lamp, 0);
    // After the fade he is still active and standing at the spot, only transparent; nothing here
    // hides the object.
    stage::FadeOut(lamp);
}

void Part6_2Hardware::CompleteHallway2() {
    stage::Speed(&gameObject(), 0);
    stage::FadeOut(&gameObject());
}

// ---------------------------------------------------------------- the leader's room

void Part6_2Hardware::isKillLeader(bool flag) {
    // Only the first answer of an opening counts: a second tap would start a second routine.
    if (leaderChoiceTaken_) {
        return;
    }
    leaderChoiceTaken_ = true;
    // The choice closes for either answer. The counter then records which one was given: 100 for
    // killing, 200 for sparing, and 300 later when WalkOut leads the leaders away.
    stage::Play(KillLeaderUI.Get(), "GunshootpoolOff");
    Lock(Status::DO_FORCE);
    if (flag) {
        stage::SetRouteBCounter(world(), 100);
        StartSequence(KillRoutine(this));
        return;
    }
    stage::SetRouteBCounter(world(), 200);
    if (PlayerController* pc = stage::Player()) {
        pc->GunEnd();
    }
    // Sparing needs no forced scene, so the DO_FORCE set above is given back here, before the
    // companion starts talking. The killing branch has already returned and keeps it.
    Lock(Status::NOTING);
    stage::CompanionTalk(&gameObject());
    Enable(boxCollider.Get(), true);
    GameObject* lamp = LampManager();
    stage::Follow(lamp, false);
    if (Transform* spot = EventPos.Get()) {
        if (FollowObject* f = FollowerOf(lamp)) {
            // The walk's callback below reports the arrival. A handler left on the follower could
            // report it a second time and start StandRoutine twice.
            f->onDistanceZeroEventHandler.Remove(
                this, &Part6_2Hardware::FollowObject_OnDistanceZeroEventHandler_Stand);
        }
        Ref<Part6_2Hardware> me(this);
        stage::WalkAtPace(lamp, spot->position(), 1, [me] {
            if (Part6_2Hardware* h = me.Get()) {
                h->FollowObject_OnDistanceZeroEventHandler_Stand();
            }
        });
    }
}

Sequence Part6_2Hardware::KillRoutine(Part6_2Hardware* self) {
    // Counted from the start, the first shot comes at 1 s and its boss falls at 1.4 s; the second
    // comes at 2.4 s and its boss falls at 2.8 s. The camera returns at 4.8 s and the companion
    // speaks at 6.3 s. The 0.4 s gaps place each fall and quake after its shot, so changing one
    // wait shifts everything behind it.
    co_await Wait(1);
    if (PlayerController* pc = stage::Player()) {
        pc->ShootGun();
    }
    Sound(Sounds::gunShot);
    co_await Wait(0.4f);
    stage::Play(Boss(true), "dead");
    Quake(0.2f);
    // The view moves in the 1 s before the second shot, so the other boss is in sight when it is
    // fired.
    CameraOnto(Boss(false), 0.5f);
    co_await Wait(1);
    if (PlayerController* pc = stage::Player()) {
        pc->ShootGun();
    }
    Sound(Sounds::gunShot);
    co_await Wait(0.4f);
    stage::Play(Boss(false), "dead");
    Quake(0.2f);
    co_await Wait(2);
    UIManager* ui = UIManager::Instance();
    CameraOnto(ui ? ui->Part6_2Hardware.Get() : nullptr, 1);
    co_await Wait(1.5f);
    stage::CompanionTalk(&self->gameObject());
    stage::Face(PlayerObj(), 4);
}

// The lamp-town manager reached the leaders: they stand up, and go once told to.
void Part6_2Hardware::FollowObject_OnDistanceZeroEventHandler_Stand() {
    stage::Speed(LampManager(), 0);
    stage::Play(Boss(true), "moveIdle");
    stage::Play(Boss(false), "moveIdle");
    // Leaving needs two things in either order: the leaders standing, marked here, and the order
    // to go, marked by bMove. If the order came first, StandRoutine acts on it after 1 s; if it
    // comes later, MoveLeaderStart acts at once.
    isStandUP = true;
    StartSequence(StandRoutine(this));
}

Sequence Part6_2Hardware::StandRoutine(Part6_2Hardware* self) {
    co_await Wait(1);
    // Both flags are read after the wait because MoveLeaderStart may have run during it. WalkOut
    // would then have cleared them, and this test keeps the leaders from leaving twice.
    if (self->bMove && self->isStandUP) {
        self->WalkOut();
    }
}

void Part6_2Hardware::MoveLeaderStart() {
    bMove = true;
    if (isStandUP) {
        WalkOut();
    }
}

void Part6_2Hardware::WalkOut() {
    GameObject* lamp = LampManager();
    stage::Speed(lamp, 1);
    stage::SetRouteBCounter(world(), 300);
    // The bosses trail as followers, while the lamp-town manager must not follow: a tween takes
    // him to the door, and following would pull him off that path.
    for (GameObject* boss : {Boss(true), Boss(false)}) {
        stage::Follow(boss, true);
    }
    stage::Follow(lamp, false);
    stage::Face(lamp, 4);
    // Clearing both flags uses up the pair, so neither StandRoutine nor another order can start
    // this walk again by itself.
    isStandUP = false;
    bMove = false;
    TestCodeManager* tcm = TestCodeManager::Instance();
    Transform* door = tcm ? tcm->leaderroom_Start6_2.Get() : nullptr;
    if (!door) {
        return;
    }
    // His arrival ends the scene for all three: the bosses fade wherever they have got to. Nothing
    // is captured, and the characters are looked up again when the walk is over.
    stage::WalkAtPace(lamp, door->position(), 1, [] {
        for (GameObject* o : {LampManager(), Boss(true), Boss(false)}) {
            stage::FadeOut(o);
            stage::Speed(o, 0);
        }
    });
}

void Part6_2Hardware::BindStart() {
    if (FollowObject* f = FollowerOf(LampManager())) {
        // He comes up to the player at a margin of 0.8, and the distance event then puts the
        // player in the "bind" pose. The pose waits for him instead of starting on the call.
        FollowPlayer(LampManager(), 0.8f, true);
        f->onDistanceZeroEventHandler.Remove(this,
                                             &Part6_2Hardware::FollowObject_OnDistanceZeroEventHandler_Bind);
        f->onDistanceZeroEventHandler.Add(this,
                                          &Part6_2Hardware::FollowObject_OnDistanceZeroEventHandler_Bind);
    }
}

void Part6_2Hardware::FollowObject_OnDistanceZeroEventHandler_Bind() {
    if (FollowObject* f = FollowerOf(LampManager())) {
        // Following stays on after this, so the event could be raised again; without the removal
        // the bind pose would restart each time.
        f->onDistanceZeroEventHandler.Remove(this,
                                             &Part6_2Hardware::FollowObject_OnDistanceZeroEventHandler_Bind);
    }
    stage::Play(PlayerObj(), "bind");
}

Sequence Part6_2Hardware::EndingRoutine(Part6_2Hardware* self, bool killed) {
    const auto ending = killed ? GameManager::EndingType::revolutionary_army_Kill
                               : GameManager::EndingType::revolutionary_army;
    if (killed) {
        TestCodeManager* tcm = TestCodeManager::Instance();
        Transform* door = tcm ? tcm->leaderroom_Start6_2.Get() : nullptr;
        GameObject* lamp = LampManager();
        GameObject* player = PlayerObj();
        stage::Face(lamp, 4);
        stage::Face(player, 4);
        // The walk is not waited for: the 2 s wait below starts right away, and the ending picture
        // comes up even if the door is still far off.
        if (door) {
            stage::Follow(lamp, false);
            stage::WalkAtPace(lamp, door->position(), 1);
            stage::Speed(lamp, 1);
            if (player) {
                stage::Play(player, "bindwalking");
                // The distance doubles as the duration, which gives 1 unit per second, the
                // manager's pace: 6 units take 6 s. A plain tween is used here, so "speed" is not
                // written while "bindwalking" plays, as WalkAtPace would do.
                const float d = stage::Distance2D(player->transform().position(), door->position());
                tween::Move(player->transform(), door->position(), d).SetEase(Ease::Linear);
            }
        }
    }
    co_await Wait(2);
    UIManager* ui = UIManager::Instance();
    GameObject* art =
        ui ? (killed ? ui->Ending_Hardward_kill.Get() : ui->Ending_Hardward_Save.Get()) : nullptr;
    // Block and the credit music come before the picture, which then stays up for 6 s before the
    // result is saved.
    Show(ui ? ui->Block.Get() : nullptr, true);
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->ChangeBGM(SoundsManager::BGMType::CreditBGM);
    }
    Show(art, true);
    co_await Wait(6);
    if (GameManager* gm = GM()) {
        const auto index = static_cast<size_t>(ending);
        gm->endingType = ending;
        // The ending's enum value is its index in the list. The check keeps a list shorter than
        // the enum from being written past its end; endingType is set either way.
        if (index < gm->data.EndingList.size()) {
            gm->data.EndingList[index] = 1;
        }
        if (!killed) {
            gm->gameStatus = Status::DO_FORCE;
        }
        // Saving before the last panel opens means that leaving the game there does not lose the
        // ending.
        gm->SaveNormalData();
    }
    stage::Play(art, "Back_ending");
    co_await Wait(1);
    // The UI is fetched again because several seconds have passed since the first lookup.
    ui = UIManager::Instance();
    if (GameObject* panel = ui ? ui->EndingPanel.Get() : nullptr) {
        panel->SetActive(true);
        if (GameObject* scroll = panel->FindChild("EndingScroll")) {
            // The scroll gets the same number that indexes EndingList, so what it checks matches
            // the entry just saved.
            self->world().SendMessage(*scroll, "CheckData", ArgValue{static_cast<int>(ending)});
        }
    }
}

} // namespace vesk
