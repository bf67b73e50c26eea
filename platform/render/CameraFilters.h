#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vesk {

// Full-screen filters of the camera-filter package, one component each on the camera object.
// A filter shows while its component is enabled and stays as set until switched again.
class CameraFilter : public Component {
    VESK_COMPONENT(CameraFilter, Component)
};

class RainFilter : public CameraFilter {
    VESK_COMPONENT(RainFilter, CameraFilter)
public:
    static void Bind(ClassBuilder& b);
    float intensity = 0.5f;
    float speed = 1;
    float fade = 1;
};

// Blurs the screen away from a sharp band.
class TiltShiftFilter : public CameraFilter {
    VESK_COMPONENT(TiltShiftFilter, CameraFilter)
public:
    static void Bind(ClassBuilder& b);
    bool vertical = true;
    float amount = 1;
    float position = 0.5f; // centre of the sharp band, 0..1 across the screen
    float size = 0.5f;     // its width
};

class EarthquakeFilter : public CameraFilter {
    VESK_COMPONENT(EarthquakeFilter, CameraFilter)
public:
    static void Bind(ClassBuilder& b);
    float speed = 15;
    float x = 0.008f; // strength along each screen axis
    float y = 0.008f;
};

class GrayscaleFilter : public CameraFilter {
    VESK_COMPONENT(GrayscaleFilter, CameraFilter)
public:
    static void Bind(ClassBuilder& b);
    float fade = 1;
};

class GlitchFilter : public CameraFilter {
    VESK_COMPONENT(GlitchFilter, CameraFilter)
public:
    static void Bind(ClassBuilder& b);
    float intensity = 1;
};

// Falling code over the view; the game fades it between 0 and 0.3.
class MatrixFilter : public CameraFilter {
    VESK_COMPONENT(MatrixFilter, CameraFilter)
public:
    static void Bind(ClassBuilder& b);
    float fade = 0;
    float speed = 1;
    Color color{0, 1, 0, 1};
};

// A round scope: everything outside a circle of `size` at (posX, posY) is dark.
class SniperScopeFilter : public CameraFilter {
    VESK_COMPONENT(SniperScopeFilter, CameraFilter)
public:
    static void Bind(ClassBuilder& b);
    float size = 0.18f;
    float fade = 1;
    float posX = 0.5f;
    float posY = 0.5f;
    float smooth = 0.1f;
};

// Letterbox bars.
class WideScreenFilter : public CameraFilter {
    VESK_COMPONENT(WideScreenFilter, CameraFilter)
public:
    static void Bind(ClassBuilder& b);
    bool horizontal = true;
    float size = 0.15f; // bar thickness as a fraction of the screen
    Color color = Color::black();
};

} // namespace vesk
