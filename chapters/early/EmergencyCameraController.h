#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"
#include "platform/tween/Tween.h"

namespace vesk {

class Camera;
class TweenAnimation;

// The alarm cut-in of the emergency area once the lever is pulled: a second camera zooms in on the
// alarm, shakes, and the cut-in closes again.
class EmergencyCameraController : public Component {
    VESK_COMPONENT(EmergencyCameraController, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kStartSize = 5;
    static constexpr float kEndSize = 1;
    static constexpr float kZoomSeconds = 2;

    Ref<GameObject> CameraObject;
    Ref<Camera> subCamera;
    Ref<TweenAnimation> Event2;

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetQuake(bool on);
    static Sequence Closing(EmergencyCameraController* self);

    Tween zoom_;
};

} // namespace vesk
