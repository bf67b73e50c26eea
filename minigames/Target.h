#pragma once

#include "minigames/FireTarget.h"
#include "platform/engine/Component.h"

namespace vesk {

// A practice target of the unused spawner; it never reports a hit.
class Target : public Component {
    VESK_COMPONENT(Target, Component)
public:
    static void Bind(ClassBuilder& b);

    OnTargetHitDelegate OnTargetHitEvent;

    void OnCollisionEnter2D(const Collision2D& collision) override;
};

} // namespace vesk
