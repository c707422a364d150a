#include "period.h"

#include "calendar.h"

#include <cstdlib>
#include <limits>

namespace
{
bool involvesCalendar(qint32 index, const TCustomFrequency &c)
{
    if (index == RepeatMonth || index == RepeatYear)
        return true;
    if (index == RepeatHour || index == RepeatDay || index == RepeatWeek)
        return false;
    return c.Months != 0 || c.Years != 0;
}

// The parts of a fixed-length period, in the order they are added.
struct FixedParts {
    qint64 ms[5] = {};
    qint64 total() const { return ms[0] + ms[1] + ms[2] + ms[3] + ms[4]; }
    qint64 span() const
    {
        return std::llabs(ms[0]) + std::llabs(ms[1]) + std::llabs(ms[2]) + std::llabs(ms[3]) +
               std::llabs(ms[4]);
    }
};

FixedParts fixedParts(qint32 index, const TCustomFrequency &c)
{
    FixedParts p;
    switch (index) {
    case RepeatHour:
        p.ms[0] = 3600000;
        break;
    case RepeatDay:
        p.ms[0] = kMsPerDay;
        break;
    case RepeatWeek:
        p.ms[0] = 7 * kMsPerDay;
        break;
    default:
        p.ms[0] = qint64(c.Weeks) * 7 * kMsPerDay;
        p.ms[1] = qint64(c.Days) * kMsPerDay;
        p.ms[2] = qint64(c.Hours) * 3600000;
        p.ms[3] = qint64(c.Minutes) * 60000;
        p.ms[4] = qint64(c.Seconds) * 1000;
    }
    return p;
}

// Steps with months or years advance at least about a month each when the
// counts are sensible; only negative counts from a hand-edited file can make
// the progress tiny. Past this many steps such a period counts as not moving.
constexpr qint64 kStepBudget = 10'000'000;

Moment stepUntilLater(qint32 index, const TCustomFrequency &c, Moment d, quint16 dayNumber, Moment now,
                      qint64 budget, quint8 weekdays = kEveryDay)
{
    Moment current = d;
    for (qint64 steps = 0; steps < budget; ++steps) {
        const Moment next = PeriodStep(current, index, c, dayNumber, weekdays);
        if (!IsLater(next, current))
            return d;
        current = next;
        if (IsLater(current, now))
            return current;
    }
    return d;
}
} // namespace

Moment CustomStep(Moment d, const TCustomFrequency &c, quint16 dayNumber)
{
    Moment m = DayNumberCorrection(d, AddMonths(d, c.Months), dayNumber);
    m = AddYears(m, c.Years);
    m = AddWeeks(m, c.Weeks);
    m = AddDays(m, c.Days);
    m = AddHours(m, c.Hours);
    m = AddMinutes(m, c.Minutes);
    return AddSeconds(m, c.Seconds);
}

Moment PeriodStep(Moment d, qint32 index, const TCustomFrequency &c, quint16 dayNumber, quint8 weekdays)
{
    switch (index) {
    case RepeatHour:
        return AddHours(d, 1);
    case RepeatDay:
        return NextChosenDay(d, weekdays);
    case RepeatWeek:
        return AddWeeks(d, 1);
    case RepeatMonth:
        return DayNumberCorrection(d, AddMonths(d, 1), dayNumber);
    case RepeatYear:
        return DayNumberCorrection(d, AddYears(d, 1), dayNumber);
    default:
        return CustomStep(d, c, dayNumber);
    }
}

Moment CatchUpDateByStepping(qint32 index, const TCustomFrequency &c, Moment d, quint16 dayNumber, Moment now,
                             quint8 weekdays)
{
    return stepUntilLater(index, c, d, dayNumber, now, std::numeric_limits<qint64>::max(), weekdays);
}

Moment CatchUpDate(qint32 index, const TCustomFrequency &c, Moment d, quint16 dayNumber, Moment now,
                   quint8 weekdays)
{
    if (index == RepeatDay && ValidWeekdays(weekdays) != kEveryDay) {
        // The every-day answer is the first day after d later than now; the
        // chosen days later than now start at the first chosen one from there.
        const Moment daily = CatchUpDate(index, c, d, dayNumber, now);
        return SameMoment(daily, d) ? d : FirstChosenDayFrom(daily, weekdays);
    }

    if (involvesCalendar(index, c))
        return stepUntilLater(index, c, d, dayNumber, now, kStepBudget);

    const FixedParts parts = fixedParts(index, c);
    const qint64 period = parts.total();
    if (period <= 0)
        return d;
    // The first step is taken for real: it also brings d to a whole millisecond.
    const Moment first = PeriodStep(d, index, c, dayNumber);
    if (!IsLater(first, d))
        return d;
    if (IsLater(first, now))
        return first;
    // Between the calendar's ends every step adds exactly `period`; near them a
    // step is clipped, so step there instead.
    const qint64 start = MomentToMs(first);
    const qint64 nowMs = MomentToMs(now);
    const qint64 span = parts.span();
    if (start - span < MomentToMs(MinMoment()) || nowMs > MomentToMs(MaxMoment()) - period - span)
        return stepUntilLater(index, c, d, dayNumber, now, kStepBudget);
    // Past now's millisecond, yet maybe less than a millisecond past now itself.
    qint64 k = (nowMs - start) / period + 1;
    while (!IsLater(MsToMoment(start + k * period), now))
        ++k;
    return MsToMoment(start + k * period);
}

Moment PreviewFrequency(quint16 dayNumber, qint32 index, Moment d, quint8 weekdays)
{
    if (index >= RepeatHour && index <= RepeatYear)
        return PeriodStep(d, index, TCustomFrequency{}, dayNumber, weekdays);
    return d;
}

QString WeekdayName(Moment d)
{
    static const char *const kNames[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                          "Friday", "Saturday", "Sunday"};
    return QString::fromLatin1(kNames[DayOfWeek(d) - 1]);
}
