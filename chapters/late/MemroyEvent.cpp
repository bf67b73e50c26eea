/*
 * Starts the flashback and lends it rooms that belong to another parent. StartMove moves the rooms
 * under this object, swaps the water and ship looks and begins the scene change. FixedUpdate then
 * watches the room position and the memory panel, and hands the rooms back when both show that the
 * flashback is over.
 */
#include "chapters/late/MemroyEvent.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "presentation/UIManager.h"
#include "world/FollowObject.h"
#include "world/PlayerController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(MemroyEvent, "MemroyEvent")

namespace {
constexpr int kRouteAPart = 5;
constexpr int kRouteBPart = 7;
} // namespace

void MemroyEvent::Bind(ClassBuilder& b) {
    b.RequiredFrom("movePosition", &MemroyEvent::movePosition, 708);
    b.Field("EffectShip", &MemroyEvent::EffectShip);
    b.Field("UnderWater", &MemroyEvent::UnderWater);
    b.Field("isPart5", &MemroyEvent::isPart5);
    b.Field("FlashbackRooms", &MemroyEvent::FlashbackRooms);
    b.Method("StartMove", &MemroyEvent::StartMove);
}

void MemroyEvent::StartMove() {
    Lend();
    if (GameObject* water = UnderWater.Get()) {
        water->SetActive(true);
    }
    if (GameObject* ship = EffectShip.Get()) {
        ship->SetActive(false);
    }
    UIManager* ui = UIManager::Instance();
    if (GameObject* friend5 = ui ? ui->Part5_1FarmFriend.Get() : nullptr) {
        if (auto* follow = friend5->GetComponent<FollowObject>()) {
            follow->isFollow = false;
        }
    }
    GameManager* gm = GameManager::Instance();
    if (PlayerController* player = gm ? gm->playerController.Get() : nullptr) {
        player->isHorizontal = false;
    }
    if (ui) {
        ui->SetScenesChangeViewEnable(languageController::SceneTextType::underWater, movePosition.Get(),
                                      isPart5 ? kRouteAPart : kRouteBPart);
    }
    if (gm) {
        // Set in the same call as Lend, because the next FixedUpdate would otherwise find the
        // player outside the memory and could return the rooms at once.
        gm->roomPosition = GameManager::RoomPosition::underWater;
    }
}

void MemroyEvent::Lend() {
    // A second loan would record this object as the owner and lose the real parents.
    if (!owners_.empty()) {
        return;
    }
    for (const Ref<GameObject>& room : FlashbackRooms) {
        GameObject* r = room.Get();
        // An entry is stored even for a missing room, so that owners_[i] keeps matching
        // FlashbackRooms[i].
        owners_.emplace_back(r ? r->parent() : nullptr);
        if (r) {
            r->SetParent(&gameObject(), true);
        }
    }
}

void MemroyEvent::GiveBack() {
    for (size_t i = 0; i < FlashbackRooms.size() && i < owners_.size(); ++i) {
        if (GameObject* r = FlashbackRooms[i].Get()) {
            r->SetParent(owners_[i].Get(), true);
        }
    }
    owners_.clear();
}

void MemroyEvent::FixedUpdate() {
    // owners_ doubles as the "on loan" mark: it is filled by Lend and emptied by GiveBack.
    if (owners_.empty()) {
        return;
    }
    // Back once the flashback panel has closed behind the fade to the prison.
    GameManager* gm = GameManager::Instance();
    UIManager* ui = UIManager::Instance();
    const bool inMemory = gm && (gm->roomPosition == GameManager::RoomPosition::underWater ||
                                 gm->roomPosition == GameManager::RoomPosition::ship);
    GameObject* panel = ui ? ui->MemoryUI.Get() : nullptr;
    // Leaving the two memory rooms isn't enough: while the panel is still open, the rooms stay
    // lent.
    if (!inMemory && !(panel && panel->ActiveSelf())) {
        GiveBack();
    }
}

} // namespace vesk
