#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class Animator;
class CameraEffectController;
class VirtualCamera;

// Staging for recorded footage: a slow zoom in and out, and a short shot with a camera shake.
// Nothing in the game calls it; its controls do.
class VideoMaker : public Component {
    VESK_COMPONENT(VideoMaker, Component)
public:
    static void Bind(ClassBuilder& b);
    Ref<GameObject> MoveObject; // not read
    Ref<VirtualCamera> virtualCamera;
    Ref<GameObject> Enmey;
    Ref<Animator> Player;
    Ref<CameraEffectController> effect;

    static constexpr int kZoomSteps = 500;
    static constexpr float kZoomStep = 0.01f;
    static constexpr float kWideSize = 5;

    void Zoom();
    void ZoomOut();
    void Shoot();

private:
    static Sequence ZoomRoutine(VideoMaker* self, bool in);
    static Sequence ShootRoutine(VideoMaker* self);
};

} // namespace vesk
