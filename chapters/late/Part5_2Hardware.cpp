#include "chapters/late/Part5_2Hardware.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/physics/Collider2D.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Part5_2Hardware, "Part5_2Hardware")

void Part5_2Hardware::Bind(ClassBuilder& b) {
    b.Field("boxCollider", &Part5_2Hardware::boxCollider);
    b.Field("Wall", &Part5_2Hardware::Wall);
    b.Method("SetIdle", &Part5_2Hardware::SetIdle);
}

} // namespace vesk
