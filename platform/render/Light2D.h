#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vesk {

enum class Light2DType { Point, Global, Sprite, Freeform };

// A light of the 2D lighting package.
class Light2D : public Component {
    VESK_COMPONENT(Light2D, Component)
public:
    static void Bind(ClassBuilder& b);
    Light2DType lightType = Light2DType::Point;
    Color color = Color::white();
    float intensity = 1;
    float innerRadius = 0;
    float outerRadius = 1;
};

// The lighting package's manager. The game's light switch turns its first camera's first
// lightmap on and off, which is all of it the game touches.
class LightingManager2D : public Component {
    VESK_COMPONENT(LightingManager2D, Component)
public:
    static void Bind(ClassBuilder& b);
    bool lightmapRendering = true;
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::Light2DType, "Point", "Global", "Sprite", "Freeform");
