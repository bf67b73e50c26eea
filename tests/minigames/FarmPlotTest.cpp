/*
 * Grows crops on two plots through one shared panel and checks each step from sowing to harvest.
 * Clicking a plot opens the panel on the view for its stage; the player's press or taps run the
 * step, and its completion raises an event that the plots hear and on which the started plot moves
 * to its next stage. Closing the panel raises a second event that frees plots from their started
 * state. The Farm fixture wires this up and counts both events, so a test can tell a finished step
 * from a closed panel. Time runs at 60 frames a second, which the frame counts rely on.
 */
#include "minigames/MinigameClasses.h"
#include "minigames/SeedController.h"
#include "minigames/SeedGameController.h"
#include "minigames/SkyTownPuzzleScene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/CollectEffect.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Selectable.h"

#include <array>

namespace vesk {
namespace {

using namespace testing;
using Seed = SeedController::seedType;

// The farm: the shared panel with its three views, two plots with their prompts, the seed
// collect effect, and a player collider tagged "player".
struct Farm : SkyTownPuzzleScene {
    GameObject* panel = nullptr;
    SeedGameController* game = nullptr;
    GameObject* sowingView = nullptr;
    GameObject* wateringView = nullptr;
    GameObject* harvestView = nullptr;
    Image* fillSowing = nullptr;
    Image* fillWatering = nullptr;
    Text* hint = nullptr;
    Image* picture = nullptr;
    Image* bar = nullptr;
    std::array<SeedController*, 2> plots{};
    std::array<GameObject*, 2> prompts{};
    BoxCollider2D* playerBox = nullptr;
    CollectEffect* collect = nullptr;
    // Counts finished steps, while closes counts each time the panel goes away, finished or not.
    int steps = 0;
    int closes = 0;

    Farm() {
        panel = CreateUiObject(world, "SeedGameController");
        // The panel stays closed while its views and events are wired. Opening it is left to the
        // plots, so a test can take an active panel as the result of a click.
        panel->SetActive(false);
        sowingView = CreateUiObject(world, "Sowing", panel);
        wateringView = CreateUiObject(world, "Watering", panel);
        harvestView = CreateUiObject(world, "Harvest", panel);
        fillSowing = CreateUiObject(world, "FillSowing", sowingView)->AddComponent<Image>();
        fillWatering = CreateUiObject(world, "FillWatering", wateringView)->AddComponent<Image>();
        hint = CreateUiObject(world, "TutorialText", harvestView)->AddComponent<Text>();
        picture = CreateUiObject(world, "Crop", harvestView)->AddComponent<Image>();
        bar = CreateUiObject(world, "PrograssBar", harvestView)->AddComponent<Image>();
        game = panel->AddComponent<SeedGameController>();
        game->Sowing = sowingView;
        game->Watering = wateringView;
        game->Harvest = harvestView;
        game->FillSowing = fillSowing;
        game->FillWatering = fillWatering;
        game->TutorialText = hint;
        game->SeaweedImage = picture;
        game->PrograssBar = bar;
        game->onOnEndPanelEnvetHandler.Add([this] { steps++; });
        game->OnDisablePanelEvent.Add([this] { closes++; });
        scene.ui->SeedGameController = panel;

        for (int i = 0; i < 2; ++i) {
            GameObject* plot = world.CreateObject("Plot" + std::to_string(i));
            // Plot 0 is at x 0 and plot 1 at x 10, and both are handed the same panel controller.
            plot->transform().SetPosition(Vector3{10.f * i, 0, 0});
            plot->AddComponent<SpriteRenderer>()->sprite = "field";
            plot->AddComponent<BoxCollider2D>()->isTrigger = true;
            plots[i] = plot->AddComponent<SeedController>();
            plots[i]->gameController = game;
            plots[i]->watring = "watring";
            plots[i]->harvest = "grown";
            prompts[i] = CreateUiObject(world, "Prompt" + std::to_string(i));
            prompts[i]->AddComponent<Button>();
            prompts[i]->SetActive(false);
            plots[i]->uiElement = prompts[i];
        }
        scene.gm->Player->SetTag("player");
        // The player waits far above the plots, so no contact arises by itself; Prompting makes
        // the contact by hand.
        scene.gm->Player->transform().SetPosition(Vector3{0, 50, 0});
        playerBox = scene.gm->Player->AddComponent<BoxCollider2D>();
        collect = world.CreateObject("SeedEffect")->AddComponent<CollectEffect>();
        scene.gm->seedEffectController = collect;
        world.Frames(1);
    }

    std::string Sprite(int plot) const { return plots[plot]->GetComponent<SpriteRenderer>()->sprite; }
    bool Prompting(int plot) {
        // Calls the contact handler directly with the player's collider and lets one frame pass
        // before reading the prompt.
        plots[plot]->OnTriggerStay2D(*playerBox);
        world.Frames(1);
        return prompts[plot]->ActiveSelf();
    }
    void Tap(int times) {
        for (int i = 0; i < times; ++i) {
            game->ClickSeaweed();
        }
    }
    // Opens the panel from `plot` and runs its step to the end.
    void Finish(int plot) {
        // The stage read before the click decides which control to use: sow when nothing grows,
        // water after sowing, otherwise the ten harvest taps.
        const Seed stage = plots[plot]->type;
        plots[plot]->Click();
        if (stage == Seed::non) {
            game->ClickSowing();
        } else if (stage == Seed::sowing) {
            game->ClickWatering();
        } else {
            Tap(10);
        }
        // Sowing and watering need 15 s at Speed 1, so 16 s leaves a margin; the harvest is done
        // in under a second.
        world.Advance(16);
        // A fatal check in a helper returns from the helper only, so the calling test goes on
        // after a failure here.
        ASSERT_FALSE(panel->ActiveSelf());
    }
};

// Classes and methods are looked up by text, so the spellings in this list, odd ones included,
// must match exactly. Renaming a method in code without its registered name would break the
// lookup.
TEST(FarmPlot, TheClassesAreNamedForContent) {
    ClassRegistry registry;
    RegisterMinigameClasses(registry);
    EXPECT_NE(registry.Find("SeedController"), nullptr);
    EXPECT_NE(registry.Find("SeedGameController"), nullptr);
    for (const char* method : {"ClickSowing", "ClickWatering", "ClickSeaweed", "SetPrograss", "SetSeawood"}) {
        EXPECT_NE(SeedGameController::StaticClass().FindMethod(method), nullptr) << method;
    }
    EXPECT_NE(SeedController::StaticClass().FindMethod("Click"), nullptr);
    EXPECT_NE(SeedController::StaticClass().FindField("type"), nullptr);
    EXPECT_FLOAT_EQ(SeedGameController().Speed, 1);
    EXPECT_TRUE(SeedController().isBottomSetting);
}

TEST(FarmPlot, APlotOpensTheViewOfItsNextStep) {
    struct Case {
        Seed stage;
        // A pointer to member, because each case builds its own Farm and no view exists yet when
        // the table is written.
        GameObject* Farm::*view;
        bool working;
    };
    const Case cases[] = {{Seed::non, &Farm::sowingView, false},
                          {Seed::sowing, &Farm::wateringView, false},
                          {Seed::watering, &Farm::harvestView, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        Farm farm;
        farm.plots[0]->type = c.stage;
        ASSERT_TRUE(farm.Prompting(0));
        // Goes through the prompt's button instead of calling Click, so this also proves that the
        // prompt was given its listener.
        farm.prompts[0]->GetComponent<Button>()->onClick->Invoke(farm.world);
        EXPECT_TRUE(farm.panel->ActiveSelf());
        EXPECT_TRUE(farm.plots[0]->bStart);
        EXPECT_FALSE(farm.prompts[0]->ActiveSelf());
        for (GameObject* view : {farm.sowingView, farm.wateringView, farm.harvestView}) {
            EXPECT_EQ(view->ActiveSelf(), view == farm.*c.view) << view->name();
        }
        // Only the harvest counts as working on opening. Sowing and watering begin with a press
        // inside the view.
        EXPECT_EQ(farm.Working(), c.working);
        EXPECT_EQ(farm.game->seaweedObject.Get(), &farm.plots[0]->gameObject());
        EXPECT_FALSE(farm.Prompting(0)) << "no prompt while the panel is open for it";
    }
}

TEST(FarmPlot, SowingTakesFifteenSecondsAfterOnePressAndAdvancesThePlot) {
    Farm farm;
    farm.plots[0]->Click();
    farm.game->ClickSowing();
    EXPECT_TRUE(farm.Working());
    farm.world.Advance(5);
    farm.game->ClickSowing(); // ignored: the run goes on from 5 s
    // 5 of 15 s is a third. Had the second press started the run again, the panel would still be
    // open when it is expected to close.
    EXPECT_NEAR(farm.fillSowing->fillAmount, 1.f / 3, 0.01f);
    // 300 frames have passed, so this ends at frame 899, one short of the 900 that make 15 s. The
    // step must finish in the next frame and not before.
    farm.world.Frames(599);
    EXPECT_TRUE(farm.panel->ActiveSelf());
    EXPECT_EQ(farm.plots[0]->type, Seed::non);
    farm.world.Frames(1);
    EXPECT_FALSE(farm.panel->ActiveSelf());
    EXPECT_EQ(farm.plots[0]->type, Seed::sowing);
    EXPECT_EQ(farm.scene.gm->fullTimeFamerQuestItme_2, 1);
    EXPECT_EQ(farm.Int("fullTimeFamerQuestItme_2"), 1);
    EXPECT_TRUE(farm.Shown(languageController::ObjectName::sowing));
    EXPECT_EQ(farm.steps, 1);
    EXPECT_EQ(farm.closes, 1);
    EXPECT_FALSE(farm.Working());
    EXPECT_FALSE(farm.game->bSowingStart);
    EXPECT_EQ(farm.Sprite(0), "watring");
    // The finished event reaches both plots, so each has to check that it is the started one
    // before it changes.
    EXPECT_EQ(farm.Sprite(1), "field") << "the other plot heard the step but has not changed";
    EXPECT_FALSE(farm.plots[0]->bStart);
}

TEST(FarmPlot, WateringRunsAtTheSceneSpeedAndAClosedRunLeavesThePlotAsItWas) {
    Farm farm;
    farm.plots[0]->type = Seed::sowing;
    farm.game->Speed = 2;
    farm.plots[0]->Click();
    farm.game->ClickWatering();
    EXPECT_EQ(farm.Played("Watering"), 1u);
    farm.world.Advance(5);
    // At Speed 2, 5 s count as 10 of the 15: two thirds.
    EXPECT_NEAR(farm.fillWatering->fillAmount, 2.f / 3, 0.01f);
    // Closing in mid-run drops the progress: no stage change, no counted step, and the plot can be
    // started again.
    farm.panel->SetActive(false);
    EXPECT_FALSE(farm.game->bWateringStart);
    EXPECT_EQ(farm.plots[0]->type, Seed::sowing);
    EXPECT_EQ(farm.steps, 0);
    EXPECT_FALSE(farm.plots[0]->bStart);
    EXPECT_FALSE(farm.Working());

    farm.plots[0]->Click();
    // The fill is empty on reopening, so the run below needs its full 450 frames, which is 7.5 s
    // at double speed.
    EXPECT_FLOAT_EQ(farm.fillWatering->fillAmount, 0);
    farm.game->ClickWatering();
    farm.world.Frames(449);
    EXPECT_EQ(farm.plots[0]->type, Seed::sowing);
    farm.world.Frames(1); // 7.5 s at Speed 2
    EXPECT_EQ(farm.plots[0]->type, Seed::watering);
    EXPECT_EQ(farm.Int("fullTimeFamerQuestItme_3"), 1);
    EXPECT_TRUE(farm.Shown(languageController::ObjectName::watering));
    EXPECT_EQ(farm.Sprite(0), "grown");
    EXPECT_FALSE(farm.panel->ActiveSelf());
}

// The ten taps fill the bar, but the harvest counts only at 0.2 s. The picture is gone by 0.5 s,
// when the collect effect plays and the working state ends, and the panel closes by 0.65 s. The
// plot itself disappears as soon as the harvest counts.
TEST(FarmPlot, TenHarvestTapsCountAFifthOfASecondLaterAndHideThePlotForGood) {
    Farm farm;
    farm.plots[1]->type = Seed::watering;
    farm.plots[1]->Click();
    farm.Tap(10);
    farm.world.Advance(0.15);
    EXPECT_EQ(farm.plots[1]->type, Seed::watering);
    farm.world.Advance(0.05);
    EXPECT_EQ(farm.plots[1]->type, Seed::harvest);
    EXPECT_EQ(farm.scene.gm->fullTimeFamerQuestItme_4, 1);
    EXPECT_EQ(farm.Int("fullTimeFamerQuestItme_4"), 1);
    EXPECT_FALSE(farm.plots[1]->gameObject().ActiveSelf());
    // Harvesting one plot must leave its neighbour in place.
    EXPECT_TRUE(farm.plots[0]->gameObject().ActiveSelf());
    EXPECT_TRUE(farm.picture->gameObject().ActiveSelf()) << "it shrinks first";

    farm.world.Advance(0.3);
    EXPECT_FALSE(farm.picture->gameObject().ActiveSelf());
    EXPECT_TRUE(farm.collect->IsPlaying());
    EXPECT_TRUE(farm.Shown(languageController::ObjectName::harvestObject));
    EXPECT_FALSE(farm.Working());
    EXPECT_TRUE(farm.panel->ActiveSelf());
    farm.world.Advance(0.15);
    EXPECT_FALSE(farm.panel->ActiveSelf());

    farm.plots[1]->Click();
    EXPECT_FALSE(farm.panel->ActiveSelf()) << "a harvested plot opens nothing";
}

TEST(FarmPlot, AHarvestBarLeftFullCountsNothingForTheNextPlotSown) {
    Farm farm;
    farm.plots[0]->type = Seed::watering;
    farm.plots[0]->Click();
    farm.Tap(10);
    // Three frames are 0.05 s, well short of the 0.2 s at which the harvest would count.
    farm.world.Frames(3);
    farm.panel->SetActive(false); // closed before the bar was full
    EXPECT_EQ(farm.plots[0]->type, Seed::watering);

    farm.plots[1]->Click();
    // A second is ample for a leftover full bar to be counted. The new plot must stay unsown and
    // in place, with the panel still waiting for a press.
    farm.world.Advance(1);
    EXPECT_EQ(farm.plots[1]->type, Seed::non);
    EXPECT_EQ(farm.scene.gm->fullTimeFamerQuestItme_4, 0);
    EXPECT_TRUE(farm.plots[1]->gameObject().ActiveSelf());
    EXPECT_TRUE(farm.panel->ActiveSelf());
}

// Two plots with three steps each give six finished steps, two per counter. Running them in a row
// also shows that a closed panel is ready for the next step and the next plot.
TEST(FarmPlot, AWholeFieldRunCountsEveryStepAndClosingFreesEveryPlot) {
    Farm farm;
    for (int plot = 0; plot < 2; ++plot) {
        for (int step = 0; step < 3; ++step) {
            farm.Finish(plot);
        }
    }
    EXPECT_EQ(farm.scene.gm->fullTimeFamerQuestItme_2, 2);
    EXPECT_EQ(farm.scene.gm->fullTimeFamerQuestItme_3, 2);
    EXPECT_EQ(farm.scene.gm->fullTimeFamerQuestItme_4, 2);
    EXPECT_EQ(farm.Int("fullTimeFamerQuestItme_4"), 2);
    EXPECT_EQ(farm.steps, 6);
}

TEST(FarmPlot, NoPromptWhileTheWagonIsPushed) {
    Farm farm;
    ASSERT_TRUE(farm.Prompting(0));
    // The prompt was showing a moment ago, so it has to be taken away as well as not offered anew.
    farm.player->isPlayWagon = true;
    EXPECT_FALSE(farm.Prompting(0));
    // Invoked although the prompt is hidden, to prove that its old listener cannot open the panel.
    farm.prompts[0]->GetComponent<Button>()->onClick->Invoke(farm.world);
    EXPECT_FALSE(farm.panel->ActiveSelf()) << "its listeners were cleared";

    // A plot left started by a panel closed for another plot is freed by the closed event.
    farm.player->isPlayWagon = false;
    // Started by hand while the panel is then opened for plot 1; closing must clear plot 0 too, or
    // it would never prompt again.
    farm.plots[0]->bStart = true;
    farm.plots[1]->Click();
    farm.panel->SetActive(false);
    EXPECT_FALSE(farm.plots[0]->bStart);
    EXPECT_TRUE(farm.Prompting(0));
}

} // namespace
} // namespace vesk
