/*
 * Moves the object sideways by the frame time and reverses direction and sprite once it has passed
 * a marker.
 */
#include "world/NormalMove.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace vesk {

VESK_DEFINE_COMPONENT(NormalMove, "NormalMove")

void NormalMove::Bind(ClassBuilder& b) {
    b.Field("LeftMax", &NormalMove::LeftMax);
    b.Field("RightMax", &NormalMove::RightMax);
    b.Field("MoveRight", &NormalMove::MoveRight);
}

void NormalMove::Start() {
    // A negative x scale goes with moving right, here and at both turns.
    transform().localScale = {MoveRight ? -4.f : 4.f, 4, 4};
}

void NormalMove::Update() {
    float dt = world().time().deltaTime;
    Vector3 p = transform().position();
    p.x += MoveRight ? dt : -dt;
    transform().SetPosition(p);
    // Tested after the move, so the object may overshoot by one frame's step. A missing marker
    // means no turn on that side.
    if (Transform* right = RightMax.Get(); right && right->position().x < p.x) {
        MoveRight = false;
        transform().localScale = {4, 4, 4};
    }
    if (Transform* left = LeftMax.Get(); left && left->position().x > p.x) {
        MoveRight = true;
        transform().localScale = {-4, 4, 4};
    }
}

} // namespace vesk
