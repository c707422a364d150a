#pragma once

#include <QObject>

class QWidget;
class StepTimer;

// "Phantom": the window's opacity swings between kHigh and kLow, one unit per
// step, until the alarm stops; then it is opaque again.
class PhantomEffect : public QObject
{
    Q_OBJECT

public:
    static constexpr int kOpaque = 255;
    static constexpr int kHigh = 225;
    static constexpr int kLow = 103;
    static constexpr int kStepMs = 15;

    PhantomEffect(QWidget *window, StepTimer *timer, QObject *parent = nullptr);

    // Starts afresh at kHigh, going down, even when already running.
    void start();
    void stop();

    bool isRunning() const { return running; }
    int opacity() const { return value; }

private:
    void step();
    void apply(int opacity);

    QWidget *window;
    StepTimer *timer;
    bool running = false;
    bool goingDown = true;
    int value = kOpaque;
};
