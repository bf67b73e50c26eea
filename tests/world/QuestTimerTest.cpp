/*
 * Checks two pieces driven by time: the quest banner, which shows a title and an icon and leaves
 * after three seconds, and the warehouse countdown, which sends the story back when it runs out.
 * Each has a run that adds its object to the shared quest scene. The banner is driven by calls,
 * through the UI manager or directly, while the countdown acts frame by frame on the quest's state
 * and the time kept in the record. Tests move the world by frames or seconds, so exact limits are
 * reached in units of TestWorld::kFrame.
 */
#include "QuestScene.h"

#include <string>

namespace vesk::testing {
namespace {

using Checker = QuestCheckerController::CheckerType;
using Name = languageController::ObjectName;
using Timer = TimerContorller::TimerType;

// ---------------------------------------------------------------- banner

struct BannerRun : QuestRun {
    QuestUpdate* banner = nullptr;
    BannerRun() {
        world.BeginBuild();
        // Built hidden, so the first SetquestUpdate is what brings it up.
        GameObject* o = QuestScene::Hidden(world, "QuestUpdate", scene.canvas);
        // The controller is given by name and has to match the one that the scene's constructor
        // registered.
        o->AddComponent<Animator>()->controller = "QuestBanner";
        banner = o->AddComponent<QuestUpdate>();
        banner->Title = CreateUiObject(world, "Title", o)->AddComponent<Text>();
        banner->Icon = CreateUiObject(world, "Icon", o)->AddComponent<Image>();
        scene.ui->questUpdate = banner;
        world.EndBuild();
        // Five different sprites, so an icon check tells which kind was applied.
        UIManager& ui = *scene.ui;
        ui.AnchorSprite = "anchor.png";
        ui.EmergencySprite = "emergency.png";
        ui.EscapeSub1Sprite = "sub1.png";
        ui.EscapeSub2Sprite = "sub2.png";
        ui.EscapeSub3Sprite = "sub3.png";
    }
    std::string Title() const { return banner->Title->text; }
    std::string Icon() const { return banner->Icon->sprite; }
    std::string State() const { return banner->GetComponent<Animator>()->CurrentState(); }
};

TEST(QuestBanner, EachEscapeStepShowsItsTitleAndIcon) {
    const struct {
        Checker type;
        Name title;
        const char* icon;
    } steps[] = {
        {Checker::AnchorConversation, Name::AnchorConversation, "anchor.png"},
        {Checker::EmergencyQuest, Name::EmergencyQuest, "emergency.png"},
        {Checker::EscapeSub1, Name::EscapeSub1, "sub1.png"},
        {Checker::EscapeSub2, Name::EscapeSub2, "sub2.png"},
        {Checker::EscapeSub3, Name::EscapeSub3, "sub3.png"},
    };
    BannerRun run;
    // One banner serves all five kinds with no time passing between them, so each step after the
    // first replaces one that is still up.
    for (const auto& s : steps) {
        SCOPED_TRACE(static_cast<int>(s.type));
        run.scene.ui->SetquestUpdate(s.type);
        EXPECT_TRUE(run.banner->gameObject().ActiveSelf());
        EXPECT_EQ(run.Title(), run.scene.lang->GetItme(s.title));
        EXPECT_EQ(run.Icon(), s.icon);
    }
}

TEST(QuestBanner, AnotherKindKeepsTheTitleAndShowsNoIcon) {
    BannerRun run;
    // Gives the banner a title to keep. The other kinds then follow one another on it, and each
    // has to leave that title alone and clear the icon.
    run.scene.ui->SetquestUpdate(Checker::EscapeSub2);
    const std::string title = run.Title();
    for (Checker other : {Checker::factoryManager_Escape, Checker::OldMan, Checker::non}) {
        SCOPED_TRACE(static_cast<int>(other));
        run.banner->SetQuest(other);
        EXPECT_EQ(run.Title(), title);
        EXPECT_EQ(run.Icon(), "");
    }
}

TEST(QuestBanner, LeavesThreeSecondsAfterTheLatestStep) {
    BannerRun run;
    run.scene.ui->SetquestUpdate(Checker::AnchorConversation);
    // Stops one frame short of the limit, so that the single frame below is the one that reaches 3
    // s.
    run.world.Advance(3 - TestWorld::kFrame);
    EXPECT_EQ(run.State(), "Idle");
    run.world.Frames(1);
    EXPECT_EQ(run.State(), "QuestUpdateBack");

    // A second step 2 s into the first gets its own 3 s.
    run.banner->gameObject().SetActive(false);
    // Hiding and showing the banner puts the animator back in "Idle"; the assert confirms it
    // before the second half relies on it.
    run.scene.ui->SetquestUpdate(Checker::EmergencyQuest);
    ASSERT_EQ(run.State(), "Idle");
    run.world.Advance(2);
    // Comes 2 s after the previous step. Had that step's wait kept running, it would end 1 s from
    // here and the "Idle" check below would fail; the banner leaves at 2 + 3 = 5 s instead.
    run.scene.ui->SetquestUpdate(Checker::EscapeSub1);
    run.world.Advance(3 - TestWorld::kFrame);
    EXPECT_EQ(run.State(), "Idle");
    EXPECT_EQ(run.Title(), run.scene.lang->GetItme(Name::EscapeSub1));
    run.world.Frames(1);
    EXPECT_EQ(run.State(), "QuestUpdateBack");
}

TEST(QuestBanner, ContentReachesItByTheKindsNumber) {
    BannerRun run;
    run.banner->gameObject().SetActive(true);
    ASSERT_TRUE(
        run.world.CallMethod(*run.banner, "SetQuest", ArgValue{static_cast<int>(Checker::EscapeSub3)}));
    EXPECT_EQ(run.Title(), run.scene.lang->GetItme(Name::EscapeSub3));
    EXPECT_EQ(run.Icon(), "sub3.png");
    // A number outside the kinds changes nothing and does not restart the 3 s.
    run.world.Advance(2);
    // The call still succeeds, as the method is found by name and takes the number. The 2 s before
    // it and the 1 s after it add up to 3, so the wait still counts from the first call.
    ASSERT_TRUE(run.world.CallMethod(*run.banner, "SetQuest", ArgValue{99}));
    EXPECT_EQ(run.Icon(), "sub3.png");
    run.world.Advance(1);
    EXPECT_EQ(run.State(), "QuestUpdateBack");
}

// ---------------------------------------------------------------- timer

TEST(QuestTimer, ShowsWholeMinutesAndSeconds) {
    // Fractions are cut, not rounded: 59.99 shows 59 and 0.99 shows 0. Minutes do not roll over
    // into hours, so 3725 s is 62 × 60 + 5 and reads "62 : 05". A negative time shows as zero.
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {
        {1200, "20 : 00"}, {600, "10 : 00"},  {545, "09 : 05"},   {65.5f, "01 : 05"}, {59.99f, "00 : 59"},
        {7.9f, "00 : 07"}, {1, "00 : 01"},    {0.99f, "00 : 00"}, {0.4f, "00 : 00"},  {0, "00 : 00"},
        {-3, "00 : 00"},   {3600, "60 : 00"}, {3725, "62 : 05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimerContorller::getTime(c.seconds), c.shown) << c.seconds;
    }
}

struct TimerRun : QuestRun {
    TimerContorller* timer = nullptr;
    TimerRun() {
        world.BeginBuild();
        GameObject* o = CreateUiObject(world, "Timer", scene.canvas);
        timer = o->AddComponent<TimerContorller>();
        timer->TimeText = CreateUiObject(world, "TimeText", o)->AddComponent<Text>();
        // A marker: while this text stands, the timer has not written to its display.
        timer->TimeText->text = "shown before";
        world.EndBuild();
    }
    // A reference into the record, so tests use it both to set the remaining seconds and to read
    // them.
    float& Left() { return gm().veskData.questTime; }
    std::string Shown() const { return timer->TimeText->text; }
    void Quest(const char* state) { ASSERT_TRUE(Dialogue().SetQuestState("warehouseManagerQuest", state)); }
};

TEST(QuestTimer, RunsOnlyWhileTheWarehouseQuestIsActive) {
    for (const char* state : {"unassigned", "success", "returnToNPC"}) {
        SCOPED_TRACE(state);
        TimerRun run;
        run.Quest(state);
        run.Left() = 100;
        run.world.Advance(2);
        // The time and the text are checked separately, because a timer that refreshed its display
        // without counting would pass the first check alone.
        EXPECT_FLOAT_EQ(run.Left(), 100);
        EXPECT_EQ(run.Shown(), "shown before");
    }
}

TEST(QuestTimer, CountsDownByTheFrameTime) {
    TimerRun run;
    run.Quest("active");
    run.Left() = 100;
    run.world.Frames(1);
    // One frame brings 100 just below itself, and cutting the fraction leaves 99 s, hence "01 :
    // 39". Sixty frames make a second, after which the time is a hair under 99 and shows 98 s.
    EXPECT_NEAR(run.Left(), 100 - TestWorld::kFrame, 1e-4);
    EXPECT_EQ(run.Shown(), "01 : 39");
    run.world.Frames(59);
    EXPECT_NEAR(run.Left(), 99, 1e-3);
    EXPECT_EQ(run.Shown(), "01 : 38");

    // Stopped by the quest's end, the time stays where it was.
    run.Quest("success");
    const float left = run.Left();
    run.world.Advance(1);
    EXPECT_FLOAT_EQ(run.Left(), left);
}

TEST(QuestTimer, OnlyTheWarehouseCountdownRuns) {
    TimerRun run;
    run.Quest("active");
    run.Left() = 500;
    // Turns the countdown off although the quest is active, so the quest's state alone is not
    // enough to run it.
    run.timer->StartTimer(Timer::Non);
    run.world.Advance(1);
    EXPECT_FLOAT_EQ(run.Left(), 500);
    EXPECT_EQ(run.Shown(), "shown before");
    ASSERT_TRUE(
        run.world.CallMethod(*run.timer, "StartTimer", ArgValue{static_cast<int>(Timer::lampTownManger)}));
    EXPECT_EQ(run.timer->timerType(), Timer::lampTownManger);
    // Starting the timer writes the display at once, before any frame runs: 500 s is 8 × 60 + 20.
    EXPECT_EQ(run.Shown(), "08 : 20");
    run.world.Frames(1);
    EXPECT_LT(run.Left(), 500);
}

TEST(QuestTimer, RunningOutSendsTheStoryBackToTheWarehouse) {
    TimerRun run;
    run.Quest("active");
    run.gm().veskData.strManagerQuset = "active";
    run.gm().veskData.fruitCount = 3;
    run.gm().GameIndex = 13;
    run.Left() = 1.51f;
    // Thirty frames take half a second: 1.51 − 0.5 = 1.01, still a whole second, so nothing resets
    // yet. One more frame brings it to about 0.99.
    run.world.Frames(30);
    ASSERT_NEAR(run.Left(), 1.51 - 30 * TestWorld::kFrame, 1e-4);
    EXPECT_EQ(run.Shown(), "00 : 01");
    EXPECT_FALSE(run.scene.ui->ScenesChangeView->ActiveSelf());

    // The frame that takes it under a second shows zero and resets the quest in that frame.
    run.world.Frames(1);
    EXPECT_EQ(run.Shown(), "00 : 00");
    EXPECT_EQ(run.gm().GameIndex, 12);
    EXPECT_FLOAT_EQ(run.Left(), 1200);
    EXPECT_EQ(run.gm().veskData.fruitCount, 0);
    EXPECT_EQ(run.gm().veskData.strManagerQuset, "unassigned");
    EXPECT_EQ(run.Dialogue().GetQuestState("warehouseManagerQuest"), "unassigned");
    EXPECT_TRUE(run.scene.ui->ScenesChangeView->ActiveSelf());
    // The reset leaves the flag as it found it, which is off in this run.
    EXPECT_FALSE(run.scene.tcm->isResetQuestData);

    // The fresh quest is not active: the clock stays at its start.
    run.world.Advance(2);
    EXPECT_FLOAT_EQ(run.Left(), 1200);
}

TEST(QuestTimer, ATimeAlreadyUnderASecondResetsOnTheFirstFrame) {
    TimerRun run;
    run.Quest("active");
    // Starts below the limit, so the reset depends on the time being under a second and not on
    // seeing it cross that line.
    run.Left() = 0.4f;
    run.world.Frames(1);
    EXPECT_EQ(run.Shown(), "00 : 00");
    // This test sets no story index, yet ends at 12 just like the one that starts from 13.
    EXPECT_EQ(run.gm().GameIndex, 12);
    EXPECT_FLOAT_EQ(run.Left(), 1200);
}

TEST(QuestTimer, AResetAlreadyUnderWayKeepsItsMode) {
    TimerRun run;
    run.Quest("active");
    // The reset still happens, as the index shows, but the flag has to come out of it still on.
    run.scene.tcm->isResetQuestData = true;
    run.Left() = 0.5f;
    run.world.Frames(1);
    EXPECT_EQ(run.gm().GameIndex, 12);
    EXPECT_TRUE(run.scene.tcm->isResetQuestData);
}

} // namespace
} // namespace vesk::testing
