/*
 * Enters checkpoints in a test game and compares the result with the tables that describe them.
 * AllRows and FlagsOf turn the tables into cases, so a new row is picked up by the table-driven
 * tests; other tests spell out single checkpoints with fixed numbers. Each of these cases builds
 * its own CheckpointGame, sets values the checkpoint must change or leave, enters it by id or by a
 * direct call, and reads the managers, the conversation database or the save file. The last two
 * tests build no game and check the tables and the method list themselves.
 */
#include "core/checkpoints/CheckpointRecipe.h"
#include "core/CheckpointTestScene.h"
#include "core/Serializer.h"
#include "core/checkpoints/CheckpointTables.h"

#include <algorithm>
#include <set>

namespace vesk {
namespace {

using namespace testing;
using checkpoints::CheckpointRow;
using checkpoints::Step;

// Joins the tables into one list of pointers to the rows themselves, not copies, in table order;
// FindCheckpointRow hands out the same addresses.
std::vector<const CheckpointRow*> AllRows() {
    std::vector<const CheckpointRow*> rows;
    for (const auto* table : checkpoints::CheckpointTables()) {
        for (const CheckpointRow& row : *table) {
            rows.push_back(&row);
        }
    }
    return rows;
}

// A method that takes a flag is entered both ways. One without a flag, or an id with no method,
// gives the single value true, so a size of 1 marks a row that has no false variant.
std::vector<bool> FlagsOf(const CheckpointRow& row) {
    const checkpoints::CheckpointMethod* method = checkpoints::FindCheckpointMethod(row.id);
    return method && method->withFlag ? std::vector<bool>{true, false} : std::vector<bool>{true};
}

TEST(CheckpointRecipe, AfterEveryCheckpointTheSaveFileHoldsTheWholeSaveAndItsId) {
    for (const CheckpointRow* row : AllRows()) {
        if (!row->saves) {
            continue;
        }
        for (bool bInit : FlagsOf(*row)) {
            SCOPED_TRACE(std::string(row->method) + (bInit ? "(true)" : "(false)"));
            // A fresh folder for each flag value, so a key left by one run cannot satisfy the
            // next.
            TempDataDir dir;
            int room = 0;
            {
                CheckpointGame run(&dir.path, kNoCheckpoint);
                EnterCheckpoint(run, row->id, bInit);
                room = static_cast<int>(run.gm().roomPosition);
                run.world.Frames(1);
            }
            TestWorld reader;
            reader.Context<StorageOptions>().dataDirectory = dir.path;
            SaveStore& file = SaveManager::Store(reader);
            for (const char* key :
                 {"QuestCoinList", "RoomCome", "DroneTutorial", "BagTutorial", "QuestTutorial", "veskData",
                  "MemoryData", "RoomPos", "GameIndex", "VeskBGM", "isSpeacialEnding"}) {
                EXPECT_TRUE(file.KeyExists(key)) << key;
            }
            // The fallback -1 is no checkpoint's id, so a missing key fails instead of passing as
            // checkpoint 0.
            EXPECT_EQ(file.GetInt("GameIndex", -1), row->id);
            EXPECT_EQ(file.GetInt("RoomPos", -1), room);
            EXPECT_TRUE(Serializer::Deserialize(file.GetString("veskData")).has_value());
            EXPECT_TRUE(Serializer::DeserializeData(file.GetString("MemoryData")).has_value());
        }
    }
}

TEST(CheckpointRecipe, WithoutInitTheNoticeShowsAtOnceAndNothingMoves) {
    for (const CheckpointRow* row : AllRows()) {
        if (!row->caption || FlagsOf(*row).size() == 1) {
            continue;
        }
        SCOPED_TRACE(row->method);
        CheckpointGame run(nullptr, kNoCheckpoint);
        // The place and saveInit are set to values that give a change away: the player must stay
        // at -7, while saveInit must turn false.
        run.gm().Player->transform().localPosition = {-7, 0, 0};
        run.gm().saveInit = true;
        EnterCheckpoint(run, row->id, false);
        EXPECT_FALSE(run.scene->Fading());
        EXPECT_TRUE(run.scene->ui->SaveUI->ActiveSelf());
        EXPECT_FALSE(run.gm().saveInit);
        // Long enough for a fade that had started after all to finish and move the player.
        run.world.Advance(4);
        EXPECT_EQ(run.gm().Player->transform().position(), (Vector3{-7, 0, 0}));
        EXPECT_EQ(run.gm().GameIndex, row->id);
    }
}

TEST(CheckpointRecipe, StepsRunInTheRowsOrderWithTheirWrites) {
    CheckpointGame run(nullptr, kNoCheckpoint);
    run.tcm().isResetQuestData = true;
    // Start-up has made its own sync call, which would otherwise lead the list compared below.
    run.tcm().placeholderCalls.clear();
    run.gm().gameStatus = GameManager::GameStatus::DO_FORCE;
    run.tcm().SetSpeacialSeaweedQuest(true);
    // The fresh record's own sync, the milestone (with its own sync) before the preset, then the
    // checkpoint's sync.
    EXPECT_EQ(run.tcm().placeholderCalls,
              (std::vector<std::string>{"CheckDialogueData", "GetSeaweedJuice", "CheckDialogueData",
                                        "SetPart1", "CheckDialogueData"}));
    GameManager& gm = run.gm();
    EXPECT_EQ(gm.gameStatus, GameManager::GameStatus::NOTING);
    EXPECT_EQ((std::vector<int>{gm.DroneTutorial, gm.BagTutorial, gm.MemoryCardTutorial}),
              (std::vector<int>{2, 0, 2}));
    EXPECT_EQ(run.Dialogue().GetVariableInt("warehouseManagerIndex"), 2);
    EXPECT_EQ(run.Dialogue().GetQuestState("PupOwnerQuest"), "success");
    EXPECT_EQ(gm.roomPosition, GameManager::RoomPosition::lampTown);
    EXPECT_TRUE(run.scene->Fading());
    EXPECT_TRUE(gm.saveInit);
}

TEST(CheckpointRecipe, TheWarehouseManagerGoesToTheRowsPoint) {
    struct Case {
        int id;
        // A pointer to member, as each case builds a new TestCodeManager and the point is looked
        // up in that one.
        Ref<Transform> TestCodeManager::*point;
        Vector3 scale;
    };
    const Case cases[] = {
        {11, &TestCodeManager::warehouseManagerPosition, {4, 4, 4}},
        {12, &TestCodeManager::warehouseMangerStorePosition, {1, 2, 3}}, // scale kept
        {16, &TestCodeManager::warehouseMangerNextPos, {-4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CheckpointGame run(nullptr, kNoCheckpoint);
        Transform& manager = run.gm().warehouseManager->transform();
        // A scale that none of the cases sets: row 12 must leave it at {1, 2, 3}, while rows 11
        // and 16 overwrite it, 16 with a negative x that mirrors the figure.
        manager.localScale = {1, 2, 3};
        EnterCheckpoint(run, c.id, true);
        EXPECT_EQ(manager.position(), (run.tcm().*c.point)->position());
        EXPECT_EQ(manager.localScale, c.scale);
    }
}

TEST(CheckpointRecipe, ScenesObjectsAndOldManIndexPerRow) {
    struct Case {
        int id;
        bool oldManShown;
        bool seaWorkManagerShown;
        int oldManIndex;
        int memoryStage;
    };
    for (Case c : {Case{3, true, false, 2, 2}, Case{5, false, true, 4, 2}}) {
        SCOPED_TRACE(c.id);
        CheckpointGame run(nullptr, kNoCheckpoint);
        run.tcm().RoomOldMan->SetActive(!c.oldManShown);
        run.tcm().SeaWorkManager->SetActive(c.seaWorkManagerShown);
        EnterCheckpoint(run, c.id, true);
        EXPECT_EQ(run.tcm().RoomOldMan->ActiveSelf(), c.oldManShown);
        EXPECT_EQ(run.tcm().SeaWorkManager->ActiveSelf(), c.seaWorkManagerShown);
        EXPECT_EQ(run.Dialogue().GetVariableInt("oldManIndex"), c.oldManIndex);
        EXPECT_EQ(run.gm().MemoryCardTutorial, c.memoryStage);
    }
}

TEST(CheckpointRecipe, WritesGuardedByTheEntryOrByAReset) {
    struct StageCase {
        bool bInit;
        std::vector<int> stages; // drone, bag, memory card
        bool noticeNow;
    };
    // Checkpoint 4 sets the stages only when it fades (not from the drone puzzle).
    for (const StageCase& c : {StageCase{true, {2, 0, 2}, false}, StageCase{false, {1, 1, 1}, true}}) {
        SCOPED_TRACE(c.bInit);
        CheckpointGame run(nullptr, kNoCheckpoint);
        GameManager& gm = run.gm();
        // Ones differ from both 2 and 0, so {1, 1, 1} afterwards means that nothing wrote the
        // stages.
        gm.DroneTutorial = gm.BagTutorial = gm.MemoryCardTutorial = 1;
        run.tcm().DroneMake(c.bInit);
        EXPECT_EQ((std::vector<int>{gm.DroneTutorial, gm.BagTutorial, gm.MemoryCardTutorial}), c.stages);
        EXPECT_EQ(run.scene->ui->SaveUI->ActiveSelf(), c.noticeNow);
    }
    struct LeverCase {
        bool resetMode;
        int leverItems;
    };
    // Checkpoint 7 zeroes the lever items right after a database reset, which only reset mode makes.
    for (LeverCase c : {LeverCase{false, 1}, LeverCase{true, 0}}) {
        SCOPED_TRACE(c.resetMode);
        CheckpointGame run(nullptr, kNoCheckpoint);
        for (const char* item : {"leverQuestItem_1", "leverQuestItem_2", "leverQuestItem_3"}) {
            run.Dialogue().SetVariable(item, 1);
        }
        run.tcm().isResetQuestData = c.resetMode;
        // The flag is false in both cases, so reset mode alone decides: the items set to 1 above
        // stay 1 without it and drop to 0 with it. The shelf and the quest are written either way.
        run.tcm().Part1MainQUest(false);
        for (const char* item : {"leverQuestItem_1", "leverQuestItem_2", "leverQuestItem_3"}) {
            EXPECT_EQ(run.Dialogue().GetVariableInt(item), c.leverItems) << item;
        }
        EXPECT_TRUE(run.Dialogue().GetVariableBool("isShelf"));
        EXPECT_EQ(run.Dialogue().GetQuestState("part1MainQuest"), "active");
    }
}

// The tables are data that later rows join: these hold for every row.
TEST(CheckpointTables, RowsAreSortedNamedAndEveryWriteHasItsStep) {
    // Shared by the tables, so an id used in two of them is caught; the sort check alone would
    // also let equal neighbours pass.
    std::set<int> seen;
    for (const auto* table : checkpoints::CheckpointTables()) {
        EXPECT_TRUE(
            std::is_sorted(table->begin(), table->end(),
                           [](const CheckpointRow& a, const CheckpointRow& b) { return a.id < b.id; }));
        for (const CheckpointRow& row : *table) {
            SCOPED_TRACE(row.id);
            EXPECT_TRUE(seen.insert(row.id).second) << "one row per id";
            const checkpoints::CheckpointMethod* method = checkpoints::FindCheckpointMethod(row.id);
            ASSERT_NE(method, nullptr);
            EXPECT_EQ(method->name, row.method);
            EXPECT_EQ(checkpoints::FindCheckpointRow(row.id), &row);
            std::span<const Step> order = row.order.empty() ? checkpoints::RecipeOrder() : row.order;
            std::set<Step> steps(order.begin(), order.end());
            EXPECT_EQ(steps.size(), order.size()) << "a step runs once";
            for (const checkpoints::Write& w : row.writes) {
                // A write hangs on the step it follows, so one tied to a step outside the order
                // would have no point at which to run.
                EXPECT_TRUE(steps.count(w.after)) << "write after step " << static_cast<int>(w.after);
            }
            // A row with a caption fades, so it needs a place to put the player and a part from 0
            // to 8 to show.
            if (row.caption) {
                EXPECT_NE(row.spawn, nullptr);
                EXPECT_GE(row.part, 0);
                EXPECT_LE(row.part, 8);
            }
        }
    }
}

TEST(CheckpointTables, EveryCheckpointIdIsCallableByItsName) {
    auto methods = checkpoints::CheckpointMethods();
    // Adding or removing a checkpoint method means changing this number too.
    EXPECT_EQ(methods.size(), 98u);
    EXPECT_TRUE(std::is_sorted(methods.begin(), methods.end(),
                               [](const auto& a, const auto& b) { return a.id < b.id; }));
    for (const auto& m : methods) {
        // Looks the method up by name at run time and compares its argument kind, so a renamed
        // method or a changed flag that the list does not follow shows here.
        const MethodInfo* bound = TestCodeManager::StaticClass().FindMethod(m.name);
        ASSERT_NE(bound, nullptr) << m.name;
        EXPECT_EQ(bound->arg, m.withFlag ? ArgKind::Bool : ArgKind::None) << m.name;
    }
    for (int id : {13, 505, 699}) {
        EXPECT_NE(checkpoints::FindCheckpointMethod(id), nullptr) << id;
    }
    EXPECT_EQ(checkpoints::FindCheckpointMethod(13)->name, "WarehouseManagerGetQuest");
    EXPECT_EQ(checkpoints::FindCheckpointMethod(503), nullptr);
}

} // namespace
} // namespace vesk
