/*
 * Registers the probe components and binds their colour, fill and alpha members under field names,
 * so animations can find them by name.
 */
#include "TweenTargets.h"

namespace vesk::testing {

VESK_DEFINE_COMPONENT(TintProbe, "TintProbe")
VESK_DEFINE_COMPONENT(GroupProbe, "GroupProbe")
VESK_DEFINE_COMPONENT(TweenHost, "TweenHost")

void TintProbe::Bind(ClassBuilder& b) {
    b.Field("color", &TintProbe::color);
    b.Field("fillAmount", &TintProbe::fillAmount);
}

void GroupProbe::Bind(ClassBuilder& b) {
    b.Field("alpha", &GroupProbe::alpha);
}

} // namespace vesk::testing
