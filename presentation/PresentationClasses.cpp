#include "presentation/PresentationClasses.h"

#include "platform/engine/Binding.h"
#include "presentation/SoundsManager.h"
#include "presentation/csvReader.h"
#include "presentation/languageController.h"

namespace vesk {

void RegisterPresentationClasses(ClassRegistry& registry) {
    registry.Add<SoundsManager>();
    registry.Add<languageController>();
    registry.Add<csvReader>();
}

} // namespace vesk
