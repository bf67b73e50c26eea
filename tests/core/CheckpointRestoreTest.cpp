#include "core/CheckpointTestScene.h"
#include "core/SavedCheckpoint.h"
#include "core/Serializer.h"
#include "core/checkpoints/CheckpointTables.h"

#include <set>

namespace vesk {
namespace {

using namespace testing;
using checkpoints::CheckpointRow;

std::vector<const CheckpointRow*> RowsWithFade() {
    std::vector<const CheckpointRow*> rows;
    for (const auto* table : checkpoints::CheckpointTables()) {
        for (const CheckpointRow& row : *table) {
            if (row.caption) {
                rows.push_back(&row);
            }
        }
    }
    return rows;
}

// Saves `index` with a visited room and a room in one run; the next run starts from it. Returns
// the saved quest record.
std::string SaveRun(const std::filesystem::path& dir, int index) {
    CheckpointGame run(&dir, kNoCheckpoint);
    run.gm().RoomCome[40] = 1;
    run.gm().roomPosition = GameManager::RoomPosition::Chapel;
    run.gm().veskData.fruitQuest = "active";
    run.gm().GameIndex = index;
    run.gm().SaveData();
    run.world.Frames(1);
    return run.Store().GetString("veskData");
}

TEST(CheckpointRestore, TheSavedCheckpointRunsAtStartUpWithItsFade) {
    for (const CheckpointRow* row : RowsWithFade()) {
        SCOPED_TRACE(row->method);
        TempDataDir dir;
        SaveRun(dir.path, row->id);

        CheckpointGame run(&dir.path);
        GameManager& gm = run.gm();
        UIManager& ui = *run.scene->ui;
        EXPECT_EQ(gm.GameIndex, row->id);
        EXPECT_TRUE(run.scene->Fading());
        EXPECT_EQ(ui.nextPos.Get(), (run.tcm().*row->spawn).Get());
        EXPECT_EQ(ui.m_PartPosition, row->part);
        EXPECT_EQ(gm.roomPosition, row->room.value_or(GameManager::RoomPosition::Chapel));
        EXPECT_EQ(gm.saveInit, row->setsSaveInit);
        EXPECT_EQ(gm.RoomCome[40], 1) << "visited rooms only grow";
        for (int room : row->rooms) {
            EXPECT_EQ(gm.RoomCome[static_cast<size_t>(room)], 1) << room;
        }
        EXPECT_FALSE(ui.SaveUI->ActiveSelf());

        // The fade of the restore ends without the saved notice.
        run.world.Advance(3.5);
        EXPECT_FALSE(run.scene->Fading());
        EXPECT_FALSE(ui.SaveUI->ActiveSelf());
        EXPECT_FALSE(gm.saveInit);
        EXPECT_EQ(gm.Player->transform().position(), (run.tcm().*row->spawn)->position());
        EXPECT_TRUE(gm.PartList[static_cast<size_t>(row->part)]->ActiveSelf());
    }
}

TEST(CheckpointRestore, AnIdWithoutACheckpointLogsAndLeavesTheWorldAsLoaded) {
    for (int id : {kNoCheckpoint, 503, -1, 922, 100000}) {
        SCOPED_TRACE(id);
        TempDataDir dir;
        std::string savedRecord = SaveRun(dir.path, id);

        CheckpointGame run(&dir.path);
        GameManager& gm = run.gm();
        EXPECT_TRUE(run.world.log().Contains("로딩 데이터 부족!!"));
        EXPECT_EQ(gm.GameIndex, id);
        EXPECT_EQ(gm.roomPosition, GameManager::RoomPosition::Chapel);
        std::vector<int> rooms(100, 0);
        rooms[40] = 1;
        EXPECT_EQ(gm.RoomCome, rooms);
        EXPECT_FALSE(run.scene->Fading());
        EXPECT_FALSE(gm.saveInit);
        EXPECT_EQ(gm.veskData.fruitQuest, "active");
        // Only the start-up's own sync after the restore.
        EXPECT_EQ(run.tcm().placeholderCalls, std::vector<std::string>{"CheckDialogueData"});
        EXPECT_EQ(run.Store().GetInt("GameIndex", -2), id);
        EXPECT_EQ(run.Store().GetString("veskData"), savedRecord);
    }
}

TEST(CheckpointRestore, ACheckpointEnteredDuringAFadeStillWritesAndSaves) {
    CheckpointGame run(nullptr, kNoCheckpoint);
    UIManager& ui = *run.scene->ui;
    Transform* otherSpawn = &run.world.CreateObject("Door")->transform();
    ui.SetScenesChangeViewEnable(languageController::SceneTextType::LampTown, otherSpawn, 3);
    run.world.Advance(0.5);

    run.tcm().warehouseInitConversationEnd(true);
    EXPECT_EQ(ui.nextPos.Get(), otherSpawn);
    EXPECT_EQ(ui.m_PartPosition, 3);
    EXPECT_TRUE(run.gm().saveInit);
    EXPECT_EQ(run.gm().GameIndex, 12);
    EXPECT_EQ(run.Dialogue().GetVariableInt("warehouseManagerIndex"), 1);
    EXPECT_EQ(run.Store().GetInt("GameIndex", -1), 12);
}

// Playing into a checkpoint and restoring it from the save give the same state: each checkpoint is
// entered in a game that started on the save of the one before it (in id order, the first from a
// new game), and the next start on that save must leave the same save behind. A row that saves
// nothing (505, the sea) is restored as the last one that saved.
TEST(CheckpointRestore, EveryCheckpointEnteredFromTheOneBeforeRestoresToTheSameSave) {
    TempDataDir dir;
    int lastSaved = 0;
    for (const auto* table : checkpoints::CheckpointTables()) {
        for (const CheckpointRow& row : *table) {
            SCOPED_TRACE(std::string(row.method) + " (" + std::to_string(row.id) + ")");
            SavedCheckpoint entered;
            {
                CheckpointGame first(&dir.path, std::nullopt);
                EnterCheckpoint(first, row.id, true);
                first.world.Frames(1);
                entered = CaptureSaved(first);
            }
            ASSERT_EQ(entered.index, row.id);
            CheckpointGame second(&dir.path, std::nullopt);
            second.world.Frames(1);
            if (!row.saves) {
                EXPECT_EQ(second.gm().GameIndex, lastSaved);
                continue;
            }
            lastSaved = row.id;
            ExpectSameSaved(CaptureSaved(second), entered);
        }
    }
}

} // namespace
} // namespace vesk
