#pragma once

#include "clock.h"

#include <QtGlobal>

#include <optional>

// Calendar arithmetic on moments. Every result is a whole millisecond, so long
// chains of steps never drift (ten years of hourly steps land on the hour).

inline constexpr qint64 kMsPerDay = 86400000;
inline constexpr double kOneMsInDays = 1.0 / 86400000.0;

// The moments the calendar can express: 1-1-0001 00:00:00.000 to 31-12-9999 23:59:59.999.
// Results of arithmetic are held inside this range.
Moment MinMoment();
Moment MaxMoment();

// A moment as milliseconds since 1899-12-30 00:00, rounded to the nearest
// millisecond (1 µs short of 13:00:00 is 13:00:00). Clamped to the range above;
// NaN counts as the epoch.
qint64 MomentToMs(Moment m);
Moment MsToMoment(qint64 ms);
// The moment rounded to its nearest whole millisecond.
Moment NormalizeMoment(Moment m);

struct CivilDateTime {
    int year = 1899;
    int month = 12; // 1..12
    int day = 30;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;
    bool operator==(const CivilDateTime &) const = default;
};

// Splits a moment into its calendar fields, after rounding to the nearest millisecond.
CivilDateTime DecodeMoment(Moment m);
// Builds a moment; nothing when a field is out of range (31-2, 25:00, year 0 or 10000).
std::optional<Moment> TryEncodeMoment(int year, int month, int day, int hour = 0, int minute = 0,
                                      int second = 0, int msec = 0);
// As above for fields known to be valid (tests, constants); an invalid date gives the epoch.
Moment EncodeMoment(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0);

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// ISO day of the week: 1 Monday .. 7 Sunday.
int DayOfWeek(Moment m);

// Rule 1: n calendar months; a day beyond the new month's end becomes its last day.
Moment AddMonths(Moment m, qint64 n);
// Rule 2: n years; 29 February becomes the 28th outside leap years.
Moment AddYears(Moment m, qint64 n);
// Rules 3 and 4: fixed lengths.
Moment AddWeeks(Moment m, qint64 n);
Moment AddDays(Moment m, qint64 n);
Moment AddHours(Moment m, qint64 n);
Moment AddMinutes(Moment m, qint64 n);
Moment AddSeconds(Moment m, qint64 n);
Moment AddMilliseconds(Moment m, qint64 n);

// Rule 5: moments less than one millisecond apart are the same moment.
// Returns -1, 0 or 1. Not an ordering (a moment 0.6 ms on either side of
// another equals it, the two do not equal each other): sort by MomentToMs.
int CompareMoments(Moment a, Moment b);
inline bool SameMoment(Moment a, Moment b)
{
    return CompareMoments(a, b) == 0;
}
inline bool IsEarlier(Moment a, Moment b)
{
    return CompareMoments(a, b) < 0;
}
inline bool IsLater(Moment a, Moment b)
{
    return CompareMoments(a, b) > 0;
}

// Brings a monthly or yearly alarm back to its remembered day after a short
// month: `before` is the moment before the month part of a step, `after` the
// moment after it. Applies only when days(before's month) < dayNumber <=
// days(after's month); the result then has day dayNumber and 0 milliseconds.
Moment DayNumberCorrection(Moment before, Moment after, quint16 dayNumber);
