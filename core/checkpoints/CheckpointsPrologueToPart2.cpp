/*
 * Builds the constant table for checkpoints 0 to 24, from the prologue through the prison and the
 * warehouse to lamp town and the chapel, and returns it by reference. The early rows list their
 * writes one by one; later ones take a common list from LeverQuestDone, ManagerQuestGiven or
 * SeaweedQuestDone, which restates the progress made so far and adds what is new in the row. The
 * order lists decide when resets, presets, milestones, writes, room change and save follow one
 * another. Two rows, 22 and 23, also have writes that depend on the game's state during the run.
 */
#include "core/TestCodeManager.h"
#include "core/checkpoints/CheckpointTables.h"
#include "core/checkpoints/CheckpointWrites.h"

namespace vesk::checkpoints {

namespace {
using Room = GameManager::RoomPosition;
using Caption = languageController::SceneTextType;
using Status = GameManager::GameStatus;
using TCM = TestCodeManager;

// The prison days: no input lock, presets or sync of their own.
const std::vector<Step> kPrisonOrder = {Step::Rooms,  Step::Stages,  Step::DatabaseReset, Step::QuestReset,
                                        Step::Writes, Step::Id,      Step::Guide,         Step::Transition,
                                        Step::Room,   Step::Machine, Step::Save};

// The prologue: the quest record is reset before the database, no sync.
const std::vector<Step> kPrologueOrder = {Step::Rooms,         Step::Stages,  Step::Writes, Step::QuestReset,
                                          Step::DatabaseReset, Step::Id,      Step::Guide,  Step::Transition,
                                          Step::Room,          Step::Machine, Step::Save};

// Lamp town after the warehouse manager's quest: the guide before the sync (13) or after it (14,
// 15); the player camera and the manager before the room.
const std::vector<Step> kLampTownGuideFirst = {
    Step::Rooms,      Step::Stages, Step::Lock,    Step::DatabaseReset, Step::QuestReset, Step::Presets,
    Step::Writes,     Step::Id,     Step::Guide,   Step::Sync,          Step::Transition, Step::Camera,
    Step::Characters, Step::Room,   Step::Machine, Step::Save};
// Used by ids 14 and 15. It has the same steps as the list above and differs in one place, the
// swapped guide and sync, so a step added to one list most likely belongs in the other as well.
// The writes come before both, so the guide and the sync meet the row's quest states already set.
const std::vector<Step> kLampTownSyncFirst = {
    Step::Rooms,      Step::Stages, Step::Lock,    Step::DatabaseReset, Step::QuestReset, Step::Presets,
    Step::Writes,     Step::Id,     Step::Sync,    Step::Guide,         Step::Transition, Step::Camera,
    Step::Characters, Step::Room,   Step::Machine, Step::Save};

// From the special seaweed on: the milestones before the preset; camera and manager before the room.
const std::vector<Step> kMilestonesFirst = {
    Step::Rooms,   Step::Stages,     Step::Lock, Step::DatabaseReset, Step::QuestReset, Step::Milestones,
    Step::Presets, Step::Writes,     Step::Id,   Step::Sync,          Step::Guide,      Step::Transition,
    Step::Camera,  Step::Characters, Step::Room, Step::Machine,       Step::Save};

// From the coin quest on the stages follow the preset.
const std::vector<Step> kStagesAfterPreset = {
    Step::Rooms,   Step::Lock,       Step::DatabaseReset, Step::QuestReset, Step::Milestones,
    Step::Presets, Step::Stages,     Step::Writes,        Step::Id,         Step::Sync,
    Step::Guide,   Step::Transition, Step::Camera,        Step::Characters, Step::Room,
    Step::Machine, Step::Save};

// From the coins on the room is set right after the transition.
const std::vector<Step> kRoomAfterTransition = {
    Step::Rooms,   Step::Lock,       Step::DatabaseReset, Step::QuestReset, Step::Milestones,
    Step::Presets, Step::Stages,     Step::Writes,        Step::Id,         Step::Sync,
    Step::Guide,   Step::Transition, Step::Room,          Step::Camera,     Step::Characters,
    Step::Machine, Step::Save};

// Shared by ids 13 to 16. Ids 17 and 18 spell out their own list, which holds these six numbers
// and 9, so they have to be changed separately.
const std::vector<int> kRoomsToLampTown = {2, 3, 4, 5, 6, 7};
// Shared by ids 19 to 24, whether the row lands in the chapel or back in lamp town: the list tells
// how far the player has come and not where he stands. It contains the whole lamp-town list and
// adds 8, 9 and 10.
const std::vector<int> kRoomsToChapel = {2, 3, 4, 5, 6, 7, 8, 9, 10};

// The prison's lever quest done (ids 8 to 10): the prison people gone, the beds and shelves used.
std::vector<Write> LeverQuestDone(const char* mainQuestState) {
    // The positions in this list matter to its callers: id 9 replaces the entry at index 2, the
    // camera, and id 10 inserts in front of the last entry, the main quest. New entries are best
    // put between those two. The values turn round what id 7 sets: the bed, door and shelf flags
    // go from true to false and the three lever items from 0 to 1. The main quest's state is the
    // part that differs, "grantable" for id 8 and "success" for ids 9 and 10.
    return {Hide(&TCM::RoomOldMan),
            Hide(&TCM::SeaWorkManager),
            CameraToPlayer(),
            LightOn(),
            SetVariable("oldManIndex", 7),
            SetVariable("isBed", false),
            SetVariable("isRoomDoor", false),
            SetVariable("isShelf", false),
            SetVariable("leverQuestItem_1", 1),
            SetVariable("leverQuestItem_2", 1),
            SetVariable("leverQuestItem_3", 1),
            SetQuest("part1MainQuest", mainQuestState)};
}

// Lamp town's common writes once the warehouse manager gave his quest (ids 13 to 15).
std::vector<Write> ManagerQuestGiven(std::vector<Write> more) {
    // The manager's quest is wrapped in Seed while the other entries are ordinary writes. Index 2
    // follows the 1 that id 12 sets after the first talk, and it stays 2 in the later rows of Part
    // 2, so the manager's talk does not fall back.
    std::vector<Write> writes = {Seed(SetRecord(&VeskData::strManagerQuset, "active")), LightOn(),
                                 SetVariable("warehouseManagerIndex", 2)};
    // Id 13 passes nothing and is left with the four common entries. Id 14 adds PupOwnerQuest
    // "active", which makes five. Id 15 adds the same quest as "success" and the juice call, whose
    // own After setting is kept by the copy.
    writes.insert(writes.end(), more.begin(), more.end());
    // The manager's place is added last, behind the row's own entries. The step order puts
    // Step::Characters ahead of Step::Room for these rows, so the characters are dealt with before
    // the room changes. Position and numbers are repeated in id 16 and in SeaweedQuestDone; id 11
    // uses another position and a positive first number.
    writes.push_back(PlaceWarehouseManager(&TCM::warehouseMangerNextPos, {-4, 4, 4}));
    return writes;
}

// The special seaweed's end and what every later checkpoint of Part 2 re-applies (ids 17 to 24):
// the seed, the three milestones, the lights and the manager's place, then the row's own writes,
// the special-seaweed quest last.
std::vector<Write> SeaweedQuestDone(std::vector<Write> more, bool drinkMade = false) {
    // Id 16 seeds the same record as "active"; from id 17 on it is "success", because the
    // manager's quest is over by then. The three calls stand directly behind the seed, and the
    // step orders of these rows put Step::Milestones ahead of Step::Presets and Step::Writes.
    std::vector<Write> writes = {Seed(SetRecord(&VeskData::strManagerQuset, "success")),
                                 Call(&TCM::getSpeacialSeaweed), Call(&TCM::SetManagerQuestComplete),
                                 Call(&TCM::EndCopperWire)};
    // Ids 23 and 24 pass true. Ids 17 to 22 leave the default false, which includes id 22, where
    // the number of drinks is looked at while the checkpoint runs.
    if (drinkMade) {
        // The extra call joins the other milestones and moves the entries behind it by one place.
        // A caller must therefore not address this list by a fixed index, as id 9 does with the
        // list from LeverQuestDone: LightOn stands at index 4 without the drink and at index 5
        // with it.
        writes.push_back(Call(&TCM::MakeDrinkComplete, false));
    }
    writes.push_back(LightOn());
    // This is the value that ManagerQuestGiven and id 16 write as well. It is repeated because a
    // checkpoint can be entered directly, without the rows before it having run, so the row has to
    // bring the whole state along.
    writes.push_back(SetVariable("warehouseManagerIndex", 2));
    // The pup owner's quest is "active" at id 14 and "success" from id 15 on. It is set here by
    // name through SetQuest, unlike the manager's and the special-seaweed quest in this list,
    // which go through VeskData members.
    writes.push_back(SetQuest("PupOwnerQuest", "success"));
    // The row's entries keep their order here. Id 20 passes three and gets twelve in all: the
    // seed, three calls, three common writes, its own three, the special-seaweed quest and the
    // manager's place. An empty list, as for ids 17 and 18, leaves nine, and those two rows then
    // have the same writes.
    writes.insert(writes.end(), more.begin(), more.end());
    // Standing behind the row's entries, this state comes after one that a row might pass for the
    // same record. A row that needs the special-seaweed quest in another state therefore cannot
    // use this helper; id 16, where the quest is still "active", lists its writes itself.
    writes.push_back(SetRecord(&VeskData::SpeacialSeaweedQuest, "success"));
    // Same place and numbers as in ManagerQuestGiven, so the manager does not jump between ids 13
    // and 24. If he is to stand elsewhere, this line, the one there and the one in id 16 have to
    // change together.
    writes.push_back(PlaceWarehouseManager(&TCM::warehouseMangerNextPos, {-4, 4, 4}));
    return writes;
}

// Writes the VeskData member. The rows that use it, ids 19 to 24, follow it directly with
// SteelDoorQuestMirror and the same state, "active" up to id 22 and "success" from id 23. Writing
// one without the other would leave the two stores in disagreement.
Write SteelDoorQuest(const char* state) {
    return SetRecord(&VeskData::strSteeldoorPasswordQuest, state);
}
// Sets the same quest by its name. The spelling of the string differs from that of the member, and
// it is the key under which the quest is found, so it must not be corrected on this side alone.
Write SteelDoorQuestMirror(const char* state) {
    return SetQuest("steeldoorPasswardQuest", state);
}
// First used at id 21 with "active", then with "success" for ids 22 to 24. At id 22 the coin quest
// is done while the steel door quest is still "active", so the two states do not move together.
Write CoinQuest(const char* state) {
    return SetRecord(&VeskData::strCoinQuest, state);
}
// The counterpart by name for CoinQuest, to be called with the same state. Ids 19 and 20 use
// neither of the two, because the coin quest has not been given there yet.
Write CoinQuestMirror(const char* state) {
    return SetQuest("CoinQuest", state);
}

// A pass counts when its value is exactly 1; 0 or another number counts as missing. The values are
// read from the running game's data, so the answer depends on what the steps before the check have
// left there.
bool BothPasses(const CheckpointRun& run) {
    return run.gm.data.ChurchPass == 1 && run.gm.data.FarmPass == 1;
}

// Id 23: the bag tutorial counts as done only with both passes; otherwise both are taken away.
std::vector<Write> BagStageByPasses() {
    // The exact opposite of BothPasses, so for a given state one of the two branches applies and
    // not the other. It is built on that function instead of repeating the comparison, which keeps
    // the branches from drifting apart when the test changes.
    auto without = [](const CheckpointRun& run) { return !BothPasses(run); };
    // With both passes at 1 the first entry sets the tutorial to 2 and the other three do nothing.
    // With the church pass at 1 and the farm pass at 0 the tutorial goes to 0 and both passes end
    // at 0. Taking away one pass cannot make BothPasses true, so the later conditions still hold
    // after the earlier writes. All four wait for Step::Stages, because the row's own stages would
    // otherwise be applied on top of the flag.
    return {OnlyIf(BothPasses, SetFlag(&GameManager::BagTutorial, 2)).After(Step::Stages),
            OnlyIf(without, SetFlag(&GameManager::BagTutorial, 0)).After(Step::Stages),
            OnlyIf(without, SetData(&GameManagerData::ChurchPass, 0)).After(Step::Stages),
            OnlyIf(without, SetData(&GameManagerData::FarmPass, 0)).After(Step::Stages)};
}

} // namespace

// The prologue, chapter 1 and chapter 2, sorted by id.
const std::vector<CheckpointRow>& PrologueToPart2Checkpoints() {
    // Every row names its order, and each After in this table refers to a step which that order
    // contains; keep it so when a list is shortened. Id 12 gives no room, and its order has no
    // Step::Room to match. Lock and presets begin with id 11, since the orders used before it have
    // no step for them. In the stages, kKeep leaves a value as it is, so {0, 0, kKeep} sets the
    // first two and spares the third.
    static const std::vector<CheckpointRow> rows = {
        {
            .id = 0,
            .method = "StartMarina",
            .room = Room::port,
            .caption = Caption::theShip,
            .spawn = &TCM::marinaPosition,
            .part = 0,
            .rooms = {2},
            .stages = {0, 0, 0},
            .writes = {LightOff(), Show(&TCM::RoomOldMan), CameraToPlayer().After(Step::QuestReset)},
            .machine = MachineLook::Initial,
            .setsSaveInit = false,
            .order = kPrologueOrder,
        },
        {
            .id = 1,
            .method = "startShip",
            .room = Room::ship,
            .caption = Caption::theShip,
            .spawn = &TCM::ShipPosition,
            .part = 0,
            .rooms = {2},
            .stages = {0, 0, kKeep},
            .writes = {LightOff(), Show(&TCM::RoomOldMan), CameraToPlayer().After(Step::QuestReset),
                       SetFlag(&GameManager::MemoryCardTutorial, 0).After(Step::Id)},
            .machine = MachineLook::Initial,
            .setsSaveInit = false,
            .order = kPrologueOrder,
        },
        {
            .id = 2,
            .method = "RoomStart",
            .room = Room::room,
            .caption = Caption::startprision,
            .spawn = &TCM::RoomPosition,
            .part = 1,
            .rooms = {2, 3},
            .stages = {0, 0, kKeep},
            .writes = {SetVariable("oldManIndex", 0), Show(&TCM::RoomOldMan), LightOn(),
                       SetFlag(&GameManager::MemoryCardTutorial, 0).After(Step::Id),
                       CameraToPlayer().After(Step::Id),
                       // After the save: the prison's opening event runs with input locked.
                       CameraEffectsOff().After(Step::Save), LockInput(Status::DO_FORCE).After(Step::Save)},
            .machine = MachineLook::Initial,
            .order = kPrisonOrder,
        },
        {
            .id = 3,
            .method = "OneDay",
            .room = Room::room,
            .caption = Caption::FirstSleepPrision,
            .spawn = &TCM::RoomPosition,
            .part = 1,
            .rooms = {2, 3},
            .stages = {0, 0, kKeep},
            .writes = {SetVariable("oldManIndex", 2), Show(&TCM::RoomOldMan), CameraToPlayer(), LightOn(),
                       SetFlag(&GameManager::MemoryCardTutorial, 2).After(Step::Id)},
            .machine = MachineLook::Initial,
            .order = kPrisonOrder,
        },
        {
            .id = 4,
            .method = "DroneMake",
            .room = Room::room,
            .caption = Caption::FirstSleepPrision,
            .spawn = &TCM::RoomPosition,
            .part = 1,
            .rooms = {2, 3},
            // From the drone puzzle (without bInit) the stages stay as they are.
            .writes = {SetVariable("oldManIndex", 3), LightOn(), Show(&TCM::RoomOldMan),
                       CameraToPlayer().After(Step::Id),
                       SetFlag(&GameManager::MemoryCardTutorial, 2).After(Step::Guide).Only(When::WithInit),
                       SetFlag(&GameManager::DroneTutorial, 2).After(Step::Guide).Only(When::WithInit),
                       SetFlag(&GameManager::BagTutorial, 0).After(Step::Guide).Only(When::WithInit)},
            .machine = MachineLook::Initial,
            .order = kPrisonOrder,
        },
        {
            .id = 5,
            .method = "GoTowork",
            .room = Room::seawork,
            .caption = Caption::secondDayPrison,
            .spawn = &TCM::seaworkPosition,
            .part = 1,
            .rooms = {2, 3, 4},
            .stages = {2, 0, 2},
            // The camera pan reads "oldManIndex" before it changes.
            .writes = {Show(&TCM::SeaWorkManager), Hide(&TCM::RoomOldMan), CameraToPlayer(),
                       SetVariable("oldManIndex", 4), LightOn()},
            .machine = MachineLook::Initial,
            .order = kPrisonOrder,
        },
        {
            .id = 6,
            .method = "CompleteSeaWeed",
            .room = Room::seawork,
            .caption = Caption::oneYears,
            .spawn = &TCM::seaworkPosition,
            .part = 1,
            .rooms = {2, 3, 4},
            // Between the two resets (the database one only in reset mode); the stages stay.
            .writes = {LogEvent("Part_1_SeaweedQuestComplete").After(Step::DatabaseReset),
                       Hide(&TCM::RoomOldMan), Hide(&TCM::SeaWorkManager), CameraToPlayer(),
                       SetVariable("oldManIndex", 5), LightOn()},
            .machine = MachineLook::Initial,
            .order = kPrisonOrder,
        },
        {
            .id = 7,
            .method = "Part1MainQUest",
            .room = Room::seawork,
            .caption = Caption::oneYears,
            .spawn = &TCM::seaworkPosition,
            .part = 1,
            .rooms = {2, 3, 4},
            .stages = {2, 0, 2},
            .writes = {DatabaseSeed(SetVariable("leverQuestItem_1", 0)),
                       DatabaseSeed(SetVariable("leverQuestItem_2", 0)),
                       DatabaseSeed(SetVariable("leverQuestItem_3", 0)), Hide(&TCM::SeaWorkManager),
                       CameraToPlayer(), LightOn(), Hide(&TCM::RoomOldMan), SetVariable("oldManIndex", 6),
                       SetVariable("isBed", true), SetVariable("isRoomDoor", true),
                       SetVariable("isShelf", true), SetQuest("part1MainQuest", "active")},
            .machine = MachineLook::Initial,
            .order = kPrisonOrder,
        },
        {
            .id = 8,
            .method = "Part1MainQUest_GetItem",
            .room = Room::seawork,
            .caption = Caption::oneYears,
            .spawn = &TCM::seaworkPosition,
            .part = 1,
            .rooms = {2, 3, 4},
            .stages = {2, 0, 2},
            .writes = Join(LeverQuestDone("grantable"),
                           {SetData(&GameManagerData::spoon, 0), SetData(&GameManagerData::stringline, 0),
                            SetData(&GameManagerData::Brokenparts, 0)}),
            // The running look shows switched off at id 8.
            .machine = MachineLook::Running,
            .order = kPrisonOrder,
        },
        {
            .id = 9,
            .method = "Part1CompleteLeverQuest",
            .room = Room::seawork,
            .caption = Caption::startGame_part1,
            .spawn = &TCM::seaworkPosition,
            .part = 1,
            .rooms = {2, 3, 4},
            .stages = {2, 0, 2},
            // From the lever cut-scene (without bInit) the camera stays where the scene left it.
            .writes =
                [] {
                    // The shared list is built anew for this row, so changing it here does not
                    // affect ids 8 and 10. The lambda is called on the spot, once, while the table
                    // is being built.
                    std::vector<Write> writes = LeverQuestDone("success");
                    // Index 2 is the camera entry because the two Hide writes stand at 0 and 1. If
                    // an entry is added or removed ahead of it in LeverQuestDone, this line would
                    // replace a different write without any error, and the camera would move in
                    // both cases.
                    writes[2] = CameraToPlayer().Only(When::WithInit);
                    return writes;
                }(),
            .machine = MachineLook::Running,
            .order = kPrisonOrder,
        },
        {
            .id = 10,
            .method = "MoveToVent",
            .room = Room::vent,
            .caption = Caption::goLampTown,
            .spawn = &TCM::VentPosition,
            .part = 1,
            .rooms = {2, 3, 4, 6},
            .stages = {2, 0, 2},
            .writes =
                [] {
                    // Starts from the same "success" list as id 9 but keeps the plain camera
                    // entry, so here the camera goes to the player with or without bInit.
                    std::vector<Write> writes = LeverQuestDone("success");
                    // The position end() - 1 is that of the last entry, so the new write lands in
                    // front of the main quest's state. The twelve entries become thirteen, with
                    // FaceRight at index 11 and the quest at index 12. It relies on the list not
                    // being empty and on the quest staying last.
                    writes.insert(writes.end() - 1, FaceRight());
                    return writes;
                }(),
            .machine = MachineLook::Running,
            .order = kPrisonOrder,
        },
        {
            .id = 11,
            .method = "WareHouse",
            .room = Room::wareHouse,
            .caption = Caption::Warehouse,
            .spawn = &TCM::warehousePosition,
            .part = 2,
            .rooms = {2, 3, 4, 6, 5},
            .stages = {2, 0, 2},
            .lock = Status::DO_FORCE,
            .presets = 1,
            .writes = {LightOn(), PlaceWarehouseManager(&TCM::warehouseManagerPosition, {4, 4, 4})},
            .machine = MachineLook::Running,
            .setsSaveInit = false,
            // The preset refreshes the guide; the manager is placed before the room changes.
            .order = {Step::Rooms, Step::Stages, Step::Lock, Step::DatabaseReset, Step::QuestReset,
                      Step::Presets, Step::Writes, Step::Id, Step::Transition, Step::Characters, Step::Room,
                      Step::Machine, Step::Save},
        },
        {
            .id = 12,
            .method = "warehouseInitConversationEnd",
            .caption = Caption::Warehouse,
            .spawn = &TCM::warehousePosition,
            .part = 2,
            .rooms = {2, 3, 4, 6, 5},
            .stages = {2, 0, 2},
            .lock = Status::NOTING,
            .presets = 1,
            .writes = {PlayerCamera().After(Step::Lock), LightOn(), SetVariable("warehouseManagerIndex", 1),
                       PlaceWarehouseManager(&TCM::warehouseMangerStorePosition)},
            .machine = MachineLook::Running,
            .order = {Step::Rooms, Step::Stages, Step::Lock, Step::DatabaseReset, Step::QuestReset,
                      Step::Presets, Step::Writes, Step::Id, Step::Guide, Step::Transition, Step::Characters,
                      Step::Machine, Step::Save},
        },
        {
            .id = 13,
            .method = "WarehouseManagerGetQuest",
            .room = Room::lampTown,
            .caption = Caption::LampTown,
            .spawn = &TCM::LampTownInitPos,
            .part = 2,
            .rooms = kRoomsToLampTown,
            .stages = {2, 0, 2},
            .lock = Status::NOTING,
            .presets = 1,
            .writes = ManagerQuestGiven({}),
            .camera = CameraRule::PlayerCamera,
            .machine = MachineLook::Running,
            .order = kLampTownGuideFirst,
        },
        {
            .id = 14,
            .method = "getPupQuest",
            .room = Room::lampTown,
            .caption = Caption::LampTown,
            .spawn = &TCM::LampTownInitPos,
            .part = 2,
            .rooms = kRoomsToLampTown,
            .stages = {2, 0, 2},
            .lock = Status::NOTING,
            .presets = 1,
            .writes = ManagerQuestGiven({SetQuest("PupOwnerQuest", "active")}),
            .camera = CameraRule::PlayerCamera,
            .machine = MachineLook::Running,
            .order = kLampTownSyncFirst,
        },
        {
            .id = 15,
            .method = "DeliveryQuestComplete",
            .room = Room::lampTown,
            .caption = Caption::CrazyPopOwnmer,
            .spawn = &TCM::LampTownInitPos,
            .part = 2,
            .rooms = kRoomsToLampTown,
            .stages = {2, 0, 2},
            .lock = Status::NOTING,
            .presets = 1,
            // The juice milestone follows the checkpoint's own writes here.
            .writes = ManagerQuestGiven(
                {SetQuest("PupOwnerQuest", "success"), Call(&TCM::GetSeaweedJuice).After(Step::Writes)}),
            .camera = CameraRule::PlayerCamera,
            .machine = MachineLook::Running,
            .order = kLampTownSyncFirst,
        },
        {
            .id = 16,
            .method = "SetSpeacialSeaweedQuest",
            .room = Room::lampTown,
            .caption = Caption::CrazyPopOwnmer,
            .spawn = &TCM::LampTownInitPos,
            .part = 2,
            .rooms = kRoomsToLampTown,
            .stages = {2, 0, 2},
            .lock = Status::NOTING,
            .presets = 1,
            .writes = {Seed(SetRecord(&VeskData::strManagerQuset, "active")),
                       Seed(SetRecord(&VeskData::PopOwnerQuest_SpeacialSeaweed, 0)),
                       Seed(SetRecord(&VeskData::SpeacialSeaweedQuest, "unassigned")),
                       Call(&TCM::GetSeaweedJuice), LightOn(), SetVariable("warehouseManagerIndex", 2),
                       SetQuest("PupOwnerQuest", "success"),
                       SetRecord(&VeskData::SpeacialSeaweedQuest, "active"),
                       PlaceWarehouseManager(&TCM::warehouseMangerNextPos, {-4, 4, 4})},
            .camera = CameraRule::PlayerCamera,
            .machine = MachineLook::Running,
            .order = kMilestonesFirst,
        },
        {
            .id = 17,
            .method = "SetEndSpeacialSeaweedQuest",
            .room = Room::lampTown,
            .caption = Caption::SpeacialSeaweedEnd,
            .spawn = &TCM::DringEventPlayerPos,
            .part = 2,
            .rooms = {9, 2, 3, 4, 6, 5, 7},
            .stages = {2, 0, 2},
            .lock = Status::NOTING,
            .presets = 1,
            .writes = SeaweedQuestDone({}),
            .camera = CameraRule::PlayerCamera,
            .machine = MachineLook::Running,
            .order = kMilestonesFirst,
        },
        {
            .id = 18,
            .method = "EndDrinkManEvent",
            .room = Room::lampTown,
            .caption = Caption::SpeacialSeaweedEnd,
            .spawn = &TCM::DringEventPlayerPos,
            .part = 2,
            .rooms = {9, 2, 3, 4, 6, 5, 7},
            .stages = {2, 0, 2},
            .lock = Status::NOTING,
            .presets = 1,
            .writes = SeaweedQuestDone({}),
            .camera = CameraRule::PlayerCamera,
            .machine = MachineLook::Running,
            .order = kMilestonesFirst,
        },
        {
            .id = 19,
            .method = "GetSteelDoorPasswordQuest",
            .room = Room::Chapel,
            .caption = Caption::SpeacialSeaweedEnd,
            .spawn = &TCM::ChapelPos,
            .part = 2,
            .rooms = kRoomsToChapel,
            .stages = {2, 0, 2},
            .lock = Status::NOTING,
            .presets = 1,
            .writes = SeaweedQuestDone({SteelDoorQuest("active"), SteelDoorQuestMirror("active")}),
            .camera = CameraRule::PlayerCamera,
            .machine = MachineLook::Running,
            .order = kMilestonesFirst,
        },
        {
            .id = 20,
            .method = "GetSteelDoorPasswordQuest_ManangerMove",
            .room = Room::lampTown,
            .caption = Caption::DrunkMan,
            .spawn = &TCM::DringEventPlayerPos,
            .part = 2,
            .rooms = kRoomsToChapel,
            .stages = {2, 0, 2},
            .lock = Status::NOTING,
            .presets = 1,
            .writes = SeaweedQuestDone({SteelDoorQuest("active"), SteelDoorQuestMirror("active"),
                                        SetRecord(&VeskData::steelKeeperPos, true)}),
            .camera = CameraRule::PlayerCamera,
            .machine = MachineLook::Running,
            .order = kMilestonesFirst,
        },
        {
            .id = 21,
            .method = "GetCoinQuest",
            .room = Room::lampTown,
            .caption = Caption::DrunkMan,
            .spawn = &TCM::DringEventPlayerPos,
            .part = 2,
            .rooms = kRoomsToChapel,
            .stages = {2, 0, 2},
            .lock = Status::NOTING,
            .presets = 1,
            .writes = SeaweedQuestDone({SteelDoorQuest("active"), SteelDoorQuestMirror("active"),
                                        CoinQuest("active"), CoinQuestMirror("active"),
                                        SetRecord(&VeskData::steelKeeperPos, true)}),
            .camera = CameraRule::PlayerCamera,
            .machine = MachineLook::Running,
            .order = kStagesAfterPreset,
        },
        {
            .id = 22,
            .method = "GetCoins",
            // Without bInit (the coin safe in the chapel) and unless the drinks were made: the chapel.
            .room = Room::Chapel,
            .caption = Caption::Coin,
            .spawn = &TCM::ChapelPos,
            .part = 2,
            .rooms = kRoomsToChapel,
            .stages = {2, 0, 2},
            .lock = Status::NOTING,
            .presets = 1,
            .writes = Join(SeaweedQuestDone({SteelDoorQuest("active"), SteelDoorQuestMirror("active"),
                                             CoinQuest("success"), CoinQuestMirror("success"),
                                             SetRecord(&VeskData::steelKeeperPos, true)}),
                           {OnlyIf(
                                [](const CheckpointRun& run) {
                                    // Both parts are needed: with bInit and a count of 3 the
                                    // player lands in lamp town, with bInit and a count of 2 he
                                    // stays with the row's chapel, and without bInit the count is
                                    // not even read. The test is for exactly 3. The landing is
                                    // changed after the guide, because the transition and the room
                                    // step come next in this row's order and have to find the new
                                    // place.
                                    return run.bInit && run.gm.veskData.steelManDrinkCount == 3;
                                },
                                LandAt(Room::lampTown, &TCM::DringEventPlayerPos))
                                .After(Step::Guide)}),
            .camera = CameraRule::PlayerCamera,
            .machine = MachineLook::Running,
            .order = kRoomAfterTransition,
        },
        {
            .id = 23,
            .method = "GetPart2SteelDoorPasswordQuest",
            .room = Room::lampTown,
            .caption = Caption::Password,
            .spawn = &TCM::DringEventPlayerPos,
            .part = 2,
            .rooms = kRoomsToChapel,
            .stages = {2, 0, 2},
            .lock = Status::NOTING,
            .presets = 1,
            .writes = Join(SeaweedQuestDone({SteelDoorQuest("success"), SteelDoorQuestMirror("success"),
                                             CoinQuest("success"), CoinQuestMirror("success"),
                                             SetRecord(&VeskData::Part2PasswordQuest, "active"),
                                             SetQuest("Part2PasswordQuest", "active"),
                                             SetRecord(&VeskData::steelKeeperPos, false)},
                                            /*drinkMade=*/true),
                           BagStageByPasses()),
            .camera = CameraRule::PlayerCamera,
            .machine = MachineLook::Running,
            .order = kRoomAfterTransition,
        },
        {
            .id = 24,
            .method = "GetPart2SubQuest",
            .room = Room::Chapel,
            .caption = Caption::Password,
            .spawn = &TCM::ChapelPos,
            .part = 2,
            .rooms = kRoomsToChapel,
            .stages = {2, 2, 2},
            .lock = Status::NOTING,
            .presets = 1,
            .writes = SeaweedQuestDone(
                {SteelDoorQuest("success"), SteelDoorQuestMirror("success"), CoinQuest("success"),
                 CoinQuestMirror("success"), SetRecord(&VeskData::Part2PasswordQuest, "active"),
                 SetRecord(&VeskData::part2_subQuest, "active"), SetQuest("part2_subQuest", "active"),
                 Call(&TCM::getChurchPass, false).After(Step::Writes),
                 Call(&TCM::getFarmPass, false).After(Step::Writes),
                 SetRecord(&VeskData::steelKeeperPos, false)},
                /*drinkMade=*/true),
            .camera = CameraRule::PlayerCamera,
            .machine = MachineLook::Running,
            .order = kRoomAfterTransition,
        },
    };
    // The rows stay alive and unchanged for the rest of the run, so a caller may keep references
    // to them. The ids run from 0 to 24 without a gap, and the order is kept by hand;
    // Part3And4Checkpoints carries on at 25, so a row added at the end here must not reuse one of
    // its ids.
    return rows;
}

} // namespace vesk::checkpoints
