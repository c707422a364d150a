#pragma once

#include "sync/multistatus.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>

class QNetworkReply;

namespace Dav
{
// Where and as whom the calendar is reached.
struct Account {
    // The server, the account's principal, or the calendar itself.
    QUrl address;
    QString user;
    QString password;
    // Plain http to a host other than this machine; off unless the user asked for it.
    bool allowPlainHttp = false;
    // The SHA-256 of a certificate the system does not trust but the user accepted ("AB:CD:…").
    QString pinnedFingerprint;
};

struct Limits {
    // A reply larger than this is refused; the connection is cut as soon as it is known.
    qint64 maxReplyBytes = 3 * 1024 * 1024;
    // From the request to the last byte of its reply, redirects included: trickling does not extend it.
    std::chrono::milliseconds timeLimit{30000};
    int maxRedirects = 5;
    MultistatusLimits multistatus;
};

struct Reply {
    // 0 when no answer came (error says why).
    int status = 0;
    QByteArray body;
    QString etag;
    // Where the answer came from, after redirects.
    QUrl url;
    // Not empty when the exchange failed before a status could be read.
    QString error;
    // Set when the failure was a certificate the system does not trust.
    QString untrustedFingerprint;
    bool ok() const { return error.isEmpty() && status >= 200 && status < 300; }
    // A line for the user: the error, or the status.
    QString problem() const;
};

struct Calendar {
    QUrl url;
    QString name;
};

struct Discovery {
    QString error;
    QString untrustedFingerprint;
    // The collection that holds the calendars; new ones are made there.
    QUrl home;
    QList<Calendar> calendars;
};

// A calendar's members with their ETags; text where it was asked for.
struct Member {
    QString path;
    QString etag;
    QByteArray text;
    bool hasText = false;
};

struct Listing {
    QString error;
    QList<Member> members;
    // Members gone since the token (sync-collection only).
    QStringList removed;
    QString syncToken;
    // The token was refused: the caller starts again without one.
    bool tokenRefused = false;
    // The server has no sync-collection report: the caller compares ETags instead.
    bool notOffered = false;
};

// A CalDAV client that never blocks: every call answers through its callback, later, from the event loop.
class Client : public QObject
{
public:
    using Done = std::function<void(const Reply &)>;

    explicit Client(const Account &account, QObject *parent = nullptr);
    ~Client() override;

    Limits &limits() { return m_limits; }
    const Account &account() const { return m_account; }
    // Requests made since the client was made, redirects included.
    int requestCount() const { return m_requests; }
    // Answers that refused the user name or password (401).
    int refusedCount() const { return m_refused; }
    // Another password for the same account, from the next request on.
    void setPassword(const QString &password) { m_account.password = password; }
    // The fingerprint of the last certificate refused, for the user to compare and accept.
    QString lastUntrustedFingerprint() const { return m_lastUntrusted; }

    // Not empty when this address may not be used with the account's settings.
    QString refusedAddress(const QUrl &url) const;

    // One exchange with the limits and the redirect and certificate rules.
    void send(const QByteArray &method, const QUrl &url, const QByteArray &body,
              const QList<QPair<QByteArray, QByteArray>> &headers, Done done);

    void discover(std::function<void(const Discovery &)> done);
    void makeCalendar(const QUrl &home, const QString &name,
                      std::function<void(const Reply &, const QUrl &)> done);
    // The calendar's own properties: its sync token and whether it offers sync-collection.
    void calendarState(const QUrl &calendar,
                       std::function<void(const QString &error, const Properties &)> done);
    // Every member with its ETag.
    void listMembers(const QUrl &calendar, std::function<void(const Listing &)> done);
    // Members changed or removed since the token.
    void syncCollection(const QUrl &calendar, const QString &token,
                        std::function<void(const Listing &)> done);
    // The texts of these members.
    void multiget(const QUrl &calendar, const QStringList &paths, std::function<void(const Listing &)> done);
    // Empty ifMatch: the resource must not exist yet.
    void put(const QUrl &url, const QByteArray &text, const QString &ifMatch, Done done);
    void remove(const QUrl &url, const QString &ifMatch, Done done);

private:
    struct Exchange;
    void start(Exchange *exchange);
    void finish(Exchange *exchange);
    // Reads one slice of the reply; true when more is waiting.
    bool readSlice(Exchange *exchange);
    void readSlices(Exchange *exchange);
    void parse(const QByteArray &body, std::function<void(const Multistatus &, const QString &)> done);
    void propfind(const QUrl &url, int depth, const QByteArray &body,
                  std::function<void(const Reply &, const Multistatus &, const QString &)> done);
    void discoverAt(const QUrl &url, bool wellKnownTried, std::function<void(const Discovery &)> done);
    void listHome(const QUrl &home, std::function<void(const Discovery &)> done);

    Account m_account;
    Limits m_limits;
    QNetworkAccessManager m_network;
    QList<Exchange *> m_open;
    int m_requests = 0;
    int m_refused = 0;
    QString m_lastUntrusted;
};

// "AB:CD:…": the form a user compares with what the server's owner tells.
QString fingerprintText(const QByteArray &sha256);
// The path of an href resolved against the address it came from.
QString hrefPath(const QUrl &base, const QString &href);
} // namespace Dav
