/*
 * Plays checkpoint fades in a small game world and checks what the room set-up has done by their
 * midpoint, 1.5 s in, and what happens at their end, 3.5 s in. Each test builds its own game, puts
 * it in a state that differs from most of the expected results, starts a fade and then steps time
 * to just before and onto the frame of interest. The static tables behind both stages are checked
 * for order first, since the other tests reach their rows through the running game.
 */
#include "presentation/RoomSetup.h"
#include "core/CheckpointTestScene.h"
#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Light2D.h"
#include "presentation/AfterFadeEvents.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vesk {
namespace {

using testing::CheckpointGame;
using testing::EnterCheckpoint;
using testing::kNoCheckpoint;
using Room = GameManager::RoomPosition;
using Caption = languageController::SceneTextType;

// The checkpoint game with lights the set-up can switch.
struct SetupGame : CheckpointGame {
    explicit SetupGame(std::optional<int> saved = kNoCheckpoint) : CheckpointGame(nullptr, saved) {
        gm().lightingManager = world.CreateObject("Lights")->AddComponent<LightingManager2D>();
    }
    // Gives an index only when exactly one chapter root is active. None, or several such as 1 and
    // 4 together, give -2, which matches no expected part, so a root left on by mistake fails the
    // test too.
    int ActivePart() {
        int active = -1, count = 0;
        for (size_t i = 0; i < gm().PartList.size(); ++i) {
            if (gm().PartList[i]->ActiveSelf()) {
                active = static_cast<int>(i);
                count++;
            }
        }
        return count == 1 ? active : -2;
    }
};

template <typename Rows>
bool SortedAndUnique(Rows rows) {
    // The search looks for a neighbouring pair whose first id is not smaller than the second, so
    // 4, 3 and the duplicate 3, 3 both count as disorder. An empty or single-row table passes.
    return std::adjacent_find(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.id >= b.id; }) ==
           rows.end();
}

TEST(RoomSetup, TablesAreSortedAndFindTheirRows) {
    EXPECT_TRUE(SortedAndUnique(RoomSetup::Rows()));
    EXPECT_TRUE(SortedAndUnique(AfterFadeEvents::Rows()));
    EXPECT_EQ(RoomSetup::Find(10)->id, 10);
    // An id without a row must give null, not the nearest row.
    EXPECT_EQ(RoomSetup::Find(6), nullptr);
}

TEST(RoomSetup, AtTheMidpointEachCheckpointsChapterRootSpawnRoomAndFacingApply) {
    struct Case {
        int id;
        int part;
        // A pointer to member names the spawn field, because the engine holding it is built anew
        // for each case.
        Ref<Transform> TestCodeManager::*spawn;
        Room room;
        // The player starts at x scale 1, so the 1 in the last two rows means the facing was left
        // alone, while -4 must have been set.
        float facing;
    };
    const Case cases[] = {
        {0, 0, &TestCodeManager::marinaPosition, Room::port, -4},
        {3, 1, &TestCodeManager::RoomPosition, Room::room, -4},
        {4, 1, &TestCodeManager::RoomPosition, Room::room, -4},
        {5, 1, &TestCodeManager::seaworkPosition, Room::seawork, -4},
        {11, 2, &TestCodeManager::warehousePosition, Room::wareHouse, 1},
        {12, 2, &TestCodeManager::warehousePosition, Room::wareHouse, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetupGame run;
        GameManager& gm = run.gm();
        gm.roomPosition = Room::wareHouse; // where checkpoint 12 keeps the room
        gm.Player->transform().localScale = {1, 1, 1};
        // Switched off first, so that finding it on for 11 and 12 proves the set-up did it.
        gm.warehouseManager->SetActive(false);
        EnterCheckpoint(run, c.id, true);
        // One frame short of the midpoint the player must not yet be at the spawn point; the next
        // frame applies everything at once.
        run.world.Advance(1.5 - 1.0 / 60);
        EXPECT_NE(gm.Player->transform().position(), (run.tcm().*c.spawn)->position());
        run.world.Frames(1);
        EXPECT_EQ(run.ActivePart(), c.part);
        EXPECT_EQ(gm.Player->transform().position(), (run.tcm().*c.spawn)->position());
        EXPECT_TRUE(gm.Player->ActiveSelf());
        EXPECT_EQ(gm.roomPosition, c.room);
        EXPECT_FLOAT_EQ(gm.Player->transform().localScale.x, c.facing);
        // The pending destination and chapter are used up at the midpoint and go back to null and
        // -1.
        EXPECT_EQ(run.scene->ui->nextPos.Get(), nullptr);
        EXPECT_EQ(run.scene->ui->m_PartPosition, -1);
        if (c.id == 11 || c.id == 12) {
            EXPECT_TRUE(gm.warehouseManager->ActiveSelf());
        }
    }
}

TEST(RoomSetup, LightsFollowTheRoomAndAnEmptySpawnStillSwitchesTheChapter) {
    struct Case {
        Room room;
        bool before;
        bool after;
    };
    // The first two rows already start at the expected value and show that the lights are not
    // flipped; the others start at the opposite value.
    const Case cases[] = {
        {Room::lampTown, true, true},           {Room::Chapel, false, false},
        {Room::skytown, true, false},           {Room::Cliff, true, false},
        {Room::factory, false, true},           {Room::Kitchen, false, true},
        {Room::FarmManagerRoom_H, false, true}, {Room::leadersroom, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.room));
        SetupGame run;
        GameManager& gm = run.gm();
        gm.TurnLight(c.before);
        gm.roomPosition = c.room;
        gm.Player->transform().SetPosition({3, 2, 0});
        // With a null spawn the player has to stay at (3, 2, 0), yet chapter 4 is still switched
        // on.
        run.scene->ui->SetScenesChangeViewEnable(Caption::LampTown, nullptr, 4);
        run.world.Advance(1.5);
        EXPECT_EQ(gm.isLight, c.after);
        EXPECT_EQ(run.ActivePart(), 4);
        EXPECT_EQ(gm.Player->transform().position(), (Vector3{3, 2, 0}));
        EXPECT_TRUE(gm.Player->ActiveSelf());
    }
}

TEST(AfterFade, SavedNoticeFollowsACheckpointsFadeButNotTheRestoreAfterLoading) {
    SetupGame run(3); // the start-up restores checkpoint 3 with its fade
    UIManager& ui = *run.scene->ui;
    ASSERT_TRUE(run.scene->Fading());
    EXPECT_TRUE(run.gm().saveInit);
    run.world.Advance(3.5);
    EXPECT_FALSE(run.scene->Fading());
    EXPECT_FALSE(ui.SaveUI->ActiveSelf());
    EXPECT_FALSE(run.gm().saveInit);

    // The same fade outside the start-up must show the notice, and only on the frame that
    // completes 3.5 s.
    EnterCheckpoint(run, 4, true);
    run.world.Advance(3.5 - 1.0 / 60);
    EXPECT_FALSE(ui.SaveUI->ActiveSelf());
    run.world.Frames(1);
    EXPECT_TRUE(ui.SaveUI->ActiveSelf());
    EXPECT_FALSE(run.gm().saveInit);
}

} // namespace
} // namespace vesk
