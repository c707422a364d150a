#pragma once

#include "domain/alarm.h"

#include <QList>
#include <QTimer>

#include <functional>

// Alarms that ring after their time wait here for their turn: after a long
// sleep many can be late at once, and each gets its own window, but the
// windows start a few per second rather than all in the same instant.
class LateRingQueue
{
public:
    // Time between two starts.
    static constexpr int kIntervalMs = 300;

    explicit LateRingQueue(std::function<void(const TAlarm &)> ring);

    // The first waiting alarm rings at the next pass of the event loop, so a
    // ring queued during start-up sees the settings read at the first show.
    void enqueue(const TAlarm &alarm);
    qsizetype waiting() const { return m_waiting.size(); }

private:
    void ringNext();

    std::function<void(const TAlarm &)> m_ring;
    QList<TAlarm> m_waiting;
    QTimer m_timer;
};
