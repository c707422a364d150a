#pragma once

#include <QByteArray>

// Which of Qt's window system platforms a program asks for in the user's
// session. Only a default: a platform the user chose (QT_QPA_PLATFORM) always
// wins. Each choice names a second platform, so a missing plugin never stops
// the program.
namespace SessionPlatform
{

enum class Program { Manager, AlarmWindow };

struct Session {
    // A Wayland compositor to connect to (WAYLAND_DISPLAY, or XDG_SESSION_TYPE=wayland).
    bool wayland = false;
    // An X server to connect to (DISPLAY): X11 itself, or XWayland in a Wayland session.
    bool x11 = false;
    // The compositor offers the layer-shell protocol (sway and other wlroots desktops).
    bool layerShell = false;
};

// The session as the environment tells it; layerShell is left for the caller to find out.
Session fromEnvironment();

// The QT_QPA_PLATFORM value for program in session; empty: leave Qt to its own choice.
QByteArray choose(Program program, const Session &session);

// In a folder that carries its own Qt (a qt.conf beside the program), forgets the plugin
// paths the environment names, so only the folder's plugins are loaded. Call before the
// application object exists; applyDefault() calls it.
void keepToCarriedQt();

// Sets QT_QPA_PLATFORM to choose()'s value unless the user has set it. Call before
// the application object exists. True when it was set here: unset it once Qt has
// read it, so the programs started from this one make their own choice.
bool applyDefault(Program program, const Session &session);

} // namespace SessionPlatform
