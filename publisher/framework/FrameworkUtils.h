#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace vesk {

class World;

// A framework JSON text that does not read as the record asked for: not JSON at all, or a member
// of the wrong type. The message names the fault, never the text itself.
class FrameworkJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The framework's JSON reading and writing, and the persistent random player id.
//
// Records take part through nlohmann's ADL hooks: `from_json(const nlohmann::json&, T&)` for
// reading (ReadMember below gives the default mapping: a member under the field's name, a missing
// or null member keeping the field's default) and `to_json(nlohmann::ordered_json&, const T&)` for
// writing in field order (`to_json(nlohmann::json&, ...)` works too, with members sorted).
class FrameworkUtils {
public:
    FrameworkUtils() = delete;

    // The record in `json`, or none for the JSON literal null (or a text with nothing in it).
    // Byte-order marks at either end are ignored. Throws FrameworkJsonError: the caller decides
    // how to fall back.
    template <typename T>
    static std::optional<T> JsonDeserialize(std::string_view json) {
        const nlohmann::json parsed = Parse(json);
        if (parsed.is_null()) {
            return std::nullopt;
        }
        try {
            T value{};
            parsed.get_to(value);
            return value;
        } catch (const nlohmann::json::exception& e) {
            throw FrameworkJsonError(std::string("JSON does not fit the record: ") + e.what());
        }
    }

    // Base64 of UTF-8 JSON; none on any failure, and nothing logged.
    template <typename T>
    static std::optional<T> JsonDeserializeWithBase64(std::string_view b) {
        const std::optional<std::string> text = DecodeBase64Text(TrimByteOrderMarks(b));
        if (!text) {
            return std::nullopt;
        }
        try {
            return JsonDeserialize<T>(*text);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    // Indented (two spaces) when `isIntend`, else on one line without spaces between tokens.
    template <typename T>
    static std::string JsonSerialize(const T& inputClass, bool isIntend) {
        if constexpr (std::is_constructible_v<nlohmann::ordered_json, const T&>) {
            return Dump(nlohmann::ordered_json(inputClass), isIntend);
        } else {
            return Dump(nlohmann::json(inputClass), isIntend);
        }
    }

    // Base64 of the one-line JSON in UTF-8 without a byte-order mark; empty on any failure.
    template <typename T>
    static std::string JsonSerializeWithBase64(const T& inputClass) {
        try {
            return EncodeBase64Text(JsonSerialize(inputClass, false));
        } catch (const std::exception&) {
            return {};
        }
    }

    // The id under "player-uuid" in the per-user preferences; made ("android", "ios" or "player"
    // followed by 32 lower-case hexadecimal digits of a random UUID) and saved on first use.
    static std::string GetRandomUserId(World& world);

    // --- helpers for records and for the other framework readers
    static constexpr std::string_view kPlayerIdKey = "player-uuid";

    // `text` without U+FEFF characters at either end.
    static std::string_view TrimByteOrderMarks(std::string_view text);
    // Parses after trimming byte-order marks; FrameworkJsonError when it is no JSON.
    static nlohmann::json Parse(std::string_view json);
    // Bytes read as UTF-8; ill-formed sequences become U+FFFD.
    static std::string BytesToText(std::span<const uint8_t> bytes);

    // A record is a JSON object.
    static void ExpectObject(const nlohmann::json& j, std::string_view record);
    // Reads member `name` into `field` when present and not null; another type is FrameworkJsonError.
    static void ReadMember(const nlohmann::json& j, std::string_view name, bool& field);
    static void ReadMember(const nlohmann::json& j, std::string_view name, int& field);
    static void ReadMember(const nlohmann::json& j, std::string_view name, float& field);
    static void ReadMember(const nlohmann::json& j, std::string_view name, std::string& field);

private:
    template <typename Json>
    static std::string Dump(const Json& j, bool isIntend) {
        // Text that is not UTF-8 is written with replacement characters rather than failing.
        return j.dump(isIntend ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    static std::optional<std::string> DecodeBase64Text(std::string_view b);
    static std::string EncodeBase64Text(std::string_view text);
};

} // namespace vesk
