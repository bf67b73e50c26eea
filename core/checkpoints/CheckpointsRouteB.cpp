/*
 * Builds the other route's start points in the same way: a constant table whose rows pair a place
 * with the writes that bring the saved state up to it. RouteB supplies the writes shared by the
 * route, CctvDone adds the finished quests for the later rows, and Chapter6Rooms makes the room
 * lists once the sewer is open. Helpers with the same names as route A's live in an unnamed
 * namespace, so the two sets don't clash, but several of them write different records. Rows here
 * set an input lock and the player camera throughout.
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
using D = GameManagerData;

// As route A: the sync and the guide before the id.
const std::vector<Step> kRouteOrder = {
    Step::Rooms, Step::Lock, Step::DatabaseReset, Step::QuestReset, Step::Presets, Step::Writes, Step::Sync,
    Step::Guide, Step::Id,   Step::Transition,    Step::Room,       Step::Camera,  Step::Save};

// Chapter 6 on route B: chapter 5's rooms, the residential area and the sewer, then `more`.
std::vector<int> Chapter6Rooms(const std::vector<int>& more = {}) {
    // Room 51 goes in first, so a row built through this helper can't leave it out. Row 910 starts
    // before the sewer and calls RoomsTo(37) directly for that reason.
    std::vector<int> rooms = {51};
    // Appends `more` in the order given, without sorting or dropping duplicates. Passing 51 again
    // would list it twice. With the default empty list this adds nothing.
    rooms.insert(rooms.end(), more.begin(), more.end());
    // Row 914 passes {40, 41}, so the call becomes RoomsTo(37, {51, 40, 41}). Row 911 passes
    // nothing and ends with RoomsTo(37, {51}). Rooms 38 and 39 lie above the limit of 37 and are
    // in none of the lists here, so this route names its later rooms one by one instead of raising
    // the limit.
    return RoomsTo(37, rooms);
}

// Writes PartyroomQuest5_2, not the PartyroomQuest record that route A's helper of the same name
// sets, so code copied between the two files changes its target silently. The quest is "active" in
// row 902 and "success" from 903 on.
Write PartyRoomQuest(const char* state) {
    return SetRecord(&VeskData::PartyroomQuest5_2, state);
}
// This quest takes the place that the dead man quest has on route A. It is "unassigned" in rows
// 901 and 903 and "success" from 904 on, and no row starts with it "active". Rows 900 and 902 make
// no write for it.
Write GuardQuest(const char* state) {
    return SetRecord(&VeskData::MoveGuard, state);
}
// Writes CCTV_Part5_2, this route's own record. Unlike route A, the rows before the quest starts
// state it openly: "unassigned" in 901 to 904, then "active" in 905 and "success" from 906 on.
Write CctvQuest(const char* state) {
    return SetRecord(&VeskData::CCTV_Part5_2, state);
}
// Sets MoveDoor, the record both routes share, so a change to its states touches route A's rows
// too. It is "unassigned" in rows 904 to 917 and "success" from 918 on; the wheelhouse row here
// writes it, while route A's wheelhouse row does not.
Write DoorQuest(const char* state) {
    return SetRecord(&VeskData::MoveDoor, state);
}

// Route B's code, the pill recipe kept, no drone book, the route's event counter and the factory
// drug quest done, then the row's quests.
std::vector<Write> RouteB(int count, const std::vector<Write>& quests) {
    // Five base writes come before the row's quests. RouteB(1, ...) in row 901 adds two quests and
    // so makes seven writes; row 906 adds CctvDone's four and makes nine. The code is 2 where
    // route A writes 1, and the drone book is set to 0 so that one kept from route A doesn't carry
    // over. Row 900 spells out the same five fields instead of calling this, because its drone
    // book write needs After(Step::Sync), which can't be added to the one made here.
    return Join({SetData(&D::isChoiceMember, 2), SetData(&D::PillRecipe, 1), SetData(&D::DroneBook, 0),
                 SetRecord(&VeskData::Part5_2EventCount, count),
                 SetRecord(&VeskData::FactoryDrug, "success")},
                quests);
}

// From the prison's CCTV on: the party room, the guard and the CCTV done, and the door quest.
std::vector<Write> CctvDone(const char* door) {
    // Takes the door state alone, where route A's helper takes a list of further writes, because
    // the door is the only quest that still changes in these rows. The result is four writes each
    // time. Rows 906 to 917 pass "unassigned" and rows 918 to 921 pass "success". The strings are
    // literals, so they last as long as the static table does.
    return {PartyRoomQuest("success"), GuardQuest("success"), CctvQuest("success"), DoorQuest(door)};
}
} // namespace

// Chapters 5 and 6 on route B (with the lamp-town manager), sorted by id.
const std::vector<CheckpointRow>& RouteBCheckpoints() {
    // Built once on the first call, which must come after kRouteOrder has been constructed. The
    // fields of a row must keep CheckpointRow's declaration order, as designated initializers
    // require. Part is 7 for rows 900 to 909 and 8 from 910 on, so these rows don't share route
    // A's part numbers 5 and 6. Event counts rise with the ids but skip values: row 906 has 6 and
    // row 907 has 8, row 916 has 21 and row 917 has 24. A new row therefore needs the count of its
    // story point, not the next free number.
    static const std::vector<CheckpointRow> rows = {
        {
            .id = 900,
            .method = "StartPart5_1WithLampTownManager",
            .room = Room::SearchRoom,
            .caption = Caption::SearchRoom,
            .spawn = &TCM::SearchRoomPos5_2,
            .part = 7,
            .rooms = RoomsTo(30),
            .lock = Status::NOTING,
            .presets = 4,
            // The drone book goes only after the sync here.
            .writes = {SetRecord(&VeskData::Part5_2EventCount, 0), SetData(&D::isChoiceMember, 2),
                       SetData(&D::PillRecipe, 1), SetRecord(&VeskData::FactoryDrug, "success"),
                       SetData(&D::DroneBook, 0).After(Step::Sync)},
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 901,
            .method = "StartPartyRoomWithLampTownManager",
            .room = Room::PartyRoom,
            .caption = Caption::PartyRoom,
            .spawn = &TCM::PartyRoomPos5_2,
            .part = 7,
            .rooms = RoomsTo(31),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = RouteB(1, {GuardQuest("unassigned"), CctvQuest("unassigned")}),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 902,
            .method = "StartPart5_2StartDrugQuest",
            .room = Room::PartyRoom,
            .caption = Caption::PartyRoom,
            .spawn = &TCM::PartyRoomPos5_2,
            .part = 7,
            .rooms = RoomsTo(31),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = RouteB(2, {PartyRoomQuest("active"), CctvQuest("unassigned")}),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 903,
            .method = "StartPart5_2StartDrugQuestComplete",
            .room = Room::Pool,
            .caption = Caption::Pool,
            .spawn = &TCM::PoolRoomPos5_2,
            .part = 7,
            .rooms = RoomsTo(32),
            .lock = Status::NOTING,
            .presets = 4,
            .writes =
                RouteB(3, {PartyRoomQuest("success"), GuardQuest("unassigned"), CctvQuest("unassigned")}),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 904,
            .method = "StartPart5_2StartPrison",
            .room = Room::Prison,
            .caption = Caption::Prison,
            .spawn = &TCM::PrisonRoomPos5_2,
            .part = 7,
            .rooms = RoomsTo(33),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = RouteB(4, {PartyRoomQuest("success"), DoorQuest("unassigned"), GuardQuest("success"),
                                 CctvQuest("unassigned")}),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 905,
            .method = "StartPart5_2StartCCTVQuest",
            .room = Room::Prison,
            .caption = Caption::Prison,
            .spawn = &TCM::PrisonRoomPos5_2,
            .part = 7,
            .rooms = RoomsTo(33),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = RouteB(5, {PartyRoomQuest("success"), DoorQuest("unassigned"), GuardQuest("success"),
                                 CctvQuest("active")}),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 906,
            .method = "StartPart5_2StartCCTVQuestComplete",
            .room = Room::Prison,
            .caption = Caption::Prison,
            .spawn = &TCM::PrisonRoomPos5_2,
            .part = 7,
            .rooms = RoomsTo(33),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = RouteB(6, CctvDone("unassigned")),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 907,
            .method = "StartPart5_2StartCliffQuest",
            .room = Room::Cliff,
            .caption = Caption::Cliff,
            .spawn = &TCM::CliffRoomPos5_2,
            .part = 7,
            .rooms = RoomsTo(34),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = RouteB(8, CctvDone("unassigned")),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 908,
            .method = "StartPart5_2StartPassage",
            .room = Room::Passage,
            .caption = Caption::Passage,
            .spawn = &TCM::PassageRoomPos5_2,
            .part = 7,
            .rooms = RoomsTo(35),
            .lock = Status::NOTING,
            .presets = 4,
            // The passage is walked slowly.
            .writes = Join({SetPlayerSpeed(2.5f).After(Step::Lock)}, RouteB(9, CctvDone("unassigned"))),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 909,
            .method = "StartPart5_2StartKitchen",
            .room = Room::Kitchen,
            .caption = Caption::Kitchen,
            .spawn = &TCM::KitchenRoomPos5_2,
            .part = 7,
            .rooms = RoomsTo(36),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = RouteB(10, CctvDone("unassigned")),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 910,
            .method = "StartPart6_2",
            .room = Room::residentialarea,
            .caption = Caption::residentialarea,
            .spawn = &TCM::residentialarea_start6_2,
            .part = 8,
            .rooms = RoomsTo(37),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = RouteB(11, CctvDone("unassigned")),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 911,
            .method = "StartPart6_2_sewer",
            .room = Room::sewer,
            .caption = Caption::sewer,
            .spawn = &TCM::SewerPosition,
            .part = 8,
            .rooms = Chapter6Rooms(),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = RouteB(13, CctvDone("unassigned")),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 912,
            .method = "StartPart6_2_EmergencyLadder",
            .room = Room::EmergencyLadder,
            .caption = Caption::EmergencyLadder,
            .spawn = &TCM::emergencyLadder_Start6_2,
            .part = 8,
            .rooms = Chapter6Rooms({40}),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = RouteB(15, CctvDone("unassigned")),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 913,
            .method = "StartPart6_2_EmergencyLadder_night",
            .room = Room::EmergencyLadder,
            .caption = Caption::EmergencyLadder,
            .spawn = &TCM::emergencyLadder_Start6_2,
            .part = 8,
            .rooms = Chapter6Rooms({40}),
            .lock = Status::NOTING,
            .presets = 4,
            // The same ladder by night: only the counter tells the room set-up.
            .writes = RouteB(16, CctvDone("unassigned")),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 914,
            .method = "StartPart6_2_Hallway_1",
            .room = Room::Hallway_1,
            .caption = Caption::Hallway_1,
            .spawn = &TCM::hallway_1_Start6_2,
            .part = 8,
            .rooms = Chapter6Rooms({40, 41}),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = RouteB(18, CctvDone("unassigned")),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 915,
            .method = "StartPart6_2_Hallway_EventEnd",
            .room = Room::Recodingroom,
            .caption = Caption::Recodingroom,
            .spawn = &TCM::recodingroom_Start6_2,
            .part = 8,
            .rooms = Chapter6Rooms({40, 41, 42}),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = RouteB(19, CctvDone("unassigned")),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 916,
            .method = "StartPart6_2_HallWaywheelRoom",
            .room = Room::Hallway_2,
            .caption = Caption::Hallway_2,
            .spawn = &TCM::hallway_2_Start6_2,
            .part = 8,
            .rooms = Chapter6Rooms({40, 41, 42, 43}),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = RouteB(21, CctvDone("unassigned")),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 917,
            .method = "StartPart6_2_HallWaywheel",
            .room = Room::wheelhouse,
            .caption = Caption::wheelhouse,
            .spawn = &TCM::wheelhouse_Start6_2,
            .part = 8,
            .rooms = Chapter6Rooms({40, 41, 42, 43, 44}),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = RouteB(24, CctvDone("unassigned")),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 918,
            .method = "StartPart6_2_Hallway3",
            .room = Room::hallway_3,
            .caption = Caption::hallway_3,
            .spawn = &TCM::hallway_3_Start6_2,
            .part = 8,
            .rooms = Chapter6Rooms({40, 41, 42, 43, 44, 45}),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = RouteB(25, CctvDone("success")),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 919,
            .method = "StartPart6_2_Hallway4",
            .room = Room::hallway_4,
            .caption = Caption::hallway_4,
            .spawn = &TCM::hallway_4_Start6_2,
            .part = 8,
            .rooms = Chapter6Rooms({40, 41, 42, 43, 44, 45, 47}),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = RouteB(26, CctvDone("success")),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 920,
            .method = "StartPart6_2_LeaderRoom",
            .room = Room::leadersroom,
            .caption = Caption::leadersroom,
            .spawn = &TCM::leaderroom_Start6_2,
            .part = 8,
            .rooms = Chapter6Rooms({40, 41, 42, 43, 44, 45, 47, 48}),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = RouteB(28, CctvDone("success")),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
        {
            .id = 921,
            .method = "StartPart6_2_LightHouse",
            .room = Room::LightHouseLadder,
            .caption = Caption::LightHouseLadder,
            .spawn = &TCM::Part6_2LightHouseLadder,
            .part = 8,
            .rooms = Chapter6Rooms({40, 41, 42, 43, 44, 45, 47, 48, 52}),
            .lock = Status::NOTING,
            .presets = 4,
            .writes = RouteB(29, CctvDone("success")),
            .camera = CameraRule::PlayerCamera,
            .order = kRouteOrder,
        },
    };
    // Returns the one static table, so the reference can be kept for the rest of the program. Rows
    // 912 and 913 share room, spawn point and room list, so a search by room alone can't tell them
    // apart; the id, the method name and the count of 15 or 16 do.
    return rows;
}

} // namespace vesk::checkpoints
