#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// Tilts the slingshot with the mouse wheel, within 30 degrees either way.
class RotateSlingshot : public Component {
    VESK_COMPONENT(RotateSlingshot, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kLimit = 30.f;
    static constexpr float kWheelScale = 10.f;

    float _rotationZ = 0;
    float _sensitivityZ = 2;

    void Update() override;
};

} // namespace vesk
