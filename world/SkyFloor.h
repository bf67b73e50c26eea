#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class Transform;

// The top of a climb: walks the player onto the floor above, or fades into the lighthouse.
class SkyFloor : public Component {
    VESK_COMPONENT(SkyFloor, Component)
public:
    static void Bind(ClassBuilder& b);

    bool isLadder = false; // the top of the lighthouse ladder
    Ref<Transform> EndPos;

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    static Sequence WalkOn(SkyFloor* self);
    bool isEnter = false;
};

} // namespace vesk
