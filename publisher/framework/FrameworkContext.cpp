/*
 * Sets up and swaps the services that the framework shares within one World. The content folder
 * and the device are tied together by a handler, which has to be renewed whenever the folder
 * changes.
 */
#include "publisher/framework/FrameworkContext.h"

#include "platform/engine/World.h"
#include "platform/services/PlatformServices.h"
#include "publisher/framework/ZKCoreUtils.h"

namespace vesk {

FrameworkContext::FrameworkContext(World& world)
    : world_(world), resources_(std::make_unique<Resources>("data", world.log())),
      device_(std::make_unique<Device>(world.log())) {
    AnswerPackageAssets();
}

FrameworkContext& FrameworkContext::Of(World& world) {
    return world.Context<FrameworkContext>();
}

void FrameworkContext::SetDataRoot(std::filesystem::path dataRoot) {
    resources_ = std::make_unique<Resources>(std::move(dataRoot), world_.log());
    // The handler registered earlier came from the replaced Resources, so the bridge needs one
    // from the new object.
    AnswerPackageAssets();
}

void FrameworkContext::UsePrefs(std::unique_ptr<PrefsStore> prefs) {
    if (prefs) {
        // A null argument leaves the current store in place.
        ownPrefs_ = std::move(prefs);
    }
}

PrefsStore& FrameworkContext::prefs() {
    // Looked up on each call, so a store handed in later takes effect at once.
    return ownPrefs_ ? *ownPrefs_ : PlatformServices::Of(world_).Prefs();
}

const std::string& FrameworkContext::BundleId() {
    if (!bundleId_) {
        bundleId_ = device_->AppId();
    }
    return *bundleId_;
}

void FrameworkContext::AnswerPackageAssets() {
    device_->Bridge().AnswerWith(std::string(ZKCoreUtils::JAVA_CLASS), "readTextFileFromAssets",
                                 resources_->PackageAssetHandler());
}

} // namespace vesk
