#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class Transform;

// The chapter-5 flashback panel: grey while shown; its end fades back to the prison, where the
// memory's midpoint restores the player and sets both routes' counters.
class RememberPanelController : public Component {
    VESK_COMPONENT(RememberPanelController, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr int kRouteACount = 8;
    static constexpr int kRouteBCount = 7;

    Ref<Transform> PrisonPos;

    void OnEnable() override;
    void OnDisable() override;

    void EndEvent();
    // At the memory fade's midpoint.
    void CompleteView();
    void SetGrayFalse() {}

private:
    static void PlayerGrey(bool on);
};

} // namespace vesk
