// Stands in for a manager that keeps changing its alarms: it starts the way the
// manager does (reading the newer alarms file), then writes one change after
// another with the real writer, printing each change's number once its save has
// returned, and now and then ends a "run" by committing the working copy.
// The kill test ends it with SIGKILL at random moments.
#include "killstate.h"
#include "store/alarmsfile.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: killhelper <folder/>\n");
        return 2;
    }
    const QString appDir = QString::fromLocal8Bit(argv[1]);
    const Moment now = EncodeMoment(2026, 12, 15, 9, 0);

    qint64 n = 0;
    AlarmList alarms;
    const AlarmsFileResult loaded = LoadAlarmsFile(appDir, alarms, now);
    if (loaded.ok) {
        n = KillStateNumber(alarms);
        if (n < 0) {
            std::fprintf(stderr, "killhelper: the file read holds no known change\n");
            return 3;
        }
    } else if (!loaded.readPath.isEmpty()) {
        std::fprintf(stderr, "killhelper: %s\n", qPrintable(loaded.error));
        return 3;
    }
    std::printf("start %lld\n", static_cast<long long>(n));
    std::fflush(stdout);

    for (;;) {
        ++n;
        const AlarmsFileResult saved = SaveAlarmsFile(appDir, KillStateAlarms(n));
        if (!saved.ok) {
            std::fprintf(stderr, "killhelper: %s\n", qPrintable(saved.error));
            return 4;
        }
        std::printf("%lld\n", static_cast<long long>(n));
        std::fflush(stdout);
        // A shutdown and a new run, every few changes.
        if (n % 5 == 0 && !CommitAlarmsFile(appDir).ok) {
            std::fprintf(stderr, "killhelper: commit failed\n");
            return 5;
        }
    }
}
