/*
 * Starts copies of a helper program and of the real manager as separate processes and checks which
 * of them gets the lock and which is turned away. A test usually brings up one copy with
 * startHolder(), startManager() or startServer(), waits until it reports that it is up, then
 * starts a second and judges it by exit code, output and what the first still does. The helper's
 * exit code 0 stands for a lock obtained and 3 for a running copy found. Copies meet through a
 * lock and socket in the runtime folder and through a second lock in the program folder, so tests
 * vary one while holding the other apart. Comparing snapshot() lists shows whether a refused copy
 * changed files.
 */
#include "engine/singleinstance.h"

#include "domain/calendar.h"
#include "store/alarmsfile.h"
#include "store/settingsfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <memory>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace
{

// Both paths come from macros that must be defined as string literals when this file is compiled,
// since QStringLiteral accepts nothing else.
const QString Helper = QStringLiteral(SINGLEINSTANCE_HELPER);
const QString Manager = QStringLiteral(BREVIMO_PROGRAM);
// In milliseconds, so 20 seconds. It bounds a single wait, not a whole test: a loop that keeps
// receiving output starts a new wait each time round.
constexpr int Wait = 20000; // generous: the machine is shared

// Every file of the folder with its size and modification time.
QStringList snapshot(const QString &folder)
{
    QStringList out;
    // Hidden is needed for dot files such as .brevimo.lock, and System for sockets, which Qt
    // counts as system files on Unix. Without these flags the lists would leave out the very files
    // the tests compare.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        // The modification time shows a rewrite with the same number of bytes, which the size
        // alone would not. The content is not read, and the name stands without its folder.
        out << QStringLiteral("%1 %2 %3")
                   .arg(fi.fileName())
                   .arg(fi.size())
                   .arg(fi.lastModified().toMSecsSinceEpoch());
    }
    // The iterator promises no order, so two lists of an unchanged folder are comparable only once
    // sorted.
    out.sort();
    return out;
}

} // namespace

// Qt Test runs private slots that return void and take no parameters, so the helpers with
// parameters or a return value are not run as tests even where they stand among the slots. A test
// that sets helperEnvironment changes every later start() until it is reset; startManager() does
// not look at it.
class TestSingleInstance : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> runtime;

    // The helper's environment: this test's runtime folder unless told otherwise
    // (an empty value: none at all).
    std::optional<QProcessEnvironment> helperEnvironment;

    // Started as a manager is, without arguments (the helper reads its job
    // from the environment), or as a command, with them.
    std::unique_ptr<QProcess> start(const QString &program, const QString &mode,
                                    const QString &programFolder = QString(), bool asCommand = false)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime->path());
        // The override replaces the whole environment, the runtime folder set just above included,
        // so a test that wants one must put it in itself. HELPER_MODE and HELPER_FOLDER are added
        // afterwards and so apply either way.
        if (helperEnvironment)
            env = *helperEnvironment;
        env.insert("HELPER_MODE", mode);
        env.insert("HELPER_FOLDER", programFolder);
        p->setProcessEnvironment(env);
        QStringList args;
        // With asCommand, mode "hold" and folder "/x" become the arguments hold /x. Without it the
        // list stays empty, and the same two values travel in the environment alone.
        if (asCommand) {
            args << mode;
            if (!programFolder.isEmpty())
                args << programFolder;
        }
        p->start(program, args);
        return p;
    }

    // Returns only after the copy has printed its "acquired" line, so the caller can count on the
    // lock being held. Null means that it did not start, ended, stayed silent too long or printed
    // something else; check the pointer before using it. Destroying the returned QProcess kills
    // the copy.
    std::unique_ptr<QProcess> startHolder(const QString &program = Helper,
                                          const QString &programFolder = QString())
    {
        auto p = start(program, "hold", programFolder);
        if (!p->waitForStarted(Wait))
            return nullptr;
        // Output may arrive in pieces, so wait for a complete line before reading it.
        // waitForReadyRead() gives false on a time-out and when the process ends, which keeps the
        // loop from hanging.
        while (!p->canReadLine())
            if (!p->waitForReadyRead(Wait))
                return nullptr;
        if (!p->readLine().startsWith("acquired"))
            return nullptr;
        return p;
    }

    // Runs a copy that ends by itself; its exit code.
    int runTry(const QString &program = Helper, QByteArray *output = nullptr,
               const QString &programFolder = QString())
    {
        // A copy that outlives the wait is killed when p goes out of scope, and the caller gets
        // -1, a value no test expects.
        auto p = start(program, "try", programFolder);
        if (!p->waitForFinished(Wait))
            return -1;
        if (output)
            *output = p->readAllStandardOutput();
        // exitCode() means nothing after a crash, so a crash becomes -1 instead of a number that
        // might pass for 0.
        return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
    }

    QString socketPath(const QString &program = "singleinstance_helper")
    {
        // The default gives tuniqueinstance_singleinstance_helper in the runtime folder; it has to
        // match the helper's file name. The runtime lock file has the same path with .lock added.
        return runtime->filePath("tuniqueinstance_" + program);
    }

    bool channelAnswers(const QString &path)
    {
        // A connection proves that a process is listening, which the file alone does not:
        // crashedCopyIsTakenOver() finds the socket file still there after its owner was killed.
        // Nothing is sent, and the connection closes when s goes out of scope.
        QLocalSocket s;
        s.connectToServer(path);
        return s.waitForConnected(Wait);
    }

    void stopHolder(QProcess &p)
    {
        // Closing the pipe gives the helper end of input, its sign to release the lock and end
        // with 0. A failed check in here marks the test as failed but returns only from this
        // function, so the calling test runs on.
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(Wait));
        QCOMPARE(p.exitCode(), 0);
    }

private slots:
    // A portable folder holding a copy of the manager with an alarm and
    // settings that start it without any message.
    bool makeProgramFolder(const QTemporaryDir &folder)
    {
        // File names are appended directly, so the slash is required: "/tmp/a" has to become
        // "/tmp/a/brevimo", not "/tmp/abrevimo".
        const QString appDir = folder.path() + QLatin1Char('/');
        if (!QFile::copy(Manager, appDir + "brevimo"))
            return false;
        // The copy is started as a program, so its owner needs the execute bit whatever bits the
        // source file had.
        QFile::setPermissions(appDir + "brevimo", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return writeQuietFiles(folder);
    }

    static bool writeQuietFiles(const QTemporaryDir &folder)
    {
        const QString appDir = folder.path() + QLatin1Char('/');
        // A start in 2099 keeps the alarm from becoming due or overdue while a test runs, so the
        // manager has nothing to ring or report.
        const Moment start = EncodeMoment(2099, 1, 1, 8, 0, 0);
        const AlarmList alarms{TAlarm({.title = "Dentist",
                                       .soundString = "Ape",
                                       .dateStart = start,
                                       .active = true,
                                       .sound = 1,
                                       .effect = 0,
                                       .nextDateTime = start,
                                       .frequencyComboBoxIndex = 0,
                                       .alarmDuration = 10,
                                       .fadingDuration = 1000,
                                       .comment = "Note:",
                                       .customFrequency = TCustomFrequency{},
                                       .dayNumber = 1})};
        Settings quiet;
        quiet.WarnMe = false;
        // The alarms are saved first and committed second, then the settings are written. The
        // chain stops at the first failure, so true means that all three steps worked.
        return SaveAlarmsFile(appDir, alarms).ok && CommitAlarmsFile(appDir).ok &&
               SaveSettingsFile(appDir, quiet).ok;
    }

    // The manager in that folder; with the start-up probe it says when its
    // window first shows, and ends by itself long after the test.
    std::unique_ptr<QProcess> startManager(const QTemporaryDir &folder)
    {
        // The runtime folder is the one that runtime points to at the moment of the call.
        // managerRefusedByTheFolderSaysWhy() relies on this when it swaps the folder between two
        // starts.
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime->path());
        // Qt's offscreen platform lets the manager create and show windows on a machine without a
        // display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("BREVIMO_STARTUP_PROBE", "600000");
        p->setProcessEnvironment(env);
        // The two outputs must stay apart: waitShown() looks for the probe's text on standard
        // output, while the refusal tests read the manager's explanation from standard error.
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(folder.filePath("brevimo"), {});
        return p;
    }

    static bool waitShown(QProcess &p)
    {
        if (!p.waitForStarted(Wait))
            return false;
        // Each pass takes the output out of the buffer, so a later readAllStandardOutput() returns
        // only what came after this. A manager that ends or falls silent gives false.
        while (!p.readAllStandardOutput().contains("first shown")) {
            if (p.state() != QProcess::Running || !p.waitForReadyRead(Wait))
                return false;
        }
        return true;
    }

    static void stopManager(QProcess &p)
    {
        // A kill leaves the manager no chance to clean up, so its lock and socket stay on disk.
        // The third start in secondManagerEndsWithoutTouchingAnything() needs exactly that.
        p.kill();
        p.waitForFinished(Wait);
    }

private slots:
    void init()
    {
        // Qt Test calls init() before each test function and again before each data row. The
        // assignment destroys the previous QTemporaryDir and with it the folder on disk, so no
        // lock carries over.
        runtime = std::make_unique<QTemporaryDir>();
        QVERIFY(runtime->isValid());
        // A check that fails leaves its test at once, possibly with the override still set, so it
        // is cleared here and not left to the tests alone.
        helperEnvironment.reset();
    }

    void firstCopyAcquiresAndAnotherComesAfterIt()
    {
        // Two zeros alone would not prove a clean end, since a leftover lock would be taken over
        // as well. The empty snapshot below is what shows that the files were removed.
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
        // Guards the comparison further down: with an empty list, "nothing changed" would hold
        // without showing anything.
        QVERIFY(before.size() >= 2); // lock file and socket

        QByteArray out;
        // Code 3 and the exact text "running" must come together: the copy recognised a running
        // one and did not simply fail.
        QCOMPARE(runTry(Helper, &out), 3);
        QCOMPARE(out, QByteArray("running\n"));

        QCOMPARE(snapshot(runtime->path()), before);
        QCOMPARE(first->state(), QProcess::Running);
        QVERIFY(channelAnswers(socketPath()));
        stopHolder(*first);
        // With the holder gone the same call gives 0, so the refusal above was due to the running
        // copy and not to the set-up.
        QCOMPARE(runTry(), 0);
    }

    void channelIsPrivateToTheUser()
    {
        auto first = startHolder();
        QVERIFY(first);
        const QFile::Permissions p = QFileInfo(socketPath()).permissions();
        QVERIFY(p & QFile::ReadOwner);
        // On Linux, connecting to a socket file needs write permission on it, so these bits decide
        // which users could call the running copy.
        QVERIFY(!(p & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)));
        stopHolder(*first);
    }

    void crashedCopyIsTakenOver()
    {
        auto first = startHolder();
        QVERIFY(first);
        first->kill();
        QVERIFY(first->waitForFinished(Wait));
        // Both leftovers must really be there. If the kill had removed them, the next copy would
        // start in an empty folder and the test would never reach the take-over.
        QVERIFY(QFile::exists(socketPath()));
        QVERIFY(QFile::exists(socketPath() + ".lock"));

        auto second = startHolder();
        QVERIFY2(second, "the stale lock was not taken over");
        QVERIFY(channelAnswers(socketPath()));
        // A further copy is refused, so the take-over produced a lock that counts and did not
        // merely let the second copy run.
        QCOMPARE(runTry(), 3);
        stopHolder(*second);
    }

    void lockOfAnEndedProcessIsStale()
    {
        // A lock file naming a process that no longer exists, beside an old socket file.
        QProcess gone;
        gone.start(Helper, {"try"}, QIODevice::ReadOnly);
        QVERIFY(gone.waitForFinished(Wait));
        // QProcess reports 0 when its process is no longer running; 999999 then serves as the
        // number written to the lock.
        const qint64 deadPid = gone.processId() ? gone.processId() : 999999;
        QFile lock(socketPath() + ".lock");
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // The lock's text is a process number, a program name and a host name, one to a line. Name
        // and host are the right ones here, so the process number alone has to give the lock away
        // as stale.
        lock.write(QByteArray::number(deadPid) + "\nsingleinstance_helper\n" +
                   QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();
        // An ordinary file now occupies the socket's path. A Unix socket cannot be bound to a path
        // that exists, so the channel can answer only if the holder clears this file first.
        QFile stale(socketPath());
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
        // The same binary in the same runtime folder gets 0 under another file name and 3 under
        // the holder's: the name keeps programs apart. A shared program folder changes that, see
        // copiesOfTwoNamesOnOneFolderMeet().
        QCOMPARE(runTry(other), 0);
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
        // The last part is the program's file name, brevimo, as makeProgramFolder() named the
        // copy.
        const QString channel = runtime->filePath("tuniqueinstance_brevimo");
        QVERIFY(channelAnswers(channel));
        // Damaged now: a copy that read them would stop at a message box.
        for (const char *name : {".MyAlarms.xml", ".Settings.xml"}) {
            QFile f(folder.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<not xml");
        }
        // Taken after the two files are damaged, so that this change is not laid to the second
        // copy.
        const QStringList programFiles = snapshot(folder.path());
        const QStringList runtimeFiles = snapshot(runtime->path());

        auto second = startManager(folder);
        QVERIFY(second->waitForFinished(Wait));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        // A manager that finds its own folder's copy running ends with 0, not with the helper's 3.
        QCOMPARE(second->exitCode(), 0);
        QVERIFY2(!second->readAllStandardOutput().contains("first shown"),
                 "the second copy showed its window");

        QCOMPARE(snapshot(folder.path()), programFiles);
        QCOMPARE(snapshot(runtime->path()), runtimeFiles);
        QCOMPARE(first->state(), QProcess::Running);
        QVERIFY(channelAnswers(channel));

        stopManager(*first);
        // The third manager does start and read its files, so they must be whole again, or it
        // would stop at a message box and waitShown() would fail.
        QVERIFY(writeQuietFiles(folder));
        auto third = startManager(folder);
        QVERIFY2(waitShown(*third), "the lock of the crashed copy was not taken over");
        QVERIFY(channelAnswers(channel));
        stopManager(*third);
    }

    // Two copies on one folder meet through the folder's own lock, whatever
    // runtime folder each of them sees.
    void oneCopyPerFolderWhateverTheRuntimeFolder_data()
    {
        QTest::addColumn<bool>("secondHasRuntime");
        QTest::newRow("another runtime folder") << true;
        QTest::newRow("no runtime folder") << false;
    }
    void oneCopyPerFolderWhateverTheRuntimeFolder()
    {
        QFETCH(bool, secondHasRuntime);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        auto first = startHolder(Helper, folder.path());
        QVERIFY(first);
        // The helper makes a lock of this name too: the folder's lock does not depend on the
        // program's name, unlike the one in the runtime folder.
        QVERIFY(QFile::exists(folder.filePath(".brevimo.lock")));
        const QStringList before = snapshot(folder.path());

        QTemporaryDir otherRuntime;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("XDG_RUNTIME_DIR");
        // TMPDIR is set in both rows, so whatever the second copy puts in the temp folder lands in
        // one that is removed with the test.
        env.insert("TMPDIR", otherRuntime.path());
        if (secondHasRuntime)
            env.insert("XDG_RUNTIME_DIR", otherRuntime.path());
        helperEnvironment = env;
        QByteArray out;
        // The two copies share no runtime folder, so the 3 can come only from the lock in the
        // program folder.
        QCOMPARE(runTry(Helper, &out, folder.path()), 3);
        QCOMPARE(out, QByteArray("running\n"));
        QCOMPARE(snapshot(folder.path()), before);
        // Clear the override before the last runTry(), which is meant to use this test's own
        // runtime folder again.
        helperEnvironment.reset();
        stopHolder(*first);
        // Released at the end: the next copy starts.
        QCOMPARE(runTry(Helper, nullptr, folder.path()), 0);
        // An empty folder shows that the last copy removed its folder lock when it ended.
        QCOMPARE(snapshot(folder.path()), QStringList());
    }

    // A lock naming no running copy (emptied by a full disk, written on a
    // machine of another name, a number now free) is taken over; one naming
    // a running copy is not, whatever host name it carries.
    void leftoverLocksAreTakenOver_data()
    {
        QTest::addColumn<bool>("inFolder");
        // DEAD and LIVE are placeholders, because process numbers are not known while the table is
        // built. A text starting with "->" makes the test create a symbolic link instead of a
        // file. Six contents in two places give twelve rows.
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("exitCode");
        for (const bool inFolder : {true, false}) {
            const char *where = inFolder ? "folder lock" : "runtime lock";
            QTest::addRow("%s: empty", where) << inFolder << QString() << 0;
            QTest::addRow("%s: not a lock", where) << inFolder << QStringLiteral("\x01\x02garbage") << 0;
            QTest::addRow("%s: ended copy, another host", where)
                << inFolder << QStringLiteral("DEAD\nbrevimo\nsomewhere-else\n") << 0;
            // Only the process number speaks for a running copy here, as the host is a foreign
            // one, and the expected code is still 3. A foreign host name must therefore not be
            // enough to call a lock stale.
            QTest::addRow("%s: running copy, another host", where)
                << inFolder << QStringLiteral("LIVE\nsingleinstance_helper\nsomewhere-else\n") << 3;
            // Never made by a copy of ours: planted, or carried over from elsewhere.
            QTest::addRow("%s: dangling link", where) << inFolder << QStringLiteral("-> nowhere") << 0;
            // The link's target names a running process, yet 0 is expected: the link itself is
            // judged and not the lock it leads to.
            QTest::addRow("%s: link to a running copy's lock", where)
                << inFolder << QStringLiteral("-> live") << 0;
        }
    }
    void leftoverLocksAreTakenOver()
    {
        QFETCH(bool, inFolder);
        QFETCH(QString, content);
        QFETCH(int, exitCode);
        QTemporaryDir folder, elsewhere;
        QVERIFY(folder.isValid() && elsewhere.isValid());
        // A copy that runs, on another folder under another runtime folder.
        QTemporaryDir otherRuntime;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", otherRuntime.path());
        helperEnvironment = env;
        // This copy has a runtime folder and a program folder of its own, so it cannot turn the
        // tested copy away by itself. It supplies a live process number and a real lock to link
        // to.
        auto live = startHolder(Helper, elsewhere.path());
        QVERIFY(live);
        helperEnvironment.reset();
        QProcess gone;
        gone.start(Helper, {"try", elsewhere.path() + "/none"});
        QVERIFY(gone.waitForFinished(Wait));
        content.replace("DEAD", QString::number(gone.processId() ? gone.processId() : 999999));
        content.replace("LIVE", QString::number(live->processId()));

        // The runtime lock is the one under this test's runtime folder, where the runTry() below
        // looks because the override has been reset.
        const QString lockPath =
            inFolder ? folder.filePath(".brevimo.lock") : socketPath() + QStringLiteral(".lock");
        if (content == QLatin1String("-> nowhere")) {
            QVERIFY(QFile::link(elsewhere.filePath("nowhere"), lockPath));
        } else if (content == QLatin1String("-> live")) {
            QVERIFY(QFile::link(elsewhere.filePath(".brevimo.lock"), lockPath));
        } else {
            QFile lock(lockPath);
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.write(content.toLatin1());
            lock.close();
        }
        QByteArray out;
        QCOMPARE(runTry(Helper, &out, folder.path()), exitCode);
        // Taking over a link has to remove the link and leave its target alone; otherwise the live
        // copy would lose its lock.
        if (content.startsWith(QLatin1String("->")))
            QVERIFY2(QFileInfo::exists(elsewhere.filePath(".brevimo.lock")),
                     "the running copy keeps its lock");
        if (exitCode == 0)
            QVERIFY2(!QFile::exists(lockPath), "the taken-over lock is released at the end");
        stopHolder(*live);
    }

    // A command holds the folder only while it changes the file: a manager
    // starting then waits its turn instead of taking it for a running one.
    void managerWaitsForACommandsTurn()
    {
        QTemporaryDir folder, elsewhere, otherRuntime;
        // The command: a program of ours run with arguments, holding the folder's lock.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", otherRuntime.path());
        helperEnvironment = env;
        // The last argument makes this a command. startHolder() starts copies without arguments,
        // so its wait for the "acquired" line is written out here.
        auto live = start(Helper, "hold", folder.path(), true);
        helperEnvironment.reset();
        QVERIFY(live->waitForStarted(Wait));
        QTRY_VERIFY_WITH_TIMEOUT(live->canReadLine(), Wait);
        QVERIFY(live->readLine().startsWith("acquired"));
        auto starting = start(Helper, "try", folder.path());
        QVERIFY(starting->waitForStarted(Wait));
        // For this one second the copy must not end. Had it taken the command for a running
        // manager, it would have ended with 3 by now; that it waited and then got the lock shows
        // in the 0 below.
        QVERIFY(!starting->waitForFinished(1000));
        stopHolder(*live);
        QVERIFY(starting->waitForFinished(Wait));
        QCOMPARE(starting->exitCode(), 0);
    }

    // The same folder shared by program files of two names: the files are
    // the same, so the second copy keeps away, and the lock is not taken from
    // the running copy.
    void copiesOfTwoNamesOnOneFolderMeet()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString other = runtime->filePath("other_helper");
        QVERIFY(QFile::copy(Helper, other));
        QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        auto first = startHolder(other, folder.path());
        QVERIFY(first);
        const QStringList before = snapshot(folder.path());
        // The two names have separate channels and locks in the runtime folder, so it is the
        // folder's lock that refuses the second copy.
        QCOMPARE(runTry(Helper, nullptr, folder.path()), 3);
        QCOMPARE(snapshot(folder.path()), before);
        stopHolder(*first);
    }

    // Without XDG_RUNTIME_DIR no name another user could plant under the
    // temp folder is trusted: a link there is never written through, and the
    // folder lock still keeps a second copy out.
    void noRuntimeFolderTrustsNoPlantedName()
    {
        QTemporaryDir temp, target, folder;
        QVERIFY(temp.isValid() && target.isValid() && folder.isValid());
        const QString user = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
        // Qt itself falls back to this name in the temp folder when XDG_RUNTIME_DIR is not set, so
        // code relying on that would follow the link into target.
        QVERIFY(QFile::link(target.path(), temp.filePath("runtime-" + user)));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("XDG_RUNTIME_DIR");
        env.insert("TMPDIR", temp.path());
        helperEnvironment = env;

        auto first = startHolder(Helper, folder.path());
        QVERIFY(first);
        // Checked while the holder runs and again after the refused copy, so neither of them may
        // have written a lock or socket through the link.
        QCOMPARE(snapshot(target.path()), QStringList());
        QCOMPARE(runTry(Helper, nullptr, folder.path()), 3);
        QCOMPARE(snapshot(target.path()), QStringList());
        stopHolder(*first);
    }

    void isPrivateFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("isPrivate");
        QTest::newRow("own folder, owner only") << "private" << true;
        QTest::newRow("open to the group and others") << "open" << false;
        QTest::newRow("link to an own folder") << "link" << false;
        QTest::newRow("a file") << "file" << false;
        QTest::newRow("missing") << "missing" << false;
    }
    void isPrivateFolder()
    {
        QFETCH(QString, kind);
        QFETCH(bool, isPrivate);
        QTemporaryDir base;
        const QString path = base.filePath("candidate");
        if (kind == "private" || kind == "open") {
            QVERIFY(QDir().mkdir(path));
            // In Qt's permission flags each hex digit covers one class of users, so 0x7777 grants
            // read, write and execute to all of them.
            QVERIFY(QFile::setPermissions(path, kind == "private"
                                                    ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                    : QFile::Permissions(0x7777)));
        } else if (kind == "link") {
            // The target is the test's own temporary folder, which QTemporaryDir makes for its
            // owner alone. The target would pass, so being a link is what makes the answer false.
            QVERIFY(QFile::link(base.path(), path));
        } else if (kind == "file") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QString why;
        QCOMPARE(SingleInstance::isPrivateFolder(path, &why), isPrivate);
        // The reason is filled in exactly when the answer is false, so a caller can show it as it
        // is.
        QCOMPARE(why.isEmpty(), isPrivate);
    }

    // A second start reaches the running copy through the channel, which
    // comes forward; the second ends.
    void secondCopyCallsTheFirstForward()
    {
        QTemporaryDir folder;
        // Both objects live in this process, so the second must be refused although the lock names
        // its own process number.
        SingleInstance first("brevimo", runtime->path(), folder.path());
        QCOMPARE(first.tryAcquire(), SingleInstance::Result::Acquired);
        int calls = 0;
        first.setCalledHandler([&calls] { ++calls; });
        SingleInstance second("brevimo", runtime->path(), folder.path());
        QCOMPARE(second.tryAcquire(), SingleInstance::Result::AlreadyRunning);
        QVERIFY(second.refusalText().contains(QDir::toNativeSeparators(folder.path())));
        QVERIFY(second.callRunningCopy());
        // The first copy notices the call through this thread's event loop, which a plain
        // comparison would not run. The macro handles events until calls is 1.
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, Wait);
    }

    // The real manager on a folder whose manager runs under another runtime
    // folder: it shows no window, touches nothing and says why.
    void managerRefusedByTheFolderSaysWhy()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(makeProgramFolder(folder));
        auto first = startManager(folder);
        QVERIFY2(waitShown(*first), first->readAllStandardError().constData());
        const QStringList programFiles = snapshot(folder.path());

        // This removes the first manager's runtime folder from disk while that manager runs on.
        // The second gets the new folder, so the two can meet only through the lock in the program
        // folder.
        runtime = std::make_unique<QTemporaryDir>();
        auto second = startManager(folder);
        QVERIFY(second->waitForStarted(Wait));
        // waitForReadyRead() watches the current read channel. Without this switch it would wait
        // for standard output while the message arrives on standard error.
        second->setReadChannel(QProcess::StandardError);
        QByteArray err;
        // The text may come in several pieces, so it is gathered until the phrase appears. The
        // refused manager has to be still running at that point, and the test ends it itself.
        while (!err.contains("already running")) {
            QVERIFY2(second->state() == QProcess::Running && second->waitForReadyRead(Wait), err.constData());
            err += second->readAllStandardError();
        }
        QVERIFY2(err.contains(QFile::encodeName(folder.path())), err.constData());
        QVERIFY2(!second->readAllStandardOutput().contains("first shown"),
                 "the second copy showed its window");
        QCOMPARE(snapshot(folder.path()), programFiles);
        stopManager(*second);
        QCOMPARE(first->state(), QProcess::Running);
        stopManager(*first);
    }

    // One manager per user: a second folder's manager is told which folder's
    // runs, and that one does not come forward for it.
    void managerOfAnotherFolderSaysWhichRuns()
    {
        QTemporaryDir folder, other;
        QVERIFY(makeProgramFolder(folder) && makeProgramFolder(other));
        auto first = startManager(folder);
        QVERIFY2(waitShown(*first), first->readAllStandardError().constData());
        auto second = startManager(other);
        QVERIFY(second->waitForStarted(Wait));
        second->setReadChannel(QProcess::StandardError);
        QByteArray err;
        while (!err.contains("end it")) {
            QVERIFY2(second->state() == QProcess::Running && second->waitForReadyRead(Wait), err.constData());
            err += second->readAllStandardError();
        }
        // The message gives the folder with links resolved, so the expected path is made canonical
        // too; a temp folder reached through a link would otherwise not match. It names the first
        // manager's folder, not the one just started.
        QVERIFY2(err.contains(QFile::encodeName(QFileInfo(folder.path()).canonicalFilePath())),
                 err.constData());
        stopManager(*second);
        QCOMPARE(first->state(), QProcess::Running);
        stopManager(*first);
    }

    // A helper serving commands as the manager does, under the usual limit
    // of open files.
    std::unique_ptr<QProcess> startServer(const QTemporaryDir &folder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime->path());
        env.insert("HELPER_NOFILE", "1024");
        helperEnvironment = env;
        auto p = start(Helper, "serve", folder.path());
        // start() has already handed the environment to the process, so the override can go before
        // the checks that may return early.
        helperEnvironment.reset();
        if (!p->waitForReadyRead(Wait) || !p->readAllStandardOutput().startsWith("acquired"))
            return nullptr;
        return p;
    }

    std::optional<CommandReply> command(const QTemporaryDir &folder, QString *error)
    {
        SingleInstance client("singleinstance_helper", runtime->path(), folder.path());
        // AlreadyRunning is the wanted answer here, as it means that a server holds the folder.
        // With any other result there is nobody to send to, so error is filled in; it must not be
        // null.
        if (client.tryAcquireFolder() != SingleInstance::Result::AlreadyRunning) {
            *error = QStringLiteral("no server holds the folder");
            return std::nullopt;
        }
        CliCommand list;
        list.action = CliAction::List;
        return client.sendCommand(list, Wait, error);
    }

    // More callers at once than the manager has file descriptors: the extra
    // ones hear at once that it is busy, and the channel lives on.
    void channelOutlivesAFloodOfCallers()
    {
        rlimit limit{};
        QVERIFY(::getrlimit(RLIMIT_NOFILE, &limit) == 0);
        if (limit.rlim_max < 2048)
            QSKIP("this test needs 2048 open files");
        // This process opens 1020 sockets itself, more than a usual soft limit of 1024 comfortably
        // leaves. Child processes inherit the raised limit, so startServer() passes the helper a
        // figure of its own.
        limit.rlim_cur = limit.rlim_max;
        QVERIFY(::setrlimit(RLIMIT_NOFILE, &limit) == 0);
        QTemporaryDir folder;
        auto server = startServer(folder);
        QVERIFY(server);

        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath());
        // Strictly less, so that the terminating zero fits as well. The address was zeroed above,
        // and copying the path's bytes alone leaves that zero in place.
        QVERIFY(size_t(path.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        std::vector<int> callers;
        QString lost;
        // Under 1024 open files, 1020 callers leave four, and standard input, output, error and
        // the listening socket take those. Any other file the server has open means that some
        // callers cannot be kept.
        for (int i = 0; i < 1020 && lost.isEmpty(); ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            QVERIFY(fd >= 0);
            int tries = 0;
            // The sockets do not block, so a full backlog shows as EAGAIN and is tried again after
            // a millisecond, up to 5000 times or at least five seconds for one caller. Other
            // errors are noted in lost, which also ends the outer loop.
            while (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
                // A full backlog: the server takes the earlier ones first.
                if (errno != EAGAIN || ++tries > 5000) {
                    lost =
                        QStringLiteral("caller %1: %2").arg(i).arg(QString::fromLocal8Bit(strerror(errno)));
                    break;
                }
                ::usleep(1000);
            }
            // Reached after a failed connect too, so that the closing loop below releases this
            // socket as well.
            callers.push_back(fd);
        }
        // The replies below are read without waiting, so the server gets half a second to send
        // them.
        QTest::qWait(500);
        int busy = 0;
        for (const int fd : callers) {
            char buffer[4096];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            // A caller without an answer gives -1 and a closed one 0. The test for n > 0 must come
            // first, as QByteArray would take a negative length as a request to search for a
            // terminating zero.
            busy += n > 0 && QByteArray(buffer, int(n)).contains("busy");
        }
        // Noted now but checked after the callers are closed: a failed check returns at once and
        // would leave a thousand sockets open for the tests that follow.
        const bool socketKept = QFileInfo::exists(socketPath());
        for (const int fd : callers)
            ::close(fd);
        QVERIFY2(lost.isEmpty(), qPrintable(lost));
        QVERIFY(socketKept);
        // No exact number, because it depends on how many files the server has open besides the
        // callers.
        QVERIFY(busy > 0);
        QString error;
        const std::optional<CommandReply> reply = command(folder, &error);
        QVERIFY2(reply, qPrintable(error));
        QCOMPARE(reply->output, QStringLiteral("served"));
        stopHolder(*server);
    }

    // A channel whose file is removed is opened again.
    void channelComesBackWhenItsFileIsRemoved()
    {
        QTemporaryDir folder;
        auto server = startServer(folder);
        QVERIFY(server);
        // Removing the file does not close the server's listening socket, but nobody can reach it
        // by its path any more. The server therefore has to notice the loss and bind anew.
        QVERIFY(QFile::remove(socketPath()));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socketPath()), Wait);
        QString error;
        const std::optional<CommandReply> reply = command(folder, &error);
        QVERIFY2(reply, qPrintable(error));
        QCOMPARE(reply->output, QStringLiteral("served"));
        stopHolder(*server);
    }

    void inProcessNamesAndPaths()
    {
        SingleInstance a("brevimo", runtime->path());
        QCOMPARE(a.channelName(), QStringLiteral("tuniqueinstance_brevimo"));
        QCOMPARE(a.tryAcquire(), SingleInstance::Result::Acquired);
        // A second call on the object that already holds the lock gives Acquired again; it does
        // not count itself as another running copy.
        QCOMPARE(a.tryAcquire(), SingleInstance::Result::Acquired);
        QCOMPARE(a.socketPath(), runtime->filePath("tuniqueinstance_brevimo"));
        QVERIFY(QFile::exists(a.lockFilePath()));
        QVERIFY(a.errorString().isEmpty());
    }

    void unusableFolderFails()
    {
        // Neither folder exists, and the result must be Failed with a reason, so that a caller can
        // tell an unusable folder from a running copy.
        SingleInstance a("brevimo", runtime->filePath("missing/folder"),
                         runtime->filePath("missing/program"));
        QCOMPARE(a.tryAcquire(), SingleInstance::Result::Failed);
        QVERIFY(!a.errorString().isEmpty());
    }
};

// Needs no display, as the managers with windows are processes of their own. The moc file is
// included below because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
