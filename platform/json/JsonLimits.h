#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vesk {

// Bounds for a JSON text read from outside: checked on the raw text before any parser builds a
// tree, so a hostile file is refused in one pass without the memory a parsed tree would take.
struct JsonLimits {
    size_t maxBytes = 16u << 20;
    int maxDepth = 32;
    size_t maxItems = 100000;         // members of one object or items of one array
    size_t maxStringBytes = 1u << 20; // one string (key or value), as written, escapes included
};

// Every content JSON file (scenes, prefabs, animator controllers, the sound list, the term table):
// authored files hold a few hundred items at most and strings of a few hundred bytes.
inline constexpr JsonLimits kContentJsonLimits{
    .maxBytes = 16u << 20, .maxDepth = 256, .maxItems = 65536, .maxStringBytes = 256u << 10};

// JSON from the application package or a server reply.
inline constexpr JsonLimits kOutsideJsonLimits{
    .maxBytes = 8u << 20, .maxDepth = 64, .maxItems = 65536, .maxStringBytes = 1u << 20};

// Empty when the text keeps within the limits, else what it exceeds (in words).
std::string CheckJsonLimits(std::string_view text, const JsonLimits& limits);

} // namespace vesk
