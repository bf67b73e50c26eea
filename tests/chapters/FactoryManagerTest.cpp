/*
 * Checks that the factory manager's SetPosition stops his walk and puts him at one of two points,
 * chosen by a bool.
 */
#include "chapters/early/FactoryManagerController.h"
#include "platform/engine/GameObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace vesk::testing {
namespace {

TEST(FactoryManager, SetPositionEndsTheFollowAndPlacesHimAtStartOrAnchorRoom) {
    for (bool atStart : {true, false}) {
        SCOPED_TRACE(atStart);
        TestWorld w;
        auto* manager = w.CreateObject("FactoryManager")->AddComponent<FactoryManagerController>();
        Transform* start = &w.CreateObject("InitPos")->transform();
        start->SetPosition({-3, 1, 0});
        Transform* anchor = &w.CreateObject("AnchorPos")->transform();
        anchor->SetPosition({12, -2, 0});
        manager->InitPos = start;
        manager->AnchorPos = anchor;
        manager->isStartMove = true;
        // Called by name with a boxed bool, so the test also fails if the method cannot be reached
        // that way. isStartMove was set to true above to make its fall visible. True must give
        // (-3, 1) and false (12, -2); the points differ in both axes, so a mix-up shows.
        ASSERT_TRUE(w.CallMethod(*manager, "SetPosition", ArgValue{atStart}));
        EXPECT_FALSE(manager->isStartMove);
        Vector3 at = manager->transform().position();
        EXPECT_FLOAT_EQ(at.x, atStart ? -3.f : 12.f);
        EXPECT_FLOAT_EQ(at.y, atStart ? 1.f : -2.f);
    }
}

} // namespace
} // namespace vesk::testing
