#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// The farm manager: his talk may hand out the fruit quest (checkpoint 26) when it ends.
class FarmerManagerController : public Component {
    VESK_COMPONENT(FarmerManagerController, Component)
public:
    static void Bind(ClassBuilder& b);

    bool bDisableObject = false;

    // Called by the conversation database.
    void SetDisableObject() { bDisableObject = true; }
    void EndConversation();
};

} // namespace vesk
