/*
 * Holds the shared instance pointer for the first component to wake and hands each load and save
 * to the save store of the component's own world, keeping no values itself.
 */
#include "core/SaveManager.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/services/PlatformServices.h"

namespace vesk {

VESK_DEFINE_COMPONENT(SaveManager, "SaveManager")

void SaveManager::Awake() {
    if (!instance_) {
        instance_ = this;
    }
}

void SaveManager::OnDestroy() {
    // A component that found the pointer already taken must not clear it for its holder.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

SaveStore& SaveManager::Store(World& world) {
    return PlatformServices::Of(world).Save();
}

void SaveManager::SaveData(const std::string& title, const SaveValue& saveType) {
    Store(world()).Set(title, saveType);
}

std::optional<SaveValue> SaveManager::LoadData(std::string_view title) const {
    return Store(world()).Get(title);
}

} // namespace vesk
