/*
 * Runs an encounter that starts when the player enters the trigger and may end in a short scope
 * aim. AimGame arms the aim during the talk, and EndConversation uses up that flag, so AimGame has
 * to be called first or the talk ends with no aim. DisableGunRoutine then takes the scope and
 * overlay down on a timer.
 */
#include "chapters/late/Part6_Enemy.h"

#include "chapters/late/Part6Stage.h"
#include "core/GameManager.h"
#include "platform/dialogue/ConversationTrigger.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Joystick.h"
#include "presentation/CameraEffectController.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Part6_Enemy, "Part6_Enemy")

namespace {

CameraEffectController* Fx() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->cameraEffectController.Get() : nullptr;
}

} // namespace

void Part6_Enemy::Bind(ClassBuilder& b) {
    b.Field("variableJoystick", &Part6_Enemy::variableJoystick);
    b.Required("AnimObject", &Part6_Enemy::AnimObject);
    b.Method("AimGame", &Part6_Enemy::AimGame);
    b.Method("EndConversation", &Part6_Enemy::EndConversation);
}

// The box is switched off at the end, and nothing in this class switches it on again, so walking
// back does not restart the talk.
void Part6_Enemy::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag("player")) {
        return;
    }
    if (auto* trigger = gameObject().GetComponent<ConversationTrigger>()) {
        trigger->StartConversation(&transform());
    }
    GameManager* gm = GameManager::Instance();
    if (PlayerController* pc = gm ? gm->playerController.Get() : nullptr) {
        pc->SetForceIdle();
    }
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::VillainEvent);
    }
    if (auto* box = gameObject().GetComponent<BoxCollider2D>()) {
        box->SetEnabled(false);
    }
}

// Stick input is halved and reversed before it reaches the camera effect: a stick at (0.8, -0.4)
// sends (-0.4, 0.2). This runs whether or not an aim is in progress.
void Part6_Enemy::FixedUpdate() {
    Joystick* stick = variableJoystick.Get();
    CameraEffectController* fx = Fx();
    if (stick && fx) {
        fx->SetSniperValue(stick->Horizontal() * -0.5f, stick->Vertical() * -0.5f);
    }
}

void Part6_Enemy::EndConversation() {
    if (!isAimGame) {
        return;
    }
    // Cleared before the aim starts, so a second end of conversation returns early and does not
    // start another routine.
    isAimGame = false;
    if (GameObject* overlay = AnimObject.Get()) {
        overlay->SetActive(true);
    }
    GameManager* gm = GameManager::Instance();
    if (PlayerController* pc = gm ? gm->playerController.Get() : nullptr) {
        pc->GunStart_Motion();
    }
    if (CameraEffectController* fx = Fx()) {
        fx->SetSniper();
    }
    StartSequence(DisableGunRoutine(this));
}

// Timeline from the start: the counter is set at once, the scope goes at 3 s, the companion speaks
// at 3.5 s and the overlay hides at 5.5 s. The managers are looked up again after the waits
// because they may have changed meanwhile.
Sequence Part6_Enemy::DisableGunRoutine(Part6_Enemy* self) {
    stage::SetRouteACounter(self->world(), 16);
    co_await Wait(3);
    if (CameraEffectController* fx = Fx()) {
        fx->UnSetSniper();
    }
    co_await Wait(0.5f);
    UIManager* ui = UIManager::Instance();
    stage::CompanionTalk(ui ? ui->Part6_Cult.Get() : nullptr);
    co_await Wait(2);
    if (GameObject* overlay = self->AnimObject.Get()) {
        overlay->SetActive(false);
    }
}

} // namespace vesk
