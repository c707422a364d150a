#pragma once

#include "domain/alarm.h"
#include "domain/clock.h"

#include <QString>

#include <optional>

// Half the width of the window in which an alarm rings: 150 ms on either side
// of its start, so ticks 300 ms apart always meet it.
inline constexpr qint64 kDueWindowMs = 150;

// |a - b| in whole milliseconds, truncated toward zero.
qint64 WholeMsDistance(Moment a, Moment b);

// Switched on and at most 150 whole milliseconds from now, either side.
bool IsDue(const TAlarm &alarm, Moment now);

// A switched-on repeating alarm whose ringing window passed without a tick
// (suspend, clock jump): it has to be caught up or it would never ring again.
bool MissedItsWindow(const TAlarm &alarm, Moment now);

// What one tick does with one alarm. Fire rings on time (a repeating alarm
// then advances one period); FireLate rings now for an occurrence that passed
// unseen (a repeating alarm then moves to its first occurrence after now);
// Miss switches a one-time alarm off that passed too long ago to ring.
enum class TickAction { None, Fire, CatchUp, FireLate, Miss };
inline TickAction ActionFor(const TAlarm &alarm, Moment now)
{
    if (IsDue(alarm, now))
        return TickAction::Fire;
    if (MissedItsWindow(alarm, now))
        return TickAction::CatchUp;
    return TickAction::None;
}

// A ring this late still counts as on time: a tick held up a moment by a busy
// machine rings the alarm as if nothing happened.
inline constexpr qint64 kOnTimeMs = 3000;

// Whether start has come at moment t, counting the early allowance of 150 ms.
bool Reached(Moment start, Moment t);

struct TickDecision {
    TickAction action = TickAction::None;
    // FireLate: the occurrence it rings for.
    Moment occurrence = 0;
};

// One tick at now, the previous one at previous: an alarm whose start came in
// between rings, however long the gap (a busy loop, a stopped process, a
// sleeping computer). Rung alarms have moved on, so nothing rings twice; a
// clock set back finds no start in between. An alarm whose start came before
// the previous tick and never rang is caught up when it repeats.
TickDecision DecideTick(const TAlarm &alarm, Moment previous, Moment now, qint32 lateLimitMinutes);

// The earliest start among the switched-on alarms, the only one a tick has to
// watch while nothing is due; nothing when none is switched on. A start that
// is not a number comes back as it is, and every tick then looks.
std::optional<Moment> EarliestWatchedStart(const AlarmList &alarms);

// Whether a tick at now can find anything to do when earliest is the earliest
// watched start: a start ahead of now, beyond the 150 ms allowance and a
// second more, leaves every alarm as it is, however long the gap.
bool TickMayAct(std::optional<Moment> earliest, Moment now);

// The first look after the manager starts at now: every start that came
// before the first tick can see it has passed unseen. Switched-off repeating
// alarms are caught up as they always were.
TickDecision DecideAtStartUp(const TAlarm &alarm, Moment now, qint32 lateLimitMinutes);

// What the first tick after a start at now counts as the tick before it: the
// starts DecideAtStartUp leaves are exactly the ones that tick can reach.
Moment StartUpPreviousTick(Moment now);

// "° <now>: Alarm \"<title>\" rang <n> min late", in seconds under a minute.
QString RangLateLine(const QString &title, Moment occurrence, Moment now);

// "° Alarm \"<title>\" missed at <start>".
QString MissedLine(const QString &title, Moment start);

// "° Alarm \"<title>\" Updated!", the line of an alarm moved on.
QString AlarmUpdatedLine(const QString &title);

// The alarm with all its values kept except Active (DateStop follows DateStart again).
void SetAlarmActive(TAlarm &alarm, bool active);
