/*
 * Plays the sliding-strip picture through the store's own click and checks it frame by frame.
 * PictureRun builds the panel once; Open activates it, which deals the strips, and Put then
 * overwrites the deal so that a test knows where each strip stands. A tap moves a strip 100 to the
 * right in 0.5 s, which is 30 frames, and the end of such a move is what can open the picture. Put
 * therefore has to follow Open, and the panel is closed before it is opened again for a new deal.
 */
#include "chapters/early/HardwareStoreFindChess.h"
#include "minigames/LampTownPuzzleScene.h"
#include "minigames/MinigameClasses.h"
#include "minigames/PictureGameItem.h"
#include "minigames/PictureGameManager.h"
#include "platform/physics/Collider2D.h"

#include <set>

namespace vesk {
namespace {

using namespace testing;
using Name = languageController::ObjectName;

// Top to bottom, 100 apart. The constructor creates the strips in this order, so an index means
// the same strip here, in strips and in PictureLIst.
constexpr float kHomeY[4] = {150, 50, -50, -150};

// The hardware store's picture as the scene lays it out: the frame with four strips at their
// home heights, the chess piece behind them and the picture's collider, opened by the store's
// interactable.
struct PictureRun : LampTownPuzzleScene {
    GameObject* panel = nullptr;
    PictureGameManager* game = nullptr;
    GameObject* frame = nullptr;
    GameObject* chess = nullptr;
    BoxCollider2D* collider = nullptr;
    HardwareStoreFindChess* store = nullptr;
    std::vector<PictureGameItem*> strips;
    // Stays 0 until CountMoves has added its listeners.
    int moves = 0;

    PictureRun() {
        panel = CreateUiObject(world, "ChessFindGame");
        // Closed before anything is added below it, so neither the game nor the strips start until
        // Open.
        panel->SetActive(false);
        frame = CreateUiObject(world, "Picture_P", panel);
        chess = CreateUiObject(world, "ChessObject", panel);
        game = panel->AddComponent<PictureGameManager>();
        for (float y : kHomeY) {
            GameObject* s = CreateUiObject(world, "Strip", frame);
            // The height has to be set before the strip first starts, because that is when it is
            // taken as the home height.
            s->GetComponent<RectTransform>()->SetAnchoredPosition({0, y});
            strips.push_back(s->AddComponent<PictureGameItem>());
            game->PictureLIst.emplace_back(strips.back());
        }
        collider = frame->AddComponent<BoxCollider2D>();
        game->Picture_P = frame;
        game->ChessObject = chess;
        game->boxCollider = collider;
        // The store gets no pointer to the panel; it is reached through the scene's ui.
        scene.ui->ChessFindGame = panel;
        store = world.CreateObject("HardwareStore")->AddComponent<HardwareStoreFindChess>();
        world.Frames(1);
    }

    // The store's prompt tap; the strips take their home heights when they first start.
    void Open() {
        // A failed ASSERT in a helper leaves only the helper; the test itself goes on with its
        // next statement.
        ASSERT_TRUE(world.CallMethod(*store, "Click"));
        world.Frames(1);
    }
    void Tap(int strip) { ASSERT_TRUE(world.CallMethod(*strips[static_cast<size_t>(strip)], "Click")); }
    float X(int strip) const { return strips[static_cast<size_t>(strip)]->transform().localPosition.x; }
    float Y(int strip) const { return strips[static_cast<size_t>(strip)]->transform().localPosition.y; }
    // Puts a strip at x by hand, as a deal could have left it.
    void Put(int strip, float x) {
        strips[static_cast<size_t>(strip)]->transform().localPosition.x = x;
        // Writing x directly bypasses the strip's own move, so the flag is set here to match.
        // Exactly 0 counts as home.
        strips[static_cast<size_t>(strip)]->isOk = x == 0;
    }
    void CountMoves() {
        for (PictureGameItem* s : strips) {
            // Each call adds another listener per strip, so calling CountMoves twice would count
            // every move double.
            s->OnClickObjectEventHandler.Add([this] { moves++; });
        }
    }
    size_t Opens() { return Events("Part_2_chessFind"); }
};

TEST(PictureStrips, TheClassesAreNamedForContent) {
    // Classes and methods are looked up by string, so renaming one in the code without keeping its
    // registered name fails here.
    ClassRegistry registry;
    RegisterMinigameClasses(registry);
    for (const char* name : {"PictureGameItem", "PictureGameManager"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    EXPECT_NE(PictureGameItem::StaticClass().FindMethod("Click"), nullptr);
    EXPECT_NE(PictureGameManager::StaticClass().FindMethod("GetChess"), nullptr);
    EXPECT_FLOAT_EQ(PictureGameItem().inity, 1000.f)
        << "the home height is not known before the strip starts";
}

TEST(PictureStrips, EachOpeningDealsEveryStripToAStartBelow400AtItsHomeHeight) {
    PictureRun run;
    std::set<float> seen;
    // Forty openings of four strips give 160 deals. If the four starts are equally likely, the
    // chance of missing one of them is negligible, so the set of seen values can be compared
    // exactly.
    for (int opening = 0; opening < 40; ++opening) {
        SCOPED_TRACE(opening);
        run.Open();
        for (int i = 0; i < 4; ++i) {
            const float x = run.X(i);
            EXPECT_TRUE(x == 0 || x == 100 || x == 200 || x == 300) << x;
            EXPECT_FLOAT_EQ(run.Y(i), kHomeY[i]);
            EXPECT_EQ(run.strips[static_cast<size_t>(i)]->isOk, x == 0);
            seen.insert(x);
        }
        run.panel->SetActive(false);
    }
    EXPECT_EQ(seen, (std::set<float>{0, 100, 200, 300}));
}

TEST(PictureStrips, ATapMovesTheStripOneStepInHalfASecondAndPast400ItSnapsHome) {
    PictureRun run;
    run.Open();
    run.CountMoves();
    run.Put(0, 100);
    run.Put(1, 400);
    run.Put(2, 200);
    run.Put(3, 0);
    run.Tap(0);
    EXPECT_TRUE(run.strips[0]->bStart);
    // Half of the 30 frames, so half of the step: 100 + 50 = 150.
    run.world.Frames(15);
    EXPECT_FLOAT_EQ(run.X(0), 150.f) << "linear";
    run.Tap(0); // ignored while it moves
    run.Tap(1); // another strip is not
    run.world.Frames(15);
    EXPECT_FLOAT_EQ(run.X(0), 200.f);
    EXPECT_FALSE(run.strips[0]->bStart);
    EXPECT_FALSE(run.strips[0]->isOk);
    EXPECT_EQ(run.moves, 1) << "reported after every move, home or not";

    // Strip 1 was tapped 15 frames after strip 0, so this is frame 29 of its 30: x is about 496.7,
    // past 400 but not yet snapped.
    run.world.Frames(14);
    EXPECT_GT(run.X(1), 400.f);
    EXPECT_FALSE(run.strips[1]->isOk);
    run.world.Frames(1);
    EXPECT_FLOAT_EQ(run.X(1), 0.f) << "500 snaps to 0";
    EXPECT_TRUE(run.strips[1]->isOk);
    EXPECT_EQ(run.moves, 2);
    EXPECT_EQ(run.Opens(), 0u) << "strips 0 and 2 are still out";

    // A stray position is rounded onto the grid.
    run.Put(3, 49.6f);
    // 49.6 plus the step of 100 would be 149.6; the strip settles at 150.
    run.Tap(3);
    run.world.Advance(0.5);
    EXPECT_FLOAT_EQ(run.X(3), 150.f);
}

TEST(PictureStrips, TheLastStripHomeOpensThePictureOnceOnTheChessPiece) {
    PictureRun run;
    run.Open();
    EXPECT_TRUE(run.Working());
    EXPECT_TRUE(run.chess->ActiveSelf());
    run.Put(0, 0);
    run.Put(1, 400);
    run.Put(2, 0);
    run.Put(3, 0);
    run.Tap(1);
    // One frame short of the end of the move, so the strip is not home and nothing may open yet.
    run.world.Frames(29);
    EXPECT_EQ(run.Opens(), 0u);
    run.world.Frames(1);
    EXPECT_EQ(run.Opens(), 1u);
    EXPECT_FALSE(run.collider->Enabled());
    EXPECT_TRUE(run.game->Opened());

    // The wait is 48 frames, so after 47 the strips must still be at their home heights.
    run.world.Frames(47);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(run.Y(i), kHomeY[i]) << "0.8 s before the strips part";
    }
    EXPECT_FLOAT_EQ(run.frame->transform().localScale.x, 1.f) << "the shake is over";
    // One frame ends the wait and 45 are half of the 90 that the parting takes, so each strip has
    // covered 150 of its 300. Strips 0 and 1 go up, 2 and 3 go down.
    run.world.Frames(1 + 45);
    EXPECT_FLOAT_EQ(run.Y(0), kHomeY[0] + 150);
    EXPECT_FLOAT_EQ(run.Y(3), kHomeY[3] - 150);
    run.world.Frames(45); // 1.5 s, linear
    EXPECT_FLOAT_EQ(run.Y(0), kHomeY[0] + 300);
    EXPECT_FLOAT_EQ(run.Y(1), kHomeY[1] + 300);
    EXPECT_FLOAT_EQ(run.Y(2), kHomeY[2] - 300);
    EXPECT_FLOAT_EQ(run.Y(3), kHomeY[3] - 300);

    // Tapped away and home again, the open picture stays as it is.
    for (int step = 0; step < 5; ++step) {
        run.Tap(0);
        run.world.Advance(0.5);
    }
    EXPECT_TRUE(run.strips[0]->isOk);
    // Longer than the wait and the parting together, 2.3 s, so a second opening would have time to
    // show.
    run.world.Advance(3);
    EXPECT_EQ(run.Opens(), 1u);
    EXPECT_FLOAT_EQ(run.Y(1), kHomeY[1] + 300);
}

TEST(PictureStrips, ADealWithEveryStripHomeWaitsForAMoveThatComesHome) {
    PictureRun run;
    run.Open();
    for (int i = 0; i < 4; ++i) {
        run.Put(i, 0);
    }
    run.world.Advance(1);
    EXPECT_EQ(run.Opens(), 0u);
    // Four moves take the strip to 400 and none of them ends at home. The fifth snaps it to 0, and
    // the end of that move triggers the check that merely standing at home did not.
    for (int step = 1; step <= 4; ++step) {
        run.Tap(2);
        run.world.Advance(0.5);
        EXPECT_EQ(run.Opens(), 0u) << step;
    }
    run.Tap(2);
    run.world.Advance(0.5);
    EXPECT_EQ(run.Opens(), 1u);
}

TEST(PictureStrips, TakingThePieceRecordsItShowsItsPopupAndTheNextOpeningHasNoPiece) {
    PictureRun run;
    run.Open();
    // Sent by name to the panel object, which carries the PictureGameManager.
    ASSERT_TRUE(run.world.SendMessage(*run.panel, "GetChess"));
    EXPECT_EQ(run.scene.gm->veskData.ChessQuestIndex, 1);
    EXPECT_EQ(run.scene.dialogue().GetVariableInt("ChessItem"), 1);
    EXPECT_TRUE(run.Shown(Name::Chess));
    EXPECT_FALSE(run.panel->ActiveSelf());
    EXPECT_FALSE(run.Working());

    run.Open();
    EXPECT_TRUE(run.panel->ActiveSelf());
    EXPECT_FALSE(run.chess->ActiveSelf());
}

TEST(PictureStrips, WithTheFlashlightOnThePanelLeavesThePoseAlone) {
    PictureRun run;
    GameObject* light = run.world.CreateObject("FlashLight", run.scene.gm->Player.Get());
    run.player->FlashLight = light;
    run.Open();
    EXPECT_FALSE(run.Working());
    run.panel->SetActive(false);
    // Switched on by hand so that a close which cleared the pose would be noticed.
    run.SetWorking(true);
    run.Open();
    run.panel->SetActive(false);
    EXPECT_TRUE(run.Working());

    // With the light off the panel handles the pose again, so closing it clears the pose that the
    // earlier close left on.
    light->SetActive(false);
    run.Open();
    EXPECT_TRUE(run.Working());
    run.panel->SetActive(false);
    EXPECT_FALSE(run.Working());
}

TEST(PictureStrips, ClosedMidMoveOrMidOpeningTheNextOpeningStartsClean) {
    PictureRun run;
    run.Open();
    run.Put(0, 100);
    run.Tap(0);
    run.world.Frames(10);
    run.panel->SetActive(false);
    run.Open();
    EXPECT_FALSE(run.strips[0]->bStart);
    const float x = run.X(0);
    run.Tap(0);
    run.world.Advance(0.5);
    // The reopening dealt a new x, so the expected end is worked out from it: 300 ends at 400, and
    // a strip that reached 500 would be at 0.
    EXPECT_FLOAT_EQ(run.X(0), x + 100 >= 500 ? 0.f : x + 100);

    for (int i = 0; i < 4; ++i) {
        run.Put(i, i == 0 ? 400 : 0);
    }
    run.Tap(0);
    // The move, the wait and a third of the 1.5 s parting, so the strips are about 100 away from
    // home when the panel closes.
    run.world.Advance(0.5 + 0.8 + 0.5); // parting
    EXPECT_EQ(run.Opens(), 1u);
    run.panel->SetActive(false);
    run.Open();
    EXPECT_FALSE(run.game->Opened());
    // The interrupted parting had 1 s left; after 2 s it would have moved the strips if it were
    // still running.
    run.world.Advance(2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(run.Y(i), kHomeY[i]);
    }
}

} // namespace
} // namespace vesk
