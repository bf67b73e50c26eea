// Chapter restart: wipes the progress back to the first checkpoint of a chapter while keeping what
// the player earned across play-throughs (endings, cards, settings, hints).

#include "core/GameManager.h"

#include "chapters/early/FactoryManagerController.h"
#include "core/TestCodeManager.h"
#include "core/checkpoints/CheckpointMethods.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Renderers.h"
#include "platform/tween/Tweens.h"
#include "world/PlayerController.h"

#include <span>
#include <string>

namespace vesk {

namespace {

using Room = GameManager::RoomPosition;
using Item = int GameManagerData::*;
using D = GameManagerData;

// What each restart entry prepares before its checkpoint runs.
struct RestartEntry {
    // RestartChapter overwrites the manager's three tutorial fields with these. The bag value
    // differs from the other two in entry 2 alone, which holds {2, 2, 0}.
    int memoryCardTutorial, droneTutorial, bagTutorial;
    // The spans view arrays and own nothing, so an entry must point at arrays with static storage,
    // as the constexpr lists below have. An empty span simply skips its loop.
    std::span<const Room> rooms;
    Room room;
    // Cleared items are written as 0 first and given items as 1 afterwards, so an item named in
    // both lists would end up as 1.
    std::span<const Item> cleared;
    std::span<const Item> given;
    // The prologue starts from a second fresh quest record.
    bool freshRecordAgain;
    // Part 2 records its id before the checkpoint does.
    int gameIndexFirst;
    int checkpoint;
};

// Each chapter's list repeats the previous one and adds to it, because RestartChapter zeroes
// RoomCome first and no visited mark carries over. The room an entry restarts in is left out of
// its own list: part 1 marks ship and starts in room.
constexpr Room kPart1Rooms[] = {Room::ship};
constexpr Room kPart2Rooms[] = {Room::ship, Room::room, Room::seawork, Room::vent};
constexpr Room kPart3Rooms[] = {Room::ship,          Room::room,      Room::seawork,
                                Room::vent,          Room::wareHouse, Room::lampTown,
                                Room::hardwareStore, Room::Chapel,    Room::steeldoor};
constexpr Room kPart4Rooms[] = {Room::ship,
                                Room::room,
                                Room::seawork,
                                Room::vent,
                                Room::wareHouse,
                                Room::lampTown,
                                Room::hardwareStore,
                                Room::Chapel,
                                Room::steeldoor,
                                Room::Domitory,
                                Room::Storage,
                                Room::FarmManagerRoom,
                                Room::FarmManagerRoom_H,
                                Room::orchard,
                                Room::Farm,
                                Room::SkytownWareHouse};

// These are pointers to members, so one loop can reset whichever fields an entry names. The
// prologue and part 1 clear this full set of 22.
constexpr Item kStoryItems[] = {&D::spoon,          &D::stringline,    &D::Brokenparts,    &D::Letter,
                                &D::ChurchPass,     &D::FarmPass,      &D::wateringCan,    &D::Map,
                                &D::Accesscard,     &D::FactoryBrooch, &D::engineerBrooch, &D::slpeepingJuice,
                                &D::Juice,          &D::sleepingpill,  &D::FactoryPill,    &D::isChoiceMember,
                                &D::SubmarinKey,    &D::FulltimeFamer, &D::Drug,           &D::isEscapeShip,
                                &D::Lamptownbrooch, &D::PillRecipe};
// The story items without spoon, stringline and Brokenparts, which the item loops therefore leave
// at their current values when part 2 restarts.
constexpr Item kPart2Cleared[] = {
    &D::Letter,      &D::ChurchPass,     &D::FarmPass,       &D::wateringCan,    &D::Map,
    &D::Accesscard,  &D::FactoryBrooch,  &D::engineerBrooch, &D::isChoiceMember, &D::slpeepingJuice,
    &D::FactoryPill, &D::Juice,          &D::sleepingpill,   &D::SubmarinKey,    &D::FulltimeFamer,
    &D::Drug,        &D::Lamptownbrooch, &D::isEscapeShip,   &D::PillRecipe};
// Four fewer than the part 2 list: ChurchPass and FarmPass are set to 1 through kPart3Given
// instead, while Letter and Lamptownbrooch are in neither list and are not touched by the item
// loops.
constexpr Item kPart3Cleared[] = {
    &D::wateringCan,    &D::Map,           &D::Accesscard,     &D::FactoryBrooch, &D::engineerBrooch,
    &D::isChoiceMember, &D::FactoryPill,   &D::slpeepingJuice, &D::Juice,         &D::sleepingpill,
    &D::SubmarinKey,    &D::FulltimeFamer, &D::PillRecipe,     &D::Drug,          &D::isEscapeShip};
constexpr Item kPart3Given[] = {&D::ChurchPass, &D::FarmPass};
// wateringCan, Map and Accesscard leave the part 3 list here and move to kPart4Given. An item
// moved from one list to the other has to change in both places.
constexpr Item kPart4Cleared[] = {&D::FactoryBrooch,  &D::engineerBrooch, &D::slpeepingJuice,
                                  &D::Juice,          &D::sleepingpill,   &D::SubmarinKey,
                                  &D::isChoiceMember, &D::FulltimeFamer,  &D::Drug,
                                  &D::FactoryPill,    &D::PillRecipe,     &D::isEscapeShip};
constexpr Item kPart4Given[] = {&D::ChurchPass, &D::FarmPass, &D::wateringCan, &D::Map, &D::Accesscard};

// Marks an unused gameIndexFirst. It is negative because 0 is itself a checkpoint number, the one
// entry 0 runs.
constexpr int kNoIndex = -1;

// The entry number is the row index, so reordering rows changes which chapter a button starts.
// Entry 3, for example, restarts in skytown and runs checkpoint 25. Rows must match
// kRestartEntries: with too few initialisers the array still compiles and the remaining rows are
// zeroed.
const RestartEntry kEntries[GameManager::kRestartEntries] = {
    {0, 0, 0, {}, Room::port, kStoryItems, {}, true, kNoIndex, 0},
    {0, 0, 0, kPart1Rooms, Room::room, kStoryItems, {}, false, kNoIndex, 2},
    {2, 2, 0, kPart2Rooms, Room::wareHouse, kPart2Cleared, {}, false, 11, 11},
    {2, 2, 2, kPart3Rooms, Room::skytown, kPart3Cleared, kPart3Given, false, kNoIndex, 25},
    {2, 2, 2, kPart4Rooms, Room::factory, kPart4Cleared, kPart4Given, false, kNoIndex, 34},
    // The sea escape has two entries on the panel; both lead to the same checkpoint.
    {2, 2, 2, kPart4Rooms, Room::factory, kPart4Cleared, kPart4Given, false, kNoIndex, 501},
    {2, 2, 2, kPart4Rooms, Room::factory, kPart4Cleared, kPart4Given, false, kNoIndex, 501},
};

// Uses the room's enum value as the index and grows the list when it is too short. With 3 slots
// and a room value of 5 it resizes to 6, fills the new slots with 0 and sets slot 5 to 1.
void MarkVisited(std::vector<int>& rooms, Room room) {
    auto r = static_cast<size_t>(room);
    if (r >= rooms.size()) {
        rooms.resize(r + 1, 0);
    }
    rooms[r] = 1;
}

} // namespace

void GameManager::BindRestart(ClassBuilder& b) {
    b.Method("RestartChapter", &GameManager::RestartChapter);
}

// Works in layers: general progress is wiped, the entry's rooms and items are written on top, and
// the checkpoint runs last on the finished state. Moving a wipe below the entry's writes would
// erase them.
void GameManager::RestartChapter(int entry) {
    // Checked before anything is changed, so a refused entry leaves the progress as it was and
    // does not reach the table lookup.
    if (!IsRestartEntry(entry)) {
        world().log().Warning("No chapter restart entry " + std::to_string(entry));
        return;
    }
    const RestartEntry& e = kEntries[entry];

    // The values go to 0 but the lists keep their length.
    std::fill(QuestCoinList.begin(), QuestCoinList.end(), 0);
    std::fill(RoomCome.begin(), RoomCome.end(), 0);

    if (GameObject* player = Player.Get()) {
        auto* sprite = player->GetComponent<SpriteRenderer>();
        if (!sprite) {
            sprite = player->GetComponentInChildren<SpriteRenderer>(true);
        }
        if (sprite) {
            tween::ColorTo(*sprite, Color::white(), 1);
        }
    }
    if (PlayerController* pc = playerController.Get()) {
        pc->isFollowAnchor = false;
    }
    if (GameObject* fm = FactoryManager.Get()) {
        if (auto* controller = fm->GetComponent<FactoryManagerController>()) {
            controller->isStartMove = false;
        }
    }
    ChangeCamera(Player.Get(), true);

    // A scene cut short by the restart may have left another status behind. NOTING is the value
    // that scenes such as LeverEventRoutine restore when they finish.
    gameStatus = GameStatus::NOTING;
    veskData.Part5_1EventCount = 0;
    veskData.Part5_2EventCount = 0;
    data.DroneBook = 0;
    ResetQuestData();
    data.isShootPoolGuard = false;
    data.isDeadGateKeeper = false;
    data.isBindGateKeeper = false;

    MemoryCardTutorial = e.memoryCardTutorial;
    DroneTutorial = e.droneTutorial;
    BagTutorial = e.bagTutorial;
    for (Room room : e.rooms) {
        MarkVisited(RoomCome, room);
    }
    roomPosition = e.room;
    // For &D::Map this writes data.Map = 0.
    for (Item item : e.cleared) {
        data.*item = 0;
    }
    for (Item item : e.given) {
        data.*item = 1;
    }
    // Only entry 0 asks for this, and it comes after the item loops.
    if (e.freshRecordAgain) {
        ResetQuestData();
    }
    // Only entry 2 sets this, so GameIndex is already 11 when checkpoint 11 runs.
    if (e.gameIndexFirst != kNoIndex) {
        GameIndex = e.gameIndexFirst;
    }

    TestCodeManager* tcm = TestCodeManager::Instance();
    if (!tcm) {
        world().log().Warning("Chapter restart without the checkpoint engine");
        return;
    }
    // Set before Invoke, so the flag is in place while the checkpoint runs. A number that
    // FindCheckpointMethod does not know ends the restart here with the progress already reset.
    tcm->isResetQuestData = true;
    if (const checkpoints::CheckpointMethod* method = checkpoints::FindCheckpointMethod(e.checkpoint)) {
        method->Invoke(*tcm, true);
    }
}

} // namespace vesk
