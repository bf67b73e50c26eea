#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class BoxCollider2D;

// The route-A companion of chapter 5. Stand-in until the chapter script is built: it holds what
// the room set-up switches and records the idle pose it is asked for.
class Part5_1FarmFriend : public Component {
    VESK_COMPONENT(Part5_1FarmFriend, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<BoxCollider2D> boxCollider;
    Ref<GameObject> WallColider;

    void SetIdle() { setIdleCalls++; }

    int setIdleCalls = 0;
};

} // namespace vesk
