// The launcher's tick as it comes: the real main window over <count> alarms
// (none due) on the offscreen platform, its timer's gaps recorded for
// <seconds>. "coarse" as the third argument runs the timer as a coarse one,
// for comparison. Prints the worst gap and the spread.
#include "domain/calendar.h"
#include "domain/clock.h"
#include "store/alarmsfile.h"
#include "store/settingsfile.h"
#include "widgets/prompter.h"
#include "window/mainform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int seconds = args.value(1, QStringLiteral("60")).toInt();
    const int count = args.value(2, QStringLiteral("1000")).toInt();
    const bool coarse = args.value(3) == QLatin1String("coarse");

    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    const Moment from = AddHours(Clock::systemNow(), 6);
    AlarmList alarms;
    for (int i = 0; i < count; ++i) {
        const Moment start = AddSeconds(from, i);
        alarms << TAlarm(QStringLiteral("Alarm %1").arg(i), QStringLiteral("Gong"), start, true, 9, 0,
                         AddDays(start, 1), 2, 60, 1000, QStringLiteral("Note:"), TCustomFrequency{},
                         quint16(DecodeMoment(start).day));
    }
    Settings settings;
    settings.WarnMe = false;
    if (!SaveAlarmsFile(appDir, alarms).ok || !CommitAlarmsFile(appDir).ok ||
        !SaveSettingsFile(appDir, settings).ok)
        return 1;

    Prompter::setTesting(true);
    TMainForm form(appDir);
    auto *timer = form.findChild<QTimer *>(QStringLiteral("launchalarmTimer"));
    if (!timer || !timer->isActive())
        return 1;
    if (coarse)
        timer->setTimerType(Qt::CoarseTimer);

    QList<qint64> gaps;
    QElapsedTimer clock;
    qint64 last = -1;
    QObject::connect(timer, &QTimer::timeout, [&] {
        const qint64 t = clock.nsecsElapsed();
        if (last >= 0)
            gaps << (t - last) / 1000;
        last = t;
    });
    clock.start();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();

    std::sort(gaps.begin(), gaps.end());
    const auto at = [&](double q) { return gaps.isEmpty() ? 0 : gaps.at(qsizetype(q * (gaps.size() - 1))); };
    QTextStream(stdout) << (coarse ? "coarse" : "precise") << " timer, " << count << " alarms, " << seconds
                        << " s: " << gaps.size() << " gaps; median " << at(0.5) / 1000.0 << " ms, 99% "
                        << at(0.99) / 1000.0 << " ms, worst " << at(1.0) / 1000.0 << " ms; over 310 ms: "
                        << std::count_if(gaps.cbegin(), gaps.cend(), [](qint64 g) { return g > 310000; })
                        << "\n";
    return 0;
}
