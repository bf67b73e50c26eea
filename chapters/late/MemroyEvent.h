#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class Transform;

// The way into the chapter-5 flashback: the ship's water, then a fade under water to the memory
// of the prologue. The fade's end switches the two looks when the ship room is reached.
class MemroyEvent : public Component {
    VESK_COMPONENT(MemroyEvent, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<Transform> movePosition;
    Ref<GameObject> EffectShip;
    Ref<GameObject> UnderWater;
    bool isPart5 = true;

    void StartMove();
};

} // namespace vesk
