#pragma once

#include "platform/engine/World.h"

#include <cmath>
#include <string>

namespace vesk::testing {

// A World stepped at a fixed 1/60 s, with every caught exception turned into a test failure.
class TestWorld : public World {
public:
    static constexpr float kFrame = 1.f / 60.f;

    explicit TestWorld(uint32_t seed = 12345);

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Step(kFrame);
        }
    }
    // Whole frames covering `seconds` (1.5 s is 90 frames).
    void Advance(double seconds) { Frames(static_cast<int>(std::llround(seconds / kFrame))); }

    // Switch off for tests that provoke exceptions on purpose.
    void ExpectExceptions(bool expect) { expectExceptions_ = expect; }
    int CaughtExceptions() const { return caught_; }

private:
    bool expectExceptions_ = false;
    int caught_ = 0;
};

} // namespace vesk::testing
