#pragma once

#include "platform/engine/Component.h"

#include <functional>
#include <map>
#include <string>

namespace vesk {

enum class ZentriksAdBannerGravity { TOP = 48, BOTTOM = 87 };

// What a banner adapter may report; no adapter here calls it.
class IZentriksAdBannerListener {
public:
    virtual ~IZentriksAdBannerListener() = default;
    virtual void OnBannerLoaded(const std::string& msg) = 0;
    virtual void OnBannerFailed(const std::string& msg) = 0;
    virtual void OnBannerClosed(const std::string& msg) = 0;
    virtual void OnBannerClicked(const std::string& msg) = 0;
};

// One advertising slot's adapter: a component on the ad manager's object.
class ZentriksAdTemplate : public Component {
    VESK_COMPONENT(ZentriksAdTemplate, Component)
public:
    using Action = std::function<void()>;

    virtual void Init() = 0;
    virtual void SetBannerListener(IZentriksAdBannerListener* listener) = 0;
    virtual void SetBannerLayout(ZentriksAdBannerGravity gravity, int width, int height) = 0;
    virtual void RequestBanner() = 0;
    virtual void RequestInterstitial() = 0;
    virtual void RequestReward() = 0;
    virtual bool IsVideoAdAvaliable() = 0;
    virtual void ShowRewardAd(Action successCallback, Action failCallback) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitial(Action successCallback, Action failCallback) = 0;
    virtual void ReportCustomEvent(const std::string& /*eventId*/,
                                   const std::map<std::string, std::string>* /*valueMap*/) {}

    void SetBannerAvaliable(bool on) { couldShowBanner = on; }
    void SetInterstitialAvaliable(bool on) { couldShowInterstitial = on; }
    bool CouldShowBanner() const { return couldShowBanner; }
    bool CouldShowInterstitial() const { return couldShowInterstitial; }

private:
    bool couldShowBanner = true;
    bool couldShowInterstitial = true;
};

// The adapter of the editor and of a build without ad configuration: shows nothing and reports
// every show as a success at once.
class ZentriksAdPCStub : public ZentriksAdTemplate {
    VESK_COMPONENT(ZentriksAdPCStub, ZentriksAdTemplate)
public:
    void Init() override;
    void SetBannerListener(IZentriksAdBannerListener*) override {}
    void SetBannerLayout(ZentriksAdBannerGravity, int, int) override {}
    void RequestBanner() override {}
    void RequestInterstitial() override {}
    void RequestReward() override {}
    bool IsVideoAdAvaliable() override { return true; }
    void ShowRewardAd(Action successCallback, Action failCallback) override;
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowInterstitial(Action successCallback, Action failCallback) override;
};

} // namespace vesk
