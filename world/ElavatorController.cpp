/*
 * Runs the elevator's prompt and its two-button panel. Start hooks two handlers to the enter and
 * exit events inherited from ObjectChekcer; entering shows the prompt and routes it to Click,
 * which opens the panel and sets the game status to DO_SOMETHING. Both panel buttons close the
 * panel and set the status to NOTING, but the factory one alone also requests a scene change.
 */
#include "world/ElavatorController.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ElavatorController, "ElavatorController")

namespace {
void SetStatus(GameManager::GameStatus status) {
    if (GameManager* gm = GameManager::Instance()) {
        gm->gameStatus = status;
    }
}
void DoorSound() {
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::DOOR);
    }
}
} // namespace

void ElavatorController::Bind(ClassBuilder& b) {
    b.Field("movePosition", &ElavatorController::movePosition);
    b.Field("movePositionSkyTown", &ElavatorController::movePositionSkyTown);
    b.Field("uiElement", &ElavatorController::uiElement);
    b.Field("ElavatorObejct", &ElavatorController::ElavatorObejct);
    b.Field("SkyTownButton", &ElavatorController::SkyTownButton);
    b.Field("SkyTownText", &ElavatorController::SkyTownText);
    b.Method("Click", &ElavatorController::Click);
    b.Method("ClickFactory", &ElavatorController::ClickFactory);
    b.Method("ClickSkyTown", &ElavatorController::ClickSkyTown);
}

void ElavatorController::Start() {
    OnEnterObjectEventHandler.Add(this, &ElavatorController::ElavatorController_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Add(this, &ElavatorController::ElavatorController_OnExitObjectEventHandelr);
}

void ElavatorController::ElavatorController_OnEnterObjectEventHandler() {
    // Cleared before Click is attached below, so entering twice without an exit in between still
    // leaves one listener.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::move, uiElement.Get(), &gameObject(), 95, 0);
    prompt::Listen(uiElement.Get(), this, &ElavatorController::Click);
}

void ElavatorController::ElavatorController_OnExitObjectEventHandelr() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void ElavatorController::Click() {
    AdGate();
    GameObject* panel = ElavatorObejct.Get();
    // A click while the panel is open ends here, after AdGate has run, so the status and the sky
    // town button are set up once per opening.
    if (panel && panel->ActiveSelf()) {
        return;
    }
    SetStatus(GameManager::GameStatus::DO_SOMETHING);
    if (panel) {
        panel->SetActive(true);
    }
    // Done at each opening rather than once in Start. The label's grey uses 0.58 for alpha too, so
    // it turns translucent as well as dim.
    if (Button* skyTown = SkyTownButton.Get()) {
        skyTown->SetInteractable(false);
    }
    if (Text* label = SkyTownText.Get()) {
        label->color = Color{0.58f, 0.58f, 0.58f, 0.58f};
    }
}

void ElavatorController::ClickFactory() {
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetScenesChangeViewEnable(languageController::SceneTextType::machineroom, movePosition.Get(), 4);
    }
    if (GameManager* gm = GameManager::Instance()) {
        gm->roomPosition = GameManager::RoomPosition::machineroom;
    }
    DoorSound();
    SetStatus(GameManager::GameStatus::NOTING);
    if (GameObject* panel = ElavatorObejct.Get()) {
        panel->SetActive(false);
    }
}

// Changes neither the view nor roomPosition, so the player stays in the current room; setting
// NOTING ends the DO_SOMETHING state that Click began.
void ElavatorController::ClickSkyTown() {
    if (GameObject* panel = ElavatorObejct.Get()) {
        panel->SetActive(false);
    }
    DoorSound();
    SetStatus(GameManager::GameStatus::NOTING);
}

} // namespace vesk
