#pragma once

class TMainForm;

// For the start-up benchmark: with BREVIMO_STARTUP_PROBE=<ms> set, prints the
// time from process start to the first showing of the window and to the list
// being in with the launcher armed, then ends the program <ms> after both
// without the shutdown steps (nothing is written). With BREVIMO_STARTUP_GAPS
// set too, also the event loop's largest gap from the first show until the
// list is in and painted.
namespace StartupProbe
{
void watch(TMainForm *mainWindow);
}
