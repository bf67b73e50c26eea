#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// The sky-town gate keeper: his last talk arms the way out, taken once that talk is over
// (checkpoint 34, the factory).
class SkyTownGateKeeper : public Component {
    VESK_COMPONENT(SkyTownGateKeeper, Component)
public:
    static void Bind(ClassBuilder& b);

    bool isUp = false;

    // Called by the conversation database.
    void SetIsUP() { isUp = true; }
    void Update() override;
};

} // namespace vesk
