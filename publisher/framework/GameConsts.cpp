/*
 * Builds the links that depend on where the game runs. Each URL function asks the world's
 * FrameworkContext for the platform and picks a link: a store or privacy address on Android and
 * iOS, the publisher's home page on desktop. Nothing is cached here, so a link is put together
 * anew on every call.
 */
#include "publisher/framework/GameConsts.h"

#include "platform/engine/World.h"
#include "publisher/framework/FrameworkContext.h"
#include "publisher/framework/ZKCoreUtils.h"

namespace vesk {

namespace {

PlatformKind PlatformOf(World& world) {
    return FrameworkContext::Of(world).device().Platform();
}

std::string MarketLink(World& world) {
    return "market://details?id=" + GameConsts::BUNDLE_ID(world);
}

} // namespace

const std::string& GameConsts::BUNDLE_ID(World& world) {
    return FrameworkContext::Of(world).BundleId();
}

std::string GameConsts::GAME_INFO_URL(World& world) {
    switch (PlatformOf(world)) {
    case PlatformKind::Android:
        return MarketLink(world);
    case PlatformKind::Ios:
        return "itms-apps://itunes.apple.com/app/id" + std::string(IOS_APPSTORE_APP_ID);
    case PlatformKind::Desktop:
        // Leaving the switch shares the final return with a platform value that matches no case,
        // so there is a result on all paths.
        break;
    }
    return std::string(PUBLISHER_HOME_URL);
}

std::string GameConsts::GAME_REVIEW_URL(World& world) {
    switch (PlatformOf(world)) {
    case PlatformKind::Android:
        return MarketLink(world);
    case PlatformKind::Ios:
        // The reviews page, first page, newest first.
        return "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=" +
               std::string(IOS_APPSTORE_APP_ID) + "&pageNumber=0&sortOrdering=2&type=Purple+Software";
    case PlatformKind::Desktop:
        break;
    }
    return std::string(PUBLISHER_HOME_URL);
}

std::string GameConsts::GAME_PP_URL(World& world) {
    switch (PlatformOf(world)) {
    case PlatformKind::Android:
        // The region matters on Android alone; the iOS case below does not read the game
        // configuration.
        return std::string(ZKCoreUtils::GetGameConf(world).IsCn ? PRIVACY_URL_CN : PRIVACY_URL_GLOBAL);
    case PlatformKind::Ios:
        return std::string(PRIVACY_URL_IOS);
    case PlatformKind::Desktop:
        break;
    }
    return std::string(PUBLISHER_HOME_URL);
}

} // namespace vesk
