/*
 * Forwards static calls to a Java utility class over the device's AndroidBridge, and adds local
 * helpers for text encoding, hashing and configuration. The bridge is looked up from the World
 * passed in on every call, so no state is kept here between calls. Calls wrapped in Guarded give a
 * fallback when the bridge throws, while most of the others let the exception through. GetGameConf
 * joins both halves: it fetches the asset text over the bridge, parses it as JSON here, and falls
 * back to the default switches if either step gives nothing.
 */
#include "publisher/framework/ZKCoreUtils.h"

#include "platform/device/Checksum.h"
#include "platform/device/Utf.h"
#include "platform/engine/World.h"
#include "platform/save/Base64.h"
#include "publisher/framework/FrameworkContext.h"
#include "publisher/framework/FrameworkUtils.h"
#include "publisher/framework/GameConsts.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace vesk {

namespace {

// Serves two roles: the object argument that Activity() wraps, and the call target in JoinQQGroup.
constexpr std::string_view kActivityName = "currentActivity";

AndroidBridge& Bridge(World& world) {
    return FrameworkContext::Of(world).device().Bridge();
}

// The Android side's failures become the fallback; nothing is logged.
template <typename R, typename F>
R Guarded(R fallback, F&& call) {
    // R is deduced from the fallback as well as being the return type, so callers pass
    // std::string("unknown") and not a bare literal, which would make R a const char*. Only
    // exceptions derived from std::exception are caught.
    try {
        return call();
    } catch (const std::exception&) {
        return fallback;
    }
}

std::string Utf16LeBytes(std::string_view text) {
    std::string bytes;
    for (char16_t unit : Utf8ToUtf16(text)) {
        // Low byte first, without a byte order mark: "A" (U+0041) gives 41 00, and U+4E2D gives 2D
        // 4E. A character above U+FFFF is two units, so four bytes.
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

std::string TextFromUtf16Le(std::span<const uint8_t> bytes) {
    std::u16string units;
    // Testing i + 1 against the size, instead of i against size() - 1, keeps empty input from
    // wrapping the unsigned size around.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    std::string text = Utf16ToUtf8(units);
    // A byte left without its partner becomes one replacement character: 41 00 42 reads as "A"
    // followed by U+FFFD.
    if (bytes.size() % 2 != 0) {
        AppendUtf8(text, kReplacementCharacter);
    }
    return text;
}

} // namespace

// The JSON library finds this overload by argument-dependent lookup, so it has to stay in
// namespace vesk with ZKCoreUtils.
void from_json(const nlohmann::json& j, ZKCoreUtils::GameConf& conf) {
    FrameworkUtils::ExpectObject(j, "GameConf");
    FrameworkUtils::ReadMember(j, "ShowOskelAd", conf.ShowOskelAd);
    FrameworkUtils::ReadMember(j, "ShowExternalLinks", conf.ShowExternalLinks);
    FrameworkUtils::ReadMember(j, "ShowContact", conf.ShowContact);
    FrameworkUtils::ReadMember(j, "EnableFcm", conf.EnableFcm);
    FrameworkUtils::ReadMember(j, "IsCn", conf.IsCn);
}

// ---------------------------------------------------------------- Encrypter

std::string ZKCoreUtils::Encrypter::Base64Encode(std::string_view text, TextEncoding encoding) {
    try {
        return encoding == TextEncoding::Unicode ? Base64::Encode(Utf16LeBytes(text)) : Base64::Encode(text);
    } catch (const std::exception&) {
        // A caller can't tell this fallback from a result by type: it is the plain text, not
        // Base64.
        return std::string(text);
    }
}

std::string ZKCoreUtils::Encrypter::Base64Decode(std::string_view base64, TextEncoding encoding) {
    // Decoded outside the try block, so the invalid_argument below reaches the caller instead of
    // being turned into the fallback.
    const auto bytes = Base64::Decode(base64);
    if (!bytes) {
        throw std::invalid_argument("[ZKCoreUtils]Base64Decode: the text is not Base64");
    }
    try {
        return encoding == TextEncoding::Unicode ? TextFromUtf16Le(*bytes)
                                                 : FrameworkUtils::BytesToText(*bytes);
    } catch (const std::exception&) {
        // Reached only for valid Base64 whose bytes failed to convert; the caller gets the encoded
        // text back.
        return std::string(base64);
    }
}

// ---------------------------------------------------------------- Android calls

BridgeObject ZKCoreUtils::Activity() {
    return BridgeObject{std::string(kActivityName)};
}

void ZKCoreUtils::ShowAlertDialog(World& world, const std::string& title, const std::string& desc) {
    Device& device = FrameworkContext::Of(world).device();
    // Android shows the dialog and drops a failure, the desktop logs a warning, and any other
    // platform does nothing.
    if (device.IsAndroid()) {
        try {
            device.Bridge().CallVoid(JAVA_CLASS, "showAlertDialog", {Activity(), title, desc});
        } catch (const std::exception&) {
        }
    } else if (device.Platform() == PlatformKind::Desktop) {
        world.log().Warning("[" + title + "]" + desc);
    }
}

void ZKCoreUtils::BroadcastCommand(World& world, int code, const std::string& command) {
    // Only the publisher's own command numbers reach the Android side.
    if (code < GameConsts::OnLogin || code > GameConsts::ShowAchievement) {
        world.log().Error("[ZKCoreUtils] broadcast command " + std::to_string(code) +
                          " is not one of ours, not sent");
        return;
    }
    // Not guarded, so a bridge failure also passes through UnlockAchievement and ShowAchievement
    // to their callers.
    Bridge(world).CallVoid(JAVA_CLASS, "broadcastCommand", {Activity(), code, command});
}

void ZKCoreUtils::UnlockAchievement(World& world, const std::string& achievementId) {
    world.log().Info("UnlockAchievement: " + achievementId);
    BroadcastCommand(world, GameConsts::UnlockAchievement, achievementId);
}

void ZKCoreUtils::ShowAchievement(World& world) {
    BroadcastCommand(world, GameConsts::ShowAchievement, std::string());
}

std::string ZKCoreUtils::ShareText(std::string_view title, std::string_view desc, std::string_view url) {
    std::string text;
    if (!title.empty()) {
        text += "【";
        text += title;
        text += "】\n";
    }
    text += desc;
    // The space is added even when desc or url is empty: "D" with no url gives "D ".
    text += ' ';
    text += url;
    return text;
}

void ZKCoreUtils::SocialShare(World& world, const std::string& title, const std::string& desc,
                              const std::string& url, const std::string& imagePath) {
    Bridge(world).CallVoid(JAVA_CLASS, "openShareDialog",
                           {Activity(), ShareText(title, desc, url), imagePath});
}

std::string ZKCoreUtils::ReadTextFileFromAssets(World& world, const std::string& fileName) {
    return Guarded(std::string(), [&] {
        return Bridge(world).CallString(JAVA_CLASS, "readTextFileFromAssets", {Activity(), fileName});
    });
}

// The encoding runs on the Java side, unlike Encrypter::Base64Encode, which works locally. An
// empty result may mean empty input or a failed call.
std::string ZKCoreUtils::EncodeBase64(World& world, const std::string& value) {
    return Guarded(std::string(),
                   [&] { return Bridge(world).CallString(JAVA_CLASS, "encodeBase64", {value}); });
}

std::string ZKCoreUtils::DecodeBase64(World& world, const std::string& value) {
    return Guarded(std::string(),
                   [&] { return Bridge(world).CallString(JAVA_CLASS, "decodeBase64", {value}); });
}

std::string ZKCoreUtils::GetDeviceCRC(World& world) {
    return Guarded(std::string("unknown"),
                   [&] { return Bridge(world).CallString(JAVA_CLASS, "getDeviceCRC", {Activity()}); });
}

std::string ZKCoreUtils::GetAppName(World& world) {
    return Guarded(std::string("unknown"),
                   [&] { return Bridge(world).CallString(JAVA_CLASS, "getAppName", {Activity()}); });
}

std::string ZKCoreUtils::GetAppVersion(World& world) {
    return Guarded(std::string("unknown"),
                   [&] { return Bridge(world).CallString(JAVA_CLASS, "getAppVersion", {Activity()}); });
}

bool ZKCoreUtils::IsDebugVersion(World& world) {
    return Guarded(false, [&] { return Bridge(world).CallBool(JAVA_CLASS, "isDebugVersion", {Activity()}); });
}

bool ZKCoreUtils::JoinQQGroup(World& world) {
    // Addressed to the activity itself and not to JAVA_CLASS, so the activity isn't passed as an
    // argument.
    return Guarded(false, [&] { return Bridge(world).CallBool(kActivityName, "joinQQGroup"); });
}

bool ZKCoreUtils::IsAppOnDevice(World& world, const std::string& packageName) {
    // Not guarded: false is an answer from the Android side, and a failed call shows up as an
    // exception.
    return Bridge(world).CallBool(JAVA_CLASS, "isAppOnDevice", {Activity(), packageName});
}

void ZKCoreUtils::ExecApplicationQuit(World& world) {
    Bridge(world).CallVoid(JAVA_CLASS, "execApplicationQuit");
}

// ---------------------------------------------------------------- local

bool ZKCoreUtils::isChineseUser(World& world) {
    // Only Simplified Chinese counts; every other device language gives false.
    return FrameworkContext::Of(world).device().Language() == SystemLanguage::ChineseSimplified;
}

std::string ZKCoreUtils::GetMD5Hash(std::string_view msg) {
    return Md5::Hex(msg);
}

ZKCoreUtils::GameConf ZKCoreUtils::GetGameConf(World& world) {
    const std::string text = ReadTextFileFromAssets(world, std::string(kGameConfFile));
    // The guarded read turns a failure into empty text, so a missing file, an empty one and a
    // failed call all end here.
    if (text.empty()) {
        world.log().Info("[ZKCoreUtils]GameConf.json not found or empty, using the defaults");
        return GameConf{};
    }
    try {
        // value_or covers a parse that returns no value, and the catch below covers one that
        // throws; both end in the same defaults.
        return FrameworkUtils::JsonDeserialize<GameConf>(text).value_or(GameConf{});
    } catch (const std::exception& e) {
        world.log().Warning(std::string("[ZKCoreUtils]GameConf.json unreadable (") + e.what() +
                            "), using the defaults");
        return GameConf{};
    }
}

} // namespace vesk
