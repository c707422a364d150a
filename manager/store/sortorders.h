#pragma once

#include "domain/alarm.h"

#include <QByteArray>

// The alarm list's sort modes; the mode number is what the settings file keeps.
namespace SortOrders
{

enum Mode {
    NoWay = 0,
    TitleAZ = 1,
    TitleZA = 2,
    DateStartFirst = 3,
    DateStartLast = 4,
    DateStopFirst = 5,
    DateStopLast = 6,
    ActivatedYes = 7,
    ActivatedNo = 8,
};

// Byte-wise comparison of the UTF-8 titles with only a-z folded to upper
// case; a title that begins the other comes first. <0, 0, >0.
int compareTitles(const QByteArray &a, const QByteArray &b);

// True when alarm a belongs before alarm b under mode (1 to 8); dates equal
// within one millisecond compare equal.
bool lessThan(const TAlarm &a, const TAlarm &b, int mode);

// Sorts alarms by mode; mode 0 and unknown modes leave the order alone.
void sortAlarms(AlarmList &alarms, int mode);

} // namespace SortOrders
