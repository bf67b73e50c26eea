#include "chapters/PrisonScene.h"

#include "platform/engine/ClassBuilder.h"

#include <functional>
#include <optional>
#include <vector>

namespace vesk {
namespace {

using namespace testing;
using Status = GameManager::GameStatus;

class OldManTest : public ::testing::Test {
protected:
    TestWorld w;
    PrisonScene s{w};

    // Frames stepped until `done` holds (0 when it holds at once); -1 when `limit` frames pass.
    int FramesUntil(const std::function<bool()>& done, int limit = 1200) {
        for (int n = 0; n <= limit; ++n) {
            if (done()) {
                return n;
            }
            s.Step(1);
        }
        return -1;
    }
    float ManX() const { return s.oldMan->transform().position().x; }
    float CameraX() const { return s.rig->transform().position().x; }
    // Talks to him through his trigger, as the talk button does, and reads his line to the end
    // without a frame passing, so that what the end starts is timed from zero.
    void Talk() {
        ASSERT_TRUE(s.oldMan->GetComponent<ConversationTrigger>()->StartConversation());
        for (int i = 0; i < 5 && s.dialogue().IsConversationActive(); ++i) {
            s.view->Continue();
        }
        ASSERT_FALSE(s.dialogue().IsConversationActive());
    }
};

TEST_F(OldManTest, ContentCanNameEveryFieldAndMethodItUses) {
    const ClassInfo* info = w.classes().Find("OldmanPrision");
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->FindField("repairPosition"), nullptr);
    for (const char* method : {"EndConversation", "MoveLever", "setChessQuest", "EnableOldMan", "MakeDrone",
                               "SetTime", "RepariSound", "RepairEnd"}) {
        EXPECT_NE(info->FindMethod(method), nullptr) << method;
    }
}

// The end of his talk turns "oldManIndex" into the next step of Part 1. The prison steps (2, 3, 5,
// 6) stop at checkpoint 11; the two highlights never do; other values do nothing. The quest guide
// is refreshed at every end while in the prison.
TEST(OldManDispatch, TheStepFollowsTheIndexAndThePrisonEndsAtCheckpoint11) {
    enum class Effect { None, Highlight2, Highlight3, Drone, GoToWork, SeaWorkEnd, MainQuest };
    struct Case {
        int oldManIndex;
        int gameIndex;
        Effect effect;
    };
    const Case cases[] = {
        {1, 3, Effect::Highlight2},  {2, 3, Effect::Drone},       {3, 4, Effect::GoToWork},
        {4, 5, Effect::Highlight3},  {5, 5, Effect::SeaWorkEnd},  {6, 6, Effect::MainQuest},
        {0, 2, Effect::None},        {7, 8, Effect::None},        {-1, 8, Effect::None},
        {1, 11, Effect::Highlight2}, {4, 30, Effect::Highlight3}, {2, 11, Effect::None},
        {3, 11, Effect::None},       {5, 11, Effect::None},       {6, 40, Effect::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("oldManIndex " + std::to_string(c.oldManIndex) + " at checkpoint " +
                     std::to_string(c.gameIndex));
        TestWorld w;
        PrisonScene s{w};
        s.gm->GameIndex = c.gameIndex;
        s.SetIndex(c.oldManIndex);
        s.oldMan->EndConversation();

        std::vector<int> lit;
        if (c.effect == Effect::Highlight2) {
            lit = {2};
        } else if (c.effect == Effect::Highlight3) {
            lit = {3, 4};
        }
        EXPECT_EQ(s.LitArrows(), lit);
        const bool drone = c.effect == Effect::Drone;
        EXPECT_EQ(s.ui->makeDronePanel->ActiveSelf(), drone);
        EXPECT_EQ(s.OldManDrawn(), !drone);
        EXPECT_EQ(s.OldManTalkable(), !drone);
        EXPECT_EQ(s.PlayerWorking(), drone);
        EXPECT_EQ(s.calendar->ActiveSelf(), c.effect == Effect::SeaWorkEnd);
        if (c.effect == Effect::GoToWork) {
            EXPECT_TRUE(s.Entered(5));
            EXPECT_TRUE(s.ui->FadeRunning());
        } else if (c.effect == Effect::MainQuest) {
            EXPECT_TRUE(s.Entered(7));
            EXPECT_FALSE(s.ui->FadeRunning()) << "the main quest starts without a room change";
        } else {
            EXPECT_EQ(s.gm->GameIndex, c.gameIndex);
            EXPECT_FALSE(s.ui->FadeRunning());
        }
        EXPECT_EQ(s.ui->TimerObject->ActiveSelf(), c.gameIndex > OldmanPrision::kLastPrisonCheckpoint);
    }
}

// An armed chess quest starts at the next end whatever the checkpoint, next to the index's own
// step, and only once.
TEST_F(OldManTest, TheChessQuestStartsAtTheNextEndAtAnyCheckpointAndOnce) {
    struct Case {
        int gameIndex;
        int oldManIndex;
    };
    for (const Case& c : {Case{7, 1}, Case{30, 3}, Case{11, 0}}) {
        SCOPED_TRACE(c.gameIndex);
        s.gm->GameIndex = c.gameIndex;
        s.SetIndex(c.oldManIndex);
        s.gm->veskData.strEnableChessQuest = "unassigned";
        s.oldMan->setChessQuest();
        s.oldMan->EndConversation();
        EXPECT_EQ(s.gm->veskData.strEnableChessQuest, "active");
        EXPECT_FALSE(s.oldMan->bChessQuest);
        if (c.oldManIndex == 1) {
            EXPECT_EQ(s.LitArrows(), (std::vector<int>{2})) << "the index still dispatches";
        }
        EXPECT_FALSE(s.ui->FadeRunning()) << "no checkpoint 5 again after the prison";

        s.gm->veskData.strEnableChessQuest = "unassigned";
        s.oldMan->EndConversation();
        EXPECT_EQ(s.gm->veskData.strEnableChessQuest, "unassigned");
    }
}

// His talk arms both the repair and the chess quest; the end that follows is the repair's alone.
// The walk to the machine 3 units away and the camera pan there take 3 s, after a 0.1 s start;
// the repair animation's events hammer and then send him back, 3 s again, into "oldManLever".
TEST_F(OldManTest, TheLeverRepairWalksThereAndBackAtOneUnitASecondAndEndsInItsTalk) {
    s.SetMainQuest("grantable");
    s.SetIndex(7);
    s.ui->TimerObject->SetActive(true);
    Talk();
    EXPECT_TRUE(s.oldMan->bChessQuest) << "the chess quest waits for the next end";
    EXPECT_FALSE(s.oldMan->blever);
    EXPECT_EQ(s.gm->veskData.strEnableChessQuest, "unassigned");
    EXPECT_TRUE(s.ui->TimerObject->ActiveSelf()) << "no quest-guide refresh at the repair's end";
    EXPECT_EQ(s.Status(), Status::DO_FORCE);
    EXPECT_FALSE(s.OldManTalkable());
    EXPECT_EQ(s.oldMan->transform().localScale, (Vector3{-1, 1, 1}));
    EXPECT_EQ(s.rig->follow.Get(), nullptr);
    const float cameraFrom = CameraX();

    // 0.1 s standing, then walking.
    EXPECT_EQ(FramesUntil([&] { return s.OldManAnim().IsInState("walking"); }), 6);
    EXPECT_FLOAT_EQ(ManX(), 0);
    s.Advance(1.5);
    EXPECT_NEAR(ManX(), 1.5f, 0.02f);
    EXPECT_NEAR(CameraX(), cameraFrom + (3 - cameraFrom) * 1.6f / 3, 0.02f)
        << "the pan started with the talk's end";
    EXPECT_EQ(FramesUntil([&] { return s.OldManAnim().IsInState("repair"); }), 90);
    EXPECT_FLOAT_EQ(ManX(), 3);
    EXPECT_EQ(s.oldMan->transform().localScale, (Vector3{1, 1, 1}));
    EXPECT_FLOAT_EQ(CameraX(), 3);

    // The hammer blows come from the clip; its end sends him back with the lever popup up.
    EXPECT_EQ(FramesUntil([&] { return s.Playing(s.sounds->Part1_Hammer); }), 30);
    EXPECT_EQ(FramesUntil([&] { return s.OldManAnim().IsInState("walking"); }), 90);
    EXPECT_TRUE(s.effects->CompleteGameUI->ActiveSelf()) << "the lever's banner";
    EXPECT_TRUE(s.Playing(s.sounds->CompleteQuest));
    EXPECT_EQ(FramesUntil([&] { return s.dialogue().IsConversationActive(); }), 180);
    EXPECT_EQ(s.dialogue().CurrentConversation(), "oldManLever");
    EXPECT_EQ(s.dialogue().CurrentActor(), &s.oldMan->transform());
    EXPECT_FLOAT_EQ(ManX(), 0);
    EXPECT_TRUE(s.OldManAnim().IsInState("idle"));
    EXPECT_EQ(s.Status(), Status::NOTING);
    EXPECT_FALSE(s.OldManTalkable());
    EXPECT_EQ(FramesUntil([&] { return s.OldManTalkable(); }), 90) << "talkable again 1.5 s later";
    s.Advance(0.5);
    EXPECT_EQ(s.rig->follow.Get(), &s.player->transform());

    // The next end is the chess quest's.
    s.FinishConversation();
    s.oldMan->EndConversation();
    EXPECT_EQ(s.gm->veskData.strEnableChessQuest, "active");
}

// The drone puzzle hides him; the drone screen's first close runs the clock, and once the clock
// starts he walks back in from 0.825 to his right over 4 s and can be talked to again.
TEST_F(OldManTest, AfterTheDronePuzzleTheClockRunsAndHeWalksBackIn) {
    s.gm->GameIndex = 3;
    s.SetIndex(2);
    s.oldMan->EndConversation();
    ASSERT_FALSE(s.OldManDrawn());
    const float home = s.oldMan->transform().localPosition.x;

    s.oldMan->SetTime();
    EXPECT_FALSE(s.ui->TimeUI->ActiveSelf());
    EXPECT_EQ(FramesUntil([&] { return s.ui->TimeUI->ActiveSelf(); }), 6) << "the clock 0.1 s later";
    EXPECT_EQ(s.ui->OnClosingTimeUIEventHandler.Count(), 0u) << "the handler removed itself";
    EXPECT_FALSE(s.OldManDrawn());
    EXPECT_EQ(FramesUntil([&] { return s.OldManDrawn(); }), 60) << "he appears 1 s after the clock starts";
    EXPECT_TRUE(s.OldManAnim().IsInState("walking"));
    EXPECT_FLOAT_EQ(s.oldMan->transform().localPosition.x, home + OldmanPrision::kWalkInDistance);
    EXPECT_FALSE(s.OldManTalkable());
    s.Advance(2);
    EXPECT_NEAR(s.oldMan->transform().localPosition.x, home + OldmanPrision::kWalkInDistance / 2, 0.01f);
    EXPECT_EQ(FramesUntil([&] { return s.OldManTalkable(); }), 120);
    EXPECT_FLOAT_EQ(s.oldMan->transform().localPosition.x, home);
    EXPECT_TRUE(s.OldManAnim().IsInState("idle"));
}

// Twice before the clock starts: two subscriptions, each runs once and goes, and he walks in
// once, ending on his own spot.
TEST_F(OldManTest, SetTimeTwiceSubscribesTwiceButWalksHimInOnce) {
    const float home = s.oldMan->transform().localPosition.x;
    s.oldMan->SetTime();
    s.oldMan->SetTime();
    EXPECT_EQ(s.ui->OnClosingTimeUIEventHandler.Count(), 2u);
    s.Advance(0.2);
    EXPECT_EQ(s.ui->OnClosingTimeUIEventHandler.Count(), 0u);
    EXPECT_TRUE(s.oldMan->WalkingIn());
    ASSERT_GT(FramesUntil([&] { return s.OldManAnim().IsInState("walking"); }), 0);
    EXPECT_FLOAT_EQ(s.oldMan->transform().localPosition.x, home + OldmanPrision::kWalkInDistance);
    s.Advance(4.5);
    EXPECT_FLOAT_EQ(s.oldMan->transform().localPosition.x, home);
    EXPECT_FALSE(s.oldMan->WalkingIn());

    // A later clock is none of his business.
    s.ui->TimeUI->SetActive(false);
    s.ui->SetTimeUI(3);
    s.Advance(2);
    EXPECT_FLOAT_EQ(s.oldMan->transform().localPosition.x, home);
}

// A talk can ask for the walk-in to wait for the next item popup: nothing moves until it closes,
// then the clock and the walk follow as after the drone screen; later popups do nothing.
TEST_F(OldManTest, EnableOldManWaitsForTheNextPopupToClose) {
    s.dialogue().SetVariable("walkBack", ScriptValue(true));
    Talk();
    s.effects->SetCompleteGameUI(languageController::ObjectName::Spoon);
    ASSERT_TRUE(s.effects->IsPopupOpen());
    s.Advance(3);
    EXPECT_FALSE(s.ui->TimeUI->ActiveSelf());
    EXPECT_EQ(s.ui->OnClosingTimeUIEventHandler.Count(), 0u);

    s.effects->CloseCompleteUI();
    EXPECT_EQ(s.ui->OnClosingTimeUIEventHandler.Count(), 1u);
    EXPECT_EQ(FramesUntil([&] { return s.ui->TimeUI->ActiveSelf(); }), 6);
    s.Advance(1.1);
    EXPECT_TRUE(s.oldMan->WalkingIn());
    s.Advance(4);
    EXPECT_FALSE(s.oldMan->WalkingIn());

    s.ui->TimeUI->SetActive(false);
    s.effects->SetCompleteGameUI(languageController::ObjectName::Spoon);
    s.effects->CloseCompleteUI();
    s.Advance(1);
    EXPECT_FALSE(s.ui->TimeUI->ActiveSelf());
}

// The end of the sea work: the calendar for 6 s, its closing animation, and 0.5 s later the
// "a year later" checkpoint hands input back.
TEST_F(OldManTest, TheSeaWorkEndsWithTheCalendarAndAYearLater) {
    s.gm->GameIndex = 5;
    s.SetIndex(5);
    s.oldMan->EndConversation();
    EXPECT_TRUE(s.calendar->ActiveSelf());
    EXPECT_EQ(s.Status(), Status::DO_SOMETHING);
    Animator& book = *s.calendar->GetComponent<Animator>();
    EXPECT_EQ(FramesUntil([&] { return book.IsInState("bookUIOff"); }), 360);
    EXPECT_EQ(s.gm->GameIndex, 5);
    EXPECT_EQ(s.Status(), Status::DO_SOMETHING);
    EXPECT_EQ(FramesUntil([&] { return s.Entered(6); }), 30);
    EXPECT_EQ(s.Status(), Status::NOTING);
}

} // namespace
} // namespace vesk
