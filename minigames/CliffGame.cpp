/*
 * Runs a balance meter that rises with the player's move events, drains on a timer and makes the
 * player fall when it gets too full. CliffBalanceZone shows and hides the panel held by UIManager
 * as the player enters and leaves its trigger. While enabled, CliffGame listens to the player's
 * move event; the handler and Drain both change m_moveFactor and then call Evaluate, which draws
 * the bar and decides the fall. OnEnable starts each showing from an empty meter.
 */
#include "minigames/CliffGame.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/ui/Graphic.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(CliffGame, "CliffGame")
VESK_DEFINE_COMPONENT(CliffBalanceZone, "CliffBalanceZone")

namespace {
PlayerController* ThePlayer() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->playerController.Get() : nullptr;
}

GameObject* BalancePanel() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->CliffGameUI.Get() : nullptr;
}
} // namespace

void CliffGame::Bind(ClassBuilder& b) {
    b.Required("Fill", &CliffGame::Fill);
}

void CliffGame::OnEnable() {
    m_moveFactor = 0;
    bDie = false;
    if (Image* fill = Fill.Get()) {
        fill->SetFillAmount(0);
    }
    StartSequence(Drain(this));
    if (PlayerController* player = ThePlayer()) {
        // Once per showing, however often the panel is shown without being hidden in between.
        player->onMoveEventHandler.Remove(this, &CliffGame::CliffGame_onMoveEventHandler);
        player->onMoveEventHandler.Add(this, &CliffGame::CliffGame_onMoveEventHandler);
    }
}

void CliffGame::OnDisable() {
    if (PlayerController* player = ThePlayer()) {
        player->onMoveEventHandler.Remove(this, &CliffGame::CliffGame_onMoveEventHandler);
    }
}

void CliffGame::CliffGame_onMoveEventHandler(float moveFactor) {
    // A factor of 0 would still add 40^0 = 1, and a NaN would fail the <= test in Evaluate and
    // count as a fall.
    if (moveFactor == 0 || std::isnan(moveFactor)) {
        return;
    }
    // The exponent makes direction matter: a factor of 1 adds 40, while -1 adds 0.025. Without
    // draining, 68 full steps to the right reach 2720 of 3000, just past the 0.9 limit.
    m_moveFactor += std::pow(40.f, moveFactor);
    Evaluate();
}

Sequence CliffGame::Drain(CliffGame* self) {
    while (true) {
        co_await Wait(kDrainStep);
        if (self->m_moveFactor > 0) {
            self->m_moveFactor = std::max(0.f, self->m_moveFactor - kDrain);
            self->Evaluate();
        }
    }
}

void CliffGame::Evaluate() {
    const float amount = m_moveFactor / kFull;
    if (Image* fill = Fill.Get()) {
        fill->fillAmount = amount;
    }
    if (amount <= kFallAt || bDie) {
        return;
    }
    // Set before the fall starts, so later move events or drain steps cannot start a second one;
    // OnEnable clears it.
    bDie = true;
    if (PlayerController* player = ThePlayer()) {
        if (auto* anim = player->gameObject().GetComponent<Animator>()) {
            anim->Play("fall");
        }
    }
    if (GameManager* gm = GameManager::Instance()) {
        gm->SetCliffDie();
    }
    gameObject().SetActive(false);
}

// ---------------------------------------------------------------- the ledge

void CliffBalanceZone::Bind(ClassBuilder& b) {
    b.Field("bInside", &CliffBalanceZone::bInside);
}

void CliffBalanceZone::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject().CompareTag("player")) {
        bInside = true;
    }
}

void CliffBalanceZone::OnTriggerExit2D(Collider2D& other) {
    if (!other.gameObject().CompareTag("player")) {
        return;
    }
    bInside = false;
    GameObject* panel = BalancePanel();
    if (panel && panel->ActiveSelf()) {
        panel->SetActive(false);
    }
}

// Checked on every physics step rather than on entry, so a player who stepped in during a
// conversation, or is still inside after one, gets the meter once the status is NOTING again.
void CliffBalanceZone::FixedUpdate() {
    // Not while a cut-in, a conversation or the fall holds the input: the meter is for walking.
    GameManager* gm = GameManager::Instance();
    GameObject* panel = BalancePanel();
    if (!bInside || !gm || !panel || panel->ActiveSelf() ||
        gm->gameStatus != GameManager::GameStatus::NOTING) {
        return;
    }
    panel->SetActive(true);
}

} // namespace vesk
