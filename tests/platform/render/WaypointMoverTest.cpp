/*
 * Runs a mover in small worlds and compares the frame of each waypoint and arrival event with the
 * frame its speed implies. A frame lasts 1/60 of a second here, so speed / 60 is the distance per
 * frame, and positions are checked with the same sum. The first test builds a scene of waypoint
 * objects and lets the mover start itself; the others use Walk, which sets a path of plain points,
 * records the events and leaves StartMove to the test.
 */
#include "platform/render/WaypointMover.h"
#include "RenderProbe.h"
#include "platform/engine/ListenerList.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace vesk::testing {
namespace {

// A walker on a path, with what it reached ("index@frame") and when it arrived.
struct Walk {
    // The listeners capture this, so a Walk must stay at the address where it was built, and no
    // frame may run once it is gone.
    explicit Walk(TestWorld& world, Vector3 at, std::vector<Vector3> path, float speed) : w(world) {
        GameObject* o = w.CreateObject("Walker");
        o->transform().localPosition = at;
        mover = o->AddComponent<WaypointMover>();
        mover->SetPath(std::move(path));
        mover->speed = speed;
        mover->onWaypoint.Add([this](int i) { reached.push_back(std::to_string(i) + "@" + Frame()); });
        mover->onArrived.Add([this] { arrived.push_back(Frame()); });
    }
    std::string Frame() const { return std::to_string(w.time().frameCount); }
    Vector3 At() const { return mover->transform().position(); }

    TestWorld& w;
    WaypointMover* mover = nullptr;
    std::vector<std::string> reached;
    std::vector<std::string> arrived;
};

TEST(WaypointMover, ReachesEachWaypointAtItsFrameAndCallsItsEventsOnce) {
    TestWorld w;
    w.BeginBuild();
    GameObject* o = w.CreateObject("Walker");
    // Off the path, so that x = 0.5 after eleven frames also shows the jump to waypoint 0.
    o->transform().localPosition = {5, 5, 0};
    auto* probe = o->AddComponent<RenderProbe>();
    auto* m = o->AddComponent<WaypointMover>();
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{1, 2, 0}}) {
        GameObject* wp = w.CreateObject("wp");
        wp->transform().localPosition = p;
        m->waypoints.emplace_back(&wp->transform());
    }
    m->speed = 3; // 0.05 a frame
    m->playOnStart = true;
    auto call = std::make_shared<ListenerList>();
    call->AddAuthored({Ref<Component>(probe), "Mark", ArgValue{std::string("wp1")}});
    // Events pair with waypoints by index: none for 0, the Mark call for 1. The list may be
    // shorter than the path, as waypoint 2 has no entry.
    m->events = {nullptr, call};
    std::vector<std::string> reached, arrived;
    auto frame = [&] { return std::to_string(w.time().frameCount); };
    m->onWaypoint.Add([&](int i) { reached.push_back(std::to_string(i) + "@" + frame()); });
    m->onArrived.Add([&] { arrived.push_back(frame()); });
    w.EndBuild();

    // Started in the first frame's Start and put on waypoint 0 there; it moves from the next frame.
    w.Frames(11);
    EXPECT_NEAR(o->transform().position().x, 0.5f, 1e-4);
    // The first leg takes 1 / 0.05 = 20 frames and ends at 21, the second takes 40 and ends at 61.
    // The 59 frames left would show a repeated event.
    w.Frames(109);
    EXPECT_EQ(reached, (std::vector<std::string>{"0@1", "1@21", "2@61"}));
    EXPECT_EQ(arrived, (std::vector<std::string>{"61"}));
    EXPECT_EQ(w.Context<CallLog>().lines, (std::vector<std::string>{"Walker.Mark:wp1@21"}));
    EXPECT_FALSE(m->IsMoving());
    EXPECT_NEAR(o->transform().position().y, 2, 1e-4);
}

TEST(WaypointMover, LoopTypesDecideWhatFollowsTheLastPoint) {
    struct Case {
        WaypointLoopType type;
        std::vector<std::string> reached;
        std::vector<std::string> arrived;
    };
    // Each leg takes 10 frames. Loop walks straight from point 2 to point 0, two units in 20
    // frames, hence 0@40 with no point 1 between. PingPong turns round and arrives at both ends.
    // The next arrival would be at 60, after the 55 frames run here.
    const Case cases[] = {
        {WaypointLoopType::Once, {"0@0", "1@10", "2@20"}, {"20"}},
        {WaypointLoopType::Loop, {"0@0", "1@10", "2@20", "0@40", "1@50"}, {"20"}},
        {WaypointLoopType::PingPong, {"0@0", "1@10", "2@20", "1@30", "0@40", "1@50"}, {"20", "40"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.type)));
        TestWorld w;
        Walk walk(w, {0, 0, 0}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 6); // 0.1 a frame
        walk.mover->loopType = c.type;
        walk.mover->StartMove();
        w.Frames(55);
        EXPECT_EQ(walk.reached, c.reached);
        EXPECT_EQ(walk.arrived, c.arrived);
    }
}

TEST(WaypointMover, MoveToPathStopStartAndPause) {
    TestWorld w;
    Walk walk(w, {-1, 0, 0}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 6);
    walk.mover->startPoint = 1;
    walk.mover->moveToPath = true;
    walk.mover->StartMove();
    // From x = -1 to the start point at x = 1 takes 20 frames, and the other 5 lead on to 1.5.
    // Point 0 is passed on the way without an event.
    w.Frames(25);
    EXPECT_EQ(walk.reached, (std::vector<std::string>{"1@20"}));
    // Stopped, it stays; started again, it walks back to the start point first.
    walk.mover->Stop();
    w.Frames(10);
    EXPECT_NEAR(walk.At().x, 1.5f, 1e-4);
    walk.mover->StartMove();
    // Half a unit back to point 1 takes 5 frames, from 35 to 40; the last leg ends at 50.
    w.Frames(15);
    EXPECT_EQ(walk.reached, (std::vector<std::string>{"1@20", "1@40", "2@50"}));

    // Without moveToPath a start puts it on the start point at once.
    walk.mover->moveToPath = false;
    walk.mover->StartMove();
    EXPECT_NEAR(walk.At().x, 1, 1e-4);
    w.Frames(5);
    walk.mover->Pause();
    // Paused frames raise the frame count but not the distance: 5 + 5 moving frames and 10 paused
    // ones put point 2 at 50 + 20 = 70.
    w.Frames(10);
    EXPECT_NEAR(walk.At().x, 1.5f, 1e-4);
    walk.mover->Resume();
    w.Frames(5);
    EXPECT_EQ(walk.reached, (std::vector<std::string>{"1@20", "1@40", "2@50", "1@50", "2@70"}));
    EXPECT_EQ(walk.arrived, (std::vector<std::string>{"50", "70"}));
}

TEST(WaypointMover, AStopFromAWaypointHandlerHoldsThere) {
    TestWorld w;
    Walk walk(w, {0, 0, 0}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 60); // a unit a frame
    walk.mover->onWaypoint.Add([&](int i) {
        // Point 2 is one frame further on, so the five frames would reach it if a stop made inside
        // the event were lost.
        if (i == 1) {
            walk.mover->Stop();
        }
    });
    walk.mover->StartMove();
    w.Frames(5);
    EXPECT_EQ(walk.reached, (std::vector<std::string>{"0@0", "1@1"}));
    EXPECT_NEAR(walk.At().x, 1, 1e-4);
    EXPECT_TRUE(walk.arrived.empty());

    // An empty path is refused.
    walk.mover->SetPath({});
    walk.mover->StartMove();
    EXPECT_FALSE(walk.mover->IsMoving());
    EXPECT_TRUE(w.log().Contains("WaypointMover of Walker has no path"));
}

} // namespace
} // namespace vesk::testing
