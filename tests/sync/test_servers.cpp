/*
 * Runs the calendar sync against two real CalDAV servers, Radicale and Xandikos, with one data row
 * for each. A test starts a Calendar, gets the address of a calendar in it from brevimoCalendar,
 * and lets Folder objects, each standing for one machine with its own alarms and sync state,
 * exchange alarms through syncFolder. A change reaches the other folder only after the changed one
 * has synced and the other has synced after it, so the order of the syncs is part of each test.
 * One test drives syncRun, as the scheduler does, and another lets a Python client work on the
 * same calendar.
 */
#include "syncfixture.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>

#include "sync/syncscheduler.h"

#include <sys/stat.h>

using namespace Sync;

namespace
{
// Runs the client script to its end, for at most 60 seconds, and returns what it printed. Its
// error output goes straight to the test's own. The callers pass the calendar address, user,
// password and then a verb: create, read or change. The exit code is optional, for callers that
// judge by the output alone.
QString pythonCaldav(const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's own interpreter, where python3-caldav installs.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
                               ? QStringLiteral("/usr/bin/python3")
                               : QStringLiteral("python3");
    p.start(python, QStringList{QStringLiteral(CALDAV_CLIENT_SCRIPT)} + arguments);
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

class TestServers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void discovery_data();
    void discovery();
    void twoFolders_data();
    void twoFolders();
    void conflicts_data();
    void conflicts();
    void changedWhileWriting_data();
    void changedWhileWriting();
    void thousandAlarms_data();
    void thousandAlarms();
    void idleSyncs_data();
    void idleSyncs();
    void anotherClient_data();
    void anotherClient();

private:
    // Qt Test runs private slots as tests, so this helper has to stay outside the slots section.
    void servers();
};

// A missing server is a failure, not a skip, and it ends the run early: Qt Test calls no test
// function once initTestCase has failed.
void TestServers::initTestCase()
{
    for (const char *program : {"radicale", "xandikos"})
        if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 is not installed (tools/deps.sh installs it)").arg(program)));
}

// Fills the table for the _data slots that call it. A server added here runs through all of those
// tests, and its name is also what Calendar::start receives.
void TestServers::servers()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("radicale") << "radicale";
    QTest::newRow("xandikos") << "xandikos";
}

void TestServers::discovery_data()
{
    servers();
}

void TestServers::discovery()
{
    QFETCH(QString, kind);
    Calendar cal;
    QVERIFY(cal.start(kind));
    Dav::Client client(cal.account());
    const QUrl made = brevimoCalendar(client);
    // Found again from the server's address, and taken as it is from its own address.
    QCOMPARE(brevimoCalendar(client), made);
    Dav::Account own = cal.account();
    own.address = made;
    Dav::Client direct(own);
    const Dav::Discovery d = waitFor<Dav::Discovery>([&](auto done) { direct.discover(done); });
    QVERIFY2(d.error.isEmpty(), qPrintable(d.error));
    QCOMPARE(d.calendars.size(), 1);
    // Only the paths are compared, so scheme, host and port may be written differently in the two
    // addresses.
    QCOMPARE(d.calendars.first().url.path(), made.path());

    // The wrong password is tried on the Radicale row only. The HTTP status, 401, has to appear in
    // the error text.
    if (kind == QLatin1String("radicale")) {
        Dav::Account wrong = cal.account();
        wrong.password = QStringLiteral("nope");
        Dav::Client refused(wrong);
        const Dav::Discovery r = waitFor<Dav::Discovery>([&](auto done) { refused.discover(done); });
        QVERIFY2(r.error.contains(QLatin1String("401")), qPrintable(r.error));
    }
}

void TestServers::twoFolders_data()
{
    servers();
}

// Takes two folders through first upload, first download, an idle sync, ringing, and edits in both
// directions. Each part starts from the state the one before it left, so a step can't be moved or
// removed alone.
void TestServers::twoFolders()
{
    QFETCH(QString, kind);
    Calendar cal;
    QVERIFY(cal.start(kind));
    Dav::Client client(cal.account());
    const QUrl url = brevimoCalendar(client);
    Folder a, b;
    // Both folders point at the same calendar; this address is all they have in common before the
    // first sync.
    a.state.calendar = b.state.calendar = url.toString();

    const Moment start = AddDays(EncodeMoment(2030, 1, 7, 7, 30), 0);
    a.add(makeAlarm(QStringLiteral("Wake up"), start, RepeatDay));
    a.add(makeAlarm(QStringLiteral("Dentist"), EncodeMoment(2030, 2, 3, 14, 15)));
    a.add(makeAlarm(QStringLiteral("Bins"), EncodeMoment(2030, 1, 8, 19, 0), RepeatWeek));
    Outcome o = syncFolder(a, client);
    QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
    QCOMPARE(o.written, 3);
    o = syncFolder(b, client);
    QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
    QCOMPARE(b.titles(), a.titles());
    for (const LocalAlarm &l : b.alarms) {
        QVERIFY(sameContent(l.alarm, a.find(l.alarm.Title())->alarm));
        QCOMPARE(l.uid, a.find(l.alarm.Title())->uid); // the same alarm on both machines
    }

    // Nothing changed: nothing written, nothing to apply.
    o = syncFolder(a, client);
    QVERIFY2(o.error.isEmpty() && o.changes.isEmpty() && o.written == 0, qPrintable(o.error));

    // Ringing on both machines is not editing.
    a.change(QStringLiteral("Wake up"), [](TAlarm &t) { t.Advance(); });
    // B advances twice and A once, so the same alarm has moved by different amounts on the two
    // sides. Neither sync may write it or report a change.
    b.change(QStringLiteral("Wake up"), [](TAlarm &t) {
        t.Advance();
        t.Advance();
    });
    for (Folder *f : {&a, &b}) {
        o = syncFolder(*f, client);
        QVERIFY2(o.error.isEmpty() && o.written == 0 && o.changes.isEmpty(), qPrintable(o.error));
    }

    // Changed, switched off and deleted on A: on B after one sync.
    a.change(QStringLiteral("Dentist"), [](TAlarm &t) { retitle(t, QStringLiteral("Dentist, Dr Fox")); });
    a.change(QStringLiteral("Bins"), switchOff);
    a.remove(QStringLiteral("Wake up"));
    o = syncFolder(a, client);
    QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
    // Dentist and Bins are the two writes. The removal of Wake up is counted in deleted, not in
    // written.
    QCOMPARE(o.written, 2);
    QCOMPARE(o.deleted, 1);
    o = syncFolder(b, client);
    QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
    // The expected lists are in title order, not in the order of adding, and a switched-off alarm
    // carries (off) after its title.
    QCOMPARE(b.titles(), QStringList({"Bins (off)", "Dentist, Dr Fox"}));

    // And the other way.
    b.add(makeAlarm(QStringLiteral("Call mum"), EncodeMoment(2030, 3, 1, 18, 0)));
    b.change(QStringLiteral("Bins"), [](TAlarm &t) { t.Reschedule(AddHours(t.DateStart(), 2)); });
    b.remove(QStringLiteral("Dentist, Dr Fox"));
    QVERIFY(syncFolder(b, client).error.isEmpty());
    QVERIFY(syncFolder(a, client).error.isEmpty());
    QCOMPARE(a.titles(), QStringList({"Bins (off)", "Call mum"}));
    // Titles don't show times, so only comparing the content proves that B's shift of two hours
    // reached A.
    QVERIFY(sameContent(a.find(QStringLiteral("Bins"))->alarm, b.find(QStringLiteral("Bins"))->alarm));

    // The password went to the server and nowhere into the folders.
    for (Folder *f : {&a, &b}) {
        QDirIterator files(f->dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray data = file.readAll();
            // The second pattern is user:password in Base64, the form HTTP Basic authentication
            // sends, so a stored request header would be found as well as the bare password.
            QVERIFY2(!data.contains(kPassword.toUtf8()) &&
                         !data.contains((kUser + QLatin1Char(':') + kPassword).toUtf8().toBase64()),
                     qPrintable(file.fileName()));
        }
    }
}

void TestServers::conflicts_data()
{
    servers();
}

// Sets up two kinds of clash before either side syncs: both folders edit Gym, while Plants is
// deleted on one and edited on the other. A syncs first and finds the server unchanged, so it is
// B's sync that has to settle both.
void TestServers::conflicts()
{
    QFETCH(QString, kind);
    Calendar cal;
    QVERIFY(cal.start(kind));
    Dav::Client client(cal.account());
    Folder a, b;
    a.state.calendar = b.state.calendar = brevimoCalendar(client).toString();
    a.add(makeAlarm(QStringLiteral("Gym"), EncodeMoment(2030, 1, 9, 18, 0), RepeatWeek));
    a.add(makeAlarm(QStringLiteral("Plants"), EncodeMoment(2030, 1, 10, 9, 0), RepeatWeek));
    QVERIFY(syncFolder(a, client).error.isEmpty());
    QVERIFY(syncFolder(b, client).error.isEmpty());

    // Both change one alarm; B's change is the later one.
    a.change(QStringLiteral("Gym"), [](TAlarm &t) { retitle(t, QStringLiteral("Gym (A)")); });
    // More than a full second, so B's change falls in a later whole second whatever the fraction:
    // A at 5.9 s counts as 5, B at 7.0 s as 7. Within the same second neither would be the later
    // one.
    QTest::qWait(1100); // change times are whole seconds on the calendar
    b.change(QStringLiteral("Gym"), [](TAlarm &t) { retitle(t, QStringLiteral("Gym (B)")); });
    // Deleted on A, changed on B: the change wins.
    a.remove(QStringLiteral("Plants"));
    b.change(QStringLiteral("Plants"), switchOff);

    Outcome o = syncFolder(a, client);
    QVERIFY2(o.error.isEmpty() && o.conflicts.isEmpty(), qPrintable(o.error));
    o = syncFolder(b, client);
    QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
    // Only Gym counts as a conflict. Plants has one edited version and a deletion, so there is no
    // second version to keep.
    QCOMPARE(o.conflicts.size(), 1);
    o = syncFolder(a, client);
    QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
    // The losing edit stays as an alarm of its own, marked (conflict) and switched off, next to
    // the winner. A needed its second sync to receive both.
    const QStringList expected = {"Gym (A) (conflict) (off)", "Gym (B)", "Plants (off)"};
    QCOMPARE(b.titles(), expected);
    QCOMPARE(a.titles(), expected);
    // And it settles: nothing more to do on either side.
    for (Folder *f : {&a, &b}) {
        o = syncFolder(*f, client);
        QVERIFY2(o.error.isEmpty() && o.changes.isEmpty() && o.written == 0, qPrintable(o.error));
    }
}

void TestServers::changedWhileWriting_data()
{
    servers();
}

void TestServers::changedWhileWriting()
{
    // B decides to write while A's change lands on the server: the write is refused (412), B reads afresh
    // and the later change wins, the other kept.
    QFETCH(QString, kind);
    Calendar cal;
    QVERIFY(cal.start(kind));
    Dav::Client client(cal.account());
    Folder a, b;
    a.state.calendar = b.state.calendar = brevimoCalendar(client).toString();
    a.add(makeAlarm(QStringLiteral("Meds"), EncodeMoment(2030, 1, 9, 8, 0), RepeatDay));
    QVERIFY(syncFolder(a, client).error.isEmpty());
    QVERIFY(syncFolder(b, client).error.isEmpty());

    b.change(QStringLiteral("Meds"), [](TAlarm &t) { retitle(t, QStringLiteral("Meds (B)")); });
    // Here A's change is the later one, the reverse of conflicts(), so A must win although B began
    // its sync first.
    QTest::qWait(1100);
    a.change(QStringLiteral("Meds"), [](TAlarm &t) { retitle(t, QStringLiteral("Meds (A)")); });
    bool once = false;
    const Outcome o = syncFolder(b, client, [&] {
        // The hook may run again when B tries afresh after the refusal. std::exchange returns the
        // old value, so A gets in only on the first call and B's second attempt can succeed.
        if (std::exchange(once, true))
            return;
        // A client of its own for A, because the outer one is in the middle of B's sync.
        Dav::Client other(cal.account());
        const Outcome inner = syncFolder(a, other);
        // Proves that A's change really reached the server in between; without that write the test
        // would pass through no refusal at all. QVERIFY returns from the lambda only, so the outer
        // sync goes on after a failure here.
        QVERIFY(inner.error.isEmpty() && inner.written == 1);
    });
    QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
    QCOMPARE(o.conflicts.size(), 1);
    QCOMPARE(b.titles(), QStringList({"Meds (A)", "Meds (B) (conflict) (off)"}));
    // B's sync put the winner and the conflict copy on the server; A needs one more sync to hold
    // the same pair.
    QVERIFY(syncFolder(a, client).error.isEmpty());
    QCOMPARE(a.titles(), b.titles());
}

void TestServers::thousandAlarms_data()
{
    servers();
}

void TestServers::thousandAlarms()
{
    QFETCH(QString, kind);
    Calendar cal;
    QVERIFY(cal.start(kind));
    Dav::Client client(cal.account());
    Folder a, b;
    a.state.calendar = b.state.calendar = brevimoCalendar(client).toString();
    const Moment start = EncodeMoment(2030, 1, 1, 6, 0);
    // Starts are 7 minutes apart and every third alarm is daily: i = 0, 3, ... 999 gives 334 daily
    // and 666 single ones. The last starts 6993 minutes after the first, at 02:33 on 6 January.
    for (int i = 0; i < 1000; ++i)
        a.add(makeAlarm(QStringLiteral("Alarm %1").arg(i), AddMinutes(start, i * 7),
                        i % 3 ? RepeatOnce : RepeatDay));
    QElapsedTimer t;
    t.start();
    Outcome o = syncFolder(a, client);
    // restart() returns the time so far and begins again from zero, so upload, download and idle
    // sync are each measured apart.
    const qint64 up = t.restart();
    QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
    QCOMPARE(o.written, 1000);
    const int upRequests = o.requests;
    o = syncFolder(b, client);
    const qint64 down = t.restart();
    const int downRequests = o.requests;
    QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
    QCOMPARE(b.alarms.size(), 1000);
    o = syncFolder(b, client);
    const qint64 idle = t.elapsed();
    QVERIFY(o.error.isEmpty() && o.changes.isEmpty() && o.written == 0);
    // The times and request counts are only reported. The test sets no limit on them, so a slow
    // machine doesn't fail it.
    qInfo("%s: first sync of 1,000 alarms: up %lld ms (%d requests), down %lld ms (%d requests); "
          "idle sync %lld ms (%d requests)",
          qPrintable(kind), up, upRequests, down, downRequests, idle, o.requests);
}

void TestServers::idleSyncs_data()
{
    servers();
}

// The running manager's syncs: one that finds nothing changed on either side asks one question and
// touches no file, yet a change on either side after it still goes through.
void TestServers::idleSyncs()
{
    QFETCH(QString, kind);
    Calendar cal;
    QVERIFY(cal.start(kind));
    Dav::Client client(cal.account());
    Folder a, b;
    const QString calendar = brevimoCalendar(client).toString();
    b.state.calendar = calendar;
    a.add(makeAlarm(QStringLiteral("Tea"), EncodeMoment(2030, 4, 1, 16, 0)));
    a.add(makeAlarm(QStringLiteral("Gym"), EncodeMoment(2030, 4, 2, 7, 0), RepeatWeek));
    // Folder a goes through syncRun alone here: it gets the calendar as an argument, reads a's
    // alarms through the first lambda at the time of the sync, and applies the outcome through the
    // second. Folder b uses syncFolder and plays the other machine.
    Scheduler::Run run = syncRun(
        &client, calendar, a.statePath(), [&a] { return a.alarms; },
        [&a](const Outcome &o) { applyChanges(a.alarms, o.changes); });
    // Turns one run into a plain call that returns its outcome, processing events for up to 60
    // seconds while the callback is pending. Without an outcome there is nothing to return, so a
    // timeout aborts the whole program.
    const auto once = [&run] {
        std::optional<Outcome> told;
        run([&told](const Outcome &o) { told = o; });
        QElapsedTimer t;
        t.start();
        while (!told && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        if (!told)
            qFatal("the sync never ended");
        return *told;
    };
    // Gives the inode number of a's state file, or 0 if it can't be read. A save that puts a new
    // file in place changes the number, which is how the checks below tell a saved state from an
    // untouched one. A save that wrote into the existing file would go unnoticed.
    const auto stateFile = [&a] {
        struct stat info {
        };
        return ::stat(QFile::encodeName(a.statePath()).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };

    Outcome o = once();
    QVERIFY2(o.error.isEmpty() && o.written == 2, qPrintable(o.error));
    // The calendar's token moved with those writes.
    o = once();
    QVERIFY2(o.error.isEmpty() && o.changes.isEmpty() && o.written == 0, qPrintable(o.error));
    // Noted only now, because the run after the upload may still have the moved token to save. The
    // run that follows is the first that must leave the file alone.
    const ino_t written = stateFile();
    QVERIFY(written != 0);
    o = once();
    QVERIFY2(o.error.isEmpty() && o.changes.isEmpty() && o.written == 0, qPrintable(o.error));
    QCOMPARE(o.requests, 1);
    QCOMPARE(stateFile(), written);

    // Changed elsewhere: the next sync brings it.
    QVERIFY(syncFolder(b, client).error.isEmpty());
    // B got its copy of Tea from the sync just above; the sync below uploads the new title.
    b.change(QStringLiteral("Tea"), [](TAlarm &t) { retitle(t, QStringLiteral("Green tea")); });
    QVERIFY(syncFolder(b, client).error.isEmpty());
    o = once();
    QVERIFY2(o.error.isEmpty() && o.changes.size() == 1, qPrintable(o.error));
    QCOMPARE(a.titles(), QStringList({"Green tea", "Gym"}));
    // Applying a change from the server must also save the state, so the file is a new one.
    QVERIFY(stateFile() != written);
    o = once();
    // No settling run is allowed for here: straight after fetching B's change, the next run is
    // down to one request again.
    QCOMPARE(o.requests, 1);

    // Changed here: written.
    a.change(QStringLiteral("Gym"), switchOff);
    o = once();
    // Only the alarm that was switched off is written, not the whole list.
    QVERIFY2(o.error.isEmpty() && o.written == 1, qPrintable(o.error));
    QVERIFY(syncFolder(b, client).error.isEmpty());
    QCOMPARE(b.titles(), QStringList({"Green tea", "Gym (off)"}));
}

void TestServers::anotherClient_data()
{
    servers();
}

// The Python client creates the events, Brevimo takes and edits them, and the Python client then
// reads, changes and deletes. Its printed lines are the proof of what the server really holds,
// independent of Brevimo's own reading.
void TestServers::anotherClient()
{
    QFETCH(QString, kind);
    Calendar cal;
    QVERIFY(cal.start(kind));
    Dav::Client client(cal.account());
    const QString url = brevimoCalendar(client).toString();
    // The leading arguments of each script call; the verb is appended to them.
    const QStringList who = {url, kUser, kPassword};
    int exitCode = -1;
    pythonCaldav(who + QStringList{QStringLiteral("create")}, &exitCode);
    QCOMPARE(exitCode, 0);

    Folder a;
    a.state.calendar = url;
    Outcome o = syncFolder(a, client);
    QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
    // The course repeats three times only: listed, not taken.
    QCOMPARE(a.titles(), QStringList({"Call the bank", "Team meeting"}));
    QCOMPARE(o.problems.size(), 1);
    QVERIFY2(o.problems.first().contains(QLatin1String("Course")), qPrintable(o.problems.first()));
    const TAlarm meeting = a.find(QStringLiteral("Team meeting"))->alarm;
    QCOMPARE(DecodeMoment(meeting.DateStart()).minute, 45); // its reminder, 15 minutes before 10:00
    o = syncFolder(a, client);
    // The course is reported once. While nothing changes on the server, the next sync names no
    // problem again and has nothing to write.
    QVERIFY(o.error.isEmpty() && o.problems.isEmpty() && o.changes.isEmpty() && o.written == 0);

    // Brevimo changes the other client's event: only its own properties change.
    a.change(QStringLiteral("Team meeting"),
             [](TAlarm &t) { retitle(t, QStringLiteral("Team meeting, room 2")); });
    a.add(makeAlarm(QStringLiteral("From Brevimo"), EncodeMoment(2030, 5, 5, 5, 5), RepeatMonth));
    o = syncFolder(a, client);
    // One write for the retitled meeting and one for the new alarm.
    QVERIFY2(o.error.isEmpty() && o.written == 2, qPrintable(o.error));
    const QString read = pythonCaldav(who + QStringList{QStringLiteral("read")}, &exitCode);
    QCOMPARE(exitCode, 0);
    // The first line checks that the new title arrived while room, colour text, start and reminder
    // stayed. Python prints a timedelta of minus 15 minutes as -1 day, 23:45:00, that is 23:45
    // counted from a day earlier. The second checks that RepeatMonth is stored as a monthly rule.
    for (const char *line :
         {"meeting: Team meeting, room 2 | Room 4 | teal | 2030-01-07 10:00 | -1 day, 23:45:00",
          "brevimo: From Brevimo | FREQ=MONTHLY", "course: Course"})
        QVERIFY2(read.contains(QLatin1String(line)), qPrintable(read));

    // The other client changes and deletes; Brevimo follows, and the course stays untouched throughout.
    pythonCaldav(who + QStringList{QStringLiteral("change")}, &exitCode);
    QCOMPARE(exitCode, 0);
    o = syncFolder(a, client);
    QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
    // The meeting was deleted and the bank call retitled by the other client, while the alarm
    // Brevimo added itself stays as it was.
    QCOMPARE(a.titles(), QStringList({"Call the bank tomorrow", "From Brevimo"}));
    QVERIFY(
        pythonCaldav(who + QStringList{QStringLiteral("read")}).contains(QLatin1String("course: Course")));
}

QTEST_GUILESS_MAIN(TestServers)
#include "test_servers.moc"
