#pragma once

#include <QObject>

#include <functional>

class QTimer;

// A repeating timer the window and its effects run on. Tests put in one they
// fire by hand, so effects are stepped without waiting for the clock.
class StepTimer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;

signals:
    void timeout();
};

// Makes the timer called name (its objectName) owned by parent.
using StepTimerFactory = std::function<StepTimer *(QObject *parent, const QString &name)>;

// The real clock-driven timers.
StepTimer *makeClockTimer(QObject *parent, const QString &name);
