#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// The calendar password in the desktop's secret store (Secret Service or KWallet), never in the folder.
namespace Sync
{
class SecretStore : public QObject
{
public:
    explicit SecretStore(QObject *parent = nullptr);

    // One entry per account: the user at the server's origin.
    static QString keyFor(const QUrl &address, const QString &user);

    struct Answer {
        std::optional<QString> password;
        // Why there is none: empty when the store simply holds no such entry.
        QString error;
        // No secret store on this desktop: the caller asks for the password once per run and says why.
        bool noStore = false;
    };
    void read(const QString &key, std::function<void(const Answer &)> done);
    // Empty error on success.
    void write(const QString &key, const QString &password, std::function<void(const QString &error)> done);
    void remove(const QString &key, std::function<void(const QString &error)> done);
};
} // namespace Sync
