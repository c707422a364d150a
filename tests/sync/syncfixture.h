/*
 * Runs calendar servers as child processes and whole syncs against them. A test starts a server,
 * makes a client for its account, finds or makes the calendar there, then changes the alarms of a
 * Folder and syncs it. The Folder carries alarms and state from one sync to the next: syncFolder
 * hands both to the sync and puts the outcome back into them. Waiting is done by turning the Qt
 * event loop in the test's own thread, since that is where answers arrive. Helpers that return a
 * value abort with qFatal on failure, because QVERIFY returns without one.
 */
#pragma once

#include "domain/calendar.h"
#include "domain/period.h"
#include "sync/calendarsync.h"
#include "sync/syncstate.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>

// A program the tests start on 127.0.0.1 in a temporary folder, ended by its process id.
class LocalServer
{
public:
    // Also runs when a failed check leaves a test early, so the program does not outlive the
    // object that started it.
    ~LocalServer() { stop(); }

    static quint16 freePort()
    {
        // Port 0 lets the system pick an unused port. The probe closes as the function returns,
        // which leaves the port to the program started next.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    // The program's output goes to `log`, to read when a test fails.
    bool start(const QString &program, const QStringList &arguments, quint16 port, const QString &log,
               const QString &host = QStringLiteral("127.0.0.1"))
    {
        m_process.setProgram(program);
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(log);
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return false;
        // Ready once it takes connections.
        for (int i = 0; i < 200; ++i) {
            // A refused connection fails at once, so 200 tries last about 200 × 50 ms = 10 s; if
            // each one also uses up its 100 ms, about 30 s.
            QTcpSocket socket;
            socket.connectToHost(host, port);
            if (socket.waitForConnected(100))
                return true;
            // A program that has already ended will not take connections later, so the remaining
            // tries are skipped.
            if (m_process.state() != QProcess::Running)
                return false;
            // Turns the event loop while waiting, which also lets QProcess notice that the program
            // has ended.
            QTest::qWait(50);
        }
        return false;
    }

    void stop()
    {
        // Makes a second call, or a call before start(), do nothing.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill(); // by its process id
            // Waits for the end so that the port and the program's files are free for what comes
            // next, such as a second server on the same port.
            m_process.waitForFinished(5000);
        }
    }

private:
    QProcess m_process;
};

// One portable folder: its alarms with their ids, and its sync state file.
struct Folder {
    QTemporaryDir dir;
    QList<Sync::LocalAlarm> alarms;
    Sync::State state;

    QString statePath() const { return dir.filePath(Sync::kStateFileName); }

    // Points into `alarms`, so it is valid only until that list changes. Of two alarms with one
    // title the first is returned.
    const Sync::LocalAlarm *find(const QString &title) const
    {
        for (const Sync::LocalAlarm &a : alarms)
            if (a.alarm.Title() == title)
                return &a;
        return nullptr;
    }
    QStringList titles() const
    {
        QStringList t;
        for (const Sync::LocalAlarm &a : alarms)
            t << a.alarm.Title() + (a.alarm.Active() ? QString() : QStringLiteral(" (off)"));
        // Sorted so that two folders compare equal whatever the order of their alarms.
        t.sort();
        return t;
    }
    void add(const TAlarm &a)
    {
        // The new id has no entry in `state`; that is how the next sync tells a new alarm from one
        // deleted on the server.
        alarms.append(
            {QUuid::createUuid().toString(QUuid::WithoutBraces), a, QDateTime::currentDateTimeUtc()});
    }
    void change(const QString &title, const std::function<void(TAlarm &)> &how)
    {
        for (Sync::LocalAlarm &a : alarms)
            if (a.alarm.Title() == title) {
                how(a.alarm);
                // When both sides changed an alarm, the later change wins, so a change without a
                // new time here could lose to an older one.
                a.changed = QDateTime::currentDateTimeUtc();
            }
    }
    void remove(const QString &title)
    {
        // The entry in `state` stays. An entry whose alarm is missing is what the next sync takes
        // for a deletion made here.
        alarms.removeIf([&](const Sync::LocalAlarm &a) { return a.alarm.Title() == title; });
    }
};

inline TAlarm makeAlarm(const QString &title, Moment start, qint32 repeat = RepeatOnce, bool active = true)
{
    TAlarm a({.title = title,
              .soundString = QString(),
              .dateStart = start,
              .active = active,
              .sound = 3,
              .effect = 1,
              .nextDateTime = start,
              .frequencyComboBoxIndex = repeat,
              .alarmDuration = 10,
              .fadingDuration = 1000,
              .comment = QStringLiteral("note of ") + title,
              .customFrequency = {},
              .dayNumber = quint16(DecodeMoment(start).day)});
    // NextOccurrence() and Weekdays() are asked of the alarm itself, so a repeating one is first
    // built with its start as the next ring and then updated. UpdateAll takes the whole set of
    // fields, so the others are given again.
    if (repeat != RepeatOnce)
        a.UpdateAll({.title = title,
                     .soundString = QString(),
                     .dateStart = start,
                     .active = active,
                     .sound = 3,
                     .effect = 1,
                     .nextDateTime = a.NextOccurrence(start),
                     .frequencyComboBoxIndex = repeat,
                     .alarmDuration = 10,
                     .fadingDuration = 1000,
                     .comment = QStringLiteral("note of ") + title,
                     .customFrequency = {},
                     .dayNumber = quint16(DecodeMoment(start).day),
                     .weekdays = a.Weekdays()});
    return a;
}

inline void retitle(TAlarm &a, const QString &title)
{
    // Starts from a copy of the present fields, so whatever is not set here keeps its value
    // through UpdateAll.
    AlarmFields fields = a.Fields();
    fields.title = title;
    a.UpdateAll(fields);
}

inline void switchOff(TAlarm &a)
{
    AlarmFields fields = a.Fields();
    fields.active = false;
    a.UpdateAll(fields);
}

// One sync of the folder, waited for; the changes applied and the state saved and read back, as the program
// does.
inline Sync::Outcome syncFolder(Folder &folder, Dav::Client &client,
                                const std::function<void()> &beforeWrites = {})
{
    Sync::CalendarSync sync(&client);
    if (beforeWrites)
        sync.setBeforeWrites(beforeWrites);
    Sync::Outcome outcome;
    bool done = false;
    // The callback writes into locals of this function, which therefore has to stay in the loop
    // below until `done` is set.
    sync.run(folder.alarms, folder.state, [&](const Sync::Outcome &o) {
        outcome = o;
        done = true;
    });
    QElapsedTimer waited;
    waited.start();
    while (!done && waited.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    if (!done)
        qFatal("the sync never ended");
    // A failed sync takes this path too. Its outcome has to carry no changes and the state as it
    // was, or the folder would lose data here.
    Sync::applyChanges(folder.alarms, outcome.changes);
    QString error;
    if (!Sync::writeState(folder.statePath(), outcome.state, &error))
        qFatal("%s", qPrintable(error));
    // Taken from the file and not from the outcome, so that anything lost in writing or reading
    // shows in the next sync or comparison.
    if (!Sync::readState(folder.statePath(), &folder.state, &error))
        qFatal("%s", qPrintable(error));
    return outcome;
}

// Used both for the users file of the server and for the account of the client, which have to
// agree.
inline const QString kUser = QStringLiteral("ann");
inline const QString kPassword = QStringLiteral("pass word 7");

// A calendar server of the kind the row names, with one account and, where it has none, one calendar.
struct Calendar {
    // Members are destroyed in reverse order: the server is stopped before the folder with its
    // data and log is removed.
    QTemporaryDir dir;
    LocalServer server;
    quint16 port = LocalServer::freePort();
    QUrl base;

    bool start(const QString &kind)
    {
        // account() copies `base`, so it gives a usable address only after start().
        base = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
        if (kind == QLatin1String("radicale")) {
            QFile users(dir.filePath(QStringLiteral("users")));
            if (!users.open(QIODevice::WriteOnly))
                return false;
            // One name:password pair to a line, unhashed, to match the "plain" encryption option
            // below. The file is closed before the server starts, so that its content is on disk
            // by then.
            users.write((kUser + QLatin1Char(':') + kPassword).toUtf8() + '\n');
            users.close();
            return server.start(
                QStringLiteral("radicale"),
                {QStringLiteral("--config"), QString(), QStringLiteral("--server-hosts"),
                 QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("--storage-filesystem-folder"),
                 dir.filePath(QStringLiteral("collections")), QStringLiteral("--auth-type"),
                 QStringLiteral("htpasswd"), QStringLiteral("--auth-htpasswd-filename"), users.fileName(),
                 QStringLiteral("--auth-htpasswd-encryption"), QStringLiteral("plain"),
                 QStringLiteral("--logging-level"), QStringLiteral("warning")},
                port, dir.filePath(QStringLiteral("server.log")));
        }
        // Any kind other than "radicale" ends up here, and no users file is written for it.
        return server.start(QStringLiteral("xandikos"),
                            {QStringLiteral("-d"), dir.filePath(QStringLiteral("data")),
                             QStringLiteral("--defaults"), QStringLiteral("-l"), QStringLiteral("127.0.0.1"),
                             QStringLiteral("-p"), QString::number(port)},
                            port, dir.filePath(QStringLiteral("server.log")));
    }

    Dav::Account account() const { return {base, kUser, kPassword, false, {}}; }
};

// Runs an asynchronous call to its answer, for at most a minute.
template <typename T> inline T waitFor(const std::function<void(std::function<void(const T &)>)> &call)
{
    // T has to be named by the caller, because it cannot be deduced from a lambda.
    T result{};
    bool done = false;
    call([&](const T &r) {
        result = r;
        done = true;
    });
    QElapsedTimer t;
    t.start();
    while (!done && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    return result;
}

// Finds or makes the calendar named "Brevimo" and returns its address.
inline QUrl brevimoCalendar(Dav::Client &client)
{
    Dav::Discovery found = waitFor<Dav::Discovery>([&](auto done) { client.discover(done); });
    if (!found.error.isEmpty())
        qFatal("discovery: %s", qPrintable(found.error));
    // The name has to match exactly, letter case included; of several calendars with it, the first
    // one is taken.
    for (const Dav::Calendar &c : found.calendars)
        if (c.name == QLatin1String("Brevimo"))
            return c.url;
    QUrl made;
    // makeCalendar answers with a reply and an address, while waitFor carries one value. The
    // address is put aside in `made` before done() ends the wait.
    const Dav::Reply reply = waitFor<Dav::Reply>([&](auto done) {
        client.makeCalendar(found.home, QStringLiteral("Brevimo"),
                            [&made, done](const Dav::Reply &r, const QUrl &u) {
                                made = u;
                                done(r);
                            });
    });
    if (!reply.ok())
        qFatal("MKCALENDAR: %s", qPrintable(reply.problem()));
    return made;
}
