#pragma once

#include <QtGlobal>

// The seven counts of a custom repetition period, copied by value.
struct TCustomFrequency {
    qint32 Years = 0;
    qint32 Months = 0;
    qint32 Weeks = 0;
    qint32 Days = 0;
    qint32 Hours = 0;
    qint32 Minutes = 0;
    qint32 Seconds = 0;

    bool IsZero() const { return !Years && !Months && !Weeks && !Days && !Hours && !Minutes && !Seconds; }
    bool operator==(const TCustomFrequency &) const = default;
};
