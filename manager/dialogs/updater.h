#pragma once

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

class QNetworkReply;

// Asks the maker's web server for the latest version and offers the download
// page when it differs from the running one. Nothing here waits: the request
// runs while the manager's clock and windows go on, and the answer is handled
// when it comes. At most two checks may be under way at once.
class TUpdater : public QObject
{
    Q_OBJECT

public:
    // The most of a reply that is read; a longer one is an error.
    static constexpr qint64 MaxReplyBytes = 4096;
    // The most of the reply's first line that a message shows.
    static constexpr int MaxShownChars = 40;

    // A new updater, or none (after telling the user "Max Updaters created")
    // when two already exist. owner parents the message boxes.
    static std::unique_ptr<TUpdater> NewUpdater(QWidget *owner);
    static int UpdatersCount();

    // How long a whole request may take, however the server sends its reply.
    static std::chrono::milliseconds timeLimit();
    static void setTimeLimit(std::chrono::milliseconds limit);

    // What a message shows of a reply: its first line, without control
    // characters, cut to MaxShownChars (an ellipsis marks anything left out).
    static QString shownLine(const QString &reply);

    ~TUpdater() override;
    TUpdater(const TUpdater &) = delete;
    TUpdater &operator=(const TUpdater &) = delete;

    using PageHandler = std::function<void(const QString &body)>;

    // GET "http://" + host + ":" + port + "/" + path; done gets the reply body,
    // or an empty text after the user was told why it failed. Not called when
    // the updater goes first.
    void GetPage(const QString &host, int port, const QString &path, PageHandler done);

    // Compares the version page with version exactly; on a difference asks,
    // and on Yes starts "firefox" with downloadPage. The port is the
    // configured version port. done runs when the check is over, whatever its end.
    void CheckVersion(const QString &downloadPage, const QString &versionPath, const QString &versionHost,
                      const QString &version, std::function<void()> done = {});

private:
    explicit TUpdater(QWidget *owner);
    void readSome();
    void fail(const QString &error);
    void finish();
    void endRequest(const QString &body, const QString &error);

    QPointer<QWidget> m_owner;
    int m_port;
    QNetworkAccessManager m_httpClient;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    QString m_error;
    QTimer m_deadline;
    PageHandler m_done;
};
