#pragma once

#include "domain/alarm.h"
#include "domain/clock.h"
#include "soundvocabulary.h"

#include <QString>
#include <QStringList>

// The alarm window program, relative to the manager's folder.
inline constexpr QLatin1StringView kAlarmProgram{"Alarm/BVOalarm"};

// Everything needed to start the alarm window for one alarm.
struct LaunchCommand {
    // AppDir + "Alarm/BVOalarm".
    QString program;
    // The alarm window's arguments, each value in its place. They are the words
    // the shared splitting rule makes of the documented command line, except
    // where that line cannot carry a value (an empty title, a quote inside a
    // file path): the value then still arrives whole, in its place.
    QStringList arguments;
    // Whole log lines to append before starting (a missing sound file).
    QStringList logLines;
};

// The arguments in their places: seconds, title, sound, sound index, effect,
// fading, hide, then the note unless it is empty (an empty note is no eighth
// argument, as the documented line's "" is no word).
QStringList AlarmWindowArguments(qint32 seconds, const QString &title, const QString &sound,
                                 qint32 soundIndex, qint32 effect, qint32 fadingMs, const QString &hide,
                                 const QString &note);

// True when the alarm plays a sound file and that file is there. Only then is
// the file system touched.
bool SoundFileExists(const TAlarm &alarm);

// Builds the launch of alarm's window. appDir ends in "/"; hideHints is the
// "Hide Hints?" setting; now dates the missing-file log line; soundFileExists
// matters only for a "From file..." alarm.
LaunchCommand BuildLaunchCommand(const TAlarm &alarm, const QString &appDir, bool hideHints, Moment now,
                                 bool soundFileExists);
