#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

#include <string_view>

namespace vesk {

using OnTargetHitDelegate = Event<>;

// The warehouse spot the slingshot must hit; the fire spot hears of each hit.
class FireTarget : public Component {
    VESK_COMPONENT(FireTarget, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr std::string_view kProjectileTag = "Projectile";

    OnTargetHitDelegate OnTargetHitEvent;

    void OnCollisionEnter2D(const Collision2D& collision) override;
};

} // namespace vesk
