/*
 * Takes the game's requests for banners, interstitials and rewarded videos and hands each to the
 * plugin that ZentriksAdMgr gives for that slot. Init must come first for RequestAds and
 * ShowInterstitial, which return early until isInit is set. The success callbacks of interstitials
 * and videos report an ad event to the tracker. FetchAdConfig asks the promotion service for
 * pacing settings and stores those that are positive.
 */
#include "publisher/services/GameAdManager.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "publisher/framework/FrameworkContext.h"
#include "publisher/framework/GameConsts.h"
#include "publisher/framework/XPlayerPrefs.h"
#include "publisher/framework/ZKCoreUtils.h"
#include "publisher/services/OskelAdAdc.h"
#include "publisher/services/ZentriksAdMgr.h"
#include "publisher/services/ZentriksTrackerMgr.h"

#include <charconv>

namespace vesk {

namespace {

// The text counts only if from_chars consumes all of it: "60" gives 60, while "60s", " 60", an
// empty string or a number too large for int give the fallback.
int ParseIntOr(const std::string& text, int fallback) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : fallback;
}

} // namespace

VESK_DEFINE_COMPONENT(GameAdManager, "GameAdManager")

void GameAdManager::Init() {
    world().log().Info("GameAdManager init");
    // Must be set before RequestAds, which does nothing while the flag is false.
    isInit = true;
    ZentriksAdMgr::Instance(world()).Init();
    RequestAds();
}

void GameAdManager::RequestAds() {
    if (!isInit) {
        world().log().Error("GameAdManager is not init, return");
        return;
    }
    world().log().Info("GameAdManager RequestAds");
    ZentriksAdMgr& mgr = ZentriksAdMgr::Instance(world());
    mgr.GetBannerPlugin().SetBannerLayout(ZentriksAdBannerGravity::BOTTOM, 320, 50);
    mgr.GetBannerPlugin().RequestBanner();
    mgr.GetInstPlugin().RequestInterstitial();
    mgr.GetRewardPlugin().RequestReward();
}

void GameAdManager::ShowBanner() {
    world().log().Info("[GameAdManager]Show Banner ad");
    ZentriksAdMgr::Instance(world()).GetBannerPlugin().ShowBanner();
}

void GameAdManager::RemoveBanner() {
    world().log().Info("[GameAdManager]Remove Banner ad");
    ZentriksAdMgr::Instance(world()).GetBannerPlugin().HideBanner();
}

void GameAdManager::HideBannerForSeconds(int seconds) {
    world().log().Info("Hide Banner ad");
    StartSequence(HideBannerRoutine(this, seconds));
}

Sequence GameAdManager::HideBannerRoutine(GameAdManager* self, int seconds) {
    co_await NextFrame();
    ZentriksAdMgr::Instance(self->world()).GetBannerPlugin().HideBanner();
    // The two waits add up: a call with 5 brings the banner back about 6 seconds after it was
    // hidden.
    co_await Wait(seconds);
    co_await Wait(1);
    ZentriksAdMgr::Instance(self->world()).GetBannerPlugin().ShowBanner();
}

void GameAdManager::ShowInterstitial() {
    if (!isInit) {
        world().log().Info("GameAdManager is not init, return");
        return;
    }
    world().log().Info("[GameAdManager]Show Interstitial ad");
    // The callbacks are built on the first show and reused afterwards. instFail is an empty
    // lambda, not an empty std::function, so calling it is harmless.
    if (!instSuccess) {
        World* w = &world();
        instSuccess = [w] {
            ZentriksTrackerMgr::Instance(*w).GetPlugin().OnRecordAdEvent(ADAnalyticsType::INST, true);
        };
        instFail = [] {};
    }
    ZentriksAdMgr::Instance(world()).GetInstPlugin().ShowInterstitial(instSuccess, instFail);
}

void GameAdManager::ShowVideo(Action tempSuccessAction, Action failAction) {
    world().log().Info("[GameAdManager]Show video ad");
    ZentriksAdTemplate& reward = ZentriksAdMgr::Instance(world()).GetRewardPlugin();
    if (reward.IsVideoAdAvaliable()) {
        World* w = &world();
        // Both actions are captured by copy, so they stay usable after ShowVideo has returned.
        // Either may be empty, hence the tests before the calls.
        reward.ShowRewardAd(
            [w, tempSuccessAction] {
                ZentriksTrackerMgr::Instance(*w).GetPlugin().OnRecordAdEvent(ADAnalyticsType::VIDEO, true);
                if (tempSuccessAction) {
                    tempSuccessAction();
                }
            },
            [failAction] {
                if (failAction) {
                    failAction();
                }
            });
        return;
    }
    // With no video ready the player is told, a new one is requested for a later try, and
    // failAction runs at once so that the caller still gets an answer.
    ZKCoreUtils::ShowAlertDialog(world(), "网络错误", "暂时无法显示广告，请稍后重试");
    reward.RequestReward();
    if (failAction) {
        failAction();
    }
}

bool GameAdManager::IsVideoAdAvaliable() {
    return ZentriksAdMgr::Instance(world()).GetRewardPlugin().IsVideoAdAvaliable();
}

void GameAdManager::ReportCustomEvent(const std::string& eventId,
                                      const std::map<std::string, std::string>* valueMap) {
    ZentriksAdMgr::Instance(world()).GetRewardPlugin().ReportCustomEvent(eventId, valueMap);
}

bool GameAdManager::CheckInterstitialTime() {
    const int interval = XPlayerPrefs::GetInt(world(), "inst_interval", 60);
    const float now = static_cast<float>(world().time().unscaledTime);
    // The lock moves only when the answer is true, so refused calls do not push the next slot
    // back. With an interval of 60 and the lock at 100, a call at 160 is refused; one at 161
    // passes and sets the lock to 161.
    if (now - mTimeLock > static_cast<float>(interval)) {
        mTimeLock = now;
        return true;
    }
    return false;
}

void GameAdManager::FetchAdConfig() {
    World* w = &world();
    // The reply may come after this component is gone, so only the fcm member depends on the Ref.
    // The static settings and the stored preference are updated either way.
    Ref<GameAdManager> self(this);
    const std::string bundle = GameConsts::BUNDLE_ID(world());
    const std::string channel = ZentriksTrackerMgr::Instance(world()).GetChannelID();
    OskelAdAdc::FetchOskelAdcInfo(
        world(), bundle, channel,
        [w, self, bundle, channel](const WebAdInfo& info) {
            // A missing member arrives as "0" and unreadable text becomes -1; both fail the tests
            // for a positive value below, so the earlier setting stays.
            const int rate = ParseIntOr(info.cfg_show_rate, -1);
            const int interval = ParseIntOr(info.inst_interval, -1);
            if (self) {
                self->fcm = info.fcm;
            }
            if (rate > 0) {
                w->log().Info("[FetchAdConfig] fetch adc info, inst count :" + std::to_string(rate) +
                              ", inst interval :" + std::to_string(interval) + ", bundleID:" + bundle +
                              ", channelID:" + channel);
                mDefaultInstCounter = rate;
            }
            if (interval > 0) {
                XPlayerPrefs::SetInt(*w, "inst_interval", interval);
                inst_interval = interval;
            }
        },
        [w](const std::string& message) { w->log().Error("[FetchAdConfig] ERROR " + message); });
}

} // namespace vesk
