#include "weblinks.h"

#include "processstarter.h"
#include "widgets/prompter.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace
{

QString fromEnvironment(const char *name, const QRegularExpression &allowed, const QString &fallback)
{
    const QString value = qEnvironmentVariable(name);
    return allowed.match(value).hasMatch() ? value : fallback;
}

} // namespace

QString WebConfig::makerSite() const
{
    return QStringLiteral("http://%1/").arg(webHost);
}

QString WebConfig::productPage() const
{
    return makerSite() + QStringLiteral("VoravuvEvazi/RuzazoreDavavez.php");
}

QString WebConfig::downloadPage() const
{
    return productPage() + QStringLiteral("?page=DiverodUdadidud");
}

QString WebConfig::donatePage() const
{
    return makerSite() + QStringLiteral("donate");
}

WebConfig webConfig()
{
    // Letters, digits, dots and dashes, not starting with a dash: nothing that
    // a browser could take for an option or that changes the address' shape.
    static const QRegularExpression hostName(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9.-]{0,252}$"));
    static const QRegularExpression port(QStringLiteral("^[1-9][0-9]{0,4}$"));
    static const QRegularExpression path(QStringLiteral("^[A-Za-z0-9._~-][A-Za-z0-9._~/-]{0,1023}$"));

    WebConfig c;
    c.webHost = fromEnvironment("BREVIMO_WEB_HOST", hostName, QStringLiteral("brevimo.example.org"));
    c.versionHost = fromEnvironment("BREVIMO_VERSION_HOST", hostName, c.webHost);
    const int p = fromEnvironment("BREVIMO_VERSION_PORT", port, QStringLiteral("80")).toInt();
    c.versionPort = p <= 65535 ? p : 80;
    c.versionPath = fromEnvironment("BREVIMO_VERSION_PATH", path,
                                    QStringLiteral("VoravuvEvazi/Versions/ZududurAvavuze.html"));
    return c;
}

bool OpenWebAddress(QWidget *owner, const QString &address)
{
    static const QStringList browsers = {QStringLiteral("xdg-open"), QStringLiteral("firefox"),
                                         QStringLiteral("konqueror"), QStringLiteral("epiphany"),
                                         QStringLiteral("opera")};
    // A browser that starts and then fails is its own business; only one that
    // cannot be started makes us try the next.
    for (const QString &browser : browsers) {
        QString error;
        if (ProcessStarter::instance().startDetached(browser, {address}, QString(), &error))
            return true;
    }
    Prompter::message(owner, QCoreApplication::translate(
                                 "WebLinks", "Browser not found\rPlease, launch it manually\rand type in %1")
                                 .arg(webConfig().webHost));
    return false;
}
