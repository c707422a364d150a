/*
 * Raises a window from the screen's bottom edge, adding one pixel of height per timer timeout.
 * start() fixes the screen, corner and step count and makes the first step itself; the last step()
 * or a cancel() goes through finish(), which stops the timer and emits finished().
 */
#include "fadeeffect.h"

#include "steptimer.h"

#include <QWidget>

#include <algorithm>

FadeEffect::FadeEffect(QWidget *window, StepTimer *timer, QObject *parent)
    : QObject(parent), window(window), timer(timer)
{
    connect(timer, &StepTimer::timeout, this, &FadeEffect::step);
}

void FadeEffect::start(int targetTop, int durationMs, const QRect &screenRect, QPoint cornerPos)
{
    if (running)
        return;
    screen = screenRect;
    corner = cornerPos;
    const int bottom = screen.y() + screen.height();
    steps = bottom - targetTop;
    done = 0;
    if (steps <= 0 || durationMs <= 0) {
        emit finished();
        return;
    }
    // With the bottom at 1080 and targetTop 900 there are 180 steps; 2000 ms then gives 11 ms
    // each.
    pauseMs = durationMs / steps;
    running = true;
    // The window's lower edge stays on the screen's bottom edge while it grows,
    // so it rises into view instead of growing below the screen.
    const int height = std::max(1, window->height() - kShrink);
    window->setGeometry(corner.x(), bottom - height, window->width(), height);
    step();
    if (running)
        timer->start(pauseMs);
}

void FadeEffect::step()
{
    if (!running)
        return;
    // Read back from the window, so growth continues from whatever height it has now.
    const int height = window->height() + 1;
    const int bottom = screen.y() + screen.height();
    window->setGeometry(corner.x(), bottom - height, window->width(), height);
    if (++done >= steps)
        finish();
}

void FadeEffect::cancel()
{
    if (!running)
        return;
    window->setGeometry(corner.x(), corner.y(), window->width(), window->height());
    finish();
}

void FadeEffect::finish()
{
    running = false;
    timer->stop();
    emit finished();
}
