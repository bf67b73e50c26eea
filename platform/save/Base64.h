#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// Standard Base64 (RFC 4648 alphabet "A-Za-z0-9+/", "=" padding, no line breaks).
struct Base64 {
    static std::string Encode(std::span<const uint8_t> bytes);
    static std::string Encode(std::string_view bytes);
    // Strict: the length must be a multiple of 4, only alphabet characters, "=" only as one or two
    // final characters, and the unused bits before the padding zero (the canonical text). Anything
    // else (whitespace included) gives nullopt and, when asked, the reason.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text, std::string* error = nullptr);
};

} // namespace vesk
