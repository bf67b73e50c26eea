/*
 * Turns outside text into checked values for the framework's records and supplies the player id.
 * Text goes through Parse, which trims, limits and parses it; a record then calls ExpectObject and
 * one ReadMember per field. Bad input ends in a FrameworkJsonError, while a missing or null member
 * leaves the field as it was, so defaults must be set before reading.
 */
#include "publisher/framework/FrameworkUtils.h"

#include "platform/device/Utf.h"
#include "platform/device/Uuid.h"
#include "platform/engine/World.h"
#include "platform/json/JsonLimits.h"
#include "platform/save/Base64.h"
#include "publisher/framework/FrameworkContext.h"

#include <cmath>
#include <limits>

namespace vesk {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string MemberError(std::string_view name, std::string_view expected) {
    return "member \"" + std::string(name) + "\" is not " + std::string(expected);
}

// Gives null for a missing member, for a literal null and also when j is not an object. The last
// case would pass silently as "no members", which is why ExpectObject should come first.
const nlohmann::json* FindMember(const nlohmann::json& j, std::string_view name) {
    if (!j.is_object()) {
        return nullptr;
    }
    const auto it = j.find(name);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

// Desktop leaves the switch and shares the final return with any value that has no case.
std::string_view PlayerIdPrefix(PlatformKind platform) {
    switch (platform) {
    case PlatformKind::Ios:
        return "ios";
    case PlatformKind::Android:
        return "android";
    case PlatformKind::Desktop:
        break;
    }
    return "player";
}

} // namespace

// Loops because joined or re-saved files can carry several marks in a row; both ends are cleared.
// The result is a view into the caller's text and must not outlive it.
std::string_view FrameworkUtils::TrimByteOrderMarks(std::string_view text) {
    while (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    while (text.ends_with(kByteOrderMark)) {
        text.remove_suffix(kByteOrderMark.size());
    }
    return text;
}

// Blank input gives a null value instead of an error. A caller that needs a record still notices,
// since ExpectObject refuses null.
nlohmann::json FrameworkUtils::Parse(std::string_view json) {
    const std::string_view text = TrimByteOrderMarks(json);
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return nullptr; // nothing to read, like the literal null
    }
    // Package files and server replies alike: bounded before a tree is built.
    if (std::string over = CheckJsonLimits(text, kOutsideJsonLimits); !over.empty()) {
        throw FrameworkJsonError("JSON refused: " + over);
    }
    // The false turns off the parser's own exceptions; a failure comes back as a discarded value
    // and is reported below as the framework's error type.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        throw FrameworkJsonError("not valid JSON");
    }
    return parsed;
}

// Valid UTF-8 is copied unchanged. Other bytes are walked code point by code point and encoded
// again, and the reserved size is only a starting point, as the string can grow.
std::string FrameworkUtils::BytesToText(std::span<const uint8_t> bytes) {
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (IsValidUtf8(raw)) {
        return std::string(raw);
    }
    std::string text;
    text.reserve(raw.size());
    ForEachCodePoint(raw, [&text](char32_t c) { AppendUtf8(text, c); });
    return text;
}

// An empty optional means the Base64 could not be decoded. Decoded bytes that are not valid UTF-8
// are no failure; BytesToText rebuilds them.
std::optional<std::string> FrameworkUtils::DecodeBase64Text(std::string_view b) {
    const auto bytes = Base64::Decode(b);
    if (!bytes) {
        return std::nullopt;
    }
    return BytesToText(*bytes);
}

std::string FrameworkUtils::EncodeBase64Text(std::string_view text) {
    return Base64::Encode(text);
}

void FrameworkUtils::ExpectObject(const nlohmann::json& j, std::string_view record) {
    if (!j.is_object()) {
        throw FrameworkJsonError(std::string(record) + " is not a JSON object");
    }
}

void FrameworkUtils::ReadMember(const nlohmann::json& j, std::string_view name, bool& field) {
    if (const nlohmann::json* m = FindMember(j, name)) {
        if (!m->is_boolean()) {
            throw FrameworkJsonError(MemberError(name, "true or false"));
        }
        field = m->get<bool>();
    }
}

void FrameworkUtils::ReadMember(const nlohmann::json& j, std::string_view name, int& field) {
    if (const nlohmann::json* m = FindMember(j, name)) {
        if (!m->is_number_integer()) {
            throw FrameworkJsonError(MemberError(name, "a whole number"));
        }
        // Unsigned values are compared as unsigned first, because a huge one read as int64_t could
        // turn negative and seem to fit. 3000000000 is above 2147483647 and is refused; -5 takes
        // the signed branch and passes.
        const bool fits = m->is_number_unsigned()
                              ? m->get<uint64_t>() <= uint64_t{INT32_MAX}
                              : m->get<int64_t>() >= INT32_MIN && m->get<int64_t>() <= INT32_MAX;
        if (!fits) {
            throw FrameworkJsonError(MemberError(name, "a 32-bit number"));
        }
        field = static_cast<int>(m->get<int64_t>());
    }
}

void FrameworkUtils::ReadMember(const nlohmann::json& j, std::string_view name, float& field) {
    if (const nlohmann::json* m = FindMember(j, name)) {
        if (!m->is_number()) {
            throw FrameworkJsonError(MemberError(name, "a number"));
        }
        const double value = m->get<double>();
        // Checked as a double before narrowing: 1e39 is a valid double but lies beyond the float
        // maximum of about 3.4e38. Whole numbers are accepted too.
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
            throw FrameworkJsonError(MemberError(name, "a number within float range"));
        }
        field = static_cast<float>(value);
    }
}

void FrameworkUtils::ReadMember(const nlohmann::json& j, std::string_view name, std::string& field) {
    if (const nlohmann::json* m = FindMember(j, name)) {
        if (!m->is_string()) {
            throw FrameworkJsonError(MemberError(name, "a string"));
        }
        field = m->get<std::string>();
    }
}

// Returns the stored id if there is one; otherwise it joins the platform prefix and the hex digits
// of a new UUID, stores the result and flushes at once. An empty stored string counts as no id.
std::string FrameworkUtils::GetRandomUserId(World& world) {
    FrameworkContext& framework = FrameworkContext::Of(world);
    PrefsStore& prefs = framework.prefs();
    std::string id = prefs.GetString(kPlayerIdKey);
    if (!id.empty()) {
        // A stored id keeps the prefix it was made with.
        world.log().Info("[FrameworkUtils]" + id);
        return id;
    }
    // Never the World's seeded random: every install would get the same id.
    id = std::string(PlayerIdPrefix(framework.device().Platform())) +
         Uuid::NewV4(SystemRandomSource()).ToHex();
    prefs.SetString(kPlayerIdKey, id);
    // A failed flush is only logged, and the caller still gets a usable id.
    if (!prefs.Flush()) {
        world.log().Warning("[FrameworkUtils]player id could not be saved; a new one is made next start");
    }
    return id;
}

} // namespace vesk
