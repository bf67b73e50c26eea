#pragma once

#include "platform/device/AndroidBridge.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace vesk {

class World;

// What the Android ad SDK reports back, one string each.
class IZKADSDKCallback {
public:
    virtual ~IZKADSDKCallback() = default;
    virtual void onShowSuccessCallback(const std::string& msg) = 0;
    virtual void onShowFailedCallback(const std::string& msg) = 0;
    virtual void onADCompleteCallback(const std::string& msg) = 0;
    virtual void onADClickCallback(const std::string& msg) = 0;
    virtual void onADCloseCallback(const std::string& msg) = 0;
};

class IZKADSDKBannerCallback {
public:
    virtual ~IZKADSDKBannerCallback() = default;
    virtual void onBannerLoaded(const std::string& msg) = 0;
    virtual void onBannerShow(const std::string& msg) = 0;
    virtual void onBannerClose(const std::string& msg) = 0;
    virtual void onBannerError(const std::string& msg) = 0;
};

// The persistent object "ZKADQuillMgr" that talks to the publisher's Android ad SDK. Calls go out
// through the Android bridge; results come back as messages to this object, received through a
// fixed table of message names (anything else is dropped by the bridge).
//
// A show's callbacks are one-shot: the first close (success) or failure message takes both, so a
// repeated or late message cannot pay a reward or record an ad event twice.
class ZKADSDK : public Component, public IZKADSDKCallback {
    VESK_COMPONENT(ZKADSDK, Component)
public:
    using Action = std::function<void()>;
    static constexpr std::string_view MGR_CLASS_NAME =
        "com.velnor.zentriks_adsdk.zkadsdkquillbridge.QuillBridge";
    static constexpr std::string_view kObjectName = "ZKADQuillMgr";
    enum class ZKADBannerGravity { TOP = 48, BOTTOM = 87 };

    // The registered instance; made on a new "ZKADQuillMgr" object when there is none.
    static ZKADSDK& Instance(World& world);
    static bool Initialized(World& world);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Initialize();
    void SetBannerLayoutGravity(ZKADBannerGravity gravity);
    void ShowBannerAd();
    void HideBannerAd();
    void ShowInterstitialAd(Action success, Action fail);
    void ShowInterstitialAdWithTimeInterval(Action success, Action fail);
    void ShowVideoAd(Action success, Action fail);
    void ReportCustomEvent(const std::string& eventId, const std::map<std::string, std::string>* map);
    void EnableDebugOutput();
    void ShowTestPanel();
    void SetBannerListener(IZKADSDKBannerCallback* listener) { bannerListener = listener; }

    void onShowSuccessCallback(const std::string& msg) override;
    void onShowFailedCallback(const std::string& msg) override;
    void onADCompleteCallback(const std::string& msg) override;
    void onADClickCallback(const std::string& msg) override;
    void onADCloseCallback(const std::string& msg) override;

    bool HasPendingShow() const { return successAction || failAction; }

private:
    void CallBridge(std::string_view method, BridgeArgs args = {});
    void Register();
    void AddReceivers();

    bool m_bInitialized = false;
    Action successAction;
    Action failAction;
    IZKADSDKBannerCallback* bannerListener = nullptr;
};

} // namespace vesk
