#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;
class StepTimer;

// "Fade": the window rises from the screen's bottom edge, one pixel of height per
// step. Runs on its timer, so clicks and the one-second tick go on between steps.
class FadeEffect : public QObject
{
    Q_OBJECT

public:
    // Height taken off the window before it starts to grow.
    static constexpr int kShrink = 33;

    FadeEffect(QWidget *window, StepTimer *timer, QObject *parent = nullptr);

    // targetTop: where the window's top would stand in the corner; the distance
    // from it to the screen's bottom edge is the number of steps, and durationMs
    // shared out over them (cut to whole ms) is the pause between steps.
    void start(int targetTop, int durationMs, const QRect &screen, QPoint corner);
    // The alarm stopped: the window goes to the corner with the height it reached.
    void cancel();

    bool isRunning() const { return running; }
    int stepCount() const { return steps; }
    int stepsDone() const { return done; }
    int stepMs() const { return pauseMs; }

signals:
    void finished();

private:
    void step();
    void finish();

    QWidget *window;
    StepTimer *timer;
    QRect screen;
    QPoint corner;
    bool running = false;
    int steps = 0;
    int done = 0;
    int pauseMs = 0;
};
