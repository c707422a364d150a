/*
 * Implements StepTimer over a QTimer whose timeout it relays, and makes such timers with a given
 * object name.
 */
#include "effects/steptimer.h"

#include <QTimer>

namespace
{

class ClockTimer : public StepTimer
{
public:
    explicit ClockTimer(QObject *parent) : StepTimer(parent), timer(this)
    {
        connect(&timer, &QTimer::timeout, this, &StepTimer::timeout);
    }
    void start(int intervalMs) override { timer.start(intervalMs); }
    void stop() override { timer.stop(); }
    bool isActive() const override { return timer.isActive(); }
    int interval() const override { return timer.interval(); }

private:
    // Member and child at once: it is destroyed before the QObject base, so the base no longer
    // finds it to delete.
    QTimer timer;
};

} // namespace

StepTimer *makeClockTimer(QObject *parent, const QString &name)
{
    auto *timer = new ClockTimer(parent);
    timer->setObjectName(name);
    return timer;
}
