/*
 * Shows a tap prompt while the player is at the ladder and turns the tap into a climb. Start hooks
 * the enter and exit events, which add and remove Click as the prompt's listener. Click locks the
 * player to vertical movement, lines them up with the ladder and retires the prompt.
 */
#include "chapters/late/Part6_ladder.h"

#include "chapters/late/Part6Stage.h"
#include "chapters/late/Part6_2Hardware.h"
#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "world/PlayerController.h"
#include "world/PromptButton.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Part6_ladder, "Part6_ladder")

void Part6_ladder::Bind(ClassBuilder& b) {
    b.Field("hardware", &Part6_ladder::hardware);
    b.Required("uiElement", &Part6_ladder::uiElement);
    b.Field("isPart6_2", &Part6_ladder::isPart6_2);
    b.Method("Click", &Part6_ladder::Click);
}

void Part6_ladder::Start() {
    OnEnterObjectEventHandler.Add(this, &Part6_ladder::OnEnter);
    OnExitObjectEventHandelr.Add(this, &Part6_ladder::OnExit);
}

void Part6_ladder::OnEnter() {
    // Clearing first keeps a single Click listener even if the player enters twice without an exit
    // between.
    prompt::ClearListeners(uiElement.Get());
    SetObject(languageController::ObjectType::door, uiElement.Get(), &gameObject(), 110, 0);
    prompt::Listen(uiElement.Get(), this, &Part6_ladder::Click);
}

void Part6_ladder::OnExit() {
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
}

void Part6_ladder::Click() {
    // A refusal returns before anything changes, so the prompt stays up and can be tapped again.
    if (!AdGate()) {
        return;
    }
    GameManager* gm = GameManager::Instance();
    PlayerController* pc = gm ? gm->playerController.Get() : nullptr;
    GameObject* player = gm ? gm->Player.Get() : nullptr;
    if (pc) {
        pc->LadderPlayIdle();
        pc->OnlyVertical = true;
        pc->SetFreezeY();
    }
    if (auto* box = gameObject().GetComponent<BoxCollider2D>()) {
        box->SetEnabled(false);
    }
    // Only x comes from the ladder, so the player keeps their height: a player at (3, 1.5) and a
    // ladder at x = 4 give (4, 1.5, 0).
    if (player) {
        Vector3 at = player->transform().position();
        player->transform().SetPosition(Vector3{transform().position().x, at.y, 0});
    }
    DisableObject(uiElement.Get());
    prompt::ClearListeners(uiElement.Get());
    if (isPart6_2) {
        // The counter is written before the message, so StartLadderEvent already runs with the new
        // value.
        stage::SetRouteBCounter(world(), 17);
        if (Part6_2Hardware* h = hardware.Get()) {
            world().SendMessage(h->gameObject(), "StartLadderEvent", {});
        }
    }
}

} // namespace vesk
