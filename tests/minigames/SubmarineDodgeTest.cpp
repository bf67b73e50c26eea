#include "minigames/MiniGameScene.h"

#include "chapters/late/endings/EndingScrollManager.h"
#include "minigames/ShipGame.h"
#include "platform/physics/Collider2D.h"
#include "support/TestWorld.h"

namespace vesk::testing {
namespace {

using Ending = GameManager::EndingType;
using Status = GameManager::GameStatus;

// The sea: the submarine game with its templates, three damage marks, and the ending panel with
// an empty journey map, on the shared mini-game managers.
struct SeaRun {
    TestWorld world;
    MiniGameScene scene{world};
    ShipGame* game = nullptr;
    GameObject* ship = nullptr;
    BoxCollider2D* shipBox = nullptr;

    SeaRun() {
        GameObject* root = world.CreateObject("ShipGame");
        root->SetActive(false);
        game = root->AddComponent<ShipGame>();
        ship = world.CreateObject("Submarine", root);
        ship->SetTag("player");
        shipBox = ship->AddComponent<BoxCollider2D>();
        game->ShipObject = ship;
        GameObject* warning = world.CreateObject("Warning", world.CreateObject("Warnings", root));
        world.CreateObject("StartPoint", warning)->transform().localPosition = {-6, 0, 0};
        game->Warning = warning;
        GameObject* missile = world.CreateObject("Missile", world.CreateObject("Missiles", root));
        missile->AddComponent<MissileObject>();
        game->Missile = missile;
        for (int i = 0; i < 3; ++i) {
            GameObject* mark = world.CreateObject("Life" + std::to_string(i), root);
            mark->SetActive(false);
            game->LifeList.emplace_back(mark);
        }
        scene.gm->ShipGame = root;
        UIManager& ui = *scene.ui;
        for (Ref<GameObject>* field :
             {&ui.Block, &ui.EndingShipPanel, &ui.Ending_ShipEscape, &ui.ShipGameLife}) {
            *field = world.CreateObject("Art");
            (*field)->SetActive(false);
        }
        GameObject* panel = world.CreateObject("EndingPanel");
        world.CreateObject("EndingScroll", panel)->AddComponent<EndingScrollManager>();
        panel->SetActive(false);
        ui.EndingPanel = panel;
        root->SetActive(true);
        game->isStart = true;
        game->SetMissile();
        game->CompleteGameEventHandler.Add(&ui, &UIManager::UIManager_CompleteGameEventHandler);
        scene.Step(1);
    }

    int Flying() const {
        int n = 0;
        for (const Ref<GameObject>& m : game->MissileList) {
            n += m->ActiveSelf() ? 1 : 0;
        }
        return n;
    }
    void Hit() {
        for (const Ref<GameObject>& m : game->MissileList) {
            if (m->ActiveSelf()) {
                m->GetComponent<MissileObject>()->OnTriggerEnter2D(*shipBox);
                return;
            }
        }
        ADD_FAILURE() << "no missile in flight";
    }
    bool Fading() const { return scene.ui->ScenesChangeView->ActiveSelf(); }
    void Advance(double seconds) { scene.Step(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST(SubmarineDodge, TheWavesFireElevenMissilesAtTheSubmarinesHeightAndEndInTheEndingFade) {
    SeaRun run;
    ASSERT_EQ(run.game->WarningList.size(), 10u);
    ASSERT_EQ(run.game->MissileList.size(), 10u);
    run.ship->transform().SetPosition({0, 1, 0});
    // Wave 1 at 5 s: a marker 1.5 below the submarine; it stays there while the submarine moves.
    run.Advance(5.1);
    GameObject* marker = run.game->WarningList[0].Get();
    ASSERT_TRUE(marker->ActiveSelf());
    EXPECT_FLOAT_EQ(marker->transform().position().y, -0.5f);
    run.ship->transform().SetPosition({0, 3, 0});
    run.Advance(1.8);
    EXPECT_FLOAT_EQ(marker->transform().position().y, -0.5f);
    // Its missile launches 2 s after the wave, from the marker's start point.
    run.Advance(0.2);
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_EQ(run.Flying(), 1);
    // Wave 4 (20 s) sends two at once; by 38 s all eleven have been fired.
    run.Advance(20 - 7.1 + 2.1);
    EXPECT_EQ(run.game->warningIndex, 5);
    EXPECT_FALSE(run.Fading());
    run.Advance(38 - 22.0 + 0.1);
    EXPECT_EQ(run.game->warningIndex, 1); // eleven markers through a pool of ten
    EXPECT_TRUE(run.Fading());
    EXPECT_EQ(run.game->LifeCount, 0);
}

TEST(SubmarineDodge, TheThirdHitLosesOnceStopsThePatternAndEndsInEscapeFail) {
    SeaRun run;
    GameManager& gm = *run.scene.gm;
    run.Advance(7.1);
    run.Hit();
    run.Advance(5);
    run.Hit();
    EXPECT_EQ(run.game->LifeCount, 2);
    EXPECT_TRUE(run.game->LifeList[1]->ActiveSelf());
    EXPECT_FALSE(run.scene.ui->Block->ActiveSelf());
    run.Advance(5);
    run.Hit();
    // The loss: the ending is marked at once and the input held.
    EXPECT_EQ(run.game->LifeCount, 3);
    EXPECT_TRUE(run.scene.ui->Block->ActiveSelf());
    EXPECT_EQ(gm.endingType, Ending::EscapeFail);
    EXPECT_EQ(gm.data.EndingList[0], 1);
    EXPECT_EQ(gm.gameStatus, Status::DO_FORCE);
    const int markers = run.game->warningIndex;
    // A fourth hit changes nothing; no wave and no ending fade follow.
    run.game->MissileList[0]->SetActive(true);
    run.Hit();
    EXPECT_EQ(run.game->LifeCount, 3);
    run.Advance(1.1);
    EXPECT_TRUE(run.scene.ui->Ending_ShipEscape->ActiveSelf());
    run.Advance(30);
    EXPECT_EQ(run.game->warningIndex, markers);
    EXPECT_FALSE(run.Fading());
    // 9 s after the loss: the panel has opened and the game is gone, the run back at the start.
    EXPECT_TRUE(run.scene.ui->EndingPanel->ActiveSelf());
    EXPECT_FALSE(run.game->gameObject().ActiveSelf());
    EXPECT_EQ(gm.GameIndex, 0);
    EXPECT_EQ(gm.data.EndingList[0], 1);
    EXPECT_EQ(run.scene.Events("EscapeFail"), 1u);
}

TEST(SubmarineDodge, SurvivingReportsSuccessAfterTheConversationOnce) {
    SeaRun run;
    GameManager& gm = *run.scene.gm;
    run.game->EnsConvarsation();
    run.Advance(1.1);
    EXPECT_TRUE(run.scene.ui->EndingShipPanel->ActiveSelf());
    EXPECT_EQ(gm.data.EndingList[1], 0); // a success is marked only 6 s later
    // A second report finds no handler.
    run.game->CompleteGameEventHandler.Raise(true);
    run.Advance(6);
    EXPECT_EQ(gm.data.EndingList[1], 1);
    EXPECT_EQ(gm.endingType, Ending::EscapeSuccess);
    EXPECT_TRUE(run.scene.ui->EndingPanel->ActiveSelf());
    run.Advance(1);
    EXPECT_FALSE(run.scene.ui->EndingShipPanel->ActiveSelf());
    run.Advance(1.1);
    EXPECT_FALSE(run.game->gameObject().ActiveSelf());
    EXPECT_EQ(run.scene.Events("EscapeSuccess"), 1u);
}

TEST(SubmarineDodge, TheTestShortcutOpensThePanelAtOnceWithoutTheShipPicture) {
    SeaRun run;
    ASSERT_TRUE(run.world.CallMethod(*run.scene.tcm, "TestEnding", {}));
    EXPECT_TRUE(run.scene.ui->EndingPanel->ActiveSelf());
    EXPECT_FALSE(run.scene.ui->EndingShipPanel->ActiveSelf());
    EXPECT_EQ(run.scene.gm->data.EndingList[1], 1);
    run.Advance(1.9);
    EXPECT_TRUE(run.game->gameObject().ActiveSelf());
    run.Advance(0.2);
    EXPECT_FALSE(run.game->gameObject().ActiveSelf());
}

} // namespace
} // namespace vesk::testing
