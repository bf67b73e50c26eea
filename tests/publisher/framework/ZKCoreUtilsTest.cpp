/*
 * Checks the publisher utilities against a recording bridge that stands for the Android side.
 * Tests script answers or failures on the bridge, call a utility, then compare the result and the
 * recorded call with its arguments. Some utilities hide a failed call behind a fallback value,
 * while others let BridgeException through. The remaining tests cover the settings file, the local
 * hashing and encoding helpers, and the store links, which depend on platform, bundle id and
 * settings.
 */
#include "publisher/framework/ZKCoreUtils.h"
#include "publisher/framework/GameConsts.h"
#include "tests/publisher/PublisherTestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vesk::zkcoreutils_test {

using vesk::testing::PublisherWorld;
using GameConf = ZKCoreUtils::GameConf;

// Held as a std::string so it can be passed to the bridge and compared with recorded class names.
const std::string kUtils(ZKCoreUtils::JAVA_CLASS);

// The arguments are five bools in field order, so swapping two still compiles. Keep the order in
// step with GameConf.
GameConf Conf(bool showOskelAd, bool showExternalLinks, bool showContact, bool enableFcm, bool isCn) {
    return GameConf{showOskelAd, showExternalLinks, showContact, enableFcm, isCn};
}

TEST(GameConf, TheSwitchesTakeTheFileValuesOrTheirDefaults) {
    struct Case {
        const char* fixture;
        GameConf expected;
        bool warned;
    };
    const GameConf defaults = Conf(true, true, true, false, true);
    // A missing file is normal and silent, while an unreadable one is logged; both give the full
    // defaults. "only-fcm" changes one switch and leaves the rest at their defaults, and "bom" is
    // read without a warning.
    const std::vector<Case> cases = {
        {"missing", defaults, false},
        {"broken", defaults, true},
        {"wrong-type", defaults, true},
        {"valid", Conf(false, false, false, true, false), false},
        {"only-fcm", Conf(true, true, true, true, true), false},
        {"bom", Conf(false, true, true, false, true), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        PublisherWorld world(c.fixture);
        EXPECT_EQ(ZKCoreUtils::GetGameConf(world), c.expected);
        EXPECT_EQ(world.log().Contains("[ZKCoreUtils]GameConf.json unreadable"), c.warned);
    }
}

TEST(GameConf, TheShippedFileHoldsTheDefaults) {
    PublisherWorld world;
    // Points the world at the real data folder in place of a fixture, so editing that file away
    // from the defaults fails here.
    world.framework().SetDataRoot(VESK_DATA_DIR);
    EXPECT_EQ(ZKCoreUtils::GetGameConf(world), GameConf{});
    // Searches for the bare file name, which is broader than the warning text checked above.
    EXPECT_FALSE(world.log().Contains("GameConf.json"));
}

TEST(GameConf, IsReadThroughTheUtilityClassOnEveryCall) {
    PublisherWorld world("valid", PlatformKind::Android);
    EXPECT_TRUE(ZKCoreUtils::GetGameConf(world).EnableFcm);
    // The data root changes between two reads in the same world. A cached first result would still
    // report EnableFcm as true.
    world.framework().SetDataRoot(vesk::testing::PublisherFixture("missing"));
    EXPECT_FALSE(ZKCoreUtils::GetGameConf(world).EnableFcm);

    // The assertion stops the test before back() could be used on an empty list.
    ASSERT_EQ(world.bridge().CallCount(kUtils, "readTextFileFromAssets"), 2u);
    EXPECT_EQ(world.bridge().Calls().back().args,
              (BridgeArgs{ZKCoreUtils::Activity(), std::string("GameConf.json")}));

    // The Android side failing is the same as no file.
    world.framework().SetDataRoot(vesk::testing::PublisherFixture("valid"));
    // The valid fixture would switch FCM on, so getting the defaults shows that the failed call
    // supplied nothing.
    world.bridge().Throw(kUtils, "readTextFileFromAssets", "java.io.IOException");
    EXPECT_EQ(ZKCoreUtils::GetGameConf(world), GameConf{});
}

TEST(ZKCoreUtilsBridge, GuardedCallsGiveTheirFallbackWhenTheAndroidSideFails) {
    PublisherWorld world; // desktop: nothing answers
    // The fallback depends on the kind of result: "unknown" for device and app details, an empty
    // string for text, false for yes-or-no questions.
    EXPECT_EQ(ZKCoreUtils::GetDeviceCRC(world), "unknown");
    EXPECT_EQ(ZKCoreUtils::GetAppName(world), "unknown");
    EXPECT_EQ(ZKCoreUtils::GetAppVersion(world), "unknown");
    EXPECT_EQ(ZKCoreUtils::EncodeBase64(world, "a"), "");
    // "YQ==" is valid Base64 for "a", so the empty result is the fallback and not a decoding.
    EXPECT_EQ(ZKCoreUtils::DecodeBase64(world, "YQ=="), "");
    EXPECT_EQ(ZKCoreUtils::ReadTextFileFromAssets(world, "nothing.txt"), "");
    EXPECT_FALSE(ZKCoreUtils::IsDebugVersion(world));
    EXPECT_FALSE(ZKCoreUtils::JoinQQGroup(world));
    // A reply of the wrong type is a failure too.
    world.bridge().Answer(kUtils, "getAppVersion", 3);
    EXPECT_EQ(ZKCoreUtils::GetAppVersion(world), "unknown");
}

TEST(ZKCoreUtilsBridge, AnsweredCallsPassTheirArgumentsAndResults) {
    PublisherWorld world("valid", PlatformKind::Android);
    world.bridge().Answer(kUtils, "getDeviceCRC", std::string("c0ffee"));
    world.bridge().Answer(kUtils, "isDebugVersion", true);
    // The reply is built from the argument, so "b64:x" shows that the text reached the bridge.
    world.bridge().AnswerWith(kUtils, "encodeBase64", [](const BridgeArgs& args) -> BridgeValue {
        return "b64:" + std::get<std::string>(args.at(0));
    });
    world.bridge().Answer(kUtils, "isAppOnDevice", true);
    // This method is answered under the current activity, not the utility class; registering it
    // under kUtils would not match the call.
    world.bridge().Answer("currentActivity", "joinQQGroup", true);

    EXPECT_EQ(ZKCoreUtils::GetDeviceCRC(world), "c0ffee");
    EXPECT_TRUE(ZKCoreUtils::IsDebugVersion(world));
    EXPECT_EQ(ZKCoreUtils::EncodeBase64(world, "x"), "b64:x");
    EXPECT_TRUE(ZKCoreUtils::IsAppOnDevice(world, "org.other.app"));
    EXPECT_TRUE(ZKCoreUtils::JoinQQGroup(world));
    // Calls are recorded in order, so the indices follow the sequence above: 0 is GetDeviceCRC and
    // 3 is IsAppOnDevice. A call inserted between them shifts the later indices.
    EXPECT_EQ(world.bridge().Calls()[0].args, (BridgeArgs{ZKCoreUtils::Activity()}));
    EXPECT_EQ(world.bridge().Calls()[3].args,
              (BridgeArgs{ZKCoreUtils::Activity(), std::string("org.other.app")}));
}

// No answers are registered, so each call throws, yet it must already be recorded with its
// arguments by then.
TEST(ZKCoreUtilsBridge, UnguardedCallsLetTheFailureThroughAfterMakingTheCall) {
    struct Case {
        const char* method;
        std::function<void(World&)> call;
        BridgeArgs args;
    };
    const BridgeObject activity = ZKCoreUtils::Activity();
    // The first three cases share one bridge method and differ in the command number.
    // ShowAchievement still passes an empty string, SocialShare joins text and link with a space,
    // and ExecApplicationQuit passes no activity.
    const std::vector<Case> cases = {
        {"broadcastCommand",
         [](World& w) { ZKCoreUtils::BroadcastCommand(w, GameConsts::OpenCadpa, "cmd"); },
         {activity, 1001, std::string("cmd")}},
        {"broadcastCommand",
         [](World& w) { ZKCoreUtils::UnlockAchievement(w, "ach_1"); },
         {activity, 1003, std::string("ach_1")}},
        {"broadcastCommand",
         [](World& w) { ZKCoreUtils::ShowAchievement(w); },
         {activity, 1004, std::string()}},
        {"openShareDialog",
         [](World& w) { ZKCoreUtils::SocialShare(w, "", "Play", "https://x", "/shot.png"); },
         {activity, std::string("Play https://x"), std::string("/shot.png")}},
        {"isAppOnDevice",
         [](World& w) { ZKCoreUtils::IsAppOnDevice(w, "org.other.app"); },
         {activity, std::string("org.other.app")}},
        {"execApplicationQuit", [](World& w) { ZKCoreUtils::ExecApplicationQuit(w); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // A new world for each case makes the recorded call the first and only one.
        PublisherWorld world("valid", PlatformKind::Android);
        EXPECT_THROW(c.call(world), BridgeException);
        ASSERT_EQ(world.bridge().Calls().size(), 1u);
        EXPECT_EQ(world.bridge().Calls()[0].className, kUtils);
        EXPECT_EQ(world.bridge().Calls()[0].method, c.method);
        EXPECT_EQ(world.bridge().Calls()[0].args, c.args);
    }
    PublisherWorld world("valid", PlatformKind::Android);
    EXPECT_THROW(ZKCoreUtils::UnlockAchievement(world, "ach_2"), BridgeException);
    // The line is in the log although the call threw, so logging must not depend on the call
    // succeeding.
    EXPECT_TRUE(world.log().Contains("UnlockAchievement: ach_2"));
}

TEST(ZKCoreUtilsBridge, ShareTextPutsTheTitleInBracketsOnItsOwnLine) {
    // An empty title adds neither brackets nor a line break.
    EXPECT_EQ(ZKCoreUtils::ShareText("", "Come and play", "https://x"), "Come and play https://x");
    EXPECT_EQ(ZKCoreUtils::ShareText("Vesk", "Come and play", "https://x"),
              "【Vesk】\nCome and play https://x");
}

TEST(ZKCoreUtilsBridge, AlertDialogLogsOnTheDesktopAndSwallowsAndroidFailures) {
    PublisherWorld desktop;
    ZKCoreUtils::ShowAlertDialog(desktop, "Title", "Body");
    EXPECT_TRUE(desktop.log().Contains("[Title]Body"));
    // On the desktop the log takes the place of the dialog, and the bridge is not called at all.
    EXPECT_EQ(desktop.bridge().CallCount(kUtils, "showAlertDialog"), 0u);

    PublisherWorld android("valid", PlatformKind::Android);
    // Nothing answers this call, so it fails inside and the caller does not notice. It does not
    // fall back to the desktop's log line either.
    EXPECT_NO_THROW(ZKCoreUtils::ShowAlertDialog(android, "Title", "Body"));
    ASSERT_EQ(android.bridge().CallCount(kUtils, "showAlertDialog"), 1u);
    EXPECT_EQ(android.bridge().Calls()[0].args,
              (BridgeArgs{ZKCoreUtils::Activity(), std::string("Title"), std::string("Body")}));
    EXPECT_FALSE(android.log().Contains("[Title]Body"));
}

TEST(ZKCoreUtilsLocal, Md5IsLowerCaseHexOfTheUtf8Bytes) {
    // These are the well-known MD5 digests of the empty string and of "abc".
    EXPECT_EQ(ZKCoreUtils::GetMD5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ZKCoreUtils::GetMD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(ZKCoreUtilsLocal, EncrypterRoundTripsInBothEncodingsAndRefusesNonBase64) {
    using E = ZKCoreUtils::Encrypter;
    EXPECT_EQ(E::Base64Encode("abc"), "YWJj");
    // Unicode here means UTF-16 with the low byte first: "a" becomes 61 00, which encodes as
    // "YQA=". UTF-8 would give "YQ==".
    EXPECT_EQ(E::Base64Encode("a", TextEncoding::Unicode), "YQA=");
    for (TextEncoding encoding : {TextEncoding::UTF8, TextEncoding::Unicode}) {
        // The emoji lies beyond 16 bits, so it needs a surrogate pair in UTF-16 and four bytes in
        // UTF-8.
        const std::string text = "héllo 中文 🎮";
        EXPECT_EQ(E::Base64Decode(E::Base64Encode(text, encoding), encoding), text);
    }
    // 0xFF cannot occur in UTF-8, so it decodes to the replacement character U+FFFD, written as EF
    // BF BD.
    EXPECT_EQ(E::Base64Decode("/w=="), "\xEF\xBF\xBD"); // a lone 0xFF byte
    // Unlike the bridge's DecodeBase64, which falls back to an empty string, this one throws.
    EXPECT_THROW(E::Base64Decode("not base64"), std::invalid_argument);
}

TEST(ZKCoreUtilsLocal, ChineseUserIsSimplifiedChineseOnly) {
    PublisherWorld world;
    const std::vector<std::pair<SystemLanguage, bool>> cases = {{SystemLanguage::ChineseSimplified, true},
                                                                {SystemLanguage::ChineseTraditional, false},
                                                                {SystemLanguage::English, false}};
    for (const auto& [language, chinese] : cases) {
        world.device().SetLanguage(language);
        EXPECT_EQ(ZKCoreUtils::isChineseUser(world), chinese) << SystemLanguageName(language);
    }
}

TEST(GameConstsLinks, FollowThePlatformTheBundleIdAndThePrivacySwitch) {
    struct Case {
        PlatformKind platform;
        const char* fixture;
        std::string info, review, privacy;
    };
    const std::string home(GameConsts::PUBLISHER_HOME_URL);
    const std::string market = "market://details?id=org.vesk.test";
    const std::string ios =
        "itms-apps://itunes.apple.com/app/id" + std::string(GameConsts::IOS_APPSTORE_APP_ID);
    // The "missing" fixture leaves isCn at its default of true and gives the CN privacy page,
    // while "valid" turns it off and gives the global one. On iOS and the desktop the same "valid"
    // file makes no difference. The empty iOS review is a placeholder, since that link is checked
    // apart.
    const std::vector<Case> cases = {
        {PlatformKind::Android, "missing", market, market, std::string(GameConsts::PRIVACY_URL_CN)},
        {PlatformKind::Android, "valid", market, market, std::string(GameConsts::PRIVACY_URL_GLOBAL)},
        {PlatformKind::Ios, "valid", ios, "", std::string(GameConsts::PRIVACY_URL_IOS)},
        {PlatformKind::Desktop, "valid", home, home, home},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(PlatformName(c.platform)) + " " + c.fixture);
        PublisherWorld world(c.fixture, c.platform);
        // Set before the first link is requested, because the bundle id is kept from its first
        // read.
        world.device().SetAppId("org.vesk.test");
        EXPECT_EQ(GameConsts::GAME_INFO_URL(world), c.info);
        // The iOS review link is not compared in full; it has to use the store scheme and contain
        // the app id.
        if (c.platform == PlatformKind::Ios) {
            const std::string review = GameConsts::GAME_REVIEW_URL(world);
            EXPECT_EQ(review.rfind("itms-apps://", 0), 0u);
            EXPECT_NE(review.find(std::string(GameConsts::IOS_APPSTORE_APP_ID)), std::string::npos);
        } else {
            EXPECT_EQ(GameConsts::GAME_REVIEW_URL(world), c.review);
        }
        EXPECT_EQ(GameConsts::GAME_PP_URL(world), c.privacy);
    }
}

TEST(GameConstsLinks, TheBundleIdIsReadOnceAndKept) {
    PublisherWorld world;
    world.device().SetAppId("org.vesk.first");
    EXPECT_EQ(GameConsts::BUNDLE_ID(world), "org.vesk.first");
    // The first read fixed the value for this world, so a later change of the device's id has no
    // effect.
    world.device().SetAppId("org.vesk.second");
    EXPECT_EQ(GameConsts::BUNDLE_ID(world), "org.vesk.first");
}

} // namespace vesk::zkcoreutils_test

namespace vesk {
namespace {

TEST(ZKCoreUtilsBridge, OnlyThePublishersCommandNumbersAreBroadcast) {
    vesk::testing::PublisherWorld world;
    // The wildcard lets calls to the class succeed, so an accepted command does not end in an
    // exception and the counts below show what was sent.
    world.bridge().Answer(std::string(ZKCoreUtils::JAVA_CLASS), "*", BridgeValue{});
    // 999 and 1005 sit just outside the accepted range of 1000 to 1004, so an off-by-one at either
    // end is caught.
    for (int code : {999, 1005, -1, 0}) {
        ZKCoreUtils::BroadcastCommand(world, code, "x");
    }
    EXPECT_EQ(world.bridge().CallCount(ZKCoreUtils::JAVA_CLASS, "broadcastCommand"), 0u);
    EXPECT_TRUE(world.log().Contains("broadcast command 1005 is not one of ours, not sent"));
    for (int code = 1000; code <= 1004; ++code) {
        ZKCoreUtils::BroadcastCommand(world, code, "x");
    }
    // The five accepted numbers arrive one call each, and the four refused earlier have added
    // nothing to the count.
    EXPECT_EQ(world.bridge().CallCount(ZKCoreUtils::JAVA_CLASS, "broadcastCommand"), 5u);
}

} // namespace
} // namespace vesk
