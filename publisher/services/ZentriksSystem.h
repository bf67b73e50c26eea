#pragma once

namespace vesk {

class World;

// The framework's switches: the one start of its services, and the framework pause that stops
// game time (the Android ad layer switches it around full-screen ads).
class ZentriksSystem {
public:
    ZentriksSystem() = delete;

    static void InitAllSystem(World& world);
    // A second switch-on while paused keeps the time scale saved by the first, so one switch-off
    // always brings back the time from before the pause.
    static void SetGamePauseActive(World& world, bool pause);
    static bool IsGamePause(World& world);
};

} // namespace vesk
