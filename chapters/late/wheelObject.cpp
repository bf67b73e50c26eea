/*
 * Runs the wheel push from the prompt to the finished quest. Click walks the player to PlayerPos,
 * CompletePlayerMoveDoor then makes the wheel a child of the player so that it travels along, and
 * FixedUpdate calls EndGame once the player reaches PlayerEndPos. bMove is set when the wheel is
 * taken hold of and bEndGame when it is home; either one shuts out a new start. The result is
 * stored in veskData.MoveDoor, from which Start restores a finished wheel.
 */
#include "chapters/late/wheelObject.h"

#include "core/GameManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/Tweens.h"
#include "presentation/CameraEffectController.h"
#include "world/PlayerController.h"
#include "world/PromptButton.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(wheelObject, "wheelObject")

namespace {

GameManager* GM() {
    return GameManager::Instance();
}

PlayerController* PlayerCtl() {
    GameManager* gm = GM();
    return gm ? gm->playerController.Get() : nullptr;
}

GameObject* PlayerObj() {
    GameManager* gm = GM();
    return gm ? gm->Player.Get() : nullptr;
}

} // namespace

void wheelObject::Bind(ClassBuilder& b) {
    b.Required("uiElement", &wheelObject::uiElement);
    b.Required("EndView", &wheelObject::EndView);
    b.Required("PlayerPos", &wheelObject::PlayerPos);
    b.Required("PlayerEndPos", &wheelObject::PlayerEndPos);
    b.Method("Click", &wheelObject::Click);
    b.Method("CompletePlayerMoveDoor", &wheelObject::CompletePlayerMoveDoor);
    b.Method("EndGame", &wheelObject::EndGame);
}

void wheelObject::Start() {
    bMove = false;
    OnEnterObjectEventHandler.Add(this, &wheelObject::OnEnter);
    OnExitObjectEventHandelr.Add(this, &wheelObject::OnExit);
    // Kept because the wheel hangs under the player during the push and EndGame has to return it
    // to this parent.
    pTrans = Ref<Transform>(transform().parent());
    bEndGame = false;
    GameManager* gm = GM();
    if (gm && gm->veskData.MoveDoor == "success") {
        transform().localPosition = {kEndX, transform().localPosition.y, 0};
        // A wheel already pushed home stays done: no prompt brings a second push.
        bEndGame = true;
    }
}

void wheelObject::OnEnable() {
    bMove = false;
}

void wheelObject::OnEnter() {
    if (bMove || bEndGame) {
        return;
    }
    // Clearing first keeps repeated entries from stacking listeners, so one press gives one Click.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::move, uiElement.Get(), &gameObject(), 110, 0);
    prompt::Listen(uiElement.Get(), this, &wheelObject::Click);
}

void wheelObject::OnExit() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void wheelObject::Click() {
    if (bMove || bEndGame || !AdGate()) {
        return;
    }
    GameManager* gm = GM();
    GameObject* player = PlayerObj();
    // What the walk needs is checked before DO_FORCE is set, since leaving after that line would
    // keep the game in the forced state with no walk to end it.
    if (!gm || !player || !PlayerPos) {
        return;
    }
    gm->gameStatus = GameManager::GameStatus::DO_FORCE;
    if (PlayerController* pc = PlayerCtl()) {
        pc->SetForceIdle();
        pc->forceMove = true;
    }
    if (VirtualCamera* cam = gm->virtualCamera.Get()) {
        cam->follow = Ref<Transform>();
    }
    const Vector3 from = player->transform().position();
    const Vector3 to = PlayerPos->position();
    player->transform().localScale = from.x > to.x ? Vector3{4, 4, 4} : Vector3{-4, 4, 4};
    // Only x and y count for the distance: from (1, 0) to (4, 4) it is 5, whatever z is.
    const float d = std::hypot(to.x - from.x, to.y - from.y);
    // A Ref is captured and not the bare pointer, so that a tween finishing after the wheel is
    // gone finds null and does nothing.
    Ref<wheelObject> self(this);
    tween::Move(player->transform(), to, d).SetEase(Ease::Linear).OnComplete([self] {
        if (wheelObject* w = self.Get()) {
            w->CompletePlayerMoveDoor();
        }
    });
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void wheelObject::CompletePlayerMoveDoor() {
    if (GameObject* view = EndView.Get()) {
        view->SetActive(true);
    }
    bMove = true;
    GameObject* player = PlayerObj();
    PlayerController* pc = PlayerCtl();
    if (pc) {
        pc->isFlip = true;
        pc->isOnlyleft = true;
        pc->PushInit();
        pc->forceMove = false;
    }
    if (player) {
        // The scale is set before the wheel becomes a child, as a later change of the parent's
        // scale would also resize or mirror the wheel.
        player->transform().localScale = {4, 4, 4};
        transform().SetParent(&player->transform(), true);
        if (auto* anim = player->GetComponent<Animator>()) {
            anim->SetFloat("speed", 0);
        }
    }
    if (pc) {
        pc->speed = kPushSpeed;
        pc->PushInit();
    }
    if (GameManager* gm = GM()) {
        gm->SetPlayerCamera(1);
    }
    StartSequence(ReleaseRoutine(this));
}

// Holds the DO_FORCE state from Click for one more second after the grip, then releases it.
Sequence wheelObject::ReleaseRoutine(wheelObject*) {
    co_await Wait(1);
    if (GameManager* gm = GM()) {
        gm->gameStatus = GameManager::GameStatus::NOTING;
    }
}

void wheelObject::FixedUpdate() {
    if (!bMove || bEndGame || !PlayerEndPos) {
        return;
    }
    GameObject* player = PlayerObj();
    if (!player || player->transform().localPosition.x < PlayerEndPos->position().x) {
        return;
    }
    world().log().Info("밀기 끝");
    // Set before the call so that the next physics step cannot finish the push again.
    bEndGame = true;
    EndGame();
}

void wheelObject::EndGame() {
    transform().SetParent(pTrans.Get(), true);
    if (PlayerController* pc = PlayerCtl()) {
        pc->isFlip = false;
        pc->isOnlyleft = false;
        pc->SetForceIdle();
        pc->forceMove = false;
        pc->speed = kWalkSpeed;
    }
    if (GameManager* gm = GM()) {
        // The same word is written twice: here for Start to find when the wheel is loaded again,
        // and below in the quest field for the dialogue system.
        gm->veskData.MoveDoor = "success";
        if (CameraEffectController* fx = gm->cameraEffectController.Get()) {
            fx->SetCompleteGameUI(languageController::ObjectName::moveDoor);
        }
    }
    world().Context<DialogueSystem>().SetQuestField("MoveDoor", "State", ScriptValue{std::string("success")});
}

} // namespace vesk
