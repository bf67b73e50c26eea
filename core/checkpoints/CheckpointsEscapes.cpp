#include "core/TestCodeManager.h"
#include "core/checkpoints/CheckpointTables.h"
#include "core/checkpoints/CheckpointWrites.h"

namespace vesk::checkpoints {

namespace {
using Room = GameManager::RoomPosition;
using Caption = languageController::SceneTextType;
using Status = GameManager::GameStatus;
using TCM = TestCodeManager;

// Branch codes of Data::isEscapeShip as the rest of the game reads them.
constexpr int kThroughTheFactory = 1;
constexpr int kBySea = 2;

// The first step of each escape: the quest guide before the id.
const std::vector<Step> kGuideBeforeIdOrder = {
    Step::Rooms,      Step::Lock,   Step::DatabaseReset, Step::QuestReset, Step::Presets,
    Step::Milestones, Step::Writes, Step::Guide,         Step::Id,         Step::Sync,
    Step::Transition, Step::Room,   Step::Camera,        Step::Save};

// The factory's pill and member quests: the sync and the guide before the id.
const std::vector<Step> kSyncBeforeIdOrder = {
    Step::Rooms,      Step::Lock,   Step::DatabaseReset, Step::QuestReset, Step::Presets,
    Step::Milestones, Step::Writes, Step::Sync,          Step::Guide,      Step::Id,
    Step::Transition, Step::Room,   Step::Camera,        Step::Save};

// After the anchor room's talk the quest banner follows; no guide refresh here.
const std::vector<Step> kNoGuideOrder = {
    Step::Rooms,  Step::Lock, Step::DatabaseReset, Step::QuestReset, Step::Presets, Step::Milestones,
    Step::Writes, Step::Id,   Step::Sync,          Step::Transition, Step::Room,    Step::Camera,
    Step::Save};

// The submarine room: no input lock before the save, and no camera move.
const std::vector<Step> kSubmarineOrder = {
    Step::Rooms,      Step::DatabaseReset, Step::QuestReset, Step::Presets,
    Step::Milestones, Step::Writes,        Step::Guide,      Step::Id,
    Step::Sync,       Step::Transition,    Step::Room,       Step::Save};

const std::vector<int> kRoomsToEngineer = {21, 22, 20, 24};
const std::vector<int> kRoomsToAnchorRoom = {21, 22, 20, 24, 26};

// The engineer's brooch in the data record and its conversation variable; the variable goes after
// the database reset, which would clear it.
std::vector<Write> EngineerBrooch(Step dataAfter, Step variableAfter) {
    return {SetData(&GameManagerData::engineerBrooch, 1).After(dataAfter),
            SetVariable("engineerBrooch", 1).After(variableAfter)};
}

// Every escape re-applies the factory brooch and the four factory quests done, the ring game
// cleared; the row's own writes follow.
std::vector<Write> FactoryQuestsDone(std::vector<Write> more) {
    std::vector<Write> writes = {Call(&TCM::factorybrooch, false),
                                 SetData(&GameManagerData::RingerGameSuccess, false),
                                 SetRecord(&VeskData::deliveryManQuest, "success"),
                                 SetRecord(&VeskData::FactoryManagerQuest, "success"),
                                 SetRecord(&VeskData::FactorydoctorQuest, "success"),
                                 SetRecord(&VeskData::EngineerComputerQuest, "success")};
    writes.insert(writes.end(), more.begin(), more.end());
    return writes;
}

// The factory manager's place once the fade is requested: his start point, or the anchor room
// once he has shown the way.
Write FactoryManagerAt(bool atStart) {
    return PlaceFactoryManager(atStart).After(Step::Transition).Only(When::WithInit);
}

// The pills, the recipe and the chosen member of the way out through the factory.
std::vector<Write> PillsAndMember(int factoryPill, int member, int recipe) {
    return {SetData(&GameManagerData::sleepingpill, 0), SetData(&GameManagerData::FactoryPill, factoryPill),
            SetData(&GameManagerData::isChoiceMember, member), SetData(&GameManagerData::PillRecipe, recipe)};
}

// What a fresh quest record starts the sea escape's sub-quests with: the carried things gone and
// the sub-quest step and submarine key as given.
std::vector<Write> SubQuestSeeds(int subQuest, int submarineKey) {
    std::vector<Write> seeds = {SetRecord(&VeskData::EscapeSubQuestNumber, subQuest),
                                SetData(&GameManagerData::Juice, 0),
                                SetData(&GameManagerData::sleepingpill, 0),
                                SetData(&GameManagerData::FactoryPill, 0),
                                SetData(&GameManagerData::isChoiceMember, 0),
                                SetData(&GameManagerData::PillRecipe, 0),
                                SetData(&GameManagerData::slpeepingJuice, 0),
                                SetData(&GameManagerData::SubmarinKey, submarineKey),
                                SetVariable("EscapeSubQuestNumber", subQuest)};
    for (Write& w : seeds) {
        w = Seed(w);
    }
    return seeds;
}
} // namespace

// The way out through the factory and the escape by sea, sorted by id.
const std::vector<CheckpointRow>& EscapeCheckpoints() {
    static const std::vector<CheckpointRow> rows = {
        {
            .id = 401,
            .method = "StartFactoryEscapeQuest",
            .room = Room::mainfactoryroom,
            .caption = Caption::mainfactoryroom,
            .spawn = &TCM::EngineerRoomPos,
            .part = 4,
            .rooms = kRoomsToEngineer,
            .lock = Status::NOTING,
            .presets = 3,
            // The branch code overwrites the farm friend's opposite coding at once.
            .writes =
                Join(Join({SetData(&GameManagerData::isEscapeShip, kThroughTheFactory).After(Step::Rooms),
                           SetData(&GameManagerData::SubmarinKey, 0).After(Step::Rooms)},
                          EngineerBrooch(Step::Rooms, Step::DatabaseReset)),
                     Join(FactoryQuestsDone({SetRecord(&VeskData::FactoryEscapeQuest, "active")}),
                          Join(PillsAndMember(0, 0, 0), {FactoryManagerAt(true)}))),
            .camera = CameraRule::PlayerCamera,
            .order = kGuideBeforeIdOrder,
        },
        {
            .id = 402,
            .method = "StartGetFillQuest",
            .room = Room::mainfactoryroom,
            .caption = Caption::mainfactoryroom,
            .spawn = &TCM::EngineerRoomPos,
            .part = 4,
            .lock = Status::NOTING,
            .presets = 3,
            // The branch code stays as 401 stored it.
            .writes = Join(Join(EngineerBrooch(Step::Writes, Step::Writes),
                                FactoryQuestsDone({SetRecord(&VeskData::FactoryEscapeQuest, "success"),
                                                   SetRecord(&VeskData::FactoryGetPill, "active"),
                                                   SetRecord(&VeskData::EscapeNumber, 0)})),
                           Join(PillsAndMember(0, 0, 0), {FactoryManagerAt(true)})),
            .camera = CameraRule::PlayerCamera,
            .order = kSyncBeforeIdOrder,
        },
        {
            .id = 403,
            .method = "StartSelectMember",
            .room = Room::mainfactoryroom,
            .caption = Caption::mainfactoryroom,
            .spawn = &TCM::EngineerRoomPos,
            .part = 4,
            .lock = Status::NOTING,
            .presets = 3,
            .writes = Join(
                Join(EngineerBrooch(Step::Writes, Step::Writes),
                     FactoryQuestsDone({SetRecord(&VeskData::FactoryEscapeQuest, "success"),
                                        SetRecord(&VeskData::FactoryGetPill, "success"),
                                        SetRecord(&VeskData::FactorySelectMemeber, "active"),
                                        SetRecord(&VeskData::EscapeNumber, 0)})),
                Join(PillsAndMember(1, 0, 1),
                     {SetData(&GameManagerData::isEscapeShip, kThroughTheFactory), FactoryManagerAt(true)})),
            .camera = CameraRule::PlayerCamera,
            .order = kSyncBeforeIdOrder,
        },
        {
            .id = 404,
            .method = "StartDrugQuest",
            .room = Room::restroom,
            .caption = Caption::restroom,
            .spawn = &TCM::RestroomPos,
            .part = 4,
            .lock = Status::NOTING,
            .presets = 3,
            // Member 2 is stored here, before either late route is chosen.
            .writes =
                Join(Join({SetData(&GameManagerData::isEscapeShip, kThroughTheFactory).After(Step::Lock)},
                          EngineerBrooch(Step::Writes, Step::Writes)),
                     Join(FactoryQuestsDone({SetRecord(&VeskData::FactoryEscapeQuest, "success"),
                                             SetRecord(&VeskData::FactoryGetPill, "success"),
                                             SetRecord(&VeskData::FactorySelectMemeber, "success"),
                                             SetRecord(&VeskData::FactoryDrug, "active"),
                                             SetRecord(&VeskData::EscapeNumber, 0)}),
                          Join(PillsAndMember(1, 2, 1), {FactoryManagerAt(true)}))),
            .camera = CameraRule::PlayerCamera,
            .order = kSyncBeforeIdOrder,
        },
        {
            .id = 501,
            .method = "StartEscapeQuest",
            .room = Room::mainfactoryroom,
            .caption = Caption::mainfactoryroom,
            .spawn = &TCM::EngineerRoomPos,
            .part = 4,
            .rooms = kRoomsToEngineer,
            .lock = Status::NOTING,
            .presets = 3,
            // The branch code overwrites the farm friend's opposite coding at once.
            .writes =
                Join(Join({SetData(&GameManagerData::isEscapeShip, kBySea).After(Step::Rooms),
                           SetData(&GameManagerData::SubmarinKey, 0).After(Step::Rooms)},
                          EngineerBrooch(Step::Rooms, Step::DatabaseReset)),
                     FactoryQuestsDone({SetRecord(&VeskData::StartEscapeQuest, "active"),
                                        SetRecord(&VeskData::EscapeNumber, 0), FactoryManagerAt(true)})),
            .camera = CameraRule::PlayerCamera,
            .order = kGuideBeforeIdOrder,
        },
        {
            .id = 502,
            .method = "EscapeQuest_EndFactoryManager",
            .room = Room::mainfactoryroom,
            .caption = Caption::mainfactoryroom,
            .spawn = &TCM::EngineerRoomPos,
            .part = 4,
            .rooms = kRoomsToAnchorRoom,
            .lock = Status::NOTING,
            .presets = 3,
            .writes =
                Join(Join({SetData(&GameManagerData::SubmarinKey, 0).After(Step::DatabaseReset)},
                          EngineerBrooch(Step::DatabaseReset, Step::DatabaseReset)),
                     FactoryQuestsDone({SetRecord(&VeskData::StartEscapeQuest, "active"),
                                        SetRecord(&VeskData::EscapeNumber, 1), FactoryManagerAt(false)})),
            .camera = CameraRule::PlayerCamera,
            .order = kGuideBeforeIdOrder,
        },
        {
            .id = 504,
            .method = "EscapeQuestComplete",
            .room = Room::submarineroom,
            .caption = Caption::submarineroom,
            .spawn = &TCM::SubMarinePos,
            .part = 4,
            .presets = 3,
            // Without bInit (the anchor room's talk) the player stays where he is; the submarine
            // event then runs with input locked.
            .writes = Join(
                Join({Seed(SetRecord(&VeskData::isEnableEmergency, true))}, SubQuestSeeds(5, 1)),
                Join(Join(EngineerBrooch(Step::DatabaseReset, Step::DatabaseReset),
                          FactoryQuestsDone({SetRecord(&VeskData::StartEscapeQuest, "success"),
                                             SetRecord(&VeskData::EscapeNumber, 5)})),
                     {LandAt(std::nullopt, &TCM::SubMarinePos).After(Step::Guide).Only(When::WithoutInit),
                      FactoryManagerAt(false), LockInput(Status::DO_FORCE).After(Step::Save)})),
            .order = kSubmarineOrder,
        },
        {
            .id = 505,
            .method = "ShipGameStart",
            // The caller's own fade sets up the sea; nothing is reset or saved here.
            .room = Room::sea,
            .resets = false,
            .presets = 3,
            .setsSaveInit = false,
            .saves = false,
            .order = {Step::Presets, Step::Room, Step::Id},
        },
        {
            .id = 699,
            .method = "EscapeQuest_EndAnchorConversation",
            .room = Room::mainfactoryroom,
            .caption = Caption::mainfactoryroom,
            .spawn = &TCM::EngineerRoomPos,
            .part = 4,
            .rooms = kRoomsToAnchorRoom,
            .lock = Status::NOTING,
            .presets = 3,
            .writes =
                Join(Join(EngineerBrooch(Step::DatabaseReset, Step::DatabaseReset), SubQuestSeeds(0, 0)),
                     FactoryQuestsDone({SetRecord(&VeskData::StartEscapeQuest, "active"),
                                        SetRecord(&VeskData::EscapeNumber, 2), FactoryManagerAt(false)})),
            .camera = CameraRule::PlayerCamera,
            .order = kNoGuideOrder,
        },
    };
    return rows;
}

} // namespace vesk::checkpoints
