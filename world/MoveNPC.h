#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

#include <string>

namespace vesk {

class Animator;
class WaypointMover;

// Walks a character along the waypoint path of its mover, pausing to work at waypoints whose
// events call SetWorking. Disabling it puts the character back where it started.
class MoveNPC : public Component {
    VESK_COMPONENT(MoveNPC, Component)
public:
    static void Bind(ClassBuilder& b);

    bool isWorking = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Stop();
    void reStart();
    void SetWorking();

    bool Standing() const { return bMove; }
    bool WorkPauseRunning() const { return bWorking; }

private:
    void Fetch();
    void OnAnimatorMove(const std::string& state, float dt);
    static Sequence FacingSampler(MoveNPC* self);
    static Sequence EndOfWork(MoveNPC* self);

    Ref<Animator> animator;
    Ref<WaypointMover> move;
    Vector2 InitPos;
    bool started_ = false;
    bool isStop = false;
    bool bWorking = false;
    bool bMove = false;
    Vector2 prePos;
};

} // namespace vesk
