#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class BoxCollider2D;

// The route-A farm friend of chapter 6. Stand-in until the chapter script is built: it holds the
// collider the room set-up switches.
class Part6FamerFriend : public Component {
    VESK_COMPONENT(Part6FamerFriend, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<BoxCollider2D> boxCollider;
};

} // namespace vesk
