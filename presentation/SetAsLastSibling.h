#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// Draws its object above its siblings each time it is shown.
class SetAsLastSibling : public Component {
    VESK_COMPONENT(SetAsLastSibling, Component)
public:
    void OnEnable() override;
};

} // namespace vesk
