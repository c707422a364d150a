// How punctually alarms ring: the real main window over <count> alarms far
// ahead plus 20 due at random whole seconds within <seconds>, on the offscreen
// platform; each alarm window's start (a stand-in program started as the
// window is, the start done) is timed against its due moment, and saves go
// to the writer thread as in the manager. "coarse" as the third argument
// wakes by the portable coarse timer instead of the system's ("system" or
// nothing: the system's). Prints the median and the worst distance, either
// side; each alarm's distance goes to the error output.
#include "benchfolder.h"
#include "domain/calendar.h"
#include "domain/clock.h"
#include "engine/launcher.h"
#include "processstarter.h"
#include "scheduler/wakeup.h"
#include "widgets/prompter.h"
#include "window/mainform.h"

#include <QApplication>
#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace
{
// Starts a stand-in for each alarm window the way the manager starts the
// window itself, and notes when it was started: a ring is the window's
// process running, so the start of a big process counts too. "none" as the
// fourth argument starts nothing and notes the moment the start was asked for.
class TimingStarter final : public ProcessStarter
{
public:
    // real: the starter the manager uses; nullptr starts nothing.
    explicit TimingStarter(ProcessStarter *real) : m_real(real) {}
    bool startDetached(const QString &, const QStringList &args, const QString &dir, QString *error) override
    {
        const bool started = !m_real || m_real->startDetached(QStringLiteral("/bin/true"), {}, dir, error);
        startedAt.insert(args.value(1), QDateTime::currentMSecsSinceEpoch());
        return started;
    }
    QHash<QString, qint64> startedAt;

private:
    ProcessStarter *m_real;
};
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int seconds = std::max(20, args.value(1, QStringLiteral("60")).toInt());
    const int count = args.value(2, QStringLiteral("1000")).toInt();
    const bool coarse = args.value(3) == QLatin1String("coarse");
    if (coarse)
        Launcher::setWakeUpMaker([] { return MakeCoarseWakeUp(); });

    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    const Moment now = Clock::systemNow();
    const Moment wholeSecond = AddMilliseconds(now, 1000 - qint64(std::fmod(now * 86400000.0, 1000.0)));
    AlarmList alarms = FarDailyAlarms(count, QStringLiteral("Far "));
    QHash<QString, qint64> dueAt;
    for (int i = 0; i < 20; ++i) {
        const Moment start = AddSeconds(wholeSecond, 5 + QRandomGenerator::global()->bounded(seconds - 10));
        const QString title = QStringLiteral("Due %1").arg(i);
        alarms << DailyAlarm(title, start);
        dueAt.insert(title, MomentToEpochMs(start));
    }
    if (!WriteBenchFolder(appDir, alarms).isNull())
        return 1;

    TimingStarter starter(args.value(4) == QLatin1String("none") ? nullptr : &ProcessStarter::instance());
    ProcessStarter::setInstance(&starter);
    Prompter::setTesting(true);
    TMainForm form(appDir);
    // As the manager runs: a ring's save does not hold the next ring.
    form.saveInBackground();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    ProcessStarter::setInstance(nullptr);

    QList<qint64> distances;
    QTextStream each(stderr);
    for (auto it = dueAt.cbegin(); it != dueAt.cend(); ++it) {
        if (!starter.startedAt.contains(it.key()))
            continue;
        const qint64 distance = starter.startedAt.value(it.key()) - it.value();
        distances << std::abs(distance);
        // Alarms due together ring one after another: the later ones wait for the earlier.
        const auto together = std::count(dueAt.cbegin(), dueAt.cend(), it.value());
        each << it.key() << ": " << distance << " ms, " << together << " due at that moment\n";
    }
    std::sort(distances.begin(), distances.end());
    const auto at = [&](double q) {
        return distances.isEmpty() ? 0 : distances.at(qsizetype(q * (distances.size() - 1)));
    };
    QTextStream(stdout) << (coarse ? "coarse" : "system") << " wake-up, " << count << " alarms, " << seconds
                        << " s: " << distances.size() << " of " << dueAt.size() << " rang; median " << at(0.5)
                        << " ms, worst " << at(1.0) << " ms from the due moment\n";
    return distances.size() == dueAt.size() ? 0 : 1;
}
