#pragma once

#include "platform/engine/Math.h"
#include "platform/render/TimedEffect.h"

namespace vesk {

// Animated effects on interface images, switched on and off with the component's enabled flag
// (they play while enabled). The disintegration of interface images is the DissolveEffect.

// A band of light sweeping across the image, once per duration, again and again.
class ShinyReflectEffect : public TimedEffect {
    VESK_COMPONENT(ShinyReflectEffect, TimedEffect)
public:
    ShinyReflectEffect() { loop = true; }
    static void Bind(ClassBuilder& b);
    float width = 0.25f;
    float rotation = 135; // degrees
    float brightness = 1;
    // Where the band is, 0 before the left edge to 1 past the right.
    float Location() const { return Progress(); }
};

// Flickering bolts over the image until switched off.
class LightningEffect : public TimedEffect {
    VESK_COMPONENT(LightningEffect, TimedEffect)
public:
    LightningEffect() { duration = 0; }
    static void Bind(ClassBuilder& b);
    float intensity = 1;
    float speed = 1;
    Color color{0.6f, 0.8f, 1, 1};
};

// Burns the image away over the duration; onComplete when it is gone.
class BurningEffect : public TimedEffect {
    VESK_COMPONENT(BurningEffect, TimedEffect)
public:
    static void Bind(ClassBuilder& b);
    Color color{1, 0.5f, 0, 1};
    // 0 untouched to 1 burnt away.
    float Amount() const { return Progress(); }
};

} // namespace vesk
