#pragma once

#include "platform/engine/Component.h"

#include <vector>

namespace vesk {

class BoxCollider2D;

// The route-B hardware companion of chapter 6. Stand-in until the chapter script is built: it
// holds the guards, the collider and the wall that the room set-up switches.
class Part6_2Hardware : public Component {
    VESK_COMPONENT(Part6_2Hardware, Component)
public:
    static void Bind(ClassBuilder& b);

    std::vector<Ref<GameObject>> HallwayGuard;
    Ref<BoxCollider2D> boxCollider;
    Ref<GameObject> Wall;
};

} // namespace vesk
