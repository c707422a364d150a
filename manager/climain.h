#pragma once

// `brevimo COMMAND ...`: does the job without a display and returns the exit
// status. A manager running on the folder does it; otherwise the folder's
// alarms file is changed under the folder's lock.
int RunCommandLine(int argc, char *argv[]);
