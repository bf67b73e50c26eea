/*
 * Runs a buoyancy effector under the water component and checks that its density and flow change
 * on a timer and stay within bounds. A second world without water runs beside it as the baseline
 * for the shared random generator.
 */
#include "chapters/early/underWater.h"
#include "platform/engine/World.h"
#include "platform/physics/BuoyancyEffector2D.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <set>

namespace vesk {
namespace {

using testing::TestWorld;

TEST(UnderWater, DriftsEveryPointSevenSecondsWithinItsRangesAndLeavesTheSceneRandomAlone) {
    TestWorld w;
    TestWorld untouched;
    GameObject* water = w.CreateObject("Water");
    auto* effector = water->AddComponent<BuoyancyEffector2D>();
    // Both starting values lie outside the checked ranges (5 is above 1.4, 9 above 4), so an
    // effector that was never written to would fail.
    effector->density = 5;
    effector->flowMagnitude = 9;
    water->AddComponent<underWater>()->buoyancyEffector = effector;
    w.Frames(1);
    untouched.Frames(1);

    w.Advance(0.65);
    EXPECT_EQ(effector->density, 5); // nothing before the first 0.7 s
    std::set<float> densities;
    for (int i = 0; i < 10; ++i) {
        // Each advance spans one interval, giving ten samples.
        w.Advance(0.7);
        SCOPED_TRACE(i);
        EXPECT_GE(effector->density, 0.6f);
        EXPECT_LE(effector->density, 1.4f);
        EXPECT_GE(effector->flowMagnitude, -4.f);
        EXPECT_LE(effector->flowMagnitude, 4.f);
        densities.insert(effector->density);
    }
    EXPECT_GT(densities.size(), 5u); // it moves
    // The puzzles' seeded draws come out as in a world without water.
    EXPECT_EQ(w.random().NextUInt(), untouched.random().NextUInt());
}

} // namespace
} // namespace vesk
