/*
 * Runs the lift scene from the panel's opening to its closing. OnEnable resets the picture, hides
 * the question and subscribes to its answer; SetOpen then brings up the question, the player and
 * the open door. A yes plays GoUp, which ends in the sky town, while a no fades the player and
 * closes the panel. Input is held through gameStatus until OnDisable releases it.
 */
#include "chapters/early/SteelDoorController.h"

#include "chapters/early/Part2SteelDoorSelect.h"
#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"

namespace vesk {

VESK_DEFINE_COMPONENT(SteelDoorController, "SteelDoorController")

namespace {
using Status = GameManager::GameStatus;

// Sets the status that OnDisable later returns to NOTING; the two belong together as a pair.
void Hold() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->gameStatus = Status::DO_FORCE;
    }
}
} // namespace

void SteelDoorController::Bind(ClassBuilder& b) {
    b.Field("DoorAnimator", &SteelDoorController::DoorAnimator);
    b.Field("Player", &SteelDoorController::Player);
    b.Field("part2SteelDoorSelect", &SteelDoorController::part2SteelDoorSelect);
    b.Method("SetOpen", &SteelDoorController::SetOpen);
    b.Method("ClosePanel", &SteelDoorController::ClosePanel);
}

void SteelDoorController::OnEnable() {
    Hold();
    // Stopped before the colour is reset, since a fade still running from the last opening would
    // write its own alpha over the 0 set below.
    playerFade_.Kill();
    if (Image* player = Player.Get()) {
        player->color = Color{1, 1, 1, 0};
    }
    PlayDoor("init");
    if (Part2SteelDoorSelect* select = part2SteelDoorSelect.Get()) {
        // The question waits for the code, even when the lift closed before the question had
        // finished going away.
        select->gameObject().SetActive(false);
        // Guards against a second Add, which would make one answer run the handler twice.
        // OnDisable clears the flag so that the next opening subscribes again.
        if (!subscribed_) {
            select->OnSelectHandler.Add(this, &SteelDoorController::Part2SteelDoorSelect_OnSelectHandler);
            subscribed_ = true;
        }
    }
}

void SteelDoorController::OnDisable() {
    if (Part2SteelDoorSelect* select = part2SteelDoorSelect.Get(); select && subscribed_) {
        select->OnSelectHandler.Remove(this, &SteelDoorController::Part2SteelDoorSelect_OnSelectHandler);
    }
    subscribed_ = false;
    if (GameManager* gm = GameManager::Instance()) {
        gm->gameStatus = Status::NOTING;
    }
}

void SteelDoorController::SetOpen() {
    if (Part2SteelDoorSelect* select = part2SteelDoorSelect.Get()) {
        select->gameObject().SetActive(true);
    }
    Hold();
    FadePlayer(1, 1);
    PlayDoor("elevator_door_open");
}

void SteelDoorController::ClosePanel() {
    if (auto* animator = GetComponent<Animator>()) {
        animator->Play("Back");
    }
}

void SteelDoorController::Part2SteelDoorSelect_OnSelectHandler(bool flag) {
    if (flag) {
        StartSequence(GoUp(this));
        return;
    }
    // Half the fade-in time. FadePlayer kills the running fade first, so an answer given 0.3 s
    // after SetOpen fades out from the alpha reached so far.
    FadePlayer(0, 0.5f);
    ClosePanel();
}

// Timed from the yes: the player starts to fade at 1 s, the door starts to close at 2 s, when that
// fade is due to end, GoSkyTown is called at 3 s and the panel's "Back" animation starts at 4 s.
Sequence SteelDoorController::GoUp(SteelDoorController* self) {
    co_await Wait(1);
    self->FadePlayer(0, 1);
    co_await Wait(1);
    self->PlayDoor("elevator_door_close");
    co_await Wait(1);
    self->world().log().Info("파트3 시작");
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->GoSkyTown(true);
    }
    co_await Wait(1);
    self->ClosePanel();
}

void SteelDoorController::PlayDoor(const char* state) {
    if (Animator* door = DoorAnimator.Get()) {
        door->Play(state);
    }
}

void SteelDoorController::FadePlayer(float alpha, float seconds) {
    playerFade_.Kill();
    if (Image* player = Player.Get()) {
        playerFade_ = tween::Fade(*player, alpha, seconds).SetEase(Ease::Linear);
    }
}

} // namespace vesk
