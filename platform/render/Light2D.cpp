/*
 * Binds the settings of the 2D light and the lightmap switch; both classes are plain data without
 * any update.
 */
#include "platform/render/Light2D.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Light2D, "Light2D")
VESK_DEFINE_COMPONENT(LightingManager2D, "LightingManager2D")

void Light2D::Bind(ClassBuilder& b) {
    // An enum field: its value names are listed beside the enum in the header, in enumerator
    // order.
    b.Field("lightType", &Light2D::lightType);
    b.Field("color", &Light2D::color);
    b.Field("intensity", &Light2D::intensity);
    b.Field("innerRadius", &Light2D::innerRadius);
    b.Field("outerRadius", &Light2D::outerRadius);
}

void LightingManager2D::Bind(ClassBuilder& b) {
    b.Field("lightmapRendering", &LightingManager2D::lightmapRendering);
}

} // namespace vesk
