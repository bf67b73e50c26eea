/*
 * Supplies the current time, real or frozen, and converts between Unix seconds and calendar
 * fields. With a fixed zone, local time is UTC arithmetic shifted by the offset; otherwise the C
 * library applies the machine's zone rules. The UTC conversions use their own day-count arithmetic
 * with floored division, so dates before 1970 work the same way as later ones.
 */
#include "platform/device/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace vesk {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Rounds toward negative infinity where plain division rounds toward zero: -1 / 86400 gives -1,
// not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years start in March here, which puts the leap day last. January and February thus belong to
    // the year before.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t mp = (m + 9) % 12;
    const int64_t doy = (153 * mp + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days, and 719468 moves day 0 from 0000-03-01 to 1970-01-01.
    // That date gives era 4 and day 135080 within it, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil, with the same March-based year; January and February get their
// calendar year back at the end.
void CivilFromDays(int64_t z, int64_t& y, int& m, int& d) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

CivilTime FromTm(const std::tm& t) {
    return CivilTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday};
}

} // namespace

double WallClock::Now() const {
    if (frozen_) {
        return *frozen_;
    }
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int64_t WallClock::NowSeconds() const {
    // Floors because a plain cast would turn -0.5 into 0 instead of -1.
    return static_cast<int64_t>(std::floor(Now()));
}

void WallClock::SetTimeZone(int utcOffsetSeconds, std::string name) {
    fixedOffset_ = utcOffsetSeconds;
    fixedName_ = std::move(name);
}

void WallClock::UseSystemTimeZone() {
    fixedOffset_.reset();
    fixedName_.clear();
}

// Seconds east of UTC. In the system zone the answer depends on the instant, because daylight
// saving may apply.
int WallClock::UtcOffsetAt(int64_t unixSeconds) const {
    if (fixedOffset_) {
        return *fixedOffset_;
    }
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        return 0;
    }
    return static_cast<int>(local.tm_gmtoff);
}

std::string WallClock::TimeZoneName() const {
    if (fixedOffset_) {
        return fixedName_;
    }
    // Follows this clock, frozen or not, so the abbreviation can change with daylight saving.
    std::time_t t = static_cast<std::time_t>(NowSeconds());
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr || local.tm_zone == nullptr) {
        return {};
    }
    return local.tm_zone;
}

CivilTime WallClock::ToLocal(int64_t unixSeconds) const {
    if (!fixedOffset_) {
        std::time_t t = static_cast<std::time_t>(unixSeconds);
        std::tm local{};
        if (localtime_r(&t, &local) != nullptr) {
            return FromTm(local);
        }
    }
    // Also reached when the system conversion fails, which then yields UTC fields.
    return ToUtc(unixSeconds + (fixedOffset_ ? *fixedOffset_ : 0));
}

int64_t WallClock::FromLocal(const CivilTime& local) const {
    if (fixedOffset_) {
        return FromUtc(local) - *fixedOffset_;
    }
    std::tm t{};
    t.tm_year = local.year - 1900;
    t.tm_mon = local.month - 1;
    t.tm_mday = local.day;
    t.tm_hour = local.hour;
    t.tm_min = local.minute;
    t.tm_sec = local.second;
    // A negative value makes mktime work out whether daylight saving applies.
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

CivilTime WallClock::ToUtc(int64_t unixSeconds) {
    const int64_t days = FloorDiv(unixSeconds, kSecondsPerDay);
    // Between 0 and 86399 even before 1970: -1 becomes day -1 with 86399 left, which is 1969-12-31
    // 23:59:59.
    const int64_t rest = unixSeconds - days * kSecondsPerDay;
    CivilTime c;
    int64_t year = 0;
    CivilFromDays(days, year, c.month, c.day);
    c.year = static_cast<int>(year);
    c.hour = static_cast<int>(rest / 3600);
    c.minute = static_cast<int>(rest / 60 % 60);
    c.second = static_cast<int>(rest % 60);
    // 1970-01-01 was a Thursday.
    c.weekday = static_cast<int>(((days % 7) + 11) % 7);
    return c;
}

int64_t WallClock::FromUtc(const CivilTime& utc) {
    // Roll the month into range first; days, hours, minutes and seconds roll over by arithmetic.
    const int64_t monthIndex = static_cast<int64_t>(utc.month) - 1;
    // Month 13 becomes January of the next year, and month 0 December of the previous one.
    const int64_t year = utc.year + FloorDiv(monthIndex, 12);
    const int month = static_cast<int>(monthIndex - FloorDiv(monthIndex, 12) * 12) + 1;
    const int64_t days = DaysFromCivil(year, month, 1) + (utc.day - 1);
    return days * kSecondsPerDay + int64_t{utc.hour} * 3600 + int64_t{utc.minute} * 60 + utc.second;
}

} // namespace vesk
