#pragma once

#include "domain/clock.h"

#include <QObject>

#include <memory>
#include <optional>

// Wakes the launcher at the moment the next alarm is due and at no other time,
// so a manager that waits costs nothing. Moments are local wall-clock times:
// a change of the clock or of the time zone moves them, and is told apart.
class WakeUp : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Replaces any earlier arming; nothing puts it to sleep until armed again.
    // A moment already past wakes at once.
    virtual void armAt(std::optional<Moment> moment) = 0;
    virtual std::optional<Moment> armedAt() const = 0;

signals:
    // The armed moment came (the coarse kind also wakes on the way to it).
    void woke();
    // The clock was set (a user, NTP, a resume) or the time zone changed: what
    // is due must be decided again and the moment armed anew.
    void clockChanged();
};

// The local moment as milliseconds since 1970 UTC, by the time zone in force now.
qint64 MomentToEpochMs(Moment moment);

// Milliseconds a coarse wake-up sleeps at most: a clock change it cannot see
// is noticed within this.
inline constexpr int kCoarseWakeUpCapMs = 60000;

// The Linux kind: a timerfd on the real-time clock, cancelled when the clock is
// set, plus a watch on /etc for a new /etc/localtime. Nothing where timerfd is missing.
std::unique_ptr<WakeUp> MakeTimerFdWakeUp(QObject *parent = nullptr);
// The portable kind: a timer that never sleeps longer than the cap.
std::unique_ptr<WakeUp> MakeCoarseWakeUp(QObject *parent = nullptr);
// The best this system has.
std::unique_ptr<WakeUp> MakeSystemWakeUp(QObject *parent = nullptr);
