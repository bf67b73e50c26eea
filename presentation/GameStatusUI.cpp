/*
 * Marks the player as working, the game as in a quest, or both, while its object is enabled. Two
 * independent flags choose which, and disabling reverses the chosen ones.
 */
#include "presentation/GameStatusUI.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(GameStatusUI, "GameStatusUI")

void GameStatusUI::Bind(ClassBuilder& b) {
    b.Field("isWork", &GameStatusUI::isWork);
    b.Field("isGameStateChange", &GameStatusUI::isGameStateChange);
}

void GameStatusUI::OnEnable() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    if (isWork) {
        gm->SetPlayerWork(true);
    }
    if (isGameStateChange) {
        gm->gameStatus = GameManager::GameStatus::DO_QUEST;
    }
}

void GameStatusUI::OnDisable() {
    // Panels are hidden during scene teardown too, after the game manager may have gone.
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    if (isWork) {
        gm->SetPlayerWork(false);
    }
    if (isGameStateChange) {
        // The status held before OnEnable is not remembered: closing sets NOTING whatever it was.
        gm->gameStatus = GameManager::GameStatus::NOTING;
    }
}

} // namespace vesk
