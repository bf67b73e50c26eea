/*
 * Gives a panel hooks to show and hide objects, bounce its scale and raise events; each hook works
 * alone and keeps no state for the others.
 */
#include "presentation/DisablePanelAnimaition.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace vesk {

VESK_DEFINE_COMPONENT(DisablePanelAnimaition, "DisablePanelAnimaition")

namespace {
constexpr float kBounceGrowth = 0.15f;
constexpr float kBounceSeconds = 0.75f;
} // namespace

void DisablePanelAnimaition::Bind(ClassBuilder& b) {
    b.Field("isOnlyPanel", &DisablePanelAnimaition::isOnlyPanel);
    b.Field("panel", &DisablePanelAnimaition::panel);
    b.Field("OpenPanel", &DisablePanelAnimaition::OpenPanel);
    b.Method("EvnetStart", &DisablePanelAnimaition::EvnetStart);
    b.Method("EndAniamtion", &DisablePanelAnimaition::EndAniamtion);
    b.Method("StartEndAnimation", &DisablePanelAnimaition::StartEndAnimation);
    b.Method("OpenClosePanel", &DisablePanelAnimaition::OpenClosePanel);
}

void DisablePanelAnimaition::EvnetStart() {
    StartAnimEventHandler.Raise();
}

void DisablePanelAnimaition::EndAniamtion() {
    if (!isOnlyPanel) {
        gameObject().SetActive(false);
    }
    // Both objects are hidden before the event is raised, so listeners already find the panel
    // closed. A `panel` that is not set is skipped.
    if (GameObject* p = panel.Get()) {
        p->SetActive(false);
    }
    EndAnimationEventHandler.Raise();
}

void DisablePanelAnimaition::StartEndAnimation() {
    Vector3 scale = transform().localScale;
    Vector3 grown = scale + Vector3{kBounceGrowth, kBounceGrowth, kBounceGrowth};
    // From() makes the grown scale the start and the current scale the end: a scale of 1 jumps to
    // 1.15 and settles back to 1 within 0.75 s.
    tween::Scale(transform(), grown, kBounceSeconds).SetEase(Ease::OutBack).From();
    StartAnimationEventHandler.Raise();
}

void DisablePanelAnimaition::OpenClosePanel() {
    if (GameObject* p = OpenPanel.Get()) {
        p->SetActive(true);
    }
}

} // namespace vesk
