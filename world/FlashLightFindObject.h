#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// The flashlight's sensor on the child "Light" of the player's flashlight. Stand-in until the
// world components exist: it records the calls the player makes.
class FlashLightFindObject : public Component {
    VESK_COMPONENT(FlashLightFindObject, Component)
public:
    static void Bind(ClassBuilder& b);

    // Lets go of whatever the light was finding; called when the flashlight goes off.
    void CheckDisable() { checkDisableCalls++; }

    int checkDisableCalls = 0;
};

} // namespace vesk
