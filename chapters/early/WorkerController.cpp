/*
 * Keeps a worker moving back and forth by starting the next tween whenever one completes.
 */
#include "chapters/early/WorkerController.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderers.h"
#include "platform/tween/Tweens.h"

namespace vesk {

VESK_DEFINE_COMPONENT(WorkerController, "WorkerController")

void WorkerController::Bind(ClassBuilder& b) {
    b.Field("InitPosition", &WorkerController::InitPosition);
    b.Field("MoveEndPosition", &WorkerController::MoveEndPosition);
    b.Field("speed", &WorkerController::speed);
    b.Field("bLeft", &WorkerController::bLeft);
}

void WorkerController::Start() {
    Leg(MoveEndPosition);
}

void WorkerController::OnDestroy() {
    leg_.Kill();
}

void WorkerController::Leg(Vector3 to) {
    // The callback holds a Ref and checks it, so a completion after the worker is gone does
    // nothing.
    Ref<WorkerController> self = this;
    leg_ = tween::LocalMove(transform(), to, speed).SetEase(Ease::Linear).OnComplete([self] {
        if (WorkerController* w = self.Get()) {
            w->LegEnded();
        }
    });
}

// bLeft still holds the old value when the target is picked: false at MoveEndPosition sends him to
// InitPosition with flipX true, and the next end reverses both.
void WorkerController::LegEnded() {
    const bool flip = !bLeft;
    if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) {
        sprite->flipX = flip;
    }
    Leg(bLeft ? MoveEndPosition : InitPosition);
    bLeft = flip;
}

} // namespace vesk
