// The timed sequences of route A's chapter-6 director.
#include "chapters/late/Part6BossRoomEvent.h"
#include "chapters/late/Part6Cult.h"
#include "chapters/late/Part6CultParts.h"
#include "chapters/late/Part6FamerFriend.h"
#include "chapters/late/Part6Stage.h"
#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "minigames/GuardGame_Controller.h"
#include "platform/dialogue/DialogueSystem.h"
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
#include "presentation/languageController.h"
#include "world/PlayerController.h"

namespace vesk {

namespace {

using Status = GameManager::GameStatus;
using cult::FarmFriend;
using cult::GM;
using cult::Lock;
using cult::Villain;
using Sounds = SoundsManager::SoundsType;

GameObject* PlayerObj() {
    GameManager* gm = GM();
    return gm ? gm->Player.Get() : nullptr;
}

CameraEffectController* Fx() {
    GameManager* gm = GM();
    return gm ? gm->cameraEffectController.Get() : nullptr;
}

void Quake(float t) {
    if (CameraEffectController* fx = Fx()) {
        fx->SetEarthQuake(t);
    }
}

void Flash(float t) {
    if (CameraEffectController* fx = Fx()) {
        fx->MangaFlash(t);
    }
}

void Glitch(bool on) {
    if (CameraEffectController* fx = Fx()) {
        fx->SetGlitch(on);
    }
}

// A null target leaves the camera where it is, so callers can pass a crew member or boss that may
// be missing.
void CameraOnto(GameObject* o, float t) {
    if (GameManager* gm = GM(); gm && o) {
        gm->SetCameraTarget(o, t);
    }
}

void CameraToPlayer(float t) {
    if (GameManager* gm = GM()) {
        gm->SetPlayerCamera(t);
    }
}

void Show(GameObject* o, bool shown) {
    if (o) {
        o->SetActive(shown);
    }
}

void Talk(Part6Cult* self) {
    stage::CompanionTalk(&self->gameObject());
}

// Walks someone off and fades them out on arrival. The Ref protects the late callback from a
// walker destroyed on the way.
void WalkOffTo(GameObject* walker, Vector3 to) {
    Ref<GameObject> ref(walker);
    stage::WalkAtPace(walker, to, 1, [ref] { stage::FadeOut(ref.Get()); });
}

// True picks Boss1 and false Boss2; without the room event the result is null.
GameObject* BossOf(Part6Cult* self, bool first) {
    Part6BossRoomEvent* room = self->BossRoomEvent.Get();
    if (!room) {
        return nullptr;
    }
    return first ? room->Boss1.Get() : room->Boss2.Get();
}

std::string WheelHouseText(int n) {
    languageController* lang = languageController::Instance();
    return lang ? lang->GetWheelHouseEvent(n) : std::string();
}

} // namespace

// Entered with the status at DO_FORCE. The camera is sent back after two seconds, and the second
// wait matches that move, so control returns after four seconds with the view on the player. A
// missing end mark skips the walks but not the unlock.
Sequence Part6Cult::LadderMoveRoutine(Part6Cult* self) {
    TestCodeManager* tcm = TestCodeManager::Instance();
    if (Transform* end = tcm ? tcm->emergencyLadder_End.Get() : nullptr) {
        for (GameObject* walker : {&self->gameObject(), FarmFriend(), Villain()}) {
            WalkOffTo(walker, end->position());
        }
    }
    co_await Wait(2);
    CameraToPlayer(2);
    co_await Wait(2);
    Lock(Status::NOTING);
}

// Swaps the residential scene to night: cloud and drones go, the background changes, the farm
// friend's talk trigger closes, and the wall that MoveFoutain had closed is opened.
Sequence Part6Cult::NightRoutine(Part6Cult* self) {
    co_await Wait(1);
    Show(self->Cloud.Get(), false);
    if (Animator* bg = self->FountainBg.Get()) {
        bg->Play("night");
    }
    GameObject* friendObj = FarmFriend();
    if (auto* f = friendObj ? friendObj->GetComponent<Part6FamerFriend>() : nullptr) {
        if (f->boxCollider) {
            f->boxCollider->SetEnabled(false);
        }
    }
    stage::SetRouteACounter(self->world(), 15);
    if (Collider2D* wall = self->MoveWall.Get()) {
        wall->SetEnabled(false);
    }
    for (const Ref<GameObject>& drone : self->DroneList) {
        Show(drone.Get(), false);
    }
}

Sequence Part6Cult::MoveRoutineHardward(Part6Cult* self) {
    co_await Wait(2.2f);
    TestCodeManager* tcm = TestCodeManager::Instance();
    Transform* start = tcm ? tcm->hallway_2_Start.Get() : nullptr;
    if (!start) {
        co_return;
    }
    const Vector3 at = start->position();
    Ref<Part6Cult> ref(self);
    // The talk hangs on Hardware's arrival alone; Manager's walk has no callback. The Ref is
    // checked because the component may be gone before the walk ends.
    stage::WalkAtPace(self->Hardware.Get(), at, 1, [ref] {
        Part6Cult* c = ref.Get();
        if (!c) {
            return;
        }
        Talk(c);
        for (GameObject* o : {FarmFriend(), Villain(), &c->gameObject(), PlayerObj()}) {
            stage::Face(o, 4);
        }
    });
    // Manager stops two units to the left of Hardware so that they do not overlap: a mark at x 10
    // puts him at 8.
    stage::WalkAtPace(self->Manager.Get(), Vector3{at.x - 2, at.y, 0}, 1);
}

// Plays the blast and then splits: a death resets the hallway for another try, survival moves the
// story to the wheel house.
Sequence Part6Cult::MoveEventRoutine(Part6Cult* self, bool playerDies) {
    GameObject* player = PlayerObj();
    GameObject* campos = self->Campos.Get();
    // The distance from camera mark to player sets the pace. With d = 20 the camera is given 10
    // and the three waits that use d last 2 seconds each. If the mark or the player is missing, d
    // is 0 and those waits vanish.
    const float d = (campos && player)
                        ? stage::Distance2D(campos->transform().position(), player->transform().position())
                        : 0;
    CameraOnto(campos, d * 0.5f);
    co_await Wait(d / 10);
    if (Animator* boom = self->Boom_Effect.Get()) {
        boom->gameObject().SetActive(true);
    }
    Quake(1);
    if (Animator* bg = self->boomBG.Get()) {
        bg->Play("boom_start");
    }
    if (playerDies) {
        if (PlayerController* pc = stage::Player()) {
            pc->Dead();
        }
    }
    stage::Sound(Sounds::Expolsion_Hallway);
    stage::Play(FarmFriend(), "boom_dead");
    co_await Wait(d / 10);
    stage::Face(self->Hardware.Get(), 4);
    stage::Play(self->Hardware.Get(), "boom_dead");
    co_await Wait(d / 10);
    stage::Face(self->Manager.Get(), 4);
    stage::Play(self->Manager.Get(), "boom_dead");
    if (Animator* boom = self->Boom_Effect.Get()) {
        boom->gameObject().SetActive(false);
    }
    // Fades a surviving player's sprite back to its plain colour over one second.
    if (!playerDies) {
        if (SpriteRenderer* sprite = stage::SpriteOf(PlayerObj())) {
            tween::ColorTo(*sprite, Color::white(), 1);
        }
    }
    co_await Wait(3);
    TestCodeManager* tcm = TestCodeManager::Instance();
    if (playerDies) {
        if (tcm) {
            tcm->StartPart6_steering_Hallway(true);
        }
        co_await Wait(1);
        // Undoes the walk-in: both actors return to idle, to the spots recorded in Start, and to
        // being hidden, which is the state MoveHardware begins from.
        for (auto [o, at] : {std::pair{self->Manager.Get(), self->ManangerPos},
                             std::pair{self->Hardware.Get(), self->hardwarePos}}) {
            if (!o) {
                continue;
            }
            stage::Play(o, "idle");
            o->transform().SetPosition(Vector3{at.x, at.y, 0});
            stage::Face(o, -4);
            o->SetActive(false);
        }
        // Takes the background back from "boom_start", so that a second blast can play it afresh.
        if (Animator* bg = self->boomBG.Get()) {
            bg->Play("init");
        }
        stage::Face(PlayerObj(), -4);
        Lock(Status::NOTING);
        if (GameManager* gm = GM()) {
            gm->SteelRoomEvent = false;
        }
        // Reverses the closed trigger from BoomGame and the hidden talk children from BoomStart;
        // without both he could not be spoken to on the retry.
        self->SetTalk(true);
        self->ShowTalkChildren(true);
        co_return;
    }
    if (GameManager* gm = GM()) {
        gm->roomPosition = GameManager::RoomPosition::wheelhouse;
    }
    if (tcm) {
        tcm->StartPart6_steering(true);
    }
    co_await Wait(3);
    Lock(Status::NOTING);
    self->SetTalk(true);
    // Brings back his own talk child but not the farm friend's, who was played dead in the blast.
    if (GameObject* talk = self->gameObject().FindChild("NPCController")) {
        talk->SetActive(true);
    }
}

// Ends the pause begun by wheelHouseEventAlarm. Leaving without the Unpause would keep the
// dialogue held.
Sequence Part6Cult::AlarmEventRoutine(Part6Cult* self) {
    for (const Ref<GameObject>& light : self->WheelHouseAlarm) {
        stage::Play(light.Get(), "on");
    }
    co_await Wait(2);
    self->world().Context<DialogueSystem>().Unpause();
}

Sequence Part6Cult::SetTextRoutine(Part6Cult* self) {
    struct Line {
        float wait;
        int crew;
        int text;
        float yMargin;
        float shown;
    };
    // Each wait counts from the previous line, so the lines begin at 1, 1.3, 1.7 and 1.9 seconds.
    // The first one is given 2 seconds, so the crew talk over each other on purpose-sized gaps
    // rather than in turn.
    static constexpr Line kLines[] = {
        {1, 3, 0, 150, 2}, {0.3f, 2, 1, 110, 2.5f}, {0.4f, 1, 2, 100, 2}, {0.2f, 0, 3, 130, 3}};
    for (const Line& line : kLines) {
        co_await Wait(line.wait);
        // The manager is looked up after every wait, because it may have changed or gone during
        // it; a missing crew member loses just that line.
        if (UIManager* ui = UIManager::Instance(); ui && self->Crew(line.crew)) {
            ui->setDialogue(self->Crew(line.crew), WheelHouseText(line.text), line.yMargin, line.shown);
        }
    }
}

// The villain shoots the first four crew members. Entry 4 is spared, and the camera moves to that
// one for the choice that follows.
Sequence Part6Cult::KillEventRoutine(Part6Cult* self) {
    stage::Face(Villain(), 4);
    stage::Sound(Sounds::traumaSound);
    co_await Wait(2);
    stage::Play(Villain(), "GunShot");
    co_await Wait(0.5f);
    CameraOnto(self->Crew(1), 1);
    co_await Wait(0.5f);
    // The order is staged rather than numeric. At 0.2 seconds apart, the four shots take 0.8
    // seconds together.
    for (int crew : {0, 2, 1, 3}) {
        stage::Sound(Sounds::gunShot);
        Quake(0.2f);
        Flash(0.2f);
        stage::Play(self->Crew(crew), "dead");
        co_await Wait(0.2f);
    }
    CameraOnto(self->Crew(4), 1.5f);
    self->world().Context<DialogueSystem>().StartConversation("KillWheelHouse", &self->transform());
    if (UIManager* ui = UIManager::Instance(); ui && self->Crew(4)) {
        ui->setDialogue(self->Crew(4), WheelHouseText(3), 110, 3);
    }
}

// Plays the answer to the KillUI panel. Either way the same crew member dies; the flag decides who
// fires, where the camera rests and which conversation comes next.
Sequence Part6Cult::GunEvent(Part6Cult* self, bool shoot) {
    if (shoot) {
        CameraToPlayer(1);
        if (PlayerController* pc = stage::Player()) {
            pc->GunStart_Motion();
        }
    } else {
        CameraOnto(Villain(), 1);
    }
    stage::Play(self->KillUI.Get(), "GunshootpoolOff");
    Glitch(false);
    co_await Wait(1);
    // Both branches last 0.5 seconds, so the hit lands 1.7 seconds in whichever was chosen. The
    // player's shot sounds at 1.0 and the villain's at 1.5, after he has drawn.
    if (shoot) {
        if (PlayerController* pc = stage::Player()) {
            pc->ShootGun();
        }
        stage::Sound(Sounds::gunShot);
        co_await Wait(0.5f);
    } else {
        stage::Play(Villain(), "Gun");
        stage::Sound(Sounds::gunInit);
        co_await Wait(0.5f);
        stage::Sound(Sounds::gunShot);
    }
    CameraOnto(self->Crew(4), 0.5f);
    co_await Wait(0.2f);
    Quake(0.5f);
    Flash(0.5f);
    stage::Play(self->Crew(4), "dead");
    co_await Wait(2.5f);
    if (shoot) {
        CameraToPlayer(1.5f);
    } else {
        CameraOnto(Villain(), 1.5f);
    }
    co_await Wait(1.5f);
    self->world().Context<DialogueSystem>().StartConversation(shoot ? "WheelHouseKill" : "WheelHouseSave",
                                                              &self->transform());
}

// The wait equals the 1.5 given to the camera in StartMoveWheelHouseEnd, so control returns when
// the view does.
Sequence Part6Cult::CamerPlayerRoutine(Part6Cult*) {
    co_await Wait(1.5f);
    Lock(Status::NOTING);
}

// The opening wait covers the 2-second camera move to the villain that was started by the end of
// the conversation. The waits add up to 8 seconds before control comes back.
Sequence Part6Cult::KillDoorManRoutine(Part6Cult*) {
    UIManager* ui = UIManager::Instance();
    GameObject* doorMan = ui ? ui->Part6_SteelDoorMan.Get() : nullptr;
    stage::Sound(Sounds::traumaSound);
    co_await Wait(2);
    stage::Play(Villain(), "Gun");
    stage::Sound(Sounds::gunInit);
    co_await Wait(0.4f);
    stage::Sound(Sounds::gunShot);
    Glitch(true);
    CameraOnto(doorMan, 0.5f);
    co_await Wait(0.6f);
    stage::Play(doorMan, "dead");
    Quake(0.2f);
    co_await Wait(3);
    CameraToPlayer(2);
    co_await Wait(2);
    // The death is recorded after the body has been shown and the camera is back, but before the
    // lock is released, so the player does not get control while the old value stands.
    if (GameManager* gm = GM()) {
        gm->data.isDeadGateKeeper = true;
    }
    Glitch(false);
    Lock(Status::NOTING);
    stage::Follow(Villain(), true);
}

Sequence Part6Cult::ChangeCameraPlus(Part6Cult* self) {
    if (UIManager* ui = UIManager::Instance()) {
        Show(ui->GunGameUI.Get(), true);
    }
    // The guard game must not start until the pan is over, hence the await. The gun UI is shown
    // before it.
    co_await stage::PanCameraForGuards();
    stage::Play(&self->gameObject(), "gun");
    if (PlayerController* pc = stage::Player()) {
        pc->GunStart_Motion();
    }
    if (GuardGame_Controller* game = self->guardGame.Get()) {
        game->StartGame();
    }
}

Sequence Part6Cult::ChangeCameraPlus_ori(Part6Cult*) {
    co_await stage::WidenCameraAfterGuards();
}

// The player shoots Boss1 and then Boss2. The shots sound at 1.0 and 2.4 seconds, and each boss
// drops 0.4 seconds after the shot.
Sequence Part6Cult::KillLeaderRoutine(Part6Cult* self) {
    stage::Play(self->KillLeaderUI.Get(), "GunshootpoolOff");
    Lock(Status::DO_FORCE);
    // This choice sets the route counter to 100 and SaveLeaderRoutine sets it to 200, so later
    // code can tell the two apart.
    stage::SetRouteACounter(self->world(), 100);
    co_await Wait(1);
    if (PlayerController* pc = stage::Player()) {
        pc->ShootGun();
    }
    stage::Sound(Sounds::gunShot);
    co_await Wait(0.4f);
    stage::Play(BossOf(self, true), "dead");
    Quake(0.2f);
    CameraOnto(BossOf(self, true), 0.5f);
    co_await Wait(1);
    // Looked up again instead of being kept from the first shot, because the player object could
    // be gone after the waits.
    if (PlayerController* pc = stage::Player()) {
        pc->ShootGun();
    }
    stage::Sound(Sounds::gunShot);
    co_await Wait(0.4f);
    stage::Play(BossOf(self, false), "dead");
    Quake(0.2f);
    co_await Wait(2);
    CameraToPlayer(1);
    co_await Wait(1.5f);
    // Comes last, when the camera is back on the player, so the conversation does not open over
    // the dead bosses.
    Talk(self);
}

// The cult member does the shooting, so the player's gun is lowered first. Here Boss2 falls before
// Boss1, at 1.4 and 1.8 seconds; the second shot sounds at the moment the first boss drops.
Sequence Part6Cult::SaveLeaderRoutine(Part6Cult* self) {
    stage::Play(self->KillLeaderUI.Get(), "GunshootpoolOff");
    Lock(Status::DO_FORCE);
    stage::SetRouteACounter(self->world(), 200);
    if (PlayerController* pc = stage::Player()) {
        pc->GunEnd();
    }
    CameraOnto(&self->gameObject(), 0.5f);
    co_await Wait(1);
    stage::Play(&self->gameObject(), "shoot");
    stage::Sound(Sounds::gunShot);
    co_await Wait(0.4f);
    CameraOnto(BossOf(self, true), 0.5f);
    stage::Play(BossOf(self, false), "dead");
    Quake(0.2f);
    stage::Sound(Sounds::gunShot);
    co_await Wait(0.4f);
    stage::Play(BossOf(self, true), "dead");
    Quake(0.2f);
    co_await Wait(2);
    CameraToPlayer(1);
    co_await Wait(1);
    Talk(self);
    stage::Face(PlayerObj(), 4);
}

Sequence Part6Cult::KillPlayer(Part6Cult* self) {
    co_await EndingRoutine(self, static_cast<int>(GameManager::EndingType::headmaster_kill));
}

Sequence Part6Cult::KillPlayer_2(Part6Cult* self) {
    co_await EndingRoutine(self, static_cast<int>(GameManager::EndingType::headmaster));
}

// Common to both endings: the shot, the player's death, the artwork, the save and finally the
// credits panel. Just the artwork and the recorded number differ.
Sequence Part6Cult::EndingRoutine(Part6Cult* self, int ending) {
    UIManager* ui = UIManager::Instance();
    const bool kill = ending == static_cast<int>(GameManager::EndingType::headmaster_kill);
    stage::Play(&self->gameObject(), "shootOne");
    stage::Sound(Sounds::gunShot);
    Quake(0.2f);
    co_await Wait(0.2f);
    if (PlayerController* pc = stage::Player()) {
        pc->Dead_2();
    }
    co_await Wait(2);
    // The artwork may be null when there is no UI manager; the later steps still run, so the
    // ending is saved even if it could not be shown.
    GameObject* art = ui ? (kill ? ui->Ending_Headmaster.Get() : ui->EndingHeadmaster_die.Get()) : nullptr;
    if (ui) {
        Show(ui->Block.Get(), true);
    }
    Show(art, true);
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->ChangeBGM(SoundsManager::BGMType::CreditBGM);
    }
    co_await Wait(6);
    if (GameManager* gm = GM()) {
        gm->endingType = static_cast<GameManager::EndingType>(ending);
        // The bounds test protects against a list shorter than the ending number: with 5 entries,
        // ending 5 is not marked, though endingType is still set.
        if (static_cast<size_t>(ending) < gm->data.EndingList.size()) {
            gm->data.EndingList[static_cast<size_t>(ending)] = 1;
        }
        gm->gameStatus = Status::DO_FORCE;
        // Saving comes after the ending has been marked and the status set, so the saved data
        // includes this ending.
        gm->SaveNormalData();
    }
    stage::Play(art, "Back_ending");
    co_await Wait(1);
    // Fetched again because about nine seconds of waits have passed since the first lookup and the
    // old pointer may no longer be valid.
    ui = UIManager::Instance();
    if (GameObject* panel = ui ? ui->EndingPanel.Get() : nullptr) {
        panel->SetActive(true);
        if (GameObject* scroll = panel->FindChild("EndingScroll")) {
            // The scroll learns which ending was reached from this message. It is sent after the
            // panel is activated, so the receiver is already switched on.
            self->world().SendMessage(*scroll, "CheckData", ArgValue{ending});
        }
    }
}

} // namespace vesk
