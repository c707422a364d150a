#include "latequeue.h"

LateRingQueue::LateRingQueue(std::function<void(const TAlarm &)> ring) : m_ring(std::move(ring))
{
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { ringNext(); });
}

void LateRingQueue::enqueue(const TAlarm &alarm)
{
    m_waiting << alarm;
    if (!m_timer.isActive())
        m_timer.start(0);
}

void LateRingQueue::ringNext()
{
    if (m_waiting.isEmpty()) {
        m_timer.stop();
        return;
    }
    // Taken off first: the ring may show a box that runs the event loop.
    const TAlarm alarm = m_waiting.takeFirst();
    // Runs on once more after the last ring, so one queued right after it waits its turn too.
    if (m_timer.interval() != kIntervalMs)
        m_timer.start(kIntervalMs);
    m_ring(alarm);
}
