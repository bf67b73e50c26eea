#pragma once

#include "platform/json/JsonLimits.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace vesk {

// A strict JSON reader for content files, several times quicker than nlohmann's parser on them
// and giving the same tree: the same grammar (RFC 8259, no comments), strings of valid UTF-8
// with their escapes decoded, integers as unsigned when not negative and as signed when negative
// (as a float when they do not fit), other numbers as doubles read by strtod, a repeated key's
// last value kept.
//
// It refuses, with false and `out` unspecified, every text nlohmann refuses, and some it would
// take (a byte-order mark, nesting past kMaxJsonReaderDepth, floats that do not fit): callers
// then parse with nlohmann, which also words the reason.
inline constexpr int kMaxJsonReaderDepth = 512;
bool ReadStrictJson(std::string_view text, nlohmann::json& out);

// The same, in the same pass also refusing a text that CheckJsonLimits would refuse (callers then
// check the limits on their own to word what the text exceeds).
bool ReadStrictJson(std::string_view text, const JsonLimits& limits, nlohmann::json& out);

} // namespace vesk
