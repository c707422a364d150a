#include "processstarter.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <thread>
#include <vector>

#ifdef __linux__
#include <csignal>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;
#endif

namespace
{
#ifdef __linux__
// Told by the kernel when a started program ends, so its exit is taken back
// then and nothing waits or polls meanwhile; -1 where pidfds are missing.
int OpenPidFd(pid_t pid)
{
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    Q_UNUSED(pid);
    return -1;
#endif
}

bool CanReapByPidFd()
{
    static const bool can = [] {
        const int fd = OpenPidFd(::getpid());
        if (fd < 0)
            return false;
        ::close(fd);
        return true;
    }();
    return can && QCoreApplication::instance() && QThread::currentThread()->eventDispatcher();
}

void ReapWhenEnded(pid_t pid)
{
    const int fd = OpenPidFd(pid);
    if (fd < 0) {
        // No descriptor left: the exit is still taken back, by a waiting thread.
        std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
        return;
    }
    auto *ended = new QSocketNotifier(fd, QSocketNotifier::Read);
    QObject::connect(ended, &QSocketNotifier::activated, ended, [ended, fd, pid] {
        ::waitpid(pid, nullptr, WNOHANG);
        ended->setEnabled(false);
        ended->deleteLater();
        ::close(fd);
    });
}

// A start without copying the manager's pages (Qt's detached start forks it
// twice): a ring takes the same short moment however many alarms are held.
// As Qt's detached start, the program runs in a session of its own with
// SIGPIPE as the system sets it. False when the start failed.
bool SpawnDetached(const QString &program, const QStringList &args)
{
    QString path = program;
    if (!program.contains(QLatin1Char('/'))) {
        const QString found = QStandardPaths::findExecutable(program);
        if (!found.isEmpty())
            path = found;
    }
    std::vector<QByteArray> encoded;
    encoded.reserve(args.size() + 1);
    encoded.push_back(QFile::encodeName(path));
    for (const QString &arg : args)
        encoded.push_back(arg.toLocal8Bit());
    std::vector<char *> argv;
    argv.reserve(encoded.size() + 1);
    for (QByteArray &arg : encoded)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attr;
    if (posix_spawnattr_init(&attr) != 0)
        return false;
    sigset_t none;
    sigemptyset(&none);
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &pipe);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv.front(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (failed)
        return false;
    ReapWhenEnded(pid);
    return true;
}
#endif

class RealStarter final : public ProcessStarter
{
public:
    bool startDetached(const QString &program, const QStringList &args, const QString &workingDir,
                       QString *error) override
    {
#ifdef __linux__
        // A start that fails goes Qt's way below, which fails alike and says why in its own words.
        if (workingDir.isEmpty() && CanReapByPidFd() && SpawnDetached(program, args))
            return true;
#endif
        QProcess p;
        p.setProgram(program);
        p.setArguments(args);
        if (!workingDir.isEmpty())
            p.setWorkingDirectory(workingDir);
        if (p.startDetached())
            return true;
        if (error)
            *error = p.errorString();
        return false;
    }
};

ProcessStarter *&current()
{
    static ProcessStarter *s = nullptr;
    return s;
}
} // namespace

ProcessStarter &ProcessStarter::instance()
{
    static RealStarter real;
    return current() ? *current() : real;
}

void ProcessStarter::setInstance(ProcessStarter *starter)
{
    current() = starter;
}
