/*
 * Moves the player through a story door when its prompt button is tapped. Entering a door's
 * trigger hooks the shared UI button to Click, and leaving unhooks it. Click turns the door's type
 * into an index in a constant table of routes, tests the route's gate, then runs either its
 * refusal or its list of small actions in order. Those actions play sounds, start fades or story
 * checkpoints and record the room in GameManager, so the order in the table is the order of the
 * effects. Stairs take a separate path: MoveSmooth locks the game status, tweens the player and
 * unlocks it at the end.
 */
#include "world/QuestMovePlayer.h"

#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Renderers.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Selectable.h"
#include "presentation/SoundsManager.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace vesk {

VESK_DEFINE_COMPONENT(QuestMovePlayer, "QuestMovePlayer")

namespace {

using Type = QuestMovePlayer::moveType;
using Caption = languageController::SceneTextType;
using Room = GameManager::RoomPosition;
using Status = GameManager::GameStatus;
using Name = languageController::ObjectName;
using Label = languageController::ObjectType;
using TCM = TestCodeManager;
using Data = GameManagerData;

// Size of the route table, so door types 0 to 99 are valid. A new type with a value of 100 or more
// needs this raised first, because Click ignores such a type and the table builder does not check
// its index.
constexpr int kRouteCount = 100;
// Doors do nothing before the warehouse (checkpoint 11), and show no prompt there.
constexpr int kFirstDoorCheckpoint = 11;

// One tap on a door.
struct DoorRun {
    // The references are valid only while Click runs, as the run lives on its stack. An action
    // that finishes later must hold a Ref instead, as MoveSmooth does for its tween callbacks.
    QuestMovePlayer& door;
    GameManager& gm;
    // May be null, so actions and gates test it before use. The door and the game manager need no
    // such test, since Click has already checked the manager.
    UIManager* ui;
};
using Act = std::function<void(DoorRun&)>;
using Test = std::function<bool(const DoorRun&)>;

// A door's story gate (empty: always open), what it says when closed, and its move, step by step.
struct Route {
    // A default-constructed function counts as "no gate". Click tests for that before calling,
    // because calling an empty std::function throws.
    Test gate;
    Act refusal;
    // Run front to back without a result, so an action that finds its target absent skips itself
    // and the following ones still run. An empty list behind an open gate makes the tap do
    // nothing.
    std::vector<Act> acts;
};

// ---------------------------------------------------------------- moves

void PlaySound(SoundsManager::SoundsType sound) {
    // Without a sounds manager the move goes on silently.
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(sound);
    }
}

Act DoorSound() {
    return [](DoorRun&) { PlaySound(SoundsManager::SoundsType::DOOR); };
}

Act StepSound() {
    return [](DoorRun&) { PlaySound(SoundsManager::SoundsType::RunStep); };
}

// The standard scene-change fade to the door's spawn point, switching to chapter root `part`.
Act Fade(Caption caption, int part) {
    // Caption and part are fixed when the table is built, but the spawn point is read from the
    // tapped door at run time. That is what lets many doors of one type share one route.
    return [caption, part](DoorRun& run) {
        if (run.ui) {
            run.ui->SetScenesChangeViewEnable(caption, run.door.movePosition.Get(), part);
        }
    };
}

Act ToRoom(Room room) {
    // Only writes the room field. The player's position is changed by the fade, the tween or the
    // checkpoint, so a route needs this beside them to keep the recorded room in step.
    return [room](DoorRun& run) { run.gm.roomPosition = room; };
}

// Marks a room as visited in RoomCome, which is indexed by room number. The number must not be
// negative, since it is cast to an unsigned index.
Act Visit(int room) {
    return [room](DoorRun& run) {
        std::vector<int>& rooms = run.gm.RoomCome;
        if (static_cast<size_t>(room) >= rooms.size()) {
            // Grows the list just far enough and fills the gap with 0. With 10 entries, Visit(12)
            // makes 13: entries 10 and 11 stay 0 and entry 12 becomes 1. Without this the write
            // below would run past the end.
            rooms.resize(static_cast<size_t>(room) + 1, 0);
        }
        // Sets a flag rather than counting, so repeated visits leave it at 1.
        rooms[static_cast<size_t>(room)] = 1;
    };
}

// A story checkpoint with its initial flag set: it makes its own fade.
Act Enter(void (TCM::*checkpoint)(bool)) {
    // The checkpoint is a member function pointer, called on the manager that exists at the tap.
    // Where ToRoom follows this in a route, its room replaces whatever the checkpoint set during
    // the call; where ToRoom comes first, the checkpoint has the last word.
    return [checkpoint](DoorRun&) {
        if (TCM* tcm = TCM::Instance()) {
            (tcm->*checkpoint)(true);
        }
    };
}

// Starts the stair walk and returns at once. The actions after it, such as ToRoom, therefore run
// while the player is still at the old place. Without a spawn point nothing moves and the game
// status is not locked.
Act Smooth() {
    return [](DoorRun& run) {
        if (Transform* to = run.door.movePosition.Get()) {
            Vector3 p = to->position();
            run.door.MoveSmooth({p.x, p.y});
        }
    };
}

// The player stands at the spawn point at once: no sound, fade or room change.
Act PlaceAtOnce() {
    return [](DoorRun& run) {
        Transform* to = run.door.movePosition.Get();
        if (to && run.gm.Player) {
            // Copies the full position with its z, unlike MoveSmooth, which puts the player at z
            // 0.
            run.gm.Player->transform().SetPosition(to->position());
        }
    };
}

Act Lock(Status status) {
    // Nothing in the route releases this status again, so use it only before a step that takes
    // over the status.
    return [status](DoorRun& run) { run.gm.gameStatus = status; };
}

Act AlertOf(Name name) {
    // The text is looked up at the tap and not when the table is built, so a refusal follows the
    // language controller's current state.
    return [name](DoorRun& run) {
        languageController* lc = languageController::Instance();
        if (run.ui && lc) {
            run.ui->ShowAlert(lc->setAlert(name));
        }
    };
}

Act Talk(const char* title) {
    // The lambda keeps the bare pointer in a table that lives until the program ends, so the title
    // must be a string literal or live as long.
    return [title](DoorRun& run) { run.door.world().Context<DialogueSystem>().StartConversation(title); };
}

// No move: the door's prompt again (types 80, 81, 84 and 92).
Act PromptAgain() {
    return [](DoorRun& run) {
        // Passes y 110 and x 10, the same values as the default Prompt. Keep the two in step if
        // the default offset changes.
        run.door.SetObject(Label::move, run.door.PromptButton(), &run.door.gameObject(), 110, 10);
    };
}

Act SetEventCount5_2(int count) {
    // The count is kept twice, in the game data for code such as WheelHouseDoor5_2 and as a
    // dialogue variable for conversations. Both must be written together or the two would disagree
    // about the story's progress.
    return [count](DoorRun& run) {
        run.gm.veskData.Part5_2EventCount = count;
        run.door.world().Context<DialogueSystem>().SetVariable("Part5_2EventCount", ScriptValue{count});
    };
}

Act Hide(Ref<GameObject> UIManager::*object) {
    // Takes a pointer to the UIManager field and not the object itself, so the object is resolved
    // at the tap from the UI manager of that moment.
    return [object](DoorRun& run) {
        if (run.ui) {
            if (GameObject* o = (run.ui->*object).Get()) {
                o->SetActive(false);
            }
        }
    };
}

// Type 65, the wheel-house door: the steel-room event on the first tap, then the player fades out.
Act WheelHouseDoor() {
    return [](DoorRun& run) {
        GameManager& gm = run.gm;
        // This branch serves the later taps. The flag is set at the end of the first-tap branch
        // below, so the first tap starts the event and the next one leaves through the door.
        if (gm.SteelRoomEvent) {
            // Takes control from the player before the fade. This branch starts no checkpoint and
            // sets no room, and it does not release the status itself.
            gm.gameStatus = Status::DO_FORCE;
            if (run.ui) {
                run.ui->SavePlayer();
            }
            // Only the fade depends on the player and its sprite. The sound and the visit mark
            // below happen without them too.
            if (GameObject* player = gm.Player.Get()) {
                if (auto* sprite = player->GetComponent<SpriteRenderer>()) {
                    tween::Fade(*sprite, 0, 1);
                }
            }
            PlaySound(SoundsManager::SoundsType::DOOR);
            // Visit builds an action, and the second pair of parentheses runs it at once on this
            // tap.
            Visit(44)(run);
            return;
        }
        // Event count 19 goes to both the game data and the dialogue variable, for the same reason
        // as in SetEventCount5_2.
        gm.veskData.Part5_1EventCount = 19;
        run.door.world().Context<DialogueSystem>().SetVariable("Part5_1EventCount", ScriptValue{19});
        gm.gameStatus = Status::DO_FORCE;
        // Set before the event starts, so a further tap takes the branch above and does not start
        // the event twice.
        gm.SteelRoomEvent = true;
        if (run.ui) {
            run.ui->StartSteelRoomEvent();
        }
    };
}

// Type 89, the second route's wheel-house door: the villain's event once the count is 22.
Act WheelHouseDoor5_2() {
    return [](DoorRun& run) {
        // Only the exact value 22 starts the event; 21 and 23 both go through the door. Returning
        // to the hallway from the memory room on this route sets the count to 20, so other story
        // steps must bring it to 22. The event branch plays no door sound and does not mark room
        // 44 as visited.
        if (run.gm.veskData.Part5_2EventCount == 22) {
            if (run.ui) {
                run.ui->StartVillianEvent6_2();
            }
            return;
        }
        PlaySound(SoundsManager::SoundsType::DOOR);
        Visit(44)(run);
        Enter (&TCM::StartPart6_2_HallWaywheel)(run);
    };
}

Act SchoolFarmerTalk() {
    return [](DoorRun& run) {
        if (run.ui) {
            run.ui->isSchoolFamrerFrinedConversation = true;
        }
    };
}

// ---------------------------------------------------------------- gates

Test IndexAtLeast(int id) {
    // The bound is included. The steel door in Lamp town uses 18: at GameIndex 17 the tap shows
    // the NotSuccess alert and marks no visit, while at 18 it marks room 8, plays the step sound,
    // fades and sets the room.
    return [id](const DoorRun& run) { return run.gm.GameIndex >= id; };
}

Test IndexIsNot(int id) {
    // Closes a door during a single checkpoint only. With 502 the way down in the machine room is
    // refused at 502 and open at 501 and 503.
    return [id](const DoorRun& run) { return run.gm.GameIndex != id; };
}

Test Never() {
    // For a door that exists just to show its refusal: the route's actions are unreachable, so its
    // list is left empty.
    return [](const DoorRun&) { return false; };
}

Test QuestIs(std::string VeskData::*quest, const char* state) {
    // The left side is a std::string, so this compares the text and not the pointers. The match is
    // exact, and a misspelt state in the table would keep the door closed without an error.
    return [quest, state](const DoorRun& run) { return run.gm.veskData.*quest == state; };
}

Test QuestIsNot(std::string VeskData::*quest, const char* state) {
    // Opens in any state but the given one. With "unassigned" the door opens as soon as the quest
    // is given, while QuestIs with "success" waits until it is done.
    return [quest, state](const DoorRun& run) { return run.gm.veskData.*quest != state; };
}

Test HasItem(int Data::*item) {
    // Any nonzero count is enough. The item is only tested and not used up, so the door stays open
    // on later taps while the count stays nonzero.
    return [item](const DoorRun& run) { return run.gm.data.*item != 0; };
}

Test DataAtLeast(int Data::*field, int value) {
    // For fields that may go on rising: with a bound of 1, both 1 and 2 open the door. DataIs
    // below would refuse the 2.
    return [field, value](const DoorRun& run) { return run.gm.data.*field >= value; };
}

Test DataIs(int Data::*field, int value) {
    return [field, value](const DoorRun& run) { return run.gm.data.*field == value; };
}

// The quest is done and the companion has faded out completely (its sprite's alpha is 0).
Test DoneAndGone(std::string VeskData::*quest, Ref<GameObject> UIManager::*companion) {
    return [quest, companion](const DoorRun& run) {
        // The quest text is tested first, so the companion is not looked up until the quest is
        // done. Without a UI manager the companion can't be checked and the door stays closed.
        if (run.gm.veskData.*quest != "success" || !run.ui) {
            return false;
        }
        // An absent companion, or one with no sprite, gives false, so the door stays closed rather
        // than counting it as gone.
        GameObject* o = (run.ui->*companion).Get();
        auto* sprite = o ? o->GetComponent<SpriteRenderer>() : nullptr;
        // An exact test, so a companion halfway through its fade, at alpha 0.5 for example, still
        // blocks the door. The fade must end on exactly 0 for the door to open.
        return sprite && sprite->color.a == 0;
    };
}

// ---------------------------------------------------------------- the routes

const std::array<Route, kRouteCount>& Routes() {
    // Built once, on the first tap that gets past Click's checks, and shared by the doors after
    // that. The lambdas may therefore capture constants and member pointers, but no door, manager
    // or current game value.
    static const std::array<Route, kRouteCount> routes = [] {
        // The entries start with no gate, no refusal and no actions. A type without a set line
        // below thus behaves like one set to {}: the tap is accepted and nothing happens.
        std::array<Route, kRouteCount> r;
        // The braces after the type are read by position: gate, refusal, actions. A second call
        // for the same type would silently replace the first, and the type's value must be below
        // kRouteCount because the index is not checked here.
        auto set = [&r](Type type, Route route) { r[static_cast<size_t>(type)] = std::move(route); };
        // These shared gates and refusals are copied into the routes that use them, so a change
        // here reaches those doors together.
        const Test fruitQuestGiven = QuestIsNot(&VeskData::fruitQuest, "unassigned");
        const Act notYet = AlertOf(Name::NotSuccess);
        const Act cannotUse = Talk("CanNotUsed");
        const Act doorLocked = Talk("DoorLock");

        // Lamp town and the warehouse.
        set(Type::StaffOnly, {Never(), AlertOf(Name::StaffOnly), {}});
        set(Type::seawork_TO_warehouse,
            {{}, {}, {DoorSound(), Fade(Caption::random, 2), ToRoom(Room::wareHouse)}});
        set(Type::warehouse_TO_seawork,
            {{}, {}, {DoorSound(), Fade(Caption::random, 1), ToRoom(Room::seawork)}});
        set(Type::warehouse_TO_Lamptown,
            {{}, {}, {DoorSound(), Fade(Caption::LampTown, 2), ToRoom(Room::lampTown)}});
        set(Type::Lamptown_TO_warehouse,
            {{}, {}, {StepSound(), Fade(Caption::Warehouse, 2), ToRoom(Room::wareHouse)}});
        set(Type::Lamptown_TO_TOP, {{}, {}, {StepSound(), Smooth(), ToRoom(Room::lampTown)}});
        set(Type::TOP_TO_Lamptown, {{}, {}, {StepSound(), Smooth(), ToRoom(Room::lampTown)}});
        set(Type::non, {{}, {}, {PlaceAtOnce()}});
        set(Type::LampTown_TO_HardwareStore,
            {{}, {}, {Visit(9), DoorSound(), Fade(Caption::HardwareStor, 2), ToRoom(Room::hardwareStore)}});
        set(Type::HardwareStore_TO_LampTown,
            {{}, {}, {DoorSound(), Fade(Caption::LampTown, 2), ToRoom(Room::lampTown)}});
        set(Type::LampTown_TO_SteelDoor,
            {IndexAtLeast(18),
             notYet,
             {Visit(8), StepSound(), Fade(Caption::steelDoor, 2), ToRoom(Room::steeldoor)}});
        set(Type::SteelDoor_TO_LampTown,
            {{}, {}, {StepSound(), Fade(Caption::LampTown, 2), ToRoom(Room::lampTown)}});
        set(Type::SteelDoor_TO_chapel,
            {{}, {}, {DoorSound(), Fade(Caption::ChapelPos, 2), ToRoom(Room::Chapel), Visit(10)}});
        set(Type::chapel_TO_SteelDoor,
            {{}, {}, {StepSound(), Fade(Caption::steelDoor, 2), ToRoom(Room::steeldoor)}});

        // Sky town.
        set(Type::SKYTown_TO_Domitory,
            {fruitQuestGiven,
             notYet,
             {Visit(12), DoorSound(), Fade(Caption::Domitory, 3), ToRoom(Room::Domitory)}});
        set(Type::Domitory_TO_SKYTown,
            {fruitQuestGiven, notYet, {DoorSound(), Fade(Caption::skyTown, 3), ToRoom(Room::skytown)}});
        set(Type::SKYtonw_TO_Storage,
            {fruitQuestGiven,
             notYet,
             {Visit(13), DoorSound(), Fade(Caption::Storage, 3), ToRoom(Room::Storage)}});
        set(Type::Storage_TO_SKYtown,
            {{}, {}, {DoorSound(), Fade(Caption::skyTown, 3), ToRoom(Room::skytown)}});
        set(Type::SKYTown_TO_FarmRoom,
            {fruitQuestGiven,
             notYet,
             {Visit(18), DoorSound(), Fade(Caption::FarmRoom, 3), ToRoom(Room::FarmRoom)}});
        set(Type::FarmRoom_TO_SKYTown,
            {{}, {}, {DoorSound(), Fade(Caption::skyTown, 3), ToRoom(Room::skytown)}});
        set(Type::SKYtown_TO_orchard,
            {fruitQuestGiven,
             notYet,
             {Visit(15), StepSound(), Fade(Caption::orchard, 3), ToRoom(Room::orchard)}});
        set(Type::orchard_TO_SKYTown,
            {{}, {}, {StepSound(), Fade(Caption::skyTown, 3), ToRoom(Room::skytown)}});
        set(Type::orchard_TO_Farm, {HasItem(&Data::wateringCan),
                                    AlertOf(Name::needWaterCan),
                                    {Visit(16), StepSound(), Fade(Caption::Farm, 3), ToRoom(Room::Farm)}});
        set(Type::Farm_TO_orchard, {{}, {}, {StepSound(), Fade(Caption::orchard, 3), ToRoom(Room::orchard)}});
        set(Type::Farm_TO_Warehouse,
            {QuestIsNot(&VeskData::FireQuest, "unassigned"),
             AlertOf(Name::CCTV),
             {Visit(17), DoorSound(), Fade(Caption::SkytownWareHouse, 3), ToRoom(Room::SkytownWareHouse)}});
        set(Type::Warehouse_TO_Farm, {{}, {}, {DoorSound(), Fade(Caption::Farm, 3), ToRoom(Room::Farm)}});
        set(Type::Warehouse_TO_ManagerRoom,
            {QuestIs(&VeskData::FireQuest, "success"),
             Talk("FireMonologue"),
             {Visit(54), DoorSound(), Fade(Caption::FarmManagerRoom, 3), ToRoom(Room::FarmManagerRoom_H)}});
        set(Type::ManagerRoom_TO_Init,
            {{}, {}, {DoorSound(), Fade(Caption::skyTown, 3), ToRoom(Room::skytown)}});
        set(Type::ManagerRoom_TO_WareHouse,
            {{}, {}, {DoorSound(), Fade(Caption::SkytownWareHouse, 3), ToRoom(Room::SkytownWareHouse)}});

        // The factory.
        set(Type::Factory_TO_Machineroom,
            {HasItem(&Data::FactoryBrooch),
             AlertOf(Name::factoryDoor),
             {Visit(21), DoorSound(), Fade(Caption::machineroom, 4), ToRoom(Room::machineroom)}});
        set(Type::Machineroom_TO_Factory,
            {{}, {}, {StepSound(), Fade(Caption::factory, 4), ToRoom(Room::factory)}});
        set(Type::Factory_TO_Pharmacy,
            {{}, {}, {Visit(20), DoorSound(), Fade(Caption::pharmacy, 4), ToRoom(Room::pharmacy)}});
        set(Type::Pharmacy_TO_Factory,
            {{}, {}, {StepSound(), Fade(Caption::factory, 4), ToRoom(Room::factory)}});
        set(Type::MachineBottom_TO_MachineTop, {{}, {}, {Smooth(), StepSound(), ToRoom(Room::machineroom)}});
        set(Type::MachineTop_TO_MachineBottom,
            {IndexIsNot(502), cannotUse, {StepSound(), Smooth(), ToRoom(Room::machineroom)}});
        set(Type::MachineTop_TO_Factorymanagerroom,
            {{},
             {},
             {Visit(22), DoorSound(), Fade(Caption::factorymanagerroom, 4),
              ToRoom(Room::factorymanagerroom)}});
        set(Type::Factorymanagerroom_TO_FactoryTop,
            {{}, {}, {DoorSound(), Fade(Caption::factory, 4), ToRoom(Room::machineroom)}});
        set(Type::FactoryTop_TO_restroom,
            {{}, {}, {Visit(23), DoorSound(), Fade(Caption::restroom, 4), ToRoom(Room::restroom)}});
        set(Type::restroom_TO_FactoryTop,
            {{}, {}, {DoorSound(), Fade(Caption::factory, 4), ToRoom(Room::machineroom)}});
        set(Type::FactoryTop_TO_Mainfactoryroom,
            {HasItem(&Data::engineerBrooch),
             Talk("MainFactorydoor"),
             {Visit(24), DoorSound(), Fade(Caption::mainfactoryroom, 4), ToRoom(Room::mainfactoryroom)}});
        set(Type::MainFactoryroom_TO_FactoryTOP, {}); // nothing
        set(Type::MainFactoryRoom_TO_some, {});       // nothing
        set(Type::Mainfactoryroom_TO_emergencyarea,
            {HasItem(&Data::engineerBrooch),
             notYet,
             {Visit(27), DoorSound(), Fade(Caption::emergencyarea, 4), ToRoom(Room::emergencyarea)}});
        set(Type::emergencyarea_TO_Mainfactoryroom,
            {{}, {}, {DoorSound(), Fade(Caption::mainfactoryroom, 4), ToRoom(Room::mainfactoryroom)}});
        set(Type::Mainfactoryroom_TO_anchorroom,
            {QuestIs(&VeskData::EngineerComputerQuest, "success"),
             cannotUse,
             {Visit(26), DoorSound(), Fade(Caption::anchoroom, 4), ToRoom(Room::anchoroom)}});
        set(Type::anchorroom_TO_Mainfactoryroom,
            {{}, {}, {DoorSound(), Fade(Caption::mainfactoryroom, 4), ToRoom(Room::mainfactoryroom)}});
        set(Type::Mainfactoryroom_TO_powerroom,
            {DataAtLeast(&Data::isEscapeShip, 1),
             doorLocked,
             {Visit(25), DoorSound(), Fade(Caption::powerroom, 4), ToRoom(Room::powerroom)}});
        set(Type::powerroom_TO_Mainfactoryroom,
            {{}, {}, {DoorSound(), Fade(Caption::mainfactoryroom, 4), ToRoom(Room::mainfactoryroom)}});
        set(Type::anchorroom_TO_submarinerroom,
            {QuestIs(&VeskData::StartEscapeQuest, "success"),
             doorLocked,
             {Visit(28), DoorSound(), Fade(Caption::submarineroom, 4), ToRoom(Room::submarineroom)}});

        // Parts 5 and 6 on route A.
        set(Type::SearchRoom_TO_PartyRoom,
            {{}, {}, {Enter(&TCM::StartPart5_1PartyRoom), Visit(31), StepSound(), ToRoom(Room::PartyRoom)}});
        set(Type::PartyRoom_TO_Pool,
            {QuestIs(&VeskData::PartyroomQuest, "success"),
             cannotUse,
             {Visit(32), StepSound(), ToRoom(Room::Pool), Enter(&TCM::StartPart5_1StartDrugQuestComplete)}});
        set(Type::Pool_TO_Prison,
            {DoneAndGone(&VeskData::DeadManMoveQuest, &UIManager::Part5_1FarmFriend),
             cannotUse,
             {Visit(33), DoorSound(), ToRoom(Room::Prison), Enter(&TCM::StartPart5_1StartPrison)}});
        set(Type::Prison_TO_Cliff,
            {{},
             {},
             {Visit(34), StepSound(), Enter(&TCM::StartPart5_1StartCliffQuest), ToRoom(Room::Cliff)}});
        set(Type::Cliff_TO_Passage,
            {{}, {}, {Visit(35), DoorSound(), Enter(&TCM::StartPart5_1StartPassage), ToRoom(Room::Passage)}});
        set(Type::Passage_TO_kitchen,
            {{}, {}, {Visit(36), StepSound(), Enter(&TCM::StartPart5_1StartKitchen), ToRoom(Room::Kitchen)}});
        set(Type::Kitchen_TO_residential_area,
            {{}, {}, {Visit(37), DoorSound(), Lock(Status::DO_QUEST), Enter(&TCM::StartPart6)}});
        set(Type::residential_area_TO_School,
            {{}, {}, {Visit(38), StepSound(), Enter(&TCM::StartPart6_School), ToRoom(Room::School)}});
        set(Type::School_TO_Fountain,
            {QuestIs(&VeskData::DroneCheck, "success"),
             Talk("NeedDroneBook"),
             {Visit(39), StepSound(), Enter(&TCM::StartPart6_Fountian), ToRoom(Room::Fountain)}});
        set(Type::School_TO_SchoolIn,
            {{}, {}, {Visit(38), DoorSound(), Fade(Caption::schooIn, 6), ToRoom(Room::schooIn)}});
        set(Type::SchoolIn_TO_School,
            {{}, {}, {Visit(38), DoorSound(), Fade(Caption::School, 6), ToRoom(Room::School)}});
        set(Type::Fountain_TO_EmergencyLadder,
            {{},
             {},
             {Visit(40), StepSound(), Enter(&TCM::StartPart6_EmergencyLadder),
              ToRoom(Room::EmergencyLadder)}});
        set(Type::EmergencyLadder_TO_Hallway_1,
            {{},
             {},
             {Visit(41), StepSound(), Enter(&TCM::StartPart6_EmergencyLadderComplete),
              ToRoom(Room::Hallway_1)}});
        set(Type::Hallway_1_TO_MemoryRoom,
            {{}, {}, {Visit(42), DoorSound(), Fade(Caption::Recodingroom, 6), ToRoom(Room::Recodingroom)}});
        set(Type::MemoryRoom_TO_Hallway_1,
            {{}, {}, {Visit(41), StepSound(), Fade(Caption::Hallway_1, 6), ToRoom(Room::Hallway_1)}});
        set(Type::Hallway_1_TO_Hallway_2,
            {{},
             {},
             {Visit(43), StepSound(), Enter(&TCM::StartPart6_steering_Hallway), ToRoom(Room::Hallway_2)}});
        set(Type::Hallway_2_WheelHouse, {{}, {}, {WheelHouseDoor()}});
        set(Type::WheelHouse_TO_Hallway_3,
            {{}, {}, {StepSound(), Enter(&TCM::StartPart6_Hallway3), Visit(45)}});
        set(Type::Hallway_3_TO_SteelDoor,
            {{}, {}, {Visit(46), StepSound(), Fade(Caption::steelDoor, 6), ToRoom(Room::Part6_steeldoor)}});
        set(Type::SteelDoor_TO_Hallway_4,
            {{}, {}, {Visit(47), DoorSound(), Fade(Caption::hallway_4, 6), ToRoom(Room::hallway_4)}});
        set(Type::Hallway_4_TO_LeaderROOM,
            {{}, {}, {Visit(48), DoorSound(), Enter(&TCM::StartPart6_BossRoom)}});
        set(Type::ProfessorRoom_TO_School,
            {QuestIs(&VeskData::DroneCheck, "success"),
             Talk("NeedDroneBook_noraml"),
             {DoorSound(), Fade(Caption::School, 6), ToRoom(Room::School), SchoolFarmerTalk()}});
        set(Type::LeaderROOM_TO_SKY, {}); // nothing
        set(Type::SteelDoor_TO_Hallway_3,
            {{}, {}, {Visit(45), DoorSound(), Fade(Caption::hallway_3, 6), ToRoom(Room::hallway_3)}});

        // Parts 5 and 6 on route B: the copies of 49 to 72, with their differences.
        set(Type::SearchRoom_TO_PartyRoom_5_2,
            {{}, {}, {Visit(31), StepSound(), Enter(&TCM::StartPartyRoomWithLampTownManager)}});
        set(Type::PartyRoom_TO_Pool_5_2,
            {QuestIs(&VeskData::PartyroomQuest5_2, "success"),
             cannotUse,
             {Visit(32), StepSound(), ToRoom(Room::Pool), Enter(&TCM::StartPart5_2StartDrugQuestComplete)}});
        set(Type::Pool_TO_Prison_5_2,
            {DoneAndGone(&VeskData::MoveGuard, &UIManager::Part5_2Hardware),
             cannotUse,
             {Visit(33), DoorSound(), ToRoom(Room::Prison), Enter(&TCM::StartPart5_2StartPrison)}});
        set(Type::Prison_TO_Cliff_5_2,
            {{},
             {},
             {Visit(34), StepSound(), Enter(&TCM::StartPart5_2StartCliffQuest), ToRoom(Room::Cliff)}});
        set(Type::Cliff_TO_Passage_5_2,
            {{}, {}, {Visit(35), StepSound(), Enter(&TCM::StartPart5_2StartPassage), ToRoom(Room::Passage)}});
        set(Type::Passage_TO_kitchen_5_2,
            {{}, {}, {Visit(36), StepSound(), Enter(&TCM::StartPart5_2StartKitchen), ToRoom(Room::Kitchen)}});
        set(Type::Kitchen_TO_residential_area_5_2,
            {{}, {}, {Enter(&TCM::StartPart6_2), DoorSound(), Visit(37)}});
        set(Type::residential_area_TO_School_5_2, {{}, {}, {PromptAgain(), Visit(38)}});
        set(Type::School_TO_Fountain_5_2, {{}, {}, {PromptAgain(), Visit(38)}});
        set(Type::School_TO_SchoolIn_5_2, {}); // nothing
        set(Type::SchoolIn_TO_School_5_2, {}); // nothing
        set(Type::Fountain_TO_EmergencyLadder_5_2, {{}, {}, {PromptAgain(), Visit(38)}});
        set(Type::EmergencyLadder_TO_Hallway_1_5_2,
            {{}, {}, {Visit(41), StepSound(), Enter(&TCM::StartPart6_2_Hallway_1)}});
        set(Type::Hallway_1_TO_MemoryRoom_5_2, {{},
                                                {},
                                                {Visit(42), DoorSound(), Hide(&UIManager::BoomTimer),
                                                 Enter(&TCM::StartPart6_2_Hallway_EventEnd)}});
        set(Type::MemoryRoom_TO_Hallway_1_5_2, {{},
                                                {},
                                                {Visit(41), StepSound(), Fade(Caption::Hallway_1, 8),
                                                 SetEventCount5_2(20), ToRoom(Room::Hallway_1)}});
        set(Type::Hallway_1_TO_Hallway_2_5_2,
            {{}, {}, {Visit(43), StepSound(), Enter(&TCM::StartPart6_2_HallWaywheelRoom)}});
        set(Type::Hallway_2_WheelHouse_5_2, {{}, {}, {WheelHouseDoor5_2()}});
        set(Type::WheelHouse_TO_Hallway_3_5_2,
            {{}, {}, {Visit(45), Enter(&TCM::StartPart6_2_Hallway3), StepSound()}});
        set(Type::Hallway_3_TO_SteelDoor_5_2,
            {{}, {}, {Visit(46), StepSound(), Fade(Caption::steelDoor, 8), ToRoom(Room::Part6_steeldoor)}});
        set(Type::SteelDoor_TO_Hallway_4_5_2, {{}, {}, {Visit(47), PromptAgain()}});
        set(Type::Hallway_4_TO_LeaderROOM_5_2,
            {{}, {}, {Visit(48), DoorSound(), Enter(&TCM::StartPart6_2_LeaderRoom)}});
        set(Type::ProfessorRoom_TO_School_5_2, {}); // nothing
        set(Type::LeaderROOM_TO_SKY_5_2, {DataAtLeast(&Data::Letter, 1),
                                          AlertOf(Name::NeedLetter),
                                          {Visit(52), DoorSound(), Enter(&TCM::StartPart6_2_LightHouse)}});
        set(Type::SteelDoor_TO_Hallway_3_5_2,
            {{}, {}, {Visit(45), StepSound(), Fade(Caption::hallway_3, 8), ToRoom(Room::hallway_3)}});

        // The sewer of route B and the sky-town manager's room by the access card.
        set(Type::residential_area_TO_Sewer,
            {{}, {}, {Visit(51), DoorSound(), Enter(&TCM::StartPart6_2_sewer)}});
        // Part position 8, the chapter root of route B's Part 6 like the sewer's checkpoint (the
        // game passed the factory's 4 here).
        set(Type::Sewer_TO_Fountain,
            {{}, {}, {Visit(39), DoorSound(), Fade(Caption::Fountain, 8), ToRoom(Room::Fountain)}});
        set(Type::Warehouse_TO_ManagerRoom_d,
            {DataIs(&Data::Accesscard, 1),
             notYet,
             {DoorSound(), Fade(Caption::FarmManagerRoom, 3), ToRoom(Room::FarmRoom)}});
        // From here on the table is constant. Progress is not stored in it: the gates read it from
        // GameManager on each tap.
        return r;
    }();
    return routes;
}

// ---------------------------------------------------------------- prompts

struct Prompt {
    // The defaults apply to the door types that no rule in PromptOf names.
    bool shown = true;
    Label label = Label::move;
    // Offsets are stored y before x, the order in which SetObject receives them. Keep that order
    // in the braces in PromptOf: {true, Label::move, 75, -40} means y 75 and x -40.
    int y = 110;
    int x = 10;
};

// Picks the prompt's label and offset from the raw number of the door type; the first matching
// rule wins. The rules rest on the numeric values of moveType, so renumbering that enum would
// silently give doors the wrong prompt.
Prompt PromptOf(int type, bool isDown) {
    auto in = [type](std::initializer_list<int> list) {
        for (int t : list) {
            if (t == type) {
                return true;
            }
        }
        return false;
    };
    if (type == 1) {
        return {true, Label::move, 75, -40};
    }
    if (type == 2) {
        return {true, Label::move, 75, 10};
    }
    if (in({3, 8, 9, 10, 11})) {
        return {true, Label::move, 110, 0};
    }
    if (in({5, 6, 7})) {
        // Only these three types look at isDown; the other rules ignore it.
        return {true, isDown ? Label::down : Label::up, 110, 0};
    }
    if (in({29, 31, 32, 33, 34, 40, 41, 48, 51, 52, 54, 75, 76, 78})) {
        return {true, Label::move, 50, 10};
    }
    if (type == 30) {
        return {true, Label::move, 60, -50};
    }
    // Types 40 and 41 lie between the two ranges and are handled above with y 50. Type 39 matches
    // no rule and falls through to the default of y 110 and x 10.
    if ((type >= 35 && type <= 38) || (type >= 42 && type <= 47)) {
        return {true, Label::move, 95, 10};
    }
    if (in({53, 77})) {
        return {true, Label::move, 170, 30};
    }
    if (in({61, 85})) {
        return {true, Label::move, 70, 10};
    }
    if (in({82, 83, 94})) {
        // Hides the prompt only. The enter handler still hooks Click to the button for these
        // types.
        return {false};
    }
    return {};
}

// Gives null both for an absent object and for one without a Button, so callers need one test for
// the two cases.
Button* ButtonOf(GameObject* ui) {
    return ui ? ui->GetComponent<Button>() : nullptr;
}

} // namespace

void QuestMovePlayer::Bind(ClassBuilder& b) {
    // The button object is not among the bound fields, because Awake or Start takes it from the UI
    // manager.
    b.Field("isDown", &QuestMovePlayer::isDown);
    b.Field("isRoom", &QuestMovePlayer::isRoom);
    b.Field("movePosition", &QuestMovePlayer::movePosition);
    b.Field("type", &QuestMovePlayer::type);
    b.Method("Click", &QuestMovePlayer::Click);
    b.Method("MoveSmoothCompleteColor", &QuestMovePlayer::MoveSmoothCompleteColor);
    b.Method("CompleteSmooth", &QuestMovePlayer::CompleteSmooth);
}

GameObject* QuestMovePlayer::PromptButton() const {
    return uiElement.Get();
}

// The button belongs to the UI manager and is the same object for the doors that take it here. If
// no manager exists yet, the field stays empty and Start tries again.
void QuestMovePlayer::Awake() {
    if (UIManager* ui = UIManager::Instance()) {
        uiElement = ui->DoorObject_event;
    }
}

void QuestMovePlayer::Start() {
    // A door that woke before the UI manager of its scene takes the button now.
    if (UIManager* ui = UIManager::Instance(); ui && !uiElement) {
        uiElement = ui->DoorObject_event;
    }
    // OnDestroy must remove the same two handlers, or the events would keep a reference to a
    // destroyed door.
    OnEnterObjectEventHandler.Add(this, &QuestMovePlayer::QuestMovePlayer_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Add(this, &QuestMovePlayer::QuestMovePlayer_OnExitObjectEventHandelr);
}

void QuestMovePlayer::OnDestroy() {
    OnEnterObjectEventHandler.Remove(this, &QuestMovePlayer::QuestMovePlayer_OnEnterObjectEventHandler);
    OnExitObjectEventHandelr.Remove(this, &QuestMovePlayer::QuestMovePlayer_OnExitObjectEventHandelr);
}

// Hands the shared button to this door: clear the old listeners, show the prompt if the story
// allows it, then hook Click.
void QuestMovePlayer::QuestMovePlayer_OnEnterObjectEventHandler() {
    Button* button = ButtonOf(uiElement.Get());
    if (button) {
        // The button is shared, so without this a tap could run the door hooked before, and
        // entering the same door twice would run its route twice per tap.
        button->onClick->RemoveAllListeners();
    }
    GameManager* gm = GameManager::Instance();
    // The listener is added below even when this fails, so Click has to repeat the checkpoint test
    // itself.
    if (gm && gm->GameIndex >= kFirstDoorCheckpoint) {
        Prompt prompt = PromptOf(static_cast<int>(type), isDown);
        if (prompt.shown) {
            SetObject(prompt.label, uiElement.Get(), &gameObject(), prompt.y, prompt.x);
        }
    }
    if (button) {
        button->onClick->AddListener(this, &QuestMovePlayer::Click);
    }
}

// Hides the prompt and clears the button, so that a tap after walking away does not run this
// door's route.
void QuestMovePlayer::QuestMovePlayer_OnExitObjectEventHandelr() {
    DisableObject(uiElement.Get());
    if (Button* button = ButtonOf(uiElement.Get())) {
        button->onClick->RemoveAllListeners();
    }
}

// Runs the door's route. The ad step comes before the checks, so it also happens on taps that are
// then refused or ignored.
void QuestMovePlayer::Click() {
    AdGate(); // may show an interstitial; the door always goes on
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->GameIndex < kFirstDoorCheckpoint) {
        return;
    }
    const int index = static_cast<int>(type);
    // The type is a bound field and may hold a number outside the table. Such a door does nothing
    // instead of reading past the array.
    if (index < 0 || index >= kRouteCount) {
        return;
    }
    const Route& route = Routes()[static_cast<size_t>(index)];
    DoorRun run{*this, *gm, UIManager::Instance()};
    // The gate is asked once, before the first action, so changes made by the actions cannot stop
    // a route halfway. A closed door without a refusal would stay silent.
    if (route.gate && !route.gate(run)) {
        if (route.refusal) {
            route.refusal(run);
        }
        return;
    }
    for (const Act& act : route.acts) {
        act(run);
    }
}

// Walks the player to a point out of sight. With the values below, in the tweens' time unit: the
// fade out takes 0 to 1, the move runs from 1.2 to 2.7, and the fade in from 2.7 to 3.7, when
// CompleteSmooth releases the status.
void QuestMovePlayer::MoveSmooth(Vector2 DstPos) {
    GameManager* gm = GameManager::Instance();
    GameObject* player = gm ? gm->Player.Get() : nullptr;
    if (!player) {
        return;
    }
    // Set only after the player is found, because the end of the tween chain is what releases it.
    // Locking before the early return would leave the game locked with no tween to unlock it.
    gm->gameStatus = GameManager::GameStatus::DO_FORCE;
    if (auto* sprite = player->GetComponent<SpriteRenderer>()) {
        // Only the visuals depend on the sprite. Without one the player still makes the move.
        tween::ColorTo(*sprite, Color{1, 1, 1, 0}, 1);
    }
    // The callback runs long after this call returns, so it holds a Ref and checks it in place of
    // capturing a bare this pointer.
    Ref<QuestMovePlayer> self = this;
    tween::Move(player->transform(), Vector3{DstPos.x, DstPos.y, 0}, 1.5f)
        .SetEase(Ease::Linear)
        .SetDelay(1.2f)
        .OnComplete([self] {
            if (QuestMovePlayer* door = self.Get()) {
                door->MoveSmoothCompleteColor();
            }
        });
}

// Second half of the stair walk, called when the move ends: it fades the player back in and then
// has CompleteSmooth unlock the game.
void QuestMovePlayer::MoveSmoothCompleteColor() {
    GameManager* gm = GameManager::Instance();
    GameObject* player = gm ? gm->Player.Get() : nullptr;
    auto* sprite = player ? player->GetComponent<SpriteRenderer>() : nullptr;
    if (!sprite) {
        // With no sprite there is no fade whose end could release the status, so it is released
        // right away.
        CompleteSmooth();
        return;
    }
    Ref<QuestMovePlayer> self = this;
    // Full white undoes the transparent white from MoveSmooth. The unlock waits for this fade, so
    // the player is fully visible before control returns.
    tween::ColorTo(*sprite, Color::white(), 1).OnComplete([self] {
        if (QuestMovePlayer* door = self.Get()) {
            door->CompleteSmooth();
        }
    });
}

// The counterpart of the DO_FORCE lock in MoveSmooth. It sets NOTING outright and does not restore
// the status from before the walk.
void QuestMovePlayer::CompleteSmooth() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->gameStatus = GameManager::GameStatus::NOTING;
    }
}

} // namespace vesk
