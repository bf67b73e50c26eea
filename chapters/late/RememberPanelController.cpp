/*
 * Ties a flashback's look to the panel's active state and then puts the game back in order.
 * Enabling the panel greys the player and turns off the camera's bars, greyscale and rain;
 * disabling it lifts only the player's grey. EndEvent starts the scene change to PrisonPos, and
 * CompleteView later restores the player, writes the progress counters and closes the panel.
 */
#include "chapters/late/RememberPanelController.h"

#include "core/GameManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/CameraFilters.h"
#include "platform/render/SpriteEffects.h"
#include "presentation/CameraEffectController.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(RememberPanelController, "RememberPanelController")

namespace {
// Size of the player's scale on each axis. CompleteView negates x, giving (-4, 4, 4), which
// mirrors the player horizontally without changing the size.
constexpr float kScale = 4.f;

GameObject* PlayerObject() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->Player.Get() : nullptr;
}
} // namespace

void RememberPanelController::Bind(ClassBuilder& b) {
    b.RequiredFrom("PrisonPos", &RememberPanelController::PrisonPos, 708);
    b.Method("EndEvent", &RememberPanelController::EndEvent);
    b.Method("CompleteView", &RememberPanelController::CompleteView);
    b.Method("SetGrayFalse", &RememberPanelController::SetGrayFalse);
}

void RememberPanelController::PlayerGrey(bool on) {
    GameObject* player = PlayerObject();
    if (!player) {
        return;
    }
    // The effect may sit on the player or on a child, so the children are searched only when the
    // player object itself has none.
    auto* grey = player->GetComponent<GrayscaleEffect>();
    if (!grey) {
        grey = player->GetComponentInChildren<GrayscaleEffect>(true);
    }
    if (grey) {
        grey->SetEnabled(on);
    }
}

void RememberPanelController::OnEnable() {
    PlayerGrey(true);
    GameManager* gm = GameManager::Instance();
    if (CameraEffectController* fx = gm ? gm->cameraEffectController.Get() : nullptr) {
        if (WideScreenFilter* bars = fx->wideScreenH.Get()) {
            bars->SetEnabled(false);
        }
        fx->SetGrayScale(false);
        fx->SetRain(false);
    }
}

void RememberPanelController::OnDisable() {
    PlayerGrey(false);
}

void RememberPanelController::EndEvent() {
    if (UIManager* ui = UIManager::Instance()) {
        ui->SceneChangeMemory(languageController::SceneTextType::Prison, PrisonPos.Get());
    }
    if (GameManager* gm = GameManager::Instance()) {
        gm->roomPosition = GameManager::RoomPosition::Prison;
    }
}

void RememberPanelController::CompleteView() {
    GameObject* player = PlayerObject();
    if (auto* body = player ? player->GetComponent<Rigidbody2D>() : nullptr) {
        // The second assignment replaces the first, so only rotation ends up frozen and an earlier
        // lock on position is released.
        body->constraints = RigidbodyConstraints2D::None;
        body->constraints = RigidbodyConstraints2D::FreezeRotation;
    }
    PlayerGrey(false);
    if (player) {
        player->transform().localScale = {-kScale, kScale, kScale};
    }
    if (GameManager* gm = GameManager::Instance()) {
        // The same two counts go to the save data here and to the dialogue variables below. Change
        // them together, or conversations would branch on different progress from the saved one.
        gm->veskData.Part5_1EventCount = kRouteACount;
        gm->veskData.Part5_2EventCount = kRouteBCount;
    }
    DialogueSystem& talk = world().Context<DialogueSystem>();
    talk.SetVariable("Part5_1EventCount", kRouteACount);
    talk.SetVariable("Part5_2EventCount", kRouteBCount);
    // Deactivating the panel also brings on OnDisable, which clears the player's grey a second
    // time with no further effect. The player is set idle only after the panel is closed.
    gameObject().SetActive(false);
    GameManager* gm = GameManager::Instance();
    if (PlayerController* controller = gm ? gm->playerController.Get() : nullptr) {
        controller->SetIdle();
    }
}

} // namespace vesk
