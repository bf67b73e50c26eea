/*
 * Picks disk or memory storage for the save and prefs stores once, at construction, from the
 * World's StorageOptions. A frame system then writes the save store whenever it is dirty, while
 * quitting and destruction flush both stores.
 */
#include "platform/services/PlatformServices.h"

#include "platform/engine/World.h"

namespace vesk {

PlatformServices::PlatformServices(World& world) : world_(world) {
    const StorageOptions& options = world.Context<StorageOptions>();
    if (options.dataDirectory) {
        fs_ = std::make_unique<FileSystem>(*options.dataDirectory);
        save_ = std::make_unique<SaveStore>(*fs_, world.log());
        prefs_ = std::make_unique<PrefsStore>(*fs_, world.log());
    } else {
        save_ = std::make_unique<SaveStore>(world.log());
        prefs_ = std::make_unique<PrefsStore>(world.log());
    }
    flushSystem_ = world.AddSystem(FramePhase::Http, [this] {
        if (save_->IsDirty()) {
            save_->Save();
        }
    });
    world.onQuit.Add([this] { Flush(); });
}

PlatformServices::~PlatformServices() {
    // The system's callback captures this, so it is removed before the stores go away.
    world_.RemoveSystem(flushSystem_);
    Flush();
}

PlatformServices& PlatformServices::Of(World& world) {
    return world.Context<PlatformServices>();
}

void PlatformServices::Flush() {
    if (save_->IsDirty()) {
        save_->Save();
    }
    prefs_->Flush();
}

} // namespace vesk
