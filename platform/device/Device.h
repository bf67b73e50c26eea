#pragma once

#include "platform/device/Analytics.h"
#include "platform/device/AndroidBridge.h"
#include "platform/device/WallClock.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class Log;

enum class PlatformKind { Desktop, Android, Ios };
std::string_view PlatformName(PlatformKind kind);

enum class SystemLanguage {
    Unknown,
    English,
    Korean,
    Japanese,
    ChineseSimplified,
    ChineseTraditional,
    Spanish,
    Italian,
    French,
    German,
    Portuguese,
    Russian,
};
std::string_view SystemLanguageName(SystemLanguage language);

// A POSIX locale name ("zh_CN.UTF-8", "ko_KR", "zh_Hant_TW", "C") taken apart.
struct LocaleInfo {
    std::string language; // lower case, "zh"
    std::string script;   // "Hant", empty when not given
    std::string region;   // upper case, "CN", empty when not given
    SystemLanguage systemLanguage = SystemLanguage::Unknown;

    static LocaleInfo Parse(std::string_view name);
    // LC_ALL, then LC_MESSAGES, then LANG: the first that is set and not empty.
    static std::string FromEnvironment();
};

// A screenshot as the stub takes it: the screen's size, opaque black pixels.
struct ScreenCapture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Facts about the device the game runs on, and its few system services. Desktop by default;
// tests select Android to take the Android paths against the bridge's answer table.
class Device {
public:
    explicit Device(Log& log, std::string_view locale = LocaleInfo::FromEnvironment());

    PlatformKind Platform() const { return platform_; }
    void SetPlatform(PlatformKind kind) { platform_ = kind; }
    bool IsAndroid() const { return platform_ == PlatformKind::Android; }

    // Sets language and region together, as the system settings do.
    void SetLocale(std::string_view name);
    SystemLanguage Language() const { return language_; }
    void SetLanguage(SystemLanguage language) { language_ = language; }
    // Two-letter country code, upper case; empty when the locale names none.
    const std::string& Region() const { return region_; }
    void SetRegion(std::string region) { region_ = std::move(region); }

    const std::string& AppId() const { return appId_; }
    void SetAppId(std::string id) { appId_ = std::move(id); }
    const std::string& AppVersion() const { return appVersion_; }
    void SetAppVersion(std::string version) { appVersion_ = std::move(version); }

    // Records the link; nothing is launched. Empty links and links with blanks or control
    // characters are refused.
    bool OpenUrl(std::string_view url);
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    ScreenCapture CaptureScreen();
    int CaptureCount() const { return captures_; }

    WallClock& WallTime() { return wallClock_; }
    const WallClock& WallTime() const { return wallClock_; }
    AnalyticsSdk& Analytics() { return analytics_; }
    AndroidBridge& Bridge() { return bridge_; }

private:
    Log& log_;
    PlatformKind platform_ = PlatformKind::Desktop;
    SystemLanguage language_ = SystemLanguage::Unknown;
    std::string region_;
    std::string appId_ = "org.vesk.game";
    std::string appVersion_ = "1.0.0";
    std::vector<std::string> openedUrls_;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    int captures_ = 0;
    WallClock wallClock_;
    AnalyticsSdk analytics_;
    AndroidBridge bridge_;
};

} // namespace vesk
