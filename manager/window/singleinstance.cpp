#include "singleinstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString &programFileName, const QString &folder)
    : m_name(QStringLiteral("tuniqueinstance_") +
             (programFileName.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                        : programFileName)),
      m_folder(folder)
{
}

SingleInstance::~SingleInstance()
{
    // The channel goes before the lock, so a copy that takes the lock over
    // never finds our socket still open.
    m_server.reset();
    m_lock.reset();
}

QString SingleInstance::socketPath() const
{
    return QDir(m_folder).filePath(m_name);
}

QString SingleInstance::lockFilePath() const
{
    return QDir(m_folder).filePath(m_name + QStringLiteral(".lock"));
}

SingleInstance::Result SingleInstance::tryAcquire()
{
    if (m_lock && m_lock->isLocked())
        return Result::Acquired;
    if (m_folder.isEmpty())
        m_folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (m_folder.isEmpty()) {
        m_error = QStringLiteral("No runtime folder for the single-instance lock");
        return Result::Failed;
    }

    m_lock = std::make_unique<QLockFile>(lockFilePath());
    // Held for the whole run: only a holder that no longer runs makes it stale.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        switch (m_lock->error()) {
        case QLockFile::LockFailedError:
            return Result::AlreadyRunning;
        case QLockFile::PermissionError:
            m_error = QStringLiteral("No permission to create the lock file \"%1\"").arg(lockFilePath());
            return Result::Failed;
        default:
            m_error = QStringLiteral("Unable to create the lock file \"%1\"").arg(lockFilePath());
            return Result::Failed;
        }
    }

    // We hold the lock, so a socket here is left over from a crashed copy.
    QLocalServer::removeServer(socketPath());
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Nothing is read from the channel: a caller is let go at once.
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [server = m_server.get()] {
        while (QLocalSocket *s = server->nextPendingConnection()) {
            s->disconnectFromServer();
            s->deleteLater();
        }
    });
    // The lock alone keeps a second copy out; a channel that cannot be opened
    // is reported but does not stop this copy.
    if (!m_server->listen(socketPath()))
        m_error = m_server->errorString();
    return Result::Acquired;
}
