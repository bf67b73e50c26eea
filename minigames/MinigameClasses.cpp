#include "minigames/MinigameClasses.h"

#include "minigames/BlockGameManager.h"
#include "minigames/BlockObject.h"
#include "minigames/CodeGameController.h"
#include "minigames/DragLineGameController.h"
#include "minigames/JuiceGameController.h"
#include "minigames/LeverController.h"
#include "minigames/PictureGameItem.h"
#include "minigames/PictureGameManager.h"
#include "minigames/PuzzleController.h"
#include "minigames/RandomDrag.h"
#include "minigames/SafeBox.h"
#include "minigames/ScratchCardGameManager.h"
#include "minigames/SeaWeedGameManager.h"
#include "minigames/SeaWeedObject.h"
#include "minigames/SelectWordNumberGame.h"
#include "minigames/SlidePuzzleManager.h"
#include "minigames/SugarFindController.h"
#include "minigames/SugarGameManager.h"
#include "platform/engine/Binding.h"

namespace vesk {

void RegisterMinigameClasses(ClassRegistry& registry) {
    // Digit keypad and code locks.
    registry.Add<SelectWordNumberGame>();
    registry.Add<SafeBox>();
    registry.Add<CodeGameController>();
    // Seaweed harvest.
    registry.Add<SeaWeedObject>();
    registry.Add<SeaWeedGameManager>();
    // Lever game.
    registry.Add<LeverController>();
    // Scratch search.
    registry.Add<ScratchCardGameManager>();
    // Block sliding puzzle.
    registry.Add<BlockGameManager>();
    registry.Add<BlockObject>();
    // Rotating tiles.
    registry.Add<PuzzleController>();
    registry.Add<SlidePuzzleManager>();
    // Radio drag puzzle.
    registry.Add<DragLineGameController>();
    registry.Add<RandomDrag>();
    // Juice mixing.
    registry.Add<JuiceGameController>();
    // Picture strips.
    registry.Add<PictureGameItem>();
    registry.Add<PictureGameManager>();
    // Sugar boxes.
    registry.Add<SugarFindController>();
    registry.Add<SugarGameManager>();
}

} // namespace vesk
