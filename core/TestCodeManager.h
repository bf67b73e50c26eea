#pragma once

#include "platform/engine/Component.h"

#include <string>
#include <vector>

namespace vesk {

// The checkpoint engine: the singleton whose checkpoint methods rebuild the whole world for one
// story point from scratch, and whose SetInit restores the saved one at start-up. Each checkpoint
// method runs its row of the checkpoint tables (core/checkpoints) through one recipe.
class TestCodeManager : public Component {
    VESK_COMPONENT(TestCodeManager, Component)
public:
    static void Bind(ClassBuilder& b);
    static TestCodeManager* Instance() { return instance_; }

    // --- scene references (points are transforms whose world position is used), in the game's order
    Ref<Transform> Part6_2LightHouseLadder;
    Ref<Transform> Part6_2LightHouse;
    Ref<Transform> SewerPosition;
    Ref<Transform> residentialarea_start6_2;
    Ref<Transform> residentialarea_start_cult6_2;
    Ref<Transform> sewer6_2;
    Ref<Transform> emergencyLadder_Start6_2;
    Ref<Transform> emergencyLadder_End6_2;
    Ref<Transform> hallway_1_Start6_2;
    Ref<Transform> recodingroom_Start6_2;
    Ref<Transform> hallway_2_Start6_2;
    Ref<Transform> wheelhouse_Start6_2;
    Ref<Transform> hallway_3_Start6_2;
    Ref<Transform> part6Steeldoor_Start6_2;
    Ref<Transform> hallway_4_Start6_2;
    Ref<Transform> leaderroom_Start6_2;
    Ref<Transform> SearchRoomPos5_2;
    Ref<Transform> PartyRoomPos5_2;
    Ref<Transform> PoolRoomPos5_2;
    Ref<Transform> PrisonRoomPos5_2;
    Ref<Transform> CliffRoomPos5_2;
    Ref<Transform> CliffRoomPos_end5_2;
    Ref<Transform> PassageRoomPos5_2;
    Ref<Transform> KitchenRoomPos5_2;
    Ref<Transform> KitchenRoomPos_end5_2;
    Ref<GameObject> LeaderRoomToSky;
    Ref<Transform> residentialarea_start;
    Ref<Transform> residentialarea_start_cult;
    Ref<Transform> school_start;
    Ref<Transform> fountain_start;
    Ref<Transform> fountain_headmasterPos;
    Ref<Transform> emergencyLadder_Start;
    Ref<Transform> emergencyLadder_End;
    Ref<Transform> hallway_1_Start;
    Ref<Transform> recodingroom_Start;
    Ref<Transform> hallway_2_Start;
    Ref<Transform> wheelhouse_Start;
    Ref<Transform> hallway_3_Start;
    Ref<Transform> part6Steeldoor_Start;
    Ref<Transform> hallway_4_Start;
    Ref<Transform> leaderroom_Start;
    Ref<Transform> SearchRoomPos;
    Ref<Transform> PartyRoomPos;
    Ref<Transform> PoolRoomPos;
    Ref<Transform> PrisonRoomPos;
    Ref<Transform> CliffRoomPos;
    Ref<Transform> CliffRoomPos_end;
    Ref<Transform> PassageRoomPos;
    Ref<Transform> KitchenRoomPos;
    Ref<Transform> KitchenRoomPos_end;
    Ref<Transform> RestroomPos;
    Ref<Transform> SubMarinePos;
    std::vector<Ref<GameObject>> SkyTownNormalNPC;
    std::vector<Ref<GameObject>> SkyTownNormalFireNPC;
    Ref<Transform> FactoryPos;
    Ref<Transform> MachinePos;
    Ref<Transform> EngineerRoomPos;
    Ref<Transform> SkytownWareHousePos;
    Ref<Transform> DomitoryPosition;
    Ref<Transform> FruitInitPos;
    bool isResetQuestData = false;
    // True while SetInit rebuilds the saved checkpoint at start-up.
    bool restoring = false;
    std::vector<Ref<GameObject>> Part3InitObjects;
    Ref<Transform> SkyTownInitPos;
    Ref<Transform> ChapelPos;
    Ref<GameObject> RoomOldMan;
    Ref<GameObject> SeaWorkManager;
    Ref<Transform> LampTownInitPos;
    Ref<Transform> warehousePosition;
    Ref<Transform> warehouseManagerPosition;
    Ref<Transform> warehouseMangerStorePosition;
    Ref<Transform> warehouseMangerNextPos;
    Ref<Transform> VentPosition;
    Ref<Transform> marinaPosition;
    Ref<Transform> ShipPosition;
    Ref<Transform> RoomPosition;
    Ref<Transform> seaworkPosition;
    Ref<Transform> DringEventPlayerPos;

    void Awake() override;
    void OnDestroy() override;

    // Runs the checkpoint of the saved GameManager::GameIndex with bInit true; an id without a
    // checkpoint only logs.
    void SetInit();
    // Runs the row of checkpoint `id`. Checkpoints are entered through their methods below.
    void RunCheckpoint(int id, bool bInit);

    // --- checkpoints, by id (the methods without a parameter behave as with bInit true)
    void StartMarina();
    void startShip();
    void RoomStart();
    void OneDay();
    void DroneMake(bool binit);
    void GoTowork();
    void CompleteSeaWeed();
    void Part1MainQUest(bool bInit);
    void Part1MainQUest_GetItem(bool bInit);
    void Part1CompleteLeverQuest(bool bInit);
    void MoveToVent(bool bInit);
    void WareHouse();
    void warehouseInitConversationEnd(bool bInit);
    void WarehouseManagerGetQuest(bool bInit);
    void getPupQuest(bool bInit);
    void DeliveryQuestComplete(bool bInit);
    void SetSpeacialSeaweedQuest(bool bInit);
    void SetEndSpeacialSeaweedQuest(bool bInit);
    void EndDrinkManEvent(bool bInit);
    void GetSteelDoorPasswordQuest(bool bInit);
    void GetSteelDoorPasswordQuest_ManangerMove(bool bInit);
    void GetCoinQuest(bool bInit);
    void GetCoins(bool bInit);
    void GetPart2SteelDoorPasswordQuest(bool bInit);
    void GetPart2SubQuest(bool bInit);
    void GoSkyTown(bool bInit);
    void fruitQuestStart(bool bInit);
    void CompleteFruitQuest(bool bInit);
    void FullTimeFamerQuest(bool bInit);
    void FullTimeFamerQuestGet(bool bInit);
    void FullTimeFamerQuestComplete(bool bInit);
    void AccessCardQuestGet(bool bInit);
    void GetAccessCardQuest(bool bInit);
    void CompleteFireQuest(bool bInit);
    void StartPart4(bool bInit);
    void GuardComplete(bool bInit);
    void DeliveryManQeustStart(bool bInit);
    void DeliveryManQeustMoveEnd(bool bInit);
    void DeliveryManQeustMoveSuccess(bool bInit);
    void GetFactoryManagerQeust(bool bInit);
    void FactoryManagerQuest_MoveComplete(bool bInit);
    void FactoryManagerQuest_Complete(bool bInit);
    void DoctorEvent_Complete(bool bInit);
    void CompleteManager(bool bInit);
    void ComputerQuestStart(bool bInit);
    void ComputerQuestComplete(bool bInit);
    void StartFactoryEscapeQuest(bool bInit);
    void StartGetFillQuest(bool bInit);
    void StartSelectMember(bool bInit);
    void StartDrugQuest(bool bInit);
    void StartEscapeQuest(bool bInit);
    void EscapeQuest_EndFactoryManager(bool bInit);
    void EscapeQuestComplete(bool bInit);
    void ShipGameStart();
    void EscapeQuest_EndAnchorConversation(bool bInit);
    void StartPart5_1WithFarmFriend(bool bInit);
    void StartPart5_1PartyRoom(bool bInit);
    void StartPart5_1StartDrugQuest(bool bInit);
    void StartPart5_1StartDrugQuestComplete(bool bInit);
    void StartPart5_1StartDeadManMove(bool bInit);
    void StartPart5_1StartPrison(bool bInit);
    void StartPart5_1StartCCTVQuest(bool bInit);
    void StartPart5_1StartCCTVQuestComplete(bool bInit);
    void StartPart5_1StartCliffQuest(bool bInit);
    void StartPart5_1StartPassage(bool bInit);
    void StartPart5_1StartKitchen(bool bInit);
    void StartPart6(bool bInit);
    void StartPart6_School(bool bInit);
    void StartPart6_Fountian(bool bInit);
    void StartPart6_EmergencyLadder(bool bInit);
    void StartPart6_EmergencyLadderComplete(bool bInit);
    void StartPart6_steering_Hallway(bool bInit);
    void StartPart6_steering(bool bInit);
    void StartPart6_Hallway3(bool bInit);
    void StartPart6_Hallway4(bool bInit);
    void StartPart6_BossRoom(bool bInit);
    void StartPart5_1WithLampTownManager(bool bInit);
    void StartPartyRoomWithLampTownManager(bool bInit);
    void StartPart5_2StartDrugQuest(bool bInit);
    void StartPart5_2StartDrugQuestComplete(bool bInit);
    void StartPart5_2StartPrison(bool bInit);
    void StartPart5_2StartCCTVQuest(bool bInit);
    void StartPart5_2StartCCTVQuestComplete(bool bInit);
    void StartPart5_2StartCliffQuest(bool bInit);
    void StartPart5_2StartPassage(bool bInit);
    void StartPart5_2StartKitchen(bool bInit);
    void StartPart6_2(bool bInit);
    void StartPart6_2_sewer(bool bInit);
    void StartPart6_2_EmergencyLadder(bool bInit);
    void StartPart6_2_EmergencyLadder_night(bool bInit);
    void StartPart6_2_Hallway_1(bool bInit);
    void StartPart6_2_Hallway_EventEnd(bool bInit);
    void StartPart6_2_HallWaywheelRoom(bool bInit);
    void StartPart6_2_HallWaywheel(bool bInit);
    void StartPart6_2_Hallway3(bool bInit);
    void StartPart6_2_Hallway4(bool bInit);
    void StartPart6_2_LeaderRoom(bool bInit);
    void StartPart6_2_LightHouse(bool bInit);

    // ======== milestones, presets and the conversation sync (TestCodeManagerMilestones.cpp,
    // DialogueSync.cpp)
    // Copies the quest record and the data record into the conversation system's quests and
    // variables; every entry is written every time.
    void CheckDialogueData();
    // Chapter presets: each writes the end state of its chapter.
    void SetPart1();
    void SetPart2();
    void SetPart3();
    void SetPart4();
    // Quest-step milestones: write the record, save, sync, then tell the player.
    void CompleteSeaWeedGet_5();
    void Part1GetItem(bool bInit);
    void WarehouseManagerGetQuestSaver();
    void DeliveryQuestComplete_NPC1(bool bUI);
    void DeliveryQuestComplete_NPCVarietyStore(bool bUI);
    void GetSeaweedJuice();
    void getSpeacialSeaweed();
    void getBolt();
    void GetRaido();
    void SetManagerQuestComplete();
    void StartChessQuest();
    void GetChess();
    void StartCopperWire();
    void GetCopper();
    void EndCopperWire();
    void GetSkyvinegar();
    void GetSugar();
    void MakeDrinkComplete(bool bInit);
    void getChurchPass(bool bInit);
    void getFarmPass(bool bInit);
    void getLetter(bool bInit);
    void GetRedBrooch(bool bInit);
    void FullTiemFarmerQuestItemGet(bool bInit);
    void CompleteWagonQuest(bool bInit);
    void GetLighter(bool bInit);
    void GetWarehouseKey(bool bInit);
    void GetSteellever(bool bInit);
    void mainAccesscardGet(bool bInit);
    void factorybrooch(bool bInit);
    void GetEngineerBrooch(bool bInit);
    void EscapeQuest_StartSub1(bool bInit);
    void EscapeQuest_StartSub2(bool bInit);
    void EscapeQuest_StartSub3(bool bInit);
    void EscapeQuest_StartSub4(bool bInit);
    void EscapeQuest_StartSub5(bool bInit);
    void GetSubmarinKey(bool bInit);
    void SetEmergencyLever(bool bInit);
    void StartDroneBookQuest(bool bInit);
    void StartDroneBookQuestComplete(bool bInit);
    // Time-travel helpers.
    void ResetQuest(bool bInit);
    void LoadNewScene(bool bInit);
    // Test buttons.
    void PauseTest();
    void TestEnding();
    // Popup close handlers, each attached for one close: resume; resume and notice; the bag
    // tutorial after the church pass.
    void CloseResume();
    void CloseResumeNotice();
    void CloseBagTutorial();
    static void BindMilestones(ClassBuilder& b);

    // ======== time travel (TestCodeManagerTimeTravel.cpp)
    static constexpr int kTimeTravelPoints = 26;
    static bool IsTimeTravelPoint(int point) { return point >= 0 && point < kTimeTravelPoints; }
    // The checkpoint id of story point `point`; -1 for a point that does not exist.
    static int TimeTravelCheckpoint(int point);
    // Clears the carried items and the quest progress and enters the story point's checkpoint; the
    // caller reloads the scene. Unknown points only log.
    void TimeTravel(int point);
    static void BindTimeTravel(ClassBuilder& b);

    // A trace of the sync and preset calls, for tests.
    int checkDialogueDataCalls = 0;
    std::vector<std::string> placeholderCalls;
    // ======== end of milestones

private:
    void Record(const char* call) { placeholderCalls.emplace_back(call); }
    bool bagTutorial = false;

    static inline TestCodeManager* instance_ = nullptr;
};

} // namespace vesk
