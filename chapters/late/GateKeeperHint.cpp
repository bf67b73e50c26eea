/*
 * Shows a prompt while the player is near and opens a panel when it is clicked. OnEnter and OnExit
 * attach and detach Click on the shared prompt element, and Click picks the visible part of the
 * panel from the saved isChoiceMember.
 */
#include "chapters/late/GateKeeperHint.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(GateKeeperHint, "GateKeeperHint")

void GateKeeperHint::Bind(ClassBuilder& b) {
    b.Field("isNormal", &GateKeeperHint::isNormal);
    b.Required("GameUI", &GateKeeperHint::GameUI);
    b.Required("uiElement", &GateKeeperHint::uiElement);
    b.Field("isNamePlate", &GateKeeperHint::isNamePlate);
    b.Method("Click", &GateKeeperHint::Click);
}

void GateKeeperHint::Start() {
    OnEnterObjectEventHandler.Add(this, &GateKeeperHint::OnEnter);
    OnExitObjectEventHandelr.Add(this, &GateKeeperHint::OnExit);
}

void GateKeeperHint::OnEnter() {
    // Cleared first so that a repeated enter can't leave Click attached twice.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::bed, uiElement.Get(), &gameObject(), isNormal ? 100 : 0,
              isNormal ? 0 : 50);
    prompt::Listen(uiElement.Get(), this, &GateKeeperHint::Click);
}

void GateKeeperHint::OnExit() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void GateKeeperHint::Click() {
    GameObject* panel = GameUI.Get();
    if (!AdGate() || !panel || panel->ActiveSelf()) {
        return;
    }
    panel->SetActive(true);
    GameManager* gm = GameManager::Instance();
    if (!isNamePlate) {
        GameObject* routeA = panel->FindChild("BG/Panel/Part6_1");
        GameObject* routeB = panel->FindChild("BG/Panel/Part6_2");
        // Both parts are hidden first, so one left visible by an earlier opening can't show beside
        // the chosen one.
        for (GameObject* part : {routeA, routeB}) {
            if (part) {
                part->SetActive(false);
            }
        }
        // Only the value 2 selects routeB; any other value, or no game manager, gives routeA.
        GameObject* shown = gm && gm->data.isChoiceMember == 2 ? routeB : routeA;
        if (shown) {
            shown->SetActive(true);
        }
    }
    if (gm) {
        gm->gameStatus = GameManager::GameStatus::DO_SOMETHING;
    }
}

} // namespace vesk
