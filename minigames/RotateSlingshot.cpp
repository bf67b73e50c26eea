/*
 * Tilts the object about z with the mouse wheel, within kLimit either way.
 */
#include "minigames/RotateSlingshot.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"

#include <algorithm>

namespace vesk {

VESK_DEFINE_COMPONENT(RotateSlingshot, "RotateSlingshot")

void RotateSlingshot::Bind(ClassBuilder& b) {
    b.Field("_sensitivityZ", &RotateSlingshot::_sensitivityZ);
}

void RotateSlingshot::Update() {
    const float wheel = world().Context<Input>().GetAxis("Mouse ScrollWheel");
    // Clamping the stored angle means that scrolling past the limit builds up nothing to scroll
    // back.
    _rotationZ = std::clamp(_rotationZ + wheel * _sensitivityZ * kWheelScale, -kLimit, kLimit);
    transform().localEulerAngles.z = -_rotationZ;
}

} // namespace vesk
