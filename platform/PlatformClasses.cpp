#include "platform/PlatformClasses.h"

#include "platform/audio/AudioClasses.h"
#include "platform/dialogue/DialogueClasses.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/render/RenderClasses.h"
#include "platform/tween/TweenClasses.h"
#include "platform/ui/UiClasses.h"

namespace vesk {

void RegisterPlatformClasses(ClassRegistry& registry) {
    RegisterRenderClasses(registry);
    RegisterPhysicsClasses(registry);
    RegisterTweenClasses(registry);
    RegisterAudioClasses(registry);
    RegisterUiClasses(registry);
    RegisterDialogueClasses(registry);
}

} // namespace vesk
