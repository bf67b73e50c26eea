/*
 * Runs checkpoints 0 to 24 in a small built scene and checks what they leave behind: room, fade
 * caption, spawn point, quest records, conversation variables and save keys. A test makes a
 * Part2Game, whose base builds the world and runs one frame so that the start-up restore happens
 * first. It then plants values the checkpoint should overwrite or keep, enters it by id or through
 * its own method, and reads the result from the managers, the dialogue database and the save
 * store. Loops build a new game per case, so nothing leaks between cases. The restore test alone
 * joins two games, through a shared data directory.
 */
#include "core/CheckpointTestScene.h"
#include "core/SavedCheckpoint.h"
#include "core/Serializer.h"
#include "core/checkpoints/CheckpointTables.h"
#include "platform/render/CameraFilters.h"
#include "platform/render/Renderers.h"
#include "presentation/CameraEffectController.h"
#include "presentation/languageController.h"
#include "publisher/framework/FrameworkContext.h"
#include "publisher/services/FirebaseNotificationContorller.h"

#include <map>

namespace vesk {
namespace {

using namespace testing;
using checkpoints::CheckpointRow;
using Room = GameManager::RoomPosition;
using Caption = languageController::SceneTextType;
using Status = GameManager::GameStatus;
using Point = Ref<Transform> TestCodeManager::*;
using TCM = TestCodeManager;

// The conversation quests and variables the rows of the prologue to Part 2 write.
constexpr const char* kPart2Database = R"({
  "settings": {"defaultLanguage": "ko", "languages": ["ko", "en"]},
  "quests": [
    {"name": "part1MainQuest", "State": "unassigned"},
    {"name": "PupOwnerQuest", "State": "unassigned"},
    {"name": "steeldoorPasswardQuest", "State": "unassigned"},
    {"name": "steeldoorPasswordQuest", "State": "unassigned"},
    {"name": "CoinQuest", "State": "unassigned"},
    {"name": "Part2PasswordQuest", "State": "unassigned"},
    {"name": "part2_subQuest", "State": "unassigned"}
  ],
  "variables": [
    {"name": "oldManIndex", "type": "int", "initial": 0},
    {"name": "warehouseManagerIndex", "type": "int", "initial": 0},
    {"name": "leverQuestItem_1", "type": "int", "initial": 5},
    {"name": "leverQuestItem_2", "type": "int", "initial": 5},
    {"name": "leverQuestItem_3", "type": "int", "initial": 5},
    {"name": "isBed", "type": "bool", "initial": false},
    {"name": "isRoomDoor", "type": "bool", "initial": false},
    {"name": "isShelf", "type": "bool", "initial": false},
    {"name": "ChurchPass", "type": "int", "initial": 0},
    {"name": "FarmPass", "type": "int", "initial": 0},
    {"name": "probe", "type": "int", "initial": 0}
  ]
})";

// A checkpoint game with the database above, a language table whose row r reads "row r" (so a
// fade's caption names its SceneTextType) and the analytics glue.
struct Part2Game : CheckpointGame {
    // The default writes 46 into the save before the scene starts, so the start-up restore changes
    // nothing and the test begins from the scene as built. Passing nullopt leaves GameIndex as the
    // store has it. The restore test depends on that, because the default would replace the saved
    // checkpoint before it could be read.
    explicit Part2Game(const std::filesystem::path* dir = nullptr,
                       std::optional<int> savedIndex = kNoCheckpoint)
        : CheckpointGame(dir, savedIndex) {
        // The base constructor has already run its frame here, so the start-up restore worked with
        // the smaller database of the base scene. Checkpoints a test enters afterwards find the
        // Part 2 quests and both pass variables.
        EXPECT_TRUE(Dialogue().LoadDatabase({{"part2.json", kPart2Database}}, {false}).ok);
        language = world.CreateObject("Language")->AddComponent<languageController>();
        // Emptied first so that list index and row number agree: the entry pushed at r = 37 must
        // sit at index 37 and read "row 37".
        language->LanguageList.clear();
        for (int r = 0; r < 500; ++r) {
            language->LanguageList.push_back("row " + std::to_string(r));
        }
        world.CreateObject("Firebase")->AddComponent<FirebaseNotificationContorller>();
    }
    // Follows the path Image/Text below the fade's view, the same objects the scene constructor
    // creates. An absent child gives an empty string, so a caption check fails on the comparison
    // instead of crashing.
    std::string Caption() const {
        GameObject* text = scene->ui->ScenesChangeView->FindChild("Image/Text");
        return text ? text->GetComponent<Text>()->text : std::string();
    }
    size_t Events(const char* name) { return FrameworkContext::Of(world).device().Analytics().Count(name); }

    languageController* language = nullptr;
};

// Both ends are included: Range(2, 7) gives 2, 3, 4, 5, 6, 7. A start above the end gives an empty
// list.
std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int r = from; r <= to; ++r) {
        out.push_back(r);
    }
    return out;
}

// The checkpoint table's ids for the prologue, Part 1 and Part 2, with the rooms each row marks
// visited.
struct Landing {
    int id;
    std::optional<Room> room; // empty: unchanged
    Caption caption;
    // A pointer to a member of TestCodeManager, because the table is built before any world
    // exists. It becomes a real spawn point only when applied to one run's tcm().
    Point spawn;
    int part;
    // Must be in ascending order, since the test collects the visited indexes from low to high and
    // compares the two lists element by element.
    std::vector<int> visited;
};

// Built on the first call and shared afterwards. Neighbouring rows often differ in a single
// column: 21 and 22 have the same visited rooms but land in the lamp town and the chapel, and 17
// has room 9 without room 8, which is why it spells out its list instead of using Range.
const std::vector<Landing>& Landings() {
    static const std::vector<Landing> table = {
        {0, Room::port, Caption::theShip, &TCM::marinaPosition, 0, {2}},
        {1, Room::ship, Caption::theShip, &TCM::ShipPosition, 0, {2}},
        {2, Room::room, Caption::startprision, &TCM::RoomPosition, 1, {2, 3}},
        {3, Room::room, Caption::FirstSleepPrision, &TCM::RoomPosition, 1, {2, 3}},
        {4, Room::room, Caption::FirstSleepPrision, &TCM::RoomPosition, 1, {2, 3}},
        {5, Room::seawork, Caption::secondDayPrison, &TCM::seaworkPosition, 1, {2, 3, 4}},
        {6, Room::seawork, Caption::oneYears, &TCM::seaworkPosition, 1, {2, 3, 4}},
        {7, Room::seawork, Caption::oneYears, &TCM::seaworkPosition, 1, {2, 3, 4}},
        {8, Room::seawork, Caption::oneYears, &TCM::seaworkPosition, 1, {2, 3, 4}},
        {9, Room::seawork, Caption::startGame_part1, &TCM::seaworkPosition, 1, {2, 3, 4}},
        {10, Room::vent, Caption::goLampTown, &TCM::VentPosition, 1, {2, 3, 4, 6}},
        {11, Room::wareHouse, Caption::Warehouse, &TCM::warehousePosition, 2, {2, 3, 4, 5, 6}},
        {12, std::nullopt, Caption::Warehouse, &TCM::warehousePosition, 2, {2, 3, 4, 5, 6}},
        {13, Room::lampTown, Caption::LampTown, &TCM::LampTownInitPos, 2, Range(2, 7)},
        {14, Room::lampTown, Caption::LampTown, &TCM::LampTownInitPos, 2, Range(2, 7)},
        {15, Room::lampTown, Caption::CrazyPopOwnmer, &TCM::LampTownInitPos, 2, Range(2, 7)},
        {16, Room::lampTown, Caption::CrazyPopOwnmer, &TCM::LampTownInitPos, 2, Range(2, 7)},
        {17,
         Room::lampTown,
         Caption::SpeacialSeaweedEnd,
         &TCM::DringEventPlayerPos,
         2,
         {2, 3, 4, 5, 6, 7, 9}},
        {18,
         Room::lampTown,
         Caption::SpeacialSeaweedEnd,
         &TCM::DringEventPlayerPos,
         2,
         {2, 3, 4, 5, 6, 7, 9}},
        {19, Room::Chapel, Caption::SpeacialSeaweedEnd, &TCM::ChapelPos, 2, Range(2, 10)},
        {20, Room::lampTown, Caption::DrunkMan, &TCM::DringEventPlayerPos, 2, Range(2, 10)},
        {21, Room::lampTown, Caption::DrunkMan, &TCM::DringEventPlayerPos, 2, Range(2, 10)},
        {22, Room::Chapel, Caption::Coin, &TCM::ChapelPos, 2, Range(2, 10)}, // the drinks not made
        {23, Room::lampTown, Caption::Password, &TCM::DringEventPlayerPos, 2, Range(2, 10)},
        {24, Room::Chapel, Caption::Password, &TCM::ChapelPos, 2, Range(2, 10)},
    };
    return table;
}

TEST(Checkpoints0to24, EveryRowIsThereAndLandsWhereThePartSays) {
    const auto& rows = checkpoints::PrologueToPart2Checkpoints();
    // Stops the test on a mismatch, because the ids below are used as indexes: with fewer than 25
    // rows, rows[24] would read past the end.
    ASSERT_EQ(rows.size(), 25u);
    for (const Landing& c : Landings()) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(rows[static_cast<size_t>(c.id)].id, c.id);
        Part2Game run;
        // A room that no row in the table lands in. Row 12 must leave it standing, which is what
        // value_or expects for its empty room; with the other rows it proves that the checkpoint
        // wrote the room itself.
        run.gm().roomPosition = Room::underWater;
        EnterCheckpoint(run, c.id, true);
        EXPECT_EQ(run.gm().GameIndex, c.id);
        EXPECT_EQ(run.gm().roomPosition, c.room.value_or(Room::underWater));
        EXPECT_TRUE(run.scene->Fading());
        EXPECT_EQ(run.Caption(), run.language->GetSecenChangeText(c.caption));
        // Compares the transform objects, not their coordinates, so a different point that
        // happened to lie at the same place would still fail.
        EXPECT_EQ(run.scene->ui->nextPos.Get(), (run.tcm().*c.spawn).Get());
        EXPECT_EQ(run.scene->ui->m_PartPosition, c.part);
        std::vector<int> visited;
        // The position in RoomCome is the room number, so the set entries turn into a list such as
        // 2, 3, 4 that can be compared with the table.
        for (size_t r = 0; r < run.gm().RoomCome.size(); ++r) {
            if (run.gm().RoomCome[r]) {
                visited.push_back(static_cast<int>(r));
            }
        }
        EXPECT_EQ(visited, c.visited);
    }
}

// A new game from an empty save (the start-up restore runs checkpoint 0), one checkpoint entered,
// the game closed; the next start restores that checkpoint from the save file alone, and the
// state it rebuilds is the one that was saved.
TEST(Checkpoints0to24, RestoringACheckpointFromItsSaveGivesBackTheSameState) {
    for (const CheckpointRow& row : checkpoints::PrologueToPart2Checkpoints()) {
        SCOPED_TRACE(std::string(row.method) + " (" + std::to_string(row.id) + ")");
        // Declared before both games so that it is destroyed after them: the directory is removed
        // only once no world is using it.
        TempDataDir dir;
        SavedCheckpoint entered;
        {
            Part2Game first(&dir.path, std::nullopt);
            ASSERT_EQ(first.gm().GameIndex, 0) << "an empty save starts at the marina";
            EnterCheckpoint(first, row.id, true);
            first.world.Frames(1);
            entered = CaptureSaved(first);
        }
        EXPECT_EQ(entered.index, row.id);
        // Again nullopt, so the constructor's own frame performs the restore from the file. No
        // checkpoint is entered by hand in this run.
        Part2Game second(&dir.path, std::nullopt);
        second.world.Frames(1);
        SavedCheckpoint restored = CaptureSaved(second);
        ExpectSameSaved(restored, entered);
    }
}

TEST(Checkpoints0to24, ThePrologueRestoresWithEveryStageAtZeroAndNoNotice) {
    for (int id : {0, 1}) {
        SCOPED_TRACE(id);
        Part2Game run(nullptr, id);
        GameManager& gm = run.gm();
        // The start-up restore has already run once at this point. A stage is moved to 2 so that
        // the zero expected below has to come from SetInit and cannot be left over from the start.
        gm.MemoryCardTutorial = 2;
        run.tcm().SetInit();
        EXPECT_EQ((std::vector<int>{gm.DroneTutorial, gm.BagTutorial, gm.MemoryCardTutorial}),
                  (std::vector<int>{0, 0, 0}));
        EXPECT_FALSE(gm.saveInit);
        EXPECT_TRUE(run.tcm().RoomOldMan->ActiveSelf());
        // Lets enough time pass for a notice that waits for the end of a fade. Without the advance
        // the check would pass simply because the notice had not appeared yet.
        run.world.Advance(4);
        EXPECT_FALSE(run.scene->ui->SaveUI->ActiveSelf());
    }
}

TEST(Checkpoints0to24, ThePrisonOpensWithInputLockedAndTheCameraEffectsOff) {
    Part2Game run;
    GameObject* camera = run.world.CreateObject("Camera");
    auto* effects = camera->AddComponent<CameraEffectController>();
    auto* wide = camera->AddComponent<WideScreenFilter>();
    // The filter has to be attached to the controller, and the controller to the GameManager,
    // before RoomStart runs: the test observes the effects being switched off through this one
    // filter.
    effects->wideScreenH = wide;
    run.gm().cameraEffectController = effects;
    // Starts from another status so that DO_FORCE below must have been set by RoomStart.
    run.gm().gameStatus = Status::NOTING;
    run.tcm().RoomStart();
    EXPECT_EQ(run.gm().gameStatus, Status::DO_FORCE);
    EXPECT_FALSE(wide->Enabled());
    EXPECT_TRUE(run.gm().saveInit);
    EXPECT_EQ(run.Dialogue().GetVariableInt("oldManIndex"), 0);
    // RoomStart is entered directly here, and the stored index shows that it is checkpoint 2. The
    // default of -1 keeps a missing key from looking like a valid id.
    EXPECT_EQ(run.Store().GetInt("GameIndex", -1), 2);
}

TEST(Checkpoints0to24, TheSeaweedWorkSendsItsAnalyticsEventWhateverTheResetMode) {
    for (bool resetMode : {false, true}) {
        SCOPED_TRACE(resetMode);
        Part2Game run;
        run.tcm().isResetQuestData = resetMode;
        run.Dialogue().SetVariable("probe", 3);
        run.tcm().CompleteSeaWeed();
        EXPECT_EQ(run.Events("Part_1_SeaweedQuestComplete"), 1u);
        // The planted 3 separates the two modes: a database reset brings probe back to its initial
        // 0, otherwise it stays 3. The event count and the values below are the same in both.
        EXPECT_EQ(run.Dialogue().GetVariableInt("probe"), resetMode ? 0 : 3);
        EXPECT_EQ(run.Dialogue().GetVariableInt("oldManIndex"), 5);
        EXPECT_FALSE(run.tcm().RoomOldMan->ActiveSelf());
        EXPECT_FALSE(run.tcm().SeaWorkManager->ActiveSelf());
    }
}

TEST(Checkpoints0to24, TheSeaworkMachineLooksSwitchedOffAtEightAndRunsFromNine) {
    struct Case {
        int id;
        const char* sprite;
    };
    // The ids stand on both sides of each change: 7 to 8 turns the broken sprite into the
    // switched-off one, 8 to 9 turns it on, and 10 and 24 show that later checkpoints keep it on.
    for (Case c : {Case{7, "PensBrokenInit"}, Case{8, "PensOff"}, Case{9, "PensOn"}, Case{10, "PensOn"},
                   Case{24, "PensOn"}}) {
        SCOPED_TRACE(c.id);
        Part2Game run;
        auto* pens = run.world.CreateObject("Pens")->AddComponent<SpriteRenderer>();
        run.scene->ui->pensObject = pens;
        EnterCheckpoint(run, c.id, true);
        EXPECT_EQ(pens->sprite, c.sprite);
    }
}

TEST(Checkpoints0to24, TheLeverQuestRowsWriteTheirItemsAndMainQuest) {
    struct Case {
        int id;
        const char* mainQuest;
    };
    for (Case c : {Case{8, "grantable"}, Case{9, "success"}, Case{10, "success"}}) {
        SCOPED_TRACE(c.id);
        Part2Game run;
        // Planted so that taking the parts back is visible: checkpoint 8 must turn the spoon count
        // from 1 to 0, while 9 and 10 must leave it at 1.
        run.gm().data.spoon = run.gm().data.stringline = run.gm().data.Brokenparts = 1;
        run.Dialogue().SetVariable("isBed", true);
        EnterCheckpoint(run, c.id, true);
        EXPECT_EQ(run.Dialogue().GetQuestState("part1MainQuest"), c.mainQuest);
        EXPECT_EQ(run.Dialogue().GetVariableInt("oldManIndex"), 7);
        EXPECT_FALSE(run.Dialogue().GetVariableBool("isBed"));
        // The item starts at 5 in the database, so reading 1 shows that the row wrote it after any
        // reset.
        EXPECT_EQ(run.Dialogue().GetVariableInt("leverQuestItem_2"), 1);
        // Only the lever items' checkpoint takes the found parts back.
        EXPECT_EQ(run.gm().data.spoon, c.id == 8 ? 0 : 1);
        // Only checkpoint 10 of these three scales the player; the negative x also mirrors the
        // figure. The other two leave the scale of 1 it was created with.
        EXPECT_EQ(run.gm().Player->transform().localScale.x, c.id == 10 ? -4.f : 1.f);
    }
}

TEST(Checkpoints0to24, TheCoinsLandInLampTownOnlyWithTheDrinksMadeAndAFade) {
    struct Case {
        int drinks;
        bool bInit;
        Room room;
        Point spawn; // null: no fade
    };
    // Both conditions are needed. Three drinks with a fade land in the lamp town; two drinks with
    // a fade land in the chapel; three drinks without a fade also give the chapel, and then no
    // view opens and no spawn point is checked.
    const Case cases[] = {
        {3, true, Room::lampTown, &TCM::DringEventPlayerPos},
        {2, true, Room::Chapel, &TCM::ChapelPos},
        {3, false, Room::Chapel, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.drinks) + (c.bInit ? " with a fade" : " from the keypad"));
        Part2Game run;
        run.gm().veskData.steelManDrinkCount = c.drinks;
        run.tcm().GetCoins(c.bInit);
        EXPECT_EQ(run.gm().roomPosition, c.room);
        EXPECT_EQ(run.scene->Fading(), c.spawn != nullptr);
        // With bInit the notice waits for the fade's end (the re-applied milestones show theirs).
        EXPECT_EQ(run.gm().saveInit, c.bInit);
        if (c.spawn) {
            EXPECT_EQ(run.scene->ui->nextPos.Get(), (run.tcm().*c.spawn).Get());
        }
        EXPECT_EQ(run.gm().veskData.strCoinQuest, "success");
        EXPECT_EQ(run.Dialogue().GetQuestState("CoinQuest"), "success");
        // The stored room must agree with the one in memory, or the next start would restore a
        // different place from the one the player was left in.
        EXPECT_EQ(run.Store().GetInt("RoomPos", -1), static_cast<int>(c.room));
    }
}

TEST(Checkpoints0to24, ThePasswordQuestKeepsBothPassesOrNeither) {
    struct Case {
        int church, farm;
        int bagStage, churchAfter, farmAfter;
    };
    // The bag stage follows the passes: 1/1 keeps both and gives stage 2, while 1/0 and 0/1 lose
    // the single pass and end like 0/0 with stage 0. The drone stage is 2 in all four.
    for (Case c : {Case{1, 1, 2, 1, 1}, Case{1, 0, 0, 0, 0}, Case{0, 1, 0, 0, 0}, Case{0, 0, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.church) + "/" + std::to_string(c.farm));
        Part2Game run;
        run.gm().data.ChurchPass = c.church;
        run.gm().data.FarmPass = c.farm;
        run.tcm().GetPart2SteelDoorPasswordQuest(true);
        EXPECT_EQ(run.gm().BagTutorial, c.bagStage);
        EXPECT_EQ(run.gm().DroneTutorial, 2);
        EXPECT_EQ(run.gm().data.ChurchPass, c.churchAfter);
        EXPECT_EQ(run.gm().data.FarmPass, c.farmAfter);
        EXPECT_EQ(run.gm().veskData.steelManDrinkCount, 3) << "the drinks are made again";
        EXPECT_EQ(run.gm().veskData.Part2PasswordQuest, "active");
        EXPECT_EQ(run.Dialogue().GetQuestState("Part2PasswordQuest"), "active");
        EXPECT_EQ(run.gm().roomPosition, Room::lampTown);
    }
}

TEST(Checkpoints0to24, TheSubQuestGivesBothPassesAndEveryTutorial) {
    Part2Game run;
    // No pass is planted beforehand, in contrast to the password quest above, so both ones below
    // are given by this checkpoint.
    run.tcm().GetPart2SubQuest(true);
    GameManager& gm = run.gm();
    EXPECT_EQ((std::vector<int>{gm.DroneTutorial, gm.BagTutorial, gm.MemoryCardTutorial}),
              (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(gm.data.ChurchPass, 1);
    EXPECT_EQ(gm.data.FarmPass, 1);
    EXPECT_EQ(gm.veskData.part2_subQuest, "active");
    EXPECT_EQ(run.Dialogue().GetQuestState("part2_subQuest"), "active");
    EXPECT_EQ(gm.veskData.strSteeldoorPasswordQuest, "success");
    EXPECT_FALSE(gm.veskData.steelKeeperPos);
    EXPECT_EQ(gm.roomPosition, Room::Chapel);
}

TEST(Checkpoints0to24, LampTownRowsWriteTheirQuestsAndPlaceTheManager) {
    struct Case {
        int id;
        const char* pupOwner;
        const char* steelDoor; // record and the conversation's "steeldoorPasswardQuest"
        const char* coin;
        bool keeperMoved;
        const char* specialSeaweed;
    };
    // The columns move forward with the story, apart from keeperMoved, which is true from 20 to 22
    // and false again from 23, where the steel door quest becomes a success.
    const Case cases[] = {
        {13, "unassigned", "unassigned", "unassigned", false, "unassigned"},
        {14, "active", "unassigned", "unassigned", false, "unassigned"},
        {15, "success", "unassigned", "unassigned", false, "unassigned"},
        {17, "success", "unassigned", "unassigned", false, "success"},
        {18, "success", "unassigned", "unassigned", false, "success"},
        {19, "success", "active", "unassigned", false, "success"},
        {20, "success", "active", "unassigned", true, "success"},
        {21, "success", "active", "active", true, "success"},
        {22, "success", "active", "success", true, "success"},
        {23, "success", "success", "success", false, "success"},
        {24, "success", "success", "success", false, "success"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Part2Game run;
        Transform& manager = run.gm().warehouseManager->transform();
        // Set to ones so that the mirrored scale of -4, 4, 4 expected below can only come from the
        // checkpoint.
        manager.localScale = {1, 1, 1};
        EnterCheckpoint(run, c.id, true);
        GameManager& gm = run.gm();
        EXPECT_EQ(run.Dialogue().GetQuestState("PupOwnerQuest"), c.pupOwner);
        EXPECT_EQ(gm.veskData.strSteeldoorPasswordQuest, c.steelDoor);
        EXPECT_EQ(run.Dialogue().GetQuestState("steeldoorPasswardQuest"), c.steelDoor);
        EXPECT_EQ(gm.veskData.strCoinQuest, c.coin);
        EXPECT_EQ(gm.veskData.steelKeeperPos, c.keeperMoved);
        EXPECT_EQ(gm.veskData.SpeacialSeaweedQuest, c.specialSeaweed);
        EXPECT_EQ(run.Dialogue().GetVariableInt("warehouseManagerIndex"), 2);
        EXPECT_EQ(gm.gameStatus, Status::NOTING);
        EXPECT_EQ(manager.position(), run.tcm().warehouseMangerNextPos->position());
        EXPECT_EQ(manager.localScale, (Vector3{-4, 4, 4}));
        // Rows 13 to 15 are left out because this test does not fix the manager's quest for them;
        // the reset mode test below checks 13 and 15, where a fresh record makes the value
        // certain.
        if (c.id >= 17) {
            EXPECT_EQ(gm.veskData.strManagerQuset, "success");
        }
    }
}

TEST(Checkpoints0to24, InResetModeTheManagersQuestIsSeededByTheRow) {
    struct Case {
        int id;
        const char* managerQuest;
    };
    for (Case c : {Case{13, "active"}, Case{15, "active"}, Case{19, "success"}, Case{24, "success"}}) {
        SCOPED_TRACE(c.id);
        Part2Game run;
        // A quest that the checkpoint should not carry over. Its return to "unassigned" proves
        // that the whole record was replaced, and that the manager's quest was then written into
        // the new one.
        run.gm().veskData.fruitQuest = "active";
        // Has to be set before the checkpoint is entered, since the choice between the old record
        // and a fresh one is made while it runs.
        run.tcm().isResetQuestData = true;
        EnterCheckpoint(run, c.id, true);
        EXPECT_EQ(run.gm().veskData.strManagerQuset, c.managerQuest);
        EXPECT_EQ(run.gm().veskData.fruitQuest, "unassigned") << "a fresh quest record";
    }
}

} // namespace
} // namespace vesk
