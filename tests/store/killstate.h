#pragma once

#include "domain/alarm.h"
#include "domain/calendar.h"

#include <QString>

// The alarm list the kill helper saves as its n-th change. Every change gives a
// different list (count, texts, dates, switches), so a file read back names the
// change it holds and shows whether it is whole.
inline AlarmList KillStateAlarms(qint64 n)
{
    AlarmList alarms;
    const int count = 1 + int((n * 7) % 23);
    const Moment base = EncodeMoment(2026, 12, 15, 9, 0);
    for (int j = 0; j < count; ++j) {
        const qint32 frequency = qint32((n + j) % 7);
        TCustomFrequency c;
        c.Days = frequency == 6 ? 1 + j % 5 : 0;
        const Moment start = base + double((n + j) % 10000) / 1440.0;
        alarms << TAlarm(
            {.title = QStringLiteral("change %1 alarm %2 \"<&>\" é").arg(n).arg(j),
             .soundString = QStringLiteral("Gong"),
             .dateStart = start,
             .active = (n + j) % 3 != 0,
             .sound = qint32(1 + (n + j) % 11),
             .effect = qint32((n + j) % 4),
             .nextDateTime = start + 1,
             .frequencyComboBoxIndex = frequency,
             .alarmDuration = qint32((n * 13 + j) % 660),
             .fadingDuration = 1000,
             .comment = j % 2 ? QStringLiteral("Note:") : QStringLiteral("note of change %1").arg(n),
             .customFrequency = c,
             .dayNumber = quint16(1 + (n + j) % 31)});
    }
    return alarms;
}

// The change a list read back holds, or -1 when it is none of them.
inline qint64 KillStateNumber(const AlarmList &alarms)
{
    if (alarms.isEmpty())
        return -1;
    const QString title = alarms.first().Title();
    if (!title.startsWith(QLatin1String("change ")))
        return -1;
    bool ok = false;
    const qint64 n = title.section(QLatin1Char(' '), 1, 1).toLongLong(&ok);
    return ok ? n : -1;
}
