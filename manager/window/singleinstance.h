#pragma once

#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

// Only one manager per program file and user. The first copy holds a lock
// file and opens the local channel "tuniqueinstance_" + the program's file
// name; a later copy finds the lock held and should end at once, before it
// touches any file. Both live in the user's runtime folder
// ($XDG_RUNTIME_DIR, else a private folder Qt makes under the temp folder).
// A lock or channel left behind by a copy that crashed is taken over.
class SingleInstance
{
public:
    enum class Result {
        Acquired,       // this is the only copy: go on starting
        AlreadyRunning, // another copy runs: end now, showing nothing
        Failed,         // could not tell; errorString() says why
    };

    // programFileName: empty for this program's own file name. folder: empty
    // for the user's runtime folder.
    explicit SingleInstance(const QString &programFileName = QString(), const QString &folder = QString());
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // Reads and writes nothing but the lock file, and only when no other copy
    // holds it. Held until this object is destroyed.
    Result tryAcquire();

    QString errorString() const { return m_error; }
    QString channelName() const { return m_name; }
    // Full paths of the channel's socket and of the lock file.
    QString socketPath() const;
    QString lockFilePath() const;

private:
    QString m_name;
    QString m_folder;
    QString m_error;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};
