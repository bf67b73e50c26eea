#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

#include <string>
#include <vector>

namespace vesk {

class AudioSource;
class Light2D;
class MeshRenderer;
class Renderer;
class SpriteRenderer;

// Small components the rooms attach to world objects; none of them keeps story state.

// Footsteps from the walk animation's events, at most one per `minTime`.
class characterController : public Component {
    VESK_COMPONENT(characterController, Component)
public:
    static void Bind(ClassBuilder& b);
    bool IsSound = true;
    float minTime = 0.2f;

    void PlayFootSound();
    void OnTriggerExit2D(Collider2D& other) override;

private:
    static Sequence Rearm(characterController* self);
};

// The farm's ambient sound, loud near its source and silent beyond `maxDist` or outside the farm.
class Volume2D : public Component {
    VESK_COMPONENT(Volume2D, Component)
public:
    static void Bind(ClassBuilder& b);
    Ref<AudioSource> audioSource;
    float minDist = 1;
    float maxDist = 3;

    void Update() override;
    // 1 at or inside `minDist`, 0 beyond `maxDist`, linear between; never NaN.
    static float VolumeAt(float distance, float minDist, float maxDist);
};

// A light that fades through its colours, one per `time` seconds, then back to its own colour.
class ChangeLight : public Component {
    VESK_COMPONENT(ChangeLight, Component)
public:
    static void Bind(ClassBuilder& b);
    float speed = 1;
    float time = 1;
    std::vector<Color> colors;

    void Start() override;
    void Update() override;

    int CurrentId() const { return currentID; }
    bool Resetting() const { return bReset; }

private:
    Ref<Light2D> light_;
    Color oriColor;
    int currentID = 0;
    bool bReset = false;
    float timer_ = 0;
};

// A glow on the object's material that ramps from 0 to 4 every 4 s.
class OutlineColider : public Component {
    VESK_COMPONENT(OutlineColider, Component)
public:
    static void Bind(ClassBuilder& b);
    std::string MyMat; // not used
    float effectColor = 0;

    void Start() override;
    void Update() override;

private:
    Ref<Renderer> renderer_;
};

// Keeps a mesh in a chosen sorting layer and order.
class MeshLayer : public Component {
    VESK_COMPONENT(MeshLayer, Component)
public:
    static void Bind(ClassBuilder& b);
    std::string layerName = "Default";
    int order = 0;

    void Awake() override;
    void Update() override;

private:
    void Apply();
    Ref<MeshRenderer> mesh_;
};

// Lower objects are drawn in front.
class SortingOrderByY : public Component {
    VESK_COMPONENT(SortingOrderByY, Component)
public:
    static void Bind(ClassBuilder& b);
    int sortingOrder = 0;
    Ref<SpriteRenderer> spriteRenderer;

    void Update() override;
    static int OrderFor(float y);
};

// Spins its object about the y axis at 100 degrees a second.
class Rotate : public Component {
    VESK_COMPONENT(Rotate, Component)
public:
    static void Bind(ClassBuilder& b);
    void Start() override;
    void Update() override;

private:
    Vector3 angles_;
};

} // namespace vesk
