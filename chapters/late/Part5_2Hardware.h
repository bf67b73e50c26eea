#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class BoxCollider2D;

// The route-B hardware companion of chapter 5. Stand-in until the chapter script is built: it
// holds what the room set-up switches and records the idle pose it is asked for.
class Part5_2Hardware : public Component {
    VESK_COMPONENT(Part5_2Hardware, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<BoxCollider2D> boxCollider;
    Ref<GameObject> Wall;

    void SetIdle() { setIdleCalls++; }

    int setIdleCalls = 0;
};

} // namespace vesk
