#pragma once

#include "clock.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

// The days a daily alarm rings on: bit 0 Monday .. bit 6 Sunday.
inline constexpr quint8 kEveryDay = 127;
inline constexpr int kDaysInWeek = 7;

// The bit of an ISO day of the week (1 Monday .. 7 Sunday).
constexpr quint8 WeekdayBit(int isoDay)
{
    return quint8(1u << (isoDay - 1));
}

// A choice that leaves no day, or names days that do not exist, means every day:
// an alarm that rings too often is found at once, one that never rings is not.
constexpr quint8 ValidWeekdays(qint64 mask)
{
    return mask >= 1 && mask <= kEveryDay ? quint8(mask) : kEveryDay;
}

// The stored text of a choice; anything but a decimal 1..127 reads as every day.
quint8 WeekdaysFromText(QStringView text);

bool IsChosenDay(Moment d, quint8 weekdays);

// The first chosen day after d, at d's time of day (a plain day for every day).
Moment NextChosenDay(Moment d, quint8 weekdays);

// d itself when its day is chosen, otherwise the first chosen day after it.
Moment FirstChosenDayFrom(Moment d, quint8 weekdays);

// "Mon Tue Wed Thu Fri", the chosen days in week order; "Every day" for all seven.
QString WeekdaysText(quint8 weekdays);

// "Mon" .. "Sun" for 1 .. 7.
QString ShortWeekdayName(int isoDay);
