#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// One box on the factory belt: it runs left in its parent's space.
class BoxMove : public Component {
    VESK_COMPONENT(BoxMove, Component)
public:
    static void Bind(ClassBuilder& b);

    float Speed = 50; // units per second

    void Update() override;
};

} // namespace vesk
