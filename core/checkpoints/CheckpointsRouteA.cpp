/*
 * Builds one route's start points as a constant table and returns it by reference. A row joins a
 * place (room, caption, spawn point, room list) with the data and quest writes that bring the
 * saved state up to that point in the story. The writes are held as Write values, and the small
 * helpers nest to build them: RouteA gives the base, CctvDone and DroneBookFound add finished
 * quests, and GuardsForgotten goes around the whole. Later rows write earlier quests as finished
 * again, so such a row does not lean on an earlier one having been played.
 */
#include "chapters/late/Part5_1FarmFriend.h"
#include "core/TestCodeManager.h"
#include "core/checkpoints/CheckpointTables.h"
#include "core/checkpoints/CheckpointWrites.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "presentation/UIManager.h"

namespace vesk::checkpoints {

namespace {
using Room = GameManager::RoomPosition;
using Caption = languageController::SceneTextType;
using Status = GameManager::GameStatus;
using TCM = TestCodeManager;
using D = GameManagerData;

// The late routes sync and refresh the guide before the id; no tutorials, milestones,
// characters or machine of their own.
const std::vector<Step> kRouteOrder = {
    Step::Rooms, Step::Lock, Step::DatabaseReset, Step::QuestReset, Step::Presets, Step::Writes, Step::Sync,
    Step::Guide, Step::Id,   Step::Transition,    Step::Room,       Step::Camera,  Step::Save};

// The field is named by a pointer to member, so a row can be built without a VeskData object at
// hand. The quest is "active" in row 703 and "success" from 704 on; rows 701 and 702 make no write
// for it.
Write PartyRoomQuest(const char* state) {
    return SetRecord(&VeskData::PartyroomQuest, state);
}
// Goes to "active" in row 705, at the pool, and to "success" from 706 on. Rows before 705 leave
// the record out, so they rely on the quest reset step for its value.
Write DeadManQuest(const char* state) {
    return SetRecord(&VeskData::DeadManMoveQuest, state);
}
// First written in row 707 as "active". From 708 on it comes through CctvDone as "success", so a
// change to the finished state belongs there and not in the single rows.
Write CctvQuest(const char* state) {
    return SetRecord(&VeskData::CCTVQuest, state);
}
// Used only by the chapter 6 rows: "unassigned" in 712, "active" in 713, then "success" through
// DroneBookFound from 714 on.
Write DroneCheck(const char* state) {
    return SetRecord(&VeskData::DroneCheck, state);
}
// Sets the same MoveDoor record that route B uses, unlike the party room and CCTV quests, which
// have a record for each route. It is "unassigned" in rows 705 to 717, not written in 718 and
// "success" from 719 on.
Write DoorQuest(const char* state) {
    return SetRecord(&VeskData::MoveDoor, state);
}

// Route A's code, the pill recipe kept and the route's event counter, then the row's quests.
std::vector<Write> RouteA(int count, const std::vector<Write>& quests) {
    // The three base writes go first and the row's own quests follow. RouteA(3,
    // {PartyRoomQuest("success")}) therefore gives four writes, and an empty list, as in row 702,
    // gives just the three. The count must match the story point of the row, and it is not simply
    // the row's position: it goes from 7 in row 708 to 9 in row 709. Row 701 writes the same three
    // fields itself, with the counter at 0.
    return Join({SetData(&D::isChoiceMember, 1), SetData(&D::PillRecipe, 1),
                 SetRecord(&VeskData::Part5_1EventCount, count)},
                quests);
}

// Chapter 5 from the prison's CCTV on: the party room, the dead man and the CCTV done.
std::vector<Write> CctvDone(const std::vector<Write>& more) {
    // Puts the three finished quests before `more`, which holds what still differs between rows.
    // Row 708 passes only the door quest and gets four writes. Don't pass one of these three
    // quests in `more` as well, or the list would hold two writes for the same record.
    return Join({PartyRoomQuest("success"), DeadManQuest("success"), CctvQuest("success")}, more);
}

// Chapter 6 from the fountain on: the drone check done and its book kept; `door` is the door
// quest's write, if the row makes one.
std::vector<Write> DroneBookFound(std::vector<Write> door) {
    // `door` is taken by value, so the book is added to this function's own copy and the caller's
    // list stays as it was. An empty list is fine and leaves the book as its only entry.
    door.push_back(SetData(&D::DroneBook, 1));
    // For row 714, `door` now holds the door quest and the book. Join puts the drone check in
    // front of them and CctvDone adds its three quests, which makes six writes. RouteA adds three,
    // the camera one and GuardsForgotten two, so the row ends with twelve. Row 718 passes {} and
    // gets five writes here instead of six.
    return CctvDone(Join({DroneCheck("success")}, door));
}

// Entering chapter 6 up to the wheelhouse forgets how the pool guard and the gatekeeper ended.
std::vector<Write> GuardsForgotten(const std::vector<Write>& more) {
    // Both flags are tied to Step::Rooms, the first step in kRouteOrder, so they are cleared ahead
    // of the lock, the resets and the presets. Rows 712 to 718 use this wrapper. Putting it around
    // row 719 or a later one would wipe results that those rows mean to keep.
    return Join({SetData(&D::isShootPoolGuard, false).After(Step::Rooms),
                 SetData(&D::isDeadGateKeeper, false).After(Step::Rooms)},
                more);
}

// From the prison's CCTV on the camera follows the player only when the player was moved.
Write CameraWithInit() {
    // Rows 708 to 715 add this write and leave `.camera` unset, while rows 701 to 707 set
    // CameraRule::PlayerCamera and don't use it. Setting both in one row would defeat the
    // condition, because the camera rule carries no When. Row 705 uses the opposite condition,
    // WithoutInit, for its collider.
    return PlayerCamera().After(Step::Camera).Only(When::WithInit);
}
} // namespace

// Chapters 5 and 6 on route A (with the farm friend), sorted by id.
const std::vector<CheckpointRow>& RouteACheckpoints() {
    // The table is built once, on the first call, and that call must come after kRouteOrder has
    // been constructed, since the rows take their step order from it. Designated initializers must
    // follow the order in which CheckpointRow declares its fields, and a field left out keeps its
    // default. That is how rows from 711 on go without an input lock and rows from 716 on without
    // any camera setting. The room argument grows with the story up to 41; after that, extra rooms
    // are listed by number, so row 717 adds 43 and row 718 adds 43 and 44.
    static const std::vector<CheckpointRow> rows = {
        {
            .id = 701,
            .method = "StartPart5_1WithFarmFriend",
            .room = Room::SearchRoom,
            .caption = Caption::SearchRoom,
            .spawn = &TCM::SearchRoomPos,
            .part = 5,
            .rooms = RoomsTo(30),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = {SetRecord(&VeskData::Part5_1EventCount, 0), SetData(&D::isChoiceMember, 1),
                       SetData(&D::PillRecipe, 1)},
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 702,
            .method = "StartPart5_1PartyRoom",
            .room = Room::PartyRoom,
            .caption = Caption::PartyRoom,
            .spawn = &TCM::PartyRoomPos,
            .part = 5,
            .rooms = RoomsTo(31),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = RouteA(1, {}),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 703,
            .method = "StartPart5_1StartDrugQuest",
            .room = Room::PartyRoom,
            .caption = Caption::PartyRoom,
            .spawn = &TCM::PartyRoomPos,
            .part = 5,
            .rooms = RoomsTo(31),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = RouteA(2, {PartyRoomQuest("active")}),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 704,
            .method = "StartPart5_1StartDrugQuestComplete",
            .room = Room::Pool,
            .caption = Caption::Pool,
            .spawn = &TCM::PoolRoomPos,
            .part = 5,
            .rooms = RoomsTo(32),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = RouteA(3, {PartyRoomQuest("success")}),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 705,
            .method = "StartPart5_1StartDeadManMove",
            .room = Room::Pool,
            .caption = Caption::Pool,
            .spawn = &TCM::PoolRoomPos,
            .part = 5,
            .rooms = RoomsTo(32),
            .lock = Status::NOTING,
            .presets = 4,
            // At the pool (without bInit) the farm friend can be talked to again.
            .writes =
                Join(RouteA(4, {PartyRoomQuest("success"), DeadManQuest("active"), DoorQuest("unassigned")}),
                     {EnableCollider(&UIManager::Part5_1FarmFriend, &Part5_1FarmFriend::boxCollider, true)
                          .After(Step::Transition)
                          .Only(When::WithoutInit)}),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 706,
            .method = "StartPart5_1StartPrison",
            .room = Room::Prison,
            .caption = Caption::Prison,
            .spawn = &TCM::PrisonRoomPos,
            .part = 5,
            .rooms = RoomsTo(33),
            .lock = Status::NOTING,
            .presets = 4,
            .writes =
                RouteA(5, {PartyRoomQuest("success"), DeadManQuest("success"), DoorQuest("unassigned")}),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 707,
            .method = "StartPart5_1StartCCTVQuest",
            .room = Room::Prison,
            .caption = Caption::Prison,
            .spawn = &TCM::PrisonRoomPos,
            .part = 5,
            .rooms = RoomsTo(33),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = RouteA(6, {PartyRoomQuest("success"), DeadManQuest("success"), CctvQuest("active"),
                                 DoorQuest("unassigned")}),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 708,
            .method = "StartPart5_1StartCCTVQuestComplete",
            .room = Room::Prison,
            .caption = Caption::Prison,
            .spawn = &TCM::PrisonRoomPos,
            .part = 5,
            .rooms = RoomsTo(33),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = Join(RouteA(7, CctvDone({DoorQuest("unassigned")})), {CameraWithInit()}),
            .order = kRouteOrder,
        },
        {
            .id = 709,
            .method = "StartPart5_1StartCliffQuest",
            .room = Room::Cliff,
            .caption = Caption::Cliff,
            .spawn = &TCM::CliffRoomPos,
            .part = 5,
            .rooms = RoomsTo(34),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = Join(RouteA(9, CctvDone({DoorQuest("unassigned")})), {CameraWithInit()}),
            .order = kRouteOrder,
        },
        {
            .id = 710,
            .method = "StartPart5_1StartPassage",
            .room = Room::Passage,
            .caption = Caption::Passage,
            .spawn = &TCM::PassageRoomPos,
            .part = 5,
            .rooms = RoomsTo(35),
            .lock = Status::NOTING,
            .presets = 4,
            // The passage is walked slowly.
            .writes = Join({SetPlayerSpeed(2.5f).After(Step::DatabaseReset)},
                           Join(RouteA(10, CctvDone({DoorQuest("unassigned")})), {CameraWithInit()})),
            .order = kRouteOrder,
        },
        {
            .id = 711,
            .method = "StartPart5_1StartKitchen",
            .room = Room::Kitchen,
            .caption = Caption::Kitchen,
            .spawn = &TCM::KitchenRoomPos,
            .part = 5,
            .rooms = RoomsTo(36),
            // No input lock: the kitchen's room set-up holds the player for the guard.
            .presets = 4,
            .writes = Join(RouteA(11, CctvDone({DoorQuest("unassigned")})), {CameraWithInit()}),
            .order = kRouteOrder,
        },
        {
            .id = 712,
            .method = "StartPart6",
            .room = Room::residentialarea,
            .caption = Caption::residentialarea,
            .spawn = &TCM::residentialarea_start,
            .part = 6,
            .rooms = RoomsTo(37),
            .presets = 4,
            .writes = GuardsForgotten(
                Join(RouteA(12, CctvDone({DroneCheck("unassigned"), DoorQuest("unassigned")})),
                     {CameraWithInit()})),
            .order = kRouteOrder,
        },
        {
            .id = 713,
            .method = "StartPart6_School",
            .room = Room::School,
            .caption = Caption::School,
            .spawn = &TCM::school_start,
            .part = 6,
            .rooms = RoomsTo(38),
            .presets = 4,
            .writes = GuardsForgotten(Join(
                RouteA(13, CctvDone({DroneCheck("active"), DoorQuest("unassigned")})), {CameraWithInit()})),
            .order = kRouteOrder,
        },
        {
            .id = 714,
            .method = "StartPart6_Fountian",
            .room = Room::Fountain,
            .caption = Caption::Fountain,
            .spawn = &TCM::fountain_start,
            .part = 6,
            .rooms = RoomsTo(39),
            .presets = 4,
            .writes = GuardsForgotten(
                Join(RouteA(14, DroneBookFound({DoorQuest("unassigned")})), {CameraWithInit()})),
            .order = kRouteOrder,
        },
        {
            .id = 715,
            .method = "StartPart6_EmergencyLadder",
            .room = Room::EmergencyLadder,
            .caption = Caption::EmergencyLadder,
            .spawn = &TCM::emergencyLadder_Start,
            .part = 6,
            .rooms = RoomsTo(40),
            .presets = 4,
            .writes = GuardsForgotten(
                Join(RouteA(15, DroneBookFound({DoorQuest("unassigned")})), {CameraWithInit()})),
            .order = kRouteOrder,
        },
        {
            .id = 716,
            .method = "StartPart6_EmergencyLadderComplete",
            .room = Room::Hallway_1,
            .caption = Caption::Hallway_1,
            .spawn = &TCM::hallway_1_Start,
            .part = 6,
            .rooms = RoomsTo(41),
            .presets = 4,
            .writes = GuardsForgotten(RouteA(17, DroneBookFound({DoorQuest("unassigned")}))),
            .order = kRouteOrder,
        },
        {
            .id = 717,
            .method = "StartPart6_steering_Hallway",
            .room = Room::Hallway_2,
            .caption = Caption::Hallway_2,
            .spawn = &TCM::hallway_2_Start,
            .part = 6,
            .rooms = RoomsTo(41, {43}),
            .presets = 4,
            .writes = GuardsForgotten(RouteA(18, DroneBookFound({DoorQuest("unassigned")}))),
            .order = kRouteOrder,
        },
        {
            .id = 718,
            .method = "StartPart6_steering",
            .room = Room::wheelhouse,
            .caption = Caption::wheelhouse,
            .spawn = &TCM::wheelhouse_Start,
            .part = 6,
            .rooms = RoomsTo(41, {43, 44}),
            .presets = 4,
            // The door quest stays as the hallway left it.
            .writes = GuardsForgotten(RouteA(20, DroneBookFound({}))),
            .order = kRouteOrder,
        },
        {
            .id = 719,
            .method = "StartPart6_Hallway3",
            .room = Room::hallway_3,
            .caption = Caption::hallway_3,
            .spawn = &TCM::hallway_3_Start,
            .part = 6,
            .rooms = RoomsTo(41, {43, 44, 45}),
            .presets = 4,
            // From here on the pool guard's and gatekeeper's ends are the chapter scripts' to keep.
            .writes = RouteA(21, DroneBookFound({DoorQuest("success")})),
            .order = kRouteOrder,
        },
        {
            .id = 720,
            .method = "StartPart6_Hallway4",
            .room = Room::hallway_4,
            .caption = Caption::hallway_4,
            .spawn = &TCM::hallway_4_Start,
            .part = 6,
            .rooms = RoomsTo(41, {43, 44, 45, 47}),
            .presets = 4,
            .writes = RouteA(22, DroneBookFound({DoorQuest("success")})),
            .order = kRouteOrder,
        },
        {
            .id = 721,
            .method = "StartPart6_BossRoom",
            .room = Room::leadersroom,
            .caption = Caption::leadersroom,
            .spawn = &TCM::leaderroom_Start,
            .part = 6,
            .rooms = RoomsTo(41, {43, 44, 45, 47, 48}),
            .presets = 4,
            .writes = Join({Hide(&TCM::LeaderRoomToSky).After(Step::Rooms)},
                           RouteA(24, DroneBookFound({DoorQuest("success")}))),
            .order = kRouteOrder,
        },
    };
    // The table is static, so the reference stays valid until the program ends and later calls
    // return the same rows. They are const, so callers can't adjust a row in place.
    return rows;
}

} // namespace vesk::checkpoints
