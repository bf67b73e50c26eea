/*
 * Starts the analytics SDK on Android with ids from a packaged file, then registers the device as
 * an anonymous account. Init has to read the configuration first, because both the tracking start
 * and GetChannelID take their ids from it. Events go directly to the device's SDK and do not look
 * at the initialised flag.
 */
#include "publisher/services/ZentriksTrackerTD.h"

#include "platform/engine/World.h"
#include "publisher/framework/FrameworkContext.h"
#include "publisher/framework/ZKCoreUtils.h"

namespace vesk {

namespace {

constexpr int kAnonymousAccount = 0;

AnalyticsSdk& Sdk(World& world) {
    return FrameworkContext::Of(world).device().Analytics();
}

} // namespace

void ZentriksTrackerTD::Init() {
    // Off Android the flag stays false and mConfig empty, so GetChannelID keeps giving the default
    // channel.
    if (m_bInitialized || !FrameworkContext::Of(world()).device().IsAndroid()) {
        return;
    }
    m_bInitialized = true;
    mConfig.emplace();
    mConfig->ReadConfig(world().log(),
                        ZKCoreUtils::ReadTextFileFromAssets(world(), std::string(kConfigFile)));
    AnalyticsSdk& sdk = Sdk(world());
    sdk.EnableExceptionReports(true);
    sdk.StartTracking(mConfig->Config.AnalyticsAppID, mConfig->Config.AnalyticsChannelID);
    RecordUser();
    RecordServer(GetChannelID());
}

std::string ZentriksTrackerTD::GetChannelID() {
    return mConfig ? mConfig->Config.AnalyticsChannelID : std::string(kDefaultChannelId);
}

void ZentriksTrackerTD::RecordUser() {
    // The id is replaced before it is registered; until then UserId gives "0".
    userId = "android" + ZKCoreUtils::GetDeviceCRC(world());
    Sdk(world()).RegisterAccount(userId, kAnonymousAccount, "anonymous");
}

void ZentriksTrackerTD::RecordServer(const std::string& /*serverName*/) {}

void ZentriksTrackerTD::OnRecordEvent(const std::string& EventName) {
    Sdk(world()).TrackEvent(EventName);
}

void ZentriksTrackerTD::OnRecordAdEvent(ADAnalyticsType adType, bool isSuccess) {
    AnalyticsEvent event{"adevent", {}, {}};
    switch (adType) {
    case ADAnalyticsType::VIDEO:
        event.label = "video";
        // Video puts the outcome in the parameter's name, the other two in its value: a failed
        // VIDEO sends ad_video_show_fail = 1, a failed INST sends ad_inst_show_success = 0.
        event.params.emplace_back(isSuccess ? "ad_video_show_success" : "ad_video_show_fail", int64_t{1});
        break;
    case ADAnalyticsType::INST:
        event.label = "inst";
        event.params.emplace_back("ad_inst_show_success", int64_t{isSuccess ? 1 : 0});
        break;
    case ADAnalyticsType::BANNER:
        event.label = "banner";
        event.params.emplace_back("ad_banner_show_success", int64_t{isSuccess ? 1 : 0});
        break;
    default:
        // Other types leave before the send, so no event without a label goes out.
        return;
    }
    Sdk(world()).TrackEvent(std::move(event));
}

} // namespace vesk
