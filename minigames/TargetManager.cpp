#include "minigames/TargetManager.h"

#include "minigames/Target.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace vesk {

VESK_DEFINE_COMPONENT(TargetManager, "TargetManager")

void TargetManager::Bind(ClassBuilder& b) {
    b.Field("TargetPrefab", &TargetManager::TargetPrefab);
    b.Field("Locations", &TargetManager::Locations);
}

void TargetManager::Start() {
    locationIndex = 0;
    Spawn();
}

void TargetManager::Spawn() {
    GameObject* prefab = TargetPrefab.Get();
    if (!prefab || Locations.empty()) {
        return;
    }
    const auto at = static_cast<size_t>(locationIndex) % Locations.size();
    GameObject* spot = Locations[at].Get();
    GameObject* clone = world().Instantiate(*prefab);
    clone->SetActive(true);
    if (spot) {
        clone->transform().SetPosition(spot->transform().position());
    }
    current = clone->GetComponent<Target>();
    if (Target* target = current.Get()) {
        target->OnTargetHitEvent.Add(this, &TargetManager::Target_OnTargetHitEvent);
    }
}

void TargetManager::Target_OnTargetHitEvent() {
    if (Target* target = current.Get()) {
        world().Destroy(&target->gameObject());
    }
    current = nullptr;
    locationIndex++;
    Spawn();
}

} // namespace vesk
