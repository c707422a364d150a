/*
 * Runs real helper and manager processes against each other to check that one copy at a time holds
 * the lock and channel belonging to a program name. Each test gets a fresh temporary folder that
 * the children see as XDG_RUNTIME_DIR, so the lock file and socket can be inspected there and do
 * not mix with those of the user's session. A holder prints a line once it owns the lock and keeps
 * it until its input closes, while a try run ends by itself and answers through its exit code, 0
 * or 3. Snapshots taken before and after a second start show whether it touched anything.
 */
#include "window/singleinstance.h"

#include "scheduler/calendar.h"
#include "store/alarmsfile.h"
#include "store/settingsfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{

// Both macros must expand to string literals, since QStringLiteral accepts nothing else; they are
// the paths of the two executables started below.
const QString Helper = QStringLiteral(SINGLEINSTANCE_HELPER);
const QString Manager = QStringLiteral(BREVIMO_PROGRAM);
constexpr int Wait = 20000; // generous: the machine is shared

// Every file of the folder with its size and modification time.
QStringList snapshot(const QString &folder)
{
    QStringList out;
    // QDir::System is needed for the socket: on Unix, Qt lists sockets as system files, and
    // without the flag they would be missing from the result.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        out << QStringLiteral("%1 %2 %3")
                   .arg(fi.fileName())
                   .arg(fi.size())
                   .arg(fi.lastModified().toMSecsSinceEpoch());
    }
    // Directory iteration has no guaranteed order, so two lists can be compared only once sorted.
    out.sort();
    return out;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> runtime;

    // Returns without waiting for the process to come up; the callers do that. The caller owns the
    // QProcess, whose destructor kills a child still running, so a test that fails halfway leaves
    // none behind.
    std::unique_ptr<QProcess> start(const QString &program, const QString &mode)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime->path());
        p->setProcessEnvironment(env);
        p->start(program, {mode});
        return p;
    }

    std::unique_ptr<QProcess> startHolder(const QString &program = Helper)
    {
        auto p = start(program, "hold");
        if (!p->waitForStarted(Wait))
            return nullptr;
        // Output may arrive in pieces, so this waits for a whole line. waitForReadyRead also
        // returns false when the process ends, which turns an early exit into a null result.
        while (!p->canReadLine())
            if (!p->waitForReadyRead(Wait))
                return nullptr;
        if (!p->readLine().startsWith("acquired"))
            return nullptr;
        return p;
    }

    // Runs a copy that ends by itself; its exit code.
    int runTry(const QString &program = Helper, QByteArray *output = nullptr)
    {
        auto p = start(program, "try");
        if (!p->waitForFinished(Wait))
            return -1;
        if (output)
            *output = p->readAllStandardOutput();
        // A timeout or crash gives -1, which cannot be mistaken for the codes the tests expect: 0
        // for a copy that got the lock, 3 for one that found another running.
        return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
    }

    QString socketPath(const QString &program = "singleinstance_helper")
    {
        // The name has to match the executable's file name, as the channel is derived from it. The
        // lock file has the same path with ".lock" added.
        return runtime->filePath("tuniqueinstance_" + program);
    }

    bool channelAnswers(const QString &path)
    {
        // Connecting proves that a process is listening; the mere existence of the file would not,
        // because a killed holder leaves its socket file behind.
        QLocalSocket s;
        s.connectToServer(path);
        return s.waitForConnected(Wait);
    }

    void stopHolder(QProcess &p)
    {
        // End of input is the holder's signal to finish. The checks below return from this
        // function only, so the calling test goes on after a failure.
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(Wait));
        QCOMPARE(p.exitCode(), 0);
    }

private slots:
    // A portable folder holding a copy of the manager with an alarm and
    // settings that start it without any message.
    bool makeProgramFolder(const QTemporaryDir &folder)
    {
        const QString appDir = folder.path() + QLatin1Char('/');
        if (!QFile::copy(Manager, appDir + "brevimo"))
            return false;
        QFile::setPermissions(appDir + "brevimo", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return writeQuietFiles(folder);
    }

    // Although declared among the slots, this is not run as a test: Qt Test picks private slots
    // that return void and take no parameters.
    static bool writeQuietFiles(const QTemporaryDir &folder)
    {
        const QString appDir = folder.path() + QLatin1Char('/');
        // A start in 2099 keeps the alarm from falling due while a test runs.
        const Moment start = EncodeMoment(2099, 1, 1, 8, 0, 0);
        const AlarmList alarms{
            TAlarm("Dentist", "Ape", start, true, 1, 0, start, 0, 10, 1000, "Note:", TCustomFrequency{}, 1)};
        Settings quiet;
        quiet.WarnMe = false;
        return SaveAlarmsFile(appDir, alarms).ok && CommitAlarmsFile(appDir).ok &&
               SaveSettingsFile(appDir, quiet).ok;
    }

    // The manager in that folder; with the start-up probe it says when its
    // window first shows, and ends by itself long after the test.
    std::unique_ptr<QProcess> startManager(const QTemporaryDir &folder)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime->path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("BREVIMO_STARTUP_PROBE", "600000");
        p->setProcessEnvironment(env);
        // Standard output is searched for the probe's text and standard error is used as the
        // failure message, so the two must stay apart.
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(folder.filePath("brevimo"), {});
        return p;
    }

    static bool waitShown(QProcess &p)
    {
        if (!p.waitForStarted(Wait))
            return false;
        while (!p.readAllStandardOutput().contains("first shown")) {
            if (p.state() != QProcess::Running || !p.waitForReadyRead(Wait))
                return false;
        }
        return true;
    }

    static void stopManager(QProcess &p)
    {
        // A kill gives the manager no chance to clean up, so this also serves as the crash that
        // the next start has to recover from.
        p.kill();
        p.waitForFinished(Wait);
    }

private slots:
    void init()
    {
        // Qt Test calls init before each test. The assignment deletes the previous folder with
        // whatever a killed copy left in it.
        runtime = std::make_unique<QTemporaryDir>();
        QVERIFY(runtime->isValid());
    }

    void firstCopyAcquiresAndAnotherComesAfterIt()
    {
        QCOMPARE(runTry(), 0);
        QCOMPARE(runTry(), 0);
        // A clean end leaves nothing behind.
        QCOMPARE(snapshot(runtime->path()), QStringList());
    }

    void secondCopyEndsAndTouchesNothing()
    {
        auto first = startHolder();
        QVERIFY(first);
        QVERIFY(channelAnswers(socketPath()));
        const QStringList before = snapshot(runtime->path());
        // Makes sure the later comparison has something to compare; two empty lists would be equal
        // as well.
        QVERIFY(before.size() >= 2); // lock file and socket

        QByteArray out;
        QCOMPARE(runTry(Helper, &out), 3);
        QCOMPARE(out, QByteArray("running\n"));

        // Sizes and modification times are part of the snapshot, so even rewriting a file with the
        // same content would normally show.
        QCOMPARE(snapshot(runtime->path()), before);
        QCOMPARE(first->state(), QProcess::Running);
        QVERIFY(channelAnswers(socketPath()));
        stopHolder(*first);
        QCOMPARE(runTry(), 0);
    }

    void channelIsPrivateToTheUser()
    {
        auto first = startHolder();
        QVERIFY(first);
        const QFile::Permissions p = QFileInfo(socketPath()).permissions();
        QVERIFY(p & QFile::ReadOwner);
        // Linux demands write permission on a socket file for connecting, so these bits decide
        // whether other users can reach the channel.
        QVERIFY(!(p & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)));
        stopHolder(*first);
    }

    void crashedCopyIsTakenOver()
    {
        auto first = startHolder();
        QVERIFY(first);
        first->kill();
        QVERIFY(first->waitForFinished(Wait));
        // Both leftovers must exist at this point, or the second start would prove nothing about
        // taking over.
        QVERIFY(QFile::exists(socketPath()));
        QVERIFY(QFile::exists(socketPath() + ".lock"));

        auto second = startHolder();
        QVERIFY2(second, "the stale lock was not taken over");
        QVERIFY(channelAnswers(socketPath()));
        QCOMPARE(runTry(), 3);
        stopHolder(*second);
    }

    void lockOfAnEndedProcessIsStale()
    {
        // A lock file naming a process that no longer exists, beside an old socket file.
        QProcess gone;
        gone.start(Helper, {"try"}, QIODevice::ReadOnly);
        QVERIFY(gone.waitForFinished(Wait));
        const qint64 deadPid = gone.processId() ? gone.processId() : 999999;
        QFile lock(socketPath() + ".lock");
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // A process id means something only on the machine it came from, so the lock also names
        // this host.
        lock.write(QByteArray::number(deadPid) + "\nsingleinstance_helper\n" +
                   QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();
        QFile stale(socketPath());
        // An ordinary file takes the socket's place. Binding a local socket to an occupied path
        // fails on Unix, so the file has to go before the new holder can listen.
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();

        auto holder = startHolder();
        QVERIFY2(holder, "the stale lock was not taken over");
        QVERIFY(channelAnswers(socketPath()));
        stopHolder(*holder);
    }

    void programsOfOtherNamesDoNotMeet()
    {
        const QString other = runtime->filePath("other_helper");
        QVERIFY(QFile::copy(Helper, other));
        QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        auto first = startHolder();
        QVERIFY(first);
        QCOMPARE(runTry(other), 0);
        // The helper's own name is still taken, which shows that the 0 above came from the
        // different name and not from a lost lock.
        QCOMPARE(runTry(Helper), 3);
        stopHolder(*first);
    }

    // The real manager: a second start ends at once, shows no window and
    // touches neither the program folder nor the first copy's lock; after the
    // first copy crashes, the next start takes its place.
    void secondManagerEndsWithoutTouchingAnything()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(makeProgramFolder(folder));
        auto first = startManager(folder);
        QVERIFY2(waitShown(*first), first->readAllStandardError().constData());
        const QString channel = runtime->filePath("tuniqueinstance_brevimo");
        QVERIFY(channelAnswers(channel));
        // Damaged now: a copy that read them would stop at a message box.
        for (const char *name : {".MyAlarms.xml", ".Settings.xml"}) {
            QFile f(folder.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<not xml");
        }
        const QStringList programFiles = snapshot(folder.path());
        const QStringList runtimeFiles = snapshot(runtime->path());

        auto second = startManager(folder);
        QVERIFY(second->waitForFinished(Wait));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QVERIFY2(!second->readAllStandardOutput().contains("first shown"),
                 "the second copy showed its window");

        QCOMPARE(snapshot(folder.path()), programFiles);
        QCOMPARE(snapshot(runtime->path()), runtimeFiles);
        QCOMPARE(first->state(), QProcess::Running);
        QVERIFY(channelAnswers(channel));

        stopManager(*first);
        // The third start does read these files, so the damaged ones must be replaced first or it
        // would stop at a message box.
        QVERIFY(writeQuietFiles(folder));
        auto third = startManager(folder);
        QVERIFY2(waitShown(*third), "the lock of the crashed copy was not taken over");
        QVERIFY(channelAnswers(channel));
        stopManager(*third);
    }

    void inProcessNamesAndPaths()
    {
        SingleInstance a("brevimo", runtime->path());
        QCOMPARE(a.channelName(), QStringLiteral("tuniqueinstance_brevimo"));
        QCOMPARE(a.tryAcquire(), SingleInstance::Result::Acquired);
        // Asking again on the object that already holds the lock reports success instead of
        // meeting its own lock.
        QCOMPARE(a.tryAcquire(), SingleInstance::Result::Acquired);
        QCOMPARE(a.socketPath(), runtime->filePath("tuniqueinstance_brevimo"));
        QVERIFY(QFile::exists(a.lockFilePath()));
        QVERIFY(a.errorString().isEmpty());
    }

    void unusableFolderFails()
    {
        // Nothing creates "missing" in the fresh folder, so neither path can take a lock file.
        SingleInstance a("brevimo", runtime->filePath("missing/folder"), runtime->filePath("missing/program"));
        QCOMPARE(a.tryAcquire(), SingleInstance::Result::Failed);
        QVERIFY(!a.errorString().isEmpty());
    }
};

// The test process itself needs no display; the managers it starts are given the offscreen
// platform.
QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
