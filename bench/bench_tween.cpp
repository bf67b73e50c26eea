#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.f / 60;

// The same 10,000 objects without tweens: what the frame costs anyway.
void BM_FrameWith10kObjectsNoTweens(benchmark::State& state) {
    vesk::World world;
    for (int i = 0; i < kTweens; ++i) {
        world.CreateObject("o");
    }
    world.Step(kFrame);
    for (auto _ : state) {
        world.Step(kFrame);
    }
}
BENCHMARK(BM_FrameWith10kObjectsNoTweens)->Unit(benchmark::kMicrosecond);

// One frame with 10,000 running local moves (endless yoyo loops, so none ends during the run);
// also at 1,000, where everything stays in the caches.
void BM_FrameWithTransformTweens(benchmark::State& state) {
    vesk::World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto& t = world.CreateObject("o")->transform();
        vesk::tween::LocalMove(t, {static_cast<float>(i % 100), 5}, 1.f + static_cast<float>(i % 7) * 0.1f)
            .SetLoops(-1, vesk::LoopType::Yoyo);
    }
    world.Step(kFrame);
    for (auto _ : state) {
        world.Step(kFrame);
    }
}
BENCHMARK(BM_FrameWithTransformTweens)->Arg(1000)->Arg(kTweens)->Unit(benchmark::kMicrosecond);

// 10,000 float tweens through getters and setters on one owner.
void BM_FrameWith10kAccessorTweens(benchmark::State& state) {
    vesk::World world;
    auto* owner = world.CreateObject("owner");
    auto values = std::make_unique<std::vector<float>>(kTweens, 0.f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &(*values)[static_cast<size_t>(i)];
        vesk::tween::To(
            *owner, [v] { return *v; }, [v](float x) { *v = x; }, 1.f, 2.f)
            .SetLoops(-1, vesk::LoopType::Restart)
            .SetEase(vesk::Ease::OutBack);
    }
    world.Step(kFrame);
    for (auto _ : state) {
        world.Step(kFrame);
    }
    benchmark::DoNotOptimize(values->data());
}
BENCHMARK(BM_FrameWith10kAccessorTweens)->Unit(benchmark::kMicrosecond);

// 1,000 endless sequences of ten moves each: 10,000 tweens driven through their sequences.
void BM_FrameWith1kSequencesOf10(benchmark::State& state) {
    vesk::World world;
    for (int i = 0; i < kTweens / 10; ++i) {
        auto& t = world.CreateObject("o")->transform();
        vesk::TweenSequence s = vesk::tween::NewSequence(world);
        for (int k = 0; k < 10; ++k) {
            s.Append(vesk::tween::LocalMoveX(t, static_cast<float>(k), 0.1f));
        }
        s.SetLoops(-1, vesk::LoopType::Restart);
    }
    world.Step(kFrame);
    for (auto _ : state) {
        world.Step(kFrame);
    }
}
BENCHMARK(BM_FrameWith1kSequencesOf10)->Unit(benchmark::kMicrosecond);

} // namespace
