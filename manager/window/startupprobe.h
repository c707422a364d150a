#pragma once

class QWidget;

// For the start-up benchmark: with BREVIMO_STARTUP_PROBE=<ms> set, prints the
// time from process start to the first showing of the window, then ends the
// program <ms> later without the shutdown steps (nothing is written).
namespace StartupProbe
{
void watch(QWidget *mainWindow);
}
