/*
 * Describes door types 0 to 99, without 65, as rows of a table and plays the rows against a real
 * QuestMovePlayer. A Route says what opens the gate, what a shut gate answers and what the open
 * door changes, while Tap gives each run a new scene with the same index, room and unmarked room
 * list. One test taps the rows that can refuse with their gate shut, another opens the gates and
 * compares the outcome, and the others pin down single thresholds and type 65. A field left at its
 * default is a claim too: without a checkpoint, it says that nothing happens there.
 */
#include "world/DoorScene.h"
#include "world/QuestMovePlayer.h"

#include <functional>
#include <optional>

namespace vesk {
namespace {

using namespace testing;
using Type = QuestMovePlayer::moveType;
using Room = GameManager::RoomPosition;
using Caption = languageController::SceneTextType;
using Name = languageController::ObjectName;
using Status = GameManager::GameStatus;
using Setup = std::function<void(DoorScene&)>;

// Door stands for the clip "Door" and Step for "RunStep", as counted by Played. None means that
// neither may be heard.
enum class Sound { None, Door, Step };

// At most one of the two is set: alert is compared with the alert text, talk with the title of the
// running conversation. With both empty the route has no refusal and the shut-gate test skips it.
// talk is a bare pointer, so it has to refer to text that outlives the table; the rows pass
// literals.
struct Refusal {
    std::optional<Name> alert;
    const char* talk = nullptr;
};
Refusal AlertRefusal(Name name) {
    return {name, nullptr};
}
Refusal TalkRefusal(const char* title) {
    return {std::nullopt, title};
}

// One door route: what opens its gate (none: always open), what it says when shut,
// and what the open door does.
struct Route {
    // The numeric value of the moveType, cast back to the enum in Tap.
    int type;
    // Run on the scene before the tap. It is a function and not a value because gates depend on
    // different things: the index, a quest string, an item count or a sprite's alpha.
    Setup open = nullptr;
    Refusal refusal = {};
    Sound sound = Sound::None;
    std::optional<Caption> caption = std::nullopt; // a fade to the door's spawn point
    // Compared only when caption is set, so the -1 of the other rows is never looked at.
    int part = -1;
    // With a checkpoint and no room here, the room is left unchecked, since the checkpoint may set
    // it.
    std::optional<Room> room = std::nullopt; // empty: the room is left as it was
    // Indices into RoomCome that have to be 1 after the tap. Without a checkpoint the match is
    // exact, so one room too many fails as well.
    std::vector<int> visited = {};
    // The id handed to Entered, negative for none. A row with an id is not held to an unchanged
    // index or to an exact list of marked rooms.
    int checkpoint = -1;
    // The player glides to the spawn point under DO_FORCE, with no fade, and the status is
    // released on arrival.
    bool smooth = false;
    bool placed = false;      // at the spawn point at once
    bool promptAgain = false; // no move, the prompt shows again
    Setup close = nullptr;    // what shuts a gate that the common start leaves open
    Setup check = nullptr;    // anything else the route does
};

// This and the next three helpers return an action instead of performing it, because the table is
// built before the scene it will act on. The arguments are captured by value, so the action can be
// kept after the helper has returned.
Setup IndexAt(int id) {
    return [id](DoorScene& s) { s.gm->GameIndex = id; };
}
// The quest is named by a pointer to member, so one helper serves the different string fields.
// state is kept as a pointer and not copied, so it has to be a literal or something equally
// long-lived.
Setup Quest(std::string VeskData::*quest, const char* state) {
    return [quest, state](DoorScene& s) { s.gm->veskData.*quest = state; };
}
Setup Item(int GameManagerData::*item, int count) {
    return [item, count](DoorScene& s) { s.gm->data.*item = count; };
}
// Meets two conditions at once, the finished quest and a companion whose sprite has faded to an
// alpha of exactly 0. Setting only the quest leaves the gate shut, as the test with three alpha
// values shows for type 51.
Setup DoneAndFaded(std::string VeskData::*quest, Ref<GameObject> UIManager::*companion) {
    return [quest, companion](DoorScene& s) {
        s.gm->veskData.*quest = "success";
        (s.ui->*companion)->GetComponent<SpriteRenderer>()->color.a = 0;
    };
}

// Types 73 to 96 are route B's copies of 49 to 72 and are written out with their differences.
std::vector<Route> Routes() {
    // Types 14, 15, 16, 18 and 20 share this one gate.
    const Setup fruitGiven = Quest(&VeskData::fruitQuest, "active");
    const Refusal notYet = AlertRefusal(Name::NotSuccess);
    const Refusal cannotUse = TalkRefusal("CanNotUsed");
    const Refusal doorLock = TalkRefusal("DoorLock");
    const Sound D = Sound::Door;
    const Sound S = Sound::Step;
    // Rows have to stay in ascending type order, since the completeness test compares the
    // sequence, and the fields in a row must follow their order in Route. Type 8 reads: door
    // sound, fade with the HardwareStor caption into part 2, room hardwareStore, room 9 marked.
    // Caption and room are separate facts: type 36 shows the factory caption but sets machineroom.
    return {
        {.type = 0, .refusal = AlertRefusal(Name::StaffOnly)},
        {.type = 1, .sound = D, .caption = Caption::random, .part = 2, .room = Room::wareHouse},
        {.type = 2, .sound = D, .caption = Caption::random, .part = 1, .room = Room::seawork},
        {.type = 3, .sound = D, .caption = Caption::LampTown, .part = 2, .room = Room::lampTown},
        {.type = 4, .sound = S, .caption = Caption::Warehouse, .part = 2, .room = Room::wareHouse},
        {.type = 5, .sound = S, .room = Room::lampTown, .smooth = true},
        {.type = 6, .sound = S, .room = Room::lampTown, .smooth = true},
        {.type = 7, .placed = true},
        {.type = 8,
         .sound = D,
         .caption = Caption::HardwareStor,
         .part = 2,
         .room = Room::hardwareStore,
         .visited = {9}},
        {.type = 9, .sound = D, .caption = Caption::LampTown, .part = 2, .room = Room::lampTown},
        {.type = 10,
         .open = IndexAt(18),
         .refusal = notYet,
         .sound = S,
         .caption = Caption::steelDoor,
         .part = 2,
         .room = Room::steeldoor,
         .visited = {8}},
        {.type = 11, .sound = S, .caption = Caption::LampTown, .part = 2, .room = Room::lampTown},
        {.type = 12,
         .sound = D,
         .caption = Caption::ChapelPos,
         .part = 2,
         .room = Room::Chapel,
         .visited = {10}},
        {.type = 13, .sound = S, .caption = Caption::steelDoor, .part = 2, .room = Room::steeldoor},
        {.type = 14,
         .open = fruitGiven,
         .refusal = notYet,
         .sound = D,
         .caption = Caption::Domitory,
         .part = 3,
         .room = Room::Domitory,
         .visited = {12}},
        {.type = 15,
         .open = fruitGiven,
         .refusal = notYet,
         .sound = D,
         .caption = Caption::skyTown,
         .part = 3,
         .room = Room::skytown},
        {.type = 16,
         .open = fruitGiven,
         .refusal = notYet,
         .sound = D,
         .caption = Caption::Storage,
         .part = 3,
         .room = Room::Storage,
         .visited = {13}},
        {.type = 17, .sound = D, .caption = Caption::skyTown, .part = 3, .room = Room::skytown},
        {.type = 18,
         .open = fruitGiven,
         .refusal = notYet,
         .sound = D,
         .caption = Caption::FarmRoom,
         .part = 3,
         .room = Room::FarmRoom,
         .visited = {18}},
        {.type = 19, .sound = D, .caption = Caption::skyTown, .part = 3, .room = Room::skytown},
        {.type = 20,
         .open = fruitGiven,
         .refusal = notYet,
         .sound = S,
         .caption = Caption::orchard,
         .part = 3,
         .room = Room::orchard,
         .visited = {15}},
        {.type = 21, .sound = S, .caption = Caption::skyTown, .part = 3, .room = Room::skytown},
        {.type = 22,
         .open = Item(&GameManagerData::wateringCan, 1),
         .refusal = AlertRefusal(Name::needWaterCan),
         .sound = S,
         .caption = Caption::Farm,
         .part = 3,
         .room = Room::Farm,
         .visited = {16}},
        {.type = 23, .sound = S, .caption = Caption::orchard, .part = 3, .room = Room::orchard},
        {.type = 24,
         .open = Quest(&VeskData::FireQuest, "active"),
         .refusal = AlertRefusal(Name::CCTV),
         .sound = D,
         .caption = Caption::SkytownWareHouse,
         .part = 3,
         .room = Room::SkytownWareHouse,
         .visited = {17}},
        {.type = 25, .sound = D, .caption = Caption::Farm, .part = 3, .room = Room::Farm},
        {.type = 26,
         .open = Quest(&VeskData::FireQuest, "success"),
         .refusal = TalkRefusal("FireMonologue"),
         .sound = D,
         .caption = Caption::FarmManagerRoom,
         .part = 3,
         .room = Room::FarmManagerRoom_H,
         .visited = {54}},
        {.type = 27, .sound = D, .caption = Caption::skyTown, .part = 3, .room = Room::skytown},
        {.type = 28,
         .sound = D,
         .caption = Caption::SkytownWareHouse,
         .part = 3,
         .room = Room::SkytownWareHouse},
        {.type = 29,
         .open = Item(&GameManagerData::FactoryBrooch, 1),
         .refusal = AlertRefusal(Name::factoryDoor),
         .sound = D,
         .caption = Caption::machineroom,
         .part = 4,
         .room = Room::machineroom,
         .visited = {21}},
        {.type = 30, .sound = S, .caption = Caption::factory, .part = 4, .room = Room::factory},
        {.type = 31,
         .sound = D,
         .caption = Caption::pharmacy,
         .part = 4,
         .room = Room::pharmacy,
         .visited = {20}},
        {.type = 32, .sound = S, .caption = Caption::factory, .part = 4, .room = Room::factory},
        {.type = 33, .sound = S, .room = Room::machineroom, .smooth = true},
        {.type = 34,
         .refusal = cannotUse,
         .sound = S,
         .room = Room::machineroom,
         .smooth = true,
         .close = IndexAt(502)},
        {.type = 35,
         .sound = D,
         .caption = Caption::factorymanagerroom,
         .part = 4,
         .room = Room::factorymanagerroom,
         .visited = {22}},
        {.type = 36, .sound = D, .caption = Caption::factory, .part = 4, .room = Room::machineroom},
        {.type = 37,
         .sound = D,
         .caption = Caption::restroom,
         .part = 4,
         .room = Room::restroom,
         .visited = {23}},
        {.type = 38, .sound = D, .caption = Caption::factory, .part = 4, .room = Room::machineroom},
        {.type = 39,
         .open = Item(&GameManagerData::engineerBrooch, 1),
         .refusal = TalkRefusal("MainFactorydoor"),
         .sound = D,
         .caption = Caption::mainfactoryroom,
         .part = 4,
         .room = Room::mainfactoryroom,
         .visited = {24}},
        {.type = 40},
        {.type = 41},
        {.type = 42,
         .open = Item(&GameManagerData::engineerBrooch, 1),
         .refusal = notYet,
         .sound = D,
         .caption = Caption::emergencyarea,
         .part = 4,
         .room = Room::emergencyarea,
         .visited = {27}},
        {.type = 43,
         .sound = D,
         .caption = Caption::mainfactoryroom,
         .part = 4,
         .room = Room::mainfactoryroom},
        {.type = 44,
         .open = Quest(&VeskData::EngineerComputerQuest, "success"),
         .refusal = cannotUse,
         .sound = D,
         .caption = Caption::anchoroom,
         .part = 4,
         .room = Room::anchoroom,
         .visited = {26}},
        {.type = 45,
         .sound = D,
         .caption = Caption::mainfactoryroom,
         .part = 4,
         .room = Room::mainfactoryroom},
        {.type = 46,
         .open = Item(&GameManagerData::isEscapeShip, 1),
         .refusal = doorLock,
         .sound = D,
         .caption = Caption::powerroom,
         .part = 4,
         .room = Room::powerroom,
         .visited = {25}},
        {.type = 47,
         .sound = D,
         .caption = Caption::mainfactoryroom,
         .part = 4,
         .room = Room::mainfactoryroom},
        {.type = 48,
         .open = Quest(&VeskData::StartEscapeQuest, "success"),
         .refusal = doorLock,
         .sound = D,
         .caption = Caption::submarineroom,
         .part = 4,
         .room = Room::submarineroom,
         .visited = {28}},
        // Route A of Parts 5 and 6.
        {.type = 49, .sound = S, .room = Room::PartyRoom, .visited = {31}, .checkpoint = 702},
        {.type = 50,
         .open = Quest(&VeskData::PartyroomQuest, "success"),
         .refusal = cannotUse,
         .sound = S,
         .room = Room::Pool,
         .visited = {32},
         .checkpoint = 704},
        {.type = 51,
         .open = DoneAndFaded(&VeskData::DeadManMoveQuest, &UIManager::Part5_1FarmFriend),
         .refusal = cannotUse,
         .sound = D,
         .room = Room::Prison,
         .visited = {33},
         .checkpoint = 706},
        {.type = 52, .sound = S, .room = Room::Cliff, .visited = {34}, .checkpoint = 709},
        {.type = 53, .sound = D, .room = Room::Passage, .visited = {35}, .checkpoint = 710},
        {.type = 54, .sound = S, .room = Room::Kitchen, .visited = {36}, .checkpoint = 711},
        {.type = 55,
         .sound = D,
         .visited = {37},
         .checkpoint = 712,
         .check =
             [](DoorScene& s) {
                 // A checkpoint that has a row moves the index to 712 and may set a status of its
                 // own. The door's own DO_QUEST can therefore be checked only while the index is
                 // something else.
                 if (s.gm->GameIndex != 712) { // no row yet: nothing else changed the status
                     EXPECT_EQ(s.gm->gameStatus, Status::DO_QUEST);
                 }
             }},
        {.type = 56, .sound = S, .room = Room::School, .visited = {38}, .checkpoint = 713},
        {.type = 57,
         .open = Quest(&VeskData::DroneCheck, "success"),
         .refusal = TalkRefusal("NeedDroneBook"),
         .sound = S,
         .room = Room::Fountain,
         .visited = {39},
         .checkpoint = 714},
        {.type = 58,
         .sound = D,
         .caption = Caption::schooIn,
         .part = 6,
         .room = Room::schooIn,
         .visited = {38}},
        {.type = 59,
         .sound = D,
         .caption = Caption::School,
         .part = 6,
         .room = Room::School,
         .visited = {38}},
        {.type = 60, .sound = S, .room = Room::EmergencyLadder, .visited = {40}, .checkpoint = 715},
        {.type = 61, .sound = S, .room = Room::Hallway_1, .visited = {41}, .checkpoint = 716},
        {.type = 62,
         .sound = D,
         .caption = Caption::Recodingroom,
         .part = 6,
         .room = Room::Recodingroom,
         .visited = {42}},
        {.type = 63,
         .sound = S,
         .caption = Caption::Hallway_1,
         .part = 6,
         .room = Room::Hallway_1,
         .visited = {41}},
        {.type = 64, .sound = S, .room = Room::Hallway_2, .visited = {43}, .checkpoint = 717},
        // 65, the wheel-house door, has its own test.
        {.type = 66, .sound = S, .visited = {45}, .checkpoint = 719},
        {.type = 67,
         .sound = S,
         .caption = Caption::steelDoor,
         .part = 6,
         .room = Room::Part6_steeldoor,
         .visited = {46}},
        {.type = 68,
         .sound = D,
         .caption = Caption::hallway_4,
         .part = 6,
         .room = Room::hallway_4,
         .visited = {47}},
        {.type = 69, .sound = D, .visited = {48}, .checkpoint = 721},
        {.type = 70,
         .open = Quest(&VeskData::DroneCheck, "success"),
         .refusal = TalkRefusal("NeedDroneBook_noraml"),
         .sound = D,
         .caption = Caption::School,
         .part = 6,
         .room = Room::School,
         .check = [](DoorScene& s) { EXPECT_TRUE(s.ui->isSchoolFamrerFrinedConversation); }},
        {.type = 71},
        {.type = 72,
         .sound = D,
         .caption = Caption::hallway_3,
         .part = 6,
         .room = Room::hallway_3,
         .visited = {45}},
        // Route B of Parts 5 and 6.
        {.type = 73, .sound = S, .visited = {31}, .checkpoint = 901},
        {.type = 74,
         .open = Quest(&VeskData::PartyroomQuest5_2, "success"),
         .refusal = cannotUse,
         .sound = S,
         .room = Room::Pool,
         .visited = {32},
         .checkpoint = 903},
        {.type = 75,
         .open = DoneAndFaded(&VeskData::MoveGuard, &UIManager::Part5_2Hardware),
         .refusal = cannotUse,
         .sound = D,
         .room = Room::Prison,
         .visited = {33},
         .checkpoint = 904},
        {.type = 76, .sound = S, .room = Room::Cliff, .visited = {34}, .checkpoint = 907},
        {.type = 77, .sound = S, .room = Room::Passage, .visited = {35}, .checkpoint = 908},
        {.type = 78, .sound = S, .room = Room::Kitchen, .visited = {36}, .checkpoint = 909},
        {.type = 79,
         .sound = D,
         .visited = {37},
         .checkpoint = 910,
         .check =
             [](DoorScene& s) {
                 // The same condition as for type 55, but this door has to leave the status at
                 // NOTING instead of DO_QUEST.
                 if (s.gm->GameIndex != 910) {
                     EXPECT_EQ(s.gm->gameStatus, Status::NOTING);
                 }
             }},
        {.type = 80, .visited = {38}, .promptAgain = true},
        {.type = 81, .visited = {38}, .promptAgain = true},
        {.type = 82},
        {.type = 83},
        {.type = 84, .visited = {38}, .promptAgain = true},
        {.type = 85, .sound = S, .visited = {41}, .checkpoint = 914},
        {.type = 86,
         .sound = D,
         .visited = {42},
         .checkpoint = 915,
         .check = [](DoorScene& s) { EXPECT_FALSE(s.ui->BoomTimer->ActiveSelf()); }},
        {.type = 87,
         .sound = S,
         .caption = Caption::Hallway_1,
         .part = 8,
         .room = Room::Hallway_1,
         .visited = {41},
         .check =
             [](DoorScene& s) {
                 // The count is held twice, in veskData and as a dialogue variable of the same
                 // name. Both have to read 20, or the world and the conversations would disagree
                 // about how far the events have come.
                 EXPECT_EQ(s.gm->veskData.Part5_2EventCount, 20);
                 EXPECT_EQ(s.dialogue().GetVariableInt("Part5_2EventCount"), 20);
             }},
        {.type = 88, .sound = S, .visited = {43}, .checkpoint = 916},
        {.type = 89, .sound = D, .visited = {44}, .checkpoint = 917},
        {.type = 90, .sound = S, .visited = {45}, .checkpoint = 918},
        {.type = 91,
         .sound = S,
         .caption = Caption::steelDoor,
         .part = 8,
         .room = Room::Part6_steeldoor,
         .visited = {46}},
        {.type = 92, .visited = {47}, .promptAgain = true},
        {.type = 93, .sound = D, .visited = {48}, .checkpoint = 920},
        {.type = 94},
        {.type = 95,
         .open = Item(&GameManagerData::Letter, 1),
         .refusal = AlertRefusal(Name::NeedLetter),
         .sound = D,
         .visited = {52},
         .checkpoint = 921},
        {.type = 96,
         .sound = S,
         .caption = Caption::hallway_3,
         .part = 8,
         .room = Room::hallway_3,
         .visited = {45}},
        // The sewer of route B, and the farm manager's room by the access card.
        {.type = 97, .sound = D, .visited = {51}, .checkpoint = 911},
        // Mended: route B's Part 6 (8), as the sewer's checkpoint; the game passed the factory's 4.
        {.type = 98,
         .sound = D,
         .caption = Caption::Fountain,
         .part = 8,
         .room = Room::Fountain,
         .visited = {39}},
        {.type = 99,
         .open = Item(&GameManagerData::Accesscard, 1),
         .refusal = notYet,
         .sound = D,
         .caption = Caption::FarmManagerRoom,
         .part = 3,
         .room = Room::FarmRoom},
    };
}

bool HasRefusal(const Route& r) {
    // alert is tested for being present, not for its value, so an enumerator equal to 0 still
    // counts as a refusal.
    return r.refusal.alert || r.refusal.talk;
}

// A fresh scene past the warehouse (id 17) in a room no door leads to, and the door.
struct Tap {
    // The scene is built from the world, so this order of declaration has to stay.
    TestWorld world;
    DoorScene scene{world};
    QuestMovePlayer* door = nullptr;

    explicit Tap(int type) {
        // 17 lets doors respond, which they do not at 10, but it is still one short of the 18 that
        // opens type 10, so that gate starts shut.
        scene.gm->GameIndex = 17;
        scene.gm->roomPosition = Room::underWater;
        door = scene.Place<QuestMovePlayer>("Door");
        door->type = static_cast<Type>(type);
        GameObject* spawn = world.CreateObject("Spawn");
        // Well away from the door and at a height of its own, so a player found here must have
        // been moved by the route.
        spawn->transform().SetPosition({50, 7, 0});
        door->movePosition = &spawn->transform();
        // The step comes once type and spawn point are set, so the door has both on its first
        // frame. The player is not walked to the door: the tests call Click directly.
        scene.Step(1);
    }
    // Lists the marked rooms in ascending order without repeats, which the comparison with a
    // sorted list of expected rooms relies on.
    std::vector<int> Visited() const {
        std::vector<int> out;
        for (size_t r = 0; r < scene.gm->RoomCome.size(); ++r) {
            if (scene.gm->RoomCome[r]) {
                out.push_back(static_cast<int>(r));
            }
        }
        return out;
    }
};

TEST(DoorRoutes, EveryRouteTypeIsInTheTable) {
    std::vector<int> types;
    for (const Route& r : Routes()) {
        types.push_back(r.type);
    }
    std::vector<int> expected;
    for (int t = 0; t < 100; ++t) {
        // The wheel-house door needs two taps with different results, which one row cannot
        // express.
        if (t != 65) {
            expected.push_back(t);
        }
    }
    // Comparing whole sequences catches a missing row, a doubled one and one out of order alike.
    EXPECT_EQ(types, expected);
    // 100 enumerators stand against 99 rows plus type 65. A type added to the enum fails here
    // until the count and the table follow.
    EXPECT_EQ(EnumCount<Type>(), 100u);
    EXPECT_EQ(EnumName(Type::SteelDoor_TO_Hallway_3_5_2), "SteelDoor_TO_Hallway_3_5_2");
    EXPECT_EQ(EnumName(Type::Warehouse_TO_ManagerRoom_d), "Warehouse_TO_ManagerRoom_d");
}

TEST(DoorRoutes, AShutGateGivesItsRefusalAndNothingMoves) {
    for (const Route& r : Routes()) {
        if (!HasRefusal(r)) {
            continue;
        }
        SCOPED_TRACE("type " + std::to_string(r.type));
        Tap tap(r.type);
        DoorScene& s = tap.scene;
        // Only type 34 uses this: its gate is open at the starting index 17 and shuts at 502.
        if (r.close) {
            r.close(s);
        }
        // Taken after the gate was shut, so that the comparison below sees only what the tap did.
        const std::vector<int> before = tap.Visited();
        tap.door->Click();
        if (r.refusal.alert) {
            EXPECT_EQ(s.AlertText(), s.AlertOf(*r.refusal.alert));
        } else {
            EXPECT_EQ(s.dialogue().CurrentConversation(), r.refusal.talk);
        }
        EXPECT_FALSE(s.Fading());
        EXPECT_EQ(s.gm->roomPosition, Room::underWater);
        EXPECT_EQ(tap.Visited(), before);
        // The counts are unsigned, so the sum is 0 only if both clips stayed silent.
        EXPECT_EQ(s.Played("Door") + s.Played("RunStep"), 0u);
        // A refused tap must not leave a lock behind, even when the refusal is a conversation that
        // is still running.
        EXPECT_EQ(s.gm->gameStatus, Status::NOTING);
        if (r.checkpoint >= 0) {
            EXPECT_FALSE(s.Entered(r.checkpoint));
        }
    }
}

TEST(DoorRoutes, AnOpenDoorMovesTheWayItsRouteSays) {
    for (const Route& r : Routes()) {
        if (r.type == 0) {
            continue; // staff only: never open
        }
        SCOPED_TRACE("type " + std::to_string(r.type));
        Tap tap(r.type);
        DoorScene& s = tap.scene;
        if (r.open) {
            r.open(s);
        }
        // Read after the gate was opened, because type 10 opens by raising the index from 17 to
        // 18. Read earlier, it would make that row fail.
        const int index = s.gm->GameIndex;
        std::vector<int> visited = tap.Visited();
        tap.door->Click();

        // An open door may give neither of the two kinds of refusal.
        EXPECT_TRUE(s.AlertText().empty());
        EXPECT_FALSE(s.dialogue().IsConversationActive());
        EXPECT_EQ(s.Played("Door"), r.sound == Sound::Door ? 1u : 0u);
        EXPECT_EQ(s.Played("RunStep"), r.sound == Sound::Step ? 1u : 0u);
        // A checkpoint moves the story itself, so here it is only asked whether it was entered.
        // Without one the index has to stay, and a fade has to run exactly when the row has a
        // caption: type 8 fades, type 7 does not.
        if (r.checkpoint >= 0) {
            EXPECT_TRUE(s.Entered(r.checkpoint));
        } else {
            EXPECT_EQ(s.gm->GameIndex, index);
            EXPECT_EQ(s.Fading(), r.caption.has_value());
        }
        if (r.caption) {
            EXPECT_EQ(s.Caption(), s.CaptionOf(*r.caption));
            // Compares the transform itself and not its coordinates, so the fade has to be aimed
            // at this door's own spawn point.
            EXPECT_EQ(s.ui->nextPos.Get(), tap.door->movePosition.Get());
            EXPECT_EQ(s.ui->m_PartPosition, r.part);
        }
        if (r.room) {
            EXPECT_EQ(s.gm->roomPosition, *r.room);
        } else if (r.checkpoint < 0) {
            EXPECT_EQ(s.gm->roomPosition, Room::underWater);
        }
        for (int room : r.visited) {
            EXPECT_EQ(s.gm->RoomCome[static_cast<size_t>(room)], 1) << "room " << room;
        }
        // Left out for checkpoints, which may mark rooms of their own.
        if (r.checkpoint < 0) {
            visited.insert(visited.end(), r.visited.begin(), r.visited.end());
            // unique drops only neighbouring repeats, so the list has to be sorted first. A room
            // that was already marked and is named by the row as well then counts once, as it does
            // in Visited.
            std::sort(visited.begin(), visited.end());
            visited.erase(std::unique(visited.begin(), visited.end()), visited.end());
            EXPECT_EQ(tap.Visited(), visited) << "only the route's rooms are marked";
        }
        // Types 80, 81, 84 and 92 mark a room but take the player nowhere. Tap does not walk the
        // player over, so this looks for the prompt that the click itself puts up, at the margin
        // of 110.
        if (r.promptAgain) {
            EXPECT_TRUE(s.PromptShown());
            EXPECT_EQ(s.PromptTarget().WorldObject.Get(), &tap.door->gameObject());
            EXPECT_EQ(s.PromptTarget().y_Margin, 110);
        }
        Vector3 spawn = tap.door->movePosition->position();
        if (r.placed) {
            EXPECT_EQ(s.player->transform().position(), spawn);
        }
        // The lock has to be there right after the click, before time passes. Four seconds are
        // enough for the whole glide, and the arrival is expected at z = 0 with x and y from the
        // spawn point.
        if (r.smooth) {
            EXPECT_EQ(s.gm->gameStatus, Status::DO_FORCE);
            tap.world.Advance(4);
            EXPECT_EQ(s.player->transform().position(), (Vector3{spawn.x, spawn.y, 0}));
            EXPECT_EQ(s.gm->gameStatus, Status::NOTING);
        } else if (!r.placed) {
            // This looks right after the click, when a fade has only begun, so being at the spawn
            // point already would mean that the player jumped there in plain view.
            EXPECT_NE(s.player->transform().position(), spawn);
        }
        // Runs last, so a row's own check sees the scene after the common ones, which for smooth
        // rows includes the four seconds.
        if (r.check) {
            r.check(s);
        }
    }
}

TEST(DoorRoutes, BeforeTheWarehouseNoDoorDoesAnything) {
    for (int type = 0; type < 100; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        Tap tap(type);
        DoorScene& s = tap.scene;
        // Opens the gate where the row has one, so that the low index alone can be what stops the
        // door. Type 65 has no row and is tapped as it is.
        for (const Route& r : Routes()) {
            if (r.type == type && r.open) {
                r.open(s);
            }
        }
        // Has to come after the gates: type 10 opens by setting the index to 18, which would undo
        // this value.
        s.gm->GameIndex = 10;
        // 22 is the count at which type 89 starts an event instead of opening, so that path is
        // tried before the warehouse as well.
        s.gm->veskData.Part5_2EventCount = 22;
        tap.door->Click();
        EXPECT_FALSE(s.Fading());
        EXPECT_TRUE(s.AlertText().empty());
        EXPECT_FALSE(s.dialogue().IsConversationActive());
        EXPECT_EQ(s.gm->roomPosition, Room::underWater);
        EXPECT_EQ(s.gm->GameIndex, 10);
        EXPECT_EQ(s.gm->gameStatus, Status::NOTING);
        EXPECT_TRUE(tap.Visited().empty());
        // This flag is what a first tap on type 65 would set.
        EXPECT_FALSE(s.gm->SteelRoomEvent);
    }
}

TEST(DoorRoutes, TheSteelDoorOfLampTownOpensFromTheDrunkManOn) {
    // Both sides of the threshold: at 17 the door gives an alert and leaves room 8 unmarked, at 18
    // it fades, marks the room and gives no alert.
    for (int index : {17, 18}) {
        SCOPED_TRACE(index);
        Tap tap(10);
        tap.scene.gm->GameIndex = index;
        tap.door->Click();
        EXPECT_EQ(tap.scene.Fading(), index == 18);
        EXPECT_EQ(tap.scene.gm->RoomCome[8], index == 18 ? 1 : 0);
        EXPECT_EQ(tap.scene.AlertText().empty(), index == 18);
    }
}

TEST(DoorRoutes, ThePoolDoorWaitsForTheFarmFriendToFadeOutCompletely) {
    // 0.01 is the telling case: the friend is practically invisible, yet the door still refuses.
    // The gate wants exactly 0, so a fade that stops just short of it would keep the door shut for
    // good.
    for (float alpha : {1.f, 0.01f, 0.f}) {
        SCOPED_TRACE(alpha);
        Tap tap(51);
        tap.scene.gm->veskData.DeadManMoveQuest = "success";
        tap.scene.ui->Part5_1FarmFriend->GetComponent<SpriteRenderer>()->color.a = alpha;
        tap.door->Click();
        EXPECT_EQ(tap.scene.gm->RoomCome[33], alpha == 0 ? 1 : 0);
        // An empty title means that no conversation is running.
        EXPECT_EQ(tap.scene.dialogue().CurrentConversation(), alpha == 0 ? "" : "CanNotUsed");
    }
}

TEST(DoorRoutes, TheWheelHouseDoorStartsTheSteelRoomEventThenFadesThePlayerOut) {
    Tap tap(65);
    DoorScene& s = tap.scene;
    // The first tap only starts the event: it locks the status and sets the event count, with no
    // door sound and no room marked.
    tap.door->Click();
    EXPECT_TRUE(s.gm->SteelRoomEvent);
    EXPECT_EQ(s.gm->gameStatus, Status::DO_FORCE);
    EXPECT_EQ(s.gm->veskData.Part5_1EventCount, 19);
    EXPECT_EQ(s.dialogue().GetVariableInt("Part5_1EventCount"), 19);
    EXPECT_EQ(s.Played("Door"), 0u);
    EXPECT_EQ(s.gm->RoomCome[44], 0);

    // Releases the event's lock by hand, so the second tap finds the event already started and the
    // player free. Now the same door gives its sound and marks room 44.
    s.gm->gameStatus = Status::NOTING;
    tap.door->Click();
    EXPECT_EQ(s.gm->gameStatus, Status::DO_FORCE);
    EXPECT_EQ(s.Played("Door"), 1u);
    EXPECT_EQ(s.gm->RoomCome[44], 1);
    tap.world.Advance(1.2);
    // It is the player's sprite that fades out here, down to exactly 0 within 1.2 s. The screen
    // fade used by the captioned routes stays off.
    EXPECT_EQ(s.player->GetComponent<SpriteRenderer>()->color.a, 0);
    EXPECT_FALSE(s.Fading());
}

TEST(DoorRoutes, RouteBsWheelHouseDoorStartsTheVillainAtTwentyTwo) {
    Tap tap(89);
    DoorScene& s = tap.scene;
    // The table taps this same type without setting the count and gets the door sound, room 44 and
    // checkpoint 917. At 22 all three have to stay away and the event takes their place.
    s.gm->veskData.Part5_2EventCount = 22;
    tap.door->Click();
    EXPECT_EQ(s.gm->gameStatus, Status::DO_FORCE); // the villain's event
    EXPECT_EQ(s.Played("Door"), 0u);
    EXPECT_EQ(s.gm->RoomCome[44], 0);
    EXPECT_FALSE(s.Entered(917));
}

TEST(DoorRoutes, TheMachineRoomStairsAreShutDuringTheFactoryManagersEscape) {
    Tap tap(34);
    tap.scene.gm->GameIndex = 502;
    tap.door->Click();
    EXPECT_EQ(tap.scene.dialogue().CurrentConversation(), "CanNotUsed");
    EXPECT_EQ(tap.scene.gm->gameStatus, Status::NOTING);
    // The table test already covers the refusal itself. The four seconds, enough for a full glide,
    // add that the refused tap did not start a move that would arrive later.
    tap.world.Advance(4);
    EXPECT_NE(tap.scene.player->transform().position(), tap.door->movePosition->position());
}

} // namespace
} // namespace vesk
