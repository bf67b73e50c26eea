#include "core/CoreClasses.h"

#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "core/TestCodeManager.h"
#include "platform/engine/Binding.h"
#include "presentation/ChangeSceneController.h"

namespace vesk {

void RegisterCoreClasses(ClassRegistry& registry) {
    registry.Add<GameManager>();
    registry.Add<SaveManager>();
    registry.Add<TestCodeManager>();
    registry.Add<ChangeSceneController>();
}

} // namespace vesk
