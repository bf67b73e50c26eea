#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/render/TimedEffect.h"

namespace vesk {

// One-shot camera effects of the camera-filter package. Each plays for its duration and ends by
// itself; several may run at once. Screen positions are 0..1 from the bottom left.
class CameraEffect : public TimedEffect {
    VESK_COMPONENT(CameraEffect, TimedEffect)
};

class ShakeEffect : public CameraEffect {
    VESK_COMPONENT(ShakeEffect, CameraEffect)
public:
    static void Bind(ClassBuilder& b);
    float strength = 0.05f;
    float speed = 30;
};

// A red pulse around the screen's edge.
class HitEffect : public CameraEffect {
    VESK_COMPONENT(HitEffect, CameraEffect)
public:
    static void Bind(ClassBuilder& b);
    Color color{1, 0, 0, 1};
};

// A full-screen flash of light.
class FlashEffect : public CameraEffect {
    VESK_COMPONENT(FlashEffect, CameraEffect)
public:
    static void Bind(ClassBuilder& b);
    Color color = Color::white();
};

// Comic-style speed lines flashing from a screen point.
class MangaFlashEffect : public CameraEffect {
    VESK_COMPONENT(MangaFlashEffect, CameraEffect)
public:
    static void Bind(ClassBuilder& b);
    float posX = 0.5f;
    float posY = 0.5f;
    float speed = 1;
    Color color = Color::black();
};

class BulletHoleEffect : public CameraEffect {
    VESK_COMPONENT(BulletHoleEffect, CameraEffect)
public:
    static void Bind(ClassBuilder& b);
    float posX = 0.5f;
    float posY = 0.5f;
    float distance = 1;
};

class BloodHitEffect : public CameraEffect {
    VESK_COMPONENT(BloodHitEffect, CameraEffect)
public:
    static void Bind(ClassBuilder& b);
    Color color{1, 0, 0, 1};
    float distance = 1;
};

// Fades the screen to `color`; with backIn it fades out and back in over the duration, otherwise
// it fades out and stays faded.
class FadeEffect : public CameraEffect {
    VESK_COMPONENT(FadeEffect, CameraEffect)
public:
    static void Bind(ClassBuilder& b);
    bool backIn = true;
    Color color = Color::black();
    // How far faded now, 0 clear to 1 fully covered.
    float Amount() const;
};

class GlitchEffect : public CameraEffect {
    VESK_COMPONENT(GlitchEffect, CameraEffect)
public:
    static void Bind(ClassBuilder& b);
    int style = 1; // the package has two looks
    float intensity = 1;
};

// A wavy drunk view; with duration 0 it stays on until stopped.
class DrunkEffect : public CameraEffect {
    VESK_COMPONENT(DrunkEffect, CameraEffect)
public:
    static void Bind(ClassBuilder& b);
    float fade = 1;
    float wave = 1;
    float speed = 1;
};

// Zooms the picture toward a screen point.
class ZoomEffect : public CameraEffect {
    VESK_COMPONENT(ZoomEffect, CameraEffect)
public:
    static void Bind(ClassBuilder& b);
    float posX = 0.5f;
    float posY = 0.5f;
    float distance = 1;
};

// Television noise; with duration 0 it stays on until stopped.
class NoiseEffect : public CameraEffect {
    VESK_COMPONENT(NoiseEffect, CameraEffect)
public:
    static void Bind(ClassBuilder& b);
    float fade = 1;
};

// Adds a one-shot effect to the camera object; it removes itself once complete. Its parameters
// may be set on the returned component in the same frame.
template <typename T>
T* PlayCameraEffect(GameObject& camera, float duration) {
    T* effect = camera.AddComponent<T>();
    effect->duration = duration;
    effect->destroyOnEnd = true;
    return effect;
}

} // namespace vesk
