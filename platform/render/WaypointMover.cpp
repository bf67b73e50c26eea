/*
 * Moves an object along a path at constant speed and raises events at the points. StartMove picks
 * the first target, Update spends each frame's distance towards it, and Reach fires the handlers
 * and chooses the next target. Handlers may restart, stop or destroy the mover, so StartMove and
 * Stop bump serial_ and Reach gives up once that number or the object has changed.
 */
#include "platform/render/WaypointMover.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/ListenerTraits.h"
#include "platform/engine/World.h"

#include <algorithm>

namespace vesk {

namespace {
// Positions are floats; a point this close counts as reached.
constexpr float kReach = 1e-4f;
} // namespace

VESK_DEFINE_COMPONENT(WaypointMover, "WaypointMover")

void WaypointMover::Bind(ClassBuilder& b) {
    b.Field("waypoints", &WaypointMover::waypoints);
    b.Field("points", &WaypointMover::points);
    b.Field("speed", &WaypointMover::speed);
    b.Field("loopType", &WaypointMover::loopType);
    b.Field("startPoint", &WaypointMover::startPoint);
    b.Field("moveToPath", &WaypointMover::moveToPath);
    b.Field("playOnStart", &WaypointMover::playOnStart);
    b.Field("events", &WaypointMover::events);
    b.Method("StartMove", &WaypointMover::StartMove);
    b.Method("Stop", &WaypointMover::Stop);
    b.Method("Pause", &WaypointMover::Pause);
    b.Method("Resume", &WaypointMover::Resume);
}

int WaypointMover::PointCount() const {
    return static_cast<int>(waypoints.empty() ? points.size() : waypoints.size());
}

Vector3 WaypointMover::PointAt(int index) const {
    if (index < 0 || index >= PointCount()) {
        return transform().position();
    }
    const auto i = static_cast<size_t>(index);
    if (waypoints.empty()) {
        return points[i];
    }
    // A waypoint that is gone is where the mover stands: it is passed at once.
    Transform* t = waypoints[i].Get();
    return t ? t->position() : transform().position();
}

void WaypointMover::SetPath(std::vector<Vector3> worldPoints) {
    // Transforms take precedence over plain points, so they must go for the new path to count.
    waypoints.clear();
    points = std::move(worldPoints);
}

void WaypointMover::Start() {
    if (playOnStart) {
        StartMove();
    }
}

void WaypointMover::StartMove() {
    const int n = PointCount();
    if (n == 0) {
        world().log().Warning("WaypointMover of " + gameObject().Path() + " has no path");
        return;
    }
    serial_++;
    moving_ = true;
    paused_ = false;
    direction_ = 1;
    // A start index outside the path is pulled to its nearest end: 7 on a path of three points
    // becomes 2.
    target_ = std::clamp(startPoint, 0, n - 1);
    startedFrame_ = world().time().frameCount;
    // Placed directly, the object has reached its first point, so the handlers run inside this
    // call.
    if (!moveToPath) {
        transform().SetPosition(PointAt(target_));
        Reach(target_);
    }
}

void WaypointMover::Stop() {
    serial_++;
    moving_ = false;
    paused_ = false;
}

void WaypointMover::Pause() {
    // serial_ stays as it is, so a handler that pauses still lets Reach set the next target for
    // Resume.
    paused_ = true;
}

void WaypointMover::Resume() {
    if (paused_) {
        paused_ = false;
        startedFrame_ = world().time().frameCount;
    }
}

bool WaypointMover::Reach(int index) {
    Ref<WaypointMover> self(this);
    const uint64_t serial = serial_;
    World& w = world();
    // Tests self before reading the serial, because a handler may have destroyed the mover.
    auto still = [&] { return self && self->serial_ == serial; };
    if (static_cast<size_t>(index) < events.size() && events[static_cast<size_t>(index)]) {
        // The list may be replaced by a handler; hold it while it runs.
        std::shared_ptr<ListenerList> calls = events[static_cast<size_t>(index)];
        calls->Invoke(w);
        if (!still()) {
            return false;
        }
    }
    onWaypoint.RaiseWith([&](auto&& call) { w.Guard(self.Get(), "onWaypoint", call); }, index);
    if (!still()) {
        return false;
    }
    // Counted after the handlers, which may have changed the path.
    const int n = PointCount();
    int next = index + direction_;
    if (next < 0 || next >= n) {
        if (loopType == WaypointLoopType::Once || n < 2) {
            // The state is settled before onArrived, so a StartMove made by a handler is not
            // overwritten.
            moving_ = false;
            target_ = index;
            onArrived.RaiseWith([&](auto&& call) { w.Guard(self.Get(), "onArrived", call); });
            return false;
        }
        onArrived.RaiseWith([&](auto&& call) { w.Guard(self.Get(), "onArrived", call); });
        if (!still()) {
            return false;
        }
        if (loopType == WaypointLoopType::Loop) {
            next = 0;
        } else {
            // With three points, arriving at 2 gives next 3, which is off the path; the direction
            // turns to -1 and next becomes 1.
            direction_ = -direction_;
            next = index + direction_;
        }
    }
    target_ = next;
    return true;
}

void WaypointMover::Update() {
    if (!moving_ || paused_ || startedFrame_ == world().time().frameCount) {
        return;
    }
    float budget = std::max(0.f, speed) * world().time().deltaTime;
    // Leftover distance carries over to the next leg; a path of coincident points may pass each
    // point once per frame at most.
    for (int legs = PointCount() + 1; legs > 0 && moving_ && !paused_; --legs) {
        const Vector3 goal = PointAt(target_);
        const Vector3 at = transform().position();
        const float distance = Vector3::Distance(at, goal);
        // Passing this test means the distance is above zero, so the division below is sound.
        if (distance > budget + kReach) {
            transform().SetPosition(at + (goal - at) * (budget / distance));
            return;
        }
        transform().SetPosition(goal);
        // With a budget of 1 and a point 0.4 away, 0.6 is left for the next leg. The floor at 0
        // covers a point reached through the kReach tolerance.
        budget = std::max(0.f, budget - distance);
        if (!Reach(target_)) {
            return;
        }
    }
}

} // namespace vesk
