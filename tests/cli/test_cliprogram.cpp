// The command line as a user meets it: the real program, copied into a folder
// of its own (its alarms live beside it), on a full disk, a read-only folder,
// with a planted lock name, and without any desktop.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace
{
const QString kNoSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));
const QString kReadOnly = QString::fromLocal8Bit(std::strerror(EROFS));

struct Run {
    int status = -1;
    QString out;
    QString err;
};

// A folder that holds a copy of the program, on a small file system of its
// own when `mounted` (it can fill up and turn read-only).
class ProgramFolder
{
public:
    explicit ProgramFolder(bool mounted)
    {
        if (mounted) {
            if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        "size=64m,mode=0755") != 0) {
                m_error = QString::fromLocal8Bit(std::strerror(errno));
                return;
            }
            m_mounted = true;
        }
        m_ok = QFile::copy(QStringLiteral(BREVIMO_PROGRAM), program());
    }
    ~ProgramFolder()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString program() const { return path(QStringLiteral("brevimo")); }

    // `unset`: names taken out of the environment.
    Run run(const QStringList &arguments, const QStringList &unset = {}) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No manager of anyone's is asked.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        for (const QString &name : unset)
            env.remove(name);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_dir.path());
        p.start(program(), arguments);
        Run r;
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // Until the disk refuses another byte.
    bool fill() const
    {
        const int fd = ::open(QFile::encodeName(path(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        static const char block[4096] = {};
        while (::write(fd, block, sizeof block) > 0) {
        }
        while (::write(fd, block, 1) > 0) {
        }
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }
    bool makeReadOnly() const
    {
        return ::mount(nullptr, QFile::encodeName(m_dir.path()).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_runtime;
    bool m_mounted = false;
    bool m_ok = false;
    QString m_error;
};

#define REQUIRE_FOLDER(folder)                                                                               \
    do {                                                                                                     \
        if (!(folder).error().isEmpty())                                                                     \
            QSKIP(qPrintable(                                                                                \
                QStringLiteral("cannot mount a small tmpfs (%1); run as root").arg((folder).error())));      \
        QVERIFY((folder).ok());                                                                              \
    } while (false)

const QStringList kAddTea{QStringLiteral("add"), QStringLiteral("Tea"), QStringLiteral("--at"),
                          QStringLiteral("1-1-40 10:00:00")};

} // namespace

class TestCliProgram : public QObject
{
    Q_OBJECT

private slots:
    // Reading needs no lock file: list and export work where none can be made;
    // a change is refused with the system's own reason.
    void fullOrReadOnlyFolder_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");

        for (const bool readOnly : {false, true}) {
            const char *where = readOnly ? "read-only folder" : "full disk";
            const QString why = readOnly ? kReadOnly : kNoSpace;
            QTest::addRow("%s: list", where) << readOnly << QStringList{"list"} << 0 << "Tea";
            QTest::addRow("%s: list --json", where)
                << readOnly << QStringList{"list", "--json"} << 0 << "\"nextIso\": \"2040-01-01T10:00:00\"";
            QTest::addRow("%s: export to standard output", where)
                << readOnly << QStringList{"export", "-"} << 0 << "SUMMARY:Tea";
            QTest::addRow("%s: add", where)
                << readOnly << QStringList{"add", "Soup", "--in", "4m"} << 1 << why;
            QTest::addRow("%s: remove", where) << readOnly << QStringList{"remove", "Tea"} << 1 << why;
        }
    }
    void fullOrReadOnlyFolder()
    {
        QFETCH(bool, readOnly);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, said);
        ProgramFolder folder(true);
        REQUIRE_FOLDER(folder);
        QCOMPARE(folder.run(kAddTea).status, 0);
        QVERIFY(readOnly ? folder.makeReadOnly() : folder.fill());

        const Run r = folder.run(arguments);
        QCOMPARE(r.status, status);
        QVERIFY2((status == 0 ? r.out : r.err).contains(said), qPrintable(r.out + r.err));
        QVERIFY2(!r.err.contains(QStringLiteral("Unknown error")), qPrintable(r.err));
    }

    // A link at the lock's name, left from elsewhere or planted, is no
    // running manager.
    void danglingLockLinkIsNoManager()
    {
        ProgramFolder folder(false);
        QVERIFY(folder.ok());
        QVERIFY(
            QFile::link(folder.path(QStringLiteral("gone")), folder.path(QStringLiteral(".brevimo.lock"))));
        const Run r = folder.run(kAddTea);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY(folder.run({QStringLiteral("list")}).out.contains(QStringLiteral("Tea")));
    }

    // A folder named in Latin-1 under UTF-8: Qt cannot name files there, and
    // its lookup gave nothing, which had become "/".
    void folderNameNotText()
    {
        ProgramFolder parent(false);
        QVERIFY(parent.ok());
        const QString rootFile = QStringLiteral("/.MyAlarms.xml");
        const bool rootFileBefore = QFile::exists(rootFile);
        // Only the shell names it: every QString path would lose the byte.
        const QString inFolder = QStringLiteral("f=\"$(printf 'caf\\351')\"; ");
        const auto shell = [&](const QString &script, const QStringList &arguments = {}) {
            QProcess p;
            p.setWorkingDirectory(parent.path(QStringLiteral(".")));
            p.start(QStringLiteral("/bin/sh"),
                    QStringList{QStringLiteral("-c"), inFolder + script, QStringLiteral("sh")} + arguments);
            p.waitForFinished(30000);
            return Run{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                       QString::fromUtf8(p.readAllStandardError())};
        };
        QCOMPARE(shell(QStringLiteral("mkdir -p \"$f\" && cp \"$1\" \"$f/brevimo\""),
                       {QStringLiteral(BREVIMO_PROGRAM)})
                     .status,
                 0);

        const Run add = shell(QStringLiteral("exec \"./$f/brevimo\" \"$@\""), kAddTea);
        QCOMPARE(add.status, 1);
        QVERIFY2(add.err.contains(QStringLiteral("caf\\xe9")) &&
                     add.err.contains(QStringLiteral("not UTF-8")),
                 qPrintable(add.err));
        QCOMPARE(shell(QStringLiteral("ls -A \"$f\"")).out, QStringLiteral("brevimo\n"));
        QCOMPARE(QFile::exists(rootFile), rootFileBefore);
        if (!rootFileBefore)
            QFile::remove(rootFile);
        // Help needs no folder.
        QCOMPARE(shell(QStringLiteral("exec \"./$f/brevimo\" --help")).status, 0);
        QCOMPARE(shell(QStringLiteral("rm -r \"$f\"")).status, 0);
    }

    // Commands at once, with no manager: each waits its turn for the folder.
    void parallelCommandsTakeTurns()
    {
        // Enough to meet the moment one command's lock goes and the next one's is made.
        constexpr int kCommands = 30;
        ProgramFolder folder(false);
        QVERIFY(folder.ok());
        QTemporaryDir runtime;
        std::vector<std::unique_ptr<QProcess>> commands;
        for (int i = 0; i < kCommands; ++i) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
            p->setProcessEnvironment(env);
            p->start(folder.program(), {QStringLiteral("add"), QStringLiteral("T%1").arg(i),
                                        QStringLiteral("--in"), QStringLiteral("10m")});
            commands.push_back(std::move(p));
        }
        for (const auto &p : commands) {
            QVERIFY(p->waitForFinished(60000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        const QString listed = folder.run({QStringLiteral("list")}).out;
        for (int i = 0; i < kCommands; ++i)
            QVERIFY2(listed.contains(QStringLiteral("T%1 ").arg(i)), qPrintable(listed));
    }

    void withoutDesktop()
    {
        ProgramFolder folder(false);
        QVERIFY(folder.ok());
        const QStringList env{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"};
        const Run r = folder.run({}, env);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QStringLiteral("needs a desktop")), qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("brevimo --help")), qPrintable(r.err));
        // Commands still need none.
        QCOMPARE(folder.run({QStringLiteral("list")}, env).status, 0);
    }
};

QTEST_GUILESS_MAIN(TestCliProgram)
#include "test_cliprogram.moc"
