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
} // namespace

// The prologue, chapter 1 and chapter 2, sorted by id.
const std::vector<CheckpointRow>& PrologueToPart2Checkpoints() {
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
            // The quest record is reset before the database here.
            .order = {Step::Rooms, Step::Stages, Step::Writes, Step::QuestReset, Step::DatabaseReset,
                      Step::Id, Step::Guide, Step::Transition, Step::Room, Step::Machine, Step::Save},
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
            .id = 16,
            .method = "SetSpeacialSeaweedQuest",
            .room = Room::lampTown,
            .caption = Caption::CrazyPopOwnmer,
            .spawn = &TCM::LampTownInitPos,
            .part = 2,
            .rooms = {2, 3, 4, 5, 6, 7},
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
            // The milestone comes before the preset; camera and manager before the room.
            .order = {Step::Rooms, Step::Stages, Step::Lock, Step::DatabaseReset, Step::QuestReset,
                      Step::Milestones, Step::Presets, Step::Writes, Step::Id, Step::Sync, Step::Guide,
                      Step::Transition, Step::Camera, Step::Characters, Step::Room, Step::Machine,
                      Step::Save},
        },
    };
    return rows;
}

} // namespace vesk::checkpoints
