#include "calendar.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace
{
using namespace std::chrono;

constexpr sys_days kEpoch = sys_days(year(1899) / December / 30);

constexpr qint64 daysFromCivil(int y, int m, int d)
{
    return (sys_days(year(y) / month(unsigned(m)) / day(unsigned(d))) - kEpoch).count();
}

constexpr qint64 kMinMs = daysFromCivil(1, 1, 1) * kMsPerDay;
constexpr qint64 kMaxMs = (daysFromCivil(9999, 12, 31) + 1) * kMsPerDay - 1;

qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

qint64 clampMs(qint64 ms)
{
    return std::clamp(ms, kMinMs, kMaxMs);
}

// ms + n * unit, held inside the calendar's range whatever the size of n.
qint64 addClamped(qint64 ms, qint64 n, qint64 unit)
{
    const qint64 span = kMaxMs - kMinMs;
    if (n > span / unit)
        return kMaxMs;
    if (n < -(span / unit))
        return kMinMs;
    return clampMs(ms + n * unit);
}

struct Split {
    int y;
    int m;
    int d;
    qint64 msOfDay;
};

Split split(qint64 ms)
{
    const qint64 days = floorDiv(ms, kMsPerDay);
    const year_month_day ymd{kEpoch + std::chrono::days(days)};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())), ms - days * kMsPerDay};
}

qint64 join(qint64 y, int m, int d, qint64 msOfDay)
{
    if (y < 1)
        return kMinMs;
    if (y > 9999)
        return kMaxMs;
    return clampMs(daysFromCivil(int(y), m, d) * kMsPerDay + msOfDay);
}
} // namespace

Moment MinMoment()
{
    return MsToMoment(kMinMs);
}

Moment MaxMoment()
{
    return MsToMoment(kMaxMs);
}

qint64 MomentToMs(Moment m)
{
    if (std::isnan(m))
        return 0;
    const double ms = m * double(kMsPerDay);
    if (ms <= double(kMinMs))
        return kMinMs;
    if (ms >= double(kMaxMs))
        return kMaxMs;
    return qint64(std::llround(ms));
}

Moment MsToMoment(qint64 ms)
{
    return double(ms) / double(kMsPerDay);
}

Moment NormalizeMoment(Moment m)
{
    return MsToMoment(MomentToMs(m));
}

CivilDateTime DecodeMoment(Moment m)
{
    const Split s = split(MomentToMs(m));
    const int msOfDay = int(s.msOfDay);
    return {s.y, s.m, s.d, msOfDay / 3600000, msOfDay / 60000 % 60, msOfDay / 1000 % 60, msOfDay % 1000};
}

bool IsLeapYear(int y)
{
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

int DaysInMonth(int y, int m)
{
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12)
        return 0;
    return m == 2 && IsLeapYear(y) ? 29 : kLengths[m - 1];
}

std::optional<Moment> TryEncodeMoment(int y, int mo, int d, int h, int mi, int s, int ms)
{
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h < 0 || h > 23 ||
        mi < 0 || mi > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
        return std::nullopt;
    return MsToMoment(daysFromCivil(y, mo, d) * kMsPerDay + ((h * 60 + mi) * 60 + s) * 1000LL + ms);
}

Moment EncodeMoment(int y, int mo, int d, int h, int mi, int s, int ms)
{
    return TryEncodeMoment(y, mo, d, h, mi, s, ms).value_or(0.0);
}

int DayOfWeek(Moment m)
{
    const qint64 days = floorDiv(MomentToMs(m), kMsPerDay);
    return int(unsigned(weekday(kEpoch + std::chrono::days(days)).iso_encoding()));
}

Moment AddMonths(Moment m, qint64 n)
{
    const Split s = split(MomentToMs(m));
    // Counting in months from year 0 makes the carry into the year follow n's sign by itself.
    const qint64 limit = 12LL * 10000;
    const qint64 total = s.y * 12LL + (s.m - 1) + std::clamp(n, -limit, limit);
    const qint64 y = floorDiv(total, 12);
    const int mo = int(total - y * 12) + 1;
    if (y < 1 || y > 9999)
        return MsToMoment(join(y, 1, 1, 0));
    return MsToMoment(join(y, mo, std::min(s.d, DaysInMonth(int(y), mo)), s.msOfDay));
}

Moment AddYears(Moment m, qint64 n)
{
    const Split s = split(MomentToMs(m));
    const qint64 y = s.y + std::clamp(n, qint64(-10000), qint64(10000));
    if (y < 1 || y > 9999)
        return MsToMoment(join(y, 1, 1, 0));
    const int d = (s.m == 2 && s.d == 29 && !IsLeapYear(int(y))) ? 28 : s.d;
    return MsToMoment(join(y, s.m, d, s.msOfDay));
}

Moment AddWeeks(Moment m, qint64 n)
{
    return MsToMoment(addClamped(MomentToMs(m), n, 7 * kMsPerDay));
}

Moment AddDays(Moment m, qint64 n)
{
    return MsToMoment(addClamped(MomentToMs(m), n, kMsPerDay));
}

Moment AddHours(Moment m, qint64 n)
{
    return MsToMoment(addClamped(MomentToMs(m), n, 3600000));
}

Moment AddMinutes(Moment m, qint64 n)
{
    return MsToMoment(addClamped(MomentToMs(m), n, 60000));
}

Moment AddSeconds(Moment m, qint64 n)
{
    return MsToMoment(addClamped(MomentToMs(m), n, 1000));
}

Moment AddMilliseconds(Moment m, qint64 n)
{
    return MsToMoment(addClamped(MomentToMs(m), n, 1));
}

int CompareMoments(Moment a, Moment b)
{
    // The distance itself decides, not each moment rounded on its own: 0.6 ms
    // before noon and noon round to different milliseconds yet are one moment.
    const auto held = [](Moment m) { return std::isnan(m) ? 0.0 : std::clamp(m, MinMoment(), MaxMoment()); };
    a = held(a);
    b = held(b);
    const double apartMs = (a - b) * double(kMsPerDay);
    // A day count holds a moment only to some fraction of a millisecond (less
    // finely the further it is from 1899): moments a whole millisecond apart
    // may be stored a hair closer than that, and must still differ.
    const double magnitude = std::max(std::abs(a), std::abs(b));
    const double grain =
        (std::nextafter(magnitude, std::numeric_limits<double>::infinity()) - magnitude) * double(kMsPerDay);
    if (std::abs(apartMs) < 1.0 - 2 * grain)
        return 0;
    return apartMs < 0 ? -1 : 1;
}

Moment DayNumberCorrection(Moment before, Moment after, quint16 dayNumber)
{
    const Split b = split(MomentToMs(before));
    const Split a = split(MomentToMs(after));
    const int p = DaysInMonth(b.y, b.m);
    const int q = DaysInMonth(a.y, a.m);
    if (!(p < dayNumber && dayNumber <= q))
        return NormalizeMoment(after);
    return MsToMoment(join(a.y, a.m, dayNumber, a.msOfDay - a.msOfDay % 1000));
}
