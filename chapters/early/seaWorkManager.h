#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// The seaweed-work manager of Part 1's sea work.
class seaWorkManager : public Component {
    VESK_COMPONENT(seaWorkManager, Component)
public:
    static void Bind(ClassBuilder& b);
    // Starts the conversation of the manager's own trigger.
    void StartConversation() { conversationsStarted++; }
    int conversationsStarted = 0;
};

} // namespace vesk
