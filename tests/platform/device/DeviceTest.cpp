/*
 * Covers the device facts a game asks for: locale, platform, app identity, links, screen and
 * analytics, and the clock with its calendar. The Device answers from values set on it and keeps
 * what was done to it, so tests can read back opened links, captures and events. The WallClock
 * converts between Unix seconds and calendar fields, either on real time or frozen at a chosen
 * moment in a chosen zone.
 */
#include "platform/device/Device.h"
#include "platform/device/WallClock.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesk {
namespace {

TEST(Locale, PosixNamesTable) {
    struct Case {
        std::string name;
        std::string language;
        std::string region;
        SystemLanguage system;
    };
    // For Chinese, a script tag outranks the region: zh_Hant_CN is Traditional and zh_Hans_HK
    // Simplified. Without a script, TW and HK mean Traditional, while CN or no region means
    // Simplified. Letter case is normalised and the encoding and modifier are dropped. A
    // well-formed language without its own SystemLanguage value, such as fil, keeps its codes and
    // maps to Unknown; names like C or 12_34 leave both codes empty.
    const std::vector<Case> cases = {
        {"zh_CN.UTF-8", "zh", "CN", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", "zh", "TW", SystemLanguage::ChineseTraditional},
        {"zh_HK", "zh", "HK", SystemLanguage::ChineseTraditional},
        {"zh_Hant_CN", "zh", "CN", SystemLanguage::ChineseTraditional},
        {"zh_Hans_HK", "zh", "HK", SystemLanguage::ChineseSimplified},
        {"zh", "zh", "", SystemLanguage::ChineseSimplified},
        {"ko_KR.UTF-8", "ko", "KR", SystemLanguage::Korean},
        {"en_US.ISO-8859-1@euro", "en", "US", SystemLanguage::English},
        {"pt-br", "pt", "BR", SystemLanguage::Portuguese},
        {"JA_jp", "ja", "JP", SystemLanguage::Japanese},
        {"fil_PH", "fil", "PH", SystemLanguage::Unknown},
        {"C", "", "", SystemLanguage::Unknown},
        {"C.UTF-8", "", "", SystemLanguage::Unknown},
        {"POSIX", "", "", SystemLanguage::Unknown},
        {"", "", "", SystemLanguage::Unknown},
        {"_", "", "", SystemLanguage::Unknown},
        {"12_34", "", "", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        const LocaleInfo info = LocaleInfo::Parse(c.name);
        EXPECT_EQ(info.language, c.language) << c.name;
        EXPECT_EQ(info.region, c.region) << c.name;
        EXPECT_EQ(info.systemLanguage, c.system) << c.name;
    }
}

TEST(DeviceFacts, DefaultsAndSettings) {
    Log log;
    Device device(log, "zh_CN.UTF-8");
    EXPECT_EQ(device.Platform(), PlatformKind::Desktop);
    EXPECT_FALSE(device.IsAndroid());
    EXPECT_EQ(device.Language(), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(device.Region(), "CN");
    device.SetPlatform(PlatformKind::Android);
    EXPECT_TRUE(device.IsAndroid());
    EXPECT_EQ(PlatformName(device.Platform()), "android");
    // Replaces language and region together, while SetRegion below changes the region and leaves
    // the language Korean.
    device.SetLocale("ko_KR");
    EXPECT_EQ(device.Language(), SystemLanguage::Korean);
    EXPECT_EQ(device.Region(), "KR");
    device.SetRegion("US");
    EXPECT_EQ(device.Region(), "US");
    EXPECT_EQ(device.Language(), SystemLanguage::Korean);
    device.SetAppId("org.example.app");
    device.SetAppVersion("3.2");
    EXPECT_EQ(device.AppId(), "org.example.app");
    EXPECT_EQ(device.AppVersion(), "3.2");
}

TEST(DeviceFacts, UrlOpenerRecordsAndRefusesMalformedLinks) {
    Log log;
    Device device(log, "en_US");
    EXPECT_TRUE(device.OpenUrl("market://details?id=org.example"));
    EXPECT_TRUE(device.OpenUrl("https://example.org/?q=%20"));
    EXPECT_FALSE(device.OpenUrl(""));
    // A space is enough to refuse a link, as is the newline in the next one, whereas the escaped
    // %20 above passes.
    EXPECT_FALSE(device.OpenUrl("https://example.org/ && reboot"));
    EXPECT_FALSE(device.OpenUrl("https://example.org/\nx"));
    // Refused links leave no trace in the list.
    EXPECT_EQ(device.OpenedUrls(),
              (std::vector<std::string>{"market://details?id=org.example", "https://example.org/?q=%20"}));
}

TEST(DeviceFacts, ScreenCaptureStubHasTheScreenSize) {
    Log log;
    Device device(log, "");
    device.SetScreenSize(4, 3);
    const ScreenCapture shot = device.CaptureScreen();
    EXPECT_EQ(shot.width, 4);
    EXPECT_EQ(shot.height, 3);
    // Four bytes per pixel: 4 * 3 * 4 = 48. Each pixel's fourth byte is alpha, so the first pixel
    // is opaque with no red.
    ASSERT_EQ(shot.rgba.size(), 48u);
    EXPECT_EQ(shot.rgba[3], 255);
    EXPECT_EQ(shot.rgba[0], 0);
    // Each side is clamped on its own to the range 1 to 8192, so a capture cannot get an empty or
    // huge buffer. Resizing does not count as a capture.
    device.SetScreenSize(-5, 100000);
    EXPECT_EQ(device.ScreenWidth(), 1);
    EXPECT_EQ(device.ScreenHeight(), 8192);
    EXPECT_EQ(device.CaptureCount(), 1);
}

TEST(DeviceFacts, AnalyticsFakeKeepsEventsAndParamOrder) {
    Log log;
    Device device(log, "");
    AnalyticsSdk& sdk = device.Analytics();
    sdk.EnableExceptionReports(true);
    sdk.StartTracking("app-1", "channel-1");
    sdk.RegisterAccount("androidabc", 0, "anonymous");
    sdk.TrackEvent("Part_1_SeaweedQuestComplete");
    sdk.TrackEvent(
        AnalyticsEvent{"adevent", "inst", {{"ad_inst_show_success", int64_t{0}}, {"b", std::string("x")}}});
    EXPECT_TRUE(sdk.Started());
    EXPECT_EQ(sdk.ChannelId(), "channel-1");
    EXPECT_EQ(sdk.AccountId(), "androidabc");
    // Starting the tracking and registering the account are not events; only the two TrackEvent
    // calls count.
    ASSERT_EQ(sdk.Events().size(), 2u);
    // Last returns a pointer, so it is checked before use.
    const AnalyticsEvent* last = sdk.Last();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->label, "inst");
    ASSERT_EQ(last->params.size(), 2u);
    EXPECT_EQ(last->params[0].first, "ad_inst_show_success");
    // The parameter was given as int64_t{0}, and std::get throws if the stored alternative is any
    // other type.
    EXPECT_EQ(std::get<int64_t>(last->params[0].second), 0);
    EXPECT_EQ(last->params[1].first, "b");
    EXPECT_EQ(sdk.Count("adevent"), 1u);
}

TEST(WallClockCalendar, UnixTimesAndDatesTable) {
    struct Case {
        int64_t unix;
        CivilTime utc;
    };
    // The last field is the weekday, with Sunday as 0: 1 January 1970 was a Thursday, 4. Times
    // before 1970 must round down to the earlier day: -1 is the last second of 31 December 1969,
    // not a moment in day zero. The year 2000 is a leap year although it divides by 100.
    const std::vector<Case> cases = {
        {0, {1970, 1, 1, 0, 0, 0, 4}},          {-1, {1969, 12, 31, 23, 59, 59, 3}},
        {-86400, {1969, 12, 31, 0, 0, 0, 3}},   {951782400, {2000, 2, 29, 0, 0, 0, 2}},
        {1709251200, {2024, 3, 1, 0, 0, 0, 5}}, {4102444799, {2099, 12, 31, 23, 59, 59, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WallClock::ToUtc(c.unix), c.utc) << c.unix;
        EXPECT_EQ(WallClock::FromUtc(c.utc), c.unix) << c.unix;
    }
    // Out-of-range fields roll over.
    EXPECT_EQ(WallClock::FromUtc({2024, 2, 28, 25, 0, 0, 0}), WallClock::FromUtc({2024, 2, 29, 1, 0, 0, 0}));
    // Month 13 is January of the next year, and month 0 below is December of the year before.
    EXPECT_EQ(WallClock::FromUtc({2023, 13, 1, 0, 0, 0, 0}), WallClock::FromUtc({2024, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(WallClock::FromUtc({2024, 0, 1, 0, 0, 0, 0}), WallClock::FromUtc({2023, 12, 1, 0, 0, 0, 0}));
}

TEST(WallClockCalendar, FrozenClockInAFixedZone) {
    WallClock clock;
    EXPECT_TRUE(clock.IsReal());
    // The offset is in seconds east of UTC, so 12:30 UTC reads as 20:30 here.
    clock.SetTimeZone(8 * 3600, "CST");
    clock.SetNow(1709251200 + 12 * 3600 + 30 * 60); // 2024-03-01 12:30 UTC
    EXPECT_FALSE(clock.IsReal());
    EXPECT_EQ(clock.TimeZoneName(), "CST");
    EXPECT_EQ(clock.UtcOffsetAt(0), 8 * 3600);
    const CivilTime local = clock.NowLocal();
    EXPECT_EQ(local, (CivilTime{2024, 3, 1, 20, 30, 0, 5}));
    // Today at 20:58 local, as a Unix time.
    CivilTime at = local;
    at.minute = 58;
    // FromLocal reads the fields in the clock's zone: 20:58 less 20:30 is 28 minutes. Reading them
    // as UTC would be eight hours off.
    EXPECT_EQ(clock.FromLocal(at) - clock.NowSeconds(), 28 * 60);
    // Local midnight crosses the UTC date.
    clock.Advance(4 * 3600);
    // Now 16:30 UTC, which is 00:30 on the 2nd at +8 hours, while the UTC day is still the 1st.
    EXPECT_EQ(clock.NowLocal().day, 2);
    EXPECT_EQ(WallClock::ToUtc(clock.NowSeconds()).day, 1);
    // A zone change moves the local fields, not the instant: 16:30 UTC becomes 11:30 on the 1st.
    clock.SetTimeZone(-5 * 3600);
    EXPECT_EQ(clock.NowLocal(), (CivilTime{2024, 3, 1, 11, 30, 0, 5}));
    clock.UseRealTime();
    EXPECT_TRUE(clock.IsReal());
}

} // namespace
} // namespace vesk
