#pragma once

#include "publisher/services/ZentriksAdTemplate.h"

namespace vesk {

// The slot adapter of the publisher's Android ad SDK: forwards to ZKADSDK. The SDK loads its
// advertisements by itself, so the requests do nothing.
class ZentriksZKADSDKAndroid : public ZentriksAdTemplate {
    VESK_COMPONENT(ZentriksZKADSDKAndroid, ZentriksAdTemplate)
public:
    static void Bind(ClassBuilder& b);

    void Init() override;
    void SetBannerListener(IZentriksAdBannerListener*) override {}
    void SetBannerLayout(ZentriksAdBannerGravity gravity, int width, int height) override;
    void RequestBanner() override {}
    void RequestInterstitial() override {}
    void RequestReward() override {}
    bool IsVideoAdAvaliable() override { return true; }
    void ShowRewardAd(Action successCallback, Action failCallback) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial(Action successCallback, Action failCallback) override;
    void ReportCustomEvent(const std::string& eventId,
                           const std::map<std::string, std::string>* valueMap) override;

    // Messages the Android side sends to the ad manager's object.
    void SEND_GAME_PAUSE();
    void SEND_GAME_LIVE();

private:
    bool m_bInitialized = false;
};

} // namespace vesk
