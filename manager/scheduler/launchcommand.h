#pragma once

#include "domain/alarm.h"
#include "domain/clock.h"

#include <QString>
#include <QStringList>

// The alarm window program, relative to the manager's folder.
inline constexpr QLatin1StringView kAlarmProgram{"Alarm/BVOalarm"};

// Sound indexes the launch line cares about.
inline constexpr qint32 kSoundPanther = 6;
inline constexpr qint32 kSoundFromFile = 12;

// Everything needed to start the alarm window for one alarm.
struct LaunchCommand {
    // AppDir + "Alarm/BVOalarm", never split.
    QString program;
    // The whole command line: the program path, a blank, then the arguments
    // with the title, the sound and the note in double quotes.
    QString line;
    // What the alarm window receives: the words the shared splitter makes of
    // the line after the program path; the values in their places where the
    // line cannot carry them (an empty title, a lone quote in a file path).
    QStringList arguments;
    // Whole log lines to append before starting (a missing sound file).
    QStringList logLines;
};

// Sets command.arguments to the values in their places (seconds, title,
// sound, sound index, effect, fading, hide, then the note unless it is empty)
// when what the splitter made of the line differs from them.
void KeepArgumentsInPlace(LaunchCommand &command, qint32 seconds, const QString &title, const QString &sound,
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
