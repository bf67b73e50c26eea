/*
 * Defines the component and binds its settings, each under the name of its member. A field added
 * to the class stays unbound until it gets its own line in Bind.
 */
#include "platform/physics/BuoyancyEffector2D.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(BuoyancyEffector2D, "BuoyancyEffector2D")

void BuoyancyEffector2D::Bind(ClassBuilder& b) {
    b.Field("density", &BuoyancyEffector2D::density);
    b.Field("surfaceLevel", &BuoyancyEffector2D::surfaceLevel);
    b.Field("linearDrag", &BuoyancyEffector2D::linearDrag);
    b.Field("angularDrag", &BuoyancyEffector2D::angularDrag);
    b.Field("flowAngle", &BuoyancyEffector2D::flowAngle);
    b.Field("flowMagnitude", &BuoyancyEffector2D::flowMagnitude);
    b.Field("flowVariation", &BuoyancyEffector2D::flowVariation);
}

} // namespace vesk
