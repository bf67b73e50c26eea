/*
 * Exercises a bridge that stands in for static Java calls: a table of answers keyed by class and
 * method feeds the typed Call functions, and each call is recorded with its arguments. Failures of
 * all kinds surface as BridgeException. Messages in the other direction go through Deliver to
 * receivers keyed by object and method name. The fixture gives each test a fresh log and bridge,
 * so answers, records and receivers do not carry over.
 */
#include "platform/device/AndroidBridge.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesk {
namespace {

constexpr const char* kUtils = "com.example.Utils";
constexpr const char* kAds = "com.example.ads.Bridge";

// The bridge is constructed from log, and members are initialised in declaration order, so log has
// to stay above it.
class Bridge : public ::testing::Test {
protected:
    Log log;
    AndroidBridge bridge{log};
    const BridgeObject activity{"currentActivity"};
};

TEST_F(Bridge, CallsAreAnsweredFromTheTableAndRecorded) {
    bridge.Answer(kUtils, "getAppVersion", std::string("2.1.0"));
    bridge.Answer(kUtils, "isDebugVersion", true);
    bridge.Answer(kUtils, "getCount", 7);
    // The "*" entry answers for the whole class: neither setBannerLayoutGravity nor showBannerAd
    // is registered by name, yet both calls below succeed.
    bridge.Answer(kAds, "*", BridgeValue{});

    EXPECT_EQ(bridge.CallString(kUtils, "getAppVersion", {activity}), "2.1.0");
    EXPECT_TRUE(bridge.CallBool(kUtils, "isDebugVersion", {activity}));
    EXPECT_EQ(bridge.CallInt(kUtils, "getCount"), 7);
    bridge.CallVoid(kAds, "setBannerLayoutGravity", {87});
    bridge.CallVoid(kAds, "showBannerAd");

    ASSERT_EQ(bridge.Calls().size(), 5u);
    // Calls of every return type share one list in call order, so the three queries take indexes 0
    // to 2 and this one is 3. The size assertion above guards the indexing.
    const BridgeCall& gravity = bridge.Calls()[3];
    EXPECT_EQ(gravity.className, kAds);
    EXPECT_EQ(gravity.method, "setBannerLayoutGravity");
    EXPECT_EQ(gravity.args, (BridgeArgs{87}));
    EXPECT_EQ(bridge.CallCount(kAds, "showBannerAd"), 1u);
}

TEST_F(Bridge, UnansweredThrowingAndMistypedCallsRaiseBridgeException) {
    bridge.Throw(kUtils, "readTextFileFromAssets", "java.io.FileNotFoundException: GameConf.json");
    // An int answer is accepted here; the mismatch shows when CallString asks for it.
    bridge.Answer(kUtils, "getAppName", 5);
    try {
        bridge.CallString(kUtils, "readTextFileFromAssets", {activity, std::string("GameConf.json")});
        FAIL() << "no exception";
    } catch (const BridgeException& e) {
        EXPECT_STREQ(e.what(), "java.io.FileNotFoundException: GameConf.json");
    }
    EXPECT_THROW(bridge.CallString(kUtils, "getAppName"), BridgeException);
    // A known class with an unanswered method fails just like an unknown class on the next line,
    // even for a void call.
    EXPECT_THROW(bridge.CallVoid(kUtils, "execApplicationQuit"), BridgeException);
    EXPECT_THROW(bridge.CallVoid("no.such.Class", "anything"), BridgeException);
    // Failed calls were still made.
    EXPECT_EQ(bridge.Calls().size(), 4u);
    EXPECT_EQ(bridge.CallCount(kUtils, "readTextFileFromAssets"), 1u);
    const BridgeCall& first = bridge.Calls()[0];
    EXPECT_EQ(first.className, kUtils);
    ASSERT_EQ(first.args.size(), 2u);
    EXPECT_EQ(std::get<BridgeObject>(first.args[0]), activity);
    EXPECT_EQ(std::get<std::string>(first.args[1]), "GameConf.json");
}

TEST_F(Bridge, HandlersSeeTheArgumentsAndMayCallBack) {
    bridge.Answer(kUtils, "encodeBase64", std::string("aGk="));
    bridge.AnswerWith(kUtils, "twice", [this](const BridgeArgs& args) -> BridgeValue {
        // A re-entrant call must not disturb the arguments being read.
        for (int i = 0; i < 10; ++i) {
            // Each nested call adds to the call record, which may move its elements as it grows.
            // The argument read after the loop would then dangle if args pointed into that record.
            bridge.CallString(kUtils, "encodeBase64", {std::string("hi")});
        }
        return std::get<int>(args.at(0)) * 2;
    });
    EXPECT_EQ(bridge.CallInt(kUtils, "twice", {21}), 42);
    EXPECT_EQ(bridge.CallCount(kUtils, "encodeBase64"), 10u);
}

TEST_F(Bridge, MessagesReachOnlyTheirReceivers) {
    std::vector<std::string> heard;
    bridge.AddReceiver("ZKADQuillMgr", "onADCloseCallback",
                       [&](const std::string& a) { heard.push_back("close:" + a); });
    bridge.AddReceiver("ZKADQuillMgr", "onShowFailedCallback",
                       [&](const std::string& a) { heard.push_back("fail:" + a); });
    bridge.AddReceiver("ZentriksAdMgr", "SEND_GAME_PAUSE",
                       [&](const std::string&) { heard.push_back("pause"); });

    EXPECT_TRUE(bridge.Deliver("ZKADQuillMgr", "onADCloseCallback", "inst"));
    EXPECT_FALSE(bridge.Deliver("ZKADQuillMgr", "onUnknown", "x"));
    EXPECT_FALSE(bridge.Deliver("Nobody", "onADCloseCallback", "x"));
    EXPECT_TRUE(log.Contains("ZKADQuillMgr.onUnknown"));
    EXPECT_TRUE(log.Contains("Nobody.onADCloseCallback"));

    // A second registration replaces the first.
    bridge.AddReceiver("ZKADQuillMgr", "onADCloseCallback",
                       [&](const std::string& a) { heard.push_back("new:" + a); });
    bridge.Deliver("ZKADQuillMgr", "onADCloseCallback", "video");
    // Drops both receivers of this object at once, which is why "fail:" is missing from the final
    // list. The other object's receiver stays and still hears the pause.
    bridge.RemoveReceivers("ZKADQuillMgr");
    EXPECT_FALSE(bridge.Deliver("ZKADQuillMgr", "onShowFailedCallback", ""));
    EXPECT_TRUE(bridge.Deliver("ZentriksAdMgr", "SEND_GAME_PAUSE", ""));
    EXPECT_EQ(heard, (std::vector<std::string>{"close:inst", "new:video", "pause"}));
}

TEST_F(Bridge, AReceiverMayRemoveItselfWhileRunning) {
    int calls = 0;
    bridge.AddReceiver("Obj", "Once", [&](const std::string&) {
        ++calls;
        // Removing the entry could destroy the very callable that is running, so Deliver has to
        // keep it alive until it returns. This delivery still counts as received; the next finds
        // nobody.
        bridge.RemoveReceiver("Obj", "Once");
    });
    EXPECT_TRUE(bridge.Deliver("Obj", "Once", ""));
    EXPECT_FALSE(bridge.Deliver("Obj", "Once", ""));
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace vesk
