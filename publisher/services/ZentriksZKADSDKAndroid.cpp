/*
 * Forwards the show, hide, layout and report calls to the world's ZKADSDK, and turns two named
 * messages into the framework pause. The SDK is looked up on each call, so adapters in one world
 * work on the same instance and keep no ad state beyond their own start flag.
 */
#include "publisher/services/ZentriksZKADSDKAndroid.h"

#include "platform/engine/ClassBuilder.h"
#include "publisher/services/ZKADSDK.h"
#include "publisher/services/ZentriksSystem.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ZentriksZKADSDKAndroid, "ZentriksZKADSDKAndroid")

void ZentriksZKADSDKAndroid::Bind(ClassBuilder& b) {
    // Messages find these methods by the string, so it must stay equal to the name the Android
    // side sends, even if the C++ method is renamed.
    b.Method("SEND_GAME_PAUSE", &ZentriksZKADSDKAndroid::SEND_GAME_PAUSE);
    b.Method("SEND_GAME_LIVE", &ZentriksZKADSDKAndroid::SEND_GAME_LIVE);
}

void ZentriksZKADSDKAndroid::Init() {
    if (m_bInitialized) {
        return;
    }
    // The flag belongs to this adapter, not to the SDK: two adapters in one world each call
    // Initialize once.
    m_bInitialized = true;
    ZKADSDK::Instance(world()).Initialize();
}

void ZentriksZKADSDKAndroid::SetBannerLayout(ZentriksAdBannerGravity gravity, int, int) {
    // The SDK has its own enum, so the value is translated: whatever is not TOP becomes BOTTOM.
    // Width and height are not passed on.
    ZKADSDK::Instance(world()).SetBannerLayoutGravity(gravity == ZentriksAdBannerGravity::TOP
                                                          ? ZKADSDK::ZKADBannerGravity::TOP
                                                          : ZKADSDK::ZKADBannerGravity::BOTTOM);
}

void ZentriksZKADSDKAndroid::ShowRewardAd(Action successCallback, Action failCallback) {
    ZKADSDK::Instance(world()).ShowVideoAd(std::move(successCallback), std::move(failCallback));
}

void ZentriksZKADSDKAndroid::ShowBanner() {
    ZKADSDK::Instance(world()).ShowBannerAd();
}

void ZentriksZKADSDKAndroid::HideBanner() {
    ZKADSDK::Instance(world()).HideBannerAd();
}

void ZentriksZKADSDKAndroid::ShowInterstitial(Action successCallback, Action failCallback) {
    ZKADSDK::Instance(world()).ShowInterstitialAd(std::move(successCallback), std::move(failCallback));
}

void ZentriksZKADSDKAndroid::ReportCustomEvent(const std::string& eventId,
                                               const std::map<std::string, std::string>* valueMap) {
    ZKADSDK::Instance(world()).ReportCustomEvent(eventId, valueMap);
}

void ZentriksZKADSDKAndroid::SEND_GAME_PAUSE() {
    // The pause does not count its calls, so two of these messages need only one SEND_GAME_LIVE to
    // restart time.
    ZentriksSystem::SetGamePauseActive(world(), true);
}

void ZentriksZKADSDKAndroid::SEND_GAME_LIVE() {
    ZentriksSystem::SetGamePauseActive(world(), false);
}

} // namespace vesk
