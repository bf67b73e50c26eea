/*
 * Turns each 32-bit draw into a bounded int or float.
 */
#include "platform/engine/Random.h"

namespace vesk {

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range takes no draw, so the random sequence does not advance.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the spread even without the platform's distribution classes.
    uint64_t r = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

float Random::value() {
    // Dividing by the largest draw, 2^32 - 1, makes exactly 1 reachable.
    return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0);
}

} // namespace vesk
