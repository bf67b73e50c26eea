#pragma once

#include "platform/device/Device.h"
#include "platform/resources/Resources.h"
#include "platform/save/PrefsStore.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace vesk {

class World;

// What the publisher framework keeps once per World: the device with its Android bridge, the
// content folder that stands for the application package, and the platform's per-user
// preferences. Reach it with FrameworkContext::Of(world); the framework's singletons keep their
// instances in the same World (see Singleton.h, SingletonMono.h).
//
// On the desktop the package files come from <data root>/package/assets: the context answers the
// utility class's "readTextFileFromAssets" from there. The data root is "data" (relative to the
// working folder) until the host sets it; the preferences are the
// store the World's platform services keep (platform/services), unless a test hands in its own.
class FrameworkContext {
public:
    explicit FrameworkContext(World& world);
    FrameworkContext(const FrameworkContext&) = delete;
    FrameworkContext& operator=(const FrameworkContext&) = delete;

    static FrameworkContext& Of(World& world);

    World& world() const { return world_; }
    Device& device() { return *device_; }
    Resources& resources() { return *resources_; }
    PrefsStore& prefs();

    void SetDataRoot(std::filesystem::path dataRoot);
    void UsePrefs(std::unique_ptr<PrefsStore> prefs);

    // The running package's application id, read on first use and kept.
    const std::string& BundleId();

private:
    void AnswerPackageAssets();

    World& world_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<PrefsStore> ownPrefs_;
    std::unique_ptr<Device> device_;
    std::optional<std::string> bundleId_;
};

} // namespace vesk
