#pragma once

#include "clock.h"

#include <QString>

#include <optional>

// The one text form of a moment in the alarms file, the log, the list and the
// editor; never follows the user's locale: "5-3-24 07:08:09", or "5-3-24" when
// the time of day is exactly 00:00:00. Milliseconds are dropped (after rounding
// to the nearest millisecond), never rounded up to the next second.
QString DateTimeToText(Moment m);

// The moment as scripts read it: "2024-03-05T07:08:09", local time, to the second.
QString DateTimeToIsoText(Moment m);

// Reads the text form back. "d-m-y h:n:s" (also "h:n" and a time with
// milliseconds "h:n:s.zzz"), a time alone (on 30-12-1899) or a date alone
// (at midnight). A one- or two-digit year lies in the hundred years from 50
// before now's year to 49 after; longer years are taken as written.
// Nothing (and the reason in *error) for impossible or malformed text.
std::optional<Moment> TextToDateTime(const QString &text, Moment now, QString *error = nullptr);

// The year a one- or two-digit year stands for, seen from currentYear.
int ExpandTwoDigitYear(int twoDigits, int currentYear);
