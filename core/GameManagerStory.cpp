// The short scripted scenes that the game manager runs itself: the sea-work opening and the lever
// scene, the factory selection talk and closing walk, the route starts, the cliff restart, the
// hidden ending and the running game.

#include "core/GameManager.h"

#include "chapters/late/cards/MemoryCard.h"
#include "core/TestCodeManager.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/CameraEffects.h"
#include "platform/render/Renderers.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/Tweens.h"
#include "presentation/CameraEffectController.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"
#include "world/FollowObject.h"
#include "world/PlayerController.h"

#include <string_view>

namespace vesk {

namespace {

using Status = GameManager::GameStatus;
using Sound = SoundsManager::SoundsType;

// Local positions, relative to the vent's parent. LeverEventRoutine places the vent at the first
// and tweens it to the second, a drop of about 0.163 in y with a shift of about 0.02 in x.
constexpr Vector3 kVentUp{1.5147f, -0.6053f, 0};
constexpr Vector3 kVentDown{1.535f, -0.768f, 0};
constexpr int kCheckpointSelectedMember = 906;
// The dividing line in SetRestartCliff: a GameIndex of 899 restarts the Part5_1 cliff, 900 the
// Part5_2 one.
constexpr int kRouteBFirstCheckpoint = 900;
// The enum value doubles as the slot in data.EndingList, so renumbering EndingType would change
// what the stored marks mean.
constexpr size_t kHiddenEnding = static_cast<size_t>(GameManager::EndingType::hidden);

// A reference that no longer resolves is skipped, which lets the scenes below run on when an
// object is absent.
void Show(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.Get()) {
        g->SetActive(shown);
    }
}

// Without a SoundsManager the sound is dropped and the scene keeps its timing.
void PlaySound(Sound sound) {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(sound);
    }
}

// Classes of later chapters are reached by name: until they exist the call is logged and dropped.
void Call(World& world, GameObject* target, std::string_view method, const ArgValue& arg = {}) {
    // Callers may pass the result of a failed lookup straight in, as HiddenEndingRoutine does with
    // FindChild.
    if (target) {
        world.SendMessage(*target, method, arg);
    }
}

// Accepts null and returns null both for a missing object and for one without the component, so
// callers need a single check.
FollowObject* FollowerOf(GameObject* o) {
    return o ? o->GetComponent<FollowObject>() : nullptr;
}

void SetFollow(GameObject* o, bool follow) {
    if (FollowObject* f = FollowerOf(o)) {
        f->isFollow = follow;
    }
}

// The camera-filter package's television noise, its default length.
void PlayNoise(GameManager& gm) {
    if (CameraEffectController* effects = gm.cameraEffectController.Get()) {
        PlayCameraEffect<NoiseEffect>(effects->gameObject(), 1);
    }
}

} // namespace

// The strings are the names these methods are called by, so unusual spellings such as
// StartSelectConverstaion have to stay in step with whatever uses them. Renaming a C++ method does
// not require changing its string.
void GameManager::BindStory(ClassBuilder& b) {
    b.Method("StartPart1", &GameManager::StartPart1);
    b.Method("SetSeaWorkRoutine", &GameManager::SetSeaWorkRoutine);
    b.Method("SetFireEvent", &GameManager::SetFireEvent);
    b.Method("SetMatrix", &GameManager::SetMatrix);
    b.Method("LeverEvent", &GameManager::LeverEvent);
    b.Method("startLeverEvent", &GameManager::startLeverEvent);
    b.Method("StartSelectConverstaion", &GameManager::StartSelectConverstaion);
    b.Method("SelectEventEnd", &GameManager::SelectEventEnd);
    b.Method("StartPart4Ending_LamptownManager", &GameManager::StartPart4Ending_LamptownManager);
    b.Method("Part5_1Start", &GameManager::Part5_1Start);
    b.Method("Part5_2Start", &GameManager::Part5_2Start);
    b.Method("StartGuardKillQuest_Inpool", &GameManager::StartGuardKillQuest_Inpool);
    b.Method("StartRememberMemory", &GameManager::StartRememberMemory);
    b.Method("SetCliffDie", &GameManager::SetCliffDie);
    b.Method("startHiddenEnding", &GameManager::startHiddenEnding);
    b.Method("MemoryCard_OnCompleteViewEventHandler", &GameManager::MemoryCard_OnCompleteViewEventHandler);
    b.Method("StartRuningGame", &GameManager::StartRuningGame);
    // Unlike the other methods bound here, these two return a Sequence instead of starting one
    // themselves.
    b.Method("CameraLensDefaultRoutine", &GameManager::CameraLensDefaultRoutine);
    b.Method("CameraLensPlusRoutine", &GameManager::CameraLensPlusRoutine);
}

// ---------------------------------------------------------------- sea work and the lever

void GameManager::StartPart1() {
    StartSequence(StartPart1Routine(this));
}

// The monologue begins 1.7 seconds after the start: 1.5 until the effect is hidden, then 0.2 more.
// It starts even when there is no UIManager.
Sequence GameManager::StartPart1Routine(GameManager* self) {
    co_await Wait(1.5);
    if (UIManager* ui = UIManager::Instance()) {
        Show(ui->Part1Effect, false);
    }
    co_await Wait(0.2);
    self->world().Context<DialogueSystem>().StartConversation("monologue");
}

void GameManager::SetSeaWorkRoutine() {
    ChangeCamera(WorkerManager.Get(), false);
}

void GameManager::SetFireEvent() {
    StartSequence(FireEventRoutine(this));
}

// Noise plays at 0 seconds, the camera and panel appear at 1.5, noise plays again at 8.0 and both
// are hidden at 8.5. The second noise starts half a second early so that it covers the cut back.
Sequence GameManager::FireEventRoutine(GameManager* self) {
    PlayNoise(*self);
    co_await Wait(1.5);
    UIManager* ui = UIManager::Instance();
    if (ui) {
        Show(ui->FireEventCamera, true);
        Show(ui->FireEventPanel, true);
    }
    co_await Wait(6.5);
    PlayNoise(*self);
    co_await Wait(0.5);
    // Looked up again because the manager may have gone during the seven seconds of waiting. A
    // pointer kept across a wait could dangle, so the routines here fetch their objects anew after
    // one.
    if ((ui = UIManager::Instance())) {
        Show(ui->FireEventCamera, false);
        Show(ui->FireEventPanel, false);
    }
}

// Switching on takes effect at once, while switching off is spread over a second by
// MatrixOffRoutine.
void GameManager::SetMatrix(bool flag) {
    if (!flag) {
        StartSequence(MatrixOffRoutine(this));
        return;
    }
    if (CameraEffectController* effects = cameraEffectController.Get()) {
        effects->Start_Matrix(true);
    }
    if (UIManager* ui = UIManager::Instance()) {
        Show(ui->CodeGame, true);
    }
}

// The effect stops at 0.5 seconds and the code game is hidden at 1.0. SetPlayerWork(false) stands
// outside both checks, so it runs even when the effects or the UI are missing.
Sequence GameManager::MatrixOffRoutine(GameManager* self) {
    co_await Wait(0.5);
    if (CameraEffectController* effects = self->cameraEffectController.Get()) {
        effects->Start_Matrix(false);
    }
    co_await Wait(0.5);
    if (UIManager* ui = UIManager::Instance()) {
        Show(ui->CodeGame, false);
    }
    self->SetPlayerWork(false);
}

void GameManager::LeverEvent() {
    // The cut-scene follows when this popup closes (the camera effects call startLeverEvent).
    ShowItemPopup(static_cast<int>(languageController::ObjectName::Pens), false);
}

void GameManager::startLeverEvent() {
    startLeverEventCalls++;
    StartSequence(LeverEventRoutine(this));
}

// The cut-scene's clock in seconds: camera to CameraPos1 at 0, zoom at 2, machine and checkpoint
// at 3, back to the player at 4, CameraPos2 at 5, vent drop at 6, player again at 7.5, control
// returned at 8.5. Changing one wait shifts everything after it.
Sequence GameManager::LeverEventRoutine(GameManager* self) {
    self->gameStatus = Status::DO_FORCE;
    self->SetCameraTarget(self->CameraPos1.Get(), 1);
    co_await Wait(2);
    self->SetCameraZoom(-1);
    co_await Wait(1);
    PlaySound(Sound::MACHINE_PART1);
    // Has to come before the vent is raised below, or the checkpoint's own placement would
    // overwrite the raised position.
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->Part1CompleteLeverQuest(false);
    }
    // The checkpoint shows the machine running with the vent already down; it drops on cue below.
    UIManager* ui = UIManager::Instance();
    if (GameObject* vent = ui ? ui->VentObject.Get() : nullptr) {
        vent->transform().localPosition = kVentUp;
    }
    co_await Wait(1);
    self->SetPlayerCamera(1);
    co_await Wait(1);
    self->SetCameraTarget(self->CameraPos2.Get(), 1);
    co_await Wait(1);
    ui = UIManager::Instance();
    if (GameObject* vent = ui ? ui->VentObject.Get() : nullptr) {
        // The drop lasts 0.75 seconds, so the vent has landed halfway through the 1.5 second wait
        // that holds the camera on it.
        tween::LocalMove(vent->transform(), kVentDown, 0.75f).SetEase(Ease::OutBounce);
    }
    PlaySound(Sound::VENTDOWN);
    self->SetCameraZoom(1);
    co_await Wait(1.5);
    self->SetPlayerCamera(1);
    co_await Wait(1);
    // Ends the DO_FORCE set on the routine's first line. There is no co_return in between, so a
    // missing object along the way does not skip this.
    self->gameStatus = Status::NOTING;
}

// ---------------------------------------------------------------- factory selection

void GameManager::StartSelectConverstaion() {
    gameStatus = Status::CONVERSATION;
    if (PlayerController* player = playerController.Get()) {
        player->SetForceIdle();
    }
    PlaySound(Sound::Suprise);
    GameObject* manager = LampTownMamanger_Factory.Get();
    SetCameraTarget(manager, 1);
    ConversationTrigger* trigger = lamptown_trigger.Get();
    // Both are needed: the trigger supplies the conversation and the manager supplies the
    // transform passed along with it.
    if (trigger && manager) {
        world().Context<DialogueSystem>().StartConversation(trigger->conversation, &manager->transform());
    }
}

// Control goes back to the player first, and the manager's exit then plays out on its own through
// chained tweens: 8 seconds of walking, 1 second of fading, then the reset. No sequence is
// involved, so nothing here waits for it.
void GameManager::SelectEventEnd() {
    gameStatus = Status::NOTING;
    SetPlayerCamera(0.5f);
    if (UIManager* ui = UIManager::Instance()) {
        Show(ui->FactoryLampTownManager, true);
        Show(ui->FactoryLampTownManagerEvent, false);
    }
    GameObject* manager = LampTownMamanger_Factory.Get();
    Call(world(), manager, "SetWalk");
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        // Placed ahead of the null check below, so the checkpoint runs even when there is no
        // manager to walk away.
        tcm->StartSelectMember(false);
    }
    if (!manager) {
        return;
    }
    // The callback runs 8 seconds later, when the object may be gone. A Ref can be asked again at
    // that point, whereas a captured raw pointer could dangle.
    Ref<GameObject> walker(manager);
    // x in the factory hall's own frame: each room of the scene sits at its own place in the world.
    tween::LocalMoveX(manager->transform(), 1, 8).SetEase(Ease::Linear).OnComplete([walker] {
        GameObject* m = walker.Get();
        if (!m) {
            return;
        }
        m->world().SendMessage(*m, "SetIdleInit");
        SpriteRenderer* sprite = m->GetComponent<SpriteRenderer>();
        // With no sprite there is nothing to fade, so SetPos is sent at once instead of a second
        // later.
        if (!sprite) {
            m->world().SendMessage(*m, "SetPos");
            return;
        }
        Ref<SpriteRenderer> faded(sprite);
        // The fade leaves alpha at 0, so the colour is put back to opaque white once SetPos has
        // been sent. Without that the figure would stay invisible wherever it is used next.
        tween::ColorTo(*sprite, Color{1, 1, 1, 0}, 1).SetEase(Ease::Linear).OnComplete([walker, faded] {
            if (GameObject* m2 = walker.Get()) {
                m2->world().SendMessage(*m2, "SetPos");
            }
            if (SpriteRenderer* s = faded.Get()) {
                s->color = Color{1, 1, 1, 1};
            }
        });
    });
}

// ---------------------------------------------------------------- factory closing walk

void GameManager::StartPart4Ending_LamptownManager() {
    gameStatus = Status::DO_FORCE;
    SetCameraTarget(Part4Ending_LamptownManager.Get(), 1.5f);
    Show(Part4Ending_LamptownManager, true);
    Show(Part4Ending_HardwareStore, true);
    auto fadeIn = [](GameObject* o, float delay) {
        if (SpriteRenderer* sprite = o ? o->GetComponent<SpriteRenderer>() : nullptr) {
            tween::ColorTo(*sprite, Color{1, 1, 1, 1}, 1).SetEase(Ease::Linear).SetDelay(delay);
        }
    };
    // With the delays, the first figure fades in from 1 to 2 seconds and the second from 2.5 to
    // 3.5. Following starts at 3, so the second is still fading when its follow flag goes on.
    fadeIn(Part4Ending_LamptownManager.Get(), 1);
    fadeIn(Part4Ending_HardwareStore.Get(), 2.5f);
    // Subscribed before Part4EndingFollowRoutine turns following on, so the event cannot fire
    // unheard.
    if (FollowObject* follow = FollowerOf(Part4Ending_LamptownManager.Get())) {
        // A second start must not leave two handlers behind.
        follow->onDistanceZeroEventHandler.Remove(this,
                                                  &GameManager::FollowObject_OnDistanceZeroEventHandler);
        follow->onDistanceZeroEventHandler.Add(this, &GameManager::FollowObject_OnDistanceZeroEventHandler);
    }
    StartSequence(Part4EndingFollowRoutine(this));
}

Sequence GameManager::Part4EndingFollowRoutine(GameManager* self) {
    co_await Wait(3);
    SetFollow(self->Part4Ending_LamptownManager.Get(), true);
    SetFollow(self->Part4Ending_HardwareStore.Get(), true);
}

// Closes the walk that StartPart4Ending_LamptownManager began. It unsubscribes itself, so later
// events from the same follower do not repeat the hand-over.
void GameManager::FollowObject_OnDistanceZeroEventHandler() {
    world().log().Info("대화 시작");
    gameStatus = Status::NOTING;
    if (FollowObject* follow = FollowerOf(Part4Ending_LamptownManager.Get())) {
        follow->onDistanceZeroEventHandler.Remove(this,
                                                  &GameManager::FollowObject_OnDistanceZeroEventHandler);
    }
    if (GameObject* player = Player.Get()) {
        player->transform().localScale = {4, 4, 4};
    }
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetBottomRect(true);
    }
    SetPlayerCamera(0.5f);
    // The two figures part here: the hardware store one keeps following while the manager stops.
    SetFollow(Part4Ending_HardwareStore.Get(), true);
    SetFollow(Part4Ending_LamptownManager.Get(), false);
}

// ---------------------------------------------------------------- late routes

void GameManager::Part5_1Start() {
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->StartPart5_1WithFarmFriend(true);
    }
}

// Both route starts go through a StartPart5_1 method of TestCodeManager; the variant called is
// what tells the two routes apart.
void GameManager::Part5_2Start() {
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->StartPart5_1WithLampTownManager(true);
    }
}

void GameManager::StartGuardKillQuest_Inpool() {
    gameStatus = Status::DO_QUEST;
    if (GameObject* player = Player.Get()) {
        // The minus sign on x mirrors the player horizontally, while the size stays at 4 as in the
        // closing walk above.
        player->transform().localScale = {-4, 4, 4};
    }
    if (PlayerController* pc = playerController.Get()) {
        pc->GunStart_Motion();
    }
    SetPlayerCamera(1.2f);
}

// Acts at checkpoint 906 alone; at another GameIndex the call changes nothing.
void GameManager::StartRememberMemory() {
    if (GameIndex != kCheckpointSelectedMember) {
        return;
    }
    if (UIManager* ui = UIManager::Instance()) {
        SetFollow(ui->Part5_2Hardware.Get(), false);
    }
}

void GameManager::SetCliffDie() {
    StartSequence(SetRestartCliff(this));
}

// Keeps the box collider off for one second and then restarts the cliff checkpoint of the current
// route.
Sequence GameManager::SetRestartCliff(GameManager* self) {
    // The room set-up of the restarted checkpoint turns the collider on again.
    if (GameObject* player = self->Player.Get()) {
        if (auto* box = player->GetComponent<BoxCollider2D>()) {
            box->SetEnabled(false);
        }
    }
    co_await Wait(1);
    TestCodeManager* tcm = TestCodeManager::Instance();
    if (!tcm) {
        co_return;
    }
    // Read after the wait, so the route follows the GameIndex at the moment of the restart, not at
    // the moment of the fall.
    if (self->GameIndex < kRouteBFirstCheckpoint) {
        tcm->StartPart5_1StartCliffQuest(true);
    } else {
        tcm->StartPart5_2StartCliffQuest(true);
    }
}

// ---------------------------------------------------------------- hidden ending

void GameManager::startHiddenEnding() {
    gameStatus = Status::DO_FORCE;
    hiddenEndingArmed_ = true;
    MemoryCard* card = memoryCard.Get();
    if (!card) {
        world().log().Error("The hidden ending has no memory card to wait for");
        return;
    }
    card->OnCompleteViewEventHandler.Add(this, &GameManager::MemoryCard_OnCompleteViewEventHandler);
}

// Also bound by name, so it can be called without the card's event. The armed flag makes the
// ending start once per arming, and a repeated or early call does nothing beyond unsubscribing.
void GameManager::MemoryCard_OnCompleteViewEventHandler() {
    if (MemoryCard* card = memoryCard.Get()) {
        card->OnCompleteViewEventHandler.Remove(this, &GameManager::MemoryCard_OnCompleteViewEventHandler);
    }
    if (!hiddenEndingArmed_) {
        return;
    }
    hiddenEndingArmed_ = false;
    gameStatus = Status::DO_FORCE;
    StartSequence(HiddenEndingRoutine(this));
}

// The block, credit music and ending picture come at 2 seconds, the progress is recorded and saved
// at 8, and the ending panel opens at 9.
Sequence GameManager::HiddenEndingRoutine(GameManager* self) {
    co_await Wait(2);
    UIManager* ui = UIManager::Instance();
    if (ui) {
        Show(ui->Block, true);
    }
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->ChangeBGM(SoundsManager::BGMType::CreditBGM);
    }
    // The pointer fetched above can be reused here because there is no wait in between.
    if (ui) {
        Show(ui->Ending_Hidden, true);
    }
    co_await Wait(6);
    // The letter, ending type and list mark are set before SaveNormalData, so that the save sees
    // their new values.
    self->data.Letter = 0;
    self->endingType = EndingType::hidden;
    // A stored list may be short; the mark must land all the same.
    if (self->data.EndingList.size() <= kHiddenEnding) {
        // Runs only when the list is too short, so a longer list is not cut and earlier marks are
        // kept. New slots start at 0.
        self->data.EndingList.resize(kHiddenEnding + 1, 0);
    }
    self->data.EndingList[kHiddenEnding] = 1;
    self->SaveNormalData();
    ui = UIManager::Instance();
    GameObject* ending = ui ? ui->Ending_Hidden.Get() : nullptr;
    if (Animator* anim = ending ? ending->GetComponent<Animator>() : nullptr) {
        anim->Play("Back_ending");
    }
    co_await Wait(1);
    ui = UIManager::Instance();
    if (!ui) {
        co_return;
    }
    Show(ui->EndingPanel, true);
    GameObject* panel = ui->EndingPanel.Get();
    // The ending number goes along as an int. A missing panel or child becomes null, which Call
    // ignores.
    Call(self->world(), panel ? panel->FindChild("EndingScroll") : nullptr, "CheckData",
         ArgValue{static_cast<int>(EndingType::hidden)});
}

// ---------------------------------------------------------------- running game and lens

void GameManager::StartRuningGame() {
    Show(RuningGame, true);
    if (GameObject* player = Player.Get()) {
        // Switching the player off and on makes its components go through their enable step again,
        // and leaves the player active even if it was hidden before.
        player->SetActive(false);
        player->SetActive(true);
    }
    if (UIManager* ui = UIManager::Instance()) {
        Show(ui->TempBG, false);
    }
    // Comes after the off and on, so the enable step cannot undo the running state.
    if (PlayerController* pc = playerController.Get()) {
        pc->SetRun(true);
    }
}

// Changes the lens by 300 steps of 0.01, which is 3 units over a nominal 3 seconds, then sets the
// exact size. The last assignment removes float drift, and it also means that a camera starting
// elsewhere jumps at the end: from 6 with a negative step it reaches 3, then snaps to 5.
Sequence GameManager::LensRoutine(float step, float size) {
    for (int i = 0; i < 300; ++i) {
        if (VirtualCamera* cam = virtualCamera.Get()) {
            cam->lensOrthographicSize += step;
        }
        co_await Wait(0.01);
    }
    if (VirtualCamera* cam = virtualCamera.Get()) {
        cam->lensOrthographicSize = size;
    }
}

// Expects a lens at 8 and brings it to 5; CameraLensPlusRoutine is the reverse. Step sign, step
// count and final size have to agree for a smooth finish.
Sequence GameManager::CameraLensDefaultRoutine() {
    return LensRoutine(-0.01f, 5);
}

Sequence GameManager::CameraLensPlusRoutine() {
    return LensRoutine(0.01f, 8);
}

} // namespace vesk
