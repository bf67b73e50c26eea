/*
 * Owns one World's resource reader and term table, and loads the terms and sound list on request.
 */
#include "presentation/GameResources.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/World.h"

namespace vesk {

GameResources::GameResources(World& world)
    : world_(world), resources_(std::make_unique<Resources>("data", world.log())),
      localization_(std::make_unique<Localization>(world.log())) {}

void GameResources::SetDataRoot(std::filesystem::path dataRoot) {
    // Replacing the reader also ends references handed out by resources().
    resources_ = std::make_unique<Resources>(std::move(dataRoot), world_.log());
    localization_ = std::make_unique<Localization>(world_.log());
    termsRead_ = false;
}

Localization& GameResources::localization() {
    if (!termsRead_) {
        // Set before loading, so an absent asset is not tried again on each call; SetDataRoot
        // re-arms it.
        termsRead_ = true;
        localization_->LoadFrom(*resources_, "Localization");
    }
    return *localization_;
}

bool GameResources::LoadSoundList() {
    const auto text = resources_->LoadText("sounds");
    if (!text) {
        return false;
    }
    return world_.Context<AudioSystem>().LoadSoundList(*text);
}

} // namespace vesk
