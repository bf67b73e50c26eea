#include "platform/Platform.h"

#include "platform/PlatformClasses.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/EventSystem.h"

namespace vesk {

void InstallPlatform(World& world) {
    RegisterPlatformClasses(world.classes());
    world.Context<EventSystem>().SetWorldPointerHandler([&world](Vector2 screenPoint, PointerPhase phase) {
        Physics2D::SendPointer(world, screenPoint, phase);
    });
}

} // namespace vesk
