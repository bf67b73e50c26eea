#include "chapters/late/Part6BossRoomEvent.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Part6BossRoomEvent, "Part6BossRoomEvent")

void Part6BossRoomEvent::Bind(ClassBuilder& b) {
    b.Method("StartEvent", &Part6BossRoomEvent::StartEvent);
}

} // namespace vesk
