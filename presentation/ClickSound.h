#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class Button;

// Gives the button on its object the touch sound.
class ClickSound : public Component {
    VESK_COMPONENT(ClickSound, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<Button> button;

    void Start() override;
};

} // namespace vesk
