/*
 * Builds the constant table for checkpoints 25 to 45 and hands it out by reference. A row says
 * where the player lands, which rooms, lock and presets apply, what is written and in which order
 * the steps run. The write lists come from helpers that stack: DoctorDone feeds DeliveryDone and
 * FarmerQuestDone feeds FruitQuestDone, so the earlier quest's entries stand in front of the later
 * ones. A write can be tied to another moment with After or limited with Only, so its place in the
 * list alone does not tell when it runs. A step named that way has to be part of the row's order.
 */
#include "core/TestCodeManager.h"
#include "core/checkpoints/CheckpointTables.h"
#include "core/checkpoints/CheckpointWrites.h"

namespace vesk::checkpoints {

namespace {
using Room = GameManager::RoomPosition;
using Caption = languageController::SceneTextType;
using Status = GameManager::GameStatus;
using Item = languageController::ObjectName;
using Sound = SoundsManager::SoundsType;
using TCM = TestCodeManager;

// Sky town: the id before the checkpoint's own writes, the milestones after them.
const std::vector<Step> kSkyTownOrder = {Step::Rooms,   Step::Lock,  Step::DatabaseReset, Step::QuestReset,
                                         Step::Presets, Step::Id,    Step::Writes,        Step::Milestones,
                                         Step::Sync,    Step::Guide, Step::Transition,    Step::Room,
                                         Step::Camera,  Step::Save};

// The fruit quest's start makes its own fade (a Fade write) and shows no saved notice.
const std::vector<Step> kSkyTownOwnFadeOrder = {
    Step::Rooms, Step::Lock,   Step::DatabaseReset, Step::QuestReset, Step::Presets,
    Step::Id,    Step::Writes, Step::Milestones,    Step::Sync,       Step::Guide,
    Step::Room,  Step::Camera, Step::Save};

// From the machine room on the quest guide is refreshed before the id.
const std::vector<Step> kGuideBeforeIdOrder = {
    Step::Rooms,      Step::Lock,   Step::DatabaseReset, Step::QuestReset, Step::Presets,
    Step::Milestones, Step::Writes, Step::Guide,         Step::Id,         Step::Sync,
    Step::Transition, Step::Room,   Step::Camera,        Step::Save};

// All three components are the same, so the player is scaled evenly. Ids 25 and 26 list this write
// themselves and ids 27 to 33 receive it through FruitQuestDone; the factory rows, 34 to 45, carry
// no scale write of their own.
Write PlayerFullSize() {
    return ScalePlayer({4, 4, 4});
}

// The fruit quest done: what every sky-town checkpoint from the farmer's second talk on writes.
std::vector<Write> FruitQuestDone(std::vector<Write> more) {
    // The quest state and the count belong together: "success" goes with 5 here, while id 26
    // writes "active" with 0. Whoever changes one value has to keep the other in agreement,
    // otherwise the record shows a finished quest with an unfinished count.
    std::vector<Write> writes = {PlayerFullSize(), SetRecord(&VeskData::fruitQuest, "success"),
                                 SetRecord(&VeskData::fruitCount, 5)};
    // The row's own entries keep their order and their After and Only settings, and stand behind
    // the three common ones. For id 28 the result is the size, fruitQuest "success", fruitCount 5
    // and then fullTimeFamerQuest "grantable". An empty list would simply leave the three common
    // entries.
    writes.insert(writes.end(), more.begin(), more.end());
    return writes;
}

// The full-time farmer's quest done and the watering can kept (ids 31 to 33).
std::vector<Write> FarmerQuestDone(std::vector<Write> more) {
    // Id 30 does not use this helper. It lists the same two writes itself, together with
    // FulltimeFamer, and goes straight to FruitQuestDone, so a change made here has to be repeated
    // in that row if it should apply there too.
    std::vector<Write> writes = {SetRecord(&VeskData::fullTimeFamerQuest, "success"),
                                 SetData(&GameManagerData::wateringCan, 1)};
    // The row's entries go in before the list is handed on, so they end up behind both the fruit
    // quest's entries and the farmer's. That keeps the list in the order in which the quests are
    // played.
    writes.insert(writes.end(), more.begin(), more.end());
    // The local list is not read again, so it is moved instead of copied. FruitQuestDone puts its
    // three entries in front: id 31 ends with the size, fruitQuest "success", fruitCount 5,
    // fullTimeFamerQuest "success", wateringCan 1, AccesscardQuest "active" and Map 1, seven
    // entries in all.
    return FruitQuestDone(std::move(writes));
}

// The fire quest's items, re-applied without their popups.
std::vector<Write> FireQuestItems() {
    // Ids 32 and 33 join this list behind the one from FarmerQuestDone, so the item calls stand
    // after the quest records. An item added here needs the same false argument, or its popup
    // would come up while the checkpoint is being set up.
    return {Call(&TCM::GetLighter, false), Call(&TCM::GetSteellever, false),
            Call(&TCM::GetWarehouseKey, false)};
}

// The engineer's brooch and the undecided escape, right after the database reset (ids 43 to 45).
std::vector<Write> EngineerBroochKept() {
    // In the order these rows use, the database reset is the third step, so the three values are
    // in place before the quest reset, the presets, the milestones and the ordinary writes. The
    // brooch is stored twice, as a GameManagerData field and as a variable of the same name; both
    // must be given the same value. Without After, the writes would fall to a later point, and the
    // steps in between would not find them.
    return {SetData(&GameManagerData::isEscapeShip, -1).After(Step::DatabaseReset),
            SetData(&GameManagerData::engineerBrooch, 1).After(Step::DatabaseReset),
            SetVariable("engineerBrooch", 1).After(Step::DatabaseReset)};
}

// The factory brooch re-applied and the factory quests up to the machine room's: the row's own
// quest states follow the delivery man's.
std::vector<Write> DeliveryDone(std::vector<Write> more) {
    // Ids 39 to 41 call this directly and ids 42 to 45 reach it through DoctorDone. Id 38 writes
    // the same brooch call and quest state by itself, with FactoryManagerEvent_1 shown between
    // them, so it does not follow changes made here.
    std::vector<Write> writes = {Call(&TCM::factorybrooch, false),
                                 SetRecord(&VeskData::deliveryManQuest, "success")};
    // For id 40 the list becomes the brooch call, deliveryManQuest "success", FactoryManagerQuest
    // "returnToNPC" and FactorydoctorQuest "unassigned". The helper does not look for duplicates:
    // a row that passes deliveryManQuest again would have two entries for the same record, the
    // row's one standing later.
    writes.insert(writes.end(), more.begin(), more.end());
    return writes;
}

// The factory manager's and the doctor's quests done (ids 42 to 45).
std::vector<Write> DoctorDone(std::vector<Write> more) {
    // These two records take over from the states that ids 39 to 41 write one by one: the
    // manager's quest goes from "active" over "returnToNPC" to "success", and the doctor's is
    // "unassigned" until this point. From id 42 on both are finished, so the rows pass just what
    // comes after them.
    std::vector<Write> writes = {SetRecord(&VeskData::FactoryManagerQuest, "success"),
                                 SetRecord(&VeskData::FactorydoctorQuest, "success")};
    // Ids 42 and 43 pass an empty list, which makes this insert do nothing. Id 44 passes the
    // computer quest's "active" and the cleared ring game; the second is tied to the sync by its
    // own After and keeps that setting on the way through.
    writes.insert(writes.end(), more.begin(), more.end());
    // DeliveryDone adds the brooch and the delivery man's quest in front, so id 42 gets four
    // entries and id 44 gets six. With the three from EngineerBroochKept joined before them, the
    // list of id 44 has nine.
    return DeliveryDone(std::move(writes));
}

// Shared by ids 42 and 43. The factory rows before them spell out other lists, 21 alone for id 39
// and 19 with 22 for ids 40 and 41, so the lists do not simply grow from row to row.
const std::vector<int> kRoomsToMachineRoom = {21, 22, 20};
// Used by ids 44 and 45, which land in the main factory room. It repeats the three numbers of the
// list above and adds 24; it is not derived from that list, so a room added there has to be added
// here by hand.
const std::vector<int> kRoomsToEngineer = {21, 22, 20, 24};
} // namespace

// Sky town and the factory, sorted by id.
const std::vector<CheckpointRow>& Part3And4Checkpoints() {
    // The table is built once, on the first call, and C++ guards that first call against other
    // threads. It reads the order and room lists above, so it must not be called from another
    // file's static initialisation, where they may still be empty. The designators have to follow
    // the order in which CheckpointRow declares its fields, and a field left out keeps its
    // default: ids 34 to 38 name neither rooms nor an order, and id 25 names no lock. Presets go
    // with the part, 2 for part 3 and 3 for part 4.
    static const std::vector<CheckpointRow> rows = {
        {
            .id = 25,
            .method = "GoSkyTown",
            .room = Room::skytown,
            .caption = Caption::skyTown,
            .spawn = &TCM::SkyTownInitPos,
            .part = 3,
            .rooms = {11},
            .presets = 2,
            .writes = {LightOff(), PlayerFullSize()},
            .camera = CameraRule::PlayerCamera,
            .order = kSkyTownOrder,
        },
        {
            .id = 26,
            .method = "fruitQuestStart",
            .room = Room::skytown,
            .caption = Caption::frute,
            .spawn = &TCM::FruitInitPos,
            .part = 3,
            .rooms = {11, 15},
            .lock = Status::NOTING,
            .presets = 2,
            .writes = {LightOff(), PlayerFullSize(), SetRecord(&VeskData::fruitQuest, "active"),
                       SetRecord(&VeskData::fruitCount, 0), Fade().After(Step::Guide).Only(When::WithInit)},
            .camera = CameraRule::PlayerCamera,
            .setsSaveInit = false,
            .order = kSkyTownOwnFadeOrder,
        },
        {
            .id = 27,
            .method = "CompleteFruitQuest",
            .room = Room::skytown,
            .caption = Caption::frute,
            .spawn = &TCM::FruitInitPos,
            .part = 3,
            .rooms = {11, 15, 18},
            .lock = Status::NOTING,
            .presets = 2,
            .writes = FruitQuestDone(
                {LogEvent("Part_3_FamerQuest").After(Step::Transition).Only(When::WithoutInit)}),
            .camera = CameraRule::PlayerCamera,
            .order = kSkyTownOrder,
        },
        {
            .id = 28,
            .method = "FullTimeFamerQuest",
            .room = Room::Domitory,
            .caption = Caption::Domitory,
            .spawn = &TCM::DomitoryPosition,
            .part = 3,
            .rooms = {11, 15, 12, 18},
            .lock = Status::NOTING,
            .presets = 2,
            .writes = FruitQuestDone({SetRecord(&VeskData::fullTimeFamerQuest, "grantable")}),
            .camera = CameraRule::PlayerCamera,
            .order = kSkyTownOrder,
        },
        {
            .id = 29,
            .method = "FullTimeFamerQuestGet",
            .room = Room::skytown,
            .caption = Caption::Domitory,
            .spawn = &TCM::FruitInitPos,
            .part = 3,
            .rooms = {11, 15, 18},
            .lock = Status::NOTING,
            .presets = 2,
            // Handed over in the farmer's talk: the can's popup holds the talk until it closes.
            .writes = FruitQuestDone(
                {SetRecord(&VeskData::fullTimeFamerQuest, "active"),
                 SetData(&GameManagerData::wateringCan, 1),
                 ItemPopupPausing(Item::WaterCan).After(Step::Transition).Only(When::WithoutInit)}),
            .camera = CameraRule::PlayerCamera,
            .order = kSkyTownOrder,
        },
        {
            .id = 30,
            .method = "FullTimeFamerQuestComplete",
            .room = Room::skytown,
            .caption = Caption::Domitory,
            .spawn = &TCM::FruitInitPos,
            .part = 3,
            .rooms = {11, 15, 16, 12, 18},
            .lock = Status::NOTING,
            .presets = 2,
            .writes = FruitQuestDone({SetData(&GameManagerData::FulltimeFamer, 1),
                                      SetRecord(&VeskData::fullTimeFamerQuest, "success"),
                                      SetData(&GameManagerData::wateringCan, 1)}),
            .camera = CameraRule::PlayerCamera,
            .order = kSkyTownOrder,
        },
        {
            .id = 31,
            .method = "AccessCardQuestGet",
            .room = Room::Domitory,
            .caption = Caption::Domitory,
            .spawn = &TCM::DomitoryPosition,
            .part = 3,
            .rooms = {11, 15, 16, 12, 18},
            .lock = Status::NOTING,
            .presets = 2,
            .writes = FarmerQuestDone(
                {SetRecord(&VeskData::AccesscardQuest, "active"), SetData(&GameManagerData::Map, 1)}),
            .camera = CameraRule::PlayerCamera,
            .order = kSkyTownOrder,
        },
        {
            .id = 32,
            .method = "GetAccessCardQuest",
            .room = Room::Domitory,
            .caption = Caption::Domitory,
            .spawn = &TCM::DomitoryPosition,
            .part = 3,
            .rooms = {11, 15, 16, 12, 13, 18, 17},
            .lock = Status::NOTING,
            .presets = 2,
            .writes = Join(FarmerQuestDone({SetRecord(&VeskData::AccesscardQuest, "success"),
                                            StopSound(Sound::cctv), SetData(&GameManagerData::Map, 1),
                                            SetRecord(&VeskData::FireQuest, "active")}),
                           FireQuestItems()),
            .camera = CameraRule::PlayerCamera,
            .order = kSkyTownOrder,
        },
        {
            .id = 33,
            .method = "CompleteFireQuest",
            .room = Room::SkytownWareHouse,
            .caption = Caption::SkytownWareHouse,
            .spawn = &TCM::SkytownWareHousePos,
            .part = 3,
            .rooms = {11, 15, 16, 12, 13, 5, 18, 17},
            .lock = Status::NOTING,
            .presets = 2,
            // The music is picked after the fire quest's success so that it is the fire music.
            .writes =
                Join({Seed(SetData(&GameManagerData::Accesscard, 0))},
                     Join(FarmerQuestDone({SetRecord(&VeskData::AccesscardQuest, "success"),
                                           StopSound(Sound::cctv), SetData(&GameManagerData::Map, 1),
                                           SetRecord(&VeskData::FireQuest, "success"), PickRoomMusic()}),
                          FireQuestItems())),
            .camera = CameraRule::PlayerCamera,
            .order = kSkyTownOrder,
        },
        {
            .id = 34,
            .method = "StartPart4",
            .room = Room::factory,
            .caption = Caption::factory,
            .spawn = &TCM::FactoryPos,
            .part = 4,
            .lock = Status::NOTING,
            .presets = 3,
            // The key goes first: no room is marked here.
            .writes = {SetData(&GameManagerData::SubmarinKey, 0).After(Step::Rooms),
                       SetData(&GameManagerData::RingerGameSuccess, false)},
            .camera = CameraRule::PlayerCamera,
        },
        {
            .id = 35,
            .method = "GuardComplete",
            .room = Room::factory,
            .caption = Caption::factory,
            .spawn = &TCM::FactoryPos,
            .part = 4,
            .lock = Status::NOTING,
            .presets = 3,
            .camera = CameraRule::PlayerCamera,
        },
        {
            .id = 36,
            .method = "DeliveryManQeustStart",
            .room = Room::factory,
            .caption = Caption::factory,
            .spawn = &TCM::FactoryPos,
            .part = 4,
            .lock = Status::NOTING,
            .presets = 3,
            .writes = {SetRecord(&VeskData::deliveryManQuest, "active")},
            .camera = CameraRule::PlayerCamera,
        },
        {
            .id = 37,
            .method = "DeliveryManQeustMoveEnd",
            .room = Room::factory,
            .caption = Caption::factory,
            .spawn = &TCM::FactoryPos,
            .part = 4,
            .lock = Status::NOTING,
            .presets = 3,
            .writes = {SetData(&GameManagerData::Accesscard, 0),
                       SetRecord(&VeskData::deliveryManQuest, "grantable")},
            .camera = CameraRule::PlayerCamera,
        },
        {
            .id = 38,
            .method = "DeliveryManQeustMoveSuccess",
            .room = Room::factory,
            .caption = Caption::factory,
            .spawn = &TCM::FactoryPos,
            .part = 4,
            .lock = Status::NOTING,
            .presets = 3,
            .writes = {Call(&TCM::factorybrooch, false), Show(&GameManager::FactoryManagerEvent_1),
                       SetRecord(&VeskData::deliveryManQuest, "success")},
            .camera = CameraRule::PlayerCamera,
        },
        {
            .id = 39,
            .method = "GetFactoryManagerQeust",
            .room = Room::machineroom,
            .caption = Caption::machineroom,
            .spawn = &TCM::MachinePos,
            .part = 4,
            .rooms = {21},
            .lock = Status::NOTING,
            .presets = 3,
            .writes = DeliveryDone({SetRecord(&VeskData::FactoryManagerQuest, "active")}),
            .camera = CameraRule::PlayerCamera,
            .order = kGuideBeforeIdOrder,
        },
        {
            .id = 40,
            .method = "FactoryManagerQuest_MoveComplete",
            .room = Room::machineroom,
            .caption = Caption::machineroom,
            .spawn = &TCM::MachinePos,
            .part = 4,
            .rooms = {19, 22},
            .lock = Status::NOTING,
            .presets = 3,
            .writes = DeliveryDone({SetRecord(&VeskData::FactoryManagerQuest, "returnToNPC"),
                                    SetRecord(&VeskData::FactorydoctorQuest, "unassigned")}),
            .camera = CameraRule::PlayerCamera,
            .order = kGuideBeforeIdOrder,
        },
        {
            .id = 41,
            .method = "FactoryManagerQuest_Complete",
            .room = Room::machineroom,
            .caption = Caption::machineroom,
            .spawn = &TCM::MachinePos,
            .part = 4,
            .rooms = {19, 22},
            .lock = Status::NOTING,
            .presets = 3,
            .writes = DeliveryDone({SetRecord(&VeskData::FactoryManagerQuest, "success"),
                                    SetRecord(&VeskData::FactorydoctorQuest, "unassigned")}),
            .camera = CameraRule::PlayerCamera,
            .order = kGuideBeforeIdOrder,
        },
        {
            .id = 42,
            .method = "DoctorEvent_Complete",
            .room = Room::machineroom,
            .caption = Caption::machineroom,
            .spawn = &TCM::MachinePos,
            .part = 4,
            .rooms = kRoomsToMachineRoom,
            .lock = Status::NOTING,
            .presets = 3,
            .writes = DoctorDone({}),
            .camera = CameraRule::PlayerCamera,
            .order = kGuideBeforeIdOrder,
        },
        {
            .id = 43,
            .method = "CompleteManager",
            .room = Room::machineroom,
            .caption = Caption::machineroom,
            .spawn = &TCM::MachinePos,
            .part = 4,
            .rooms = kRoomsToMachineRoom,
            .lock = Status::NOTING,
            .presets = 3,
            .writes = Join(EngineerBroochKept(), DoctorDone({})),
            .camera = CameraRule::PlayerCamera,
            .order = kGuideBeforeIdOrder,
        },
        {
            .id = 44,
            .method = "ComputerQuestStart",
            .room = Room::mainfactoryroom,
            .caption = Caption::mainfactoryroom,
            .spawn = &TCM::EngineerRoomPos,
            .part = 4,
            .rooms = kRoomsToEngineer,
            .lock = Status::NOTING,
            .presets = 3,
            // The ring game is cleared after the sync, where the guide would have run.
            .writes =
                Join(EngineerBroochKept(),
                     DoctorDone({SetRecord(&VeskData::EngineerComputerQuest, "active"),
                                 SetData(&GameManagerData::RingerGameSuccess, false).After(Step::Sync)})),
            .camera = CameraRule::PlayerCamera,
            .order = kGuideBeforeIdOrder,
        },
        {
            .id = 45,
            .method = "ComputerQuestComplete",
            .room = Room::mainfactoryroom,
            .caption = Caption::mainfactoryroom,
            .spawn = &TCM::EngineerRoomPos,
            .part = 4,
            .rooms = kRoomsToEngineer,
            .lock = Status::NOTING,
            .presets = 3,
            .writes = Join(
                {SetData(&GameManagerData::SubmarinKey, 0).After(Step::Rooms)},
                Join(EngineerBroochKept(),
                     DoctorDone({SetRecord(&VeskData::EngineerComputerQuest, "success"),
                                 SetData(&GameManagerData::RingerGameSuccess, false).After(Step::Sync)}))),
            .camera = CameraRule::PlayerCamera,
            .order = kGuideBeforeIdOrder,
        },
    };
    // The reference points to a static object, so callers can hold on to it and to its rows while
    // the program runs. The ids go from 25 to 45 without a gap, but nothing here sorts or checks
    // them, so a new row has to be put in its place by hand.
    return rows;
}

} // namespace vesk::checkpoints
