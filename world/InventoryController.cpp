#include "world/InventoryController.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(InventoryController, "InventoryController")

} // namespace vesk
