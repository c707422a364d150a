/*
 * Swings a window's opacity on timer timeouts. start() resets value and direction, step() moves
 * value by one and turns at either bound, and stop() restores full opacity.
 */
#include "effects/phantomeffect.h"

#include "effects/steptimer.h"
#include "placement/windowsystem.h"

#include <QWidget>

PhantomEffect::PhantomEffect(QWidget *window, StepTimer *timer, QObject *parent)
    : QObject(parent), window(window), timer(timer)
{
    connect(timer, &StepTimer::timeout, this, &PhantomEffect::step);
}

void PhantomEffect::start()
{
    running = true;
    goingDown = true;
    apply(kHigh);
    step();
    timer->start(kStepMs);
}

void PhantomEffect::step()
{
    if (!running)
        return;
    if (goingDown) {
        apply(value - 1);
        // From 225 down to 103 is 122 steps, at 15 ms each about 1.8 seconds one way.
        if (value <= kLow)
            goingDown = false;
    } else {
        apply(value + 1);
        if (value >= kHigh)
            goingDown = true;
    }
}

void PhantomEffect::stop()
{
    running = false;
    timer->stop();
    apply(kOpaque);
}

void PhantomEffect::apply(int opacity)
{
    value = opacity;
    window->setWindowOpacity(opacity / 255.0);
    flushWindowSystem();
}
