#pragma once

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace vesk {

// Sky-town folk who shout now and then: farmers at work, townsfolk during the fire.
class OutLoudController : public Component {
    VESK_COMPONENT(OutLoudController, Component)
public:
    static void Bind(ClassBuilder& b);

    enum class NPCType { Famrmer = 0, NON = 1, Fire = 2 };

    static constexpr int kMinWait = 3; // whole seconds, upper bound excluded
    static constexpr int kMaxWait = 14;
    static constexpr int kMinPause = 1;
    static constexpr int kMaxPause = 5;
    static constexpr float kFireMargin = 120;
    static constexpr float kFarmerMargin = 100;
    static constexpr float kBubbleSeconds = 1.5f;

    NPCType Type = NPCType::NON;
    bool bDisable = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    static Sequence ShoutRoutine(OutLoudController* self);
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::OutLoudController::NPCType, "Famrmer", "NON", "Fire");
