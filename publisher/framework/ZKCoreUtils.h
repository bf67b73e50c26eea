#pragma once

#include "platform/device/AndroidBridge.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace vesk {

class World;

// Text encodings the Base64 helpers accept: UTF-8, or UTF-16 little-endian ("Unicode").
enum class TextEncoding { UTF8, Unicode };

// The framework's bridge to the publisher's Android utility class, and the framework
// configuration "GameConf.json" from the package assets.
//
// Calls marked guarded below swallow a failure of the Android side and give their fallback; the
// others let BridgeException reach the caller, whose guard logs it. On the desktop every call but
// the package-file read is unanswered, so the guarded ones give their fallbacks.
class ZKCoreUtils {
public:
    ZKCoreUtils() = delete;

    static constexpr std::string_view JAVA_CLASS = "com.velnor.zkjniutils.zkcoreutils.ZKCoreUtils";
    // The engine's Android player class; its static field "currentActivity" is the running activity.
    static constexpr std::string_view PLAYER_CLASS = "org.vesk.platform.VeskPlayer";
    static constexpr std::string_view kGameConfFile = "GameConf.json";

    // The framework switches. A member missing from the file keeps its default here.
    struct GameConf {
        bool ShowOskelAd = true;       // the cross-promotion panel may open
        bool ShowExternalLinks = true; // read by nothing yet
        bool ShowContact = true;       // read by nothing yet
        bool EnableFcm = false;        // the anti-addiction kit runs
        bool IsCn = true;              // which privacy page the Android build links

        bool operator==(const GameConf&) const = default;
    };

    class Encrypter {
    public:
        // Standard Base64 of the text in `encoding`; the input unchanged if that fails.
        static std::string Base64Encode(std::string_view text, TextEncoding encoding = TextEncoding::UTF8);
        // Back to text; std::invalid_argument for text that is no Base64; ill-formed bytes become U+FFFD.
        static std::string Base64Decode(std::string_view base64, TextEncoding encoding = TextEncoding::UTF8);
    };

    // The running activity, as passed to the utility class. Instance calls on it are addressed to
    // the bridge under the object's name.
    static BridgeObject Activity();

    // Guarded. On the desktop (the editor) logs the warning "[title]desc" instead.
    static void ShowAlertDialog(World& world, const std::string& title, const std::string& desc);
    // Only the command numbers of GameConsts (1000 to 1004) are sent; any other is logged.
    static void BroadcastCommand(World& world, int code, const std::string& command);
    // Broadcast 1003 with the id, after the log line.
    static void UnlockAchievement(World& world, const std::string& achievementId);
    // Broadcast 1004.
    static void ShowAchievement(World& world);
    static void SocialShare(World& world, const std::string& title, const std::string& desc,
                            const std::string& url, const std::string& imagePath);
    // "{desc} {url}" without a title, else "【{title}】\n{desc} {url}".
    static std::string ShareText(std::string_view title, std::string_view desc, std::string_view url);

    // Guarded: empty.
    static std::string ReadTextFileFromAssets(World& world, const std::string& fileName);
    static std::string EncodeBase64(World& world, const std::string& value);
    static std::string DecodeBase64(World& world, const std::string& value);
    // Guarded: "unknown".
    static std::string GetDeviceCRC(World& world);
    static std::string GetAppName(World& world);
    static std::string GetAppVersion(World& world);
    // Guarded: false.
    static bool IsDebugVersion(World& world);
    static bool JoinQQGroup(World& world);
    static bool IsAppOnDevice(World& world, const std::string& packageName);
    static void ExecApplicationQuit(World& world);

    static bool isChineseUser(World& world);
    // 32 lower-case hexadecimal digits of the MD5 of the UTF-8 bytes.
    static std::string GetMD5Hash(std::string_view msg);

    // Reads "GameConf.json" on every call. Missing, empty, not JSON, the wrong shape: the defaults
    // (logged, never shown).
    static GameConf GetGameConf(World& world);
};

void from_json(const nlohmann::json& j, ZKCoreUtils::GameConf& conf);

} // namespace vesk
