#include "sync/syncscheduler.h"
#include "sync/syncstate.h"

#include <QTemporaryDir>

#include <QTest>

using namespace Sync;
using namespace std::chrono_literals;
using Ms = Scheduler::Milliseconds;

namespace
{
// A scheduler on a clock the test moves, with syncs the test answers.
struct Rig {
    Ms clock{1000000};
    QList<std::function<void(const Outcome &)>> open;
    int runs = 0;
    QStringList log;
    Scheduler scheduler{[this](std::function<void(const Outcome &)> done) {
                            ++runs;
                            open.append(std::move(done));
                        },
                        [this](const QString &line) { log.append(line); }, [this] { return clock; }};

    void advance(Ms by)
    {
        clock += by;
        scheduler.poll();
    }
    void answer(const QString &error = {})
    {
        QVERIFY(!open.isEmpty());
        Outcome o;
        o.error = error;
        open.takeFirst()(o);
    }
    // How long from now the next sync is due.
    Ms wait() const { return scheduler.nextDue() ? *scheduler.nextDue() - clock : Ms(-1); }
};
} // namespace

class TestSyncScheduler : public QObject
{
    Q_OBJECT
private slots:
    void atStartThenEveryInterval();
    void aChangeSyncsSoon();
    void changesDuringASyncGoInTheNext();
    void backsOffWithOneLinePerOutage();
    void stoppedSyncsNoMore();
    void runKeepsHowItWent();
};

void TestSyncScheduler::atStartThenEveryInterval()
{
    Rig r;
    r.scheduler.start();
    QCOMPARE(r.runs, 0); // from the event loop, not inside start()
    QTRY_COMPARE(r.runs, 1);
    QVERIFY(r.scheduler.syncing());
    QVERIFY(!r.scheduler.nextDue());
    r.answer();
    QCOMPARE(r.wait(), Ms(5min));
    r.advance(4min + 59s);
    QCOMPARE(r.runs, 1);
    r.advance(1s);
    QCOMPARE(r.runs, 2);
    r.answer();

    Scheduler::Timing t;
    t.interval = 1min;
    r.scheduler.setTiming(t);
    QCOMPARE(r.wait(), Ms(1min));
    QVERIFY(r.log.isEmpty());
}

void TestSyncScheduler::aChangeSyncsSoon()
{
    Rig r;
    r.scheduler.start();
    r.scheduler.poll();
    r.answer();
    r.advance(1min);
    r.scheduler.alarmsChanged();
    QCOMPARE(r.wait(), Ms(5s));
    // A burst of edits is one sync, not put off by each edit.
    r.advance(3s);
    r.scheduler.alarmsChanged();
    QCOMPARE(r.wait(), Ms(2s));
    r.advance(2s);
    QCOMPARE(r.runs, 2);
    r.answer();
    QCOMPARE(r.wait(), Ms(5min));

    r.scheduler.syncNow();
    QCOMPARE(r.runs, 3);
}

void TestSyncScheduler::changesDuringASyncGoInTheNext()
{
    Rig r;
    r.scheduler.start();
    r.scheduler.poll();
    r.scheduler.alarmsChanged();
    r.scheduler.syncNow();
    QCOMPARE(r.runs, 1); // never two at once
    r.answer();
    QCOMPARE(r.wait(), Ms(5s));
    r.advance(5s);
    QCOMPARE(r.runs, 2);
}

void TestSyncScheduler::backsOffWithOneLinePerOutage()
{
    Rig r;
    r.scheduler.start();
    r.scheduler.poll();
    const QList<Ms> pauses = {30s, 1min, 2min, 4min, 8min, 15min, 15min, 15min};
    for (const Ms pause : pauses) {
        r.answer(QStringLiteral("the server answered 500"));
        QCOMPARE(r.wait(), pause);
        // A change does not bring the retry forward: the server is away.
        r.scheduler.alarmsChanged();
        QCOMPARE(r.wait(), pause);
        r.advance(pause);
    }
    QCOMPARE(r.runs, pauses.size() + 1);
    QCOMPARE(r.scheduler.failures(), pauses.size());
    QCOMPARE(r.log.size(), 1);
    QVERIFY2(r.log.first().contains(QLatin1String("answered 500")), qPrintable(r.log.first()));

    r.answer();
    QCOMPARE(r.scheduler.failures(), 0);
    QCOMPARE(r.wait(), Ms(5min));
    QCOMPARE(r.log.size(), 2);
    QVERIFY(r.scheduler.lastOutcome() && r.scheduler.lastOutcome()->error.isEmpty());

    // The next outage starts over from a short pause, and is told again.
    r.advance(5min);
    r.answer(QStringLiteral("no complete answer"));
    QCOMPARE(r.wait(), Ms(30s));
    QCOMPARE(r.log.size(), 3);
}

void TestSyncScheduler::stoppedSyncsNoMore()
{
    Rig r;
    r.scheduler.start();
    r.scheduler.poll();
    r.scheduler.stop();
    // The sync under way still ends; nothing follows it.
    r.answer();
    r.scheduler.alarmsChanged();
    r.scheduler.syncNow();
    r.advance(1h);
    QCOMPARE(r.runs, 1);
    QVERIFY(!r.scheduler.nextDue());
}

// The run the program gives the scheduler: the outcome reaches the alarms' owner and the state file
// tells how the sync went, even when no server answered.
void TestSyncScheduler::runKeepsHowItWent()
{
    QTemporaryDir dir;
    const QString statePath = dir.filePath(kStateFileName);
    Dav::Client client({QUrl(QStringLiteral("http://127.0.0.1:1/")), {}, {}, false, {}});
    int asked = 0;
    QList<Outcome> applied;
    Scheduler::Run run = syncRun(
        &client, QStringLiteral("http://127.0.0.1:1/cal/"), statePath,
        [&asked] {
            ++asked;
            return QList<LocalAlarm>();
        },
        [&applied](const Outcome &o) { applied.append(o); });
    std::optional<Outcome> told;
    run([&told](const Outcome &o) { told = o; });
    QTRY_VERIFY_WITH_TIMEOUT(told.has_value(), 30000);
    QCOMPARE(asked, 1);
    QCOMPARE(applied.size(), 1);
    QVERIFY(!told->error.isEmpty());
    State state;
    QString error;
    QVERIFY2(readState(statePath, &state, &error), qPrintable(error));
    QCOMPARE(state.calendar, QStringLiteral("http://127.0.0.1:1/cal/"));
    QCOMPARE(state.lastError, told->error);
    QVERIFY(state.lastSync.isValid());
}

QTEST_GUILESS_MAIN(TestSyncScheduler)
#include "test_syncscheduler.moc"
