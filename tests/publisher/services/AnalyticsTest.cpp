/*
 * Checks how analytics calls travel from a manager through a broadcast to its add-ons and on to a
 * recording SDK. The broadcast keeps add-ons in registration order and calls them one after
 * another; the tracking add-on reads its configuration, builds an account id and turns ad results
 * into events. Recording add-ons defined here write into a list held by the world, which makes
 * order visible across several of them. Further tests cover the notification component, which
 * forwards events by direct call or by method name and exposes the last woken copy as its
 * instance.
 */
#include "publisher/framework/ZKCoreUtils.h"
#include "publisher/services/AddonBroadcast.h"
#include "publisher/services/FirebaseNotificationContorller.h"
#include "publisher/services/PublisherServiceClasses.h"
#include "publisher/services/ZentriksTrackerMgr.h"
#include "publisher/services/ZentriksTrackerTD.h"
#include "tests/publisher/PublisherTestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace vesk::analytics_test {

using vesk::testing::PublisherWorld;

// The bridge key for the Java helper class, as a std::string for the Answer and CallCount calls
// below.
const std::string kUtils(ZKCoreUtils::JAVA_CLASS);

// What the recording add-ons saw, in order, per World.
struct Seen {
    std::vector<std::string> calls;
};

// An add-on that notes each call with its tag in front, for example "A:Event Opening".
// GetChannelID returns a value without noting it, so asking for the channel leaves the list
// unchanged.
class Recorder : public ZentriksTrackerTemplate {
public:
    // The tag has a default so that RegisterAddon can build the type from a world alone.
    explicit Recorder(World& world, std::string tag = "A")
        : ZentriksTrackerTemplate(world), tag_(std::move(tag)) {}
    void Init() override { Note("Init"); }
    std::string GetChannelID() override { return "channel-" + tag_; }
    void RecordUser() override { Note("RecordUser"); }
    void RecordServer(const std::string& serverName) override { Note("RecordServer " + serverName); }
    void OnRecordAdEvent(ADAnalyticsType adType, bool isSuccess) override {
        Note("Ad " + std::string(EnumName(adType)) + (isSuccess ? " ok" : " fail"));
    }
    void OnRecordEvent(const std::string& EventName) override { Note("Event " + EventName); }

private:
    // The list lives in the world's context, not in the add-on, so two recorders append to the
    // same list and their interleaving can be compared.
    void Note(const std::string& what) { world().Context<Seen>().calls.push_back(tag_ + ":" + what); }
    std::string tag_;
};

// A distinct type with its own tag, needed because the broadcast tells add-ons apart by exact
// type.
class OtherRecorder : public Recorder {
public:
    explicit OtherRecorder(World& world) : Recorder(world, "B") {}
};

// Overrides just the event call. Other calls fall to the base class and do not throw, which lets a
// test show that one failing method leaves the rest of the add-on usable.
class Thrower : public ZentriksTrackerTemplate {
public:
    using ZentriksTrackerTemplate::ZentriksTrackerTemplate;
    void OnRecordEvent(const std::string&) override { throw std::runtime_error("sdk down"); }
};

TEST(AddonBroadcast, RegistersEachExactTypeOnceAndForwardsEveryCallInOrder) {
    PublisherWorld world;
    AddonBroadcast broadcast(world);
    // With no add-on registered the broadcast answers with the default channel, "oskel8". Once
    // some are registered, the first one's channel is returned, here "channel-A" although the
    // second would say "channel-B".
    EXPECT_EQ(broadcast.GetChannelID(), "oskel8");
    broadcast.RegisterAddon<Recorder>();
    // The repeated registration is ignored, so the size below is 2 and not 3, and no call is
    // delivered twice to the same type.
    broadcast.RegisterAddon<Recorder>();
    broadcast.RegisterAddon<OtherRecorder>(); // a subclass is another type
    ASSERT_EQ(broadcast.Addons().size(), 2u);
    EXPECT_EQ(broadcast.GetChannelID(), "channel-A");

    broadcast.Init();
    broadcast.RecordUser();
    broadcast.RecordServer("s1");
    broadcast.OnRecordAdEvent(ADAnalyticsType::INST, true);
    broadcast.OnRecordEvent("Opening");
    // Each call visits all add-ons before the next call starts, hence A then B for every entry.
    EXPECT_EQ(world.Context<Seen>().calls,
              (std::vector<std::string>{"A:Init", "B:Init", "A:RecordUser", "B:RecordUser",
                                        "A:RecordServer s1", "B:RecordServer s1", "A:Ad INST ok",
                                        "B:Ad INST ok", "A:Event Opening", "B:Event Opening"}));
}

// The throwing add-on is registered first, so the exception leaves the loop before the recorder is
// reached and its list stays empty. The broadcast does not catch it: a caller that must go on has
// to handle it itself.
TEST(AddonBroadcast, AnAddonThatThrowsEndsTheWalkAndTheCallerSeesIt) {
    PublisherWorld world;
    AddonBroadcast broadcast(world);
    broadcast.RegisterAddon<Thrower>();
    broadcast.RegisterAddon<Recorder>();
    EXPECT_THROW(broadcast.OnRecordEvent("Opening"), std::runtime_error);
    EXPECT_TRUE(world.Context<Seen>().calls.empty());
    broadcast.OnRecordAdEvent(ADAnalyticsType::VIDEO, false); // other calls still reach both
    EXPECT_EQ(world.Context<Seen>().calls, (std::vector<std::string>{"A:Ad VIDEO fail"}));
}

// Creating the manager and its plugin does not yet configure anything, so the channel is still the
// default. Init reads the configuration and asks for the device checksum; the second Init repeats
// neither, as both bridge counts stay at 1.
TEST(ZentriksTrackerMgr, HoldsOneAnalyticsAddonAndInitialisesItOnce) {
    PublisherWorld world("valid", PlatformKind::Android);
    world.bridge().Answer(kUtils, "getDeviceCRC", std::string("1234"));
    ZentriksTrackerMgr& mgr = ZentriksTrackerMgr::Instance(world);
    EXPECT_EQ(mgr.gameObject().name(), "[Singleton]ZentriksTrackerMgr");
    EXPECT_EQ(mgr.GetChannelID(), "oskel8"); // not configured yet

    AddonBroadcast& plugin = mgr.GetPlugin();
    // Compares addresses: repeated calls must return the same broadcast, otherwise add-ons and
    // their state would be lost between calls.
    EXPECT_EQ(&mgr.GetPlugin(), &plugin);
    ASSERT_EQ(plugin.Addons().size(), 1u);
    EXPECT_NE(dynamic_cast<ZentriksTrackerTD*>(plugin.Addons()[0].get()), nullptr);

    mgr.Init();
    mgr.Init();
    EXPECT_TRUE(mgr.IsInit());
    // The object drops its "[Singleton]" prefix by the time Init has run, so code that finds it by
    // name must know which stage it is in.
    EXPECT_EQ(mgr.gameObject().name(), "ZentriksTrackerMgr");
    EXPECT_EQ(world.bridge().CallCount(kUtils, "getDeviceCRC"), 1u);
    EXPECT_EQ(world.bridge().CallCount(kUtils, "readTextFileFromAssets"), 1u);
    EXPECT_EQ(mgr.GetChannelID(), "test-channel");
}

// The account id is the word android followed by the device checksum: "5a5a" gives "android5a5a".
// The same string serves as the add-on's user id.
TEST(ZentriksTrackerTD, OnAndroidStartsTrackingWithTheConfiguredIdsAndAnAnonymousAccount) {
    PublisherWorld world("valid", PlatformKind::Android);
    world.bridge().Answer(kUtils, "getDeviceCRC", std::string("5a5a"));
    ZentriksTrackerTD addon(world);
    addon.Init();

    EXPECT_TRUE(world.sdk().ExceptionReports());
    EXPECT_TRUE(world.sdk().Started());
    EXPECT_EQ(world.sdk().AppId(), "test-app");
    EXPECT_EQ(world.sdk().ChannelId(), "test-channel");
    EXPECT_EQ(world.sdk().AccountId(), "android5a5a");
    EXPECT_EQ(world.sdk().AccountType(), 0);
    EXPECT_EQ(world.sdk().AccountName(), "anonymous");
    EXPECT_EQ(addon.UserId(), "android5a5a");
    EXPECT_TRUE(world.log().Contains("Load QConfigFile... ok"));
    // The configuration read is the very first bridge call, and it passes the activity ahead of
    // the file name. Reordering the start-up steps or the arguments would break this check.
    const BridgeCall& read = world.bridge().Calls()[0];
    EXPECT_EQ(read.args, (BridgeArgs{ZKCoreUtils::Activity(), std::string("AnalyticsConfig.json")}));
}

// A configuration that cannot be used must not stop the game: the SDK is still started, with empty
// app and channel ids. Each fixture gets a world of its own so that logs from one cannot satisfy
// the checks of another.
TEST(ZentriksTrackerTD, ABadOrMissingConfigurationStartsWithEmptyIdsAndNeverThrows) {
    for (const char* fixture : {"missing", "broken", "no-braces", "wrong-type"}) {
        SCOPED_TRACE(fixture);
        PublisherWorld world(fixture, PlatformKind::Android);
        ZentriksTrackerTD addon(world);
        EXPECT_NO_THROW(addon.Init());
        EXPECT_TRUE(world.log().Contains("Load QConfigFile... failed"));
        EXPECT_FALSE(world.log().Contains("Load QConfigFile... ok"));
        EXPECT_TRUE(world.sdk().Started());
        EXPECT_EQ(world.sdk().AppId(), "");
        // Empty, not "oskel8": after a failed load on Android the default channel is no longer
        // reported.
        EXPECT_EQ(addon.GetChannelID(), "");
        // The device checksum failing on the Android side gives the fallback id.
        EXPECT_EQ(world.sdk().AccountId(), "androidunknown");
    }
}

// Init has no effect on the desktop: the default channel and the user id "0" remain and the bridge
// is not touched. Events do not depend on that start and are still passed to the SDK.
TEST(ZentriksTrackerTD, OffAndroidNothingStartsButEventsStillReachTheSdk) {
    PublisherWorld world("valid", PlatformKind::Desktop);
    ZentriksTrackerTD addon(world);
    addon.Init();
    EXPECT_FALSE(addon.IsInitialized());
    EXPECT_FALSE(world.sdk().Started());
    EXPECT_EQ(world.sdk().AccountId(), "");
    EXPECT_EQ(addon.GetChannelID(), "oskel8");
    EXPECT_EQ(addon.UserId(), "0");
    addon.OnRecordEvent("Part_1_GetSpoon");
    ASSERT_NE(world.sdk().Last(), nullptr);
    EXPECT_EQ(world.sdk().Last()->name, "Part_1_GetSpoon");
    EXPECT_TRUE(world.bridge().Calls().empty());
}

// The three ad types do not report failure alike. A failed video has its own key with value 1,
// while a failed interstitial or banner reuses the success key with value 0. Anyone summing these
// parameters must keep that difference in mind.
TEST(ZentriksTrackerTD, AdResultsBecomeAdeventWithOneIntegerParameter) {
    struct Case {
        ADAnalyticsType type;
        bool success;
        const char* label;
        const char* key;
        // Kept as int64_t so that the AnalyticsValue built from it below holds an integer of that
        // width and compares equal to the one sent.
        int64_t value;
    };
    const std::vector<Case> cases = {
        {ADAnalyticsType::VIDEO, true, "video", "ad_video_show_success", 1},
        {ADAnalyticsType::VIDEO, false, "video", "ad_video_show_fail", 1},
        {ADAnalyticsType::INST, true, "inst", "ad_inst_show_success", 1},
        {ADAnalyticsType::INST, false, "inst", "ad_inst_show_success", 0},
        {ADAnalyticsType::BANNER, true, "banner", "ad_banner_show_success", 1},
        {ADAnalyticsType::BANNER, false, "banner", "ad_banner_show_success", 0},
    };
    PublisherWorld world;
    ZentriksTrackerTD addon(world);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.success ? " ok" : " fail"));
        // Clearing before each case makes the size check mean one event per result, not a running
        // total.
        world.sdk().Clear();
        addon.OnRecordAdEvent(c.type, c.success);
        ASSERT_EQ(world.sdk().Events().size(), 1u);
        const AnalyticsEvent& e = world.sdk().Events()[0];
        EXPECT_EQ(e.name, "adevent");
        EXPECT_EQ(e.label, c.label);
        ASSERT_EQ(e.params.size(), 1u);
        EXPECT_EQ(e.params[0].first, c.key);
        EXPECT_EQ(e.params[0].second, AnalyticsValue{c.value});
    }
    world.sdk().Clear();
    // A value outside the enum's handled cases sends nothing at all, not even an event without
    // parameters.
    addon.OnRecordAdEvent(static_cast<ADAnalyticsType>(7), true);
    EXPECT_TRUE(world.sdk().Events().empty());
}

// Waking a second copy replaces the instance. Destroying the first must then leave the pointer
// alone, because it no longer refers to that copy; only when the current one goes does it become
// null. Callers have to expect null before any copy wakes and after the current one is gone.
TEST(FirebaseNotificationContorller, TheLastWokenIsTheInstanceUntilItsObjectGoes) {
    PublisherWorld world;
    EXPECT_EQ(FirebaseNotificationContorller::Instance(world), nullptr);
    auto* first = world.CreateObject("Glue1")->AddComponent<FirebaseNotificationContorller>();
    auto* second = world.CreateObject("Glue2")->AddComponent<FirebaseNotificationContorller>();
    EXPECT_EQ(FirebaseNotificationContorller::Instance(world), second);
    world.Destroy(&first->gameObject());
    // A frame is run after each Destroy so that the removal has taken effect before the instance
    // is read.
    world.Frames(1);
    EXPECT_EQ(FirebaseNotificationContorller::Instance(world), second);
    world.Destroy(&second->gameObject());
    world.Frames(1);
    EXPECT_EQ(FirebaseNotificationContorller::Instance(world), nullptr);
}

TEST(FirebaseNotificationContorller, LogEventReachesTheSdkBeforeAndAfterStartUpAlsoByName) {
    PublisherWorld world("valid", PlatformKind::Android);
    ClassRegistry& classes = world.classes();
    RegisterPublisherServiceClasses(classes);
    ASSERT_NE(classes.Find("FirebaseNotificationContorller"), nullptr);
    ASSERT_NE(classes.Find("ZentriksTrackerMgr"), nullptr);

    auto* glue = world.CreateObject("Glue")->AddComponent<FirebaseNotificationContorller>();
    // Sent before the manager is initialised; the count of 1 at the end shows it is neither
    // dropped nor sent again when Init runs.
    glue->LogEvent("Opening"); // before the tracker's Init
    ZentriksTrackerMgr::Instance(world).Init();
    // The method is looked up by its name with a string argument, and the true result means the
    // call was matched.
    EXPECT_TRUE(world.CallMethod(*glue, "LogEvent", std::string("EscapeSuccess")));

    ASSERT_EQ(world.sdk().Count("Opening"), 1u);
    ASSERT_EQ(world.sdk().Count("EscapeSuccess"), 1u);
    EXPECT_TRUE(world.sdk().Started());
}

} // namespace vesk::analytics_test
