/*
 * Grows a window upward from a fixed foot, one step per timer timeout. start() takes the step
 * count from the target's height and makes the first step at once; step() goes on until the count
 * is reached. Both that last step and cancel() end in finish(), which stops the timer before
 * emitting finished().
 */
#include "effects/fadeeffect.h"

#include "effects/steptimer.h"

#include <QWidget>

#include <algorithm>

FadeEffect::FadeEffect(QWidget *window, StepTimer *timer, QObject *parent)
    : QObject(parent), window(window), timer(timer)
{
    connect(timer, &StepTimer::timeout, this, &FadeEffect::step);
}

void FadeEffect::start(const QRect &targetRect, int durationMs)
{
    if (running)
        return;
    target = targetRect;
    steps = target.height();
    done = 0;
    if (steps <= 0 || durationMs <= 0) {
        emit finished();
        return;
    }
    pauseMs = durationMs / steps;
    startHeight = std::max(1, target.height() - kShrink);
    running = true;
    applyHeight(startHeight);
    step();
    // A one-step target has already finished inside step(); starting the timer then would leave it
    // ticking.
    if (running)
        timer->start(pauseMs);
}

int FadeEffect::heightAfter(int step) const
{
    // Spread evenly over the steps, so the window is whole exactly at the end
    // and never taller than its place.
    const int growth = target.height() - startHeight;
    // For a target 133 high, growth is 33 over 133 steps: step 4 still gives 100, step 5 gives
    // 101.
    return startHeight + (steps > 0 ? growth * std::clamp(step, 0, steps) / steps : growth);
}

void FadeEffect::applyHeight(int height)
{
    // The foot stays where the window's foot belongs, so it rises into view.
    const int bottom = target.y() + target.height();
    window->setGeometry(target.x(), bottom - height, window->width(), height);
}

void FadeEffect::setTarget(const QRect &targetRect)
{
    if (!running) {
        target = targetRect;
        return;
    }
    // Only the position is taken over, because steps and startHeight were derived from the old
    // size.
    target.moveTopLeft(targetRect.topLeft());
    applyHeight(window->height());
}

void FadeEffect::step()
{
    if (!running)
        return;
    applyHeight(heightAfter(++done));
    if (done >= steps)
        finish();
}

void FadeEffect::cancel()
{
    if (!running)
        return;
    window->setGeometry(target.x(), target.y(), window->width(), window->height());
    finish();
}

void FadeEffect::finish()
{
    running = false;
    timer->stop();
    emit finished();
}
