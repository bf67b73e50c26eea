/*
 * Tests the lever game, in which pulls turn a lever from 70 degrees towards -70 while physics
 * steps let it spring back. LeverRun builds the panel closed; Open activates it and sets the
 * working pose, and Pull clicks the lever without letting time pass. Tests mix pulls with advances
 * of the world clock and read the angle, the fill and the effects of a win.
 */
#include "minigames/LeverController.h"
#include "minigames/MinigameClasses.h"
#include "minigames/PrisonPuzzleScene.h"
#include "platform/physics/Collider2D.h"

namespace vesk {
namespace {

using namespace testing;
using Name = languageController::ObjectName;

// The lever panel: the lever sits two levels below the panel, which is the UI manager's lever
// panel; the lever's pull sounds are one source.
struct LeverRun : PrisonPuzzleScene {
    GameObject* panel = nullptr;
    LeverController* lever = nullptr;
    BoxCollider2D* area = nullptr;
    Image* fill = nullptr;
    GameObject* hint = nullptr;
    AudioSource* pullSound = nullptr;

    // The panel stays inactive while the lever gets its references, and it is left closed, so a
    // test must call Open before it pulls.
    LeverRun() {
        panel = CreateUiObject(world, "leverGamePanel");
        panel->SetActive(false);
        GameObject* machine = CreateUiObject(world, "Machine", panel);
        GameObject* stick = CreateUiObject(world, "Lever", machine);
        area = stick->AddComponent<BoxCollider2D>();
        fill = CreateUiObject(world, "Fill", panel)->AddComponent<Image>();
        hint = CreateUiObject(world, "Tutorial", panel);
        lever = stick->AddComponent<LeverController>();
        lever->boxCollider = area;
        lever->FilImage = fill;
        lever->Tutorial = hint;
        scene.ui->leverGamePanel = panel;
        pullSound = world.CreateObject("LeverSound")->AddComponent<AudioSource>();
        pullSound->clip = "LeverSound";
        world.Context<AudioSystem>().sounds().Add({"LeverSound", 2.f, false});
        SoundsManager::Instance()->LeverSounds = {pullSound};
    }

    // What the machine's prompt does.
    void Open() {
        panel->SetActive(true);
        SetWorking(true);
    }
    // No world time passes between these pulls, so the spring-back cannot act and each one counts
    // in full.
    void Pull(int times) {
        for (int i = 0; i < times; ++i) {
            lever->ClickGame();
        }
    }
};

TEST(LeverGame, TheLeverIsNamedForContent) {
    ClassRegistry registry;
    RegisterMinigameClasses(registry);
    EXPECT_NE(registry.Find("LeverController"), nullptr);
    for (const char* method : {"ClickGame", "SetPrograss"}) {
        EXPECT_NE(LeverController::StaticClass().FindMethod(method), nullptr) << method;
    }
}

// The fill is (70 - angle) / 140, the share of the full swing already covered: at 35 degrees that
// is 35 / 140 = 0.25.
TEST(LeverGame, TheFillFollowsTheAngle) {
    LeverRun run;
    run.Open();
    const std::pair<float, float> cases[] = {{70, 0}, {35, 0.25f}, {0, 0.5f}, {-35, 0.75f}, {-70, 1}};
    for (auto [angle, fill] : cases) {
        run.lever->SetPrograss(angle);
        EXPECT_FLOAT_EQ(run.fill->fillAmount, fill) << angle;
    }
}

// Each pull turns the lever 2.5 degrees, so the swing of 140 degrees takes 140 / 2.5 = 56 pulls.
// After 55 the angle is 70 - 137.5 = -67.5, one pull short of the win.
TEST(LeverGame, FiftySixQuickPullsWinAndTheMachineWorks) {
    LeverRun run;
    run.Open();
    EXPECT_FLOAT_EQ(run.lever->Angle(), 70);
    EXPECT_TRUE(run.hint->ActiveSelf());

    run.Pull(1);
    EXPECT_FALSE(run.hint->ActiveSelf());
    EXPECT_FLOAT_EQ(run.lever->Angle(), 67.5f);
    EXPECT_TRUE(run.pullSound->isPlaying());
    run.Pull(54);
    EXPECT_FLOAT_EQ(run.lever->Angle(), -67.5f);
    EXPECT_FALSE(run.lever->bFinshLever);
    EXPECT_TRUE(run.panel->ActiveSelf());
    EXPECT_EQ(run.Events("Part_1_LaverComplete"), 0u);

    run.Pull(1);
    EXPECT_TRUE(run.lever->bFinshLever);
    EXPECT_FLOAT_EQ(run.fill->fillAmount, 1);
    EXPECT_FALSE(run.area->Enabled());
    EXPECT_FALSE(run.Working());
    EXPECT_EQ(run.Events("Part_1_LaverComplete"), 1u);
    EXPECT_TRUE(SoundsManager::Instance()->Part1_Laver->isPlaying());
    EXPECT_TRUE(run.Shown(Name::Pens)) << "the game manager's lever event shows the machine's popup";
    EXPECT_FALSE(run.panel->ActiveSelf());
    // The lever's angle is not set to the winning value: it stays where the last pull left it.
    EXPECT_FLOAT_EQ(run.lever->Angle(), -67.5f);

    // Pulls after the win must not report it again, even though the angle is still short of -70.
    run.Pull(3);
    EXPECT_EQ(run.Events("Part_1_LaverComplete"), 1u);
}

TEST(LeverGame, TheLeverSpringsBackOneDegreePerSecondAndNoFurtherThanItsRest) {
    LeverRun run;
    run.Open();
    run.Pull(4);
    EXPECT_FLOAT_EQ(run.lever->Angle(), 60);
    run.world.Advance(1); // 50 physics steps
    // One second of small steps adds up to about one degree, hence the tolerance. The fill is then
    // (70 - 61) / 140 = 9 / 140.
    EXPECT_NEAR(run.lever->Angle(), 61, 1e-3);
    EXPECT_NEAR(run.fill->fillAmount, 9.f / 140.f, 1e-4);

    // Only 9 degrees are left to the rest position, so 12 seconds would overshoot to 73 if the
    // angle were not held at 70.
    run.world.Advance(12);
    EXPECT_FLOAT_EQ(run.lever->Angle(), 70);
    EXPECT_FLOAT_EQ(run.fill->fillAmount, 0);
}

TEST(LeverGame, PullingSlowerThanTheSpringBackNeverWins) {
    LeverRun run;
    run.Open();
    for (int i = 0; i < 100; ++i) {
        run.Pull(1);
        // Three seconds give back up to 3 degrees, more than the 2.5 of one pull, so the lever is
        // at rest again before each new pull.
        run.world.Advance(3);
    }
    EXPECT_FALSE(run.lever->bFinshLever);
    EXPECT_FLOAT_EQ(run.lever->Angle(), 70);
    EXPECT_TRUE(run.panel->ActiveSelf());
}

TEST(LeverGame, ANewOpeningStartsAtRestWithItsTouchAreaOn) {
    LeverRun run;
    run.Open();
    run.Pull(56);
    // Activating a panel that is still active would not start a new opening, so the test stops
    // here if the win left it open.
    ASSERT_FALSE(run.panel->ActiveSelf());

    run.Open();
    EXPECT_FALSE(run.lever->bFinshLever);
    EXPECT_FLOAT_EQ(run.lever->Angle(), 70);
    EXPECT_FLOAT_EQ(run.fill->fillAmount, 0);
    EXPECT_TRUE(run.hint->ActiveSelf());
    EXPECT_TRUE(run.area->Enabled());
    // A full 56 pulls win again only if both the finished flag and the angle were reset.
    run.Pull(56);
    EXPECT_EQ(run.Events("Part_1_LaverComplete"), 2u);
}

} // namespace
} // namespace vesk
