#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/physics/Collider2D.h"

#include <optional>
#include <string>
#include <vector>

namespace vesk {

class Camera;

// Letterboxes its camera to the design's aspect (640 x 1136 by default), then removes itself.
class CameraAspectComponents : public Component {
    VESK_COMPONENT(CameraAspectComponents, Component)
public:
    static void Bind(ClassBuilder& b);
    float _sizeH = 1136.0f;
    float _sizeW = 640.0f;

    void Awake() override;
    // The viewport for a screen, or none when the screen has the design's aspect.
    static std::optional<Rect> Viewport(float sizeH, float sizeW, int screenWidth, int screenHeight);
    // Two decimals, halves to the even neighbour.
    static float Round2(float value);
};

// Sets the orthographic size; on screens narrower than the design ratio, widens it to the design width.
class CameraAspectComponents2 : public Component {
    VESK_COMPONENT(CameraAspectComponents2, Component)
public:
    static void Bind(ClassBuilder& b);
    int MaxDesignHeight = 1136;
    int MaxDesignWidth = 640;
    float DesignRatioW = 9.0f;
    float DesignRatioH = 16.0f;
    float DefaultOrthographicSize = 5.0f;

    void Awake() override;
};

// Keeps one object of each name alive across scene loads: a later object of a kept name is
// destroyed when it wakes, even after the first one has gone.
class DoNotDestroyOnLoad_perName : public Component {
    VESK_COMPONENT(DoNotDestroyOnLoad_perName, Component)
public:
    void Awake() override;
    void Start() override;
    static const std::vector<std::string>& List(World& world);

private:
    // Destroyed at the end of the frame; its first frame must not keep the name.
    bool doomed_ = false;
};

// Objects on layer 2 stop colliding with each other in the 3D physics settings.
class SetPhysicsLayersMatrix : public Component {
    VESK_COMPONENT(SetPhysicsLayersMatrix, Component)
public:
    void Awake() override;
    static bool Layer2IgnoresItself(World& world);
};

class HiddenButton : public Component {
    VESK_COMPONENT(HiddenButton, Component)
public:
    void Start() override;
    BoxCollider2D* Collider() const { return boxCollider.Get(); }

private:
    Ref<BoxCollider2D> boxCollider;
};

class ExampleCam : public Component {
    VESK_COMPONENT(ExampleCam, Component)
public:
    static void Bind(ClassBuilder& b);
    Ref<Component> mouseOrbit;
    std::vector<Ref<Component>> ImageEffectsList;
};

class LocalPositionPrinter : public Component {
    VESK_COMPONENT(LocalPositionPrinter, Component)
};

// A method offered for testing by hand.
struct TestMethodAttribute {
    bool isEnableNotPlaying = false;
};

} // namespace vesk
