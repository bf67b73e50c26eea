#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vesk {

// A calendar date and time of day. Weekday: 0 is Sunday.
struct CivilTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4;

    bool operator==(const CivilTime&) const = default;
};

// The device's calendar clock and time zone. Real by default; tests freeze and step it and pick
// a fixed zone so "today at 20:58 local" means the same thing on every machine.
class WallClock {
public:
    // Unix time in seconds.
    double Now() const;
    int64_t NowSeconds() const;

    // Freezes the clock at the given Unix time; Advance then moves it.
    void SetNow(double unixSeconds) { frozen_ = unixSeconds; }
    // On a real clock this freezes at the current real time plus the step.
    void Advance(double seconds) { frozen_ = Now() + seconds; }
    void UseRealTime() { frozen_.reset(); }
    bool IsReal() const { return !frozen_.has_value(); }

    // A fixed zone (no daylight saving) or the machine's own zone.
    void SetTimeZone(int utcOffsetSeconds, std::string name = {});
    void UseSystemTimeZone();
    bool HasFixedTimeZone() const { return fixedOffset_.has_value(); }
    int UtcOffsetAt(int64_t unixSeconds) const;
    std::string TimeZoneName() const;

    CivilTime ToLocal(int64_t unixSeconds) const;
    CivilTime NowLocal() const { return ToLocal(NowSeconds()); }
    // Fields out of range roll over (hour 25 is 01:00 the next day); weekday is ignored.
    int64_t FromLocal(const CivilTime& local) const;

    static CivilTime ToUtc(int64_t unixSeconds);
    static int64_t FromUtc(const CivilTime& utc);

private:
    std::optional<double> frozen_;
    std::optional<int> fixedOffset_;
    std::string fixedName_;
};

} // namespace vesk
