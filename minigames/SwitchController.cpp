/*
 * Runs a two-state switch that the player works through a prompt button while inside its trigger
 * area. Entering or staying binds the button to SelectOnOff, leaving unbinds it, and FixedUpdate
 * matches its visibility to the game status in between. A press flips bOn, redraws the label and
 * sprite, and reports a signed lamp count to listeners. SetSwitchText derives both visuals from
 * bOn, so code that changes the flag must call it afterwards.
 */
#include "minigames/SwitchController.h"

#include "core/GameManager.h"
#include "minigames/MiniGame.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Graphic.h"
#include "presentation/UiTargetManager.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(SwitchController, "SwitchController")

void SwitchController::Bind(ClassBuilder& b) {
    b.Field("lightCount", &SwitchController::lightCount);
    b.Field("uiElement", &SwitchController::uiElement);
    b.Field("OnSprite", &SwitchController::OnSprite);
    b.Field("OffSprite", &SwitchController::OffSprite);
    b.Field("bOn", &SwitchController::bOn);
    b.Method("SelectOnOff", &SwitchController::SelectOnOff);
    b.Method("SetOn", &SwitchController::SetOn);
    b.Method("SetSwitchText", &SwitchController::SetSwitchText);
    b.Method("QuestObjectController_onOnEndPanelEnvetHandler",
             &SwitchController::QuestObjectController_onOnEndPanelEnvetHandler);
}

void SwitchController::Start() {
    SwitchImage = GetComponent<SpriteRenderer>();
    // SwitchImage is empty until the line above has run, so an earlier SetSwitchText, such as one
    // from OnEnable, could update the label but not the sprite.
    SetSwitchText();
}

void SwitchController::OnEnable() {
    bStay = false;
    // The reset raises no event, so listeners holding a lamp total are not told of it.
    bOn = false;
    SetSwitchText();
}

void SwitchController::SetSwitchText() {
    if (GameObject* ui = uiElement.Get()) {
        if (GameObject* label = ui->FindChild("Text")) {
            if (Text* text = label->GetComponent<Text>()) {
                text->SetText(bOn ? "Off" : "On"); // the label names the action
            }
        }
    }
    if (SpriteRenderer* sprite = SwitchImage.Get()) {
        sprite->sprite = bOn ? OnSprite : OffSprite;
    }
}

void SwitchController::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag("player")) {
        return;
    }
    if (GameObject* ui = uiElement.Get()) {
        const GameManager* gm = GameManager::Instance();
        // Without a GameManager the prompt is shown regardless of status.
        ui->SetActive(!gm || gm->gameStatus == GameManager::GameStatus::NOTING);
        if (auto* target = ui->GetComponent<UiTargetManager>()) {
            target->WorldObject = &gameObject();
        }
        SetSwitchText();
        // This body also runs for each stay event; without clearing first, listeners would pile up
        // and one press could flip the switch several times.
        prompt::ClearListeners(ui);
        prompt::Listen(ui, this, &SwitchController::SelectOnOff);
    }
    bStay = true;
}

// The prompt button is shared with the other interactables, which take it over while the player
// stands by them: every step in the area claims it again, as they do.
void SwitchController::OnTriggerStay2D(Collider2D& other) {
    OnTriggerEnter2D(other);
}

void SwitchController::OnTriggerExit2D(Collider2D& other) {
    if (!other.CompareTag("player")) {
        return;
    }
    if (GameObject* ui = uiElement.Get()) {
        // The button is shared, so a listener left behind could flip this switch from elsewhere.
        prompt::ClearListeners(ui);
        ui->SetActive(false);
    }
    bStay = false;
}

void SwitchController::FixedUpdate() {
    if (!bStay) {
        return;
    }
    GameManager* gm = GameManager::Instance();
    if (GameObject* ui = uiElement.Get(); ui && gm) {
        // Covers a status change while the player stands still: the prompt hides when NOTING ends
        // and returns with it.
        ui->SetActive(gm->gameStatus == GameManager::GameStatus::NOTING);
    }
}

void SwitchController::SelectOnOff() {
    bOn = !bOn;
    SetSwitchText();
    // With lightCount 3, switching on sends 3 and switching off sends -3. The flag and visuals are
    // already updated, so a listener can call SetOn on the sender to turn it back.
    OnCommitSwitchEventHandler.Raise(this, bOn ? lightCount : -lightCount);
}

// Puts the switch in the off state without raising the event, so no lamp count is sent.
void SwitchController::SetOn() {
    bOn = false;
    SetSwitchText();
}

void SwitchController::QuestObjectController_onOnEndPanelEnvetHandler() {
    minigame::SetWorkingPose(false);
}

} // namespace vesk
