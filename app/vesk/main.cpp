#include "platform/engine/World.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

// The game executable: boots the main scene and steps it with the wall clock.
int main(int argc, char** argv) {
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::strtol(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: vesk [--frames N]\n");
            return 0;
        } else {
            std::fprintf(stderr, "vesk: unknown argument %s\n", argv[i]);
            return 2;
        }
    }

    vesk::World world;
    world.log().SetCapture(false);
    world.log().SetEcho([](const vesk::LogLine& line) { std::fprintf(stderr, "%s\n", line.text.c_str()); });
    world.RegisterScene("Vesk", [](vesk::World&) {});
    world.LoadScene("Vesk");

    if (frames >= 0) {
        for (long i = 0; i < frames && !world.HasQuit(); ++i) {
            world.Step(1.f / 60.f);
        }
        return 0;
    }

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!world.HasQuit()) {
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // A long stall (debugger, suspended terminal) must not fast-forward the game.
        world.Step(dt > 1.f / 3.f ? 1.f / 3.f : dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return 0;
}
