/*
 * Drives the ad code through a simulated world and checks what comes out at its edges: log lines,
 * analytics events, saved values and calls on a fake Android bridge. A timer component decides
 * when an interstitial is due, a facade routes each show to a plugin slot, and the slot holds
 * either a stub that reports success at once or an Android adapter that waits for result messages.
 * In the Android cases the bridge answers are set up before any ad object is used, since
 * initialisation already calls across the bridge. Each test builds its own world, so timers, saves
 * and event lists start fresh.
 */
#include "platform/services/PlatformServices.h"
#include "publisher/services/AdManager.h"
#include "publisher/services/GameAdManager.h"
#include "publisher/services/ZKADSDK.h"
#include "publisher/services/ZentriksAdMgr.h"
#include "publisher/services/ZentriksZKADSDKAndroid.h"
#include "tests/publisher/PublisherTestWorld.h"
#include "world/ObjectChekcer.h"

#include <gtest/gtest.h>

#include <string>

namespace vesk {
namespace {

using vesk::testing::PublisherWorld;

// Held as a std::string because it serves as the key under which bridge answers are registered.
const std::string kQuill(ZKADSDK::MGR_CLASS_NAME);

// The publisher's Android ad SDK answering every call.
void AnswerQuillBridge(AndroidBridge& bridge) {
    // GetInstance hands back an object named QuillBridge, so later instance calls are answered and
    // counted under that name, not under the class name. The "*" entry answers any other method
    // with an empty value.
    bridge.Answer(kQuill, "GetInstance", BridgeObject{"QuillBridge"});
    bridge.Answer("QuillBridge", "*", BridgeValue{});
}

// Counts analytics events named adevent that carry exactly this label. The label does not tell
// success from failure: a failed video is also labelled "video", so a test that needs the outcome
// must look at callbacks or parameters as well.
size_t AdEvents(PublisherWorld& world, const std::string& label) {
    size_t n = 0;
    for (const auto& e : world.sdk().Events()) {
        n += e.name == "adevent" && e.label == label ? 1 : 0;
    }
    return n;
}

AdManager* MakeAdManager(PublisherWorld& world) {
    return world.CreateObject("AdManager")->AddComponent<AdManager>();
}

// Traces the timer across its limit: 179.9 s is not enough, 30 s at time scale 0 add nothing, and
// 0.2 s more make 180.1 s, which sets isShowPop. The gate returns true whether or not an ad is
// due, because a tap must go through in both cases.
TEST(AdManager, AnInterstitialIsDueAfter180SecondsOfPhysicsStepTimeAndTheGateNeverStopsATap) {
    PublisherWorld world;
    AdManager* ads = MakeAdManager(world);
    GameAdManager::Instance(world).Init();
    world.Advance(179.9);
    EXPECT_FALSE(ads->isShowPop);
    // Paused game time does not count.
    world.time().timeScale = 0;
    world.Advance(30);
    EXPECT_FALSE(ads->isShowPop);
    world.time().timeScale = 1;
    world.Advance(0.2);
    EXPECT_TRUE(ads->isShowPop);
    // The tap goes on and asks for the interstitial first; the stub reports it shown.
    EXPECT_TRUE(ObjectChekcer::AdGate());
    EXPECT_FALSE(ads->isShowPop);
    EXPECT_EQ(ads->m_time, 0);
    EXPECT_EQ(AdEvents(world, "inst"), 1u);
    // With the timer back at 0 the second tap finds nothing due, so both the event count and
    // showPopAdsCalls stay at 1.
    EXPECT_TRUE(ObjectChekcer::AdGate());
    EXPECT_EQ(AdEvents(world, "inst"), 1u);
    EXPECT_EQ(ads->showPopAdsCalls, 1);
}

// The timer survives through the save store: it starts at the stored 100, reaches 179.9 without
// being due, then passes 180 at 180.1. Deactivating the object writes the running value back under
// the same key.
TEST(AdManager, TheTimerIsSavedUnderAdsTimeWhenDisabledAndReadWhenEnabled) {
    PublisherWorld world;
    SaveStore& save = PlatformServices::Of(world).Save();
    // The value has to be stored before the component is added, since it is read as the component
    // becomes enabled.
    save.SetFloat("AdsTime", 100);
    AdManager* ads = MakeAdManager(world);
    EXPECT_EQ(ads->m_time, 100);
    world.Advance(79.9);
    EXPECT_FALSE(ads->isShowPop);
    world.Advance(0.2);
    EXPECT_TRUE(ads->isShowPop);
    ads->gameObject().SetActive(false);
    EXPECT_GE(save.GetFloat("AdsTime"), 180.0f);
}

// GameAdManager is deliberately not initialised here. ShowPopAds then returns false and sends no
// event, yet it still sets the timer to 0, so a failed show costs a whole new interval instead of
// being retried at once.
TEST(AdManager, AFirstRunWaitsTheWholeIntervalAndAShowBeforeTheFacadeIsReadyStillRestartsIt) {
    PublisherWorld world;
    AdManager* ads = MakeAdManager(world);
    EXPECT_EQ(ads->m_time, 0);
    world.Advance(180.1);
    ASSERT_TRUE(ads->isShowPop);
    EXPECT_FALSE(ads->ShowPopAds());
    EXPECT_TRUE(world.log().Contains("GameAdManager is not init, return"));
    EXPECT_EQ(ads->m_time, 0);
    EXPECT_EQ(AdEvents(world, "inst"), 0u);
}

TEST(BannerController, APanelHidesTheBannerWhileOpenAndClosingAnyShowsItAgain) {
    PublisherWorld world("ads-android", PlatformKind::Android);
    AnswerQuillBridge(world.bridge());
    auto* config = ZentriksAdMgr::GetConfig(world);
    ASSERT_NE(config, nullptr);
    // The banner runs on the Android SDK in this case.
    world.bridge().ClearCalls();
    GameObject* a = world.CreateObject("PanelA");
    GameObject* b = world.CreateObject("PanelB");
    // Both panels are inactive before they get their controller, so adding it does not count as
    // opening; the SetActive(true) calls below are the openings that get logged.
    a->SetActive(false);
    b->SetActive(false);
    a->AddComponent<BannerController>();
    b->AddComponent<BannerController>();
    a->SetActive(true);
    b->SetActive(true);
    EXPECT_EQ(world.log().Count("[GameAdManager]Remove Banner ad"), 2u);
    // PanelB is still open at this point, yet the banner returns. Controllers act on their own
    // panel's state and keep no count of how many are open.
    a->SetActive(false);
    EXPECT_EQ(world.log().Count("[GameAdManager]Show Banner ad"), 1u);
}

// On Android a show call only starts an ad; its outcome arrives later as a named message. An
// interstitial succeeds on close, a video is paid after complete followed by close, and a show
// failure runs the failure callback. Once an outcome has been reported, further closes change
// nothing.
TEST(AndroidAds, ResultMessagesDriveTheInterstitialAndTheRewardedVideoToTheirOutcomesOnce) {
    PublisherWorld world("ads-android", PlatformKind::Android);
    AnswerQuillBridge(world.bridge());
    GameAdManager& facade = GameAdManager::Instance(world);
    facade.Init();
    ZentriksAdMgr& mgr = ZentriksAdMgr::Instance(world);
    // The slots are filled independently: with this fixture the banner slot keeps the stub while
    // interstitials use the Android adapter. The bridge still sees a single initialize call.
    EXPECT_NE(dynamic_cast<ZentriksAdPCStub*>(&mgr.GetBannerPlugin()), nullptr);
    EXPECT_NE(dynamic_cast<ZentriksZKADSDKAndroid*>(&mgr.GetInstPlugin()), nullptr);
    EXPECT_EQ(world.bridge().CallCount("QuillBridge", "initialize"), 1u);
    // The banner is on no SDK: it never reaches the Android side.
    facade.ShowBanner();
    EXPECT_EQ(world.bridge().CallCount("QuillBridge", "showBannerAd"), 0u);

    AndroidBridge& android = world.bridge();
    facade.ShowInterstitial();
    EXPECT_EQ(android.CallCount("QuillBridge", "showInterstitialAd"), 1u);
    EXPECT_TRUE(android.Deliver("ZKADQuillMgr", "onShowSuccessCallback", ""));
    EXPECT_EQ(AdEvents(world, "inst"), 0u); // shown is not yet a success
    android.Deliver("ZKADQuillMgr", "onADCloseCallback", "");
    android.Deliver("ZKADQuillMgr", "onADCloseCallback", ""); // a repeated close pays nothing
    EXPECT_EQ(AdEvents(world, "inst"), 1u);

    int rewards = 0, failures = 0;
    facade.ShowVideo([&] { ++rewards; }, [&] { ++failures; });
    // The reward needs both messages here, complete and then close. The second close must not
    // raise rewards to 2 or log another video event.
    android.Deliver("ZKADQuillMgr", "onADCompleteCallback", "");
    android.Deliver("ZKADQuillMgr", "onADCloseCallback", "");
    android.Deliver("ZKADQuillMgr", "onADCloseCallback", "");
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(AdEvents(world, "video"), 1u);

    facade.ShowVideo([&] { ++rewards; }, [&] { ++failures; });
    android.Deliver("ZKADQuillMgr", "onShowFailedCallback", "no fill");
    // The failure has already settled this show, so the close that follows neither pays a reward
    // nor reports a second failure.
    android.Deliver("ZKADQuillMgr", "onADCloseCallback", "");
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(rewards, 1);

    // Two shows before any result: only the second one's callbacks run.
    int firstOk = 0, secondOk = 0;
    ZKADSDK& sdk = ZKADSDK::Instance(world);
    // The SDK keeps one pending set of callbacks, and a new show replaces the earlier one. A null
    // failure callback is accepted.
    sdk.ShowInterstitialAd([&] { ++firstOk; }, nullptr);
    sdk.ShowInterstitialAd([&] { ++secondOk; }, nullptr);
    android.Deliver("ZKADQuillMgr", "onADCloseCallback", "");
    EXPECT_EQ(firstOk, 0);
    EXPECT_EQ(secondOk, 1);
    // Anything outside the fixed table is dropped.
    EXPECT_FALSE(android.Deliver("ZKADQuillMgr", "OnDestroy", ""));
}

// Pauses do not nest: after two pause messages a single live message brings the time scale back to
// 1.
TEST(AndroidAds, TheAndroidSidePausesAndResumesTheGame) {
    PublisherWorld world("ads-android", PlatformKind::Android);
    AnswerQuillBridge(world.bridge());
    GameAdManager::Instance(world).Init();
    world.bridge().Deliver("ZentriksAdMgr", "SEND_GAME_PAUSE", "");
    world.bridge().Deliver("ZentriksAdMgr", "SEND_GAME_PAUSE", "");
    EXPECT_EQ(world.time().timeScale, 0);
    world.bridge().Deliver("ZentriksAdMgr", "SEND_GAME_LIVE", "");
    EXPECT_EQ(world.time().timeScale, 1);
}

TEST(AndroidAds, BannerGravityIsTopOnlyForTop) {
    PublisherWorld world("ads-android", PlatformKind::Android);
    AnswerQuillBridge(world.bridge());
    ZentriksZKADSDKAndroid* adapter = world.CreateObject("Ads")->AddComponent<ZentriksZKADSDKAndroid>();
    adapter->SetBannerLayout(ZentriksAdBannerGravity::TOP, 320, 50);
    adapter->SetBannerLayout(ZentriksAdBannerGravity::BOTTOM, 320, 50);
    // The cast makes a gravity value other than the two named ones used above. It must take the
    // same path as BOTTOM, giving 87, while TOP alone gives 48.
    adapter->SetBannerLayout(static_cast<ZentriksAdBannerGravity>(3), 320, 50);
    std::vector<int> gravities;
    for (const BridgeCall& call : world.bridge().Calls()) {
        if (call.method == "setBannerLayoutGravity") {
            // std::get throws if the argument is not an int, so this also checks the type sent
            // across the bridge.
            gravities.push_back(std::get<int>(call.args.at(0)));
        }
    }
    EXPECT_EQ(gravities, (std::vector<int>{48, 87, 87}));
}

// Off the device the banner, interstitial and reward slots each log one stub initialisation, three
// in total. Calling Init again on the manager must leave that at three. The stub reports success
// straight away, so two shows give two events with no message delivered in between.
TEST(GameAdManager, OffTheDeviceEverySlotIsTheStubInitialisedOnceAndEveryShowReportsSuccess) {
    PublisherWorld world;
    GameAdManager& facade = GameAdManager::Instance(world);
    facade.Init();
    ZentriksAdMgr& mgr = ZentriksAdMgr::Instance(world);
    EXPECT_NE(dynamic_cast<ZentriksAdPCStub*>(&mgr.GetRewardPlugin()), nullptr);
    EXPECT_EQ(world.log().Count("[ZentriksAdPCStub::Init] Init ZentriksAdPCStub"), 3u);
    ZentriksAdMgr::Instance(world).Init();
    EXPECT_EQ(world.log().Count("[ZentriksAdPCStub::Init] Init ZentriksAdPCStub"), 3u);
    facade.ShowInterstitial();
    facade.ShowInterstitial();
    EXPECT_EQ(AdEvents(world, "inst"), 2u);
}

} // namespace
} // namespace vesk
