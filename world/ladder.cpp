/*
 * Offers a prompt while the player is at the ladder and, on Click, takes the player from the ship
 * to the water. Click runs its checks, starts the screen change and sets the new room at once.
 * ClimbDown then waits kSwapDelay before it changes the player's movement, the rain and the
 * scenery.
 */
#include "world/ladder.h"

#include "core/GameManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Selectable.h"
#include "presentation/CameraEffectController.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ladder, "ladder")

namespace {

// Accepts a null object or one without a Button and then does nothing, so callers need no check of
// their own.
void ClearListeners(GameObject* ui) {
    if (auto* button = ui ? ui->GetComponent<Button>() : nullptr) {
        button->onClick->RemoveAllListeners();
    }
}

} // namespace

void ladder::Bind(ClassBuilder& b) {
    b.Field("uiElement", &ladder::uiElement);
    b.Field("movePosition", &ladder::movePosition);
    b.Field("ShipWater", &ladder::ShipWater);
    b.Field("UnderWater", &ladder::UnderWater);
    b.Method("Click", &ladder::Click);
}

void ladder::Start() {
    OnEnterObjectEventHandler.Add(this, &ladder::OnEnter);
    OnExitObjectEventHandelr.Add(this, &ladder::OnExit);
}

void ladder::OnEnter() {
    GameObject* ui = uiElement.Get();
    // Clearing first keeps repeated enters from stacking several Click listeners on the button.
    ClearListeners(ui);
    SetObject(languageController::ObjectType::move, ui, &gameObject(), 110, 0);
    if (auto* button = ui ? ui->GetComponent<Button>() : nullptr) {
        button->onClick->AddListener(this, &ladder::Click);
    }
}

void ladder::OnExit() {
    DisableObject(uiElement.Get());
    ClearListeners(uiElement.Get());
}

void ladder::Click() {
    if (!AdGate()) {
        return;
    }
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    // Until isPart0Event is set, a click only starts a conversation; the room, the player and the
    // scenery stay as they are.
    if (!gm->isPart0Event) {
        world().Context<DialogueSystem>().StartConversation("emptyConversation_No");
        return;
    }
    if (PlayerController* pc = gm->playerController.Get()) {
        pc->JumpAnimation();
    }
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetScenesChangeViewEnable(languageController::SceneTextType::underWater, movePosition.Get(), 0);
    }
    // The room changes now, 0.9 s before the scenery does, so code reading it during the wait
    // already sees underWater.
    gm->roomPosition = GameManager::RoomPosition::underWater;
    StartSequence(ClimbDown(this));
}

Sequence ladder::ClimbDown(ladder* self) {
    co_await Wait(kSwapDelay);
    // GameManager is looked up again because the pointer Click held may no longer be valid after
    // the wait.
    GameManager* gm = GameManager::Instance();
    if (PlayerController* pc = gm ? gm->playerController.Get() : nullptr) {
        pc->isHorizontal = false;
        pc->Swiming();
    }
    if (CameraEffectController* e = gm ? gm->cameraEffectController.Get() : nullptr) {
        e->SetRain(false);
    }
    if (GameObject* o = self->ShipWater.Get()) {
        o->SetActive(false);
    }
    if (GameObject* o = self->UnderWater.Get()) {
        o->SetActive(true);
    }
    // The prompt is taken down here too, so this does not depend on an exit event arriving.
    self->DisableObject(self->uiElement.Get());
    ClearListeners(self->uiElement.Get());
}

} // namespace vesk
