/*
 * Speaks CalDAV over Qt's network classes: builds the XML requests, runs the HTTP exchanges and
 * turns the answers into calendars, listings and plain replies. The public requests all pass
 * through send, which keeps an Exchange in m_open; start issues one hop, readSlice gathers the
 * body, and finish either follows a redirect with another start or removes the exchange and calls
 * its callback. Multistatus bodies go on through parse, on another thread when large, and
 * membersOf sorts them into changed and removed members. Everything but that parsing runs in the
 * client's own thread, so m_open and the counters need no lock.
 */
#include "sync/davclient.h"

#include <QCryptographicHash>
#include <QFutureWatcher>
#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

namespace Dav
{
namespace
{
// Replies up to this size are read at once; larger ones on another thread.
constexpr qsizetype kParseHereBytes = 64 * 1024;
// The most read from a reply in one turn of the event loop: fresh memory costs a page fault per 4 KiB.
constexpr qint64 kReadSliceBytes = 256 * 1024;
// Seconds an unused connection stays open.
constexpr int kIdleConnectionSeconds = 5;

const QByteArray kXmlHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
// The leading space lets this be joined straight to an element name. Request bodies must use these
// prefixes: d, c and cs.
const QByteArray kNamespaces =
    " xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\" xmlns:cs=\"http://calendarserver.org/ns/\"";

// props goes in as markup, unescaped, so it must be well-formed elements with the prefixes
// declared in kNamespaces.
QByteArray propfindBody(const QByteArray &props)
{
    return kXmlHead + "<d:propfind" + kNamespaces + "><d:prop>" + props + "</d:prop></d:propfind>";
}

// For text placed inside an element: a calendar named "A & B" becomes "A &amp; B". The bytes are
// UTF-8, as kXmlHead declares.
QByteArray xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

bool isLoopback(const QUrl &url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

int portOf(const QUrl &url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

// Scheme, host and port must all agree. This decides whether a request carries the password, so a
// looser comparison would send it to other servers.
bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && portOf(a) == portOf(b);
}

// Servers differ in whether a collection's path ends in a slash, so paths are compared without it:
// "/cal/" and "/cal" both give "/cal". The root "/" stays as it is.
QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Reduces a fingerprint to its letters and digits in upper case, so "ab:cd" and "AB CD" both
// become "ABCD" and a pin matches however it was typed.
QString normalFingerprint(const QString &text)
{
    QString hex;
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            hex += c.toUpper();
    return hex;
}

QString statusText(int status)
{
    switch (status) {
    case 401:
        return QStringLiteral("the server refused the user name or password (401)");
    case 403:
        return QStringLiteral("the server forbids this (403)");
    case 404:
        return QStringLiteral("nothing at this address (404)");
    case 412:
        return QStringLiteral("changed on the server in the meantime (412)");
    default:
        return QStringLiteral("the server answered %1").arg(status);
    }
}
} // namespace

// An error text wins over the status, since a reply cut off by a limit may still carry a status of
// 200. Anything outside 200 to 299 is a problem, an unfollowed 3xx included.
QString Reply::problem() const
{
    if (!error.isEmpty())
        return error;
    if (status >= 200 && status < 300)
        return {};
    return statusText(status);
}

QString fingerprintText(const QByteArray &sha256)
{
    return QString::fromLatin1(sha256.toHex(':').toUpper());
}

// The path comes back percent-decoded, and hrefs given as full addresses or as paths end in the
// same form: "/cal/a%20b.ics" gives "/cal/a b.ics". Member paths are kept this way, so they must
// be encoded again before they go into a request, as multiget does.
QString hrefPath(const QUrl &base, const QString &href)
{
    return base.resolved(QUrl(href, QUrl::TolerantMode)).path();
}

// One request from send to its callback, across redirects. It is owned by m_open and deleted in
// finish or in the client's destructor; the lambdas hold it as a bare pointer.
struct Client::Exchange {
    QByteArray method;
    QUrl url;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    Done done;
    int redirects = 0;
    // Addresses already answered with a redirect; meeting one again means a loop.
    QList<QUrl> visited;
    QNetworkReply *reply = nullptr;
    QTimer deadline;
    // Begun afresh by start at each hop, so the callback sees the last hop's answer.
    Reply result;
    // Runs while a slice of the reply waits for a later turn of the event loop; it goes with the exchange.
    QTimer slice;
};

Client::Client(const Account &account, QObject *parent) : QObject(parent), m_account(account)
{
    // Redirects are followed here, where the credentials can be held back from another origin.
    m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

// Open exchanges are dropped without calling their callbacks. The disconnect must come before
// abort, which emits finished and could otherwise lead back to an exchange that is being deleted.
Client::~Client()
{
    for (Exchange *e : std::as_const(m_open)) {
        if (e->reply) {
            e->reply->disconnect(this);
            e->reply->abort();
            e->reply->deleteLater();
        }
        delete e;
    }
}

// Checked by start at each hop, so a redirect from https to plain http on another host is refused
// too, unless the account allows plain http.
QString Client::refusedAddress(const QUrl &url) const
{
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("\"%1\" is not a server address").arg(url.toDisplayString());
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return {};
    if (scheme != QLatin1String("http"))
        return QStringLiteral("\"%1\" is neither an https nor an http address").arg(url.toDisplayString());
    if (isLoopback(url) || m_account.allowPlainHttp)
        return {};
    return QStringLiteral("%1 would be reached over plain http, where the password and the alarms travel "
                          "unprotected; use https, or allow plain http explicitly")
        .arg(url.host());
}

// The callback runs at most once, and not at all when the client is destroyed first. It never runs
// inside this call: even a refused address is reported from the event loop.
void Client::send(const QByteArray &method, const QUrl &url, const QByteArray &body,
                  const QList<QPair<QByteArray, QByteArray>> &headers, Done done)
{
    auto *e = new Exchange;
    e->method = method;
    e->url = url;
    e->body = body;
    e->headers = headers;
    e->done = std::move(done);
    e->deadline.setSingleShot(true);
    e->slice.setSingleShot(true);
    e->slice.setInterval(0);
    connect(&e->slice, &QTimer::timeout, this, [this, e] { readSlices(e); });
    m_open.append(e);
    // With a reply open, abort makes it emit finished, and the queued finish delivers the error
    // set here. Without one, as when a refused address waits for its turn, no such signal would
    // come, so finish is called directly.
    connect(&e->deadline, &QTimer::timeout, this, [this, e] {
        e->result.error = QStringLiteral("no complete answer from the server within %1 seconds")
                              .arg(QString::number(m_limits.timeLimit.count() / 1000.0));
        if (e->reply)
            e->reply->abort();
        else
            finish(e);
    });
    // One clock for the whole exchange, redirects and slow bytes included.
    e->deadline.start(m_limits.timeLimit);
    start(e);
}

// Sends one hop, for send and again for each redirect that finish follows. The address and
// credential rules stand here so that they are applied anew to each address.
void Client::start(Exchange *e)
{
    const QString refused = refusedAddress(e->url);
    if (!refused.isEmpty()) {
        e->result.error = refused;
        // Later, from the event loop, like every other answer.
        QTimer::singleShot(0, this, [this, e] { finish(e); });
        return;
    }
    // Counted after the address check, so a refused address does not count as a request while each
    // redirect followed does.
    ++m_requests;
    QNetworkRequest request(e->url);
    request.setMaximumRedirectsAllowed(0);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    // A sync's requests follow one another within moments; a connection kept longer only wakes the
    // manager later, in a quiet minute, to close it.
    request.setAttribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute,
                         kIdleConnectionSeconds);
    request.setRawHeader("User-Agent", "Brevimo");
    for (const auto &h : std::as_const(e->headers))
        request.setRawHeader(h.first, h.second);
    // A default for the XML requests; put brings its own Content-Type, which must not be
    // overwritten.
    if (!e->body.isEmpty() && !request.hasRawHeader("Content-Type"))
        request.setRawHeader("Content-Type", "application/xml; charset=utf-8");
    // Credentials go to the account's own origin only, never to where a redirect points elsewhere.
    if (!m_account.user.isEmpty() && sameOrigin(e->url, m_account.address))
        request.setRawHeader(
            "Authorization",
            "Basic " + (m_account.user + QLatin1Char(':') + m_account.password).toUtf8().toBase64());
    // Clears what a redirect's own answer left behind, its body above all, and records the address
    // of this hop. Callers resolve hrefs against that address.
    e->result = {};
    e->result.url = e->url;
    QNetworkReply *reply = m_network.sendCustomRequest(request, e->method, e->body);
    e->reply = reply;
    // One byte beyond the limit tells a reply that just fits from one that is too long: with a
    // limit of 3145728 bytes, the 3145729th is what gives it away.
    reply->setReadBufferSize(m_limits.maxReplyBytes + 1);
    // Refuses an oversized reply by its declared length, before the body is read. A reply that
    // declares none is caught by the count in readSlice.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, e] {
        const QVariant length = e->reply->header(QNetworkRequest::ContentLengthHeader);
        if (e->result.error.isEmpty() && length.isValid() && length.toLongLong() > m_limits.maxReplyBytes) {
            e->result.error =
                QStringLiteral("the server's reply is longer than %1 bytes").arg(m_limits.maxReplyBytes);
            e->reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, e] { readSlices(e); });
    // The pin is compared with the server's own certificate. On a match the reported errors are
    // ignored as a group, so the pin also outweighs an expired date or another host name.
    // ignoreSslErrors has to be called while this signal is being handled, so the connection must
    // not be queued.
    connect(reply, &QNetworkReply::sslErrors, this, [this, e](const QList<QSslError> &errors) {
        QSslCertificate certificate = e->reply->sslConfiguration().peerCertificate();
        if (certificate.isNull() && !errors.isEmpty())
            certificate = errors.first().certificate();
        const QString fingerprint = fingerprintText(certificate.digest(QCryptographicHash::Sha256));
        if (!certificate.isNull() && !m_account.pinnedFingerprint.isEmpty() &&
            normalFingerprint(fingerprint) == normalFingerprint(m_account.pinnedFingerprint)) {
            e->reply->ignoreSslErrors(errors);
            return;
        }
        // Without ignoreSslErrors the handshake fails and finished follows. finish keeps an error
        // that is already set, so this text and not Qt's own reaches the user.
        e->result.untrustedFingerprint = fingerprint;
        m_lastUntrusted = fingerprint;
        e->result.error =
            QStringLiteral("the server's certificate is not trusted (%1); its SHA-256 fingerprint "
                           "is %2")
                .arg(errors.isEmpty() ? QString() : errors.first().errorString(), fingerprint);
    });
    // Queued: the end runs on a clean stack, after the reply's own signals.
    connect(
        reply, &QNetworkReply::finished, this, [this, e] { finish(e); }, Qt::QueuedConnection);
}

// Takes no more once an error is set, so a reply past its time or size limit is not read further
// and finish can go on to deliver the error.
bool Client::readSlice(Exchange *e)
{
    if (!e->result.error.isEmpty() || !e->reply)
        return false;
    // What is there, not the whole allowance: read() sets aside as much as it is asked for.
    const qint64 room = m_limits.maxReplyBytes + 1 - e->result.body.size();
    // With a limit of 3145728 bytes, 3100000 already read and 1000000 waiting, room is 45729 and
    // is the smallest of the three. That is just enough to pass the limit by one byte and be
    // refused below.
    const qint64 take = std::min({room, e->reply->bytesAvailable(), kReadSliceBytes});
    e->result.body += e->reply->read(take);
    if (e->result.body.size() > m_limits.maxReplyBytes) {
        e->result.error =
            QStringLiteral("the server's reply is longer than %1 bytes").arg(m_limits.maxReplyBytes);
        e->reply->abort();
        return false;
    }
    return e->reply->bytesAvailable() > 0;
}

// An active slice timer means a later turn will read anyway. A readyRead arriving in between then
// adds no second slice to the current turn.
void Client::readSlices(Exchange *e)
{
    // Bytes come in bursts of megabytes; taking them a slice per turn keeps the event loop turning.
    if (!e->slice.isActive() && readSlice(e))
        e->slice.start();
}

void Client::finish(Exchange *e)
{
    // A deadline and a queued finished signal can both lead here for one exchange. The first
    // deletes it, so the pointer must be looked up before anything is read through it.
    if (!m_open.contains(e))
        return;
    if (e->reply && readSlice(e)) {
        // The rest in later turns; the end comes after it.
        QTimer::singleShot(0, this, [this, e] { finish(e); });
        return;
    }
    if (QNetworkReply *reply = e->reply) {
        e->reply = nullptr;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // 0 means that no HTTP answer came, as when the connection or the handshake failed.
        e->result.status = status.isValid() ? status.toInt() : 0;
        if (e->result.status == 401)
            ++m_refused;
        e->result.etag = QString::fromLatin1(reply->rawHeader("ETag"));
        const QByteArray location = reply->rawHeader("Location");
        // Qt reports statuses such as 404 as network errors too. Its text is taken only when there
        // is no status, so that callers can judge the status themselves.
        if (e->result.error.isEmpty() && e->result.status == 0 && reply->error() != QNetworkReply::NoError)
            e->result.error = reply->errorString();
        reply->disconnect(this);
        reply->deleteLater();

        const int s = e->result.status;
        const bool redirect = s == 301 || s == 302 || s == 303 || s == 307 || s == 308;
        if (e->result.error.isEmpty() && redirect && e->deadline.isActive()) {
            const QUrl next = e->url.resolved(QUrl(QString::fromLatin1(location), QUrl::StrictMode));
            // The present address is added before the check, so a redirect to itself is caught as
            // a loop at once. With maxRedirects at 5, five redirects are followed and the sixth
            // ends the exchange.
            e->visited.append(e->url);
            if (location.isEmpty() || !next.isValid()) {
                e->result.error = QStringLiteral("the server redirects without a valid address");
            } else if (e->visited.contains(next) || e->redirects >= m_limits.maxRedirects) {
                e->result.error = QStringLiteral("the server redirects in a loop or too often (%1 times)")
                                      .arg(e->redirects + 1);
            } else {
                ++e->redirects;
                // A 303 asks for the result to be fetched with GET. The other redirects keep
                // method and body, without which a PROPFIND or REPORT would lose its meaning.
                if (s == 303) {
                    e->method = "GET";
                    e->body.clear();
                }
                e->url = next;
                // The same exchange goes on, with its callback and its running deadline.
                start(e);
                return;
            }
        }
    }
    e->deadline.stop();
    m_open.removeOne(e);
    // An oversized body is one byte past the limit at this point; callers never see more than the
    // limit.
    e->result.body.truncate(std::min<qsizetype>(e->result.body.size(), m_limits.maxReplyBytes));
    // The callback and the result are moved out and the exchange is deleted before the call. The
    // callback may therefore start new requests, and nothing of the client is touched after it
    // returns.
    const Done done = std::move(e->done);
    const Reply result = std::move(e->result);
    delete e;
    if (done)
        done(result);
}

// Hands done the parsed reply, or an empty Multistatus with the reason. A small body is answered
// before this returns, a larger one later, so callers must not rely on either order.
void Client::parse(const QByteArray &body, std::function<void(const Multistatus &, const QString &)> done)
{
    struct Parsed {
        Multistatus ms;
        QString error;
    };
    const MultistatusLimits limits = m_limits.multistatus;
    // Captures copies and not the client, because it may run on another thread and outlast the
    // client.
    const auto work = [body, limits] {
        Parsed p;
        // What was read before a refusal is dropped here, not in the event loop's thread.
        if (!parseMultistatus(body, limits, &p.ms, &p.error))
            p.ms = {};
        return p;
    };
    if (body.size() <= kParseHereBytes) {
        const Parsed p = work();
        return done(p.ms, p.error);
    }
    // A large reply is read beside the event loop, so the alarms never wait for it.
    auto *watcher = new QFutureWatcher<Parsed>(this);
    // The watcher belongs to the client, and the client is the context of the connection. If the
    // client goes first, the parsing may still end but done is not called.
    connect(watcher, &QFutureWatcher<Parsed>::finished, this, [watcher, done] {
        const Parsed p = watcher->future().takeResult();
        watcher->deleteLater();
        done(p.ms, p.error);
    });
    watcher->setFuture(QtConcurrent::run(work));
}

void Client::propfind(const QUrl &url, int depth, const QByteArray &body,
                      std::function<void(const Reply &, const Multistatus &, const QString &)> done)
{
    send("PROPFIND", url, body, {{"Depth", QByteArray::number(depth)}},
         [this, done = std::move(done)](const Reply &reply) {
             Multistatus ms;
             QString error = reply.problem();
             // Only 207 carries a multistatus body. A plain 200, as from an ordinary web page,
             // would pass problem() and must be refused here.
             if (error.isEmpty() && reply.status != 207)
                 error = QStringLiteral("the server answered %1 where a list of properties was expected")
                             .arg(reply.status);
             if (!error.isEmpty())
                 return done(reply, ms, error);
             parse(reply.body, [reply, done](const Multistatus &parsed, const QString &why) {
                 done(reply, parsed, why);
             });
         });
}

void Client::discover(std::function<void(const Discovery &)> done)
{
    discoverAt(m_account.address, false, std::move(done));
}

// Tries the address in order as a calendar, by its calendar home, by its principal, and last
// through the well-known address. Both further calls pass true for wellKnownTried, so the
// well-known address is asked at most once.
void Client::discoverAt(const QUrl &url, bool wellKnownTried, std::function<void(const Discovery &)> done)
{
    const QByteArray body =
        propfindBody("<d:resourcetype/><d:displayname/><d:current-user-principal/><c:calendar-home-set/>"
                     "<c:supported-calendar-component-set/>");
    propfind(
        url, 0, body,
        [this, url, wellKnownTried, done](const Reply &reply, const Multistatus &ms, const QString &error) {
            const auto tryWellKnown = [&]() {
                if (wellKnownTried)
                    return false;
                QUrl wellKnown = url;
                wellKnown.setPath(QStringLiteral("/.well-known/caldav"));
                wellKnown.setQuery(QString());
                discoverAt(wellKnown, true, done);
                return true;
            };
            Discovery result;
            result.untrustedFingerprint = reply.untrustedFingerprint;
            if (!error.isEmpty()) {
                // A bad password or certificate is the same at the well-known address.
                if (reply.status != 401 && reply.untrustedFingerprint.isEmpty() && reply.error.isEmpty() &&
                    tryWellKnown())
                    return;
                result.error = error;
                return done(result);
            }
            // The address after redirects, since relative hrefs in the answer belong to it and not
            // to the one first asked.
            const QUrl base = reply.url;
            const QString own = withoutTrailingSlash(base.path());
            Properties props;
            // Takes the entry that describes the address itself. A lone entry is accepted whatever
            // its href, as some servers name the resource by another path.
            for (const Response &r : ms.responses)
                if (withoutTrailingSlash(hrefPath(base, r.href)) == own || ms.responses.size() == 1)
                    props = r.found;
            if (props.calendar) {
                if (props.refusesEvents) {
                    result.error = QStringLiteral("this calendar does not take events");
                    return done(result);
                }
                // The parent collection, where further calendars can be made: for /dav/cal/work/
                // it is /dav/cal/.
                QUrl home = base.resolved(QUrl(QStringLiteral("..")));
                result.home = home;
                result.calendars.append(Calendar{base, props.displayName});
                return done(result);
            }
            if (!props.calendarHome.isEmpty())
                return listHome(base.resolved(QUrl(props.calendarHome)), done);
            if (!props.principal.isEmpty()) {
                const QUrl principal = base.resolved(QUrl(props.principal));
                // A principal that is the very address just asked would bring the same answer
                // again, so it is not followed.
                if (withoutTrailingSlash(principal.path()) != own || principal.host() != base.host())
                    return discoverAt(principal, true, done);
            }
            if (tryWellKnown())
                return;
            result.error = QStringLiteral("no calendars were found at this address");
            done(result);
        });
}

// Depth 1 also reports the home itself, which the calendar test leaves out unless it is a calendar
// too. A home without calendars is not an error: the list is empty and home still tells where to
// make one.
void Client::listHome(const QUrl &home, std::function<void(const Discovery &)> done)
{
    const QByteArray body =
        propfindBody("<d:resourcetype/><d:displayname/><c:supported-calendar-component-set/>");
    propfind(home, 1, body, [home, done](const Reply &reply, const Multistatus &ms, const QString &error) {
        Discovery result;
        result.untrustedFingerprint = reply.untrustedFingerprint;
        result.home = reply.url.isValid() ? reply.url : home;
        if (!error.isEmpty()) {
            result.error = error;
            return done(result);
        }
        for (const Response &r : ms.responses) {
            if (!r.found.calendar || r.found.refusesEvents)
                continue;
            QUrl url = result.home.resolved(QUrl(r.href, QUrl::TolerantMode));
            result.calendars.append(Calendar{url, r.found.displayName});
        }
        done(result);
    });
}

void Client::makeCalendar(const QUrl &home, const QString &name,
                          std::function<void(const Reply &, const QUrl &)> done)
{
    QUrl url = home;
    QString path = home.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    // The path is a fresh UUID, so two calendars of the same name cannot collide; the name is sent
    // only as the display name. The callback gets this address even on failure, so it must look at
    // the reply first.
    url.setPath(path + QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('/'));
    const QByteArray body = kXmlHead + "<c:mkcalendar" + kNamespaces + "><d:set><d:prop><d:displayname>" +
                            xmlEscaped(name) +
                            "</d:displayname><c:supported-calendar-component-set><c:comp name=\"VEVENT\"/>"
                            "</c:supported-calendar-component-set></d:prop></d:set></c:mkcalendar>";
    send("MKCALENDAR", url, body, {}, [url, done](const Reply &reply) { done(reply, url); });
}

// The callback gets an error or the properties. As in discoverAt, the entry is found by its path,
// or taken as it is when it is the only one.
void Client::calendarState(const QUrl &calendar,
                           std::function<void(const QString &, const Properties &)> done)
{
    const QByteArray body =
        propfindBody("<d:resourcetype/><d:sync-token/><cs:getctag/><d:supported-report-set/>");
    propfind(calendar, 0, body, [done](const Reply &reply, const Multistatus &ms, const QString &error) {
        if (!error.isEmpty())
            return done(error, {});
        const QString own = withoutTrailingSlash(reply.url.path());
        for (const Response &r : ms.responses)
            if (withoutTrailingSlash(hrefPath(reply.url, r.href)) == own || ms.responses.size() == 1)
                return done({}, r.found);
        done(QStringLiteral("the server did not describe the calendar"), {});
    });
}

namespace
{
// Members of a listing, the calendar itself and sub-collections left out.
Listing membersOf(const QUrl &calendar, const Multistatus &ms, bool withRemoved)
{
    Listing listing;
    listing.syncToken = ms.syncToken;
    const QString own = withoutTrailingSlash(calendar.path());
    for (const Response &r : ms.responses) {
        const QString path = hrefPath(calendar, r.href);
        if (withoutTrailingSlash(path) == own || r.found.collection)
            continue;
        // This must come before the ETag test below: a removed member has no ETag and would be
        // skipped there, so its removal would go unnoticed.
        if (withRemoved && r.status == 404) {
            listing.removed.append(path);
            continue;
        }
        if (r.found.etag.isEmpty() && !r.found.hasCalendarData)
            continue; // reported without what was asked: nothing to go on
        listing.members.append(Member{path, r.found.etag, r.found.calendarData, r.found.hasCalendarData});
    }
    return listing;
}
} // namespace

void Client::listMembers(const QUrl &calendar, std::function<void(const Listing &)> done)
{
    propfind(calendar, 1, propfindBody("<d:resourcetype/><d:getetag/>"),
             [calendar, done](const Reply &, const Multistatus &ms, const QString &error) {
                 if (!error.isEmpty()) {
                     Listing failed;
                     failed.error = error;
                     return done(failed);
                 }
                 // A full listing reports no removals; a member that is gone shows only by its
                 // absence.
                 done(membersOf(calendar, ms, false));
             });
}

void Client::syncCollection(const QUrl &calendar, const QString &token,
                            std::function<void(const Listing &)> done)
{
    const QByteArray body = kXmlHead + "<d:sync-collection" + kNamespaces + "><d:sync-token>" +
                            xmlEscaped(token) +
                            "</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop>"
                            "</d:sync-collection>";
    send("REPORT", calendar, body, {{"Depth", "0"}}, [this, calendar, token, done](const Reply &reply) {
        Listing listing;
        const int s = reply.status;
        // Statuses from 400 to 599 count as a refusal of the report, save 401, 500 and 503, which
        // stay plain errors. A 403 sets tokenRefused when a token was sent, and a 501 sets
        // notOffered when none was. The error text is set as well, so callers must look at the two
        // flags before it.
        if (reply.error.isEmpty() && s != 401 && s != 207 && s >= 400 && s < 600 && s != 500 && s != 503) {
            // Refused as a request, not as a failure: the caller has another way.
            (token.isEmpty() ? listing.notOffered : listing.tokenRefused) = true;
            listing.error = statusText(s);
            return done(listing);
        }
        listing.error = reply.problem();
        if (listing.error.isEmpty() && reply.status != 207)
            listing.error = QStringLiteral("the server answered %1 to a sync report").arg(reply.status);
        if (!listing.error.isEmpty())
            return done(listing);
        parse(reply.body, [calendar, done](const Multistatus &ms, const QString &error) {
            Listing parsed;
            if (error.isEmpty()) {
                parsed = membersOf(calendar, ms, true);
                // Without a new token the next sync would have no point to start from, so the
                // answer counts as failed even if it lists members.
                if (parsed.syncToken.isEmpty())
                    parsed.error = QStringLiteral("the server's sync report holds no new token");
            } else {
                parsed.error = error;
            }
            done(parsed);
        });
    });
}

// Asks for all the paths in one request, whose whole reply must fit within maxReplyBytes; callers
// split long lists. A path the server answers with 404 comes back in removed.
void Client::multiget(const QUrl &calendar, const QStringList &paths,
                      std::function<void(const Listing &)> done)
{
    QByteArray body =
        kXmlHead + "<c:calendar-multiget" + kNamespaces + "><d:prop><d:getetag/><c:calendar-data/></d:prop>";
    for (const QString &path : paths) {
        // Member paths are kept decoded, so QUrl encodes them again: "/cal/a b.ics" is sent as
        // "/cal/a%20b.ics".
        QUrl u;
        u.setPath(path);
        body += "<d:href>" + xmlEscaped(u.path(QUrl::FullyEncoded)) + "</d:href>";
    }
    body += "</c:calendar-multiget>";
    send("REPORT", calendar, body, {{"Depth", "1"}}, [this, calendar, done](const Reply &reply) {
        Listing listing;
        listing.error = reply.problem();
        if (listing.error.isEmpty() && reply.status != 207)
            listing.error = QStringLiteral("the server answered %1 to a multiget report").arg(reply.status);
        if (!listing.error.isEmpty())
            return done(listing);
        parse(reply.body, [calendar, done](const Multistatus &ms, const QString &error) {
            Listing parsed;
            if (error.isEmpty())
                parsed = membersOf(calendar, ms, true);
            parsed.error = error;
            done(parsed);
        });
    });
}

// Each write is conditional. If-None-Match with * lets the server create but not overwrite, and
// If-Match lets it replace only the version with that ETag. When the condition fails the server
// answers 412 and leaves the resource as it was.
void Client::put(const QUrl &url, const QByteArray &text, const QString &ifMatch, Done done)
{
    QList<QPair<QByteArray, QByteArray>> headers = {{"Content-Type", "text/calendar; charset=utf-8"}};
    if (ifMatch.isEmpty())
        headers.append(qMakePair(QByteArray("If-None-Match"), QByteArray("*")));
    else
        headers.append(qMakePair(QByteArray("If-Match"), ifMatch.toLatin1()));
    send("PUT", url, text, headers, std::move(done));
}

// The ETag ties the deletion to the version last seen: a resource changed since then is kept and
// answered with 412.
void Client::remove(const QUrl &url, const QString &ifMatch, Done done)
{
    send("DELETE", url, {}, {{"If-Match", ifMatch.toLatin1()}}, std::move(done));
}
} // namespace Dav
