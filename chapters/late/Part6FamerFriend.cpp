/*
 * Registers a companion component and a plain marker component; Bind exposes the companion's
 * collider and his empty conversation-end method by name.
 */
#include "chapters/late/Part6FamerFriend.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/physics/Collider2D.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Part6FamerFriend, "Part6FamerFriend")
VESK_DEFINE_COMPONENT(CultStopPos, "CultStopPos")

void Part6FamerFriend::Bind(ClassBuilder& b) {
    b.Field("boxCollider", &Part6FamerFriend::boxCollider);
    b.Method("FamerFrined_EndConverstaion", &Part6FamerFriend::FamerFrined_EndConverstaion);
}

} // namespace vesk
