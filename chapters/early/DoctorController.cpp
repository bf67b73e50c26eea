/*
 * Drives two leftward walks from flags that Update reads each frame. The run-off goes from
 * EndConversation through DoctorEventStart and the RunOff delay to isMove; past kRunOffX, Update
 * calls ChangeScene once, and SetInit later resets him and places the player. The other walk
 * starts when the frequency game reports completion and ends at kRingerX, where status and camera
 * go back to the player.
 */
#include "chapters/early/DoctorController.h"

#include "chapters/early/StoryCharacter.h"
#include "minigames/frequencyGameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(DoctorController, "DoctorController")

namespace {

using Status = GameManager::GameStatus;

std::string SickLine(int index) {
    languageController* lc = story::Language();
    return lc ? lc->GetSickMan(index) : std::string();
}

} // namespace

void DoctorController::Bind(ClassBuilder& b) {
    b.Field("animator", &DoctorController::animator);
    b.Field("PlayerPos", &DoctorController::PlayerPos);
    b.Field("frequencyGameManager", &DoctorController::frequencyGameManager);
    b.Method("SetIsRun", &DoctorController::SetIsRun);
    b.Method("EndConversation", &DoctorController::EndConversation);
    b.Method("DoctorEventStart", &DoctorController::DoctorEventStart);
    b.Method("ChangeScene", &DoctorController::ChangeScene);
    b.Method("SetInit", &DoctorController::SetInit);
}

void DoctorController::Awake() {
    if (!animator) {
        animator = gameObject().GetComponent<Animator>();
    }
    const Vector3 at = transform().localPosition;
    // Kept from before any movement, because SetInit puts him back here after the run-off.
    initpos = Vector2{at.x, at.y};
    if (vesk::frequencyGameManager* game = frequencyGameManager.Get()) {
        game->OnCompleteEventHandler.Add(this, &DoctorController::FrequencyGameWon);
    }
}

void DoctorController::OnDestroy() {
    if (vesk::frequencyGameManager* game = frequencyGameManager.Get()) {
        // Pairs with the Add in Awake; a handler left behind could be called on a destroyed
        // doctor.
        game->OnCompleteEventHandler.Remove(this, &DoctorController::FrequencyGameWon);
    }
}

void DoctorController::Play(const char* state) {
    if (Animator* a = animator.Get()) {
        a->Play(state);
    }
}

void DoctorController::EndConversation() {
    // Only a talk that called SetIsRun(true) sends him running. The flag is dropped afterwards, so
    // the next talk's end does nothing unless it is set again.
    if (!isRun) {
        return;
    }
    DoctorEventStart();
    isRun = false;
}

void DoctorController::DoctorEventStart() {
    story::SetStatus(Status::DO_SOMETHING);
    if (GameManager* gm = story::GM()) {
        gm->SetCameraTarget(&gameObject(), 0.5f);
    }
    StartSequence(RunOff(this));
}

Sequence DoctorController::RunOff(DoctorController* self) {
    // He stands still for half a second after the camera is given its new target, as Update moves
    // him only once isMove is set.
    co_await Wait(0.5);
    self->isMove = true;
    self->transform().localScale = Vector3{4, 4, 4};
    self->Play("run");
}

void DoctorController::ChangeScene() {
    if (UIManager* ui = story::Ui()) {
        ui->SetScenesChangeViewEnable_DoctorEvent(languageController::SceneTextType::doctor, PlayerPos.Get(),
                                                  4, &gameObject());
    }
}

void DoctorController::SetInit() {
    // Position and both run-off flags are reset together. With isEvnet cleared while he was still
    // moving beyond kRunOffX, the next Update would start the scene change again.
    transform().localPosition = Vector3{initpos.x, initpos.y, 0};
    Play("idle");
    isMove = false;
    isEvnet = false;
    if (GameManager* gm = story::GM()) {
        if (GameObject* player = gm->Player.Get(); player && PlayerPos) {
            player->transform().SetPosition(PlayerPos->position());
        }
    }
}

void DoctorController::FrequencyGameWon() {
    story::SetStatus(Status::DO_FORCE);
    if (UIManager* ui = story::Ui()) {
        ui->setDialogue(&gameObject(), SickLine(2), 100, 3);
    }
    // Hands the walk over to Update, which moves him from the next time it runs.
    isMoveRinger = true;
    transform().localScale = Vector3{4, 4, 4};
    Play("walking");
}

void DoctorController::Update() {
    const float dt = world().time().deltaTime;
    if (isMove) {
        // Two units per second: starting from local x 0 he crosses -5 after about 2.5 seconds.
        transform().localPosition.x -= 2 * dt;
        // He keeps running past the line until SetInit, so isEvnet limits the scene change to one
        // call per run.
        if (transform().localPosition.x < kRunOffX && !isEvnet) {
            ChangeScene();
            isEvnet = true;
        }
    }
    if (isMoveRinger) {
        transform().localPosition.x -= dt;
        // Set again on every frame of the walk, replacing the DO_FORCE status given when the game
        // was won. The arrival branch below comes after it, so SetStatusNoting has the last word.
        story::SetStatus(Status::DO_SOMETHING);
        if (transform().localPosition.x < kRingerX) {
            isMoveRinger = false;
            if (GameManager* gm = story::GM()) {
                gm->SetStatusNoting();
                gm->SetPlayerCamera(0.5f);
            }
            Play("idle");
        }
    }
}

} // namespace vesk
