/*
 * Binds the look of the animated interface effects; their timing fields are bound by TimedEffect,
 * which also runs them.
 */
#include "platform/render/UIEffects.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(ShinyReflectEffect, "ShinyReflectEffect")
VESK_DEFINE_COMPONENT(LightningEffect, "LightningEffect")
VESK_DEFINE_COMPONENT(BurningEffect, "BurningEffect")

void ShinyReflectEffect::Bind(ClassBuilder& b) {
    b.Field("width", &ShinyReflectEffect::width);
    b.Field("rotation", &ShinyReflectEffect::rotation);
    b.Field("brightness", &ShinyReflectEffect::brightness);
}

void LightningEffect::Bind(ClassBuilder& b) {
    // The constructor sets duration to 0, so Progress stays at 0 and Update never completes this
    // effect unless a duration is set.
    b.Field("intensity", &LightningEffect::intensity);
    b.Field("speed", &LightningEffect::speed);
    b.Field("color", &LightningEffect::color);
}

void BurningEffect::Bind(ClassBuilder& b) {
    b.Field("color", &BurningEffect::color);
}

} // namespace vesk
