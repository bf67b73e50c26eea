/*
 * Plays the pool guard's scenes, from the shooting to the removal of a body. PoolGuard turns flags
 * left by its talk into a timed shooting choice or the MoveGuard quest, and either shooter leads
 * to the same Death sequence. PartroomEventCamera plays a cut-in while that talk is paused and
 * raises an event that lets it continue. DeadMan can be grabbed only while its quest is active; it
 * then follows the player until DeadManDoor raises the event that completes the quest.
 */
#include "chapters/late/Part5Pool.h"

#include "chapters/late/Part5Scene.h"
#include "chapters/late/Part5_1FarmFriend.h"
#include "minigames/MiniGame.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/CameraEffects.h"
#include "platform/render/Renderers.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"
#include "presentation/CameraEffectController.h"
#include "presentation/UIManager.h"
#include "world/FollowObject.h"
#include "world/NPCController.h"
#include "world/PlayerController.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(PoolGuard, "PoolGuard")
VESK_DEFINE_COMPONENT(PartroomEventCamera, "PartroomEventCamera")
VESK_DEFINE_COMPONENT(DeadMan, "DeadMan")
VESK_DEFINE_COMPONENT(DeadManDoor, "DeadManDoor")

namespace {
using Status = GameManager::GameStatus;

PlayerController* ThePlayer() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->playerController.Get() : nullptr;
}

CameraEffectController* Effects() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->cameraEffectController.Get() : nullptr;
}

GameObject* FarmFriend() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Part5_1FarmFriend.Get() : nullptr;
}

// A finished quest counts as started too, so the scene is restored the same way during the quest
// and after it.
bool Started(const std::string& state) {
    return state == "active" || state == "success";
}
} // namespace

// ---------------------------------------------------------------- the guard

void PoolGuard::Bind(ClassBuilder& b) {
    b.Field("HardwareColider", &PoolGuard::HardwareColider);
    b.Field("isPart5_1", &PoolGuard::isPart5_1);
    b.Required("EventView", &PoolGuard::EventView);
    b.Required("EvnetCameraView", &PoolGuard::EvnetCameraView);
    b.Required("Guard2", &PoolGuard::Guard2);
    b.Required("EndPoint", &PoolGuard::EndPoint);
    b.Field("GunUI", &PoolGuard::GunUI);
    b.Method("KillQuest", &PoolGuard::KillQuest);
    b.Method("StartMoveGuardQuest", &PoolGuard::StartMoveGuardQuest);
    b.Method("endConversation", &PoolGuard::endConversation);
    b.Method("Shoot", &PoolGuard::Shoot);
    b.Method("SetPartroomEvent", &PoolGuard::SetPartroomEvent);
    b.Method("MoveStart", &PoolGuard::MoveStart);
    b.Plays("Guard2", {"dead", "dead_2"});
    b.Plays("GunUI", {"GunshootpoolOff"});
    b.Plays("EventView", {"GetsubmarinKeyOff"});
    b.Plays("", {"walking", "idle"});
}

// Restores the scene from the save: once the move quest has started, Guard2 is put straight into
// its dead pose and this object is switched off.
void PoolGuard::Start() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    const std::string& moving = isPart5_1 ? gm->veskData.DeadManMoveQuest : gm->veskData.MoveGuard;
    if (Started(moving)) {
        part5::Play(Guard2.Get(), isPart5_1 ? "dead" : "dead_2");
        gameObject().SetActive(false);
    }
}

// The two flags are handled independently and each is cleared when used, so a later talk doesn't
// repeat the step unless its hook sets the flag again.
void PoolGuard::endConversation() {
    if (isKillQuest) {
        if (GameManager* gm = GameManager::Instance()) {
            gm->StartGuardKillQuest_Inpool();
        }
        if (CameraEffectController* fx = Effects()) {
            fx->SetGlitch(true);
        }
        part5::Show(GunUI.Get(), true);
        playerShot_ = false;
        // The raised number marks timers of earlier attempts as stale. If attempt 1 is still
        // waiting when attempt 2 begins, it wakes with 1 against 2 and ends without a shot.
        StartSequence(Timer(this, ++attempt_));
        isKillQuest = false;
    }
    if (bMoveGuard) {
        bMoveGuard = false;
        if (GameManager* gm = GameManager::Instance()) {
            gm->veskData.MoveGuard = "active";
        }
        // The quest state lives both in the save data and in the dialogue system, and both must be
        // written together. DeadMan::Movable reads the save data copy.
        world().Context<DialogueSystem>().SetQuestState("MoveGuard", "active");
        if (UIManager* ui = UIManager::Instance()) {
            ui->SetQuestTitles();
        }
        part5::QuestAlert();
        part5::Enable(HardwareColider.Get(), true);
        part5::CameraToPlayer(1);
        StartSequence(Release(this));
    }
}

// Gives control back 1.2 seconds after the talk, a little more than the 1 passed to the camera's
// return.
Sequence PoolGuard::Release(PoolGuard* /*self*/) {
    co_await Wait(1.2);
    part5::SetStatus(Status::NOTING);
}

void PoolGuard::CloseGun() {
    part5::Play(GunUI.Get(), "GunshootpoolOff");
    if (CameraEffectController* fx = Effects()) {
        fx->SetGlitch(false);
    }
}

// Stores who shot, 1 for the player and 0 for the friend. The value goes to the save data and the
// dialogue variable before saving, so the written save already holds it.
void PoolGuard::KillGuardRecord(int killGuard) {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    gm->veskData.killGuard = killGuard;
    world().Context<DialogueSystem>().SetVariable("killGuard", killGuard);
    gm->SaveVeskData();
}

// The hook of the gun panel: true is the player's shot, false leaves it to the friend.
void PoolGuard::Shoot(bool flag) {
    if (flag) {
        // Returning here also skips CloseGun, so a repeated press neither records again nor
        // replays the closing animation.
        if (playerShot_ || farmFriendShoot) {
            return; // one shot settles it
        }
        playerShot_ = true;
        // Set before the save, so that a restart keeps who fired.
        if (GameManager* gm = GameManager::Instance()) {
            gm->data.isShootPoolGuard = true;
        }
        KillGuardRecord(1);
        if (PlayerController* player = ThePlayer()) {
            player->ShootGun();
        }
        minigame::Sound(SoundsManager::SoundsType::gunShot);
        if (CameraEffectController* fx = Effects()) {
            fx->SetEarthQuake(1.f);
        }
        // Death runs as its own sequence, so the gun panel closes below without waiting for it.
        StartSequence(Death(this));
    } else {
        FriendShoots();
    }
    CloseGun();
}

Sequence PoolGuard::Timer(PoolGuard* self, int attempt) {
    co_await Wait(kDecideSeconds);
    // Only the attempt that started this timer counts: an earlier attempt's shot does not.
    if (attempt != self->attempt_ || self->farmFriendShoot || self->playerShot_) {
        co_return;
    }
    // Running out of time doesn't pass through Shoot, so the panel has to be closed here.
    self->CloseGun();
    self->FriendShoots();
}

// Reached both from Shoot(false) and from the timer; farmFriendShoot makes sure that only the
// first of them starts the shot.
void PoolGuard::FriendShoots() {
    if (!farmFriendShoot && !playerShot_) {
        farmFriendShoot = true;
        part5::CameraTo(FarmFriend(), 0.5f);
        StartSequence(FriendShot(this));
    }
    KillGuardRecord(0);
}

Sequence PoolGuard::FriendShot(PoolGuard* self) {
    GameObject* friend5 = FarmFriend();
    if (auto* director = friend5 ? friend5->GetComponent<Part5_1FarmFriend>() : nullptr) {
        director->GunshootDirect();
    }
    minigame::Sound(SoundsManager::SoundsType::gunShot);
    co_await Wait(0.6);
    if (CameraEffectController* fx = Effects()) {
        fx->SetEarthQuake(1.f);
    }
    co_await Wait(0.5);
    if (PlayerController* player = ThePlayer()) {
        player->GunEnd();
    }
    co_await Death(self);
}

// The shared ending of both shots: the camera goes to Guard2 before it falls, rests there for
// three seconds, then returns to the player as the friend's talk starts.
Sequence PoolGuard::Death(PoolGuard* self) {
    co_await Wait(0.5);
    part5::CameraTo(self->Guard2.Get(), 0.5f);
    co_await Wait(0.35);
    part5::Play(self->Guard2.Get(), "dead");
    co_await Wait(3);
    part5::CameraToPlayer(1.5f);
    part5::StartTalk(FarmFriend());
    part5::Show(self->gameObject().FindChild("NPCController"), false);
}

// The talk collider and the wall are switched off before the walk begins. The fade and the idle
// pose wait in the callback, so they come only when the walk to EndPoint is done.
void PoolGuard::MoveStart() {
    GameObject* npc = gameObject().FindChild("NPCController");
    if (auto* box = npc ? npc->GetComponent<BoxCollider2D>() : nullptr) {
        box->SetEnabled(false);
    }
    part5::Show(gameObject().FindChild("Wall"), false);
    part5::ForceExit(&gameObject());
    part5::Play(&gameObject(), "walking");
    if (Transform* end = EndPoint.Get()) {
        part5::WalkTo(&gameObject(), end->position(), 3, [this] {
            part5::FadeOut(&gameObject());
            part5::Play(&gameObject(), "idle");
        });
    }
}

void PoolGuard::SetPartroomEvent() {
    part5::PauseTalk(*this, true);
    GameObject* view = EvnetCameraView.Get();
    if (auto* cut = view ? view->GetComponent<PartroomEventCamera>() : nullptr) {
        // Removing before adding keeps a single subscription if the hook runs twice; otherwise one
        // cut-in would resume the talk twice.
        cut->onCompleteEventHandler.Remove(this, &PoolGuard::PartroomEventCamera_onCompleteEventHandler);
        cut->onCompleteEventHandler.Add(this, &PoolGuard::PartroomEventCamera_onCompleteEventHandler);
    }
    // Shown last, because enabling the view starts the cut-in, and by then the handler must be
    // attached and the talk paused.
    part5::Show(view, true);
}

// Drops its own subscription first, then closes the event view and lets the paused talk go on.
void PoolGuard::PartroomEventCamera_onCompleteEventHandler() {
    GameObject* view = EvnetCameraView.Get();
    if (auto* cut = view ? view->GetComponent<PartroomEventCamera>() : nullptr) {
        cut->onCompleteEventHandler.Remove(this, &PoolGuard::PartroomEventCamera_onCompleteEventHandler);
    }
    part5::Play(EventView.Get(), "GetsubmarinKeyOff");
    part5::PauseTalk(*this, false);
}

// ---------------------------------------------------------------- the cut-in

void PartroomEventCamera::Bind(ClassBuilder& b) {
    b.Field("CameraObject", &PartroomEventCamera::CameraObject);
    b.Field("EventObject", &PartroomEventCamera::EventObject);
    b.Field("Event", &PartroomEventCamera::Event_);
    b.Field("ConversationList", &PartroomEventCamera::ConversationList);
    b.Plays("EventObject", {"drink", "dead"});
}

// An index beyond the list is ignored, so a scene with only three bubbles simply never shows
// number 3.
void PartroomEventCamera::Bubble(size_t index, bool shown) {
    if (index < ConversationList.size()) {
        part5::Show(ConversationList[index].Get(), shown);
    }
}

// Enabling the object is the start signal, so each activation plays the cut-in from the beginning.
void PartroomEventCamera::OnEnable() {
    StartSequence(Play(this));
}

// The extra camera is tied to this object's life: it goes off both at the normal end of Play and
// when the object is disabled early.
void PartroomEventCamera::OnDisable() {
    part5::Show(CameraObject.Get(), false);
}

// Bubbles appear in the order 3, 1, 2, 0, at 3, 5.5, 6.2 and 7.2 seconds. The tweens run backwards
// from 9.2, and the event is raised at 10.2.
Sequence PartroomEventCamera::Play(PartroomEventCamera* self) {
    part5::SetStatus(Status::DO_FORCE);
    part5::Show(self->CameraObject.Get(), true);
    for (size_t i = 0; i < self->ConversationList.size(); ++i) {
        self->Bubble(i, false);
    }
    co_await Wait(1);
    Animator* drinker = self->EventObject.Get();
    if (drinker) {
        drinker->Play("drink");
    }
    co_await Wait(1);
    if (GameObject* cam = self->CameraObject.Get()) {
        cam->AddComponent<DrunkEffect>();
    }
    // Read again after each wait instead of keeping the old pointer, since the object may have
    // gone in the meantime.
    if ((drinker = self->EventObject.Get())) {
        drinker->Play("drink");
    }
    co_await Wait(1);
    self->Bubble(3, true);
    co_await Wait(1);
    if ((drinker = self->EventObject.Get())) {
        drinker->Play("dead");
    }
    co_await Wait(1.5);
    self->Bubble(1, true);
    self->Bubble(3, false);
    co_await Wait(0.7);
    self->Bubble(2, true);
    co_await Wait(1);
    self->Bubble(0, true);
    co_await Wait(2);
    if (auto* own = self->gameObject().GetComponent<TweenAnimation>()) {
        own->DOPlayBackwards();
    }
    if (TweenAnimation* event = self->Event_.Get()) {
        event->DOPlayBackwards();
    }
    co_await Wait(1);
    // Raised while the object is still active; switching it off then hides the camera through
    // OnDisable.
    self->onCompleteEventHandler.Raise();
    self->gameObject().SetActive(false);
}

// ---------------------------------------------------------------- the body

void DeadMan::Bind(ClassBuilder& b) {
    b.Field("isPart5_1", &DeadMan::isPart5_1);
    b.Required("uiElement", &DeadMan::uiElement);
    b.Required("PlayerEventPos", &DeadMan::PlayerEventPos);
    b.Required("DeadManDoor", &DeadMan::DeadManDoor_);
    b.Required("manDoor", &DeadMan::manDoor);
    b.Method("Click", &DeadMan::Click);
    b.Plays("", {"guard_event_start"});
}

void DeadMan::Start() {
    animator = gameObject().GetComponent<Animator>();
    OnEnterObjectEventHandler.Add(this, &DeadMan::OnEnterPrompt);
    OnExitObjectEventHandelr.Add(this, &DeadMan::OnExitPrompt);
    // Stays disabled until Grabbed enables it, so the door can't be used before the body is in
    // hand.
    part5::Enable(DeadManDoor_.Get(), false);
}

// Only "active" counts, so a body already delivered ("success") is not offered again. Without a
// game manager nothing can be moved.
bool DeadMan::Movable() const {
    GameManager* gm = GameManager::Instance();
    return gm && (isPart5_1 ? gm->veskData.DeadManMoveQuest : gm->veskData.MoveGuard) == "active";
}

void DeadMan::OnEnterPrompt() {
    // Cleared before the quest check, so an old listener is gone even when no prompt is offered.
    prompt::ClearListeners(uiElement.Get());
    if (!Movable()) {
        return;
    }
    SetObject(languageController::ObjectType::DeadMan, uiElement.Get(), &gameObject(), 10, -40);
    prompt::Listen(uiElement.Get(), this, &DeadMan::Click);
}

void DeadMan::OnExitPrompt() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void DeadMan::Click() {
    // The quest is checked again because it can change while the prompt is open. It comes before
    // AdGate, which is then not asked about a body that can't be moved.
    if (!Movable() || !AdGate()) {
        return;
    }
    part5::SetStatus(Status::DO_FORCE);
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
    // With the collider off, the body can't bring its prompt back while it is being dragged.
    part5::Enable(gameObject().GetComponent<BoxCollider2D>(), false);
    GameManager* gm = GameManager::Instance();
    GameObject* player = gm ? gm->Player.Get() : nullptr;
    Transform* to = PlayerEventPos.Get();
    if (!player || !to) {
        return;
    }
    part5::Face(player, -part5::kScale);
    part5::Speed(player, 1);
    // Only the x position is matched; Grabbed runs when the player gets there.
    part5::WalkToX(player, to->position().x, 1, [this] { Grabbed(); });
}

// Joins the body to the player: the door is enabled, the player is slowed and turned round, and
// the body starts to follow.
void DeadMan::Grabbed() {
    part5::SetStatus(Status::NOTING);
    if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) {
        sprite->sortingOrder = 3;
    }
    part5::Enable(DeadManDoor_.Get(), true);
    GameManager* gm = GameManager::Instance();
    GameObject* player = gm ? gm->Player.Get() : nullptr;
    if (PlayerController* controller = ThePlayer()) {
        // Dragging speed; the door's handler sets it to 2.5 and clears isFlip again.
        controller->speed = 0.7f;
        controller->isFlip = true;
    }
    part5::Speed(player, 0);
    if (auto* follow = gameObject().GetComponent<FollowObject>()) {
        // The target is set before following is switched on, so the body never follows an old or
        // empty target.
        follow->FollowTarget = player;
        follow->isFollow = true;
    }
    part5::Face(player, part5::kScale);
    if (Animator* a = animator.Get()) {
        a->Play("guard_event_start");
    }
    if (PlayerController* controller = ThePlayer()) {
        controller->DeadManMove();
    }
    if (vesk::DeadManDoor* door = manDoor.Get()) {
        door->OnCompleteMoveDeadManaEventHandler.Remove(
            this, &DeadMan::DeadManDoor_OnCompleteMoveDeadManaEventHandler);
        door->OnCompleteMoveDeadManaEventHandler.Add(
            this, &DeadMan::DeadManDoor_OnCompleteMoveDeadManaEventHandler);
    }
}

// Undoes what Grabbed set on the player and the body, then completes the quest that belongs to
// this route.
void DeadMan::DeadManDoor_OnCompleteMoveDeadManaEventHandler() {
    if (vesk::DeadManDoor* door = manDoor.Get()) {
        door->OnCompleteMoveDeadManaEventHandler.Remove(
            this, &DeadMan::DeadManDoor_OnCompleteMoveDeadManaEventHandler);
    }
    GameManager* gm = GameManager::Instance();
    if (PlayerController* controller = ThePlayer()) {
        controller->isFlip = false;
        controller->speed = 2.5f;
        controller->SetForceIdle();
    }
    part5::Speed(gm ? gm->Player.Get() : nullptr, 0);
    if (auto* follow = gameObject().GetComponent<FollowObject>()) {
        follow->isFollow = false;
    }
    if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) {
        // The body fades to transparent over two seconds while the result is already being shown.
        tween::ColorTo(*sprite, Color{1, 1, 1, 0}, 2).SetEase(Ease::Linear);
    }
    if (!gm) {
        return;
    }
    DialogueSystem& talk = world().Context<DialogueSystem>();
    if (isPart5_1) {
        // Written to the save data as well as the dialogue system; PoolGuard::Start reads the
        // saved value to restore the scene.
        gm->veskData.DeadManMoveQuest = "success";
        talk.SetQuestState("DeadManMoveQuest", "success");
        minigame::ShowResult(languageController::ObjectName::DeadManmove);
    } else {
        gm->veskData.MoveGuard = "success";
        talk.SetQuestState("MoveGuard", "success");
        minigame::ShowResult(languageController::ObjectName::MoveGuard);
    }
}

// ---------------------------------------------------------------- the door

void DeadManDoor::Bind(ClassBuilder& b) {
    b.Required("uiElement", &DeadManDoor::uiElement);
    b.Method("Click", &DeadManDoor::Click);
}

void DeadManDoor::Start() {
    OnEnterObjectEventHandler.Add(this, &DeadManDoor::OnEnterPrompt);
    OnExitObjectEventHandelr.Add(this, &DeadManDoor::OnExitPrompt);
}

// No quest check is needed here, because DeadMan decides when the door becomes usable.
void DeadManDoor::OnEnterPrompt() {
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::Deaddoor, uiElement.Get(), &gameObject(), 50, 0);
    prompt::Listen(uiElement.Get(), this, &DeadManDoor::Click);
}

void DeadManDoor::OnExitPrompt() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

// A refusal by AdGate leaves the prompt in place for another try. Once accepted, the collider goes
// off, so the same visit can't finish the move twice.
void DeadManDoor::Click() {
    if (!AdGate()) {
        return;
    }
    part5::Enable(gameObject().GetComponent<BoxCollider2D>(), false);
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
    // Raised last, when the prompt is already gone, because the handler goes straight on to show
    // the quest result.
    OnCompleteMoveDeadManaEventHandler.Raise();
}

} // namespace vesk
