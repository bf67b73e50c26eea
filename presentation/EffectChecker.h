#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// Pauses the rain of the port and the ship while its panel is open.
class EffectChecker : public Component {
    VESK_COMPONENT(EffectChecker, Component)
public:
    static void Bind(ClassBuilder& b);

    bool setRain = false; // the rain was on when the panel opened

    void OnEnable() override;
    void CheckEffect(bool flag);

    // The rain pause shared with the settings menu: true switches a running rain off and notes it
    // in `setRain`; false brings it back, but only in the rooms that have rain.
    static void PauseRain(bool flag, bool& setRain);
};

} // namespace vesk
