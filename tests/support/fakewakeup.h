#pragma once

#include "domain/clock.h"
#include "scheduler/wakeup.h"

#include <QTimer>

// Wakes by the fake clock: a moment armed that the clock has reached wakes at
// the next pass of the event loop; a later one waits for fire(). Tests move the
// clock and fire, or tell of a clock set with setClock().
class FakeWakeUp final : public WakeUp
{
public:
    void armAt(std::optional<Moment> moment) override
    {
        m_moment = moment;
        ++armings;
        if (moment && *moment <= Clock::now())
            QTimer::singleShot(0, this, [this] { fire(); });
    }
    std::optional<Moment> armedAt() const override { return m_moment; }

    void fire()
    {
        if (m_moment && *m_moment <= Clock::now())
            emit woke();
    }
    void setClock() { emit clockChanged(); }

    int armings = 0;

private:
    std::optional<Moment> m_moment;
};
