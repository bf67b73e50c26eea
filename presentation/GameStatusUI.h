#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// On a panel: while it is shown the player takes the working pose and, when asked, input is
// locked for a mini-game.
class GameStatusUI : public Component {
    VESK_COMPONENT(GameStatusUI, Component)
public:
    static void Bind(ClassBuilder& b);

    bool isWork = true;
    bool isGameStateChange = false;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace vesk
