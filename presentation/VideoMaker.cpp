/*
 * Runs two kinds of timed sequence: a zoom that changes a virtual camera's orthographic size in
 * small steps, and a shot that plays gun animations, a camera shake and a death animation in turn.
 * The public methods just start a sequence. The routines take the component as self and fetch each
 * reference again after a wait, because the object behind it may be gone by then.
 */
#include "presentation/VideoMaker.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/VirtualCamera.h"
#include "presentation/CameraEffectController.h"

namespace vesk {

VESK_DEFINE_COMPONENT(VideoMaker, "VideoMaker")

void VideoMaker::Bind(ClassBuilder& b) {
    b.Field("MoveObject", &VideoMaker::MoveObject);
    b.Required("virtualCamera", &VideoMaker::virtualCamera);
    b.Required("Enmey", &VideoMaker::Enmey);
    b.Required("Player", &VideoMaker::Player);
    b.Field("effect", &VideoMaker::effect);
    b.Method("Zoom", &VideoMaker::Zoom);
    b.Method("ZoomOut", &VideoMaker::ZoomOut);
    b.Method("Shoot", &VideoMaker::Shoot);
    // These are the state names ShootRoutine plays; change them in both places together.
    b.Plays("Player", {"gun_gun_start", "gun_shooting"});
    b.Plays("Enmey", {"villain_Dead_dead"});
}

void VideoMaker::Zoom() {
    StartSequence(ZoomRoutine(this, true));
}

void VideoMaker::ZoomOut() {
    StartSequence(ZoomRoutine(this, false));
}

void VideoMaker::Shoot() {
    StartSequence(ShootRoutine(this));
}

Sequence VideoMaker::ZoomRoutine(VideoMaker* self, bool in) {
    auto lens = [self]() -> VirtualCamera* { return self->virtualCamera.Get(); };
    if (VirtualCamera* cam = lens()) {
        cam->lensOrthographicSize = in ? kWideSize : 0;
    }
    // 500 steps of 0.01 cover the whole range of 5. The same constant is the wait after each step,
    // so the waits also add up to 5, and changing it alters both.
    for (int i = 0; i < kZoomSteps; ++i) {
        if (VirtualCamera* cam = lens()) {
            cam->lensOrthographicSize += in ? -kZoomStep : kZoomStep;
        }
        co_await Wait(kZoomStep);
    }
    // Exact ends, whatever rounding the steps left.
    if (VirtualCamera* cam = lens()) {
        cam->lensOrthographicSize = in ? 0 : kWideSize;
    }
}

Sequence VideoMaker::ShootRoutine(VideoMaker* self) {
    co_await Wait(0.2);
    // A missing shooter skips the animation but not the waits, so the later steps keep their
    // timing.
    if (Animator* shooter = self->Player.Get()) {
        shooter->Play("gun_gun_start");
    }
    co_await Wait(0.5);
    if (Animator* shooter = self->Player.Get()) {
        shooter->Play("gun_shooting");
    }
    co_await Wait(0.2);
    if (CameraEffectController* fx = self->effect.Get()) {
        fx->SetEarthQuake(0.3f);
    }
    if (GameObject* enemy = self->Enmey.Get()) {
        if (auto* animator = enemy->GetComponent<Animator>()) {
            animator->Play("villain_Dead_dead");
        }
    }
}

} // namespace vesk
