#include "chapters/late/MemroyEvent.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(MemroyEvent, "MemroyEvent")

void MemroyEvent::Bind(ClassBuilder& b) {
    b.Field("EffectShip", &MemroyEvent::EffectShip);
    b.Field("UnderWater", &MemroyEvent::UnderWater);
}

} // namespace vesk
