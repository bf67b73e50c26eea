#include "chapters/late/Part5_1FarmFriend.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/physics/Collider2D.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Part5_1FarmFriend, "Part5_1FarmFriend")

void Part5_1FarmFriend::Bind(ClassBuilder& b) {
    b.Field("boxCollider", &Part5_1FarmFriend::boxCollider);
    b.Field("WallColider", &Part5_1FarmFriend::WallColider);
    b.Method("SetIdle", &Part5_1FarmFriend::SetIdle);
}

} // namespace vesk
