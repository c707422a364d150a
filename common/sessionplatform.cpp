#include "sessionplatform.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

SessionPlatform::Session SessionPlatform::fromEnvironment()
{
    Session s;
    s.wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
    s.x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    return s;
}

QByteArray SessionPlatform::choose(Program program, const Session &session)
{
    // On X11 Qt already picks xcb; nothing to say.
    if (!session.wayland)
        return {};
    if (program == Program::Manager) {
        // Through XWayland the window system reports a minimised window and
        // honours the centred start and the editor keeping the window on the
        // screen; the tray icon goes over D-Bus either way.
        return session.x11 ? QByteArrayLiteral("xcb;wayland") : QByteArrayLiteral("wayland;xcb");
    }
    // A layer surface is the only corner a wlroots compositor gives a client.
    if (session.layerShell)
        return QByteArrayLiteral("wayland;xcb");
    // GNOME and KDE place an XWayland window where it asks to be.
    if (session.x11)
        return QByteArrayLiteral("xcb;wayland");
    return QByteArrayLiteral("wayland;xcb");
}

void SessionPlatform::keepToCarriedQt()
{
    // A folder that carries its own Qt says so with a qt.conf beside the program. Plugins from
    // another Qt (a path the user's session sets for its own Qt) may refuse to load, or load
    // and crash; the folder's own are the ones that fit.
    const QString program = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (program.isEmpty() ||
        !QFileInfo::exists(QFileInfo(program).absolutePath() + QStringLiteral("/qt.conf")))
        return;
    qunsetenv("QT_PLUGIN_PATH");
    qunsetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
}

bool SessionPlatform::applyDefault(Program program, const Session &session)
{
    keepToCarriedQt();
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return false;
    const QByteArray platform = choose(program, session);
    if (platform.isEmpty())
        return false;
    qputenv("QT_QPA_PLATFORM", platform);
    return true;
}
