/*
 * Runs one drone checkpoint: a talk, a book game, then a rescue or a death. Entering the trigger
 * subscribes to the game and starts CheckDialogue; DroneCheckStart opens the game, and its result
 * picks SaveDialogue or KillDialogue. SaveStart or KillStart then plays the outcome. These three
 * starts each need their own flag, which they clear, so a repeated call does nothing. After a
 * death the trigger is armed again for another attempt; after a rescue it stays off.
 */
#include "chapters/late/CheckDronePoint.h"

#include "chapters/late/Part6Stage.h"
#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "minigames/DroneBookGame.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "presentation/CameraEffectController.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(CheckDronePoint, "CheckDronePoint")

namespace {

GameObject* FarmFriend() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->Part6_1FarmFriend.Get() : nullptr;
}

// Sets whatever status is given, so it serves both to hold the player (DO_FORCE) and to release
// the hold (NOTING).
void Lock(GameManager::GameStatus status) {
    if (GameManager* gm = GameManager::Instance()) {
        gm->gameStatus = status;
    }
}

} // namespace

void CheckDronePoint::Bind(ClassBuilder& b) {
    b.Field("near", &CheckDronePoint::near);
    b.Required("bookGame", &CheckDronePoint::bookGame);
    b.Required("CheckDialogue", &CheckDronePoint::CheckDialogue);
    b.Required("KillDialogue", &CheckDronePoint::KillDialogue);
    b.Required("SaveDialogue", &CheckDronePoint::SaveDialogue);
    b.Required("DroneObejct", &CheckDronePoint::DroneObejct);
    b.Plays("DroneObejct", {"attack_idle"});
    b.Method("SetIsCheck", &CheckDronePoint::SetIsCheck);
    b.Method("DroneCheckStart", &CheckDronePoint::DroneCheckStart);
    b.Method("SetIsKill", &CheckDronePoint::SetIsKill);
    b.Method("KillStart", &CheckDronePoint::KillStart);
    b.Method("SetIsSave", &CheckDronePoint::SetIsSave);
    b.Method("SaveStart", &CheckDronePoint::SaveStart);
    b.Method("CheckEnd", &CheckDronePoint::CheckEnd);
}

void CheckDronePoint::Start() {
    boxCollider = gameObject().GetComponent<BoxCollider2D>();
    m_isComplete = false;
    // The sensor stays hidden until the player enters the trigger.
    Sensor(false);
    if (GameObject* drone = DroneObejct.Get()) {
        DroneAnimator = drone->GetComponent<Animator>();
    }
}

void CheckDronePoint::Sensor(bool shown) {
    if (GameObject* sensor = DroneObejct ? DroneObejct->FindChild("Sensor") : nullptr) {
        sensor->SetActive(shown);
    }
}

void CheckDronePoint::SetTrigger(bool on) {
    if (BoxCollider2D* box = boxCollider.Get()) {
        box->SetEnabled(on);
    }
}

void CheckDronePoint::Talk(ConversationTrigger* dialogue) {
    // A missing dialogue is skipped silently, so the steps that its lines would trigger do not
    // run.
    if (dialogue) {
        world().Context<DialogueSystem>().StartConversation(dialogue->conversation, &transform());
    }
}

void CheckDronePoint::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag("player")) {
        return;
    }
    if (DroneBookGame* game = bookGame.Get()) {
        // One subscription however often the point is entered: a second one would answer the pick
        // twice.
        game->OnCompleteEventHandler.Remove(this, &CheckDronePoint::DroneBookGame_OnCompleteEventHandler);
        game->OnCompleteEventHandler.Add(this, &CheckDronePoint::DroneBookGame_OnCompleteEventHandler);
    }
    if (PlayerController* pc = stage::Player()) {
        pc->SetForceIdle();
    }
    Sensor(true);
    // Cleared before the talk: its first line may arm the check at once.
    isSave = false;
    isCheck = false;
    isKill = false;
    Talk(CheckDialogue.Get());
    // Off for the length of the attempt, so walking about in the area cannot restart the talk.
    // EventRoutine turns it on again after a death.
    SetTrigger(false);
}

void CheckDronePoint::DroneCheckStart() {
    if (!isCheck) {
        return;
    }
    // Locked before the game appears, so the player is held while choosing; SaveStart or the end
    // of EventRoutine releases the hold.
    Lock(GameManager::GameStatus::DO_FORCE);
    if (DroneBookGame* game = bookGame.Get()) {
        game->gameObject().SetActive(true);
    }
    if (PlayerController* pc = stage::Player()) {
        pc->GunStart_Motion();
    }
    stage::Play(FarmFriend(), "gun_ready");
    // Used up here: a second call needs the flag to be set again.
    isCheck = false;
}

void CheckDronePoint::DroneBookGame_OnCompleteEventHandler(bool isComplete) {
    if (DroneBookGame* game = bookGame.Get()) {
        // Removed before the result is handled, so each entry into the trigger answers one pick.
        game->OnCompleteEventHandler.Remove(this, &CheckDronePoint::DroneBookGame_OnCompleteEventHandler);
    }
    // Stored before CheckEnd, which reads this field to choose the dialogue: true leads to
    // SaveDialogue, false to KillDialogue.
    m_isComplete = isComplete;
    CheckEnd();
}

void CheckDronePoint::CheckEnd() {
    Talk(m_isComplete ? SaveDialogue.Get() : KillDialogue.Get());
}

void CheckDronePoint::KillStart() {
    if (!isKill) {
        return;
    }
    Sensor(false);
    if (Animator* drone = DroneAnimator.Get()) {
        drone->Play("attack_idle");
    }
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::gunShot);
    }
    // The drone's attack and the shot sound start at once; the hit on the player and his companion
    // comes 0.5 s later in the routine.
    StartSequence(EventRoutine(this));
    isKill = false;
}

Sequence CheckDronePoint::EventRoutine(CheckDronePoint* self) {
    co_await Wait(0.5f);
    // Managers are looked up after the wait, not carried across it.
    GameManager* gm = GameManager::Instance();
    if (CameraEffectController* fx = gm ? gm->cameraEffectController.Get() : nullptr) {
        fx->MangaFlash(1);
        fx->SetEarthQuake(1.0f);
    }
    if (gm) {
        stage::Face(gm->Player.Get(), 4);
    }
    if (PlayerController* pc = stage::Player()) {
        pc->Dead();
    }
    stage::Play(FarmFriend(), "dead");
    co_await Wait(1);
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        // Called one second after the deaths, which leaves their animations time to show.
        tcm->StartPart6_Fountian(true);
    }
    co_await Wait(3);
    // The linked point is armed along with this one, so both can be tried again. This happens 4.5
    // s after the shot (0.5 + 1 + 3), and the player is released last, once both triggers are
    // ready.
    if (CheckDronePoint* other = self->near.Get()) {
        other->SetTrigger(true);
    }
    self->SetTrigger(true);
    Lock(GameManager::GameStatus::NOTING);
}

void CheckDronePoint::SaveStart() {
    if (!isSave) {
        return;
    }
    if (PlayerController* pc = stage::Player()) {
        pc->GunEnd();
    }
    stage::Play(FarmFriend(), "gun_end");
    // The trigger is left off here, so a rescued point does not start its talk again.
    Sensor(false);
    Lock(GameManager::GameStatus::NOTING);
    isSave = false;
}

} // namespace vesk
