#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class BoxCollider2D;
class Collider2D;

// The route-A companion of chapter 6. Stand-in until the chapter script is built: it holds the
// flags and colliders the UI manager sets and records the walk it is asked for.
class Part6Cult : public Component {
    VESK_COMPONENT(Part6Cult, Component)
public:
    static void Bind(ClassBuilder& b);

    bool isSave = false;
    bool bNight = false; // night at the fountain
    Ref<BoxCollider2D> boxCollider;
    Ref<Collider2D> MoveWall;

    // Shows the route-B pair and walks them to the hallway.
    void MoveHardware() { moveHardwareCalls++; }

    int moveHardwareCalls = 0;
};

} // namespace vesk
