/*
 * Shifts one strip sideways in steps of 100 and reports each finished move. OnEnable draws a
 * random start, Click runs the tween while bStart locks out more taps, and MoveEnd unlocks the
 * strip, wraps it and raises the event its listener uses to check the picture.
 */
#include "minigames/PictureGameItem.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(PictureGameItem, "PictureGameItem")

void PictureGameItem::Bind(ClassBuilder& b) {
    b.Method("Click", &PictureGameItem::Click);
}

void PictureGameItem::Start() {
    inity = transform().localPosition.y;
}

void PictureGameItem::OnEnable() {
    isOk = false;
    bStart = false;
    const int steps = world().random().Range(0, kStartSteps);
    Vector3& p = transform().localPosition;
    p.x = static_cast<float>(steps) * kStep;
    // On the first opening inity may still be kUnknownY; later this undoes the vertical slide the
    // manager gave the strip.
    if (inity != kUnknownY) {
        p.y = inity;
    }
    isOk = steps == 0;
}

void PictureGameItem::OnDisable() {
    // A move cut short would leave the strip deaf to taps in the next opening.
    move_.Kill();
    bStart = false;
}

void PictureGameItem::Click() {
    if (bStart) {
        return;
    }
    // Halves to even, as the default rounding mode does.
    const float target = std::nearbyint(transform().localPosition.x + kStep);
    Ref<PictureGameItem> self = this;
    move_ = tween::LocalMoveX(transform(), target, kMoveTime).SetEase(Ease::Linear).OnComplete([self] {
        if (PictureGameItem* item = self.Get()) {
            item->MoveEnd();
        }
    });
    bStart = true;
}

void PictureGameItem::MoveEnd() {
    bStart = false;
    Vector3& p = transform().localPosition;
    // From 300 two taps are needed: 400 is not home, 500 wraps to 0 and sets isOk.
    if (p.x >= kWrapX) {
        p.x = 0;
        isOk = true;
    } else {
        isOk = false;
    }
    OnClickObjectEventHandler.Raise();
}

} // namespace vesk
