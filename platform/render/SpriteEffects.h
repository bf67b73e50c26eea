#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vesk {

// Effects of the sprite-effect package, one component each on the sprite or interface image
// they change; switched on and off through the component's enabled flag.
class SpriteEffect : public Component {
    VESK_COMPONENT(SpriteEffect, Component)
};

// The disintegration (dissolve) effect: 0 shows the picture whole, 1 has it gone.
class DissolveEffect : public SpriteEffect {
    VESK_COMPONENT(DissolveEffect, SpriteEffect)
public:
    static void Bind(ClassBuilder& b);
    float amount = 0;
    Color edgeColor = Color::white();
    bool IsGone() const { return amount >= 1; }
};

// A see-through blink whose alpha the owner drives.
class GhostEffect : public SpriteEffect {
    VESK_COMPONENT(GhostEffect, SpriteEffect)
public:
    static void Bind(ClassBuilder& b);
    float alpha = 1;
};

// Greyed like stone.
class StoneEffect : public SpriteEffect {
    VESK_COMPONENT(StoneEffect, SpriteEffect)
public:
    static void Bind(ClassBuilder& b);
    float amount = 1;
};

class GrayscaleEffect : public SpriteEffect {
    VESK_COMPONENT(GrayscaleEffect, SpriteEffect)
public:
    static void Bind(ClassBuilder& b);
    float amount = 1;
};

} // namespace vesk
