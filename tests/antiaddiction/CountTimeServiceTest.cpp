// The daily window of restricted minors (20:00 to 21:00 local), on the stepped clock in a pinned
// time zone.
#include "KitTestWorld.h"

#include "antiaddiction/CommonConfig.h"
#include "antiaddiction/CountTimeService.h"

#include <algorithm>

namespace vesk::testing {
namespace {

constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

// Gives each test its own world with the user set and the login complete. The two references are
// initialised from w, so w must stay declared before them.
struct CountdownTest : ::testing::Test {
    KitWorld w;
    CountTimeService& countdown = CountTimeService::Of(w);
    const CommonConfig& config = CommonConfig::getInstance(w);

    void SetUp() override {
        w.Init();
        w.core().resetUserInfo(kToken, 2, 12);
        AntiAddictionPlatform::SetLoginComplete(w, true);
    }
    // Clock and service time start at the same instant, so the time left depends only on how long
    // the test then runs.
    void StartAt(int64_t serviceTime) {
        w.clock().SetNow(static_cast<double>(serviceTime));
        countdown.start(serviceTime);
    }
    // Counts the log lines that begin with the prefix; rfind with position 0 does not match it
    // further inside a line.
    int Logged(const std::string& prefix) {
        const auto& lines = w.log().Lines();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const LogLine& l) { return l.text.rfind(prefix, 0) == 0; }));
    }
    // Later matches overwrite earlier ones, so the newest notice wins, and no notice gives an
    // empty string. The 26 is the length of the prefix being cut off.
    std::string LastNotice() {
        std::string last;
        for (const auto& l : w.log().Lines()) {
            if (l.text.rfind("[AntiAddictionKit]notice: ", 0) == 0)
                last = l.text.substr(26);
        }
        return last;
    }
    // A missing root, a missing label and an inactive one all give an empty string, so a
    // comparison with "" means that nothing is shown.
    std::string CountdownLabel() {
        AAKRoot* root = AAKRoot::Find(w);
        Text* label = root ? root->m_LabelCountDown.Get() : nullptr;
        return label && label->gameObject().ActiveSelf() ? label->text : std::string();
    }
    // Checks the type and the restriction as well, so another open dialog does not pass for the
    // deny dialog.
    bool DenyShown() {
        LimitTipDialog* d = w.Dialog();
        return d && d->dialogType == LimitTipDialog::e_DialogType::TIME_LIMIT && d->restrictType == 1;
    }
};

TEST_F(CountdownTest, WarnsAtTenMinutesAndOneMinuteThenTheDenyDialogQuits) {
    StartAt(LocalTime(20, 48, 0));
    // From 20:48:00 to 21:00:00 is 720,000 ms; the countdown holds one millisecond more.
    EXPECT_EQ(countdown.timeLeftMilliseconds, 12 * 60 * 1000 + 1);
    EXPECT_EQ(LastNotice(), "您当前为未成年账号，距离健康保护时间还剩余12分钟，请注意适当休息。");
    // After 119 s there are 601 s left, just over ten minutes. The next three seconds bring it to
    // 598 s, which gives the first notice and a label of 9 whole minutes.
    w.Run(119);
    EXPECT_EQ(CountdownLabel(), "") << "no label before ten minutes are left";
    EXPECT_EQ(Logged("CountTimeService : 还剩 "), 0);
    w.Run(3);
    EXPECT_EQ(Logged("CountTimeService : 还剩 "), 1);
    EXPECT_EQ(LastNotice(), "您当前为未成年账号，距离健康保护时间还剩余10分钟，请注意适当休息。");
    EXPECT_EQ(CountdownLabel(), "距防沉迷下线还剩:9分钟");
    // 119 + 3 + 478 makes 600 s played, with two minutes left and the label still in minutes. One
    // second later it changes to seconds.
    w.Run(600 - 120 - 2);
    EXPECT_EQ(CountdownLabel(), "距防沉迷下线还剩:2分钟");
    w.Run(1);
    EXPECT_EQ(CountdownLabel(), "距防沉迷下线还剩:120秒");
    // 662 s played leave 58 s, so the one-minute notice is due but the dialog is not.
    w.Run(61);
    EXPECT_EQ(Logged("CountTimeService : 还剩 "), 2);
    EXPECT_EQ(LastNotice(), config.strictLimitMessage) << "the one-minute notice";
    EXPECT_FALSE(DenyShown());
    // 723 s played is past the 720 s that were left at the start.
    w.Run(61);
    ASSERT_TRUE(DenyShown());
    EXPECT_EQ(w.Dialog()->tv_title->text, config.mentionTitle);
    EXPECT_EQ(w.DialogText(), config.mentionMessage + config.strictLimitMessage);
    EXPECT_EQ(CountdownLabel(), "");
    EXPECT_EQ(countdown.timerStatus, CountTimeService::e_TimerStatus::Stop);
    // Time running out only opens the dialog; the host is asked to quit by the tap.
    EXPECT_EQ(w.host->quits, 0);
    EXPECT_TRUE(w.Tap("bt_tip_quit"));
    EXPECT_EQ(w.host->quits, 1);
    EXPECT_TRUE(DenyShown()) << "the dialog holds the game while the host quits";
}

// Login completion gates the label but not the countdown. One minute is left at the start, and the
// label is checked after each of 62 seconds, so even a brief appearance would fail.
TEST_F(CountdownTest, WithoutTheLoginNoticeAcknowledgedTheLabelNeverShowsButTimeUpStillComes) {
    AntiAddictionPlatform::SetLoginComplete(w, false);
    StartAt(LocalTime(20, 59, 0));
    for (int i = 0; i < 62; ++i) {
        w.Run(1);
        EXPECT_EQ(CountdownLabel(), "");
    }
    EXPECT_TRUE(DenyShown());
}

// A denyAfter of 0 means that start itself must deny, before any time is run. The Hawaiian case is
// denied because the 27th's window opens 23.5 hours after that moment.
TEST_F(CountdownTest, WindowEdgesAndTheServiceDateInUtc) {
    struct Case {
        const char* what;
        int zone;
        int64_t at;
        double denyAfter; // seconds of play before the deny dialog
    };
    WallClock hawaii;
    hawaii.SetTimeZone(-10 * 3600);
    const Case cases[] = {
        {"one second before 20:00", kZone, LocalTime(19, 59, 59), 0},
        {"exactly 21:00: 1 ms, denied at the second tick", kZone, LocalTime(21, 0, 0), 2},
        // 20:30 in Hawaii on the 26th is 06:30 UTC on the 27th: the window is the 27th's.
        {"local evening on the day before the UTC date", -10 * 3600,
         hawaii.FromLocal(CivilTime{2026, 12, 26, 20, 30, 0, 0}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog of the case before would satisfy DenyShown, so it is closed and the world
        // runs briefly before the next start.
        LimitTipDialog::forceClose(w);
        w.Run(0.1);
        w.clock().SetTimeZone(c.zone);
        StartAt(c.at);
        // The two runs lie on either side of the expected moment: for 2 seconds, nothing may show
        // at 1.5 s and the dialog must be there at 2.1 s.
        if (c.denyAfter > 0) {
            w.Run(c.denyAfter - 0.5);
            EXPECT_FALSE(DenyShown());
            w.Run(0.6);
        }
        EXPECT_TRUE(DenyShown());
        EXPECT_EQ(countdown.timerStatus, CountTimeService::e_TimerStatus::Stop);
    }
}

TEST_F(CountdownTest, KeepsTickingAfterAPauseAndAfterANewStartAndTimeAwayCounts) {
    StartAt(LocalTime(20, 55, 0));
    w.Run(2);
    EXPECT_EQ(Logged("CountTimeService : 还剩 "), 1);
    w.GoToBackground();
    w.Run(0.1);
    EXPECT_EQ(countdown.timerStatus, CountTimeService::e_TimerStatus::Paused);
    // Only the clock moves here; the world runs no frames, as in a suspended game.
    w.clock().Advance(120); // two minutes away count as played
    w.ReturnToForeground();
    w.Run(2);
    EXPECT_EQ(countdown.timerStatus, CountTimeService::e_TimerStatus::Start);
    EXPECT_EQ(Logged("CountTimeService : 还剩 "), 2) << "the notice is given again after a resume";
    // 300 s at the start, less 2 played, 120 away and 2 after the return; the tolerance covers the
    // short run in the background and the tick.
    EXPECT_NEAR(countdown.RemainingSeconds(), 300 - 124, 2);
    const std::string before = CountdownLabel();
    w.Run(60);
    EXPECT_NE(CountdownLabel(), before) << "the label keeps counting";

    // A new login stops the countdown; a later start runs it again.
    countdown.stop();
    w.Run(2);
    // Two minutes are left again. After 3 s the label reads 118, and the next 120 s go past the
    // end.
    StartAt(LocalTime(20, 58, 0));
    w.Run(3);
    EXPECT_EQ(CountdownLabel(), "距防沉迷下线还剩:118秒");
    w.Run(120);
    EXPECT_TRUE(DenyShown());
}

TEST_F(CountdownTest, AReplyWithoutServiceTimeFollowsTheDeviceClock) {
    w.clock().SetNow(static_cast<double>(LocalTime(20, 59, 30)));
    // A service time of 0 counts as none, so getServerTime must give the device's 20:59:30, which
    // leaves 30 s and the extra millisecond.
    w.core().syncServerTime(0);
    EXPECT_EQ(w.core().getServerTime(), LocalTime(20, 59, 30));
    w.core().startCountDown(2);
    EXPECT_EQ(countdown.timerStatus, CountTimeService::e_TimerStatus::Start);
    EXPECT_EQ(countdown.timeLeftMilliseconds, 30001);
    // Only restriction 2 runs it.
    countdown.stop();
    w.core().startCountDown(0);
    EXPECT_EQ(countdown.timerStatus, CountTimeService::e_TimerStatus::Stop);
}

} // namespace
} // namespace vesk::testing

namespace vesk::testing {
namespace {

TEST_F(CountdownTest, ThePopUpShowsOnlyWhereTheSwitchAllowsAndGoesAfterTenSeconds) {
    // Looked up at each call and null without a root, so the test holds no pointer to the view
    // across starts.
    auto popup = [&]() -> PopCountTimeTipView* {
        AAKRoot* root = AAKRoot::Find(w);
        return root ? root->m_PopCountTimeTipView.Get() : nullptr;
    };
    StartAt(LocalTime(20, 55, 0));
    ASSERT_NE(popup(), nullptr);
    EXPECT_FALSE(popup()->isShowing()) << "off in this game";
    countdown.stop();
    // The fixture's config is a const reference, so the switch is set through getInstance, and
    // before the start that gives the notice.
    CommonConfig::getInstance(w).enablePopupTips = true;
    StartAt(LocalTime(20, 45, 0)); // no further notice for five minutes
    ASSERT_TRUE(popup()->isShowing());
    EXPECT_EQ(popup()->m_title->text,
              "温馨提醒 : 您当前为未成年账号，距离健康保护时间还剩余15分钟，请注意适当休息。");
    // The checks at 9.5 s and 10.5 s enclose the ten seconds the pop-up stays.
    w.Run(9.5);
    EXPECT_TRUE(popup()->isShowing());
    w.Run(1);
    EXPECT_FALSE(popup()->isShowing());
}

} // namespace
} // namespace vesk::testing
