#pragma once

#include <QColor>
#include <QPoint>

#include <optional>

class QWidget;

// Sends the requests Qt has queued for the window system now. An opacity step otherwise waits
// for the next event, and the window jumps instead of pulsing.
void flushWindowSystem();

// Makes the window's caption really empty: left to itself, the window system shows the
// program's name for an empty title. Call once the window exists on screen.
void clearCaption(QWidget *window);

// Where the window system says the window's client area stands on the screen, asked
// of the X server itself (Qt keeps the place it asked for where a window manager
// moved the window without telling); empty where it cannot tell.
std::optional<QPoint> windowSystemPosition(QWidget *window);

// Whether a window manager has taken the shown window in hand: given it a state (WM_STATE)
// and shown it. Until then it stands where it asked, whatever the manager will do.
// False where it cannot tell.
bool takenByWindowManager(QWidget *window);

// Has the window system fill the window with colour as it shows it, before the program's first
// paint: a compositor otherwise shows whatever the new window's memory holds (black through
// XWayland) until then. Creates the native window if need be; call before showing.
void fillBeforePainting(QWidget *window, const QColor &colour);
