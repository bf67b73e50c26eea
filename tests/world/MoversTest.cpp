/*
 * Checks four components that move characters along x: one following a target, one pacing between
 * markers, one walking waypoints with work pauses, and one wandering at random. Each test places
 * its objects in a MoverWorld, configures the component through its public fields and advances
 * simulated time, then compares position and facing. Facing is read from the sign of the x scale:
 * in these tests -4 looks right and 4 looks left, unless the sprite is flipped. Position checks
 * allow a small tolerance where a mover stops or turns on a frame boundary.
 */
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/WaypointMover.h"
#include "support/TestWorld.h"
#include "world/FollowObject.h"
#include "world/MoveNPC.h"
#include "world/NormalMove.h"
#include "world/RandomMoveNPC.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vesk {
namespace {

using testing::TestWorld;

// A game manager with a bare player at the origin.
struct MoverWorld {
    TestWorld w;
    GameManager* gm = nullptr;
    GameObject* player = nullptr;
    MoverWorld() {
        // The manager gets its player inside the build bracket, so the reference is set before the
        // first frame runs.
        w.BeginBuild();
        gm = w.CreateObject("Managers")->AddComponent<GameManager>();
        player = w.CreateObject("Player");
        gm->Player = player;
        w.EndBuild();
        w.Frames(1);
    }
    float X(GameObject* o) const { return o->transform().position().x; }
};

TEST(FollowObject, WalksUpToTheMarginFacingItsTargetAndOnlyWhileFollowing) {
    MoverWorld m;
    GameObject* c = m.w.CreateObject("Companion");
    // The player stands at 0, so with a margin of 1.5 the walk from -4 should end near -1.5.
    c->transform().SetPosition({-4, 0, 0});
    auto* follow = c->AddComponent<FollowObject>();
    follow->FollowTarget = m.player;
    follow->Margin = 1.5f;
    follow->isFollow = false;
    m.w.Advance(2);
    EXPECT_FLOAT_EQ(m.X(c), -4); // not following

    follow->isFollow = true;
    m.w.Frames(1);
    EXPECT_GT(m.X(c), -4);
    EXPECT_FLOAT_EQ(c->transform().localScale.x, -4); // behind the target: faces right
    m.w.Advance(5);
    EXPECT_NEAR(m.X(c), -1.5f, 0.05f); // stops at the margin
    // Remembers the resting place to show that the companion stands still at the margin and does
    // not jitter around it.
    float stood = m.X(c);
    m.w.Advance(1);
    EXPECT_FLOAT_EQ(m.X(c), stood);

    // Past the target on the other side it turns round and comes back to the margin.
    c->transform().SetPosition({4, 0, 0});
    m.w.Frames(1);
    EXPECT_LT(m.X(c), 4);
    EXPECT_FLOAT_EQ(c->transform().localScale.x, 4);
    m.w.Advance(5);
    EXPECT_NEAR(m.X(c), 1.5f, 0.05f);

    // A flipped sprite faces the other way.
    follow->isFlip = true;
    // The same start as in the first walk, where the scale was -4; with isFlip on, the same
    // direction gives 4.
    c->transform().SetPosition({-4, 0, 0});
    m.w.Frames(1);
    EXPECT_FLOAT_EQ(c->transform().localScale.x, 4);
}

TEST(FollowObject, LeftFarBehindWithinTheMarginItIsPutNextToItsTarget) {
    MoverWorld m;
    GameObject* c = m.w.CreateObject("Companion");
    auto* follow = c->AddComponent<FollowObject>();
    follow->FollowTarget = m.player;
    follow->isFollow = true;
    follow->Margin = 1;
    // Within the margin on x but far off on y: put two units behind the target.
    c->transform().SetPosition({0.5f, 9, 0});
    m.w.Frames(1);
    EXPECT_EQ(c->transform().position(), (Vector3{-2, 0, 0}));
}

TEST(NormalMove, PacesBetweenItsMarkersTurningAtEach) {
    MoverWorld m;
    GameObject* left = m.w.CreateObject("Left");
    left->transform().SetPosition({-1, 0, 0});
    GameObject* right = m.w.CreateObject("Right");
    right->transform().SetPosition({1, 0, 0});
    GameObject* walker = m.w.CreateObject("Walker");
    auto* move = walker->AddComponent<NormalMove>();
    move->LeftMax = &left->transform();
    move->RightMax = &right->transform();
    m.w.Frames(1);
    EXPECT_FLOAT_EQ(walker->transform().localScale.x, -4);
    m.w.Advance(0.5);
    // One frame plus half a second at one unit per second, starting from 0.
    EXPECT_NEAR(m.X(walker), 0.5f + TestWorld::kFrame, 1e-4);
    // About 1.5 s in total: the walker reached the right marker at 1 s and is on its way back,
    // near 0.5.
    m.w.Advance(1);
    EXPECT_FALSE(move->MoveRight);
    EXPECT_FLOAT_EQ(walker->transform().localScale.x, 4);
    // A turn happens after the step that reaches the marker, so a little overshoot past 1 is
    // allowed.
    EXPECT_LE(m.X(walker), 1.02f);
    // About 4 s in total: it met the left marker at 3 s and is heading right again, near 0.
    m.w.Advance(2.5);
    EXPECT_TRUE(move->MoveRight);
    EXPECT_GE(m.X(walker), -1.02f);
}

TEST(MoveNPC, WalksTheWaypointsPausesToWorkAndGoesBackToItsStartWhenDisabled) {
    MoverWorld m;
    GameObject* npc = m.w.CreateObject("Worker");
    npc->transform().SetPosition({0, 0, 0});
    auto* path = npc->AddComponent<WaypointMover>();
    // The path is long enough that the walker does not reach its end during the test, so a stop
    // can only come from the work pause.
    path->points = {{0, 0, 0}, {10, 0, 0}};
    path->speed = 1;
    auto* mover = npc->AddComponent<MoveNPC>();
    // SetWorking has an effect only with this switch on; the next test leaves it off.
    mover->isWorking = true;
    m.w.Advance(2);
    EXPECT_TRUE(path->IsMoving());
    EXPECT_GT(m.X(npc), 1.5f);
    EXPECT_FLOAT_EQ(npc->transform().localScale.x, -4); // walking right

    mover->SetWorking();
    EXPECT_TRUE(mover->WorkPauseRunning());
    EXPECT_FALSE(path->IsMoving());
    float workedAt = m.X(npc);
    m.w.Advance(2.9);
    EXPECT_FLOAT_EQ(m.X(npc), workedAt); // at least 3 s of work
    mover->SetWorking();                 // no second pause while one runs
    // Now 10.1 s after the first SetWorking. If the second call had started a pause of its own,
    // the walk could still be halted here.
    m.w.Advance(7.2);
    EXPECT_TRUE(path->IsMoving());
    EXPECT_GT(m.X(npc), workedAt); // on from where the work began, not from the start
    // The walk is already on again while the pause may still count as running, so it gets another
    // moment to finish.
    m.w.Advance(1.1);
    EXPECT_FALSE(mover->WorkPauseRunning());

    // Disabling puts the object back at its start at once, with no frame in between, and stops the
    // path.
    npc->SetActive(false);
    EXPECT_EQ(npc->transform().position(), (Vector3{0, 0, 0}));
    EXPECT_FALSE(path->IsMoving());
}

TEST(MoveNPC, WithoutTheWorkSwitchItNeverStops) {
    MoverWorld m;
    GameObject* npc = m.w.CreateObject("Walker");
    auto* path = npc->AddComponent<WaypointMover>();
    path->points = {{0, 0, 0}, {10, 0, 0}};
    auto* mover = npc->AddComponent<MoveNPC>();
    m.w.Advance(1);
    mover->SetWorking();
    EXPECT_FALSE(mover->WorkPauseRunning());
    EXPECT_TRUE(path->IsMoving());
}

TEST(RandomMoveNPC, WandersOnlyWithinItsBoundsFacingWhereItGoes) {
    MoverWorld m;
    GameObject* npc = m.w.CreateObject("Wanderer");
    // Starts at y 2 so that any change to the height would show; the wandering may touch x alone.
    npc->transform().localPosition = {0, 2, 0};
    auto* wander = npc->AddComponent<RandomMoveNPC>();
    wander->Minx = -3;
    wander->Maxx = 3;
    wander->speed = 2;
    int walks = 0;
    // The handler captures a local by reference, so it is removed by its token once the counting
    // is done.
    auto token = wander->OnCompleteMoveEventHandler.Add([&walks] { walks++; });
    float lo = 0, hi = 0;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        m.w.Frames(1);
        float x = npc->transform().localPosition.x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        // Facing is compared with the goal in moveRand during a walk; between walks there is no
        // direction to check.
        if (wander->bMove) {
            bool right = wander->moveRand > x;
            EXPECT_FLOAT_EQ(npc->transform().localScale.x, right ? -4.f : 4.f);
        }
        EXPECT_FLOAT_EQ(npc->transform().localPosition.y, 2);
    }
    // Without several completed walks the bounds below would hold trivially.
    EXPECT_GT(walks, 2);
    EXPECT_GE(lo, -3);
    EXPECT_LE(hi, 3);
    wander->OnCompleteMoveEventHandler.Remove(token);

    // Paused between walks, none starts.
    while (wander->bMove) {
        m.w.Frames(1);
    }
    wander->forcePause = true;
    float x = npc->transform().localPosition.x;
    m.w.Advance(60);
    EXPECT_FALSE(wander->bMove);
    EXPECT_FLOAT_EQ(npc->transform().localPosition.x, x);
}

} // namespace
} // namespace vesk
