/*
 * Exercises the drone puzzle, where a tap turns a tile a quarter and the panel is solved once its
 * three tiles stand upright. DroneRun builds the panel, wires it into the shared puzzle scene and
 * drives it: a test opens it, replaces the random angles, taps and steps the clock. The end of a
 * turn triggers the check, and a solved panel then runs a timed chain of build animation, finished
 * view, panel closing, view leaving and checkpoint. Open has to come before Set, because opening
 * scrambles the angles. Frames last a sixtieth of a second.
 */
#include "minigames/MinigameClasses.h"
#include "minigames/PrisonPuzzleScene.h"
#include "minigames/PuzzleController.h"
#include "minigames/SlidePuzzleManager.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiAppearGroup.h"

#include <set>

namespace vesk {
namespace {

using namespace testing;
using Name = languageController::ObjectName;
using Status = GameManager::GameStatus;

// The drone panel with three tiles, its animator, the drone picture's tween animation and the
// finished view outside the panel, which shows for 0.3 s, stays 1 s and goes in 0.3 s.
struct DroneRun : PrisonPuzzleScene {
    GameObject* panel = nullptr;
    SlidePuzzleManager* game = nullptr;
    std::vector<PuzzleController*> tiles;
    Animator* panelAnimator = nullptr;
    GameObject* drone = nullptr;
    UiAppearGroup* view = nullptr;
    GameObject* hint = nullptr;

    DroneRun() {
        // EXPECT is used because a constructor cannot contain the returning ASSERT forms. Neither
        // DroneMake state loops, and the tests tell opening from solving by which of them the
        // animator is in.
        EXPECT_TRUE(world.Context<AnimatorControllers>()
                        .LoadControllers(nlohmann::json::parse(R"({"controllers": [{"name": "DronePanel",
                            "defaultState": "idle", "states": [{"name": "idle", "length": 1, "loop": true},
                            {"name": "DroneMakeAnim", "length": 0.5}, {"name": "DroneMakeAnimBack", "length": 0.5}]}]})"),
                                         "drone")
                        .empty());
        panel = CreateUiObject(world, "makeDronePanel");
        // The panel stays inactive while it is wired, so its components first start in Open, with
        // their references in place.
        panel->SetActive(false);
        panelAnimator = panel->AddComponent<Animator>();
        panelAnimator->controller = "DronePanel";
        hint = CreateUiObject(world, "Tutorial", panel);
        drone = CreateUiObject(world, "Drone", panel);
        auto* droneTween = drone->AddComponent<TweenAnimation>();
        droneTween->animationType = TweenAnimationType::Scale;
        droneTween->endValueV3 = {2, 2, 2};
        droneTween->duration = 0.5f;
        // Without autoplay the picture keeps its scale until the puzzle plays the tween, so a
        // later scale of 2 proves that it was played.
        droneTween->autoPlay = false;

        GameObject* viewObject = CreateUiObject(world, "DroneINterfaceAnim");
        CreateUiObject(world, "Picture", viewObject);
        view = viewObject->AddComponent<UiAppearGroup>();
        view->appearDuration = 0.3f;
        view->disappearAfter = 1;
        view->disappearDuration = 0.3f;
        viewObject->SetActive(false);

        game = panel->AddComponent<SlidePuzzleManager>();
        for (int i = 0; i < 3; ++i) {
            GameObject* o = CreateUiObject(world, "Tile" + std::to_string(i), panel);
            o->AddComponent<Image>();
            auto* tile = o->AddComponent<PuzzleController>();
            tile->myButton = o->AddComponent<Button>();
            tiles.push_back(tile);
            game->puzzleControllers.emplace_back(tile);
        }
        game->DroneINterfaceAnim = view;
        game->Drone = drone;
        game->animator = panelAnimator;
        game->Tutorial = hint;
        scene.ui->makeDronePanel = panel;
        scene.ui->DroneUI = world.CreateObject("DroneUI");
        scene.ui->DroneTutorial = world.CreateObject("DroneTutorialMarker");
        // Both start hidden, so finding them active later shows that the checkpoint ran.
        scene.ui->DroneUI->SetActive(false);
        scene.ui->DroneTutorial->SetActive(false);
        scene.gm->GameIndex = 3;
    }

    // What the old man's drone step does.
    void Open() {
        panel->SetActive(true);
        SetWorking(true);
        scene.gm->gameStatus = Status::DO_QUEST;
        world.Frames(1); // the tiles and the panel start
    }
    // Writes the rotations directly, so no turn runs and no check follows. The list needs a value
    // for each tile, since a shorter one would be read past its end.
    void Set(std::vector<float> angles) {
        for (size_t i = 0; i < tiles.size(); ++i) {
            tiles[i]->transform().localEulerAngles.z = angles[i];
        }
    }
    // Goes through the button's click event, so the tile's own listener is covered as well as the
    // turn.
    void Tap(size_t i) { tiles[i]->myButton->onClick->Invoke(world); }
    // The raw angle, without the wrapping of GetAngle: a tile at 270 gives 270 here and -90 there.
    float Z(size_t i) const { return tiles[i]->transform().localEulerAngles.z; }
};

TEST(RotatingTiles, TheClassesAreNamedForContent) {
    // A fresh registry, so a name found here can only come from RegisterMinigameClasses.
    ClassRegistry registry;
    RegisterMinigameClasses(registry);
    for (const char* name : {"PuzzleController", "SlidePuzzleManager"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    for (const char* method : {"ClickPuzzle", "MakeRandom"}) {
        EXPECT_NE(PuzzleController::StaticClass().FindMethod(method), nullptr) << method;
    }
    EXPECT_NE(SlidePuzzleManager::StaticClass().FindMethod("CheckPuzzleEnd"), nullptr);
}

TEST(RotatingTiles, EveryOpeningScramblesTheTilesByQuarterTurns) {
    DroneRun run;
    std::set<float> seen;
    // Twelve openings of three tiles give 36 angles. The set compares floats exactly, so even one
    // angle slightly off a quarter turn would add a fifth entry and fail.
    for (int opening = 0; opening < 12; ++opening) {
        run.Open();
        EXPECT_TRUE(run.hint->ActiveSelf());
        EXPECT_TRUE(run.panelAnimator->IsInState("DroneMakeAnim"));
        for (PuzzleController* tile : run.tiles) {
            seen.insert(tile->transform().localEulerAngles.z);
            EXPECT_FALSE(tile->bStart);
        }
        // The panel must be closed here, or the next Open would activate an already active panel
        // and scramble nothing.
        run.panel->SetActive(false);
    }
    EXPECT_EQ(seen, (std::set<float>{0, 90, 180, 270}));
}

TEST(RotatingTiles, TheAngleIsReadBackWrappedAndRounded) {
    DroneRun run;
    run.Open();
    // Angles above 180 come back negative and are then rounded: 359.4 becomes -0.6 and so -1,
    // while 359.6 becomes -0.4 and so 0. Halves go to the even neighbour, which is why 0.5 gives 0
    // but 1.5 gives 2.
    const std::pair<float, int> cases[] = {{-0.4f, 0}, {359.6f, 0}, {0.5f, 0}, {1.5f, 2},    {90, 90},
                                           {270, -90}, {180, 180},  {450, 90}, {359.4f, -1}, {720, 0}};
    for (auto [z, angle] : cases) {
        run.tiles[0]->transform().localEulerAngles.z = z;
        EXPECT_EQ(run.tiles[0]->GetAngle(), angle) << z;
    }
}

TEST(RotatingTiles, ATapTurnsATileAQuarterInAFifthOfASecond) {
    DroneRun run;
    run.Open();
    // Tile 2 is never tapped and stays at 90, which keeps the panel unsolved even when tile 0
    // passes upright on its way through 180, 270, 360 and 450.
    run.Set({90, 180, 90});
    run.Tap(0);
    run.Tap(1); // another tile turns at the same time
    EXPECT_TRUE(run.tiles[0]->bStart);
    // Six frames are 0.1 s, half of the turn, so 45 of the 90 degrees are done.
    run.world.Frames(6);
    EXPECT_NEAR(run.Z(0), 135, 0.01); // half way, linear
    run.Tap(0);                       // ignored mid-turn
    run.world.Frames(6);
    EXPECT_NEAR(run.Z(0), 180, 1e-3);
    EXPECT_NEAR(run.Z(1), 270, 1e-3);
    EXPECT_FALSE(run.tiles[0]->bStart);
    EXPECT_FALSE(run.hint->ActiveSelf()) << "the first turn hides the hint";

    // Four quarter turns bring a tile back to where it started.
    for (int i = 0; i < 3; ++i) {
        run.Tap(0);
        run.world.Advance(0.2);
    }
    EXPECT_EQ(run.tiles[0]->GetAngle(), 90);
    EXPECT_FALSE(run.game->Solved());
}

TEST(RotatingTiles, UprightTilesBuildTheDroneAndItsButtonAppearsWhenTheViewHasGone) {
    DroneRun run;
    run.Open();
    // 360 counts as upright just like 0, so one turn of the last tile, from 270 to 360, completes
    // the panel.
    run.Set({0, 360, 270});
    run.Tap(2);
    run.world.Advance(0.2);
    ASSERT_TRUE(run.game->Solved());
    EXPECT_TRUE(run.panelAnimator->IsInState("DroneMakeAnimBack"));
    // The flag that marks a running turn also serves as the lock: it stays set after solving, so
    // later taps are ignored.
    for (PuzzleController* tile : run.tiles) {
        EXPECT_TRUE(tile->bStart);
    }
    run.Tap(0);
    run.world.Frames(1);
    EXPECT_FLOAT_EQ(run.Z(0), 0) << "no tile turns once solved";

    // 0.7 s: the finished view appears; 0.3 s later the panel goes and input stays locked.
    run.world.Frames(40);
    EXPECT_FALSE(run.view->gameObject().ActiveSelf());
    // One frame ran after the ignored tap and 40 more since, so this is frame 42, which is 0.7 s.
    run.world.Frames(1);
    EXPECT_TRUE(run.view->gameObject().ActiveSelf());
    EXPECT_EQ(run.view->State(), AppearState::Appearing);
    run.world.Frames(17);
    EXPECT_TRUE(run.panel->ActiveSelf());
    // The eighteenth frame since the view appeared, which completes 0.3 s.
    run.world.Frames(1);
    EXPECT_FALSE(run.panel->ActiveSelf());
    EXPECT_EQ(run.scene.gm->gameStatus, Status::DO_QUEST);
    EXPECT_NEAR(run.drone->transform().localScale.x, 2, 1e-3) << "the drone's own tween played";
    EXPECT_EQ(run.Events("Puzzle_Drone"), 0u);
    EXPECT_TRUE(run.Working());

    // The view stays up 1 s before it goes (this scene's setting); once it has gone the drone is done.
    run.world.Advance(1.1);
    // The stay of 1 s ended about 0.1 s ago, so the view is now inside its 0.3 s of leaving.
    EXPECT_EQ(run.view->State(), AppearState::Disappearing);
    EXPECT_EQ(run.scene.gm->GameIndex, 3);
    run.world.Advance(0.3);
    EXPECT_FALSE(run.view->gameObject().ActiveSelf());
    EXPECT_EQ(run.scene.gm->GameIndex, 4) << "the drone checkpoint ran";
    EXPECT_FALSE(run.Working());
    EXPECT_EQ(run.scene.gm->DroneTutorial, 1);
    EXPECT_TRUE(run.scene.ui->DroneUI->ActiveSelf());
    EXPECT_TRUE(run.scene.ui->DroneTutorial->ActiveSelf());
    EXPECT_EQ(run.scene.gm->gameStatus, Status::NOTING);
    EXPECT_TRUE(run.Shown(Name::drone));
    EXPECT_EQ(run.Events("Puzzle_Drone"), 1u);
    // No listener may remain on the view, or a later disappearance could complete the drone again.
    EXPECT_EQ(run.view->onDisappearEnd.Count(), 0u);
}

TEST(RotatingTiles, TwoTilesLandingUprightTogetherBuildTheDroneOnce) {
    DroneRun run;
    run.Open();
    // Both tapped tiles reach 360 in the same frame, so two turn ends meet a panel that may be
    // solved only once.
    run.Set({270, 270, 0});
    run.Tap(0);
    run.Tap(1);
    run.world.Advance(0.2);
    ASSERT_TRUE(run.game->Solved());
    for (PuzzleController* tile : run.tiles) {
        EXPECT_TRUE(tile->bStart) << "the second turn's end must not unlock its tile";
    }
    // The whole chain takes 0.7 + 0.3 + 1 + 0.3 = 2.3 s, so 4 s leaves time for a wrongly repeated
    // one to show up.
    run.world.Advance(4);
    EXPECT_EQ(run.Events("Puzzle_Drone"), 1u);
}

TEST(RotatingTiles, ATileThatStartsUprightStillNeedsATurnBeforeTheCheck) {
    DroneRun run;
    run.Open();
    run.Set({0, 0, 0});
    run.world.Advance(1);
    EXPECT_FALSE(run.game->Solved());
    EXPECT_TRUE(run.hint->ActiveSelf());
}

TEST(RotatingTiles, ClosingMidTurnReportsNothingToTheClosedPanel) {
    DroneRun run;
    run.Open();
    // Left alone, the tapped tile would land upright after twelve frames and solve the panel; the
    // close comes after three.
    run.Set({0, 0, 270});
    run.Tap(2);
    run.world.Frames(3);
    run.panel->SetActive(false);
    run.world.Advance(3);
    EXPECT_FALSE(run.game->Solved());
    EXPECT_EQ(run.Events("Puzzle_Drone"), 0u);
}

} // namespace
} // namespace vesk
