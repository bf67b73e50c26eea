/*
 * Moves the game status from NOTING to DO_QUEST while the panel is enabled, and back when it is
 * disabled. FixedUpdate repeats the attempt made in OnEnable, because a conversation may still
 * block the first one.
 */
#include "minigames/PuzzlePanelLock.h"

#include "core/GameManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"

namespace vesk {

VESK_DEFINE_COMPONENT(PuzzlePanelLock, "PuzzlePanelLock")

namespace {
using Status = GameManager::GameStatus;
} // namespace

void PuzzlePanelLock::Bind(ClassBuilder&) {}

void PuzzlePanelLock::OnEnable() {
    holding_ = false;
    TakeFreeInput();
}

void PuzzlePanelLock::FixedUpdate() {
    TakeFreeInput();
}

void PuzzlePanelLock::TakeFreeInput() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->gameStatus != Status::NOTING || world().Context<DialogueSystem>().IsConversationActive()) {
        return;
    }
    gm->gameStatus = Status::DO_QUEST;
    holding_ = true;
}

void PuzzlePanelLock::OnDisable() {
    GameManager* gm = GameManager::Instance();
    // holding_ shows that this panel set DO_QUEST, so one set elsewhere stays.
    if (holding_ && gm && gm->gameStatus == Status::DO_QUEST) {
        gm->gameStatus = Status::NOTING;
    }
    holding_ = false;
}

} // namespace vesk
