/*
 * Runs a four-state show and hide cycle. Appear and Disappear start a phase, Update moves the
 * visibility by the frame's share of the duration, and EndAppear or EndDisappear closes the phase
 * and raises its event. The visibility is kept here and copied to a CanvasGroup if there is one.
 */
#include "platform/ui/UiAppearGroup.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace vesk {

VESK_DEFINE_COMPONENT(UiAppearGroup, "UiAppearGroup")

void UiAppearGroup::Bind(ClassBuilder& b) {
    b.Field("elements", &UiAppearGroup::elements);
    b.Field("appearDuration", &UiAppearGroup::appearDuration);
    b.Field("disappearDuration", &UiAppearGroup::disappearDuration);
    b.Field("disappearAfter", &UiAppearGroup::disappearAfter);
    b.Field("appearOnEnable", &UiAppearGroup::appearOnEnable);
    b.Field("deactivateWhenHidden", &UiAppearGroup::deactivateWhenHidden);
    b.Method("Appear", &UiAppearGroup::Appear);
    b.Method("Disappear", &UiAppearGroup::Disappear);
}

std::vector<GameObject*> UiAppearGroup::Elements() const {
    std::vector<GameObject*> out;
    // The children stand in only for an empty list; a list whose references are all null yields no
    // elements.
    if (elements.empty()) {
        out = gameObject().children();
    } else {
        for (const auto& r : elements) {
            if (GameObject* o = r.Get()) {
                out.push_back(o);
            }
        }
    }
    return out;
}

void UiAppearGroup::SetVisibility(double v) {
    visibility_ = std::clamp(v, 0.0, 1.0);
    if (auto* group = GetComponent<CanvasGroup>()) {
        group->alpha = static_cast<float>(visibility_);
    }
}

void UiAppearGroup::Appear() {
    if (state_ == AppearState::Appearing || state_ == AppearState::Shown) {
        return;
    }
    for (GameObject* o : Elements()) {
        o->SetActive(true);
    }
    state_ = AppearState::Appearing;
    // The current visibility is kept, so appearing can reverse a half-finished disappearing: from
    // 0.4 with a duration of 0.3 s, 0.18 s remain.
    SetVisibility(visibility_);
    // A zero or negative duration completes inside this call, before Update would divide by it.
    if (appearDuration <= 0) {
        EndAppear();
    }
}

void UiAppearGroup::Disappear() {
    if (state_ == AppearState::Hidden || state_ == AppearState::Disappearing) {
        return;
    }
    state_ = AppearState::Disappearing;
    if (disappearDuration <= 0) {
        EndDisappear();
    }
}

void UiAppearGroup::EndAppear() {
    state_ = AppearState::Shown;
    shownFor_ = 0;
    SetVisibility(1);
    onAppearEnd.RaiseWith([&](auto&& call) { world().Guard(this, "onAppearEnd", call); });
}

void UiAppearGroup::EndDisappear() {
    state_ = AppearState::Hidden;
    SetVisibility(0);
    for (GameObject* o : Elements()) {
        o->SetActive(false);
    }
    Ref<UiAppearGroup> self(this);
    onDisappearEnd.RaiseWith([&](auto&& call) { world().Guard(this, "onDisappearEnd", call); });
    // A listener may have destroyed the group or called Appear again; in either case the object
    // must not be deactivated.
    if (self && deactivateWhenHidden && state_ == AppearState::Hidden) {
        gameObject().SetActive(false);
    }
}

void UiAppearGroup::OnEnable() {
    if (appearOnEnable) {
        // Forcing Hidden gets past the early return in Appear, so the animation restarts from
        // zero.
        state_ = AppearState::Hidden;
        SetVisibility(0);
        Appear();
    }
}

void UiAppearGroup::Update() {
    double dt = world().time().deltaTime;
    switch (state_) {
    case AppearState::Appearing:
        SetVisibility(visibility_ + dt / appearDuration);
        // Summed steps such as three times 0.1 / 0.3 can land just below 1; the tolerance avoids
        // an extra frame.
        if (visibility_ >= 1 - 1e-6) {
            EndAppear();
        }
        break;
    case AppearState::Disappearing:
        SetVisibility(visibility_ - dt / disappearDuration);
        if (visibility_ <= 1e-6) {
            EndDisappear();
        }
        break;
    case AppearState::Shown:
        if (disappearAfter >= 0) {
            shownFor_ += dt;
            // With disappearAfter at 0, the first Update spent in Shown starts the hiding.
            if (shownFor_ + 1e-6 >= disappearAfter) {
                Disappear();
            }
        }
        break;
    case AppearState::Hidden:
        break;
    }
}

} // namespace vesk
