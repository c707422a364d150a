// The running manager's sync: two folders' books kept in step through a real
// Radicale on 127.0.0.1, with no window.
#include "engine/alarmbook.h"
#include "engine/calendarsyncrunner.h"
#include "sync/syncfixture.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace
{
const Moment kStart = EncodeMoment(2031, 5, 6, 7, 30);

// One folder with its book and its runner.
struct Side {
    QTemporaryDir dir;
    AlarmBook book{dir.path() + QLatin1Char('/')};
    CalendarSyncRunner runner{book, [](const Settings &, auto done) { done(kPassword, QString()); }};

    void start(const Calendar &cal, const QUrl &calendar)
    {
        Settings s;
        s.SyncAddress = cal.base.toString();
        s.SyncUser = kUser;
        s.SyncCalendar = calendar.toString();
        runner.apply(s);
        QVERIFY(runner.active());
        // Tests do not wait out the pause after a change.
        Sync::Scheduler::Timing timing = runner.scheduler()->timing();
        timing.afterChange = std::chrono::milliseconds(50);
        runner.scheduler()->setTiming(timing);
    }
    // Waits for the sync under way, then runs one more, so what the other side wrote is read.
    QString syncOnce()
    {
        QSignalSpy synced(&runner, &CalendarSyncRunner::synced);
        runner.syncNow();
        if (!synced.wait(60000))
            return QStringLiteral("no sync ended");
        while (runner.scheduler()->syncing())
            synced.wait(1000);
        return synced.last().first().toString();
    }
    const TAlarm *find(const QString &uid) const
    {
        const int row = book.rowOf(uid);
        return row < 0 ? nullptr : &book.at(row);
    }
};
} // namespace

class TestCalendarSyncRunner : public QObject
{
    Q_OBJECT

private slots:
    void twoFoldersFollowEachOther();
    void noPasswordSaysSoAndStaysOff();
    void askedSyncIsAnsweredWhenItEnds();
    void refusedPassword_data();
    void refusedPassword();
};

void TestCalendarSyncRunner::twoFoldersFollowEachOther()
{
    Calendar cal;
    QVERIFY(cal.start(QStringLiteral("radicale")));
    Dav::Client setup(cal.account());
    const QUrl calendar = brevimoCalendar(setup);

    Side a, b;
    a.start(cal, calendar);
    b.start(cal, calendar);

    const QString uid = a.book.add({makeAlarm(QStringLiteral("Dentist"), kStart)}, kStart).first();
    QVERIFY(a.syncOnce().startsWith(QLatin1String("Synced")));
    QVERIFY(b.syncOnce().startsWith(QLatin1String("Synced")));
    QVERIFY(b.find(uid));
    QCOMPARE(b.find(uid)->Title(), QStringLiteral("Dentist"));
    // Kept in B's own file with the same id.
    AlarmList onDisk;
    QVERIFY(LoadAlarmsFile(b.dir.path() + QLatin1Char('/'), onDisk, kStart).ok);
    QCOMPARE(onDisk.size(), 1);
    QCOMPARE(onDisk.first().Uid(), uid);
    // A sync that brings nothing writes nothing.
    const QString workingCopy = b.dir.filePath(kAlarmsTempFileName);
    const QDateTime written = QFileInfo(workingCopy).lastModified();
    QTest::qWait(20);
    QVERIFY(b.syncOnce().startsWith(QLatin1String("Synced")));
    QCOMPARE(QFileInfo(workingCopy).lastModified(), written);

    TAlarm renamed = *b.find(uid);
    retitle(renamed, QStringLiteral("Dentist, room 4"));
    b.book.modify(uid, renamed, kStart);
    b.syncOnce();
    a.syncOnce();
    QVERIFY(a.find(uid));
    QCOMPARE(a.find(uid)->Title(), QStringLiteral("Dentist, room 4"));

    a.book.remove(uid, kStart);
    a.syncOnce();
    b.syncOnce();
    QVERIFY(!b.find(uid));
    QVERIFY(b.book.isEmpty());
}

void TestCalendarSyncRunner::noPasswordSaysSoAndStaysOff()
{
    QTemporaryDir dir;
    AlarmBook book(dir.path() + QLatin1Char('/'));
    CalendarSyncRunner runner(book, [](const Settings &, auto done) {
        done(std::nullopt, QStringLiteral("no secret store on this desktop"));
    });
    Settings s;
    s.SyncAddress = QStringLiteral("http://127.0.0.1:9/");
    s.SyncCalendar = QStringLiteral("http://127.0.0.1:9/ann/Brevimo/");
    runner.apply(s);
    QVERIFY(!runner.active());
    QVERIFY(!book.logLines().isEmpty());
    QVERIFY2(book.logLines().last().contains(QLatin1String("no secret store on this desktop")),
             qPrintable(book.logLines().last()));
    // Switched off again: nothing runs and nothing is said.
    runner.apply(Settings{});
    QVERIFY(!runner.active());
}

// What `brevimo sync` beside a running manager waits for: the sync begun after it asked, however it ends.
void TestCalendarSyncRunner::askedSyncIsAnsweredWhenItEnds()
{
    Calendar cal;
    QVERIFY(cal.start(QStringLiteral("radicale")));
    Dav::Client setup(cal.account());
    const QUrl calendar = brevimoCalendar(setup);
    Side a;
    a.start(cal, calendar);
    std::optional<CommandReply> reply;
    const auto answered = [&reply](const CommandReply &r) { reply = r; };

    // Asked while the sync at start runs: the answer is the next sync's, which writes the new alarm.
    a.runner.scheduler()->poll();
    QVERIFY(a.runner.scheduler()->syncing());
    a.book.add({makeAlarm(QStringLiteral("Dentist"), kStart)}, kStart);
    a.runner.syncNow(answered);
    QTRY_VERIFY_WITH_TIMEOUT(reply.has_value(), 60000);
    QCOMPARE(reply->status, CliStatus::Done);
    QVERIFY2(reply->output.startsWith(QLatin1String("Synced: 1 written")), qPrintable(reply->output));

    // Its settings changed before it ended: answered, never left waiting.
    reply.reset();
    a.runner.syncNow(answered);
    a.runner.apply(Settings{});
    QVERIFY(reply.has_value());
    QCOMPARE(reply->status, CliStatus::Failed);
    QVERIFY2(reply->error.contains(QLatin1String("settings changed")), qPrintable(reply->error));

    // Off: answered at once, with what to do.
    reply.reset();
    a.runner.syncNow(answered);
    QVERIFY(reply.has_value());
    QCOMPARE(reply->status, CliStatus::Failed);
    QVERIFY2(reply->error.contains(QLatin1String("off for this folder")), qPrintable(reply->error));
}

void TestCalendarSyncRunner::refusedPassword_data()
{
    QTest::addColumn<bool>("typed");
    QTest::newRow("typed this run") << true;
    QTest::newRow("from the secret store") << false;
}

// The server refuses the password. One typed this run is forgotten and asked for once more, not in a loop;
// then only the user's "Sync now" asks. One from the secret store is named in the log once per outage, with
// where to set it right, and read again before each try.
void TestCalendarSyncRunner::refusedPassword()
{
    QFETCH(bool, typed);
    Calendar cal;
    QVERIFY(cal.start(QStringLiteral("radicale")));
    Dav::Client setup(cal.account());
    const QUrl calendar = brevimoCalendar(setup);
    QTemporaryDir dir;
    AlarmBook book(dir.path() + QLatin1Char('/'));
    // What the user types, or the store holds, each time the password is asked for.
    const QStringList answers = {QStringLiteral("wrong 1"), QStringLiteral("wrong 2"), kPassword};
    int asked = 0;
    CalendarSyncRunner runner(book,
                              [&](const Settings &, auto done) { done(answers.value(asked++), QString()); });
    int forgotten = 0;
    runner.setForgetTyped([&](const Settings &) {
        ++forgotten;
        return typed;
    });
    QSignalSpy synced(&runner, &CalendarSyncRunner::synced);
    const auto lastLine = [&synced] {
        return synced.isEmpty() ? QString() : synced.last().first().toString();
    };
    const auto refusals = [&book] {
        return book.logLines().filter(QStringLiteral("refused the password")).size();
    };
    Settings s;
    s.SyncAddress = cal.base.toString();
    s.SyncUser = kUser;
    s.SyncCalendar = calendar.toString();
    runner.apply(s);

    if (typed) {
        QTRY_VERIFY_WITH_TIMEOUT(lastLine().contains(QLatin1String("again")), 30000);
        QCOMPARE(asked, 2);
        QCOMPARE(forgotten, 2);
        QVERIFY2(lastLine().contains(QLatin1String("Sync now")), qPrintable(lastLine()));
        QTest::qWait(500);
        QCOMPARE(asked, 2);
        QVERIFY(!runner.active());
        runner.syncNow();
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(lastLine().contains(QLatin1String("refused the password")), 30000);
        QVERIFY2(lastLine().contains(QStringLiteral("Calendar sync…")), qPrintable(lastLine()));
        QCOMPARE(refusals(), 1);
        // Still wrong at the next try: nothing new in the log.
        synced.clear();
        runner.syncNow();
        QTRY_VERIFY_WITH_TIMEOUT(!synced.isEmpty(), 30000);
        QCOMPARE(asked, 2);
        QVERIFY(lastLine().contains(QLatin1String("refused the password")));
        QCOMPARE(refusals(), 1);
        runner.syncNow();
    }
    // Set right: the next sync goes through.
    QTRY_VERIFY_WITH_TIMEOUT(lastLine().startsWith(QLatin1String("Synced")), 30000);
    QCOMPARE(asked, 3);
}

QTEST_GUILESS_MAIN(TestCalendarSyncRunner)
#include "test_calendarsyncrunner.moc"
