/*
 * Times World::Step under two loads: many ticking components, and many suspended sequences on one
 * component. Each world is filled before the timed loop, so setup is not counted.
 */
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"

#include <benchmark/benchmark.h>

namespace {

class Ticker : public vesk::Component {
    VESK_COMPONENT(Ticker, vesk::Component)
public:
    int ticks = 0;
    void Update() override { ticks++; }
    void FixedUpdate() override { ticks++; }
};
VESK_DEFINE_COMPONENT(Ticker, "Ticker")

// One frame (with one fixed step) over 10,000 active behaviours.
void BM_FrameWith10kBehaviours(benchmark::State& state) {
    vesk::World world;
    for (int i = 0; i < 10000; ++i) {
        world.CreateObject("o")->AddComponent<Ticker>();
    }
    // An untimed first step keeps one-time work on the new components out of the measurement.
    world.Step(0.02f);
    for (auto _ : state) {
        world.Step(0.02f);
    }
}
BENCHMARK(BM_FrameWith10kBehaviours);

// At 1/60 per step, a wait of 1e9 needs 60 billion steps, so no sequence finishes during the run.
vesk::Sequence LongWait() {
    co_await vesk::Wait(1e9);
}

// One frame with 10,000 sequences waiting on Wait.
void BM_FrameWith10kWaitingSequences(benchmark::State& state) {
    vesk::World world;
    auto* host = world.CreateObject("host")->AddComponent<Ticker>();
    for (int i = 0; i < 10000; ++i) {
        host->StartSequence(LongWait());
    }
    for (auto _ : state) {
        world.Step(1.f / 60.f);
    }
}
BENCHMARK(BM_FrameWith10kWaitingSequences);

} // namespace
