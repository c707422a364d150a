#pragma once

#include <QObject>
#include <QRect>

class QWidget;
class StepTimer;

// "Fade": the window rises from the foot of its place in the corner, growing
// step by step to its full height. Runs on its timer, so clicks and the
// one-second tick go on between steps.
class FadeEffect : public QObject
{
    Q_OBJECT

public:
    // Height taken off the window before it starts to grow.
    static constexpr int kShrink = 33;

    FadeEffect(QWidget *window, StepTimer *timer, QObject *parent = nullptr);

    // target: where the window stands in the corner, at its full height. The
    // window grows with its foot on target's foot, over as many steps as target
    // is high, with durationMs shared out over them (cut to whole ms).
    void start(const QRect &target, int durationMs);
    // The corner moved (the frame became known, a panel came or went): the
    // rest of the growth goes there.
    void setTarget(const QRect &target);
    // The alarm stopped: the window goes to the corner with the height it reached.
    void cancel();

    bool isRunning() const { return running; }
    int stepCount() const { return steps; }
    int stepsDone() const { return done; }
    int stepMs() const { return pauseMs; }
    // The window's height after step (0: before the first).
    int heightAfter(int step) const;

signals:
    void finished();

private:
    void step();
    void finish();
    void applyHeight(int height);

    QWidget *window;
    StepTimer *timer;
    QRect target;
    bool running = false;
    int steps = 0;
    int done = 0;
    int pauseMs = 0;
    int startHeight = 0;
};
