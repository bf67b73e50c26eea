/*
 * Hands the wagon over to the player in two steps. SetWagon switches the collider on and shows the
 * quest, so the enter event can raise a prompt wired to Click. Click then hides the wagon, puts
 * the player into the pushing state and wakes DstObject. The wagon's collider and sprite carry
 * this state; there is no separate flag.
 */
#include "chapters/early/WagonController.h"

#include "chapters/early/StoryCharacter.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderers.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(WagonController, "WagonController")

void WagonController::Bind(ClassBuilder& b) {
    b.Field("uiElement", &WagonController::uiElement);
    b.Field("DstObject", &WagonController::DstObject);
    b.Method("SetWagon", &WagonController::SetWagon);
    b.Method("Click", &WagonController::Click);
}

void WagonController::Awake() {
    isBottomSetting = true;
}

void WagonController::Start() {
    OnEnterObjectEventHandler.Add(this, &WagonController::WagonController_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Add(this, &WagonController::WagonController_OnExitObjectEventHandelr);
}

void WagonController::WagonController_OnEnterObjectEventHandler() {
    // Clearing first keeps a single Click on the prompt, even when the player enters again without
    // an exit in between.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::wagon, uiElement.Get(), &gameObject(), kPromptY, 0);
    prompt::Listen(uiElement.Get(), this, &WagonController::Click);
}

void WagonController::WagonController_OnExitObjectEventHandelr() {
    HidePrompt();
}

void WagonController::HidePrompt() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void WagonController::SetWagon() {
    story::SetCollider(gameObject().GetComponent<BoxCollider2D>(), true);
    if (UIManager* ui = story::Ui()) {
        ui->SetOldFamerQuest(true);
    }
}

void WagonController::Click() {
    // A refusal returns before anything here changes, so wagon, prompt and destination stay as
    // they were for another tap.
    if (!AdGate()) {
        return;
    }
    story::SetCollider(gameObject().GetComponent<BoxCollider2D>(), false);
    if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) {
        sprite->SetEnabled(false);
    }
    // The collider going off does not tell the player left; the prompt goes with the wagon.
    HidePrompt();
    if (PlayerController* player = story::Player()) {
        player->SetPlayerWagon(true);
    }
    // The destination needs both switches: SetActive wakes the object, and its box collider is
    // turned on separately because it can be off on an active object.
    if (GameObject* dst = DstObject.Get()) {
        dst->SetActive(true);
        story::SetCollider(dst->GetComponent<BoxCollider2D>(), true);
    }
}

} // namespace vesk
