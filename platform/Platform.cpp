#include "platform/Platform.h"

#include "platform/PlatformClasses.h"
#include "platform/engine/World.h"
#include "platform/net/HttpLoop.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/EventSystem.h"

namespace vesk {

void InstallPlatform(World& world) {
    RegisterPlatformClasses(world.classes());
    // Polled every frame from now on.
    world.Context<HttpLoop>();
    world.Context<EventSystem>().SetWorldPointerHandler([&world](Vector2 screenPoint, PointerPhase phase) {
        Physics2D::SendPointer(world, screenPoint, phase);
    });
}

} // namespace vesk
