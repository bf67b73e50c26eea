/*
 * Enters the scene controllers for the logo, intro, opening and menu, together with the sound,
 * language and effect components, into the class registry, one Add per class. A new class needs
 * its include and its Add here before this call makes it known to content.
 */
#include "presentation/PresentationClasses.h"

#include "platform/engine/Binding.h"
#include "presentation/DroneUIController.h"
#include "presentation/EffectChecker.h"
#include "presentation/IntrolController.h"
#include "presentation/LogoController.h"
#include "presentation/MenuController.h"
#include "presentation/Opening.h"
#include "presentation/SoundsManager.h"
#include "presentation/VideoMaker.h"
#include "presentation/csvReader.h"
#include "presentation/languageController.h"

namespace vesk {

void RegisterPresentationClasses(ClassRegistry& registry) {
    registry.Add<SoundsManager>();
    registry.Add<languageController>();
    registry.Add<csvReader>();
    registry.Add<LogoController>();
    registry.Add<IntrolController>();
    registry.Add<VideoMaker>();
    registry.Add<Opening>();
    registry.Add<DroneUIController>();
    registry.Add<MenuController>();
    registry.Add<EffectChecker>();
}

} // namespace vesk
