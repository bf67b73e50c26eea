#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// The route-A leader-room entry. Stand-in until the chapter script is built: it records the start.
class Part6BossRoomEvent : public Component {
    VESK_COMPONENT(Part6BossRoomEvent, Component)
public:
    static void Bind(ClassBuilder& b);

    void StartEvent() { startEventCalls++; }

    int startEventCalls = 0;
};

} // namespace vesk
