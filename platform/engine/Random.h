#pragma once

#include <cstdint>
#include <random>

namespace vesk {

// The World's seeded random source. Integer ranges exclude the upper bound; float ranges include it.
class Random {
public:
    explicit Random(uint32_t seed = 12345) : engine_(seed) {}
    void SetSeed(uint32_t seed) { engine_.seed(seed); }
    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    // In [0, 1].
    float value();
    uint32_t NextUInt() { return static_cast<uint32_t>(engine_()); }

private:
    std::mt19937 engine_;
};

} // namespace vesk
