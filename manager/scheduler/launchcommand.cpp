#include "launchcommand.h"

#include "commandline.h"
#include "domain/datetimetext.h"
#include "quotemarker.h"

#include <QFileInfo>

namespace
{

const QString kNoNote = QStringLiteral("Note:");

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

bool SoundFileExists(const TAlarm &alarm)
{
    return alarm.Sound() == kSoundFromFile && QFileInfo(alarm.SoundString()).isFile();
}

LaunchCommand BuildLaunchCommand(const TAlarm &alarm, const QString &appDir, bool hideHints, Moment now,
                                 bool soundFileExists)
{
    LaunchCommand command;
    command.program = appDir + kAlarmProgram;

    qint32 soundIndex = alarm.Sound();
    QString soundValue;
    bool soundQuoted = true;
    if (alarm.Sound() == kSoundFromFile) {
        if (soundFileExists) {
            // The alarm window takes a path as it is: no marker inside it.
            soundValue = alarm.SoundString();
        } else {
            command.logLines << QStringLiteral("° ") + DateTimeToText(now) +
                                    QStringLiteral(": File named \"") +
                                    alarm.SoundString().section(QLatin1Char('/'), -1) +
                                    QStringLiteral("\" not found.")
                             << QStringLiteral("Played Panther instead.");
            soundValue = QStringLiteral("Panther");
            soundQuoted = false;
            soundIndex = kSoundPanther;
        }
    } else {
        soundValue = EscapeQuotes(alarm.SoundString());
    }

    const QString title = EscapeQuotes(alarm.Title());
    const bool hasNote = alarm.Comment() != kNoNote;
    const QString note = hasNote ? EscapeQuotes(alarm.Comment()) : QString();
    const QString hide = hideHints ? QStringLiteral("-1") : QStringLiteral("0");

    const QString arguments = QString::number(alarm.AlarmDuration()) + QStringLiteral(" ") + quoted(title) +
                              QStringLiteral(" ") + (soundQuoted ? quoted(soundValue) : soundValue) +
                              QStringLiteral(" ") + QString::number(soundIndex) + QStringLiteral(" ") +
                              QString::number(alarm.Effect()) + QStringLiteral(" ") +
                              QString::number(alarm.FadingDuration()) + QStringLiteral(" ") + hide +
                              QStringLiteral(" ") + (hasNote ? quoted(note) : QString());
    command.line = command.program + QLatin1Char(' ') + arguments;
    command.arguments = SplitCommandLine(arguments);

    // The line cannot carry an empty title or sound name (the splitter drops
    // empty words) nor a quote inside a file path (it ends the quoted word):
    // every later argument would shift and the alarm window would fail or play
    // the wrong thing. The values then go over in their places, as they are.
    KeepArgumentsInPlace(command, alarm.AlarmDuration(), title, soundValue, soundIndex, alarm.Effect(),
                         alarm.FadingDuration(), hide, note);
    return command;
}

void KeepArgumentsInPlace(LaunchCommand &command, qint32 seconds, const QString &title, const QString &sound,
                          qint32 soundIndex, qint32 effect, qint32 fadingMs, const QString &hide,
                          const QString &note)
{
    QStringList inPlace{
        QString::number(seconds),  title, sound, QString::number(soundIndex), QString::number(effect),
        QString::number(fadingMs), hide};
    if (!note.isEmpty())
        inPlace << note;
    if (command.arguments != inPlace)
        command.arguments = inPlace;
}
