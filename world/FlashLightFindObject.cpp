#include "world/FlashLightFindObject.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(FlashLightFindObject, "FlashLightFindObject")

void FlashLightFindObject::Bind(ClassBuilder& b) {
    b.Method("CheckDisable", &FlashLightFindObject::CheckDisable);
}

} // namespace vesk
