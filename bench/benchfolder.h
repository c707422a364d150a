// The manager folder the window benches start from: switched-on daily alarms
// and settings that ask nothing at close.
#pragma once

#include "domain/alarm.h"

#include <QString>

// A daily alarm first due at start, with the fields every bench leaves alike.
TAlarm DailyAlarm(const QString &title, Moment start);

// count daily alarms a second apart from six hours ahead, none due soon.
AlarmList FarDailyAlarms(int count, const QString &titlePrefix);

// Saves and commits alarms and quiet settings into appDir; the error, if any.
QString WriteBenchFolder(const QString &appDir, const AlarmList &alarms);
