/*
 * Reads, writes and deletes passwords through QtKeychain, one asynchronous job per call. Each
 * operation builds its job with newJob, connects to finished, starts it, and turns the job's error
 * into what the caller's callback receives. The SecretStore is both parent and receiver of its
 * jobs, so once it is destroyed a pending callback is not called.
 */
#include "sync/secretstore.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>

#include <qt6keychain/keychain.h>

namespace Sync
{
namespace
{
const QString kService = QStringLiteral("Brevimo calendar sync");

// The job deletes itself after finished, so callers must not delete it or keep its pointer beyond
// the finished handler.
template <typename JobType> JobType *newJob(QObject *parent, const QString &key)
{
    auto *job = new JobType(kService, parent);
    job->setKey(key);
    job->setAutoDelete(true);
    // Never the plain-text settings file that the library falls back to otherwise.
    job->setInsecureFallback(false);
    return job;
}

// The library tells a store that cannot be reached only as "other error": the session bus says whether
// there is one at all, running or startable.
bool noSecretService()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusConnectionInterface *names = bus.isConnected() ? bus.interface() : nullptr;
    if (!names)
        return true;
    // If this call fails, only names already running on the bus count.
    const QDBusReply<QStringList> startable = names->activatableServiceNames();
    for (const QString &name : {QStringLiteral("org.freedesktop.secrets"),
                                QStringLiteral("org.kde.kwalletd5"), QStringLiteral("org.kde.kwalletd6")})
        if (names->isServiceRegistered(name) || (startable.isValid() && startable.value().contains(name)))
            return false;
    return true;
}

bool storeMissing(QKeychain::Error error)
{
    // The bus is asked only for the ambiguous OtherError; a store that answered that the entry is
    // absent is not missing.
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
           (error == QKeychain::OtherError && noSecretService());
}
} // namespace

SecretStore::SecretStore(QObject *parent) : QObject(parent) {}

QString SecretStore::keyFor(const QUrl &address, const QString &user)
{
    // The default port is written out, so an https address gets the same key with port 443 given
    // or left out. The path plays no part: calendars on one origin share the user's password.
    const int port = address.port(address.scheme() == QLatin1String("https") ? 443 : 80);
    return QStringLiteral("%1@%2://%3:%4")
        .arg(user, address.scheme().toLower(), address.host().toLower())
        .arg(port);
}

void SecretStore::read(const QString &key, std::function<void(const Answer &)> done)
{
    auto *job = newJob<QKeychain::ReadPasswordJob>(this, key);
    connect(job, &QKeychain::Job::finished, this, [job, done](QKeychain::Job *) {
        // An entry that is not there leaves both password and error empty; noStore may be set
        // alongside an error.
        Answer answer;
        if (job->error() == QKeychain::NoError)
            answer.password = job->textData();
        else if (job->error() != QKeychain::EntryNotFound)
            answer.error = job->errorString();
        answer.noStore = storeMissing(job->error());
        done(answer);
    });
    job->start();
}

void SecretStore::write(const QString &key, const QString &password,
                        std::function<void(const QString &)> done)
{
    auto *job = newJob<QKeychain::WritePasswordJob>(this, key);
    job->setTextData(password);
    connect(job, &QKeychain::Job::finished, this, [job, done](QKeychain::Job *) {
        done(job->error() == QKeychain::NoError ? QString() : job->errorString());
    });
    job->start();
}

void SecretStore::remove(const QString &key, std::function<void(const QString &)> done)
{
    auto *job = newJob<QKeychain::DeletePasswordJob>(this, key);
    connect(job, &QKeychain::Job::finished, this, [job, done](QKeychain::Job *) {
        // An entry already absent counts as removed, so removing twice succeeds.
        const bool gone = job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
        done(gone ? QString() : job->errorString());
    });
    job->start();
}
} // namespace Sync
