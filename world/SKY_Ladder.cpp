/*
 * Offers a prompt at the foot of a ladder and, on a tap, turns the player over to climbing. The
 * enter event arms the button with Click, and the exit event or the tap itself disarms it.
 */
#include "world/SKY_Ladder.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Selectable.h"
#include "world/PlayerController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(SKY_Ladder, "SKY_Ladder")

namespace {

void ClearListeners(GameObject* ui) {
    if (auto* button = ui ? ui->GetComponent<Button>() : nullptr) {
        button->onClick->RemoveAllListeners();
    }
}

} // namespace

void SKY_Ladder::Bind(ClassBuilder& b) {
    b.Field("uiElement", &SKY_Ladder::uiElement);
    b.Method("Click", &SKY_Ladder::Click);
}

void SKY_Ladder::Start() {
    OnEnterObjectEventHandler.Add(this, &SKY_Ladder::OnEnter);
    OnExitObjectEventHandelr.Add(this, &SKY_Ladder::OnExit);
}

void SKY_Ladder::OnEnter() {
    GameObject* ui = uiElement.Get();
    // Removes earlier listeners before Click is added, so repeated enter events do not stack up
    // calls.
    ClearListeners(ui);
    SetObject(languageController::ObjectType::door, ui, &gameObject(), 110, 0);
    if (auto* button = ui ? ui->GetComponent<Button>() : nullptr) {
        button->onClick->AddListener(this, &SKY_Ladder::Click);
    }
}

void SKY_Ladder::OnExit() {
    DisableObject(uiElement.Get());
    ClearListeners(uiElement.Get());
}

void SKY_Ladder::Click() {
    if (!AdGate()) {
        return;
    }
    GameManager* gm = GameManager::Instance();
    PlayerController* pc = gm ? gm->playerController.Get() : nullptr;
    if (pc) {
        pc->LadderPlayIdle();
        // SkyFloor's WalkOn sets this back to false once its walk onto the upper floor is over.
        pc->OnlyVertical = true;
        pc->SetFreezeY();
    }
    if (auto* box = gameObject().GetComponent<BoxCollider2D>()) {
        // With its collider off, this object no longer detects the player during the climb.
        box->SetEnabled(false);
    }
    if (GameObject* player = gm ? gm->Player.Get() : nullptr) {
        Vector3 at = player->transform().position();
        // Takes x from the ladder and y from the player: a ladder at x 12 and a player at (11.4,
        // 3) give (12, 3, 0).
        player->transform().SetPosition({transform().position().x, at.y, 0});
    }
    DisableObject(uiElement.Get());
    ClearListeners(uiElement.Get());
}

} // namespace vesk
