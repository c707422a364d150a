#pragma once

#include <QString>

class QWidget;

// The web addresses the manager opens or asks. Fixed in the program; the
// environment may override the hosts and the version page (tests point them at
// a local server):
//   BREVIMO_WEB_HOST      the maker's web host        (default brevimo.example.org)
//   BREVIMO_VERSION_HOST  host of the version page    (default: the maker's web host)
//   BREVIMO_VERSION_PORT  its port                    (default 80)
//   BREVIMO_VERSION_PATH  its path, without leading / (default VoravuvEvazi/Versions/ZududurAvavuze.html)
// An override that is not a plain host name, port or path is ignored.
struct WebConfig {
    QString webHost;
    QString versionHost;
    int versionPort = 80;
    QString versionPath;

    QString makerSite() const;    // the maker's web host, root path
    QString productPage() const;  // the product page on it
    QString downloadPage() const; // where a newer version is fetched
    QString donatePage() const;

    static QString gccPage() { return QStringLiteral("https://gcc.gnu.org/"); }
    static QString cmakePage() { return QStringLiteral("https://cmake.org/"); }
    static QString qtPage() { return QStringLiteral("https://www.qt.io/"); }
};

WebConfig webConfig();

// Opens address in the first browser that can be started ("xdg-open",
// "firefox", "konqueror", "epiphany", "opera"), without waiting for it; tells
// the user when none can. Returns whether one was started. owner is the parent
// of the message box.
bool OpenWebAddress(QWidget *owner, const QString &address);
