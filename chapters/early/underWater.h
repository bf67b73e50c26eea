#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sequence.h"

namespace vesk {

class BuoyancyEffector2D;

// Keeps the prologue's sea moving: the water volume's buoyancy changes at random every 0.7 s.
class underWater : public Component {
    VESK_COMPONENT(underWater, Component)
public:
    static void Bind(ClassBuilder& b);

    static constexpr float kInterval = 0.7f;

    Ref<BuoyancyEffector2D> buoyancyEffector;

    void Start() override;
    void ChangeEffect();

private:
    static Sequence Drift(underWater* self);
    // Its own source: the water's drift must not move the scene's seeded random, which the
    // puzzles draw from.
    Random drift_{0x5EA};
};

} // namespace vesk
