#include "startupprobe.h"

#include "mainform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace
{
// Milliseconds since this process started, from /proc (clock ticks since boot).
double msSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The fields after the command name, which sits in parentheses.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    const double startTicks = fields.at(19).toDouble();
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double nowMs = boot.tv_sec * 1000.0 + boot.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// The resident memory now, and its peak, from /proc.
QByteArray memoryLine()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    QByteArray out;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:") || line.startsWith("VmHWM:"))
            out += line.simplified() + ' ';
    }
    return out.trimmed();
}

class Probe : public QObject
{
public:
    Probe(TMainForm *window, int quitAfterMs) : QObject(window), quitAfterMs(quitAfterMs)
    {
        window->installEventFilter(this);
        connect(&gaps, &QTimer::timeout, this,
                [this] { largestGap = std::max(largestGap, sinceTick.restart()); });
        const auto listIn = [this] {
            std::printf("list in after %.1f ms\n", msSinceProcessStart());
            std::fflush(stdout);
            listed = true;
            if (!gaps.isActive()) {
                quitWhenDone();
                return;
            }
            // The rows are painted after it: the gap they make is counted too.
            QTimer::singleShot(GapsAfterListMs, this, [this] {
                gaps.stop();
                std::printf("largest event loop gap from the first show on: %lld ms\n", largestGap);
                std::fflush(stdout);
                quitWhenDone();
            });
        };
        if (window->listIn())
            listIn();
        else
            connect(window, &TMainForm::listFilled, this, listIn);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !shown) {
            shown = true;
            // Measured once the show has been painted.
            QTimer::singleShot(0, this, [this] {
                std::printf("first shown after %.1f ms\n", msSinceProcessStart());
                std::fflush(stdout);
                painted = true;
                // How long the list coming in holds the event loop; the 1 ms
                // timer costs CPU of its own, so only when asked.
                if (!listed && qEnvironmentVariableIsSet("BREVIMO_STARTUP_GAPS")) {
                    sinceTick.start();
                    gaps.setTimerType(Qt::PreciseTimer);
                    gaps.start(1);
                }
                quitWhenDone();
            });
        }
        return false;
    }

private:
    void quitWhenDone()
    {
        if (!painted || !listed || gaps.isActive())
            return;
        QTimer::singleShot(quitAfterMs, [] {
            std::printf("memory before quitting: %s\n", memoryLine().constData());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }

    int quitAfterMs;
    bool shown = false;
    bool painted = false;
    bool listed = false;
    static constexpr int GapsAfterListMs = 100;
    QTimer gaps;
    QElapsedTimer sinceTick;
    qint64 largestGap = 0;
};
} // namespace

void StartupProbe::watch(TMainForm *mainWindow)
{
    const QByteArray value = qgetenv("BREVIMO_STARTUP_PROBE");
    if (value.isEmpty())
        return;
    new Probe(mainWindow, value.toInt());
}
