#include "world/FollowObject.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(FollowObject, "FollowObject")

void FollowObject::Bind(ClassBuilder& b) {
    b.Field("isFollow", &FollowObject::isFollow);
    b.Field("FollowTarget", &FollowObject::FollowTarget);
    b.Method("SetFollow", &FollowObject::SetFollow);
}

} // namespace vesk
