#include "updater.h"
#include "weblinks.h"

#include "scheduler/processstarter.h"
#include "window/prompter.h"

#include <QEventLoop>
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

constexpr int MaxUpdaters = 2;
// The server is asked only when the user presses the button; a server that
// never answers should not leave the check hanging for good.
constexpr int TransferTimeoutMs = 30000;

QString errorText(QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Nothing but the transfer time-out cancels a request here.
    if (reply->error() == QNetworkReply::OperationCanceledError)
        return QStringLiteral("No answer from the server within %1 seconds").arg(TransferTimeoutMs / 1000);
    if (!status.isValid())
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
        Prompter::message(owner, QStringLiteral("Max Updaters created"));
        return nullptr;
    }
    return std::unique_ptr<TUpdater>(new TUpdater(owner));
}

int TUpdater::UpdatersCount()
{
    return updatersCount();
}

TUpdater::TUpdater(QWidget *owner) : m_owner(owner), m_port(webConfig().versionPort)
{
    ++updatersCount();
}

TUpdater::~TUpdater()
{
    --updatersCount();
}

QString TUpdater::GetPage(const QString &host, int port, const QString &path)
{
    const QUrl address(QStringLiteral("http://%1:%2/%3").arg(host).arg(port).arg(path));
    QNetworkRequest request(address);
    request.setTransferTimeout(TransferTimeoutMs);
    std::unique_ptr<QNetworkReply> reply(m_httpClient.get(request));

    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The loop also ends when the application quits; then nobody waits for an answer.
    if (!reply->isFinished()) {
        reply->abort();
        return {};
    }
    if (reply->error() != QNetworkReply::NoError) {
        const QString error = errorText(reply.get());
        const QString prefix =
            error == QLatin1String("404 Not Found")
                ? QStringLiteral("Server Down. Retry later. Error : ")
                : QStringLiteral("You are Offline. Connect to internet and retry. Error : ");
        Prompter::message(m_owner, prefix + error, QMessageBox::Information);
        return {};
    }
    return QString::fromUtf8(reply->readAll());
}

void TUpdater::CheckVersion(const QString &downloadPage, const QString &versionPath,
                            const QString &versionHost, const QString &version)
{
    const QString body = GetPage(versionHost, m_port, versionPath);
    if (body.isEmpty())
        return;
    if (body == version) {
        Prompter::message(m_owner, QStringLiteral("No updates found."));
        return;
    }
    const auto answer = Prompter::question(
        m_owner, QStringLiteral("Update Found. Version :") + body + QStringLiteral("\rUpdate Now ?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, QMessageBox::NoIcon);
    if (answer != QMessageBox::Yes)
        return;
    QString error;
    if (!ProcessStarter::instance().startDetached(QStringLiteral("firefox"), {downloadPage}, QString(),
                                                  &error))
        Prompter::message(m_owner, error + QStringLiteral("\rUnable to start firefox"));
}
