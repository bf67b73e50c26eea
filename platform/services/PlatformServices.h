#pragma once

#include "platform/fs/FileSystem.h"
#include "platform/save/PrefsStore.h"
#include "platform/save/SaveStore.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace vesk {

class World;

// How a World keeps what outlives it. Set before the services are first used; tests keep the
// default (everything in memory).
struct StorageOptions {
    // The user's data directory; empty keeps the save file and prefs in memory.
    std::optional<std::filesystem::path> dataDirectory;
};

// The per-world stores: the save file, the platform prefs and the files under the data directory.
// Pending changes reach the disk at the end of every frame that made them, and at quit.
class PlatformServices {
public:
    explicit PlatformServices(World& world);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    static PlatformServices& Of(World& world);

    SaveStore& Save() { return *save_; }
    PrefsStore& Prefs() { return *prefs_; }
    // Null when the stores live in memory.
    FileSystem* Files() { return fs_.get(); }

    void Flush();

private:
    World& world_;
    std::unique_ptr<FileSystem> fs_;
    std::unique_ptr<SaveStore> save_;
    std::unique_ptr<PrefsStore> prefs_;
    uint64_t flushSystem_ = 0;
};

} // namespace vesk
