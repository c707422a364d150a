/*
 * Runs copies of the built program as child processes and judges them by exit status, printed text
 * and the files they leave. Each ProgramFolder gives one copy a folder and a runtime directory of
 * its own, so two of them behave like two installations that share a calendar server. For the
 * two-folder test, storePassword() puts the password into the secret store before any command
 * runs. The typed-password test instead points the programs at a dead session bus and answers the
 * prompt through a pseudo-terminal. The refused-argument rows need no server.
 */
#include "syncfixture.h"

#include "store/settingsfile.h"
#include "sync/secretstore.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace Sync;

namespace
{
struct Run {
    // Stays -1 when the program did not start, ran out of time or crashed, so it can never equal
    // an expected exit code of 0, 1 or 2.
    int status = -1;
    QString out;
    QString err;
};

// A portable folder: a copy of the program, run with a runtime folder of its own so no manager is asked.
struct ProgramFolder {
    QTemporaryDir dir;
    QTemporaryDir runtime;
    // Members are initialised in the order they are declared, so dir has to stand above this line.
    // False means there is no program in the folder, and run() would then return status -1.
    bool ok = QFile::copy(QStringLiteral(BREVIMO_PROGRAM), dir.filePath(QStringLiteral("brevimo")));

    // Blocks until the program ends, for at most five minutes. Output is collected after the end,
    // so a run that timed out or never started gives two empty texts.
    Run run(const QStringList &arguments) const
    {
        QProcess p;
        // Apart from the runtime directory the child sees the test's own environment, the session
        // bus address included.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        // Not a terminal: no one can be asked for a password.
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(dir.filePath(QStringLiteral("brevimo")), arguments);
        Run r;
        // Also false when the program could not be started. After kill() the second wait lets the
        // child end before QProcess is destroyed.
        if (!p.waitForFinished(300000)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        // exitCode() means nothing after a crash, so a crash is turned into -1.
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    QString list() const { return run({QStringLiteral("list")}).out; }
    // Every byte the folder holds, whatever the file.
    bool holds(const QByteArray &text) const
    {
        // Hidden files have to be asked for, or names that begin with a dot would be skipped.
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text))
                return true;
        }
        return false;
    }
};

// Makes the store's callback-style write a blocking call. Returns the error handed to the
// callback, which is empty on success, or "never answered" when 30 seconds pass without one.
QString storePassword(const QUrl &address, const QString &user, const QString &password)
{
    SecretStore store;
    QString error = QStringLiteral("never answered");
    store.write(SecretStore::keyFor(address, user), password, [&](const QString &e) { error = e; });
    QElapsedTimer t;
    t.start();
    // An answer that comes through the event loop is delivered only while events are processed, so
    // the wait processes them instead of sleeping.
    while (error == QLatin1String("never answered") && t.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    return error;
}
} // namespace

// `brevimo sync` as a user types it, two folders through one Radicale, the password in a private secret
// store.
class TestSyncCommand : public QObject
{
    Q_OBJECT
private slots:
    void twoFoldersFromTheCommandLine();
    void noPasswordNoTerminal();
    void typedPasswordThroughTheManager();
    void refusedArguments_data();
    void refusedArguments();
};

void TestSyncCommand::twoFoldersFromTheCommandLine()
{
    Calendar cal;
    QVERIFY(cal.start(QStringLiteral("radicale")));
    // Stored under the address and user that both folders pass to --url and --user below. run()
    // offers no terminal, so those commands depend on finding it.
    QCOMPARE(storePassword(cal.base, kUser, kPassword), QString());
    ProgramFolder a, b;
    QVERIFY(a.ok && b.ok);
    const QString url = cal.base.toString();

    QCOMPARE(a.run({QStringLiteral("sync"), QStringLiteral("--status")}).out,
             QStringLiteral("Calendar sync is off.\n"));
    // Added before the first sync so that there is exactly one alarm to send, which is the "1
    // written" expected below.
    QCOMPARE(a.run({"add", "Tea", "--in", "2h"}).status, 0);
    Run r = a.run({"sync", "--url", url, "--user", kUser});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains(QLatin1String("1 written")), qPrintable(r.out));

    // The second folder finds the calendar made by the first, by its name.
    r = b.run({"sync", "--url", url, "--user", kUser});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    QVERIFY2(b.list().contains(QLatin1String("Tea")), qPrintable(b.list()));

    // The second folder makes one edit and one addition. It has to sync before the first folder
    // does, since the changes travel by way of the server.
    QCOMPARE(b.run({"disable", "Tea"}).status, 0);
    QCOMPARE(b.run({"add", "Bread", "--in", "3h"}).status, 0);
    // No --url this time: the folder has kept the address and user from its first sync.
    QCOMPARE(b.run({"sync"}).status, 0);
    r = a.run({"sync"});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    const QString listed = a.list();
    QVERIFY2(listed.contains(QLatin1String("Bread")), qPrintable(listed));
    // A disabled alarm is listed with "no" after its name, padded by a varying number of spaces.
    QVERIFY2(listed.contains(QRegularExpression(QStringLiteral("Tea +no "))), qPrintable(listed));
    // A sync with nothing new writes nothing.
    r = a.run({"sync"});
    QVERIFY2(r.out.contains(QLatin1String("0 written and 0 deleted on the calendar, 0 changed here")),
             qPrintable(r.out));

    r = a.run({"sync", "--status"});
    QVERIFY2(r.out.contains(QLatin1String("went through")) && r.out.contains(QLatin1String("ann at")),
             qPrintable(r.out));
    // Searched while sync is still on, because --off removes the state file and the search would
    // then cover less.
    QVERIFY(!a.holds(kPassword.toUtf8()));
    QVERIFY(!b.holds(kPassword.toUtf8()));

    r = a.run({"sync", "--off"});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    QVERIFY(!QFile::exists(a.dir.filePath(kStateFileName)));
    // Read through the program's own loader, so the check does not depend on how the settings are
    // laid out in the file.
    Settings s;
    QVERIFY(LoadSettingsFile(a.dir.path(), s).ok);
    QVERIFY(!s.syncOn() && s.SyncCalendar.isEmpty());
    QCOMPARE(a.run({"sync", "--status"}).out, QStringLiteral("Calendar sync is off.\n"));
    QVERIFY(a.run({"sync"}).err.contains(QLatin1String("off for this folder")));
    // The calendar keeps what the first folder put there.
    QCOMPARE(b.run({"sync"}).status, 0);
    QVERIFY(b.list().contains(QLatin1String("Bread")));
}

// On a desktop without a secret store, `brevimo sync --url` beside a running manager: the password typed at
// the command's prompt reaches the manager over its channel, which syncs with it for the rest of its run, and
// it is nowhere else: not in the folder, its log, the manager's command line or environment.
void TestSyncCommand::typedPasswordThroughTheManager()
{
    Calendar cal;
    QVERIFY(cal.start(QStringLiteral("radicale")));
    ProgramFolder a;
    QVERIFY(a.ok);
    const QString alarmDir = a.dir.filePath(QStringLiteral("Alarm"));
    QVERIFY(QDir().mkpath(alarmDir));
    QVERIFY(QFile::copy(QFileInfo(QStringLiteral(BREVIMO_PROGRAM)).absolutePath() +
                            QStringLiteral("/Alarm/BVOalarm"),
                        alarmDir + QStringLiteral("/BVOalarm")));
    // The manager and the command get the same runtime folder that a.run() sets, which is how the
    // commands reach this manager and no other.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), a.runtime.path());
    // Lets the manager's windows exist without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // No session bus, so no secret store.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));

    // A folder with its alarms file: the manager syncs only alarms it read whole.
    QCOMPARE(a.run({"add", "Tea", "--in", "2h"}).status, 0);
    QProcess manager;
    manager.setProcessEnvironment(env);
    manager.setWorkingDirectory(a.dir.path());
    // Error output joins standard output, so the one readAll() at the end of the test covers both.
    manager.setProcessChannelMode(QProcess::MergedChannels);
    manager.start(a.dir.filePath(QStringLiteral("brevimo")), {});
    QVERIFY(manager.waitForStarted());
    // QVERIFY and QCOMPARE return from the function on failure, so the manager is stopped by a
    // guard. Being declared after the process, the guard runs before the process object is
    // destroyed.
    const auto stopManager = qScopeGuard([&manager] {
        manager.kill(); // by its process id
        manager.waitForFinished(5000);
    });
    // "list" also succeeds with no manager running, so it is the file in the runtime folder that
    // tells the manager is up.
    QTRY_VERIFY_WITH_TIMEOUT(a.run({QStringLiteral("list")}).status == 0 &&
                                 QFile::exists(a.runtime.filePath(QStringLiteral("tuniqueinstance_brevimo"))),
                             30000);

    int master = -1, slave = -1;
    // The slave end becomes the command's terminal and the test types at the master end.
    QVERIFY(::openpty(&master, &slave, nullptr, nullptr, nullptr) == 0);
    // QProcess takes its input as a path rather than a descriptor, so the slave's device name is
    // looked up.
    const QString terminal = QString::fromLocal8Bit(::ttyname(slave));
    QProcess command;
    command.setProcessEnvironment(env);
    command.setWorkingDirectory(a.dir.path());
    command.setStandardInputFile(terminal);
    command.start(a.dir.filePath(QStringLiteral("brevimo")),
                  {QStringLiteral("sync"), QStringLiteral("--url"), cal.base.toString(),
                   QStringLiteral("--user"), kUser});
    QByteArray prompt;
    QElapsedTimer t;
    t.start();
    // The prompt comes on standard error and may arrive in pieces, so the pieces are joined before
    // the search.
    while (!prompt.contains("Password for") && t.elapsed() < 30000) {
        command.waitForReadyRead(200);
        prompt += command.readAllStandardError();
    }
    QVERIFY2(prompt.contains("Password for"), prompt.constData());
    // Typed once the prompt has turned the echo off.
    termios mode{};
    // The timer still counts from the wait for the prompt: if that took 25 seconds, 15 of the 40
    // are left here. The loop also ends if the terminal's mode cannot be read.
    while (::tcgetattr(master, &mode) == 0 && (mode.c_lflag & ECHO) && t.elapsed() < 40000)
        QTest::qWait(20);
    // The newline stands for the Enter key, which completes the line for the reader.
    const QByteArray typed = kPassword.toUtf8() + '\n';
    QCOMPARE(::write(master, typed.constData(), size_t(typed.size())), ssize_t(typed.size()));
    QVERIFY(command.waitForFinished(120000));
    ::close(slave);
    ::close(master);
    const QString out = QString::fromUtf8(command.readAllStandardOutput());
    // What was read while waiting for the prompt is gone from the process's buffer, so it is put
    // back in front of the remaining error text.
    QVERIFY2(command.exitCode() == 0,
             qPrintable(out + QString::fromUtf8(prompt + command.readAllStandardError())));
    QVERIFY2(out.contains(QLatin1String("running manager keeps the password")) &&
                 out.contains(QLatin1String("now sync with")) && out.contains(QLatin1String("Synced:")),
             qPrintable(out));

    // The manager goes on syncing with it, asking no one.
    QCOMPARE(a.run({"add", "Cake", "--in", "3h"}).status, 0);
    // run() gives the command no terminal, so success here needs a password that is already held.
    // Tea went up in the first sync, which leaves Cake as the one alarm written.
    const Run r = a.run({"sync"});
    QVERIFY2(r.status == 0 && r.out.contains(QLatin1String("1 written")), qPrintable(r.out + r.err));

    const QByteArray secret = kPassword.toUtf8();
    QVERIFY(!a.holds(secret));
    // These are read from /proc while the manager still runs, as the entries vanish with the
    // process.
    for (const char *what : {"cmdline", "environ"}) {
        QFile f(QStringLiteral("/proc/%1/%2").arg(manager.processId()).arg(QLatin1String(what)));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(!f.readAll().contains(secret), what);
    }
    QVERIFY(!manager.readAll().contains(secret));
}

void TestSyncCommand::noPasswordNoTerminal()
{
    Calendar cal;
    QVERIFY(cal.start(QStringLiteral("radicale")));
    ProgramFolder a;
    // A user for whom this test stores no password, unlike kUser in the two-folder test.
    const Run r = a.run({"sync", "--url", cal.base.toString(), "--user", QStringLiteral("nobody")});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(QLatin1String("no terminal can ask")), qPrintable(r.err));
    // A failed setup must not leave a half-configured folder behind.
    QVERIFY(!QFile::exists(a.dir.filePath(QLatin1String(SettingsFileName))));
}

void TestSyncCommand::refusedArguments_data()
{
    // Status 2 is for arguments that do not fit together or are not accepted, 1 for a well-formed
    // command whose address is refused. The error column is a part of the message, not the whole
    // of it.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");
    QTest::newRow("two jobs") << QStringList{"sync", "--status", "--off"} << 2 << "one of --url";
    QTest::newRow("user without address") << QStringList{"sync", "--user", "ann"} << 2 << "go with --url";
    QTest::newRow("a password argument") << QStringList{"sync", "--password", "x"} << 2 << "password";
    QTest::newRow("not an address") << QStringList{"sync", "--url", "calendar"} << 1
                                    << "not a calendar server's address";
    QTest::newRow("plain http elsewhere")
        << QStringList{"sync", "--url", "http://calendar.example.org/"} << 1 << "plain http";
}

void TestSyncCommand::refusedArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, error);
    // A new folder for each row, so no row sees settings left by another.
    ProgramFolder a;
    const Run r = a.run(arguments);
    QCOMPARE(r.status, status);
    QVERIFY2(r.err.contains(error), qPrintable(r.err));
}

// No window is opened by the test itself, but storePassword() and qWait() need the application's
// event loop.
QTEST_GUILESS_MAIN(TestSyncCommand)
#include "test_synccommand.moc"
