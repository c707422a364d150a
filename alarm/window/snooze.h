#pragma once

#include <QString>
#include <qnamespace.h>

#include <array>

// Putting a ringing alarm off: the lengths offered and what the window's keys do.
namespace Snooze
{

// The lengths offered, in minutes, in the order the menu lists them.
inline constexpr std::array<int, 5> kMinutes{1, 5, 10, 15, 30};
// The length the S key gives.
inline constexpr int kKeyMinutes = 5;
inline constexpr int kMinuteMs = 60 * 1000;

// "Snooze 1 minute", "Snooze 5 minutes".
QString menuText(int minutes);

// The line the bar's hint gains, pointing at the right-click menu.
QString hintLine();

enum class KeyAction { None, Snooze, BarClick, Close };

// What a key pressed on the alarm window does; stopped: it rings no more.
// Keys held with Ctrl, Alt or Meta belong to the desktop, not to the window.
KeyAction keyAction(int key, Qt::KeyboardModifiers modifiers, bool stopped);

} // namespace Snooze
