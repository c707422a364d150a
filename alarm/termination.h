#pragma once

#include <functional>

class QObject;

// Runs onSignal on the event loop when the program is asked to end (SIGTERM,
// SIGHUP at logout, SIGINT), so the alarm can still end its player and remove
// its sound file instead of leaving both behind.
void OnTerminationRequest(QObject *context, std::function<void()> onSignal);
