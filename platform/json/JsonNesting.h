#pragma once

#include <string_view>

namespace vesk {

// Whether a JSON text nests arrays and objects no deeper than `limit`, read from the raw text so no
// parser or reader recurses without bound on hostile input.
bool JsonNestingWithin(std::string_view text, int limit);

} // namespace vesk
