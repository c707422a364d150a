#pragma once

#include "cli/alarmcommands.h"
#include "cli/protocol.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QLocalServer;
class QLockFile;
class QFileSystemWatcher;
class QTimer;
struct PeerHost;

// Only one manager per program folder, and per program file and user.
// The first copy holds two locks for its whole run: ".brevimo.lock" in the
// program folder, beside the alarms files, which every copy working on that
// folder sees whatever its environment; and a lock in the user's runtime
// folder beside the local channel "tuniqueinstance_" + the program's file
// name. A later copy finds a lock held and should end before it touches any
// file. A lock left behind by a copy that no longer runs is taken over.
class SingleInstance
{
public:
    enum class Result {
        Acquired,       // this is the only copy: go on starting
        AlreadyRunning, // another copy runs: end now
        Failed,         // no lock could be taken; errorString() says why
    };

    // programFileName: empty for this program's own file name. folder: the
    // runtime folder, empty for the user's own. programFolder: the folder of
    // the alarms files, empty for the executable's.
    explicit SingleInstance(const QString &programFileName = QString(), const QString &folder = QString(),
                            const QString &programFolder = QString());
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // Reads and writes nothing but the lock files, and only when no other copy
    // holds them. Held until this object is destroyed.
    Result tryAcquire();
    // For a command run from a terminal: the folder lock alone, no channel.
    // Acquired: no manager works on the folder and none can start until this
    // object goes. AlreadyRunning: one does; send it the command. Both wait
    // (bounded) while another command holds the folder for its job.
    Result tryAcquireFolder();

    // After AlreadyRunning: asks the running copy to come forward. False when
    // its channel does not answer (it sees another runtime folder).
    bool callRunningCopy();
    // Called in the running copy each time a later copy calls it.
    void setCalledHandler(std::function<void()> handler) { m_called = std::move(handler); }
    // Performs a command sent over the channel in the running copy. Without
    // one, commands are answered with a refusal.
    void setCommandHandler(std::function<CommandReply(const CliCommand &)> handler)
    {
        m_command = std::move(handler);
    }
    // Answers `brevimo sync` sent over the channel (syncing once, setting up or
    // turning off) once the sync it starts has ended; the event loop runs
    // meanwhile. Without one, the command handler gets it like any other.
    using Answer = std::function<void(const CommandReply &)>;
    using SyncHandler = std::function<void(const SyncRequest &, Answer)>;
    void setSyncHandler(SyncHandler handler) { m_sync = std::move(handler); }
    // After AlreadyRunning: has the running copy perform the command (none:
    // come forward) and returns its answer; nothing, with the reason in
    // *error, when it does not begin within timeoutMs. A job it has begun is
    // waited for to its end; `waiting` hears its progress and whether it began.
    std::optional<CommandReply> sendCommand(const std::optional<CliCommand> &command, int timeoutMs,
                                            QString *error, CommandChannel::Waiting *waiting = nullptr);

    // Why this copy does not start, for the user.
    QString refusalText() const;

    QString errorString() const { return m_error; }
    QString channelName() const { return m_name; }
    // Full paths of the channel's socket and of the two lock files; the
    // first two are empty while no usable runtime folder is known.
    QString socketPath() const;
    QString lockFilePath() const;
    QString folderLockPath() const;

    // Whether `path` is a folder of this user that no one else can enter and
    // that is not a link; *why says what is wrong.
    static bool isPrivateFolder(const QString &path, QString *why = nullptr);

private:
    enum class LockOutcome { Held, Busy, Unavailable };
    LockOutcome takeLock(QLockFile &lock, QString *error);
    // As takeLock, but waits (bounded) while a command holds it.
    LockOutcome takeLockInTurn(QLockFile &lock, QString *error);
    void openChannel();
    // What a connection to the channel may ask of this copy.
    PeerHost peerHost();
    // Opens the channel again when its socket is gone or no longer listens.
    void keepChannel();
    bool listen();
    void findRuntimeFolder();
    // The folder of the alarms files, as the channel's requests name it.
    QString programFolder() const;

    QString m_name;
    QString m_folder;
    QString m_programFolder;
    QString m_error;
    // Which lock another copy held, for the refusal's text.
    bool m_folderBusy = false;
    // The running copy's refusal: it works on another folder.
    QString m_refusal;
    std::unique_ptr<QLockFile> m_folderLock;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    // The socket's file as it was made: one removed or replaced is made again.
    quint64 m_socketInode = 0;
    std::unique_ptr<QFileSystemWatcher> m_watch;
    int m_peers = 0;
    std::function<void()> m_called;
    std::function<CommandReply(const CliCommand &)> m_command;
    SyncHandler m_sync;
};
