#pragma once

#include "platform/l10n/Localization.h"
#include "platform/resources/Resources.h"

#include <filesystem>
#include <memory>

namespace vesk {

class World;

// The per-world content the presentation reads by name: the data folder's text assets (the
// language table, the sound list) and the localization package's terms. Reach it with
// world.Context<GameResources>(). The data root is "data" (relative to the working folder) until
// the host sets it.
class GameResources {
public:
    explicit GameResources(World& world);
    GameResources(const GameResources&) = delete;
    GameResources& operator=(const GameResources&) = delete;

    Resources& resources() { return *resources_; }
    // Also drops the loaded terms (references to them die), so the next use reads the new root.
    void SetDataRoot(std::filesystem::path dataRoot);

    // The package's term table, read from the text asset "Localization" on first use (an absent
    // asset leaves it empty: every term then translates to its key).
    Localization& localization();

    // Reads the text asset "sounds" into the World's sound list; false (logged) on a missing or
    // bad list, which leaves the previous list in place.
    bool LoadSoundList();

private:
    World& world_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Localization> localization_;
    bool termsRead_ = false;
};

} // namespace vesk
