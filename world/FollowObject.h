#pragma once

#include "platform/engine/Component.h"

namespace vesk {

// Makes a companion walk after a target. Stand-in until the follower is built: it holds the
// switch and the target that story code sets.
class FollowObject : public Component {
    VESK_COMPONENT(FollowObject, Component)
public:
    static void Bind(ClassBuilder& b);

    bool isFollow = false;
    Ref<GameObject> FollowTarget;

    void SetFollow(bool bFollow) { isFollow = bFollow; }
};

} // namespace vesk
