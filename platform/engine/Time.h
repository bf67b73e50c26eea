#pragma once

#include <cstdint>

namespace vesk {

// Frame timing as the game reads it. Inside a fixed step, deltaTime reads fixedDeltaTime and time
// reads the fixed-step clock.
struct Time {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    // Largest scaled time one frame may hand to the fixed steps.
    float maximumDeltaTime = 1.f / 3.f;
    double time = 0;
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double fixedTime = 0;
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

} // namespace vesk
