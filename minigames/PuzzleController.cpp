/*
 * Turns one puzzle tile by quarter turns and reports each finished turn. OnEnable picks a random
 * start, ClickPuzzle starts the tween under the bStart lock, and the tween's end unlocks the tile
 * and raises the event, after which a listener can read GetAngle.
 */
#include "minigames/PuzzleController.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Selectable.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(PuzzleController, "PuzzleController")

void PuzzleController::Bind(ClassBuilder& b) {
    b.Field("myButton", &PuzzleController::myButton);
    b.Method("ClickPuzzle", &PuzzleController::ClickPuzzle);
    b.Method("MakeRandom", &PuzzleController::MakeRandom);
}

void PuzzleController::Start() {
    if (Button* button = myButton.Get()) {
        button->onClick->AddListener(this, &PuzzleController::ClickPuzzle);
    }
}

void PuzzleController::OnEnable() {
    MakeRandom();
}

void PuzzleController::OnDisable() {
    // A turn cut short by the close must not report to a closed puzzle.
    turn_.Kill();
    // The killed turn no longer clears the lock itself, so it is cleared here for the next
    // opening.
    bStart = false;
}

void PuzzleController::MakeRandom() {
    const int quarters = world().random().Range(0, 4);
    transform().localEulerAngles.z = 90.f * static_cast<float>(quarters);
}

int PuzzleController::GetAngle() const {
    // nearbyint rounds halves to even under the default rounding mode.
    return static_cast<int>(std::nearbyint(GameManager::WrapAngle(transform().localEulerAngles.z)));
}

void PuzzleController::ClickPuzzle() {
    if (bStart) {
        return;
    }
    bStart = true;
    Transform& t = transform();
    const Vector3 to = t.localEulerAngles + Vector3{0, 0, 90};
    Ref<PuzzleController> self = this;
    // FastBeyond360 lets a tile at 270 turn on to 360 instead of taking the short way to 0.
    turn_ = tween::LocalRotate(t, to, kTurnTime, RotateMode::FastBeyond360)
                .SetEase(Ease::Linear)
                .OnComplete([self] {
                    if (PuzzleController* tile = self.Get()) {
                        // Unlock before raising: a listener that sets bStart to lock a solved tile
                        // would otherwise be overruled.
                        tile->bStart = false;
                        tile->onPuzzleEventHandler.Raise();
                    }
                });
}

} // namespace vesk
