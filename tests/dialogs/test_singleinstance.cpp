#include "window/singleinstance.h"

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

const QString Helper = QStringLiteral(SINGLEINSTANCE_HELPER);
constexpr int Wait = 20000; // generous: the machine is shared

// Every file of the folder with its size and modification time.
QStringList snapshot(const QString &folder)
{
    QStringList out;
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
    out.sort();
    return out;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> runtime;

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
        return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
    }

    QString socketPath(const QString &program = "singleinstance_helper")
    {
        return runtime->filePath("tuniqueinstance_" + program);
    }

    bool channelAnswers(const QString &path)
    {
        QLocalSocket s;
        s.connectToServer(path);
        return s.waitForConnected(Wait);
    }

    void stopHolder(QProcess &p)
    {
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(Wait));
        QCOMPARE(p.exitCode(), 0);
    }

private slots:
    void init()
    {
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
        QVERIFY(before.size() >= 2); // lock file and socket

        QByteArray out;
        QCOMPARE(runTry(Helper, &out), 3);
        QCOMPARE(out, QByteArray("running\n"));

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
        QVERIFY(!(p & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)));
        stopHolder(*first);
    }

    void crashedCopyIsTakenOver()
    {
        auto first = startHolder();
        QVERIFY(first);
        first->kill();
        QVERIFY(first->waitForFinished(Wait));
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
        lock.write(QByteArray::number(deadPid) + "\nsingleinstance_helper\n" +
                   QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();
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
        QCOMPARE(runTry(other), 0);
        QCOMPARE(runTry(Helper), 3);
        stopHolder(*first);
    }

    void inProcessNamesAndPaths()
    {
        SingleInstance a("brevimo", runtime->path());
        QCOMPARE(a.channelName(), QStringLiteral("tuniqueinstance_brevimo"));
        QCOMPARE(a.tryAcquire(), SingleInstance::Result::Acquired);
        QCOMPARE(a.tryAcquire(), SingleInstance::Result::Acquired);
        QCOMPARE(a.socketPath(), runtime->filePath("tuniqueinstance_brevimo"));
        QVERIFY(QFile::exists(a.lockFilePath()));
        QVERIFY(a.errorString().isEmpty());
    }

    void unusableFolderFails()
    {
        SingleInstance a("brevimo", runtime->filePath("missing/folder"));
        QCOMPARE(a.tryAcquire(), SingleInstance::Result::Failed);
        QVERIFY(!a.errorString().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
