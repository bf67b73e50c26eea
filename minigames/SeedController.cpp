/*
 * Takes one plot through sowing, watering and harvest by way of a shared panel. The prompt opens
 * the panel with the view that follows the plot's last finished step. The panel itself writes the
 * new step into type and then raises its end event, on which the plots update their sprites.
 * bStart blocks this plot's prompt while its step is open, and both panel events clear it, so a
 * run closed early can be started again.
 */
#include "minigames/SeedController.h"

#include "core/GameManager.h"
#include "minigames/SeedGameController.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderers.h"
#include "platform/tween/Tweens.h"
#include "world/PlayerController.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(SeedController, "SeedController")

namespace {
PlayerController* Player() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->playerController.Get() : nullptr;
}
} // namespace

void SeedController::Bind(ClassBuilder& b) {
    b.Field("gameController", &SeedController::gameController);
    b.Field("seed", &SeedController::seed);
    b.Field("watring", &SeedController::watring);
    b.Field("harvest", &SeedController::harvest);
    b.Field("type", &SeedController::type);
    b.Field("uiElement", &SeedController::uiElement);
    b.Field("bStart", &SeedController::bStart);
    b.Method("Click", &SeedController::Click);
}

void SeedController::Start() {
    OnEnterObjectEventHandler.Add(this, &SeedController::SeedController_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Add(this, &SeedController::SeedController_OnExitObjectEventHandelr);
    if (SeedGameController* panel = gameController.Get()) {
        panel->onOnEndPanelEnvetHandler.Add(this, &SeedController::GameController_OnEndPanelEnvet);
        panel->OnDisablePanelEvent.Add(this, &SeedController::GameController_OnDisablePanel);
    }
    // A loop count of -1 repeats the wobble without end.
    tween::ShakeScale(transform(), kWobbleTime, kWobbleStrength, 10, 90, true).SetLoops(-1);
}

void SeedController::SeedController_OnEnterObjectEventHandler() {
    PlayerController* player = Player();
    // With isPlayWagon set the prompt is taken down as well as withheld, in case it is still
    // showing.
    if (player && player->isPlayWagon) {
        HidePrompt();
        return;
    }
    if (bStart) {
        return;
    }
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::door, uiElement.Get(), &gameObject(), kPromptMargin, 0);
    prompt::Listen(uiElement.Get(), this, &SeedController::Click);
}

void SeedController::SeedController_OnExitObjectEventHandelr() {
    HidePrompt();
}

void SeedController::HidePrompt() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

// The type names the last finished step, not the coming one: a plot at sowing gets the watering
// view, and one at watering gets the harvest view.
SeedController::seedType SeedController::NextView() const {
    switch (type) {
    case seedType::non:
        return seedType::sowing;
    case seedType::sowing:
        return seedType::watering;
    case seedType::watering:
        return seedType::harvest;
    case seedType::harvest:
        return seedType::non;
    }
    // Reached only by a value outside the four enumerators.
    return seedType::non;
}

void SeedController::Click() {
    // A harvested plot is done; a stale prompt tap must not open an empty panel.
    if (type == seedType::harvest || !AdGate()) {
        return;
    }
    bStart = true;
    HidePrompt();
    SeedGameController* panel = gameController.Get();
    if (!panel) {
        return;
    }
    panel->gameObject().SetActive(true);
    const seedType view = NextView();
    panel->SetView(view, &gameObject());
    // Harvest starts the working motion as the panel opens; sowing and watering wait for the press
    // inside it.
    if (view == seedType::harvest) {
        if (PlayerController* player = Player()) {
            player->SetWorkingMotion(true);
        }
    }
}

void SeedController::GameController_OnEndPanelEnvet() {
    bStart = false;
    // The event does not say which plot finished, so each acts on its own type. When one plot is
    // sown, another already at watering just sets its harvest sprite again, and an untouched one
    // keeps its picture.
    switch (type) {
    case seedType::non:
        break;
    case seedType::sowing:
        // The sprite shows the step to come, so a sown plot takes the watring one.
        ShowSprite(watring);
        break;
    case seedType::watering:
        ShowSprite(harvest);
        break;
    case seedType::harvest:
        HidePrompt();
        gameObject().SetActive(false);
        break;
    }
}

void SeedController::GameController_OnDisablePanel() {
    bStart = false;
}

void SeedController::ShowSprite(const std::string& name) {
    if (auto* sprite = GetComponent<SpriteRenderer>()) {
        sprite->sprite = name;
    }
}

} // namespace vesk
