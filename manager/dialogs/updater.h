#pragma once

#include <QNetworkAccessManager>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

// Asks the maker's web server for the latest version and offers the download
// page when it differs from the running one. Waiting for the reply runs a
// local event loop, so the manager's clock and windows keep going meanwhile;
// at most two checks may be under way at once.
class TUpdater
{
public:
    // A new updater, or none (after telling the user "Max Updaters created")
    // when two already exist. owner parents the message boxes.
    static std::unique_ptr<TUpdater> NewUpdater(QWidget *owner);
    static int UpdatersCount();

    ~TUpdater();
    TUpdater(const TUpdater &) = delete;
    TUpdater &operator=(const TUpdater &) = delete;

    // GET "http://" + host + ":" + port + "/" + path; the reply body, or an
    // empty text after telling the user why it failed.
    QString GetPage(const QString &host, int port, const QString &path);

    // Compares the version page with version exactly; on a difference asks,
    // and on Yes starts "firefox" with downloadPage. The port is the
    // configured version port.
    void CheckVersion(const QString &downloadPage, const QString &versionPath, const QString &versionHost,
                      const QString &version);

private:
    explicit TUpdater(QWidget *owner);

    QPointer<QWidget> m_owner;
    int m_port;
    QNetworkAccessManager m_httpClient;
};
