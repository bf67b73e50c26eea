#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// Paces between two markers at one unit per second, turning at each.
class NormalMove : public Component {
    VESK_COMPONENT(NormalMove, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<Transform> LeftMax;
    Ref<Transform> RightMax;
    bool MoveRight = true;

    void Start() override;
    void Update() override;
};

} // namespace vesk
