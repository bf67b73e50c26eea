#pragma once

#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

namespace vesk {

class frequencyGameManager;

// One dial of the heart-rate machine: a turn clicks it 45 degrees on and adds its step count to the
// machine's index.
class frequencyDialController : public Component {
    VESK_COMPONENT(frequencyDialController, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kTurnAngle = 45.f;
    static constexpr float kTurnTime = 0.2f;

    Ref<vesk::frequencyGameManager> frequencyGameManager;
    int DIalCount = 0;

    void SetDial();

    void OnEnable() override;

private:
    Tween turn_;
};

} // namespace vesk
