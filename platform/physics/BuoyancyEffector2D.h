#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// The water volume's buoyancy settings. Only the values are kept: the game changes them at run time
// and reads them back; nothing floats by them.
class BuoyancyEffector2D : public Component {
    VESK_COMPONENT(BuoyancyEffector2D, Component)
public:
    static void Bind(ClassBuilder& b);
    float density = 2;
    float surfaceLevel = 0;
    float linearDrag = 1;
    float angularDrag = 1;
    float flowAngle = 0; // degrees
    float flowMagnitude = 0;
    float flowVariation = 0;
};

} // namespace vesk
