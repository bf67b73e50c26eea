/*
 * Registers a component that binds no fields or methods.
 */
#include "chapters/early/WarehouseDoor.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(WarehouseDoor, "WarehouseDoor")

void WarehouseDoor::Bind(ClassBuilder& /*b*/) {}

} // namespace vesk
