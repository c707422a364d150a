#include "weekdays.h"

#include "calendar.h"
#include "numbertext.h"

#include <QStringList>

quint8 WeekdaysFromText(QStringView text)
{
    return ValidWeekdays(NumberText::readInt64(text).value_or(0));
}

bool IsChosenDay(Moment d, quint8 weekdays)
{
    return (ValidWeekdays(weekdays) & WeekdayBit(DayOfWeek(d))) != 0;
}

Moment NextChosenDay(Moment d, quint8 weekdays)
{
    // Seven days on is the same weekday again, so a chosen day is always met;
    // near the calendar's end the days stop moving and the last is kept.
    Moment m = AddDays(d, 1);
    for (int i = 1; i < kDaysInWeek && !IsChosenDay(m, weekdays); ++i)
        m = AddDays(m, 1);
    return m;
}

Moment FirstChosenDayFrom(Moment d, quint8 weekdays)
{
    return IsChosenDay(d, weekdays) ? d : NextChosenDay(d, weekdays);
}

QString ShortWeekdayName(int isoDay)
{
    static const char *const kNames[kDaysInWeek] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    return QString::fromLatin1(kNames[qBound(1, isoDay, kDaysInWeek) - 1]);
}

QString WeekdaysText(quint8 weekdays)
{
    const quint8 mask = ValidWeekdays(weekdays);
    if (mask == kEveryDay)
        return QStringLiteral("Every day");
    QStringList days;
    for (int day = 1; day <= kDaysInWeek; ++day)
        if (mask & WeekdayBit(day))
            days << ShortWeekdayName(day);
    return days.join(QLatin1Char(' '));
}
