#include "minigames/MinigameClasses.h"

#include "minigames/CodeGameController.h"
#include "minigames/SafeBox.h"
#include "minigames/SelectWordNumberGame.h"
#include "platform/engine/Binding.h"

namespace vesk {

void RegisterMinigameClasses(ClassRegistry& registry) {
    // Digit keypad and code locks.
    registry.Add<SelectWordNumberGame>();
    registry.Add<SafeBox>();
    registry.Add<CodeGameController>();
}

} // namespace vesk
