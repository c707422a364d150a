#pragma once

#include <QString>

// The longest title and note an alarm may have, in UTF-16 units (QString length).
//
// Both travel to the alarm window as arguments of its command line. Linux
// refuses a single argument over 128 KiB (MAX_ARG_STRLEN) and a whole command
// line over a quarter of the stack limit, at least 128 KiB. A character takes
// at most 3 bytes in UTF-8 and a quote mark becomes an 11-byte marker, so
// 5,000 units are at most 55,000 bytes each and 110,000 for both: the window
// starts even under the smallest limit, with room left for the environment.
// Longer texts are also far beyond what a window or a list line can show.
inline constexpr qsizetype kMaxAlarmTextLength = 5000;

// A text cut to the limit, never inside a surrogate pair.
inline QString cutToAlarmTextLength(const QString &text)
{
    if (text.size() <= kMaxAlarmTextLength)
        return text;
    qsizetype end = kMaxAlarmTextLength;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end);
}
