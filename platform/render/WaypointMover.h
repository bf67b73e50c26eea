#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/ListenerList.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vesk {

enum class WaypointLoopType { Once, Loop, PingPong };

// Walks its object along a path of points at a constant speed. Reaching waypoint i calls the
// authored calls of events[i], then raises onWaypoint(i); the end of the path raises onArrived
// (a looping path at every pass through its end, a ping-pong path at each end). Time counts from
// the start: a move started during a frame first advances in the next one.
class WaypointMover : public Component {
    VESK_COMPONENT(WaypointMover, Component)
public:
    static void Bind(ClassBuilder& b);

    // The path: these transforms, read every frame, or else these world positions.
    std::vector<Ref<Transform>> waypoints;
    std::vector<Vector3> points;
    float speed = 1; // units per second
    WaypointLoopType loopType = WaypointLoopType::Once;
    int startPoint = 0;
    // Walk from where the object stands to the start point, instead of being put there.
    bool moveToPath = false;
    bool playOnStart = false;
    std::vector<std::shared_ptr<ListenerList>> events; // per waypoint index

    Event<int> onWaypoint;
    Event<> onArrived;

    // Starts along the path at startPoint (again from there after a Stop).
    void StartMove();
    // Stays where it is.
    void Stop();
    void Pause();
    void Resume();
    bool IsMoving() const { return moving_ && !paused_; }
    // The waypoint being walked to, or the last one reached once the path is done.
    int CurrentPoint() const { return target_; }
    int PointCount() const;
    Vector3 PointAt(int index) const;
    void SetPath(std::vector<Vector3> worldPoints);

    void Start() override;
    void Update() override;

private:
    bool Reach(int index);

    bool moving_ = false;
    bool paused_ = false;
    int target_ = 0;
    int direction_ = 1;
    int64_t startedFrame_ = -1;
    uint64_t serial_ = 0; // counts starts and stops, so handlers that restart are noticed
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::WaypointLoopType, "Once", "Loop", "PingPong");
