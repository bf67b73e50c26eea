/*
 * Chooses the worker's pose and decides what the end of his talk does. FixedUpdate sets the pose
 * from the quest step, unless isSleep or setTrun shows that a talk hook has chosen one.
 * EndConversation uses up isSleep or isNotToutch if armed, and otherwise may send the player to
 * another room.
 */
#include "chapters/early/EmergencyManager.h"

#include "chapters/early/StoryCharacter.h"
#include "core/TestCodeManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "presentation/UIManager.h"

namespace vesk {

VESK_DEFINE_COMPONENT(EmergencyManager, "EmergencyManager")

namespace {

using Room = GameManager::RoomPosition;
using Caption = languageController::SceneTextType;

// EscapeNumber once the anchor-room man has sent the player here.
constexpr int kEmergencyTaskGiven = 2;

} // namespace

void EmergencyManager::Bind(ClassBuilder& b) {
    b.Field("movePosition", &EmergencyManager::movePosition);
    b.Field("animator", &EmergencyManager::animator);
    b.Field("boxCollider", &EmergencyManager::boxCollider);
    b.Field("isSetLeft", &EmergencyManager::isSetLeft);
    b.Method("EndConversation", &EmergencyManager::EndConversation);
    b.Method("SetSleep", &EmergencyManager::SetSleep);
    b.Method("DoNotTouch", &EmergencyManager::DoNotTouch);
    b.Method("SetSign", &EmergencyManager::SetSign);
    b.Method("SetWorking", &EmergencyManager::SetWorking);
}

void EmergencyManager::Awake() {
    if (!animator) {
        animator = gameObject().GetComponent<Animator>();
    }
}

void EmergencyManager::Play(const char* state) {
    if (Animator* a = animator.Get()) {
        // FixedUpdate asks for a pose on each physics step, so a state that is already playing
        // must not be started again.
        if (a->CurrentState() != state) {
            a->Play(state);
        }
    }
}

void EmergencyManager::FixedUpdate() {
    GameManager* gm = story::GM();
    if (!gm) {
        return;
    }
    // Tested before the flags, so at step 5 he sleeps with his collider off whatever the hooks
    // have set.
    if (gm->veskData.EscapeSubQuestNumber == kAsleepStep) {
        story::SetCollider(boxCollider.Get(), false);
        Play("sleep");
        return;
    }
    if (isSleep || setTrun) {
        return;
    }
    story::SetCollider(boxCollider.Get(), true);
    Play("working");
}

void EmergencyManager::EndConversation() {
    GameManager* gm = story::GM();
    if (!gm) {
        return;
    }
    const int step = gm->veskData.EscapeSubQuestNumber;
    // Step 4 still goes on; from step 5 the end of a talk changes nothing, not even the flags.
    if (step > kJuiceStep) {
        return;
    }
    if (isSleep) {
        if (TestCodeManager* tcm = story::Tcm()) {
            tcm->EscapeQuest_StartSub5(true);
        }
        isSleep = false;
        return;
    }
    if (isNotToutch) {
        isNotToutch = false;
        StartSequence(PlayerSet(this));
        return;
    }
    // With the juice in hand the player may stay in the room.
    if (gm->data.slpeepingJuice == 1) {
        return;
    }
    UIManager* ui = story::Ui();
    if (ui) {
        ui->SetScenesChangeViewEnable(Caption::mainfactoryroom, movePosition.Get(), 4);
    }
    gm->roomPosition = Room::mainfactoryroom;
    SetWorking();
    if (!ui) {
        return;
    }
    // Gives 1 before the task is given and 2 once it is given with the sub-quest at step 0; at
    // step 3, for example, the old index stays.
    if (gm->veskData.EscapeNumber != kEmergencyTaskGiven) {
        ui->EmergencyRoomIndex = 1;
    } else if (step == 0) {
        ui->EmergencyRoomIndex = 2;
    }
}

void EmergencyManager::SetSleep() {
    isSleep = true;
    Play("sleep");
}

void EmergencyManager::DoNotTouch() {
    if (GameManager* gm = story::GM()) {
        gm->SetCameraTarget(&gameObject(), 0.5f);
    }
    SetSign();
    isNotToutch = true;
}

void EmergencyManager::SetSign() {
    setTrun = true;
    // Only the sign of x changes, which mirrors him while his size stays 4.
    transform().localScale = Vector3{isSetLeft ? 4.f : -4.f, 4, 4};
    Play("turn");
}

void EmergencyManager::SetWorking() {
    setTrun = false;
    Play("working");
}

Sequence EmergencyManager::PlayerSet(EmergencyManager* self) {
    // DoNotTouch moved the camera to him; after half a second it returns to the player, and only
    // then does he resume work.
    co_await Wait(0.5);
    if (GameManager* gm = story::GM()) {
        gm->SetPlayerCamera(0.5f);
    }
    self->SetWorking();
}

} // namespace vesk
