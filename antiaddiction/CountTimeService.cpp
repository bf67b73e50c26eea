/*
 * Runs the play-time countdown and puts its notices on screen. start() works out the milliseconds
 * left in the window, then frame() calls tick() about once a second, and tick() compares that
 * budget with the wall-clock time gathered in timeTicks. catchUp() is the step that moves elapsed
 * time into timeTicks, measured from lastTicks, so lastTicks has to be set before the timer
 * starts. The AntiAddictionPlatform functions keep no countdown state: they choose the text from
 * the current user and pass it to the views.
 */
#include "antiaddiction/CountTimeService.h"

#include "antiaddiction/AAKRoot.h"
#include "antiaddiction/AntiAddictionCore.h"
#include "antiaddiction/CommonConfig.h"
#include "antiaddiction/KitViews.h"
#include "antiaddiction/LimitTipDialog.h"
#include "platform/engine/World.h"
#include "publisher/framework/FrameworkContext.h"

#include <cmath>

namespace vesk {

namespace {
struct PlatformFlags {
    bool inGameplay = false;
};
} // namespace

CountTimeService::CountTimeService(World& world) : world_(world) {}

// The frame callback captures this, so it must be unregistered before the object goes; 0 means it
// was never added.
CountTimeService::~CountTimeService() {
    if (system_ != 0)
        world_.RemoveSystem(system_);
}

CountTimeService& CountTimeService::Of(World& world) {
    return world.Context<CountTimeService>();
}

int64_t CountTimeService::NowMillis() const {
    const double now = FrameworkContext::Of(world_).device().WallTime().Now();
    return static_cast<int64_t>(std::floor(now * 1000.0));
}

// Rounds to the nearest second, so 120001 ms gives 120 and 400 ms gives 0. The result is negative
// once timeTicks has passed the budget.
int CountTimeService::RemainingSeconds() const {
    return static_cast<int>(std::nearbyint(static_cast<double>(timeLeftMilliseconds - timeTicks) / 1000.0));
}

void CountTimeService::start(int64_t serviceTimeSeconds) {
    WallClock& clock = FrameworkContext::Of(world_).device().WallTime();
    const CivilTime date = WallClock::ToUtc(serviceTimeSeconds);
    CivilTime at{date.year, date.month, date.day, childStartHour, 0, 0, 0};
    const int64_t begin = clock.FromLocal(at) * 1000;
    at.hour = childStartHour + childPlayHours;
    const int64_t end = clock.FromLocal(at) * 1000;
    const int64_t s = serviceTimeSeconds * 1000;
    // Both ends of the window count as inside. At 20:58:00 this gives 120000 + 1 = 120001 ms; at
    // exactly 21:00:00 it gives 1, which still passes the check below, while a second later it
    // gives 0 and play is denied.
    timeLeftMilliseconds = (s < begin || s > end) ? 0 : end - s + 1;
    if (timeLeftMilliseconds < 1) {
        AntiAddictionPlatform::dismissCountTimePop(world_);
        AntiAddictionPlatform::showDenyPopup(world_);
        // Also ends a countdown left running by an earlier start.
        stop();
        return;
    }
    timeTicks = 0;
    // Must precede startTimer, whose catchUp would otherwise count all the time since the old
    // lastTicks as played.
    lastTicks = NowMillis();
    startTimer();
}

// The frame system stays registered and idles on timerActive_, so a later start reuses it. With
// the status at Stop, onResume does nothing.
void CountTimeService::stop() {
    timerActive_ = false;
    timerStatus = e_TimerStatus::Stop;
    timeTicks = 0;
    countPop10m = false;
    countPop1m = false;
}

// Shared by start and onResume. Clearing the two flags lets the warnings appear again after a
// resume. If the timer is already active, the current tick interval runs on undisturbed.
void CountTimeService::startTimer() {
    countPop10m = false;
    countPop1m = false;
    if (!timerActive_) {
        timerActive_ = true;
        untilTick_ = 1.0; // the first tick comes one interval after the start
    }
    if (system_ == 0) {
        system_ = world_.AddSystem(FramePhase::AfterLateUpdate, [this] { frame(); });
    }
    timerStatus = e_TimerStatus::Start;
    AntiAddictionPlatform::showCountTimePop(world_, RemainingSeconds());
    catchUp();
}

// Moving lastTicks along with the sum keeps any span from being counted twice: from 1000 to 2016
// adds 1016, and the next call measures from 2016.
void CountTimeService::catchUp() {
    const int64_t now = NowMillis();
    timeTicks += now - lastTicks;
    lastTicks = now;
}

void CountTimeService::frame() {
    if (!timerActive_)
        return;
    untilTick_ -= world_.time().unscaledDeltaTime;
    // The small tolerance absorbs rounding in the summed frame times. Adding 1.0 instead of
    // resetting keeps the overshoot: -0.006 becomes 0.994, so ticks don't drift. After a long
    // frame the missed ticks follow one per frame.
    if (untilTick_ <= 1e-9) {
        untilTick_ += 1.0;
        world_.Guard(nullptr, "CountTimeService.tick", [this] { tick(); });
    }
}

// Works with the time gathered up to the previous catchUp; the newest second is added at the end
// and counts in the next tick.
void CountTimeService::tick() {
    const int s = RemainingSeconds();
    if (timeTicks >= timeLeftMilliseconds) {
        countPop10m = false;
        countPop1m = false;
        AntiAddictionPlatform::updateCountDownTips(world_, 0);
        AntiAddictionPlatform::dismissCountTimePop(world_);
        AntiAddictionPlatform::showDenyPopup(world_);
        stop();
        return;
    }
    const int64_t d = timeLeftMilliseconds - timeTicks;
    // The shorter limit is tested first, so a countdown that begins with 50 seconds left skips the
    // ten-minute warning. Each flag makes its popup appear once, while the tips are refreshed on
    // every tick in both ranges. Above 600000 ms nothing is shown.
    if (d <= 60000) {
        if (!countPop1m) {
            world_.log().Info("CountTimeService : 还剩 " + std::to_string(s) + "秒");
            AntiAddictionPlatform::showCountTimePop(world_, s);
            countPop1m = true;
        }
        AntiAddictionPlatform::updateCountDownTips(world_, s);
    } else if (d <= 600000) {
        if (!countPop10m) {
            world_.log().Info("CountTimeService : 还剩 " + std::to_string(s) + "秒");
            countPop10m = true;
            AntiAddictionPlatform::showCountTimePop(world_, s);
        }
        AntiAddictionPlatform::updateCountDownTips(world_, s);
    }
    catchUp();
}

void CountTimeService::onPause() {
    if (timerStatus != e_TimerStatus::Start)
        return;
    // Marks the moment of leaving, so the catchUp in onResume adds the whole time in the
    // background: five minutes away adds 300000 ms.
    lastTicks = NowMillis();
    timerStatus = e_TimerStatus::Paused;
    timerActive_ = false;
}

void CountTimeService::onResume() {
    if (timerStatus != e_TimerStatus::Paused)
        return;
    // Has to come before startTimer, which shows the remaining time at once. If the budget ran out
    // in the background, the first tick a second later brings the deny dialog.
    catchUp();
    timerStatus = e_TimerStatus::Start;
    startTimer();
}

bool& AntiAddictionPlatform::inGameplay(World& world) {
    return world.Context<PlatformFlags>().inGameplay;
}

void AntiAddictionPlatform::SetLoginComplete(World& world, bool complete) {
    inGameplay(world) = complete;
}

void AntiAddictionPlatform::showCountTimePop(World& world, int seconds) {
    world.log().Info("[AntiAddictionKit]showCountTimePop seconds = " + std::to_string(seconds));
    UserData* user = AntiAddictionCore::getInstance(world).getCurrentUser();
    if (!user)
        return;
    if (seconds <= 0) {
        dismissCountTimePop(world);
        return;
    }
    const CommonConfig& config = CommonConfig::getInstance(world);
    std::string text;
    // An account type of 0 or less gets the registration notice, whatever time is left.
    if (user->accountType <= 0) {
        text = "您尚未登记实名认证信息，需要登记实名信息后才可进行游戏。";
    } else if (seconds > 60) {
        text = config.strictRemainMessage;
        // Rounds up to whole minutes: 61 and 120 seconds both give 2, 121 gives 3, and 600 gives
        // 10.
        const std::string minutes = std::to_string((seconds - 1) / 60 + 1) + "分钟";
        if (const size_t at = text.find("#分钟#"); at != std::string::npos) {
            text.replace(at, std::string("#分钟#").size(), minutes);
        }
    } else {
        text = config.strictLimitMessage;
    }
    world.log().Info("[AntiAddictionKit]notice: " + text);
    if (AAKRoot* root = AAKRoot::GetInstance(world)) {
        root->updatePopupTip("温馨提醒", text);
        if (config.enablePopupTips) {
            if (auto* pop = root->m_PopCountTimeTipView.Get())
                pop->popupTipAnimate();
        }
    }
}

void AntiAddictionPlatform::dismissCountTimePop(World& world) {
    if (AAKRoot* root = AAKRoot::Find(world))
        root->dismissCountTimePop();
}

void AntiAddictionPlatform::updateCountDownTips(World& world, int seconds) {
    // Until SetLoginComplete sets the flag, the view is given 0 instead of the real remaining
    // time.
    AAKRoot::updateCountDownTips(world, inGameplay(world) ? seconds : 0);
}

void AntiAddictionPlatform::showDenyPopup(World& world) {
    LimitTipDialog::forceClose(world);
    dismissCountTimePop(world);
    AntiAddictionCore& core = AntiAddictionCore::getInstance(world);
    UserData* user = core.getCurrentUser();
    if (!user)
        return;
    const CommonConfig& config = CommonConfig::getInstance(world);
    // Serves as both callbacks of the dialog, so either one leads to handleExit. It holds the
    // World by reference, so the World must outlive the dialog.
    auto quit = [&world] { AntiAddictionCore::getInstance(world).handleExit(); };
    if (user->accountType >= 1) {
        LimitTipDialog::showLimitTipDialog(
            world, LimitTipDialog::e_DialogType::TIME_LIMIT, 1, config.mentionTitle,
            config.mentionMessage + config.strictLimitMessage, LimitTipDialog::MakeListener(quit, quit));
    } else {
        LimitTipDialog::showLimitTipDialog(world, LimitTipDialog::e_DialogType::REAL_NAME_REGISTER, 1,
                                           config.mentionTitle, config.unidentifyMessage,
                                           LimitTipDialog::MakeListener(quit, quit));
    }
}

} // namespace vesk
