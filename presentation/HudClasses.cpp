/*
 * Enters the HUD widget components into the class registry, one Add per class. A new widget needs
 * its header included and its own Add here before content can refer to it, and the registry must
 * exist before the call, since it is passed by reference.
 */
#include "presentation/HudClasses.h"

#include "platform/engine/Binding.h"
#include "presentation/ClickSound.h"
#include "presentation/DisablePanelAnimaition.h"
#include "presentation/EscapeController.h"
#include "presentation/FlashLIghtOnOff.h"
#include "presentation/GameStatusUI.h"
#include "presentation/SetAsLastSibling.h"
#include "presentation/UItargetTutorial.h"
#include "presentation/UiTargetManager.h"
#include "presentation/Window_ArrowPointer.h"

namespace vesk {

void RegisterHudClasses(ClassRegistry& registry) {
    registry.Add<UiTargetManager>();
    registry.Add<Window_ArrowPointer>();
    registry.Add<DisablePanelAnimaition>();
    registry.Add<GameStatusUI>();
    registry.Add<FlashLIghtOnOff>();
    registry.Add<ClickSound>();
    registry.Add<SetAsLastSibling>();
    registry.Add<EscapeController>();
    registry.Add<UItargetTutorial>();
}

} // namespace vesk
