#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

#include <cstdint>
#include <vector>

namespace vesk {

// A virtual camera of the camera rig: where the view should be (its own transform), what it
// follows and how it frames it. The live rig (highest priority among the enabled ones on active
// objects; among equals the one activated last) drives the camera after every LateUpdate, so a
// follow wins over any tween of the rig's or the camera's transform in that frame. A rig that
// follows nothing keeps its transform, which tweens and code may move.
class VirtualCamera : public Component {
    VESK_COMPONENT(VirtualCamera, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<Transform> follow;
    float lensOrthographicSize = 5; // half the view height; 0 collapses the view onto the target
    // Where the target sits on screen: x from the left edge (0) to the right (1), y from the top
    // edge (0) to the bottom (1). A larger y puts the target lower and shows more above it.
    float screenX = 0.5f;
    float screenY = 0.5f;
    // Fractions of the screen around the framing point inside which the target moves freely.
    float deadZoneWidth = 0;
    float deadZoneHeight = 0;
    int priority = 10;

    // This rig drives the camera.
    bool IsLive() const;
    // Moves the rig so the follow target sits at the framing point (within the dead zone).
    void ApplyFollow(float aspect);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraRig;
    uint64_t activation_ = 0;
};

// The rigs of a World and the camera they drive: the one set, else the main camera (looked up
// once and kept while it stays enabled on an active object).
class CameraRig {
public:
    explicit CameraRig(World& world);
    ~CameraRig();
    CameraRig(const CameraRig&) = delete;
    CameraRig& operator=(const CameraRig&) = delete;

    VirtualCamera* Live() const;
    void SetOutput(Camera* camera) { output_ = camera; }
    Camera* Output() const;

    void Add(VirtualCamera& rig);
    void Remove(VirtualCamera& rig);
    // Follows, then hands the live rig's position, rotation and lens to the camera.
    void Apply();

private:
    World& world_;
    uint64_t system_ = 0;
    uint64_t activations_ = 0;
    std::vector<Ref<VirtualCamera>> rigs_;
    Ref<Camera> output_;
    mutable Ref<Camera> main_;
};

} // namespace vesk
