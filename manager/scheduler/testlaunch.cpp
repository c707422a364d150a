#include "testlaunch.h"

#include "quotemarker.h"

LaunchCommand BuildTestLaunchCommand(const TestLaunchValues &values, const QString &appDir, bool hideHints)
{
    LaunchCommand command;
    command.program = appDir + kAlarmProgram;
    const QString title = values.title.isEmpty() ? QStringLiteral("Test") : EscapeQuotes(values.title);
    const QString hide = hideHints ? QStringLiteral("True") : QStringLiteral("False");
    // An empty note vanishes (the alarm window then shows none); anything
    // else arrives in its own place.
    command.arguments =
        AlarmWindowArguments(kTestAlarmSeconds, title, values.sound, values.soundIndex, values.effectIndex,
                             values.fadingMs, hide, EscapeQuotes(values.note));
    return command;
}
