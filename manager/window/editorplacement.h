#pragma once

#include <QRect>

// Where the main window goes when the editor widens it: it grows to the
// right while there is room, else to the left (its right edge stays), else it
// is moved just inside the area. `narrow` is the window's frame, `extra` the
// width the editor adds, `area` the screen's available area.
QRect WidenedFrame(const QRect &narrow, int extra, const QRect &area);
