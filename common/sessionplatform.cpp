#include "sessionplatform.h"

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

bool SessionPlatform::applyDefault(Program program, const Session &session)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return false;
    const QByteArray platform = choose(program, session);
    if (platform.isEmpty())
        return false;
    qputenv("QT_QPA_PLATFORM", platform);
    return true;
}
