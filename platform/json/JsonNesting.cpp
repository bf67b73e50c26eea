/*
 * Answers the nesting question by running CheckJsonLimits with its size, item and string bounds
 * set to the largest size_t, which leaves depth to decide.
 */
#include "platform/json/JsonNesting.h"

#include "platform/json/JsonLimits.h"

#include <limits>

namespace vesk {

bool JsonNestingWithin(std::string_view text, int limit) {
    JsonLimits depthOnly;
    depthOnly.maxBytes = std::numeric_limits<size_t>::max();
    depthOnly.maxDepth = limit;
    depthOnly.maxItems = std::numeric_limits<size_t>::max();
    depthOnly.maxStringBytes = std::numeric_limits<size_t>::max();
    return CheckJsonLimits(text, depthOnly).empty();
}

} // namespace vesk
