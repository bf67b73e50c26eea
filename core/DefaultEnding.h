#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// Carried by the ending screens: each time it is shown, the story is reset to the prologue while
// the endings, cards and settings are kept. The scene itself is rebuilt at the next load.
class DefaultEnding : public Component {
    VESK_COMPONENT(DefaultEnding, Component)
public:
    void OnEnable() override;
};

} // namespace vesk
