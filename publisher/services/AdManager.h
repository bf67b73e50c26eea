#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <string_view>

namespace vesk {

// The advertising gate in front of every tap on an interactable or a character: paces
// interstitials at 180 s of physics-step time, carried across runs under the save key "AdsTime".
// The gate never stops a tap (ShowPopAds returns false).
class AdManager : public Component {
    VESK_COMPONENT(AdManager, Component)
public:
    static constexpr std::string_view kSaveKey = "AdsTime";
    static constexpr float kInterval = 180.0f;

    static void Bind(ClassBuilder& b);
    static AdManager* Instance() { return instance_; }

    float m_time = 0;
    // An interstitial is due: the next gated tap shows one.
    bool isShowPop = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Asks for an interstitial and restarts the pacing; always false.
    bool ShowPopAds();
    void ShowBanner();
    void HideBanner();

    // Interstitials asked for through the gate in this run.
    int showPopAdsCalls = 0;

private:
    static Sequence AdsStart(AdManager* self);

    static inline AdManager* instance_ = nullptr;
};

// On a panel that must not sit under the banner: hides it while the panel is open. Panels are not
// counted, so closing any of them shows the banner again.
class BannerController : public Component {
    VESK_COMPONENT(BannerController, Component)
public:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace vesk
