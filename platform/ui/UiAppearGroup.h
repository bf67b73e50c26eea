#pragma once

#include "platform/engine/Binding.h"
#include "platform/engine/Event.h"
#include "platform/ui/PointerEvents.h"

#include <vector>

namespace vesk {

enum class AppearState { Hidden, Appearing, Shown, Disappearing };

// An interface animation: shows a set of elements over appearDuration and hides them over
// disappearDuration (scaled seconds), fading the CanvasGroup on its object when it has one.
// Elements are activated when appearing starts and deactivated when disappearing ends. With
// disappearAfter at 0 or more the group disappears by itself that long after it has appeared.
// onAppearEnd and onDisappearEnd fire when a phase completes.
class UiAppearGroup : public Component {
    VESK_COMPONENT(UiAppearGroup, Component)
public:
    static void Bind(ClassBuilder& b);

    std::vector<Ref<GameObject>> elements; // empty: the object's children
    float appearDuration = 0.3f;
    float disappearDuration = 0.3f;
    float disappearAfter = -1;
    bool appearOnEnable = false;
    bool deactivateWhenHidden = false; // hides the group's own object after disappearing
    Event<> onAppearEnd;
    Event<> onDisappearEnd;

    AppearState State() const { return state_; }
    // 0 hidden to 1 shown.
    float Visibility() const { return static_cast<float>(visibility_); }
    void Appear();
    void Disappear();

    void OnEnable() override;
    void Update() override;

private:
    std::vector<GameObject*> Elements() const;
    void SetVisibility(double v);
    void EndAppear();
    void EndDisappear();

    AppearState state_ = AppearState::Hidden;
    double visibility_ = 0; // double: phases end on the exact frame
    double shownFor_ = 0;
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::AppearState, "Hidden", "Appearing", "Shown", "Disappearing");
