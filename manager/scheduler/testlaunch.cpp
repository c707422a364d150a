#include "testlaunch.h"

#include "commandline.h"
#include "quotemarker.h"

namespace
{
QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}
} // namespace

LaunchCommand BuildTestLaunchCommand(const TestLaunchValues &values, const QString &appDir, bool hideHints)
{
    LaunchCommand command;
    command.program = appDir + kAlarmProgram;

    const QString title = values.title.isEmpty() ? QStringLiteral("Test") : EscapeQuotes(values.title);
    const QString titleWord = values.title.isEmpty() ? title : quoted(title);
    const QString hide = hideHints ? QStringLiteral("True") : QStringLiteral("False");
    const QString note = EscapeQuotes(values.note);

    const QString arguments =
        QString::number(kTestAlarmSeconds) + QLatin1Char(' ') + titleWord + QLatin1Char(' ') +
        quoted(values.sound) + QLatin1Char(' ') + QString::number(values.soundIndex) + QLatin1Char(' ') +
        QString::number(values.effectIndex) + QLatin1Char(' ') + QString::number(values.fadingMs) +
        QLatin1Char(' ') + hide + QStringLiteral(" ") + quoted(note);
    command.line = command.program + QLatin1Char(' ') + arguments;
    command.arguments = SplitCommandLine(arguments);

    // An empty note is meant to vanish (the alarm window then shows none);
    // anything else must arrive in its own place.
    KeepArgumentsInPlace(command, kTestAlarmSeconds, title, values.sound, values.soundIndex,
                         values.effectIndex, values.fadingMs, hide, note);
    return command;
}
