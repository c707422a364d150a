/*
 * Turns an alarm into the program path, arguments and log lines that start its window, without
 * starting or logging anything itself. SoundFileExists looks at the disk, and its answer is passed
 * in as a flag, so the building works from its parameters. BuildLaunchCommand settles sound, note
 * and hints, then AlarmWindowArguments puts the values in order.
 */
#include "launchcommand.h"

#include "domain/datetimetext.h"
#include "quotemarker.h"

#include <QFileInfo>

namespace
{

// The alarms file holds this text in place of an empty comment, so it counts as no note.
const QString kNoNote = QStringLiteral("Note:");

} // namespace

bool SoundFileExists(const TAlarm &alarm)
{
    return alarm.Sound() == indexOf(SoundEntry::FromFile) && QFileInfo(alarm.SoundString()).isFile();
}

LaunchCommand BuildLaunchCommand(const TAlarm &alarm, const QString &appDir, bool hideHints, Moment now,
                                 bool soundFileExists)
{
    LaunchCommand command;
    command.program = appDir + kAlarmProgram;

    qint32 soundIndex = alarm.Sound();
    QString soundValue;
    if (alarm.Sound() == indexOf(SoundEntry::FromFile)) {
        if (soundFileExists) {
            // The alarm window takes a path as it is: no marker inside it.
            soundValue = alarm.SoundString();
        } else {
            // Only the part after the last slash is logged: /home/a/bell.wav gives bell.wav.
            command.logLines << QStringLiteral("° ") + DateTimeToText(now) +
                                    QStringLiteral(": File named \"") +
                                    alarm.SoundString().section(QLatin1Char('/'), -1) +
                                    QStringLiteral("\" not found.")
                             << QStringLiteral("Played Panther instead.");
            // Name and index change together, or Panther would go out with the index that
            // announces a file path.
            soundValue = QStringLiteral("Panther");
            soundIndex = indexOf(SoundEntry::Panther);
        }
    } else {
        soundValue = EscapeQuotes(alarm.SoundString());
    }

    const QString title = EscapeQuotes(alarm.Title());
    const bool hasNote = alarm.Comment() != kNoNote;
    const QString note = hasNote ? EscapeQuotes(alarm.Comment()) : QString();
    const QString hide = hideHints ? QStringLiteral("-1") : QStringLiteral("0");

    command.arguments = AlarmWindowArguments(alarm.AlarmDuration(), title, soundValue, soundIndex,
                                             alarm.Effect(), alarm.FadingDuration(), hide, note);
    return command;
}

QStringList AlarmWindowArguments(qint32 seconds, const QString &title, const QString &sound,
                                 qint32 soundIndex, qint32 effect, qint32 fadingMs, const QString &hide,
                                 const QString &note)
{
    // An empty title or sound keeps its place, since leaving it out would shift the values after
    // it.
    QStringList arguments{
        QString::number(seconds),  title, sound, QString::number(soundIndex), QString::number(effect),
        QString::number(fadingMs), hide};
    // Being last, the note can be left out without moving another value.
    if (!note.isEmpty())
        arguments << note;
    return arguments;
}
