// How long one change holds the event loop: the real main window over <count>
// alarms (default 10,000) on the offscreen platform takes 50 changes a user
// makes from the menus, one every 100 ms (the selected alarm switched off and
// on, and a "Ring in" timer added, by turns), while a 1 ms timer records its
// largest gap. "onloop" as the second argument writes on the event loop, as
// before the writer thread. Prints the largest gap and the median change's,
// the largest time one menu action took before returning, and the CPU time
// the event loop's thread spent per change (what the gap would be on an idle
// machine: a busy one adds its waits to the gaps), beside the same figures
// for ten turns without a change before them (the 1 ms ticker's own cost).
#include "benchfolder.h"
#include "widgets/prompter.h"
#include "window/mainform.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <ctime>

namespace
{
// CPU time of the calling thread, in microseconds.
qint64 ThreadCpuUs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int count = args.value(1, QStringLiteral("10000")).toInt();
    const bool onLoop = args.value(2) == QLatin1String("onloop");
    constexpr int kChanges = 50;

    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    if (!WriteBenchFolder(appDir, FarDailyAlarms(count, QStringLiteral("Far "))).isNull())
        return 1;

    Prompter::setTesting(true);
    TMainForm form(appDir);
    if (!onLoop)
        form.saveInBackground();
    form.show();
    auto *list = form.findChild<QTreeView *>(QStringLiteral("alarmsListView"));
    auto *switchSelected = form.findChild<QAction *>(QStringLiteral("selectedMenuItem"));
    auto *ringIn = form.findChild<QAction *>(QStringLiteral("ringIn5MenuItem"));
    if (!list || !switchSelected || !ringIn) {
        QTextStream(stderr) << "the window's list or menu items were not found\n";
        return 1;
    }

    QElapsedTimer sinceTick;
    qint64 gap = 0;
    QList<qint64> gaps;
    QList<qint64> cpuUs;
    qint64 cpuAt = 0;
    qint64 largestSwitch = 0;
    qint64 largestRingIn = 0;
    qint64 longestAction = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] { gap = std::max(gap, sinceTick.restart()); });
    // Ten quiet turns first: the ticker's own cost, and the machine's noise.
    constexpr int kQuiet = 10;
    int step = -kQuiet - 1;
    QList<qint64> quietGaps;
    QList<qint64> quietCpuUs;
    QTimer changer;
    QObject::connect(&changer, &QTimer::timeout, [&] {
        // The turn that ended was step's.
        if (step >= -kQuiet) {
            const qint64 cpu = ThreadCpuUs() - cpuAt;
            if (step < 0) {
                quietGaps << std::exchange(gap, 0);
                quietCpuUs << cpu;
            } else {
                qint64 &largest = step % 2 ? largestRingIn : largestSwitch;
                largest = std::max(largest, gap);
                gaps << std::exchange(gap, 0);
                cpuUs << cpu;
            }
        }
        gap = 0;
        cpuAt = ThreadCpuUs();
        if (++step == kChanges) {
            changer.stop();
            app.quit();
            return;
        }
        if (step < 0)
            return;
        QElapsedTimer action;
        action.start();
        if (step % 2 == 0) {
            const int row = (step * 37) % count;
            list->selectionModel()->setCurrentIndex(list->model()->index(row, 0),
                                                    QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
            switchSelected->trigger();
        } else {
            ringIn->trigger();
        }
        longestAction = std::max(longestAction, action.elapsed());
    });
    // Once the first show has settled.
    QTimer::singleShot(500, [&] {
        gap = 0;
        sinceTick.start();
        ticker.start(1);
        changer.start(100);
    });
    app.exec();
    form.close();

    for (QList<qint64> *figures : {&gaps, &cpuUs, &quietGaps, &quietCpuUs})
        std::sort(figures->begin(), figures->end());
    QTextStream(stdout) << (onLoop ? "written on the event loop" : "written by the writer thread") << ", "
                        << count << " alarms, " << kChanges << " changes: largest gap " << gaps.last()
                        << " ms (switch " << largestSwitch << ", ring in " << largestRingIn
                        << "), median change's gap " << gaps.at(gaps.size() / 2) << " ms, longest action "
                        << longestAction << " ms; the event loop's CPU per change: largest "
                        << cpuUs.last() / 1000.0 << " ms, median " << cpuUs.at(cpuUs.size() / 2) / 1000.0
                        << " ms; quiet turns without a change: largest gap " << quietGaps.last()
                        << " ms, CPU median " << quietCpuUs.at(quietCpuUs.size() / 2) / 1000.0 << " ms\n";
    return 0;
}
