#include "minigames/PuzzlePanelLock.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(PuzzlePanelLock, "PuzzlePanelLock")

namespace {
using Status = GameManager::GameStatus;
} // namespace

void PuzzlePanelLock::Bind(ClassBuilder&) {}

void PuzzlePanelLock::OnEnable() {
    GameManager* gm = GameManager::Instance();
    holding_ = gm && gm->gameStatus == Status::NOTING;
    if (holding_) {
        gm->gameStatus = Status::DO_QUEST;
    }
}

void PuzzlePanelLock::OnDisable() {
    GameManager* gm = GameManager::Instance();
    if (holding_ && gm && gm->gameStatus == Status::DO_QUEST) {
        gm->gameStatus = Status::NOTING;
    }
    holding_ = false;
}

} // namespace vesk
