#include "chapters/late/BossRoom_EventPart6_2.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/render/Renderers.h"

namespace vesk {

VESK_DEFINE_COMPONENT(BossRoom_EventPart6_2, "BossRoom_EventPart6_2")

void BossRoom_EventPart6_2::Bind(ClassBuilder& b) {
    b.Field("Boss_1", &BossRoom_EventPart6_2::Boss_1);
    b.Field("Boss_2", &BossRoom_EventPart6_2::Boss_2);
    b.Method("StartEvent", &BossRoom_EventPart6_2::StartEvent);
}

} // namespace vesk
