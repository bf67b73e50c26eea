/*
 * Makes one Add call per component type on the caller's registry, so a further type needs its own
 * line here and its header above.
 */
#include "presentation/UiManagerClasses.h"

#include "platform/engine/Binding.h"
#include "presentation/CameraEffectController.h"
#include "presentation/QuestCompleteController.h"
#include "presentation/QuestGetConroller.h"
#include "presentation/UIManager.h"

namespace vesk {

void RegisterUiManagerClasses(ClassRegistry& registry) {
    registry.Add<UIManager>();
    registry.Add<CameraEffectController>();
    registry.Add<QuestGetConroller>();
    registry.Add<QuestCompleteController>();
}

} // namespace vesk
