/*
 * Watches a set of turning tiles and, once they stand at angle 0, plays the assembly and hands the
 * result to the game. Tile events lead to CheckPuzzleEnd, whose first solved check locks the tiles
 * and starts EndRoutine. That routine swaps the panel for the finished view and locks the game;
 * the view's disappear event leads to the closing handler, which unlocks it. solved_ keeps this
 * chain to one run per opening.
 */
#include "minigames/SlidePuzzleManager.h"

#include "chapters/early/OldmanPrision.h"
#include "core/TestCodeManager.h"
#include "minigames/PuzzleController.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/UiAppearGroup.h"
#include "presentation/UIManager.h"

namespace vesk {

VESK_DEFINE_COMPONENT(SlidePuzzleManager, "SlidePuzzleManager")

void SlidePuzzleManager::Bind(ClassBuilder& b) {
    b.Field("DroneINterfaceAnim", &SlidePuzzleManager::DroneINterfaceAnim);
    b.Field("Drone", &SlidePuzzleManager::Drone);
    b.Field("puzzleControllers", &SlidePuzzleManager::puzzleControllers);
    b.Field("oldMan", &SlidePuzzleManager::oldMan);
    b.Field("animator", &SlidePuzzleManager::animator);
    b.Field("Tutorial", &SlidePuzzleManager::Tutorial);
    b.Method("CheckPuzzleEnd", &SlidePuzzleManager::CheckPuzzleEnd);
}

void SlidePuzzleManager::Start() {
    for (const Ref<PuzzleController>& tile : puzzleControllers) {
        if (PuzzleController* t = tile.Get()) {
            // Subscribing in Start rather than OnEnable keeps a reopened panel from adding the
            // same handler again.
            t->onPuzzleEventHandler.Add(this, &SlidePuzzleManager::CheckPuzzleEnd);
        }
    }
}

void SlidePuzzleManager::OnEnable() {
    // Left set from an earlier opening, this guard would make CheckPuzzleEnd lock the tiles at the
    // first turn.
    solved_.Reset();
    if (UIManager* ui = UIManager::Instance()) {
        ui->HideWIndowTutorial();
    }
    if (Animator* anim = animator.Get()) {
        anim->Play("DroneMakeAnim");
    }
    for (const Ref<PuzzleController>& tile : puzzleControllers) {
        if (PuzzleController* t = tile.Get()) {
            // Undoes LockTiles, which leaves the flag true after a solved opening.
            t->bStart = false;
        }
    }
    if (GameObject* hint = Tutorial.Get()) {
        hint->SetActive(true);
    }
}

void SlidePuzzleManager::LockTiles() {
    for (const Ref<PuzzleController>& tile : puzzleControllers) {
        if (PuzzleController* t = tile.Get()) {
            t->bStart = true;
        }
    }
}

void SlidePuzzleManager::CheckPuzzleEnd() {
    if (GameObject* hint = Tutorial.Get()) {
        hint->SetActive(false);
    }
    if (solved_.Done()) {
        // The drone is built once per opening; a turn that still ends keeps its tile locked.
        LockTiles();
        return;
    }
    for (const Ref<PuzzleController>& tile : puzzleControllers) {
        // One tile off zero ends the check. Empty references are skipped, so they do not block the
        // solution.
        if (PuzzleController* t = tile.Get(); t && t->GetAngle() != 0) {
            return;
        }
    }
    // From here on a further tile event takes the early branch above and cannot start a second
    // EndRoutine.
    solved_.Begin();
    LockTiles();
    if (GameObject* drone = Drone.Get()) {
        if (TweenAnimation* anim = drone->GetComponent<TweenAnimation>()) {
            anim->DORestart();
        }
    }
    if (Animator* anim = animator.Get()) {
        anim->Play("DroneMakeAnimBack");
    }
    StartSequence(EndRoutine(this));
}

Sequence SlidePuzzleManager::EndRoutine(SlidePuzzleManager* self) {
    // The view appears 0.7 s after the solving turn and the panel goes 0.3 s later, at about 1.0
    // s, so the view is already up when the panel is hidden.
    co_await Wait(kViewDelay);
    if (UiAppearGroup* view = self->DroneINterfaceAnim.Get()) {
        view->gameObject().SetActive(true);
        view->Appear();
    }
    co_await Wait(kHideDelay);
    UIManager* ui = UIManager::Instance();
    // Without a UIManager or a registered drone panel, this component's own object is hidden
    // instead. No wait follows, so the remaining steps do not depend on the sequence being resumed
    // after that.
    GameObject* panel = ui ? ui->makeDronePanel.Get() : nullptr;
    (panel ? panel : &self->gameObject())->SetActive(false);
    if (UiAppearGroup* view = self->DroneINterfaceAnim.Get()) {
        view->onDisappearEnd.Add(self, &SlidePuzzleManager::UiAppearGroup_OnDisappearEndHandler);
    }
    minigame::Lock(GameManager::GameStatus::DO_QUEST);
}

void SlidePuzzleManager::UiAppearGroup_OnDisappearEndHandler() {
    if (UiAppearGroup* view = DroneINterfaceAnim.Get()) {
        // EndRoutine subscribes again at each solved opening; without this removal a second one
        // would run the closing steps twice.
        view->onDisappearEnd.Remove(this, &SlidePuzzleManager::UiAppearGroup_OnDisappearEndHandler);
        view->gameObject().SetActive(false);
    }
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->DroneMake(false);
    }
    minigame::SetWorkingPose(false);
    if (GameManager* gm = GameManager::Instance()) {
        gm->DroneTutorial = 1;
    }
    if (UIManager* ui = UIManager::Instance()) {
        ui->CheckUI();
    }
    minigame::Unlock();
    minigame::ShowResult(languageController::ObjectName::drone);
    minigame::LogEvent(world(), minigame::events::kDrone);
}

} // namespace vesk
