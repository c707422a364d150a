// Prints, for each alarm of a folder's alarms file, the moments it will ring
// from now on, as the manager would ring them: read by the store, caught up to
// now and stepped with the alarm's own next occurrence. One JSON object a line,
// for bench/ical_corpus.py to hold against another calendar's expansion.
#include "domain/calendar.h"
#include "domain/clock.h"
#include "domain/datetimetext.h"
#include "store/alarmsfile.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const int count = args.value(2).toInt(&ok);
    if (args.size() != 3 || !ok || count < 1) {
        QTextStream(stderr) << "usage: bench_alarm_moments <folder> <count>\n";
        return 2;
    }
    const Moment now = Clock::now();
    AlarmList alarms;
    const AlarmsFileResult read = LoadAlarmsFile(args.at(1) + QLatin1Char('/'), alarms, now);
    if (!read.ok) {
        QTextStream(stderr) << "cannot read the alarms of " << args.at(1) << ": " << read.message << "\n";
        return 1;
    }
    QTextStream out(stdout);
    for (TAlarm alarm : alarms) {
        QJsonArray moments;
        alarm.CatchUp(now);
        // A one-time alarm whose time has passed never rings; a repeating one has caught up.
        if (alarm.Active() && !IsEarlier(alarm.DateStart(), now)) {
            for (int i = 0; i < count; ++i) {
                moments.append(DateTimeToIsoText(alarm.DateStart()));
                if (!alarm.Repeats())
                    break;
                alarm.Advance();
            }
        }
        const QJsonObject line{{QStringLiteral("title"), alarm.Title()},
                               {QStringLiteral("active"), alarm.Active()},
                               {QStringLiteral("repeats"), alarm.Repeats()},
                               {QStringLiteral("moments"), moments}};
        out << QJsonDocument(line).toJson(QJsonDocument::Compact) << "\n";
    }
    return 0;
}
