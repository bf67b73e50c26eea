/*
 * Ties a machine's prompt and game panel to the state of one quest. FixedUpdate switches the arrow
 * and the collider by that state, the enter handler shows the prompt and makes Click its listener,
 * and the exit handler undoes both. Click then opens the panel.
 */
#include "minigames/MachineTriiger.h"

#include "minigames/MiniGame.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(MachineTriiger, "MachineTriiger")

void MachineTriiger::Bind(ClassBuilder& b) {
    b.Field("uiElement", &MachineTriiger::uiElement);
    b.Field("GamePanel", &MachineTriiger::GamePanel);
    b.Field("Arrow", &MachineTriiger::Arrow);
    b.Field("myboxColiider", &MachineTriiger::myboxColiider);
    b.Method("Click", &MachineTriiger::Click);
}

void MachineTriiger::Start() {
    OnEnterObjectEventHandler.Add(this, &MachineTriiger::MachineTriiger_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Add(this, &MachineTriiger::MachineTriiger_OnExitObjectEventHandelr);
}

void MachineTriiger::FixedUpdate() {
    GameManager* gm = GameManager::Instance();
    // Read again every physics step, so a quest that starts or ends is picked up without an event.
    // Without a GameManager the machine counts as unusable.
    const bool usable = gm && gm->veskData.FactoryManagerQuest == "active";
    if (GameObject* arrow = Arrow.Get()) {
        arrow->SetActive(usable);
    }
    if (Collider2D* box = myboxColiider.Get()) {
        box->SetEnabled(usable);
    }
}

void MachineTriiger::MachineTriiger_OnEnterObjectEventHandler() {
    // Cleared before Click is added, so entering repeatedly does not pile up listeners and one
    // press runs Click once.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::door, uiElement.Get(), &gameObject(), kPromptYMargin, 0);
    prompt::Listen(uiElement.Get(), this, &MachineTriiger::Click);
}

void MachineTriiger::MachineTriiger_OnExitObjectEventHandelr() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void MachineTriiger::Click() {
    AdGate();
    if (GameObject* panel = GamePanel.Get()) {
        panel->SetActive(true);
    }
    // Sets the pose only; gameStatus is not changed here, unlike in minigame::Open.
    minigame::SetWorkingPose(true);
}

} // namespace vesk
