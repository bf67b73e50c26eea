/*
 * Splits a locale name into language, script and region, picks a supported language from them, and
 * keeps the device state built on that. Parsing normalizes letter case first, so the language
 * choice can compare exact strings. The device keeps the resulting language and region but not the
 * script, whose effect survives only in the choice between the two Chinese forms. Links and screen
 * captures stay in memory: one is appended to a list, the other is built from the stored screen
 * size.
 */
#include "platform/device/Device.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace vesk {

namespace {

constexpr int kMaxScreenSide = 8192;

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// True for an empty string too, so callers check the length as well. Only ASCII counts, whatever
// the process locale.
bool IsLetters(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// Expects the letter case that Parse produces: "zh", "Hant", "TW".
SystemLanguage LanguageOf(const LocaleInfo& l) {
    static constexpr std::array<std::pair<std::string_view, SystemLanguage>, 10> kByCode = {{
        {"en", SystemLanguage::English},
        {"ko", SystemLanguage::Korean},
        {"ja", SystemLanguage::Japanese},
        {"es", SystemLanguage::Spanish},
        {"it", SystemLanguage::Italian},
        {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},
        {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian},
        {"zh", SystemLanguage::ChineseSimplified},
    }};
    if (l.language == "zh") {
        if (l.script == "Hant") {
            return SystemLanguage::ChineseTraditional;
        }
        // The region decides only when no script is given: "zh_TW" is Traditional, but
        // "zh_Hans_TW" falls through to Simplified because its script is explicit.
        if (l.script.empty() && (l.region == "TW" || l.region == "HK" || l.region == "MO")) {
            return SystemLanguage::ChineseTraditional;
        }
        return SystemLanguage::ChineseSimplified;
    }
    for (const auto& [code, language] : kByCode) {
        if (l.language == code) {
            return language;
        }
    }
    return SystemLanguage::Unknown;
}

} // namespace

std::string_view PlatformName(PlatformKind kind) {
    switch (kind) {
    case PlatformKind::Desktop:
        return "desktop";
    case PlatformKind::Android:
        return "android";
    case PlatformKind::Ios:
        return "ios";
    }
    return "desktop";
}

std::string_view SystemLanguageName(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::Unknown:
        return "Unknown";
    case SystemLanguage::English:
        return "English";
    case SystemLanguage::Korean:
        return "Korean";
    case SystemLanguage::Japanese:
        return "Japanese";
    case SystemLanguage::ChineseSimplified:
        return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional:
        return "ChineseTraditional";
    case SystemLanguage::Spanish:
        return "Spanish";
    case SystemLanguage::Italian:
        return "Italian";
    case SystemLanguage::French:
        return "French";
    case SystemLanguage::German:
        return "German";
    case SystemLanguage::Portuguese:
        return "Portuguese";
    case SystemLanguage::Russian:
        return "Russian";
    }
    return "Unknown";
}

LocaleInfo LocaleInfo::Parse(std::string_view name) {
    LocaleInfo info;
    // Drop the encoding and modifier: "zh_CN.UTF-8@euro" -> "zh_CN".
    name = name.substr(0, std::min(name.find('.'), name.find('@')));
    size_t start = 0;
    // An empty name still enters the loop once, since start equals the size, and is rejected as a
    // language. After the last piece start is size + 1, which ends the loop. "zh_Hant_TW" yields
    // "zh", "Hant" and "TW" in three passes.
    for (int part = 0; start <= name.size() && part < 4; ++part) {
        const size_t end = std::min(name.find_first_of("_-", start), name.size());
        const std::string_view piece = name.substr(start, end - start);
        if (part == 0) {
            if (piece.size() < 2 || piece.size() > 3 || !IsLetters(piece)) {
                return LocaleInfo{}; // "C", "POSIX", empty or junk
            }
            for (char c : piece) {
                info.language.push_back(Lower(c));
            }
        } else if (piece.size() == 4 && IsLetters(piece) && info.script.empty() && info.region.empty()) {
            info.script.push_back(Upper(piece[0]));
            for (char c : piece.substr(1)) {
                info.script.push_back(Lower(c));
            }
        } else if (piece.size() == 2 && IsLetters(piece) && info.region.empty()) {
            info.region = {Upper(piece[0]), Upper(piece[1])};
        }
        start = end + 1;
    }
    // Must come after the loop, because Chinese needs the script and region as well as the
    // language.
    info.systemLanguage = LanguageOf(info);
    return info;
}

std::string LocaleInfo::FromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

Device::Device(Log& log, std::string_view locale) : log_(log), bridge_(log) {
    SetLocale(locale);
}

// Overwrites values set through SetLanguage or SetRegion. A name that cannot be parsed, such as
// "C", resets them to Unknown and an empty region.
void Device::SetLocale(std::string_view name) {
    const LocaleInfo info = LocaleInfo::Parse(name);
    language_ = info.systemLanguage;
    region_ = info.region;
}

bool Device::OpenUrl(std::string_view url) {
    // The cast keeps UTF-8 bytes acceptable: where char is signed, bytes from 0x80 up would be
    // negative and count as control characters.
    const bool bad = url.empty() || std::any_of(url.begin(), url.end(), [](char c) {
                         return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f;
                     });
    if (bad) {
        log_.Warning("[Device] refused to open a malformed link");
        return false;
    }
    openedUrls_.emplace_back(url);
    return true;
}

void Device::SetScreenSize(int width, int height) {
    // Zero and negative sizes become 1, so a capture has at least one pixel. At 8192 by 8192 it
    // takes 268,435,456 bytes.
    screenWidth_ = std::clamp(width, 1, kMaxScreenSide);
    screenHeight_ = std::clamp(height, 1, kMaxScreenSide);
}

ScreenCapture Device::CaptureScreen() {
    ++captures_;
    ScreenCapture shot;
    shot.width = screenWidth_;
    shot.height = screenHeight_;
    shot.rgba.assign(static_cast<size_t>(screenWidth_) * static_cast<size_t>(screenHeight_) * 4, 0);
    // Alpha is the fourth byte of each pixel, so the walk starts at index 3; the colour bytes stay
    // 0.
    for (size_t i = 3; i < shot.rgba.size(); i += 4) {
        shot.rgba[i] = 255;
    }
    return shot;
}

} // namespace vesk
