/*
 * Links a plant in the world to the harvest panel. Entering its range puts Click on the prompt,
 * and Click opens the panel and hands it this plant. Once the harvest is over the panel calls
 * DisalbeRoutine, which hides the plant for a random few seconds. Only the sprite and the collider
 * are switched, so the game object that carries the waiting sequence stays active.
 */
#include "minigames/SeaWeedObject.h"

#include "core/GameManager.h"
#include "minigames/SeaWeedGameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderers.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(SeaWeedObject, "SeaWeedObject")

void SeaWeedObject::Bind(ClassBuilder& b) {
    b.Field("uiElement", &SeaWeedObject::uiElement);
    b.Method("Click", &SeaWeedObject::Click);
    b.Method("DisalbeRoutine", &SeaWeedObject::DisalbeRoutine);
}

void SeaWeedObject::Start() {
    OnEnterObjectEventHandler.Add(this, &SeaWeedObject::SeaWeedObject_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Add(this, &SeaWeedObject::SeaWeedObject_OnExitObjectEventHandelr);
}

void SeaWeedObject::SeaWeedObject_OnEnterObjectEventHandler() {
    // Cleared first, so that entering again does not stack a second Click on the prompt.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::seaWeed, uiElement.Get(), &gameObject(), 75, 0);
    prompt::Listen(uiElement.Get(), this, &SeaWeedObject::Click);
}

void SeaWeedObject::SeaWeedObject_OnExitObjectEventHandelr() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void SeaWeedObject::Click() {
    if (!AdGate()) {
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (GameObject* panel = ui ? ui->SeeWeedsQuestPanel.Get() : nullptr) {
        panel->SetActive(true);
        if (SeaWeedGameManager* game = panel->GetComponent<SeaWeedGameManager>()) {
            // The panel keeps this reference until its Complete needs the plant to hide; opening
            // from another plant replaces it.
            game->SetSeawood(&gameObject());
        }
    }
    GameManager* gm = GameManager::Instance();
    if (PlayerController* player = gm ? gm->playerController.Get() : nullptr) {
        player->SetWorkingMotion(true);
    }
}

void SeaWeedObject::SetVisible(bool visible) {
    if (SpriteRenderer* sprite = GetComponent<SpriteRenderer>()) {
        sprite->SetEnabled(visible);
    }
    if (BoxCollider2D* box = GetComponent<BoxCollider2D>()) {
        box->SetEnabled(visible);
    }
}

void SeaWeedObject::DisalbeRoutine() {
    SetVisible(false);
    // The upper bound is exclusive, so the added 1 is what lets the longest wait be drawn.
    const int seconds = world().random().Range(kRegrowMin, kRegrowMax + 1);
    StartSequence(RegrowRoutine(this, seconds));
}

Sequence SeaWeedObject::RegrowRoutine(SeaWeedObject* self, int seconds) {
    co_await Wait(static_cast<double>(seconds));
    self->SetVisible(true);
}

} // namespace vesk
