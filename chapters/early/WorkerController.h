#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace vesk {

// An ambient factory worker walking to and fro between two local points, facing the way he walks.
class WorkerController : public Component {
    VESK_COMPONENT(WorkerController, Component)
public:
    static void Bind(ClassBuilder& b);

    Vector3 InitPosition;
    Vector3 MoveEndPosition;
    float speed = 10; // seconds a leg takes
    bool bLeft = false;

    void Start() override;
    void OnDestroy() override;

private:
    void Leg(Vector3 to);
    void LegEnded();
    Tween leg_;
};

} // namespace vesk
