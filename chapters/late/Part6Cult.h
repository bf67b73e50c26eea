#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// The route-A companion of chapter 6. Stand-in until the chapter script is built: it holds the
// flag the UI manager sets and records the walk it is asked for.
class Part6Cult : public Component {
    VESK_COMPONENT(Part6Cult, Component)
public:
    static void Bind(ClassBuilder& b);

    bool isSave = false;

    // Shows the route-B pair and walks them to the hallway.
    void MoveHardware() { moveHardwareCalls++; }

    int moveHardwareCalls = 0;
};

} // namespace vesk
