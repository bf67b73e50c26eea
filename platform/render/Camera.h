#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <vector>

namespace vesk {

class World;

// The device screen in pixels, per World (tests and front ends set it).
struct Screen {
    int width = 1920;
    int height = 1080;
};

// Orthographic camera looking down the z axis; its position is the view centre.
class Camera : public Component {
    VESK_COMPONENT(Camera, Component)
public:
    static void Bind(ClassBuilder& b);

    float orthographicSize = 5; // half the view height in world units
    Color backgroundColor = Color::black();
    int depth = 0;
    // The normalised part of the screen it draws to.
    Rect rect{0, 0, 1, 1};

    // The enabled camera tagged "MainCamera", or the first one enabled.
    static Camera* Main(World& world);

    void OnEnable() override;
    void OnDisable() override;

    float Aspect() const;
    Vector2 ViewSize() const; // full width and height in world units
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // Screen pixels, origin at the bottom left.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
};

// The enabled cameras in the order they were enabled, so finding the main camera (asked many times a
// frame by placement and hit tests) does not walk the scene.
class CameraList {
public:
    void Add(Camera& camera);
    void Remove(Camera& camera);
    const std::vector<Ref<Camera>>& Cameras() const { return cameras_; }

private:
    std::vector<Ref<Camera>> cameras_;
};

} // namespace vesk
