/*
 * Exercises the seaweed harvest, where clicking a plant opens a panel and ten taps fill a bar and
 * bring in one seaweed. SeaWork wires the plant, panel, collect effect and tutorial highlight, and
 * its helpers run one harvest or time the regrowth. The tenth tap only starts the ending: the
 * harvest counts 0.2 s later, the image then shrinks for 0.3 s, and after that the plant hides,
 * the effect plays and the panel closes. The plant grows back on its own timer, which outlasts the
 * panel.
 */
#include "minigames/MinigameClasses.h"
#include "minigames/PrisonPuzzleScene.h"
#include "minigames/SeaWeedGameManager.h"
#include "minigames/SeaWeedObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/CollectEffect.h"
#include "platform/render/Renderers.h"
#include "platform/render/UIEffects.h"
#include "platform/ui/Selectable.h"

#include <set>

namespace vesk {
namespace {

using namespace testing;

// The sea work: one seaweed plant with its prompt, the harvest panel, the seaweed collect effect
// and one tutorial highlight.
struct SeaWork : PrisonPuzzleScene {
    GameObject* panel = nullptr;
    SeaWeedGameManager* game = nullptr;
    Text* hint = nullptr;
    Image* seaweed = nullptr;
    Image* bar = nullptr;
    SeaWeedObject* plant = nullptr;
    SpriteRenderer* plantSprite = nullptr;
    BoxCollider2D* plantBox = nullptr;
    CollectEffect* collect = nullptr;
    ShinyReflectEffect* highlight = nullptr;
    // Counts the panel's reports that it has closed, whether or not anything was harvested.
    int panelEnds = 0;

    SeaWork() {
        panel = CreateUiObject(world, "SeeWeedsQuestPanel");
        panel->SetActive(false);
        hint = CreateUiObject(world, "TutorialText", panel)->AddComponent<Text>();
        GameObject* weed = CreateUiObject(world, "Seaweed", panel);
        seaweed = weed->AddComponent<Image>();
        weed->AddComponent<Button>();
        bar = CreateUiObject(world, "PrograssBar", panel)->AddComponent<Image>();
        game = panel->AddComponent<SeaWeedGameManager>();
        game->TutorialText = hint;
        game->SeaweedImage = seaweed;
        game->PrograssBar = bar;
        // The listener keeps this fixture's address, so a SeaWork must stay where it was built for
        // as long as the panel can report.
        game->onOnEndPanelEnvetHandler.Add([this] { panelEnds++; });
        scene.ui->SeeWeedsQuestPanel = panel;

        GameObject* plantObject = world.CreateObject("SeaWeed");
        plantSprite = plantObject->AddComponent<SpriteRenderer>();
        plantBox = plantObject->AddComponent<BoxCollider2D>();
        plantBox->isTrigger = true;
        plant = plantObject->AddComponent<SeaWeedObject>();
        GameObject* prompt = CreateUiObject(world, "Prompt");
        prompt->AddComponent<Button>();
        plant->uiElement = prompt;

        collect = world.CreateObject("SeaWeedEffect")->AddComponent<CollectEffect>();
        scene.gm->SeaWeedEffectController = collect;
        highlight = world.CreateObject("Arrow")->AddComponent<ShinyReflectEffect>();
        scene.ui->TutorialArrowList = {highlight};
        scene.gm->GameIndex = 6;
        // Lets the plant start before a test clicks it; the panel is inactive and starts when it
        // is first opened.
        world.Frames(1);
    }

    // No frame passes between taps, so ten taps fall at one instant and the 0.2 s until the
    // harvest counts from the last of them.
    void Tap(int times) {
        for (int i = 0; i < times; ++i) {
            game->ClickSeaweed();
        }
    }
    // Opens the panel from the plant, taps ten times and waits until the panel has closed.
    void Harvest() {
        plant->Click();
        Tap(10);
        // The ending needs 0.2 + 0.3 s plus at most 0.15 s, so one second covers it.
        world.Advance(1);
        ASSERT_FALSE(panel->ActiveSelf());
    }
    // Opens the panel from the plant and taps ten times; then the frames from the plant's
    // hiding until its collider is back.
    int RegrowFrames() {
        plant->Click();
        Tap(10);
        // The plant hides about 30 frames after the last tap. The limit of 60 ends the wait if it
        // never does, and the check after the loop then fails.
        for (int i = 0; i < 60 && plantBox->Enabled(); ++i) {
            world.Frames(1);
        }
        EXPECT_FALSE(plantBox->Enabled());
        int frames = 0;
        // The longest regrowth is 300 frames, so the limit of 600 is reached only when the plant
        // does not come back.
        while (!plantBox->Enabled() && frames < 600) {
            world.Frames(1);
            frames++;
        }
        return frames;
    }
};

TEST(SeaweedHarvest, TheClassesAreNamedForContent) {
    ClassRegistry registry;
    RegisterMinigameClasses(registry);
    for (const char* name : {"SeaWeedObject", "SeaWeedGameManager"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    for (const char* method : {"ClickSeaweed", "SetPrograss", "SetSeawood"}) {
        EXPECT_NE(SeaWeedGameManager::StaticClass().FindMethod(method), nullptr) << method;
    }
    EXPECT_EQ(SeaWeedGameManager::StaticClass().FindMethod("SetSeawood")->arg, ArgKind::Object);
    EXPECT_NE(SeaWeedObject::StaticClass().FindMethod("Click"), nullptr);
    // A default-built object, so this checks the field's initial value and not one set by a scene.
    EXPECT_TRUE(SeaWeedObject().isBottomSetting);
}

TEST(SeaweedHarvest, ThePlantOpensAFreshPanelForItselfWithTheWorkingPose) {
    SeaWork run;
    run.plant->Click();
    EXPECT_TRUE(run.panel->ActiveSelf());
    EXPECT_EQ(run.game->seaweedObject.Get(), &run.plant->gameObject());
    EXPECT_TRUE(run.Working());
    EXPECT_TRUE(run.hint->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(run.bar->fillAmount, 0);

    run.Tap(3);
    EXPECT_FALSE(run.hint->gameObject().ActiveSelf());
    EXPECT_EQ(run.game->ClickCount, 3);
    // Closed after three of the ten taps: the panel still reports its end, and the half-done work
    // must not reach the next opening.
    run.panel->SetActive(false);
    EXPECT_EQ(run.panelEnds, 1);

    run.plant->Click();
    EXPECT_EQ(run.game->ClickCount, 0);
    EXPECT_FLOAT_EQ(run.game->actualValue, 0);
    EXPECT_TRUE(run.hint->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(run.seaweed->transform().localScale.x, 1);
}

TEST(SeaweedHarvest, TheBarGlidesToEachTapWithinAFifthOfASecond) {
    SeaWork run;
    run.plant->Click();
    run.Tap(1);
    EXPECT_EQ(run.Played("Harvest"), 1u);
    run.world.Advance(0.1); // five or six physics steps of the ten that the glide takes
    // The glide covers 0.1 in ten steps, about 0.01 a step, so five or six steps leave the bar at
    // 0.05 or 0.06.
    EXPECT_GT(run.bar->fillAmount, 0.04f);
    EXPECT_LT(run.bar->fillAmount, 0.07f);
    run.world.Advance(0.1);
    EXPECT_FLOAT_EQ(run.bar->fillAmount, 0.1f);
    // The next tap glides from the last tap's value.
    run.Tap(1);
    run.world.Advance(0.2);
    EXPECT_FLOAT_EQ(run.bar->fillAmount, 0.2f);
}

TEST(SeaweedHarvest, TenTapsHarvestAFifthOfASecondLaterAndThePanelCloses) {
    SeaWork run;
    run.plant->Click();
    run.Tap(10);
    EXPECT_FALSE(run.game->bEnd) << "not on the tenth tap";
    run.world.Advance(0.15);
    // 0.15 s after the tenth tap the bar is still gliding to the end, and the harvest waits for
    // it.
    EXPECT_FALSE(run.game->bEnd);
    run.world.Advance(0.05);
    ASSERT_TRUE(run.game->bEnd);
    EXPECT_FLOAT_EQ(run.bar->fillAmount, 1);
    // The count is kept twice, as a dialogue variable for the quest and as a field of the game,
    // and the two must agree.
    EXPECT_EQ(run.Int("seaweedCount"), 1);
    EXPECT_EQ(run.game->seaWeedCount, 1);
    EXPECT_TRUE(run.seaweed->gameObject().ActiveSelf()) << "it shrinks first";
    EXPECT_TRUE(run.Working());

    // The 0.3 s shrink, then the collect effect, the regrowth, the banner and the pose.
    run.world.Advance(0.3);
    EXPECT_FALSE(run.seaweed->gameObject().ActiveSelf());
    EXPECT_TRUE(run.collect->IsPlaying());
    EXPECT_FALSE(run.plantSprite->Enabled());
    EXPECT_FALSE(run.plantBox->Enabled());
    EXPECT_TRUE(run.banner->ActiveSelf());
    EXPECT_FALSE(run.Working());
    // The panel outlives the collect effect's start by a moment, so its close is checked
    // separately below.
    EXPECT_TRUE(run.panel->ActiveSelf());
    run.world.Advance(0.15);
    EXPECT_FALSE(run.panel->ActiveSelf());
    EXPECT_EQ(run.panelEnds, 1);
}

TEST(SeaweedHarvest, TapsAfterTheHarvestCountButChangeNothingElse) {
    SeaWork run;
    run.plant->Click();
    run.Tap(10);
    run.world.Advance(0.2);
    ASSERT_TRUE(run.game->bEnd);
    // Now within the 0.3 s shrink, when the panel is still open and can still be tapped.
    run.world.Advance(0.1);
    run.Tap(5);
    EXPECT_EQ(run.game->ClickCount, 15);
    // The value is built up from tenths, which floats do not hold exactly, so a small difference
    // from 1 is allowed.
    EXPECT_NEAR(run.game->actualValue, 1, 1e-5);
    run.world.Advance(1);
    EXPECT_EQ(run.Int("seaweedCount"), 1);
    EXPECT_EQ(run.game->seaWeedCount, 1);
}

TEST(SeaweedHarvest, AHarvestedPlantGrowsBackAfterThreeToFiveWholeSeconds) {
    SeaWork run;
    std::set<int> delays;
    // Each round ends with the plant grown back, and by then the panel has long closed, so the
    // next click opens a fresh one.
    for (int i = 0; i < 8; ++i) {
        delays.insert(run.RegrowFrames());
        EXPECT_TRUE(run.plantSprite->Enabled());
    }
    for (int frames : delays) {
        // Whole seconds at 60 frames each: 3, 4 or 5 s. A fractional delay such as 3.5 s would
        // give 210 and fail.
        EXPECT_TRUE(frames == 180 || frames == 240 || frames == 300) << frames;
    }
    // More than one distinct delay among eight harvests shows that it varies and is not a
    // constant.
    EXPECT_GT(delays.size(), 1u);
    EXPECT_EQ(run.Int("seaweedCount"), 8) << "harvests count across openings";
}

TEST(SeaweedHarvest, TheFifthHarvestSwitchesTheHighlightOffOnlyUpToCheckpointSix) {
    struct Case {
        int gameIndex;
        int harvests;
        bool highlightOn;
    };
    // Four harvests are one too few, and at checkpoint 7 even five leave the highlight on. The
    // last case shows that an earlier checkpoint also counts and that a sixth harvest does not
    // switch it on again.
    const Case cases[] = {{6, 4, true}, {6, 5, false}, {7, 5, true}, {5, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gameIndex) + " / " + std::to_string(c.harvests));
        SeaWork run;
        // Replaces the 6 set by the fixture, and has to happen before the harvests because they
        // read it.
        run.scene.gm->GameIndex = c.gameIndex;
        run.highlight->SetEnabled(true);
        for (int i = 0; i < c.harvests; ++i) {
            run.Harvest();
            // Outlasts the longest regrowth of 5 s, so the next harvest starts from a grown plant.
            run.world.Advance(5);
        }
        EXPECT_EQ(run.highlight->Enabled(), c.highlightOn);
    }
}

} // namespace
} // namespace vesk
