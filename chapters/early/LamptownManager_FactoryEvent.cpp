/*
 * Drives one character through the factory story: where he stands, when he can be talked to, and
 * what follows his talks. Talk hooks only raise flags; EndConversation acts on them, giving out
 * the drug task or opening the drink game. Winning that game leads through a popup to a follow-up
 * talk, while closing it unsolved gives the player back control. The handlers sit on shared
 * controllers, so they are removed before being added, after use, and in OnDestroy.
 */
#include "chapters/early/LamptownManager_FactoryEvent.h"

#include "chapters/early/StoryCharacter.h"
#include "core/TestCodeManager.h"
#include "minigames/SleepingJuiceController.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "presentation/CameraEffectController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(LamptownManager_FactoryEvent, "LamptownManager_FactoryEvent")

namespace {
using Status = GameManager::GameStatus;
using Item = languageController::ObjectName;
} // namespace

void LamptownManager_FactoryEvent::Bind(ClassBuilder& b) {
    b.Required("initPos", &LamptownManager_FactoryEvent::initPos);
    b.Required("RoomPos", &LamptownManager_FactoryEvent::RoomPos);
    b.Field("restroomPeople", &LamptownManager_FactoryEvent::restroomPeople);
    b.Required("JuiceMakeGame", &LamptownManager_FactoryEvent::JuiceMakeGame);
    b.Required("systemTrigger", &LamptownManager_FactoryEvent::systemTrigger);
    b.Plays("", {"idle", "walking"});
    b.Method("SetPos", &LamptownManager_FactoryEvent::SetPos);
    b.Method("SetWalk", &LamptownManager_FactoryEvent::SetWalk);
    b.Method("SetIdle", &LamptownManager_FactoryEvent::SetIdle);
    b.Method("SetIdleInit", &LamptownManager_FactoryEvent::SetIdleInit);
    b.Method("GetDrugQuest", &LamptownManager_FactoryEvent::GetDrugQuest);
    b.Method("MakeJuice", &LamptownManager_FactoryEvent::MakeJuice);
    b.Method("EndConversation", &LamptownManager_FactoryEvent::EndConversation);
}

void LamptownManager_FactoryEvent::Awake() {
    // Bind does not register animator, so unless other code has set it, it comes from this same
    // object.
    if (!animator) {
        animator = gameObject().GetComponent<Animator>();
    }
}

void LamptownManager_FactoryEvent::Start() {
    // Shown for the first time by the selection talk's end, he is already on his way.
    if (!walking_) {
        SetPos();
    }
}

// The game panel and the effects controller may outlive him, so handlers still waiting on either
// are taken off here.
void LamptownManager_FactoryEvent::OnDestroy() {
    Unsubscribe();
    if (CameraEffectController* effects = story::Effects()) {
        effects->OnCloseCompleteUIEventHandler.Remove(
            this, &LamptownManager_FactoryEvent::CameraEffectController_OnCloseCompleteUIEventHandler);
        effects->OnCloseCompleteUIEventHandler.Remove(
            this, &LamptownManager_FactoryEvent::CameraEffectController_OnCloseDrinkUIEventHandler);
    }
}

// Looked up on each call and null when the reference is empty or the component is absent, so
// callers test the result.
SleepingJuiceController* LamptownManager_FactoryEvent::Game() const {
    GameObject* game = JuiceMakeGame.Get();
    return game ? game->GetComponent<SleepingJuiceController>() : nullptr;
}

void LamptownManager_FactoryEvent::ShowTalk(bool shown) {
    story::Show(gameObject().FindChild("NPCController"), shown);
}

// Places him by the state of the member selection. While it is "unassigned", or with no
// GameManager, he stands at initPos and the restroomPeople are shown; after it he is at RoomPos
// and they are hidden. The x scale of -4 instead of 4 mirrors him to face the other way at the
// same size.
void LamptownManager_FactoryEvent::SetPos() {
    walking_ = false;
    GameManager* gm = story::GM();
    const bool inHall = !gm || gm->veskData.FactorySelectMemeber == "unassigned";
    story::PlaceAt(transform(), inHall ? initPos.Get() : RoomPos.Get());
    transform().localScale = inHall ? Vector3{4, 4, 4} : Vector3{-4, 4, 4};
    for (const Ref<GameObject>& person : restroomPeople) {
        story::Show(person.Get(), inHall);
    }
    SetIdle();
}

void LamptownManager_FactoryEvent::SetWalk() {
    // Set at once because this can run before Start, which would otherwise put him back in place
    // and turn the walk into idling.
    walking_ = true;
    // Hides the child that carries his talk, so he can't be addressed while walking; SetIdle
    // brings it back.
    ShowTalk(false);
    transform().localScale = Vector3{4, 4, 4};
    if (Animator* a = animator.Get()) {
        a->Play("walking");
    }
}

void LamptownManager_FactoryEvent::SetIdle() {
    ShowTalk(true);
    if (Animator* a = animator.Get()) {
        a->Play("idle");
    }
}

// Changes the animation alone. Unlike SetIdle it leaves the talk child shown or hidden as it was.
void LamptownManager_FactoryEvent::SetIdleInit() {
    if (Animator* a = animator.Get()) {
        a->Play("idle");
    }
}

// Shared by his talks, so the flags decide what happens. Each flag is cleared as it is handled, so
// a later talk that raises none only enables the pharmacy door's collider. If both were raised,
// both blocks run in order and the status ends as DO_FORCE, not NOTING.
void LamptownManager_FactoryEvent::EndConversation() {
    GameManager* gm = story::GM();
    if (gm) {
        story::SetCollider(gm->PharmercyDoor.Get(), true);
    }
    CameraEffectController* effects = story::Effects();
    if (isStartDrugQuest) {
        isStartDrugQuest = false;
        if (TestCodeManager* tcm = story::Tcm()) {
            tcm->StartDrugQuest(false);
        }
        if (effects) {
            // One handler per popup, however often the task is handed out.
            effects->OnCloseCompleteUIEventHandler.Remove(
                this, &LamptownManager_FactoryEvent::CameraEffectController_OnCloseCompleteUIEventHandler);
            effects->OnCloseCompleteUIEventHandler.Add(
                this, &LamptownManager_FactoryEvent::CameraEffectController_OnCloseCompleteUIEventHandler);
            effects->SetCompleteGameUI(Item::FactorySelectMemeber_Manager);
        }
        story::SetStatus(Status::NOTING);
    }
    if (isMakeJuice) {
        isMakeJuice = false;
        story::SetStatus(Status::DO_FORCE);
        if (SleepingJuiceController* game = Game()) {
            // A second opening must not leave the first one's handlers behind.
            Unsubscribe();
            game->OnCompleteEventHandler.Add(this,
                                             &LamptownManager_FactoryEvent::JuiceGame_OnCompleteEventHandler);
            game->OnDisableEventHandler.Add(this,
                                            &LamptownManager_FactoryEvent::JuiceGame_OnDisableEventHandler);
        }
        // Set before the panel is shown, so a close that comes at any time afterwards is
        // recognised as one of an unfinished drink.
        drinkOpen_ = true;
        story::Show(JuiceMakeGame.Get(), true);
    }
}

void LamptownManager_FactoryEvent::Unsubscribe() {
    if (SleepingJuiceController* game = Game()) {
        game->OnCompleteEventHandler.Remove(this,
                                            &LamptownManager_FactoryEvent::JuiceGame_OnCompleteEventHandler);
        game->OnDisableEventHandler.Remove(this,
                                           &LamptownManager_FactoryEvent::JuiceGame_OnDisableEventHandler);
    }
}

void LamptownManager_FactoryEvent::JuiceGame_OnCompleteEventHandler() {
    // Marks the drink as made before the panel closes, so the disable handler, which stays
    // subscribed, will then only unsubscribe and leave the status alone.
    drinkOpen_ = false;
    if (SleepingJuiceController* game = Game()) {
        game->OnCompleteEventHandler.Remove(this,
                                            &LamptownManager_FactoryEvent::JuiceGame_OnCompleteEventHandler);
    }
    if (CameraEffectController* effects = story::Effects()) {
        effects->OnCloseCompleteUIEventHandler.Remove(
            this, &LamptownManager_FactoryEvent::CameraEffectController_OnCloseDrinkUIEventHandler);
        // The close handler is in place before the popup is requested, so its closing can't go
        // unnoticed.
        effects->OnCloseCompleteUIEventHandler.Add(
            this, &LamptownManager_FactoryEvent::CameraEffectController_OnCloseDrinkUIEventHandler);
        effects->SetCompleteGameUI(Item::factoryDrugMake);
    }
}

void LamptownManager_FactoryEvent::JuiceGame_OnDisableEventHandler() {
    Unsubscribe();
    // Closed before the drink was made: the lock this script took would otherwise hold the player
    // for good. A lock someone else has set since is left alone.
    if (drinkOpen_) {
        drinkOpen_ = false;
        GameManager* gm = story::GM();
        // With drinkOpen_ true and the status still DO_FORCE, the player is released to NOTING; if
        // the status has become CONVERSATION meanwhile, it stays so.
        if (gm && gm->gameStatus == Status::DO_FORCE) {
            gm->gameStatus = Status::NOTING;
        }
    }
}

// Nothing follows the drug task's popup; the handler just takes itself off the shared event.
void LamptownManager_FactoryEvent::CameraEffectController_OnCloseCompleteUIEventHandler() {
    if (CameraEffectController* effects = story::Effects()) {
        effects->OnCloseCompleteUIEventHandler.Remove(
            this, &LamptownManager_FactoryEvent::CameraEffectController_OnCloseCompleteUIEventHandler);
    }
}

void LamptownManager_FactoryEvent::CameraEffectController_OnCloseDrinkUIEventHandler() {
    if (CameraEffectController* effects = story::Effects()) {
        // Removed first, so that closing some later popup doesn't start the follow-up talk a
        // second time.
        effects->OnCloseCompleteUIEventHandler.Remove(
            this, &LamptownManager_FactoryEvent::CameraEffectController_OnCloseDrinkUIEventHandler);
    }
    StartSequence(FollowUpRoutine(this));
}

// The status is DO_FORCE from before the 0.1 s wait, so the player stays held between the popup
// and the talk. It is set again after the talk starts, so it holds whatever the start did to it.
Sequence LamptownManager_FactoryEvent::FollowUpRoutine(LamptownManager_FactoryEvent* self) {
    story::SetStatus(Status::DO_FORCE);
    co_await Wait(kFollowUpDelay);
    if (ConversationTrigger* talk = self->systemTrigger.Get()) {
        talk->StartConversation(&self->transform());
    }
    story::SetStatus(Status::DO_FORCE);
}

} // namespace vesk
