/*
 * Hands the registry each component type of the game-state group, plus the scene-change
 * controller, so content can create them by class name; a new component in this group needs its
 * own Add line here.
 */
#include "core/CoreClasses.h"

#include "core/DefaultEnding.h"
#include "core/GameManager.h"
#include "core/NewStoryPanel.h"
#include "core/SaveManager.h"
#include "core/TestCodeManager.h"
#include "core/TimeTravel.h"
#include "platform/engine/Binding.h"
#include "presentation/ChangeSceneController.h"

namespace vesk {

void RegisterCoreClasses(ClassRegistry& registry) {
    registry.Add<GameManager>();
    registry.Add<SaveManager>();
    registry.Add<TestCodeManager>();
    registry.Add<ChangeSceneController>();
    registry.Add<NewStoryPanel>();
    registry.Add<TimelineController>();
    registry.Add<TimeTravelManager>();
    registry.Add<DefaultEnding>();
}

} // namespace vesk
