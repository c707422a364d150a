#include "updater.h"
#include "weblinks.h"

#include "processstarter.h"
#include "widgets/prompter.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace
{

int &updatersCount()
{
    static int count = 0;
    return count;
}

std::chrono::milliseconds &limit()
{
    // The server is asked only when the user presses the button; a server that
    // never answers, or answers a byte at a time, should not leave it hanging.
    static std::chrono::milliseconds value{30000};
    return value;
}

constexpr int MaxUpdaters = 2;

QString tooLong()
{
    return QCoreApplication::translate("TUpdater", "Reply too long");
}

QString timedOut()
{
    return QCoreApplication::translate("TUpdater", "No complete answer from the server within %1 seconds")
        .arg(QString::number(limit().count() / 1000.0));
}

QString errorText(QNetworkReply *reply)
{
    // A status is the error only when the server sent an error status; a
    // transfer that broke after "200 OK" failed for its own reason.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || status.toInt() < 400)
        return reply->errorString();
    // The missing page has one fixed text whatever the server calls it.
    if (status.toInt() == 404)
        return QStringLiteral("404 Not Found");
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    return reason.isEmpty() ? QString::number(status.toInt())
                            : QStringLiteral("%1 %2").arg(status.toInt()).arg(reason);
}

} // namespace

std::unique_ptr<TUpdater> TUpdater::NewUpdater(QWidget *owner)
{
    if (updatersCount() >= MaxUpdaters) {
        Prompter::message(owner, tr("Max Updaters created"));
        return nullptr;
    }
    return std::unique_ptr<TUpdater>(new TUpdater(owner));
}

int TUpdater::UpdatersCount()
{
    return updatersCount();
}

std::chrono::milliseconds TUpdater::timeLimit()
{
    return limit();
}

void TUpdater::setTimeLimit(std::chrono::milliseconds value)
{
    limit() = value;
}

QString TUpdater::shownLine(const QString &reply)
{
    qsizetype end = 0;
    while (end < reply.size() && reply[end] != QLatin1Char('\n') && reply[end] != QLatin1Char('\r'))
        ++end;
    QString line = reply.left(end);
    bool cut = end < reply.size();
    if (line.size() > MaxShownChars) {
        // Never half a surrogate pair.
        line.truncate(line[MaxShownChars - 1].isHighSurrogate() ? MaxShownChars - 1 : MaxShownChars);
        cut = true;
    }
    for (QChar &c : line)
        if (!c.isPrint() && !c.isSurrogate())
            c = QChar::ReplacementCharacter;
    if (cut)
        line += QChar(0x2026);
    return line;
}

TUpdater::TUpdater(QWidget *owner) : m_owner(owner), m_port(webConfig().versionPort)
{
    ++updatersCount();
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { fail(timedOut()); });
}

TUpdater::~TUpdater()
{
    --updatersCount();
    if (m_reply) {
        // Gone before its answer: nobody is told.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void TUpdater::GetPage(const QString &host, int port, const QString &path, PageHandler done)
{
    const QUrl address(QStringLiteral("http://%1:%2/%3").arg(host).arg(port).arg(path));
    QNetworkRequest request(address);
    m_done = std::move(done);
    m_body.clear();
    m_error.clear();
    m_reply = m_httpClient.get(request);
    // Held back beyond this, the reply waits in the socket, not in memory.
    m_reply->setReadBufferSize(MaxReplyBytes + 1);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > MaxReplyBytes)
            fail(tooLong());
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &TUpdater::readSome);
    // Queued: an abort from inside the reply's own signals ends here later, on
    // a clean stack, since the end may show a message box.
    connect(m_reply, &QNetworkReply::finished, this, &TUpdater::finish, Qt::QueuedConnection);
    m_deadline.start(limit());
}

void TUpdater::readSome()
{
    if (!m_reply || !m_error.isEmpty())
        return;
    m_body += m_reply->read(MaxReplyBytes + 1 - m_body.size());
    if (m_body.size() > MaxReplyBytes)
        fail(tooLong());
}

void TUpdater::fail(const QString &error)
{
    if (!m_reply || !m_error.isEmpty())
        return;
    m_error = error;
    // Ends in finished(), which reports m_error rather than the abort.
    m_reply->abort();
}

void TUpdater::finish()
{
    if (!m_reply)
        return;
    m_deadline.stop();
    readSome();
    QString error = m_error;
    if (error.isEmpty() && m_reply->error() != QNetworkReply::NoError)
        error = errorText(m_reply);
    m_reply->disconnect(this);
    m_reply->deleteLater();
    m_reply = nullptr;
    endRequest(error.isEmpty() ? QString::fromUtf8(m_body) : QString(), error);
}

void TUpdater::endRequest(const QString &body, const QString &error)
{
    m_body.clear();
    // The handler may end this updater; nothing of it is touched afterwards.
    const PageHandler done = std::exchange(m_done, {});
    if (!error.isEmpty()) {
        const QString prefix = error == QLatin1String("404 Not Found")
                                   ? tr("Server Down. Retry later. Error : ")
                                   : tr("You are Offline. Connect to internet and retry. Error : ");
        const QPointer<TUpdater> self(this);
        Prompter::message(m_owner, prefix + error, QMessageBox::Information);
        if (!self)
            return;
    }
    if (done)
        done(body);
}

void TUpdater::CheckVersion(const QString &downloadPage, const QString &versionPath,
                            const QString &versionHost, const QString &version, std::function<void()> done)
{
    GetPage(versionHost, m_port, versionPath,
            [owner = m_owner, downloadPage, version, done = std::move(done)](const QString &body) {
                const auto end = [&done] {
                    if (done)
                        done();
                };
                if (body.isEmpty())
                    return end();
                if (body == version) {
                    Prompter::message(owner, tr("No updates found."));
                    return end();
                }
                const auto answer = Prompter::question(
                    owner, tr("Update Found. Version :%1\rUpdate Now ?").arg(shownLine(body)),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, QMessageBox::NoIcon);
                if (answer == QMessageBox::Yes) {
                    QString error;
                    if (!ProcessStarter::instance().startDetached(QStringLiteral("firefox"), {downloadPage},
                                                                  QString(), &error))
                        Prompter::message(owner, error + tr("\rUnable to start firefox"));
                }
                end();
            });
}
