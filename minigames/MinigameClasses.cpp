/*
 * Hands the mini-game component types to a ClassRegistry, one Add call per type, in a single
 * function that keeps no state of its own. The calls are grouped by puzzle, so the types that work
 * together on one game stand next to each other. Each type is a template argument and must be
 * declared by one of the headers above, which is why the include list is as long as the function.
 * Several headers declare more than one of the types.
 */
#include "minigames/MinigameClasses.h"

#include "minigames/DroneBookGame.h"
#include "minigames/GuardGame_Controller.h"
#include "minigames/GunGame_UI.h"
#include "minigames/ProfessorClockGame.h"
#include "minigames/RuningGame.h"
#include "minigames/SchoolGame.h"
#include "minigames/SewerDoorGame.h"
#include "minigames/SymbolGameController.h"

#include "minigames/BlockGameManager.h"
#include "minigames/BlockObject.h"
#include "minigames/BoxMove.h"
#include "minigames/BoxTrigger.h"
#include "minigames/ButtonGameController.h"
#include "minigames/ButtonGameManger.h"
#include "minigames/CircularRangeControl.h"
#include "minigames/CliffGame.h"
#include "minigames/CodeGameController.h"
#include "minigames/DialDragRelay.h"
#include "minigames/DragHandle.h"
#include "minigames/DragLineGameController.h"
#include "minigames/FactoryMachineGameController.h"
#include "minigames/FireTarget.h"
#include "minigames/FruitObjectController.h"
#include "minigames/FuritQuestGame.h"
#include "minigames/JuiceGameController.h"
#include "minigames/KitchenDetector.h"
#include "minigames/LeverController.h"
#include "minigames/LightOnGameManager.h"
#include "minigames/MachineTriiger.h"
#include "minigames/NumberController.h"
#include "minigames/NumberRouletteGameController.h"
#include "minigames/OutwallGameController.h"
#include "minigames/Part5CctvGame.h"
#include "minigames/PartroomDrugGame.h"
#include "minigames/PictureGameItem.h"
#include "minigames/PictureGameManager.h"
#include "minigames/ProjectileTrajectory.h"
#include "minigames/PuzzleController.h"
#include "minigames/PuzzlePanelLock.h"
#include "minigames/RandomDrag.h"
#include "minigames/RotateSlingshot.h"
#include "minigames/RoundPlusGameController.h"
#include "minigames/SafeBox.h"
#include "minigames/ScratchCardGameManager.h"
#include "minigames/SeaWeedGameManager.h"
#include "minigames/SeaWeedObject.h"
#include "minigames/SeedController.h"
#include "minigames/SeedGameController.h"
#include "minigames/SelectWordNumberGame.h"
#include "minigames/ShipGame.h"
#include "minigames/SleepingJuiceController.h"
#include "minigames/SlidePuzzleManager.h"
#include "minigames/SlingShot.h"
#include "minigames/SugarFindController.h"
#include "minigames/SugarGameManager.h"
#include "minigames/SwitchController.h"
#include "minigames/Target.h"
#include "minigames/TargetManager.h"
#include "minigames/VentCrawlGameController.h"
#include "minigames/frequencyDialController.h"
#include "minigames/frequencyGameManager.h"
#include "platform/engine/Binding.h"

namespace vesk {

// The caller owns the registry and passes it by reference; this function only adds to it. A new
// component for one of these puzzles needs its header included above and an Add line in its group.
// MachineTriiger is added under its own type, while its base ObjectChekcer has no Add call here.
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
    // The input lock of an open puzzle panel.
    registry.Add<PuzzlePanelLock>();
    // Switch lights.
    registry.Add<LightOnGameManager>();
    // Goes with LightOnGameManager, which keeps a list of references to these switches and
    // subscribes to the commit event of each one in its Start.
    registry.Add<SwitchController>();
    // Vent crawl.
    registry.Add<VentCrawlGameController>();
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
    // Fruit harvest.
    registry.Add<FruitObjectController>();
    registry.Add<FuritQuestGame>();
    // Farm plot.
    registry.Add<SeedController>();
    registry.Add<SeedGameController>();
    // Toggle buttons.
    registry.Add<ButtonGameController>();
    registry.Add<ButtonGameManger>();
    // Number rings.
    registry.Add<RoundPlusGameController>();
    // Slingshot.
    registry.Add<DragHandle>();
    registry.Add<SlingShot>();
    registry.Add<ProjectileTrajectory>();
    registry.Add<RotateSlingshot>();
    registry.Add<FireTarget>();
    registry.Add<TargetManager>();
    registry.Add<Target>();
    // Factory conveyor.
    registry.Add<MachineTriiger>();
    // MachineTriiger knows its game only as a GameObject panel that it switches on, so nothing in
    // that class names the controller. A change to either type will not show up as a compile error
    // in the other.
    registry.Add<FactoryMachineGameController>();
    registry.Add<BoxMove>();
    registry.Add<BoxTrigger>();
    // Frequency dial.
    registry.Add<frequencyGameManager>();
    registry.Add<frequencyDialController>();
    // Sleeping juice dial.
    registry.Add<SleepingJuiceController>();
    registry.Add<CircularRangeControl>();
    // Number roulette.
    registry.Add<NumberRouletteGameController>();
    registry.Add<NumberController>();
    registry.Add<ShipGame>();
    // No header above carries this type's name, so look for its declaration in a header named
    // after another class. The same goes for GuardGame_Guard and Part6_2GunGame below.
    registry.Add<MissileObject>();
    // Chapter 6: guard shooting and symbol frames.
    registry.Add<GuardGame_Controller>();
    registry.Add<GuardGame_Guard>();
    registry.Add<Part6_2GunGame>();
    registry.Add<GunGame_UI>();
    // This type, GearHint and SewerDoorTrigger have no include under their own names either, while
    // SewerDoorGame does. Removing an include that seems to serve one class can therefore break
    // the Add lines of others.
    registry.Add<SewerLight>();
    registry.Add<GearHint>();
    registry.Add<SewerDoorTrigger>();
    registry.Add<SewerDoorGame>();
    registry.Add<SymbolGameController>();
    registry.Add<FrameController>();
    registry.Add<DroneBookGame>();
    registry.Add<SchoolGame>();
    registry.Add<SchoolDoor>();
    registry.Add<ProfessorClockGame>();
    // None of the four types from here to RungameTrigger has a header of its own name in the list
    // above.
    registry.Add<RuningGameController>();
    registry.Add<RuningGamePanelController>();
    registry.Add<RepeatSprite>();
    registry.Add<RungameTrigger>();
    // The chapter-5 puzzles: outer wall, cliff balance, kitchen sneak, camera word, drug mixing.
    registry.Add<OutwallGameController>();
    registry.Add<OutwallLine>();
    registry.Add<CliffGame>();
    registry.Add<CliffBalanceZone>();
    // The guard, the coordinator and the door zone are all declared in KitchenDetector.h. The door
    // zone holds a reference to the coordinator, and the coordinator holds its guards as plain
    // GameObjects in NPCList, so the field's type does not tell that they need a SearchNPC_part5.
    registry.Add<SearchNPC_part5>();
    registry.Add<KitchenDetector>();
    registry.Add<DoorDetector_part5>();
    registry.Add<Part5CctvGame>();
    registry.Add<PartroomDrugGame>();
    registry.Add<DialDragRelay>();
}

} // namespace vesk
