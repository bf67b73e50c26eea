/*
 * Binds the settings of the sprite effects, which are plain values without a clock, so any
 * animation comes from whoever writes them.
 */
#include "platform/render/SpriteEffects.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(SpriteEffect, "SpriteEffect")
VESK_DEFINE_COMPONENT(DissolveEffect, "DissolveEffect")
VESK_DEFINE_COMPONENT(GhostEffect, "GhostEffect")
VESK_DEFINE_COMPONENT(StoneEffect, "StoneEffect")
VESK_DEFINE_COMPONENT(GrayscaleEffect, "GrayscaleEffect")

void DissolveEffect::Bind(ClassBuilder& b) {
    // Moving this from 0 to 1 is the owner's job; IsGone becomes true at 1 or above.
    b.Field("amount", &DissolveEffect::amount);
    b.Field("edgeColor", &DissolveEffect::edgeColor);
}

void GhostEffect::Bind(ClassBuilder& b) {
    b.Field("alpha", &GhostEffect::alpha);
}

void StoneEffect::Bind(ClassBuilder& b) {
    b.Field("amount", &StoneEffect::amount);
}

void GrayscaleEffect::Bind(ClassBuilder& b) {
    b.Field("amount", &GrayscaleEffect::amount);
}

} // namespace vesk
