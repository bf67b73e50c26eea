#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class BoxCollider2D;

// The chapter-6 farm friend of route A: a plain follower whose talk trigger the chapter's scripts
// switch; his own script has nothing to do.
class Part6FamerFriend : public Component {
    VESK_COMPONENT(Part6FamerFriend, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<BoxCollider2D> boxCollider;

    void FamerFrined_EndConverstaion() {}
};

// A marker in the scene.
class CultStopPos : public Component {
    VESK_COMPONENT(CultStopPos, Component)
public:
    static void Bind(ClassBuilder&) {}
};

} // namespace vesk
