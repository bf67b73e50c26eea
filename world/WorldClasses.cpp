#include "world/WorldClasses.h"

#include "platform/engine/Binding.h"
#include "world/FlashLightFindObject.h"
#include "world/ObjectChekcer.h"
#include "world/PlayerController.h"

namespace vesk {

void RegisterWorldClasses(ClassRegistry& registry) {
    registry.Add<PlayerController>();
    registry.Add<ObjectChekcer>();
    registry.Add<FlashLightFindObject>();
}

} // namespace vesk
