// Fills a manager folder for bench/idle_cpu.sh: <count> switched-on daily
// alarms, none due in the next hours, and settings that ask nothing at close.
#include "domain/calendar.h"
#include "domain/clock.h"
#include "store/alarmsfile.h"
#include "store/settingsfile.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const int count = args.value(2).toInt(&ok);
    if (args.size() != 3 || !ok || count < 0) {
        QTextStream(stderr) << "usage: bench_make_alarms <folder> <count>\n";
        return 2;
    }
    const QString appDir = args.at(1) + QLatin1Char('/');
    const Moment from = AddHours(Clock::systemNow(), 6);
    AlarmList alarms;
    for (int i = 0; i < count; ++i) {
        const Moment start = AddSeconds(from, i);
        alarms << TAlarm({.title = QStringLiteral("Alarm %1").arg(i),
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
    Settings settings;
    settings.WarnMe = false;
    const AlarmsFileResult saved = SaveAlarmsFile(appDir, alarms);
    const AlarmsFileResult committed = saved.ok ? CommitAlarmsFile(appDir) : saved;
    if (!committed.ok || !SaveSettingsFile(appDir, settings).ok) {
        QTextStream(stderr) << "cannot write into " << appDir << ": " << committed.error << "\n";
        return 1;
    }
    return 0;
}
