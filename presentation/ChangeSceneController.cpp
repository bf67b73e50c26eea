/*
 * Runs one fade for each activation. OnEnable starts the fade-in and MainTimer, which after
 * StartDelay plus endDelay (1.5 s by default) calls Midpoint. Midpoint raises the first event and
 * starts the fade-out, whose completion calls End; a handler that hides the overlay stops the run
 * there. ReleaseTouches runs beside the fade-out on its own timer.
 */
#include "presentation/ChangeSceneController.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteEffects.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ChangeSceneController, "ChangeSceneController")

void ChangeSceneController::Bind(ClassBuilder& b) {
    b.Field("image", &ChangeSceneController::image);
    b.Field("ChildImageList", &ChangeSceneController::ChildImageList);
    b.Field("ChildTextList", &ChangeSceneController::ChildTextList);
    b.Field("delayTime", &ChangeSceneController::delayTime);
    b.Field("speed", &ChangeSceneController::speed);
    b.Field("StartDelay", &ChangeSceneController::StartDelay);
    b.Field("endDelay", &ChangeSceneController::endDelay);
    b.Field("waitTime", &ChangeSceneController::waitTime);
    b.Field("TextChangeSpeed", &ChangeSceneController::TextChangeSpeed);
    b.Field("BackgroundChangeSpeed", &ChangeSceneController::BackgroundChangeSpeed);
}

void ChangeSceneController::Awake() {
    if (!image) {
        image = gameObject().GetComponent<Image>();
    }
}

Image* ChangeSceneController::Background() const {
    return image.Get();
}

void ChangeSceneController::OnEnable() {
    // The last sibling is drawn over the others, so the overlay covers whatever shares its parent.
    transform().SetAsLastSibling();
    if (Image* bg = Background()) {
        bg->raycastTarget = true;
        bg->color = Color::clear();
    }
    for (const Ref<Image>& child : ChildImageList) {
        if (Image* img = child.Get()) {
            if (auto* effect = img->gameObject().GetComponent<DissolveEffect>()) {
                StartSequence(Dissolve(this, effect, true));
            }
        }
    }
    for (const Ref<Text>& caption : ChildTextList) {
        if (Text* text = caption.Get()) {
            text->color = Color::clear();
            tween::ColorTo(*text, Color::black(), BackgroundChangeSpeed).SetEase(Ease::OutFlash);
        }
    }
    if (Image* bg = Background()) {
        backgroundIn_ = tween::ColorTo(*bg, Color::black(), TextChangeSpeed).SetEase(Ease::OutFlash);
    }
    StartSequence(MainTimer(this));
}

Sequence ChangeSceneController::MainTimer(ChangeSceneController* self) {
    co_await Wait(self->StartDelay);
    for (const Ref<Text>& caption : self->ChildTextList) {
        if (Text* text = caption.Get()) {
            // With the defaults the fade-out starts at StartDelay 1 plus delayTime 1, or 2 s, just
            // as the 2 s fade-in ends. Changing one of these times alone makes the two tweens
            // overlap or leaves a pause.
            tween::ColorTo(*text, Color::clear(), self->TextChangeSpeed)
                .SetEase(Ease::InFlash)
                .SetDelay(self->delayTime);
        }
    }
    co_await Wait(self->endDelay);
    self->Midpoint();
}

void ChangeSceneController::Midpoint() {
    OnCompleteChangeHandler.RaiseWith(
        [this](auto&& call) { world().Guard(this, "OnCompleteChangeHandler", call); });
    if (!gameObject().ActiveInHierarchy()) {
        return; // a handler hid the overlay: the fade is over
    }
    for (const Ref<Image>& child : ChildImageList) {
        if (Image* img = child.Get()) {
            if (auto* effect = img->gameObject().GetComponent<DissolveEffect>()) {
                StartSequence(Dissolve(this, effect, false));
            }
        }
    }
    if (Image* bg = Background()) {
        // With custom timings the fade-in may still run; the fade-out owns the colour from here.
        backgroundIn_.Kill();
        // The tween may finish after the overlay is gone, so it holds a checked reference instead
        // of `this`.
        Ref<ChangeSceneController> self(this);
        tween::ColorTo(*bg, Color::clear(), BackgroundChangeSpeed).SetEase(Ease::InFlash).OnComplete([self] {
            if (ChangeSceneController* overlay = self.Get()) {
                overlay->End();
            }
        });
    } else {
        // With no background there is no tween to complete, and without this call the overlay
        // would stay active.
        End();
    }
    StartSequence(ReleaseTouches(this));
}

// Raises the event before hiding the object, so listeners still find the overlay active.
void ChangeSceneController::End() {
    OnCompleteChangeEndHandler.RaiseWith(
        [this](auto&& call) { world().Guard(this, "OnCompleteChangeEndHandler", call); });
    gameObject().SetActive(false);
}

Sequence ChangeSceneController::ReleaseTouches(ChangeSceneController* self) {
    // By default this ends 1 s after the midpoint while the fade-out takes 2 s, so taps pass
    // through during its second half. The next OnEnable blocks them again.
    co_await Wait(self->waitTime);
    if (Image* bg = self->Background()) {
        bg->raycastTarget = false;
    }
}

// Runs the amount from 1 to 0 when `in` is set, otherwise from 0 to 1, and clamps the last step.
// The wait only paces the loop: at speed 1, with one pass per frame of 1/60 s, the run takes about
// 60 passes.
Sequence ChangeSceneController::Dissolve(ChangeSceneController* self, Ref<DissolveEffect> effect, bool in) {
    if (DissolveEffect* e = effect.Get()) {
        e->amount = in ? 1.f : 0.f;
    }
    while (true) {
        co_await WaitRealtime(0.01);
        // Fetched again after the wait, since the effect may have been destroyed meanwhile.
        DissolveEffect* e = effect.Get();
        if (!e) {
            co_return;
        }
        float step = self->world().time().deltaTime * self->speed;
        if (in) {
            e->amount -= step;
            if (e->amount <= 0) {
                e->amount = 0;
                co_return;
            }
        } else {
            e->amount += step;
            if (e->amount >= 1) {
                e->amount = 1;
                co_return;
            }
        }
    }
}

} // namespace vesk
