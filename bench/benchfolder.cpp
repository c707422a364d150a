/*
 * Prepares the folder that a window bench opens. FarDailyAlarms builds its list from DailyAlarm,
 * and WriteBenchFolder stores such a list with the settings beside it, which has to happen before
 * the window is created over the folder.
 */
#include "benchfolder.h"

#include "domain/calendar.h"
#include "domain/clock.h"
#include "store/alarmsfile.h"
#include "store/settingsfile.h"

TAlarm DailyAlarm(const QString &title, Moment start)
{
    return TAlarm({.title = title,
                   .soundString = QStringLiteral("Gong"),
                   .dateStart = start,
                   .active = true,
                   .sound = 9,
                   .effect = 0,
                   .nextDateTime = AddDays(start, 1),
                   .frequencyComboBoxIndex = 2,
                   .alarmDuration = 60,
                   .fadingDuration = 1000,
                   .comment = QStringLiteral("Note:"),
                   .customFrequency = TCustomFrequency{},
                   .dayNumber = quint16(DecodeMoment(start).day)});
}

AlarmList FarDailyAlarms(int count, const QString &titlePrefix)
{
    // With 10,000 alarms the last starts 9,999 seconds, about 2 hours 47 minutes, after the first.
    const Moment from = AddHours(Clock::systemNow(), 6);
    AlarmList alarms;
    alarms.reserve(count);
    for (int i = 0; i < count; ++i)
        alarms << DailyAlarm(titlePrefix + QString::number(i), AddSeconds(from, i));
    return alarms;
}

QString WriteBenchFolder(const QString &appDir, const AlarmList &alarms)
{
    const AlarmsFileResult saved = SaveAlarmsFile(appDir, alarms);
    // A failed save stands in for the commit's result, so one test reports either error.
    const AlarmsFileResult committed = saved.ok ? CommitAlarmsFile(appDir) : saved;
    if (!committed.ok)
        return committed.error;
    Settings settings;
    settings.WarnMe = false;
    const SettingsFileResult written = SaveSettingsFile(appDir, settings);
    // Success is a null string, which callers test with isNull.
    return written.ok ? QString() : written.message;
}
