#include "chapters/late/Part6Cult.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(Part6Cult, "Part6Cult")

void Part6Cult::Bind(ClassBuilder& b) {
    b.Field("isSave", &Part6Cult::isSave);
    b.Method("MoveHardware", &Part6Cult::MoveHardware);
}

} // namespace vesk
