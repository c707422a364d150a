/*
 * Decides, for one alarm and one moment, whether it rings, rings late, is caught up, is missed or
 * is left alone, and words the log lines for this. Nothing here keeps state: the caller passes in
 * the previous tick and carries out the returned decision. Start-up and later ticks share the same
 * lateness rules once a start counts as reached. A cheap check on the earliest start lets a tick
 * skip the list.
 */
#include "duetest.h"

#include "domain/calendar.h"
#include "domain/datetimetext.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace
{

// A moment near today is held to about half a microsecond; without this
// allowance a distance of exactly 151 ms could come out as 150.9999 and ring.
constexpr double kRepresentationAllowanceMs = 0.001;

// Far beyond any real distance, and a safe conversion for NaN from a damaged file.
constexpr double kFarMs = 9.0e15;

} // namespace

qint64 WholeMsDistance(Moment a, Moment b)
{
    const double ms = std::fabs(a - b) * double(kMsPerDay) + kRepresentationAllowanceMs;
    // Written as a negated comparison so that NaN, for which every comparison is false, also
    // counts as very far and never reaches the integer conversion.
    if (!(ms < kFarMs))
        return qint64(kFarMs);
    return qint64(ms);
}

bool IsDue(const TAlarm &alarm, Moment now)
{
    return alarm.Active() && WholeMsDistance(now, alarm.DateStart()) <= kDueWindowMs;
}

bool MissedItsWindow(const TAlarm &alarm, Moment now)
{
    return alarm.Active() && alarm.Repeats() && alarm.DateStart() < now &&
           WholeMsDistance(now, alarm.DateStart()) > kDueWindowMs;
}

bool Reached(Moment start, Moment t)
{
    return !IsLater(start, t) || WholeMsDistance(t, start) <= kDueWindowMs;
}

namespace
{

// Past the on-time allowance, a start within the late limit rings late; a
// repeating alarm whose start is older may still have a later occurrence within it.
TickDecision decideReached(const TAlarm &alarm, Moment now, qint32 lateLimitMinutes)
{
    const Moment start = alarm.DateStart();
    if (!IsLater(now, start) || WholeMsDistance(now, start) <= kOnTimeMs)
        return {TickAction::Fire, start};
    // A negative limit counts as zero. Widening before the multiplication keeps a large limit from
    // overflowing 32 bits.
    const qint64 limitMs = qint64(std::max(lateLimitMinutes, 0)) * 60000;
    if (WholeMsDistance(now, start) <= limitMs)
        return {TickAction::FireLate, start};
    if (!alarm.Repeats())
        return {TickAction::Miss, start};
    if (limitMs > 0) {
        const Moment latest = alarm.CatchUpDate(AddMilliseconds(now, -limitMs));
        // With a 10 minute limit at 12:00 the search starts from 11:50: an occurrence at 11:55
        // rings late, one at 12:05 is still ahead and leaves a plain catch-up.
        if (IsLater(latest, start) && !IsLater(latest, now))
            return {TickAction::FireLate, latest};
    }
    return {TickAction::CatchUp, start};
}

} // namespace

TickDecision DecideTick(const TAlarm &alarm, Moment previous, Moment now, qint32 lateLimitMinutes)
{
    if (!alarm.Active() || !Reached(alarm.DateStart(), now))
        return {};
    // The previous tick could already see this start, so it must not ring again.
    if (Reached(alarm.DateStart(), previous))
        return {alarm.Repeats() ? TickAction::CatchUp : TickAction::None, alarm.DateStart()};
    return decideReached(alarm, now, lateLimitMinutes);
}

std::optional<Moment> EarliestWatchedStart(const AlarmList &alarms)
{
    std::optional<Moment> earliest;
    for (const TAlarm &alarm : alarms) {
        if (!alarm.Active())
            continue;
        const Moment start = alarm.DateStart();
        // NaN loses every comparison, so as a later entry it would be passed over silently.
        if (std::isnan(start))
            return start;
        if (!earliest || start < *earliest)
            earliest = start;
    }
    return earliest;
}

bool TickMayAct(std::optional<Moment> earliest, Moment now)
{
    // Moments compare with a little slack; a second keeps well clear of it.
    constexpr double lookAheadDays = double(kDueWindowMs + 1000) / double(kMsPerDay);
    // The negation lets a NaN start through. Otherwise ticks may act from 1150 ms before the
    // start.
    return earliest && !(now < *earliest - lookAheadDays);
}

TickDecision DecideAtStartUp(const TAlarm &alarm, Moment now, qint32 lateLimitMinutes)
{
    if (!alarm.Active())
        return {alarm.Repeats() && IsEarlier(alarm.DateStart(), now) ? TickAction::CatchUp : TickAction::None,
                alarm.DateStart()};
    if (!Reached(alarm.DateStart(), StartUpPreviousTick(now)))
        return {};
    return decideReached(alarm, now, lateLimitMinutes);
}

Moment StartUpPreviousTick(Moment now)
{
    // This is 301 ms back: a start 151 ms ago is decided at start-up, one 150 ms ago is left to
    // the first tick.
    return AddMilliseconds(now, -(2 * kDueWindowMs + 1));
}

QString RangLateLine(const QString &title, Moment occurrence, Moment now)
{
    // Units are cut, not rounded: 119 seconds reads as 1 min.
    const qint64 seconds = IsLater(now, occurrence) ? WholeMsDistance(now, occurrence) / 1000 : 0;
    const QString late = seconds < 60 ? QCoreApplication::translate("Launcher", "%1 sec").arg(seconds)
                                      : QCoreApplication::translate("Launcher", "%1 min").arg(seconds / 60);
    return QCoreApplication::translate("Launcher", "° %1: Alarm \"%2\" rang %3 late")
        .arg(DateTimeToText(now), title, late);
}

QString MissedLine(const QString &title, Moment start)
{
    return QCoreApplication::translate("Launcher", "° Alarm \"%1\" missed at %2")
        .arg(title, DateTimeToText(start));
}

QString AlarmUpdatedLine(const QString &title)
{
    return QCoreApplication::translate("Launcher", "° Alarm \"%1\" Updated!").arg(title);
}

void SetAlarmActive(TAlarm &alarm, bool active)
{
    AlarmFields fields = alarm.Fields();
    fields.active = active;
    alarm.UpdateAll(fields);
}
