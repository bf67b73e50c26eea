/*
 * Counts physics-step time toward the next interstitial and passes banner requests on to the ad
 * facade. FixedUpdate raises m_time until it reaches kInterval and then sets isShowPop; ShowPopAds
 * asks for the ad and puts both back, so the count starts over. The time is read from the save
 * store on enable and written on disable. BannerController uses the same facade to take the banner
 * away while it is enabled.
 */
#include "publisher/services/AdManager.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/services/PlatformServices.h"
#include "presentation/SoundsManager.h"
#include "publisher/services/GameAdManager.h"
#include "publisher/services/ZentriksAdMgr.h"

namespace vesk {

VESK_DEFINE_COMPONENT(AdManager, "AdManager")
VESK_DEFINE_COMPONENT(BannerController, "BannerController")

void AdManager::Bind(ClassBuilder& b) {
    b.Field("m_time", &AdManager::m_time);
    b.Field("isShowPop", &AdManager::isShowPop);
    b.Method("ShowBanner", &AdManager::ShowBanner);
    b.Method("HideBanner", &AdManager::HideBanner);
}

void AdManager::Awake() {
    // Only the first to wake is published and kept across scene loads. OnDestroy clears the
    // pointer so that a later Awake can claim it.
    if (!instance_) {
        instance_ = this;
        world().DontDestroyOnLoad(&gameObject());
    }
}

void AdManager::OnEnable() {
    ZentriksAdMgr::Instance(world()).GetRewardPlugin().RequestReward();
    SaveStore& save = PlatformServices::Of(world()).Save();
    if (save.KeyExists(kSaveKey)) {
        m_time = save.GetFloat(kSaveKey, m_time);
    }
}

void AdManager::OnDisable() {
    if (world().TearingDown()) {
        return;
    }
    PlatformServices::Of(world()).Save().SetFloat(kSaveKey, m_time);
}

void AdManager::FixedUpdate() {
    // The time stops growing at the interval. With a step of 0.02 s the flag goes up after about
    // 9000 steps, one step after the limit is reached.
    if (m_time >= kInterval) {
        isShowPop = true;
    } else {
        isShowPop = false;
        m_time += world().time().fixedDeltaTime;
    }
}

void AdManager::OnDestroy() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

bool AdManager::ShowPopAds() {
    showPopAdsCalls++;
    GameAdManager::Instance(world()).ShowInterstitial();
    isShowPop = false;
    m_time = 0;
    return false;
}

void AdManager::ShowBanner() {
    GameAdManager::Instance(world()).ShowBanner();
}

void AdManager::HideBanner() {
    GameAdManager::Instance(world()).RemoveBanner();
}

Sequence AdManager::AdsStart(AdManager* self) {
    co_await Wait(0.8);
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->MuteAll(true);
    }
    self->m_time = 0;
    self->isShowPop = false;
}

void BannerController::OnEnable() {
    GameAdManager::Instance(world()).RemoveBanner();
}

void BannerController::OnDisable() {
    if (world().TearingDown()) {
        return;
    }
    GameAdManager::Instance(world()).ShowBanner();
}

} // namespace vesk
