/*
 * Start launches an endless sequence that waits and then calls ChangeEffect, so the effector keeps
 * its authored values for the first 0.7 s.
 */
#include "chapters/early/underWater.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/physics/BuoyancyEffector2D.h"

namespace vesk {

VESK_DEFINE_COMPONENT(underWater, "underWater")

void underWater::Bind(ClassBuilder& b) {
    b.Field("buoyancyEffector", &underWater::buoyancyEffector);
    b.Method("ChangeEffect", &underWater::ChangeEffect);
}

void underWater::Start() {
    StartSequence(Drift(this));
}

void underWater::ChangeEffect() {
    BuoyancyEffector2D* effector = buoyancyEffector.Get();
    if (!effector) {
        return;
    }
    // Density varies evenly around 1, from 0.6 to 1.4.
    effector->density = drift_.Range(0.6f, 1.4f);
    // The range spans zero, so the flow can reverse direction between two changes.
    effector->flowMagnitude = drift_.Range(-4.0f, 4.0f);
}

Sequence underWater::Drift(underWater* self) {
    while (true) {
        co_await Wait(kInterval);
        self->ChangeEffect();
    }
}

} // namespace vesk
