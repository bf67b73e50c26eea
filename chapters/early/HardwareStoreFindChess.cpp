/*
 * Shows a prompt when the object is entered, opens the chess game when it is clicked and takes the
 * prompt away on exit, with Click listening only from enter to exit.
 */
#include "chapters/early/HardwareStoreFindChess.h"

#include "platform/engine/ClassBuilder.h"
#include "presentation/UIManager.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(HardwareStoreFindChess, "HardwareStoreFindChess")

void HardwareStoreFindChess::Bind(ClassBuilder& b) {
    b.Field("uiElement", &HardwareStoreFindChess::uiElement);
    b.Method("Click", &HardwareStoreFindChess::Click);
}

void HardwareStoreFindChess::Start() {
    OnEnterObjectEventHandler.Add(this,
                                  &HardwareStoreFindChess::HardwareStoreFindChess_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Add(this,
                                 &HardwareStoreFindChess::HardwareStoreFindChess_OnExitObjectEventHandelr);
}

void HardwareStoreFindChess::HardwareStoreFindChess_OnEnterObjectEventHandler() {
    // Clearing first keeps a second enter without an exit from registering Click twice.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::bed, uiElement.Get(), &gameObject(), 75, 0);
    prompt::Listen(uiElement.Get(), this, &HardwareStoreFindChess::Click);
}

void HardwareStoreFindChess::HardwareStoreFindChess_OnExitObjectEventHandelr() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void HardwareStoreFindChess::Click() {
    // Runs on every click, before it is known whether a game can be opened.
    AdGate();
    UIManager* ui = UIManager::Instance();
    // With no UIManager or no chess game set, the click opens nothing.
    if (GameObject* game = ui ? ui->ChessFindGame.Get() : nullptr) {
        game->SetActive(true);
    }
}

} // namespace vesk
