#include "singleinstance.h"

#include "cli/protocol.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{

const QString FolderLockName = QStringLiteral(".brevimo.lock");

// Whether the copy a held lock names still runs here. A lock file that says
// nothing readable, or names a process that is gone or is another program,
// names no running copy. Qt itself never calls a lock stale when it was
// written under another host name (a renamed machine, a folder carried over
// from another one), so that case is decided here as well.
bool holderRuns(const QLockFile &lock)
{
    qint64 pid = 0;
    QString host;
    QString app;
    // A copy starting this very moment may not have written its lock yet.
    for (int attempt = 0; attempt < 10 && !lock.getLockInfo(&pid, &host, &app); ++attempt) {
        pid = 0;
        QThread::msleep(50);
    }
    if (pid <= 0)
        return false;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    // A number taken over by another program: its executable is neither the
    // one the lock names nor ours (a copy under another name on the same folder).
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    if (exe.isEmpty())
        return true; // not ours to look into: assume it is the manager
    QString name = QFileInfo(exe).fileName();
    // The program file was replaced while it ran.
    name.remove(QLatin1String(" (deleted)"));
    return name == app || name == QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// QLockFile keeps the system's reason to itself; a file made the same way in
// the same folder meets it again (a full disk, a read-only folder).
QString WhyNoFileIn(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return QString::fromLocal8Bit(strerror(errno));
    const bool written = ::write(fd, "x", 1) == 1 && ::fsync(fd) == 0;
    const int code = errno;
    ::close(fd);
    return written ? QString() : QString::fromLocal8Bit(strerror(code));
}

QString CanonicalFolder(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

// A command holds the folder only for the moment its job takes, and the next
// one waits its turn, bounded.
constexpr int kTurnWaitMs = 30000;
// Younger than this, a lock naming no running holder is someone's being made.
constexpr qint64 kFreshLockMs = 2000;

// Only a lock held by a manager sends commands to it. A manager is started
// without arguments (with any, the program runs a command); a lock read
// between two holders says nothing yet.
bool heldByManager(const QLockFile &lock)
{
    qint64 pid = 0;
    QString host, app;
    if (!lock.getLockInfo(&pid, &host, &app))
        return false;
    // An ended holder (gone, or not yet reaped: its command line is empty)
    // holds nothing; one not ours to look into is taken for a manager.
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly))
        return !(::kill(pid_t(pid), 0) != 0 && errno == ESRCH);
    return cmdline.read(64 * 1024).count('\0') == 1;
}

// A request must arrive whole within this time, or the connection is dropped.
constexpr int kRequestTimeoutMs = 5000;
// Callers served at once. Each holds a file descriptor: past the process's
// limit the channel could take no connection at all. The next are refused at
// once and ask again.
constexpr int kMaxPeers = 128;
// How often a caller waiting for a long job hears that it goes on, and how
// often the channel's socket is looked at.
constexpr int kHeartbeatMs = 1000;
constexpr int kChannelCheckMs = 1000;

// Writes the whole of a small frame on a socket Qt keeps non-blocking; false
// when the caller takes nothing for a while or has gone.
bool SendWhole(int fd, const QByteArray &bytes)
{
    qsizetype sent = 0;
    QElapsedTimer waited;
    waited.start();
    while (sent < bytes.size()) {
        const ssize_t n =
            ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        pollfd p{fd, POLLOUT, 0};
        if (waited.elapsed() > kRequestTimeoutMs || ::poll(&p, 1, kHeartbeatMs) < 0)
            return false;
    }
    return true;
}

// Tells a waiting caller, from a thread of its own, that its job goes on
// while the job holds the event loop.
class Heartbeat
{
public:
    explicit Heartbeat(int fd) : m_fd(fd)
    {
        m_elapsed.start();
        m_thread = std::thread([this] { run(); });
    }
    ~Heartbeat()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    Heartbeat(const Heartbeat &) = delete;
    Heartbeat &operator=(const Heartbeat &) = delete;
    // A frame was cut short: nothing more can be said on this connection.
    bool broken() const { return m_broken; }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(kHeartbeatMs), [this] { return m_stop; })) {
            if (!SendWhole(m_fd, CommandChannel::Frame(CommandChannel::EncodeWorking(m_elapsed.elapsed())))) {
                m_broken = true;
                return;
            }
        }
    }

    int m_fd;
    QElapsedTimer m_elapsed;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::atomic<bool> m_broken{false};
    std::thread m_thread;
};

} // namespace

// What a connection needs of the copy that listens.
struct PeerHost {
    std::function<void()> opened;
    // Also when the copy is going: the channel may open again for the next caller.
    std::function<void()> closed;
    std::function<QString()> programFolder;
    // The later copy's call to come forward.
    std::function<void()> called;
    std::function<bool()> takesCommands;
    std::function<CommandReply(const CliCommand &)> perform;
    // Empty when this copy carries out a sync like any other command.
    SingleInstance::SyncHandler sync;
};

namespace
{

// One connection to the channel: reads one request, answers it, closes.
class ChannelPeer : public QObject
{
public:
    ChannelPeer(QLocalSocket *socket, PeerHost host)
        : QObject(socket), m_socket(socket), m_host(std::move(host))
    {
        m_host.opened();
        // The channel's folder is private already; the peer's own id is the
        // last word on who may give this manager commands.
        m_trusted = CommandChannel::PeerUid(socket->socketDescriptor()) == qint64(::geteuid());
        connect(socket, &QLocalSocket::disconnected, this, &ChannelPeer::closed);
        if (!m_trusted) {
            socket->abort();
            return;
        }
        connect(socket, &QLocalSocket::readyRead, this, &ChannelPeer::read);
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this] {
            // A job's own event loop, if it ran one, must not close the
            // connection its progress is written on.
            if (m_working)
                return;
            if (!m_answered || m_draining)
                m_socket->abort();
        });
        timer->start(kRequestTimeoutMs);
        if (socket->bytesAvailable() > 0)
            read();
    }

    ~ChannelPeer() override { m_host.closed(); }

private:
    void read()
    {
        if (m_draining)
            m_socket->readAll();
        if (m_answered)
            return;
        switch (m_reader.feed(m_socket->readAll())) {
        case CommandChannel::FrameReader::State::Incomplete:
            return;
        case CommandChannel::FrameReader::State::Refused:
            // The rest is read and dropped until the caller goes: closing on
            // unread bytes would reset the connection and lose the answer.
            m_draining = true;
            answer({CliStatus::Failed, QString(), QStringLiteral("Refused: ") + m_reader.error()});
            return;
        case CommandChannel::FrameReader::State::Complete:
            break;
        }
        QString error;
        const std::optional<CommandChannel::Request> request =
            CommandChannel::DecodeRequest(m_reader.payload(), &error);
        if (!request) {
            answer({CliStatus::Failed, QString(), QStringLiteral("Refused: ") + error});
            return;
        }
        // The caller has given up, or is about to, and tells its user that
        // nothing was done: so nothing is. Coming forward late does no harm.
        if (request->command && QDateTime::currentMSecsSinceEpoch() > request->deadline) {
            answer({CliStatus::Failed, QString(),
                    QStringLiteral("The Brevimo manager was busy until after the command stopped waiting. "
                                   "Nothing was changed.")});
            return;
        }
        const QString ours = m_host.programFolder();
        if (!request->folder.isEmpty() && CanonicalFolder(request->folder) != ours) {
            answer({CliStatus::Failed, QString(),
                    QStringLiteral(
                        "The Brevimo manager on this channel works on the folder \"%1\", not on \"%2\".")
                        .arg(QDir::toNativeSeparators(ours), QDir::toNativeSeparators(request->folder))});
            return;
        }
        if (!request->command) {
            answer({});
            m_host.called();
            return;
        }
        if (!m_host.takesCommands()) {
            answer({CliStatus::Failed, QString(), QStringLiteral("This copy of Brevimo takes no commands.")});
            return;
        }
        if (request->command->action == CliAction::Sync && m_host.sync) {
            syncThenAnswer(request->command->sync, request->waits);
            return;
        }
        if (!request->waits) {
            answer(m_host.perform(*request->command));
            return;
        }
        // From this word on the caller waits for the end, however long.
        const int fd = int(m_socket->socketDescriptor());
        if (!SendWhole(fd, CommandChannel::Frame(CommandChannel::EncodeWorking(0)))) {
            m_socket->abort();
            return;
        }
        CommandReply reply;
        bool broken = false;
        {
            m_working = true;
            const Heartbeat heartbeat(fd);
            reply = m_host.perform(*request->command);
            broken = heartbeat.broken();
        }
        m_working = false;
        if (broken)
            m_socket->abort();
        else
            answer(reply);
    }

    // The sync runs on the event loop, which stays free: word of its progress
    // goes from a timer here rather than from a thread.
    void syncThenAnswer(const SyncRequest &sync, bool waits)
    {
        m_working = true;
        if (waits) {
            const int fd = int(m_socket->socketDescriptor());
            if (!SendWhole(fd, CommandChannel::Frame(CommandChannel::EncodeWorking(0)))) {
                m_socket->abort();
                return;
            }
            auto *beat = new QTimer(this);
            auto elapsed = std::make_shared<QElapsedTimer>();
            elapsed->start();
            connect(beat, &QTimer::timeout, this, [this, fd, beat, elapsed] {
                if (m_answered || !SendWhole(fd, CommandChannel::Frame(
                                                     CommandChannel::EncodeWorking(elapsed->elapsed())))) {
                    beat->stop();
                    if (!m_answered)
                        m_socket->abort();
                }
            });
            beat->start(kHeartbeatMs);
        }
        // The caller may go before the sync ends.
        QPointer<ChannelPeer> self(this);
        m_host.sync(sync, [self](const CommandReply &reply) {
            if (!self || self->m_answered)
                return;
            self->m_working = false;
            self->answer(reply);
        });
    }

    void answer(const CommandReply &reply)
    {
        m_answered = true;
        m_socket->write(CommandChannel::Frame(CommandChannel::EncodeReply(reply)));
        // Closes once the answer is written.
        if (!m_draining)
            m_socket->disconnectFromServer();
    }

    void closed()
    {
        // An older caller only connects: that is the whole call.
        if (m_trusted && !m_reader.receivedAnything() && !m_answered)
            m_host.called();
        m_answered = true;
        m_socket->deleteLater();
    }

    QLocalSocket *m_socket;
    PeerHost m_host;
    CommandChannel::FrameReader m_reader{CommandChannel::kMaxRequestBytes};
    bool m_trusted = false;
    bool m_answered = false;
    bool m_draining = false;
    bool m_working = false;
};

} // namespace

SingleInstance::SingleInstance(const QString &programFileName, const QString &folder,
                               const QString &programFolder)
    : m_name(QStringLiteral("tuniqueinstance_") +
             (programFileName.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                        : programFileName)),
      m_folder(folder), m_programFolder(programFolder)
{
}

SingleInstance::~SingleInstance()
{
    // The channel goes before the locks, so a copy that takes them over never
    // finds our socket still open.
    m_watch.reset();
    m_server.reset();
    m_lock.reset();
    m_folderLock.reset();
}

QString SingleInstance::socketPath() const
{
    return m_folder.isEmpty() ? QString() : QDir(m_folder).filePath(m_name);
}

QString SingleInstance::lockFilePath() const
{
    return m_folder.isEmpty() ? QString() : QDir(m_folder).filePath(m_name + QStringLiteral(".lock"));
}

QString SingleInstance::folderLockPath() const
{
    const QString folder =
        m_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_programFolder;
    return QDir(folder).filePath(FolderLockName);
}

QString SingleInstance::programFolder() const
{
    return CanonicalFolder(m_programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                     : m_programFolder);
}

bool SingleInstance::isPrivateFolder(const QString &path, QString *why)
{
    const auto fail = [why](const QString &text) {
        if (why)
            *why = text;
        return false;
    };
    struct stat st {
    };
    if (path.isEmpty())
        return fail(QCoreApplication::translate("SingleInstance", "No runtime folder"));
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return fail(
            QCoreApplication::translate("SingleInstance", "The runtime folder \"%1\" cannot be used: %2")
                .arg(path, QString::fromLocal8Bit(strerror(errno))));
    if (!S_ISDIR(st.st_mode))
        return fail(QCoreApplication::translate("SingleInstance", "The runtime folder \"%1\" is not a folder")
                        .arg(path));
    if (st.st_uid != ::geteuid())
        return fail(
            QCoreApplication::translate("SingleInstance", "The runtime folder \"%1\" belongs to another user")
                .arg(path));
    if (st.st_mode & (S_IRWXG | S_IRWXO))
        return fail(
            QCoreApplication::translate("SingleInstance", "The runtime folder \"%1\" is open to other users")
                .arg(path));
    return true;
}

SingleInstance::LockOutcome SingleInstance::takeLock(QLockFile &lock, QString *error)
{
    // No copy of ours makes a link here: one is planted or carried over, and
    // Qt would neither take it nor remove it, keeping every copy out for good.
    const QByteArray name = QFile::encodeName(lock.fileName());
    struct stat st {
    };
    if (::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode))
        ::unlink(name.constData());
    // Held for the whole run: age alone never makes it stale.
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        return LockOutcome::Held;
    switch (lock.error()) {
    case QLockFile::LockFailedError:
        if (holderRuns(lock))
            return LockOutcome::Busy;
        // Left behind: take it over, but not a file made a moment ago. The
        // holder read may have ended and removed its own, and the file there
        // now be the next one's, not yet written or locked: removing it would
        // let two copies write the alarms at once.
        if (QFileInfo(lock.fileName()).lastModified().msecsTo(QDateTime::currentDateTime()) < kFreshLockMs)
            return LockOutcome::Busy;
        if (lock.removeStaleLockFile() && lock.tryLock(0))
            return LockOutcome::Held;
        return lock.error() == QLockFile::LockFailedError ? LockOutcome::Busy : LockOutcome::Unavailable;
    case QLockFile::PermissionError:
        *error = QCoreApplication::translate("SingleInstance", "No permission to create the lock file \"%1\"")
                     .arg(lock.fileName());
        break;
    default:
        *error = QCoreApplication::translate("SingleInstance", "Unable to create the lock file \"%1\"")
                     .arg(lock.fileName());
        break;
    }
    if (const QString why = WhyNoFileIn(QFileInfo(lock.fileName()).absolutePath()); !why.isEmpty())
        *error += QStringLiteral(": ") + why;
    return LockOutcome::Unavailable;
}

SingleInstance::LockOutcome SingleInstance::takeLockInTurn(QLockFile &lock, QString *error)
{
    QElapsedTimer waited;
    waited.start();
    LockOutcome outcome = takeLock(lock, error);
    while (outcome == LockOutcome::Busy && !heldByManager(lock) && waited.elapsed() < kTurnWaitMs) {
        QThread::msleep(10 + QRandomGenerator::global()->bounded(40));
        outcome = takeLock(lock, error);
    }
    return outcome;
}

SingleInstance::Result SingleInstance::tryAcquire()
{
    if (m_folderLock || m_lock)
        return Result::Acquired;
    m_error.clear();

    findRuntimeFolder();
    QString runtimeError;
    if (!isPrivateFolder(m_folder, &runtimeError))
        m_folder.clear();

    auto folderLock = std::make_unique<QLockFile>(folderLockPath());
    QString folderError;
    switch (takeLockInTurn(*folderLock, &folderError)) {
    case LockOutcome::Busy:
        m_folderBusy = true;
        return Result::AlreadyRunning;
    case LockOutcome::Held:
        m_folderLock = std::move(folderLock);
        break;
    case LockOutcome::Unavailable:
        break;
    }

    if (!m_folder.isEmpty()) {
        auto lock = std::make_unique<QLockFile>(lockFilePath());
        switch (takeLockInTurn(*lock, &runtimeError)) {
        case LockOutcome::Busy:
            // Ours is removed again: the folder is left as it was found.
            m_folderLock.reset();
            return Result::AlreadyRunning;
        case LockOutcome::Held:
            m_lock = std::move(lock);
            openChannel();
            break;
        case LockOutcome::Unavailable:
            break;
        }
    }

    if (!m_folderLock && !m_lock) {
        m_error = folderError;
        if (!runtimeError.isEmpty())
            m_error += (m_error.isEmpty() ? QString() : QStringLiteral("\r")) + runtimeError;
        return Result::Failed;
    }
    if (!m_folderLock)
        m_error = folderError;
    return Result::Acquired;
}

void SingleInstance::findRuntimeFolder()
{
    // Without a runtime folder only this user owns, the folder lock alone
    // keeps a second copy out: a shared name under /tmp could be taken first
    // by anyone.
    if (m_folder.isEmpty()) {
        const QByteArray fromEnvironment = qgetenv("XDG_RUNTIME_DIR");
        m_folder = fromEnvironment.isEmpty()
                       ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                       : QFile::decodeName(fromEnvironment);
    }
}

SingleInstance::Result SingleInstance::tryAcquireFolder()
{
    if (m_folderLock)
        return Result::Acquired;
    m_error.clear();
    findRuntimeFolder();
    if (!isPrivateFolder(m_folder))
        m_folder.clear();
    auto folderLock = std::make_unique<QLockFile>(folderLockPath());
    switch (takeLockInTurn(*folderLock, &m_error)) {
    case LockOutcome::Busy:
        m_folderBusy = true;
        return Result::AlreadyRunning;
    case LockOutcome::Held:
        m_folderLock = std::move(folderLock);
        return Result::Acquired;
    case LockOutcome::Unavailable:
        break;
    }
    return Result::Failed;
}

std::optional<CommandReply> SingleInstance::sendCommand(const std::optional<CliCommand> &command,
                                                        int timeoutMs, QString *error,
                                                        CommandChannel::Waiting *waiting)
{
    if (socketPath().isEmpty()) {
        *error = QStringLiteral("no private runtime folder to find its channel in");
        return std::nullopt;
    }
    CommandChannel::Request request;
    request.command = command;
    request.folder = programFolder();
    request.deadline = QDateTime::currentMSecsSinceEpoch() + timeoutMs;
    request.waits = true;
    return CommandChannel::Call(socketPath(), request, error, waiting);
}

PeerHost SingleInstance::peerHost()
{
    return {[this] { ++m_peers; },
            [this] {
                --m_peers;
                // A descriptor is free again: a channel closed for want of one can open now. Queued on
                // the server, so a server being torn down is not asked.
                QMetaObject::invokeMethod(
                    m_server.get(), [this] { keepChannel(); }, Qt::QueuedConnection);
            },
            [this] { return programFolder(); },
            [this] {
                if (m_called)
                    m_called();
            },
            [this] { return bool(m_command); },
            [this](const CliCommand &command) { return m_command(command); },
            m_sync};
}

void SingleInstance::openChannel()
{
    // We hold the lock, so a socket here is left over from a crashed copy.
    QLocalServer::removeServer(socketPath());
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] {
        while (QLocalSocket *s = m_server->nextPendingConnection()) {
            if (m_peers < kMaxPeers) {
                new ChannelPeer(s, peerHost());
                continue;
            }
            // Said and closed at once: the caller asks again in a moment.
            SendWhole(int(s->socketDescriptor()),
                      CommandChannel::Frame(CommandChannel::EncodeBusy(
                          QStringLiteral("The Brevimo manager is busy with %1 other callers. Nothing was "
                                         "changed: try again.")
                              .arg(kMaxPeers))));
            s->abort();
            s->deleteLater();
        }
    });
    // The locks alone keep a second copy out; a channel that cannot be
    // opened is reported but does not stop this copy.
    if (!listen())
        m_error = m_server->errorString();
    // Qt closes the channel, and removes its file, when a connection cannot
    // be taken (no descriptor left); anyone may remove the file too. The
    // folder tells of it; nothing is polled while all is well.
    m_watch = std::make_unique<QFileSystemWatcher>();
    if (!socketPath().isEmpty())
        m_watch->addPath(QFileInfo(socketPath()).absolutePath());
    QObject::connect(m_watch.get(), &QFileSystemWatcher::directoryChanged, m_server.get(),
                     [this] { keepChannel(); });
}

bool SingleInstance::listen()
{
    m_socketInode = 0;
    if (!m_server->listen(socketPath()))
        return false;
    struct stat st {
    };
    if (::lstat(QFile::encodeName(socketPath()).constData(), &st) == 0)
        m_socketInode = st.st_ino;
    return true;
}

void SingleInstance::keepChannel()
{
    struct stat st {
    };
    const QByteArray path = QFile::encodeName(socketPath());
    if (m_server->isListening() && ::lstat(path.constData(), &st) == 0 && S_ISSOCK(st.st_mode) &&
        st.st_ino == m_socketInode)
        return;
    // We hold the lock: whatever is at the socket's name is not another copy's.
    m_server->close();
    QLocalServer::removeServer(socketPath());
    // Still no descriptor: tried again a moment later, and when a caller ends.
    if (!listen())
        QTimer::singleShot(kChannelCheckMs, m_server.get(), [this] { keepChannel(); });
}

bool SingleInstance::callRunningCopy()
{
    if (socketPath().isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(2000))
        return false;
    if (CommandChannel::PeerUid(socket.socketDescriptor()) != qint64(::geteuid()))
        return false;
    // A command line of nothing: come forward. The call has arrived once it
    // is written; the answer, when it comes soon, only confirms it.
    CommandChannel::Request request;
    request.folder = programFolder();
    request.deadline = QDateTime::currentMSecsSinceEpoch() + 2000;
    socket.write(CommandChannel::Frame(CommandChannel::EncodeRequest(request)));
    if (!socket.waitForBytesWritten(2000))
        return false;
    // A manager of another folder answers with a refusal and does not come
    // forward: the user hears which folder's manager runs.
    CommandChannel::FrameReader reader(CommandChannel::kMaxReplyBytes);
    while (reader.feed(socket.readAll()) == CommandChannel::FrameReader::State::Incomplete &&
           socket.waitForReadyRead(2000)) {
    }
    QString ignored;
    const std::optional<CommandReply> reply = CommandChannel::DecodeReply(reader.payload(), &ignored);
    if (reply && reply->status != CliStatus::Done) {
        m_refusal = reply->error;
        return false;
    }
    return true;
}

QString SingleInstance::refusalText() const
{
    if (!m_refusal.isEmpty())
        return m_refusal + QLatin1Char(' ') +
               QCoreApplication::translate("SingleInstance",
                                           "One Brevimo manager runs per user: end it to start this one.");
    if (!m_folderBusy)
        return QCoreApplication::translate("SingleInstance", "Brevimo is already running for this user (%1).")
            .arg(m_name);
    return QCoreApplication::translate("SingleInstance", "Brevimo is already running for the folder \"%1\".")
        .arg(QDir::toNativeSeparators(QFileInfo(folderLockPath()).absolutePath()));
}
