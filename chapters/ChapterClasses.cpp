/*
 * Feeds one flat list of component types to a class registry. The code is a straight run of Add
 * calls with no condition and no early return, so a single call offers the registry the whole
 * list. The registry is the only state it touches, and nothing is returned. The includes serve the
 * list: each type named below has to be declared by one of them, often but not always by a header
 * of the same name.
 */
#include "chapters/ChapterClasses.h"

#include "chapters/early/Cabinet_Manager.h"
#include "chapters/early/Calendar_Manager.h"
#include "chapters/early/ChangeSceneNpc.h"
#include "chapters/early/ChapelMasterController.h"
#include "chapters/early/ComputerTrigger.h"
#include "chapters/early/CopperOn.h"
#include "chapters/early/DeliveryMan.h"
#include "chapters/early/DoctorController.h"
#include "chapters/early/DrinkManController.h"
#include "chapters/early/EmergencyCameraController.h"
#include "chapters/early/EmergencyLever.h"
#include "chapters/early/EmergencyLock.h"
#include "chapters/early/EmergencyManager.h"
#include "chapters/early/EngineerQuestNPC_1.h"
#include "chapters/early/EventSoundController.h"
#include "chapters/early/FactoryManagerController.h"
#include "chapters/early/FactoryManagerEvent.h"
#include "chapters/early/Factorysickperson.h"
#include "chapters/early/FarmFriendEvent.h"
#include "chapters/early/Farm_Wall.h"
#include "chapters/early/FarmerManagerController.h"
#include "chapters/early/FireController.h"
#include "chapters/early/FireEventNPC.h"
#include "chapters/early/FireEventPanelController.h"
#include "chapters/early/GateGuard.h"
#include "chapters/early/HardwareStoreFindChess.h"
#include "chapters/early/HospitalCabinet.h"
#include "chapters/early/HospitalRinger.h"
#include "chapters/early/JuiceNPCController.h"
#include "chapters/early/LampTownPoilceController.h"
#include "chapters/early/LamptownManager_FactoryEvent.h"
#include "chapters/early/MachineRoomBox.h"
#include "chapters/early/NPCBuildingOwner.h"
#include "chapters/early/NPCLamptownLightGame.h"
#include "chapters/early/OldmanPrision.h"
#include "chapters/early/OutLoudController.h"
#include "chapters/early/Part2SteelDoorSelect.h"
#include "chapters/early/Part4Manager.h"
#include "chapters/early/PensObject.h"
#include "chapters/early/PopOwnerController.h"
#include "chapters/early/Shelf.h"
#include "chapters/early/ShipEnmey.h"
#include "chapters/early/SickNPCController.h"
#include "chapters/early/SkyTownGateKeeper.h"
#include "chapters/early/SteelDoor.h"
#include "chapters/early/SteelDoorController.h"
#include "chapters/early/SteelDoorKeeper.h"
#include "chapters/early/SteelLeverFinder.h"
#include "chapters/early/VentObject.h"
#include "chapters/early/WagonController.h"
#include "chapters/early/WagonDstController.h"
#include "chapters/early/WarehouseDoor.h"
#include "chapters/early/WarehouseManger.h"
#include "chapters/early/WarehousekeyFinder.h"
#include "chapters/early/WorkerController.h"
#include "chapters/early/anchorManagerController.h"
#include "chapters/early/book_Manager.h"
#include "chapters/early/seaWorkManager.h"
#include "chapters/early/underWater.h"
#include "chapters/early/vendingMachine.h"
#include "chapters/early/warehouseCCTV.h"
#include "chapters/early/welding.h"
#include "chapters/late/BoomTimer.h"
#include "chapters/late/BossRoom_EventPart6_2.h"
#include "chapters/late/CheckDronePoint.h"
#include "chapters/late/ColleagueFactory.h"
#include "chapters/late/EventTrigger_Vesk.h"
#include "chapters/late/GateKeeperHint.h"
#include "chapters/late/MemroyEvent.h"
#include "chapters/late/Part5Pool.h"
#include "chapters/late/Part5Prison.h"
#include "chapters/late/Part5SearchRoom.h"
#include "chapters/late/Part5_1FarmFriend.h"
#include "chapters/late/Part5_2Hardware.h"
#include "chapters/late/Part6BossRoomEvent.h"
#include "chapters/late/Part6Cult.h"
#include "chapters/late/Part6FamerFriend.h"
#include "chapters/late/Part6Gate.h"
#include "chapters/late/Part6_2Hardware.h"
#include "chapters/late/Part6_Enemy.h"
#include "chapters/late/Part6_ladder.h"
#include "chapters/late/RememberPanelController.h"
#include "chapters/late/SchoolEvents.h"
#include "chapters/late/cards/MemoryCard.h"
#include "chapters/late/cards/MemoryCardController.h"
#include "chapters/late/cards/MemoryCardListPanelController.h"
#include "chapters/late/cards/SpeacialEndingEvent.h"
#include "chapters/late/endings/EndingCard.h"
#include "chapters/late/endings/EndingPart.h"
#include "chapters/late/endings/EndingScrollManager.h"
#include "chapters/late/wheelObject.h"
#include "platform/engine/Binding.h"
#include "world/SKY_Ladder.h"
#include "world/SkyFloor.h"
#include "world/ladder.h"
#include "world/ladderWater.h"

namespace vesk {

// Works on the caller's registry by reference and only adds to it, so the caller creates it and
// keeps it. A new class takes two edits here: the include that declares it and an Add line. A
// misspelled type stops the build, but a forgotten line does not: the program still compiles, and
// this function simply never adds the class.
void RegisterChapterClasses(ClassRegistry& registry) {
    // Add receives the type as its template argument and no name string. The text name sits with
    // the class instead, as in VESK_DEFINE_COMPONENT(ChangeSceneNpc, "ChangeSceneNpc"), and the
    // class's Bind lists its fields and methods. Renaming a class therefore touches both places.
    registry.Add<ChangeSceneNpc>();
    registry.Add<ShipEnmey>();
    registry.Add<underWater>();
    registry.Add<welding>();
    // The next four types come from headers under world/, not chapters/, yet are added here along
    // with the story classes.
    registry.Add<ladder>();
    registry.Add<ladderWater>();
    registry.Add<SKY_Ladder>();
    registry.Add<SkyFloor>();
    registry.Add<seaWorkManager>();
    registry.Add<OldmanPrision>();
    registry.Add<Shelf>();
    registry.Add<PensObject>();
    registry.Add<VentObject>();
    registry.Add<FactoryManagerController>();
    registry.Add<DoctorController>();
    registry.Add<SteelDoor>();
    registry.Add<SteelDoorController>();
    registry.Add<Part2SteelDoorSelect>();
    registry.Add<HardwareStoreFindChess>();
    registry.Add<CopperOn>();
    registry.Add<RememberPanelController>();
    registry.Add<Part6Cult>();
    registry.Add<Part5_1FarmFriend>();
    registry.Add<Part5_2Hardware>();
    // From here to MemoryRoom_Book, no include carries the name of the class; the declarations
    // arrive through headers named otherwise. Search for the class name, not a file name, and
    // check this list before dropping an include that looks unused.
    registry.Add<Part5_2LampTownManager>();
    registry.Add<SearchMachine>();
    registry.Add<Part5DrugQuestObject>();
    registry.Add<PoolGuard>();
    registry.Add<PartroomEventCamera>();
    registry.Add<DeadMan>();
    registry.Add<DeadManDoor>();
    // A separate type from warehouseCCTV further down, so the two lines are not duplicates.
    registry.Add<CCTV>();
    registry.Add<MemoryRoom_Book>();
    registry.Add<Part6FamerFriend>();
    registry.Add<Part6_2Hardware>();
    // This type and BossRoom_EventPart6_2 have similar names but separate headers, and both are
    // needed.
    registry.Add<Part6BossRoomEvent>();
    registry.Add<BossRoom_EventPart6_2>();
    // Chapter 6, both routes.
    registry.Add<BoomTimer>();
    registry.Add<EventTrigger_Vesk>();
    registry.Add<GateKeeperHint>();
    registry.Add<Part6Gate>();
    registry.Add<Part6_ladder>();
    registry.Add<wheelObject>();
    // Chapter 6, route A.
    registry.Add<CultStopPos>();
    registry.Add<CheckDronePoint>();
    registry.Add<Part6_Enemy>();
    registry.Add<SchoolInTrigger>();
    registry.Add<Teacher_Part6>();
    registry.Add<ProfessorRoomBook>();
    registry.Add<MemroyEvent>();
    // The chapter 6 group ends above this line. WarehouseManger and the types that follow come
    // mostly from headers under chapters/early, so the route heading does not describe them.
    registry.Add<WarehouseManger>();
    registry.Add<PopOwnerController>();
    registry.Add<JuiceNPCController>();
    registry.Add<DrinkManController>();
    registry.Add<LampTownPoilceController>();
    registry.Add<ChapelMasterController>();
    registry.Add<SteelDoorKeeper>();
    registry.Add<NPCBuildingOwner>();
    registry.Add<NPCLamptownLightGame>();
    registry.Add<EventSoundController>();
    registry.Add<book_Manager>();
    // This type and Calendar_Manager both derive from ClueObject. The base itself is not in the
    // list; only the concrete clues are added.
    registry.Add<Cabinet_Manager>();
    registry.Add<Calendar_Manager>();
    registry.Add<SteelLeverFinder>();
    registry.Add<WarehousekeyFinder>();
    registry.Add<warehouseCCTV>();
    registry.Add<WarehouseDoor>();
    registry.Add<FireController>();
    registry.Add<FireEventPanelController>();
    registry.Add<FireEventNPC>();
    registry.Add<OutLoudController>();
    registry.Add<WagonController>();
    registry.Add<WagonDstController>();
    registry.Add<Farm_Wall>();
    registry.Add<FarmerManagerController>();
    registry.Add<SkyTownGateKeeper>();
    registry.Add<anchorManagerController>();
    registry.Add<FarmFriendEvent>();
    registry.Add<LamptownManager_FactoryEvent>();
    // Declared under chapters/late, although its neighbours here are early classes.
    registry.Add<ColleagueFactory>();
    registry.Add<vendingMachine>();
    registry.Add<HospitalRinger>();
    registry.Add<ComputerTrigger>();
    registry.Add<EmergencyLever>();
    registry.Add<EmergencyLock>();
    registry.Add<EmergencyManager>();
    registry.Add<GateGuard>();
    registry.Add<Part4Manager>();
    registry.Add<DeliveryMan>();
    // FactoryManagerEvent.h matches no single type in this list; three separate event types are
    // added, one line each, so that each can be named on its own.
    registry.Add<FactoryManagerEvent_1>();
    registry.Add<FactoryManagerEvent_2>();
    registry.Add<FactoryManagerEvent_Quest>();
    registry.Add<Factorysickperson>();
    registry.Add<EngineerQuestNPC_1>();
    registry.Add<EmergencyCameraController>();
    registry.Add<MachineRoomBox>();
    // Added in its own right: registering MachineRoomBox does not cover its controller.
    registry.Add<MachineRoomBoxController>();
    registry.Add<WorkerController>();
    registry.Add<SickNPCController>();
    registry.Add<HospitalCabinet>();
    registry.Add<HospitalHint>();
    // The spelling has to match the class declaration letter for letter, here as in the other
    // lines with unusual names.
    registry.Add<PharmarcyRecipeController>();
    registry.Add<EndingScrollManager>();
    registry.Add<EndingPart>();
    registry.Add<EndingCard>();
    registry.Add<MemoryCard>();
    registry.Add<MemoryCardController>();
    registry.Add<MemoryCardListPanelController>();
    registry.Add<SpeacialEndingEvent>();
    // This type and EndingEventAnim also lack a header of their own name.
    registry.Add<EndingCreditPanel>();
    registry.Add<EndingEventAnim>();
}

} // namespace vesk
