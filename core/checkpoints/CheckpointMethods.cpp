/*
 * Gives each checkpoint id a named method on TestCodeManager and a table that finds the method
 * from the id. A caller such as TimeTravel looks an id up with FindCheckpointMethod and calls
 * Invoke, which picks the method's signature; the method then hands its fixed id to RunCheckpoint.
 * The methods hold no checkpoint logic of their own, so the id in the body and the id in the table
 * entry must agree. A new checkpoint needs a method, a table entry in sorted position and a row
 * for its id.
 */
#include "core/checkpoints/CheckpointMethods.h"

#include "core/TestCodeManager.h"

#include <algorithm>

namespace vesk {

// Each checkpoint method runs its row.

void TestCodeManager::StartMarina() {
    // The method takes no flag, so bInit is fixed at true here, and whatever value Invoke was
    // given is dropped.
    RunCheckpoint(0, true);
}

void TestCodeManager::startShip() {
    // Ids 0 and 1 lie below the Early range of ResetBandOf, so they fall in the Always band: a row
    // that resets clears both the dialogue database and the quest record.
    RunCheckpoint(1, true);
}

void TestCodeManager::RoomStart() {
    // First id of the Early band, 2 to 7. There the quest record is reset whenever the row asks
    // for it, but the dialogue database only if isResetQuestData is also set.
    RunCheckpoint(2, true);
}

void TestCodeManager::OneDay() {
    // Story point 0 of the time-travel list leads here, so this is the earliest checkpoint a
    // player can jump to.
    RunCheckpoint(3, true);
}

void TestCodeManager::DroneMake(bool binit) {
    // The only one of ids 0 to 6 that lets the caller choose. With true, a row that has a caption
    // runs the scene change to its spawn point; with false it calls SetSaveUI instead.
    RunCheckpoint(4, binit);
}

void TestCodeManager::GoTowork() {
    // Fixed at true again, although the neighbouring id 4 passes its flag on; a caller cannot ask
    // for this checkpoint without the init part.
    RunCheckpoint(5, true);
}

void TestCodeManager::CompleteSeaWeed() {
    RunCheckpoint(6, true);
}

void TestCodeManager::Part1MainQUest(bool bInit) {
    // Story point 1, and the last id of the Early band. From here on the methods take a flag,
    // except for ids 11 and 505.
    RunCheckpoint(7, bInit);
}

void TestCodeManager::Part1MainQUest_GetItem(bool bInit) {
    // Id 8 is back in the Always band, which runs to 11, so isResetQuestData has no say in its
    // resets.
    RunCheckpoint(8, bInit);
}

void TestCodeManager::Part1CompleteLeverQuest(bool bInit) {
    RunCheckpoint(9, bInit);
}

void TestCodeManager::MoveToVent(bool bInit) {
    // Story point 2. TimeTravel passes true, so the jump takes the scene-change branch, not the
    // save-UI one.
    RunCheckpoint(10, bInit);
}

void TestCodeManager::WareHouse() {
    // Last id of the Always band and one of the two methods from id 7 upwards that take no flag.
    RunCheckpoint(11, true);
}

void TestCodeManager::warehouseInitConversationEnd(bool bInit) {
    // The Late band starts at 12. A row that resets still clears the dialogue database, but the
    // quest record is kept unless isResetQuestData is set. TimeTravel therefore resets the record
    // itself before it invokes a method.
    RunCheckpoint(12, bInit);
}

void TestCodeManager::WarehouseManagerGetQuest(bool bInit) {
    RunCheckpoint(13, bInit);
}

void TestCodeManager::getPupQuest(bool bInit) {
    RunCheckpoint(14, bInit);
}

void TestCodeManager::DeliveryQuestComplete(bool bInit) {
    RunCheckpoint(15, bInit);
}

void TestCodeManager::SetSpeacialSeaweedQuest(bool bInit) {
    // Story point 3, the one point for which TimeTravel first calls SetManagerQuestComplete. If
    // this id moves to another position in the point list, kManagerQuestDonePoint has to move with
    // it.
    RunCheckpoint(16, bInit);
}

void TestCodeManager::SetEndSpeacialSeaweedQuest(bool bInit) {
    RunCheckpoint(17, bInit);
}

void TestCodeManager::EndDrinkManEvent(bool bInit) {
    RunCheckpoint(18, bInit);
}

void TestCodeManager::GetSteelDoorPasswordQuest(bool bInit) {
    // Story point 4. The next method has this name plus a suffix and its own id, 20, so the two
    // are easy to mix up.
    RunCheckpoint(19, bInit);
}

void TestCodeManager::GetSteelDoorPasswordQuest_ManangerMove(bool bInit) {
    RunCheckpoint(20, bInit);
}

void TestCodeManager::GetCoinQuest(bool bInit) {
    RunCheckpoint(21, bInit);
}

void TestCodeManager::GetCoins(bool bInit) {
    RunCheckpoint(22, bInit);
}

void TestCodeManager::GetPart2SteelDoorPasswordQuest(bool bInit) {
    // Story point 5. Not to be confused with id 19, whose name differs only by the missing
    // "Part2".
    RunCheckpoint(23, bInit);
}

void TestCodeManager::GetPart2SubQuest(bool bInit) {
    RunCheckpoint(24, bInit);
}

void TestCodeManager::GoSkyTown(bool bInit) {
    RunCheckpoint(25, bInit);
}

void TestCodeManager::fruitQuestStart(bool bInit) {
    // Story point 6.
    RunCheckpoint(26, bInit);
}

void TestCodeManager::CompleteFruitQuest(bool bInit) {
    RunCheckpoint(27, bInit);
}

void TestCodeManager::FullTimeFamerQuest(bool bInit) {
    RunCheckpoint(28, bInit);
}

void TestCodeManager::FullTimeFamerQuestGet(bool bInit) {
    // Story point 7. The jump goes to 29 and not to 28, whose method has the same name without
    // "Get".
    RunCheckpoint(29, bInit);
}

void TestCodeManager::FullTimeFamerQuestComplete(bool bInit) {
    RunCheckpoint(30, bInit);
}

void TestCodeManager::AccessCardQuestGet(bool bInit) {
    // Id 31 is AccessCardQuestGet and id 32 is GetAccessCardQuest. The names differ only in word
    // order, so check the id when calling either.
    RunCheckpoint(31, bInit);
}

void TestCodeManager::GetAccessCardQuest(bool bInit) {
    // Story point 8; the jump uses this one of the two similar names, not id 31.
    RunCheckpoint(32, bInit);
}

void TestCodeManager::CompleteFireQuest(bool bInit) {
    RunCheckpoint(33, bInit);
}

void TestCodeManager::StartPart4(bool bInit) {
    // Story point 9.
    RunCheckpoint(34, bInit);
}

void TestCodeManager::GuardComplete(bool bInit) {
    RunCheckpoint(35, bInit);
}

void TestCodeManager::DeliveryManQeustStart(bool bInit) {
    RunCheckpoint(36, bInit);
}

void TestCodeManager::DeliveryManQeustMoveEnd(bool bInit) {
    RunCheckpoint(37, bInit);
}

void TestCodeManager::DeliveryManQeustMoveSuccess(bool bInit) {
    RunCheckpoint(38, bInit);
}

void TestCodeManager::GetFactoryManagerQeust(bool bInit) {
    // Story point 10. The spelling "Qeust" is also in the table's name text, so a search for
    // "Quest" misses this method in both places.
    RunCheckpoint(39, bInit);
}

void TestCodeManager::FactoryManagerQuest_MoveComplete(bool bInit) {
    RunCheckpoint(40, bInit);
}

void TestCodeManager::FactoryManagerQuest_Complete(bool bInit) {
    RunCheckpoint(41, bInit);
}

void TestCodeManager::DoctorEvent_Complete(bool bInit) {
    RunCheckpoint(42, bInit);
}

void TestCodeManager::CompleteManager(bool bInit) {
    RunCheckpoint(43, bInit);
}

void TestCodeManager::ComputerQuestStart(bool bInit) {
    RunCheckpoint(44, bInit);
}

void TestCodeManager::ComputerQuestComplete(bool bInit) {
    // Story point 11 and the end of the unbroken run of ids from 0 to 45. The next id is 401,
    // which is why the table is searched by id and not indexed by it.
    RunCheckpoint(45, bInit);
}

void TestCodeManager::StartFactoryEscapeQuest(bool bInit) {
    // Story point 12.
    RunCheckpoint(401, bInit);
}

void TestCodeManager::StartGetFillQuest(bool bInit) {
    RunCheckpoint(402, bInit);
}

void TestCodeManager::StartSelectMember(bool bInit) {
    RunCheckpoint(403, bInit);
}

void TestCodeManager::StartDrugQuest(bool bInit) {
    // Story point 13. Ids 703 and 902 have similar names with a part prefix, but each runs its own
    // row.
    RunCheckpoint(404, bInit);
}

void TestCodeManager::StartEscapeQuest(bool bInit) {
    RunCheckpoint(501, bInit);
}

void TestCodeManager::EscapeQuest_EndFactoryManager(bool bInit) {
    RunCheckpoint(502, bInit);
}

void TestCodeManager::EscapeQuestComplete(bool bInit) {
    // The ids go from 502 to 504. No method has 503, so a lookup of 503 gives null.
    RunCheckpoint(504, bInit);
}

void TestCodeManager::ShipGameStart() {
    // The only method above id 11 without a flag. It is in the lookup table like the rest, but the
    // time-travel list leaves it out.
    RunCheckpoint(505, true);
}

void TestCodeManager::EscapeQuest_EndAnchorConversation(bool bInit) {
    // Stands alone between 505 and 701; 700 has no method either.
    RunCheckpoint(699, bInit);
}

void TestCodeManager::StartPart5_1WithFarmFriend(bool bInit) {
    // Story point 14. From here the point list alternates between ids in the 700s and the 900s:
    // 701 is followed by 900, then 706 by 904, and so on to 721 and 920.
    RunCheckpoint(701, bInit);
}

void TestCodeManager::StartPart5_1PartyRoom(bool bInit) {
    RunCheckpoint(702, bInit);
}

void TestCodeManager::StartPart5_1StartDrugQuest(bool bInit) {
    RunCheckpoint(703, bInit);
}

void TestCodeManager::StartPart5_1StartDrugQuestComplete(bool bInit) {
    RunCheckpoint(704, bInit);
}

void TestCodeManager::StartPart5_1StartDeadManMove(bool bInit) {
    RunCheckpoint(705, bInit);
}

void TestCodeManager::StartPart5_1StartPrison(bool bInit) {
    // Story point 16, paired with 904 as point 17. The last digits of a pair need not match, so
    // one id cannot be worked out from the other.
    RunCheckpoint(706, bInit);
}

void TestCodeManager::StartPart5_1StartCCTVQuest(bool bInit) {
    RunCheckpoint(707, bInit);
}

void TestCodeManager::StartPart5_1StartCCTVQuestComplete(bool bInit) {
    RunCheckpoint(708, bInit);
}

void TestCodeManager::StartPart5_1StartCliffQuest(bool bInit) {
    RunCheckpoint(709, bInit);
}

void TestCodeManager::StartPart5_1StartPassage(bool bInit) {
    RunCheckpoint(710, bInit);
}

void TestCodeManager::StartPart5_1StartKitchen(bool bInit) {
    RunCheckpoint(711, bInit);
}

void TestCodeManager::StartPart6(bool bInit) {
    // Story point 18, paired with 910.
    RunCheckpoint(712, bInit);
}

void TestCodeManager::StartPart6_School(bool bInit) {
    RunCheckpoint(713, bInit);
}

void TestCodeManager::StartPart6_Fountian(bool bInit) {
    RunCheckpoint(714, bInit);
}

void TestCodeManager::StartPart6_EmergencyLadder(bool bInit) {
    RunCheckpoint(715, bInit);
}

void TestCodeManager::StartPart6_EmergencyLadderComplete(bool bInit) {
    RunCheckpoint(716, bInit);
}

void TestCodeManager::StartPart6_steering_Hallway(bool bInit) {
    // Story point 20, paired with 916. Id 718 has the same name without "_Hallway" and is not
    // offered as a point.
    RunCheckpoint(717, bInit);
}

void TestCodeManager::StartPart6_steering(bool bInit) {
    RunCheckpoint(718, bInit);
}

void TestCodeManager::StartPart6_Hallway3(bool bInit) {
    RunCheckpoint(719, bInit);
}

void TestCodeManager::StartPart6_Hallway4(bool bInit) {
    // Story point 22, paired with 919.
    RunCheckpoint(720, bInit);
}

void TestCodeManager::StartPart6_BossRoom(bool bInit) {
    // Story point 24 and the last id of the 700s; the table continues at 900.
    RunCheckpoint(721, bInit);
}

void TestCodeManager::StartPart5_1WithLampTownManager(bool bInit) {
    // Story point 15. The name says Part5_1, but the id belongs to the 900s, and the list places
    // it right after 701.
    RunCheckpoint(900, bInit);
}

void TestCodeManager::StartPartyRoomWithLampTownManager(bool bInit) {
    RunCheckpoint(901, bInit);
}

void TestCodeManager::StartPart5_2StartDrugQuest(bool bInit) {
    RunCheckpoint(902, bInit);
}

void TestCodeManager::StartPart5_2StartDrugQuestComplete(bool bInit) {
    RunCheckpoint(903, bInit);
}

void TestCodeManager::StartPart5_2StartPrison(bool bInit) {
    // Story point 17.
    RunCheckpoint(904, bInit);
}

void TestCodeManager::StartPart5_2StartCCTVQuest(bool bInit) {
    RunCheckpoint(905, bInit);
}

void TestCodeManager::StartPart5_2StartCCTVQuestComplete(bool bInit) {
    RunCheckpoint(906, bInit);
}

void TestCodeManager::StartPart5_2StartCliffQuest(bool bInit) {
    RunCheckpoint(907, bInit);
}

void TestCodeManager::StartPart5_2StartPassage(bool bInit) {
    RunCheckpoint(908, bInit);
}

void TestCodeManager::StartPart5_2StartKitchen(bool bInit) {
    RunCheckpoint(909, bInit);
}

void TestCodeManager::StartPart6_2(bool bInit) {
    // Story point 19.
    RunCheckpoint(910, bInit);
}

void TestCodeManager::StartPart6_2_sewer(bool bInit) {
    RunCheckpoint(911, bInit);
}

void TestCodeManager::StartPart6_2_EmergencyLadder(bool bInit) {
    RunCheckpoint(912, bInit);
}

void TestCodeManager::StartPart6_2_EmergencyLadder_night(bool bInit) {
    RunCheckpoint(913, bInit);
}

void TestCodeManager::StartPart6_2_Hallway_1(bool bInit) {
    RunCheckpoint(914, bInit);
}

void TestCodeManager::StartPart6_2_Hallway_EventEnd(bool bInit) {
    RunCheckpoint(915, bInit);
}

void TestCodeManager::StartPart6_2_HallWaywheelRoom(bool bInit) {
    // Story point 21. The method for 917 has the same name without "Room", so the id is the surer
    // guide.
    RunCheckpoint(916, bInit);
}

void TestCodeManager::StartPart6_2_HallWaywheel(bool bInit) {
    RunCheckpoint(917, bInit);
}

void TestCodeManager::StartPart6_2_Hallway3(bool bInit) {
    RunCheckpoint(918, bInit);
}

void TestCodeManager::StartPart6_2_Hallway4(bool bInit) {
    // Story point 23.
    RunCheckpoint(919, bInit);
}

void TestCodeManager::StartPart6_2_LeaderRoom(bool bInit) {
    // Story point 25, the last one in the list.
    RunCheckpoint(920, bInit);
}

void TestCodeManager::StartPart6_2_LightHouse(bool bInit) {
    // The highest id in the table; a lookup of anything above 921 runs off the end and gives null.
    RunCheckpoint(921, bInit);
}

namespace checkpoints {

namespace {
// Entries must stay in ascending id order, because FindCheckpointMethod does a binary search and
// would miss entries that are out of place. Each entry fills exactly one of the two pointers: the
// third column for a method that takes bInit, the fourth for one without a parameter. The name is
// text and is not checked against the pointer, so a renamed method needs its text changed by hand.
constexpr CheckpointMethod kMethods[] = {
    {0, "StartMarina", nullptr, &TestCodeManager::StartMarina},
    {1, "startShip", nullptr, &TestCodeManager::startShip},
    {2, "RoomStart", nullptr, &TestCodeManager::RoomStart},
    {3, "OneDay", nullptr, &TestCodeManager::OneDay},
    {4, "DroneMake", &TestCodeManager::DroneMake, nullptr},
    {5, "GoTowork", nullptr, &TestCodeManager::GoTowork},
    {6, "CompleteSeaWeed", nullptr, &TestCodeManager::CompleteSeaWeed},
    {7, "Part1MainQUest", &TestCodeManager::Part1MainQUest, nullptr},
    {8, "Part1MainQUest_GetItem", &TestCodeManager::Part1MainQUest_GetItem, nullptr},
    {9, "Part1CompleteLeverQuest", &TestCodeManager::Part1CompleteLeverQuest, nullptr},
    {10, "MoveToVent", &TestCodeManager::MoveToVent, nullptr},
    {11, "WareHouse", nullptr, &TestCodeManager::WareHouse},
    {12, "warehouseInitConversationEnd", &TestCodeManager::warehouseInitConversationEnd, nullptr},
    {13, "WarehouseManagerGetQuest", &TestCodeManager::WarehouseManagerGetQuest, nullptr},
    {14, "getPupQuest", &TestCodeManager::getPupQuest, nullptr},
    {15, "DeliveryQuestComplete", &TestCodeManager::DeliveryQuestComplete, nullptr},
    {16, "SetSpeacialSeaweedQuest", &TestCodeManager::SetSpeacialSeaweedQuest, nullptr},
    {17, "SetEndSpeacialSeaweedQuest", &TestCodeManager::SetEndSpeacialSeaweedQuest, nullptr},
    {18, "EndDrinkManEvent", &TestCodeManager::EndDrinkManEvent, nullptr},
    {19, "GetSteelDoorPasswordQuest", &TestCodeManager::GetSteelDoorPasswordQuest, nullptr},
    {20, "GetSteelDoorPasswordQuest_ManangerMove", &TestCodeManager::GetSteelDoorPasswordQuest_ManangerMove,
     nullptr},
    {21, "GetCoinQuest", &TestCodeManager::GetCoinQuest, nullptr},
    {22, "GetCoins", &TestCodeManager::GetCoins, nullptr},
    {23, "GetPart2SteelDoorPasswordQuest", &TestCodeManager::GetPart2SteelDoorPasswordQuest, nullptr},
    {24, "GetPart2SubQuest", &TestCodeManager::GetPart2SubQuest, nullptr},
    {25, "GoSkyTown", &TestCodeManager::GoSkyTown, nullptr},
    {26, "fruitQuestStart", &TestCodeManager::fruitQuestStart, nullptr},
    {27, "CompleteFruitQuest", &TestCodeManager::CompleteFruitQuest, nullptr},
    {28, "FullTimeFamerQuest", &TestCodeManager::FullTimeFamerQuest, nullptr},
    {29, "FullTimeFamerQuestGet", &TestCodeManager::FullTimeFamerQuestGet, nullptr},
    {30, "FullTimeFamerQuestComplete", &TestCodeManager::FullTimeFamerQuestComplete, nullptr},
    {31, "AccessCardQuestGet", &TestCodeManager::AccessCardQuestGet, nullptr},
    {32, "GetAccessCardQuest", &TestCodeManager::GetAccessCardQuest, nullptr},
    {33, "CompleteFireQuest", &TestCodeManager::CompleteFireQuest, nullptr},
    {34, "StartPart4", &TestCodeManager::StartPart4, nullptr},
    {35, "GuardComplete", &TestCodeManager::GuardComplete, nullptr},
    {36, "DeliveryManQeustStart", &TestCodeManager::DeliveryManQeustStart, nullptr},
    {37, "DeliveryManQeustMoveEnd", &TestCodeManager::DeliveryManQeustMoveEnd, nullptr},
    {38, "DeliveryManQeustMoveSuccess", &TestCodeManager::DeliveryManQeustMoveSuccess, nullptr},
    {39, "GetFactoryManagerQeust", &TestCodeManager::GetFactoryManagerQeust, nullptr},
    {40, "FactoryManagerQuest_MoveComplete", &TestCodeManager::FactoryManagerQuest_MoveComplete, nullptr},
    {41, "FactoryManagerQuest_Complete", &TestCodeManager::FactoryManagerQuest_Complete, nullptr},
    {42, "DoctorEvent_Complete", &TestCodeManager::DoctorEvent_Complete, nullptr},
    {43, "CompleteManager", &TestCodeManager::CompleteManager, nullptr},
    {44, "ComputerQuestStart", &TestCodeManager::ComputerQuestStart, nullptr},
    {45, "ComputerQuestComplete", &TestCodeManager::ComputerQuestComplete, nullptr},
    {401, "StartFactoryEscapeQuest", &TestCodeManager::StartFactoryEscapeQuest, nullptr},
    {402, "StartGetFillQuest", &TestCodeManager::StartGetFillQuest, nullptr},
    {403, "StartSelectMember", &TestCodeManager::StartSelectMember, nullptr},
    {404, "StartDrugQuest", &TestCodeManager::StartDrugQuest, nullptr},
    {501, "StartEscapeQuest", &TestCodeManager::StartEscapeQuest, nullptr},
    {502, "EscapeQuest_EndFactoryManager", &TestCodeManager::EscapeQuest_EndFactoryManager, nullptr},
    {504, "EscapeQuestComplete", &TestCodeManager::EscapeQuestComplete, nullptr},
    {505, "ShipGameStart", nullptr, &TestCodeManager::ShipGameStart},
    {699, "EscapeQuest_EndAnchorConversation", &TestCodeManager::EscapeQuest_EndAnchorConversation, nullptr},
    {701, "StartPart5_1WithFarmFriend", &TestCodeManager::StartPart5_1WithFarmFriend, nullptr},
    {702, "StartPart5_1PartyRoom", &TestCodeManager::StartPart5_1PartyRoom, nullptr},
    {703, "StartPart5_1StartDrugQuest", &TestCodeManager::StartPart5_1StartDrugQuest, nullptr},
    {704, "StartPart5_1StartDrugQuestComplete", &TestCodeManager::StartPart5_1StartDrugQuestComplete,
     nullptr},
    {705, "StartPart5_1StartDeadManMove", &TestCodeManager::StartPart5_1StartDeadManMove, nullptr},
    {706, "StartPart5_1StartPrison", &TestCodeManager::StartPart5_1StartPrison, nullptr},
    {707, "StartPart5_1StartCCTVQuest", &TestCodeManager::StartPart5_1StartCCTVQuest, nullptr},
    {708, "StartPart5_1StartCCTVQuestComplete", &TestCodeManager::StartPart5_1StartCCTVQuestComplete,
     nullptr},
    {709, "StartPart5_1StartCliffQuest", &TestCodeManager::StartPart5_1StartCliffQuest, nullptr},
    {710, "StartPart5_1StartPassage", &TestCodeManager::StartPart5_1StartPassage, nullptr},
    {711, "StartPart5_1StartKitchen", &TestCodeManager::StartPart5_1StartKitchen, nullptr},
    {712, "StartPart6", &TestCodeManager::StartPart6, nullptr},
    {713, "StartPart6_School", &TestCodeManager::StartPart6_School, nullptr},
    {714, "StartPart6_Fountian", &TestCodeManager::StartPart6_Fountian, nullptr},
    {715, "StartPart6_EmergencyLadder", &TestCodeManager::StartPart6_EmergencyLadder, nullptr},
    {716, "StartPart6_EmergencyLadderComplete", &TestCodeManager::StartPart6_EmergencyLadderComplete,
     nullptr},
    {717, "StartPart6_steering_Hallway", &TestCodeManager::StartPart6_steering_Hallway, nullptr},
    {718, "StartPart6_steering", &TestCodeManager::StartPart6_steering, nullptr},
    {719, "StartPart6_Hallway3", &TestCodeManager::StartPart6_Hallway3, nullptr},
    {720, "StartPart6_Hallway4", &TestCodeManager::StartPart6_Hallway4, nullptr},
    {721, "StartPart6_BossRoom", &TestCodeManager::StartPart6_BossRoom, nullptr},
    {900, "StartPart5_1WithLampTownManager", &TestCodeManager::StartPart5_1WithLampTownManager, nullptr},
    {901, "StartPartyRoomWithLampTownManager", &TestCodeManager::StartPartyRoomWithLampTownManager, nullptr},
    {902, "StartPart5_2StartDrugQuest", &TestCodeManager::StartPart5_2StartDrugQuest, nullptr},
    {903, "StartPart5_2StartDrugQuestComplete", &TestCodeManager::StartPart5_2StartDrugQuestComplete,
     nullptr},
    {904, "StartPart5_2StartPrison", &TestCodeManager::StartPart5_2StartPrison, nullptr},
    {905, "StartPart5_2StartCCTVQuest", &TestCodeManager::StartPart5_2StartCCTVQuest, nullptr},
    {906, "StartPart5_2StartCCTVQuestComplete", &TestCodeManager::StartPart5_2StartCCTVQuestComplete,
     nullptr},
    {907, "StartPart5_2StartCliffQuest", &TestCodeManager::StartPart5_2StartCliffQuest, nullptr},
    {908, "StartPart5_2StartPassage", &TestCodeManager::StartPart5_2StartPassage, nullptr},
    {909, "StartPart5_2StartKitchen", &TestCodeManager::StartPart5_2StartKitchen, nullptr},
    {910, "StartPart6_2", &TestCodeManager::StartPart6_2, nullptr},
    {911, "StartPart6_2_sewer", &TestCodeManager::StartPart6_2_sewer, nullptr},
    {912, "StartPart6_2_EmergencyLadder", &TestCodeManager::StartPart6_2_EmergencyLadder, nullptr},
    {913, "StartPart6_2_EmergencyLadder_night", &TestCodeManager::StartPart6_2_EmergencyLadder_night,
     nullptr},
    {914, "StartPart6_2_Hallway_1", &TestCodeManager::StartPart6_2_Hallway_1, nullptr},
    {915, "StartPart6_2_Hallway_EventEnd", &TestCodeManager::StartPart6_2_Hallway_EventEnd, nullptr},
    {916, "StartPart6_2_HallWaywheelRoom", &TestCodeManager::StartPart6_2_HallWaywheelRoom, nullptr},
    {917, "StartPart6_2_HallWaywheel", &TestCodeManager::StartPart6_2_HallWaywheel, nullptr},
    {918, "StartPart6_2_Hallway3", &TestCodeManager::StartPart6_2_Hallway3, nullptr},
    {919, "StartPart6_2_Hallway4", &TestCodeManager::StartPart6_2_Hallway4, nullptr},
    {920, "StartPart6_2_LeaderRoom", &TestCodeManager::StartPart6_2_LeaderRoom, nullptr},
    {921, "StartPart6_2_LightHouse", &TestCodeManager::StartPart6_2_LightHouse, nullptr},
};
} // namespace

// Calls the entry's method on the given manager. An entry with withFlag passes bInit on, as id 7
// does; an entry without it calls plain, and bInit has no effect, as with id 3.
void CheckpointMethod::Invoke(TestCodeManager& tcm, bool bInit) const {
    if (withFlag) {
        (tcm.*withFlag)(bInit);
    } else {
        (tcm.*plain)();
    }
}

// The span views the static table, so it stays valid for the whole run and the caller owns
// nothing.
std::span<const CheckpointMethod> CheckpointMethods() {
    return kMethods;
}

// Returns a pointer into the static table, or null if no method has the id. Callers must test the
// result, as TimeTravel does, since an id from a save may not be in use.
const CheckpointMethod* FindCheckpointMethod(int id) {
    // Finds the first entry whose id is not below the one asked for. For 404 that is the entry
    // itself; for 503 it is 504, the next one up.
    auto it = std::lower_bound(std::begin(kMethods), std::end(kMethods), id,
                               [](const CheckpointMethod& m, int key) { return m.id < key; });
    // The end test has to come first, as an id above 921 leaves nothing to read. The id comparison
    // then turns a near hit, such as 504 for 503, into null.
    return it != std::end(kMethods) && it->id == id ? &*it : nullptr;
}

} // namespace checkpoints
} // namespace vesk
