#pragma once

#include <cstdint>

namespace vesk {

class World;

// The daily window for restricted minors: 20:00 to 21:00 local time on the service's UTC date.
// Counts wall-clock time (time in the background counts as played), warns at ten minutes and at
// one minute, and at the end puts up the deny dialog. Ticks once a second of unscaled time.
class CountTimeService {
public:
    enum class e_TimerStatus { Stop = 0, Start = 1, Paused = 2 };

    static constexpr int childStartHour = 20;
    static constexpr int childPlayHours = 1;

    explicit CountTimeService(World& world);
    ~CountTimeService();
    CountTimeService(const CountTimeService&) = delete;
    CountTimeService& operator=(const CountTimeService&) = delete;
    static CountTimeService& Of(World& world);

    void start(int64_t serviceTimeSeconds);
    void stop();
    void onPause();
    void onResume();

    e_TimerStatus timerStatus = e_TimerStatus::Stop;
    int64_t timeLeftMilliseconds = 0;
    int64_t timeTicks = 0;
    int64_t lastTicks = 0;
    bool countPop10m = false;
    bool countPop1m = false;

    int RemainingSeconds() const;
    bool TimerRunning() const { return timerActive_; }

private:
    void startTimer();
    void tick();
    void frame();
    void catchUp();
    int64_t NowMillis() const;

    World& world_;
    uint64_t system_ = 0;
    bool timerActive_ = false;
    double untilTick_ = 0;
};

// The countdown's views and the deny dialog.
class AntiAddictionPlatform {
public:
    static void showCountTimePop(World& world, int seconds);
    static void dismissCountTimePop(World& world);
    static void showDenyPopup(World& world);
    static void updateCountDownTips(World& world, int seconds);
    static void SetLoginComplete(World& world, bool complete);
    static bool& inGameplay(World& world);
};

} // namespace vesk
