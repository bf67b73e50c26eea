#include "chapters/late/Part6_2Hardware.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/physics/Collider2D.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Part6_2Hardware, "Part6_2Hardware")

void Part6_2Hardware::Bind(ClassBuilder& b) {
    b.Field("HallwayGuard", &Part6_2Hardware::HallwayGuard);
    b.Field("boxCollider", &Part6_2Hardware::boxCollider);
    b.Field("Wall", &Part6_2Hardware::Wall);
}

} // namespace vesk
