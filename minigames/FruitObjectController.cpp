/*
 * Shows a prompt at a fruit and opens the harvest panel from it. The base class's enter and exit
 * events drive the prompt, and Click opens the panel and gives it this object. When the harvest is
 * done, FuritQuestGame calls DisalbeRoutine on that same object, which hides the fruit and brings
 * it back after a random wait.
 */
#include "minigames/FruitObjectController.h"

#include "core/GameManager.h"
#include "minigames/FuritQuestGame.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderers.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(FruitObjectController, "FruitObjectController")

namespace {
// Without a game manager or player this is false, so the prompt is still shown.
bool PushingWagon() {
    GameManager* gm = GameManager::Instance();
    PlayerController* player = gm ? gm->playerController.Get() : nullptr;
    return player && player->isPlayWagon;
}
} // namespace

void FruitObjectController::Bind(ClassBuilder& b) {
    b.Field("uiElement", &FruitObjectController::uiElement);
    b.Method("Click", &FruitObjectController::Click);
    b.Method("DisalbeRoutine", &FruitObjectController::DisalbeRoutine);
}

void FruitObjectController::Start() {
    OnEnterObjectEventHandler.Add(this,
                                  &FruitObjectController::FruitObjectController_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Add(this,
                                 &FruitObjectController::FruitObjectController_OnExitObjectEventHandelr);
}

// Raised every physics step while the player stands in the trigger, so taking the wagon inside
// the trigger hides the prompt as well.
void FruitObjectController::FruitObjectController_OnEnterObjectEventHandler() {
    if (PushingWagon()) {
        HidePrompt();
        return;
    }
    // The event repeats while the player stands here, so the old listener is dropped before a new
    // one is added. Otherwise ten physics steps could leave ten listeners and one press would run
    // Click ten times.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::fruit, uiElement.Get(), &gameObject(), kPromptMargin, 0);
    prompt::Listen(uiElement.Get(), this, &FruitObjectController::Click);
}

void FruitObjectController::FruitObjectController_OnExitObjectEventHandelr() {
    HidePrompt();
}

void FruitObjectController::HidePrompt() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void FruitObjectController::Click() {
    if (!AdGate()) {
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (GameObject* panel = ui ? ui->FruitGamePanel.Get() : nullptr) {
        panel->SetActive(true);
        if (FuritQuestGame* game = panel->GetComponent<FuritQuestGame>()) {
            // Tells the panel which fruit to hide and regrow once the bar is full.
            game->SetSeawood(&gameObject());
        }
    }
    GameManager* gm = GameManager::Instance();
    if (PlayerController* player = gm ? gm->playerController.Get() : nullptr) {
        player->SetWorkingMotion(true);
    }
}

// Switches the sprite and collider instead of the whole object, which stays active and can go on
// running its regrowth sequence.
void FruitObjectController::SetVisible(bool visible) {
    if (SpriteRenderer* sprite = GetComponent<SpriteRenderer>()) {
        sprite->SetEnabled(visible);
    }
    if (BoxCollider2D* box = GetComponent<BoxCollider2D>()) {
        box->SetEnabled(visible);
    }
}

void FruitObjectController::DisalbeRoutine() {
    SetVisible(false);
    // The upper bound is left out of the draw, so the + 1 makes 14 possible.
    const int seconds = world().random().Range(kRegrowMin, kRegrowMax + 1);
    StartSequence(RegrowRoutine(this, seconds));
}

Sequence FruitObjectController::RegrowRoutine(FruitObjectController* self, int seconds) {
    co_await Wait(static_cast<double>(seconds));
    self->SetVisible(true);
}

} // namespace vesk
