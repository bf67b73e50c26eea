/*
 * Hands the framework's component types one by one to the registry it is given. The type is a
 * template argument, so a new component needs its own line here and its header among the includes.
 */
#include "publisher/framework/FrameworkClasses.h"

#include "platform/engine/Binding.h"
#include "publisher/framework/SceneUtilities.h"
#include "publisher/framework/XPlayerPrefs.h"
#include "publisher/framework/ZKAppState.h"

namespace vesk {

void RegisterFrameworkClasses(ClassRegistry& registry) {
    registry.Add<ZKAppState>();
    registry.Add<SoundPauseComponents>();
    registry.Add<XPlayerPrefsAppListener>();
    registry.Add<CameraAspectComponents>();
    registry.Add<CameraAspectComponents2>();
    registry.Add<DoNotDestroyOnLoad_perName>();
    registry.Add<SetPhysicsLayersMatrix>();
    registry.Add<HiddenButton>();
    registry.Add<ExampleCam>();
    registry.Add<LocalPositionPrinter>();
}

} // namespace vesk
