#pragma once

#include "clock.h"
#include "customfrequency.h"
#include "weekdays.h"

#include <QString>

// Repetition indexes of the editor's frequency list.
enum RepetitionIndex : qint32 {
    RepeatOnce = 0,
    RepeatHour = 1,
    RepeatDay = 2,
    RepeatWeek = 3,
    RepeatMonth = 4,
    RepeatYear = 5,
    RepeatCustom = 6,
};

// The custom step: months (with the DayNumber correction), years, weeks, days,
// hours, minutes, seconds, in that order. All zero gives d itself.
Moment CustomStep(Moment d, const TCustomFrequency &c, quint16 dayNumber);

// One period after d: 1 hour, 2 day (the next of the chosen weekdays), 3 week,
// 4 month and 5 year (both with the DayNumber correction); any other index
// takes the custom step with c. Only the daily step reads weekdays.
Moment PeriodStep(Moment d, qint32 index, const TCustomFrequency &c, quint16 dayNumber,
                  quint8 weekdays = kEveryDay);

// The first occurrence later than now (by at least one millisecond), one
// period at least after d. Fixed-length periods jump straight there.
// A period that does not move forward (all-zero or negative counts, only from
// a hand-edited file) cannot be caught up: d is returned unchanged, and the
// alarm stays in the past like a one-time alarm. So does a period with months
// or years that would need more than ten million steps (negative counts only).
// A daily alarm on some weekdays jumps as an every-day one, then takes at most
// six more days to reach a chosen one.
Moment CatchUpDate(qint32 index, const TCustomFrequency &c, Moment d, quint16 dayNumber, Moment now,
                   quint8 weekdays = kEveryDay);
inline Moment CatchUpDate(qint32 index, const TCustomFrequency &c, Moment d, quint16 dayNumber)
{
    return CatchUpDate(index, c, d, dayNumber, Clock::now());
}
// The same by stepping period after period; the definition CatchUpDate must equal.
Moment CatchUpDateByStepping(qint32 index, const TCustomFrequency &c, Moment d, quint16 dayNumber, Moment now,
                             quint8 weekdays = kEveryDay);

// The editor's next date for a fixed repetition: 0 gives d, 1..5 one period
// after d. Any other index also gives d; the custom frequency dialog then
// clears its own period.
Moment PreviewFrequency(quint16 dayNumber, qint32 index, Moment d, quint8 weekdays = kEveryDay);

// "Monday" .. "Sunday", fixed English texts.
QString WeekdayName(Moment d);
