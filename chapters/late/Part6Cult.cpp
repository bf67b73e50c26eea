#include "chapters/late/Part6Cult.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/physics/Collider2D.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Part6Cult, "Part6Cult")

void Part6Cult::Bind(ClassBuilder& b) {
    b.Field("isSave", &Part6Cult::isSave);
    b.Field("bNight", &Part6Cult::bNight);
    b.Field("boxCollider", &Part6Cult::boxCollider);
    b.Field("MoveWall", &Part6Cult::MoveWall);
    b.Method("MoveHardware", &Part6Cult::MoveHardware);
}

} // namespace vesk
