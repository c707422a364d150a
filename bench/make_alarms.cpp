// Fills a manager folder for bench/idle_cpu.sh: <count> switched-on daily
// alarms, none due in the next hours, and settings that ask nothing at close.
#include "benchfolder.h"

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
    const QString error = WriteBenchFolder(appDir, FarDailyAlarms(count, QStringLiteral("Alarm ")));
    if (!error.isNull()) {
        QTextStream(stderr) << "cannot write into " << appDir << ": " << error << "\n";
        return 1;
    }
    return 0;
}
