// Six simulated weeks of a manager left running: every kind of alarm rings
// through the real tick, a suspend makes some miss their window, the list is
// re-sorted now and then. Memory must stay flat from the first week to the
// last, and the file on disk must hold exactly the alarms in memory every day.
#include "support/alarmrows.h"
#include "widgets/prompter.h"
#include "window/mainform.h"

#include "domain/calendar.h"
#include "domain/clock.h"
#include "domain/period.h"
#include "processstarter.h"
#include "store/alarmsfile.h"
#include "store/settingsfile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <limits>
#include <memory>
#include <unistd.h>

namespace
{

constexpr double kMs = 1.0 / 86400000.0;

// Records who would have rung, by title.
class CountingStarter final : public ProcessStarter
{
public:
    CountingStarter() { ProcessStarter::setInstance(this); }
    ~CountingStarter() override { ProcessStarter::setInstance(nullptr); }
    bool startDetached(const QString &, const QStringList &args, const QString &, QString *) override
    {
        ++rung[args.value(1)];
        return true;
    }
    QHash<QString, int> rung;
};

TAlarm alarm(const QString &title, Moment start, qint32 frequency, TCustomFrequency custom = {})
{
    TAlarm a({.title = title,
              .soundString = QStringLiteral("Gong"),
              .dateStart = start,
              .active = true,
              .sound = 9,
              .effect = 0,
              .nextDateTime = start,
              .frequencyComboBoxIndex = frequency,
              .alarmDuration = 30,
              .fadingDuration = 1000,
              .comment = QStringLiteral("Note:"),
              .customFrequency = custom,
              .dayNumber = quint16(DecodeMoment(start).day)});
    a.Reschedule(start);
    return a;
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

struct Snapshot {
    qint64 rss = 0;
    qsizetype objects = 0;
    int rows = 0;
    qsizetype logLines = 0;
};

} // namespace

class TestLongLife : public QObject
{
    Q_OBJECT

private slots:
    void sixWeeksOfRinging();
};

void TestLongLife::sixWeeksOfRinging()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString appDir = dir.path() + QLatin1Char('/');
    const Moment start = EncodeMoment(2024, 1, 1); // a Monday
    const Moment end = AddDays(start, 42);
    // A laptop asleep through one afternoon: what falls due then is not rung.
    const Moment sleepFrom = EncodeMoment(2024, 1, 20, 12, 10);
    const Moment sleepTo = EncodeMoment(2024, 1, 20, 15, 30);

    TCustomFrequency dayAndAQuarter;
    dayAndAQuarter.Days = 1;
    dayAndAQuarter.Hours = 6;
    AlarmList alarms{
        alarm("hourly", EncodeMoment(2024, 1, 1, 0, 30), RepeatHour),
        alarm("daily", EncodeMoment(2024, 1, 1, 8), RepeatDay),
        alarm("weekly", EncodeMoment(2024, 1, 1, 9), RepeatWeek),
        alarm("monthly 5th", EncodeMoment(2024, 1, 5, 10), RepeatMonth),
        alarm("monthly 31st", EncodeMoment(2024, 1, 31, 11), RepeatMonth),
        alarm("yearly", EncodeMoment(2024, 1, 20, 12), RepeatYear),
        alarm("custom", EncodeMoment(2024, 1, 1, 1, 15), RepeatCustom, dayAndAQuarter),
    };
    for (int week = 0; week < 6; ++week)
        alarms << alarm(QStringLiteral("once %1").arg(week + 1),
                        AddDays(EncodeMoment(2024, 1, 3, 13), 7 * week), RepeatOnce);
    QVERIFY(SaveAlarmsFile(appDir, alarms).ok);
    QVERIFY(CommitAlarmsFile(appDir).ok);
    Settings quiet;
    quiet.WarnMe = false;
    QVERIFY(SaveSettingsFile(appDir, quiet).ok);

    Moment clock = start - 1.0 / 1440;
    Clock::setSource([&clock] { return clock; });
    Prompter::setTesting(true);
    CountingStarter starter;
    auto form = std::make_unique<TMainForm>(appDir);
    form->show();
    const QTreeView *list = AlarmRows::of(form.get());
    QAction *sortByStart = form->findChild<QAction *>(QStringLiteral("datestartfirstMenuItem"));
    QVERIFY(list && sortByStart);

    const auto snapshot = [&] {
        return Snapshot{residentBytes(), form->findChildren<QObject *>().size(), AlarmRows::count(list),
                        form->logLines().size()};
    };
    Snapshot afterWeek1;
    qint64 ticks = 0;
    int day = 0;
    Moment midnight = AddDays(start, 1);
    for (;;) {
        Moment next = std::numeric_limits<double>::infinity();
        for (const TAlarm &a : form->alarms()) {
            if (a.Active() && a.DateStart() > clock + kMs)
                next = std::min(next, a.DateStart());
        }
        if (next < midnight) {
            // Ticks are 300 ms apart: one lands anywhere in the ringing window.
            const double jitter = double(int(ticks % 201) - 100) * kMs;
            clock = next >= sleepFrom && next < sleepTo ? sleepTo : next + jitter;
            form->launchalarmTimerTimer();
            ++ticks;
            continue;
        }
        clock = midnight;
        form->launchalarmTimerTimer();
        ++ticks;
        ++day;
        if (day % 7 == 6)
            sortByStart->trigger(); // a Sunday tidy-up, saved at once

        // What a crash now would leave is what is in memory.
        AlarmList onDisk;
        const AlarmsFileResult read = LoadAlarmsFile(appDir, onDisk, clock);
        QVERIFY2(read.ok, qPrintable(QStringLiteral("day %1: %2").arg(day).arg(read.error)));
        QVERIFY2(WriteAlarmsDocument(onDisk) == WriteAlarmsDocument(form->alarms()),
                 qPrintable(QStringLiteral("day %1: the file differs from the list").arg(day)));
        QCOMPARE(AlarmRows::count(list), form->alarms().size());
        if (day == 7)
            afterWeek1 = snapshot();
        if (midnight >= end)
            break;
        midnight = AddDays(midnight, 1);
    }
    const Snapshot afterWeek6 = snapshot();
    QCOMPARE(Prompter::takeShown(), QStringList());

    QHash<QString, int> expected{{"hourly", 42 * 24 - 4}, // 12:30 to 15:30 slept through
                                 {"daily", 42},           {"weekly", 6}, {"monthly 5th", 2},
                                 {"monthly 31st", 1},     {"yearly", 1}, {"custom", 34}};
    for (int week = 1; week <= 6; ++week)
        expected.insert(QStringLiteral("once %1").arg(week), 1);
    QCOMPARE(starter.rung, expected);

    qInfo("%lld ticks; week 1: %lld KiB resident, %lld objects, %d rows, %lld log lines; "
          "week 6: %lld KiB, %lld objects, %d rows, %lld log lines",
          ticks, afterWeek1.rss / 1024, qint64(afterWeek1.objects), afterWeek1.rows,
          qint64(afterWeek1.logLines), afterWeek6.rss / 1024, qint64(afterWeek6.objects), afterWeek6.rows,
          qint64(afterWeek6.logLines));
    QCOMPARE(afterWeek6.objects, afterWeek1.objects);
    QCOMPARE(afterWeek6.rows, afterWeek1.rows);
    // Only the log grows, by design: a line per rung repeating alarm, about
    // 1 KiB each in the memo. A leak of 2 KiB a tick on top would not pass.
    QVERIFY2(afterWeek6.rss - afterWeek1.rss < 2 * 1024 * 1024,
             qPrintable(QStringLiteral("grew by %1 KiB").arg((afterWeek6.rss - afterWeek1.rss) / 1024)));

    // No stray files; a restart finds the same alarms.
    QVERIFY(form->close());
    const QStringList files = QDir(appDir).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(files, (QStringList{".MyAlarms.xml", ".Settings.xml"}));
    AlarmList committed;
    QVERIFY(LoadAlarmsFile(appDir, committed, clock).ok);
    auto again = std::make_unique<TMainForm>(appDir);
    QCOMPARE(WriteAlarmsDocument(again->alarms()), WriteAlarmsDocument(committed));
    QCOMPARE(again->alarms().size(), 13);

    Clock::setSource({});
    Prompter::setTesting(false);
}

QTEST_MAIN(TestLongLife)
#include "test_longlife.moc"
