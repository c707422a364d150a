#pragma once

class QWidget;

// Sends the requests Qt has queued for the window system now. An opacity step otherwise waits
// for the next event, and the window jumps instead of pulsing.
void flushWindowSystem();

// Makes the window's caption really empty: left to itself, the window system shows the
// program's name for an empty title. Call once the window exists on screen.
void clearCaption(QWidget *window);
