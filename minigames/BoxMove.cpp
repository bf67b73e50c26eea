/*
 * Moves the object towards negative local x by Speed times the frame time: at 50 and 0.02 seconds,
 * 1 unit.
 */
#include "minigames/BoxMove.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace vesk {

VESK_DEFINE_COMPONENT(BoxMove, "BoxMove")

void BoxMove::Bind(ClassBuilder& b) {
    b.Field("Speed", &BoxMove::Speed);
}

void BoxMove::Update() {
    transform().localPosition.x -= Speed * world().time().deltaTime;
}

} // namespace vesk
