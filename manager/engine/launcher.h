#pragma once

#include "domain/alarm.h"
#include "domain/clock.h"
#include "scheduler/duetest.h"
#include "scheduler/latequeue.h"
#include "scheduler/wakeup.h"
#include "store/settingsfile.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class AlarmBook;

// Rings the book's alarms at their time. It keeps the clock's watch and the
// queue of late rings, asks the scheduler's rules what is due, starts each
// alarm window and tells the book what rang. The window only hears of it.
// It sleeps until the earliest start of a switched-on alarm, armed anew after
// every change of the book; a clock set or a new time zone decides at once.
// With no alarm switched on nothing is armed at all.
class Launcher : public QObject
{
    Q_OBJECT

public:
    // settings: the settings in force, read at each decision. wakeUp: what
    // wakes it (the system's best when none is given).
    Launcher(AlarmBook &book, std::function<Settings()> settings, std::unique_ptr<WakeUp> wakeUp = {},
             QObject *parent = nullptr);
    // What a launcher made without a wake-up of its own uses; tests put a
    // fake one that follows the fake clock. An empty function restores the system's.
    static void setWakeUpMaker(std::function<std::unique_ptr<WakeUp>()> maker);

    // Start-up: decides over the alarms passed while the manager was not
    // running; late rings wait in the queue. True when any alarm changed
    // (the caller writes the file once).
    bool startUp(Moment now);
    // Watches from the first tick after a start at now.
    void watchFrom(Moment now);

    // One look at the clock: rings what is due, moves on what passed, and
    // saves what changed.
    void tick();

    // Nothing rings after this (the shutdown).
    void stop();
    // The moment it sleeps until, after the changes so far; nothing while no
    // alarm is switched on.
    std::optional<Moment> armedAt();

signals:
    // A one-time alarm at row is about to be switched off (rung or given up).
    void switchingOff(int row);
    // The alarm at row rang on time and changed.
    void rang(int row);
    // Alarms moved on or switched off: the list shows them anew.
    void moved();
    // Failed starts and writes of one tick, told once after it.
    void failed(const QString &message);
    // A late ring whose window did not start.
    void lateRingFailed(const QString &message);

private:
    bool ringAlarm(const TAlarm &alarm, Moment now, QString *message);
    bool passAlarm(int row, const TickDecision &decision, Moment now);
    void ringQueued(const TAlarm &alarm);
    // The book changed at now: nothing armed before it was due yet, so the
    // watch has seen everything up to now; the moment is armed anew.
    void bookChanged();
    void rearm();
    void woken();

    AlarmBook &m_book;
    std::function<Settings()> m_settings;
    std::unique_ptr<WakeUp> m_wakeUp;
    // Changes come in bursts (all switched on, a tick's rings): one arming after them.
    QTimer m_rearm;
    bool m_stopped = false;
    std::optional<Moment> m_armed;
    // Woken at a moment the system's clock passed and the manager's clock
    // (Clock::now, which may be set apart from it) did not: the same moment
    // is not armed again, or it would wake at once over and over.
    bool m_parked = false;
    // The moment every decision has been made up to; unset while nothing was
    // watched (no alarm switched on).
    std::optional<Moment> m_lastTick;
    // The earliest start the tick watches for, worked out again by the next
    // tick after the book changed.
    std::optional<Moment> m_watchedStart;
    bool m_watchStale = true;
    LateRingQueue m_lateRings{[this](const TAlarm &alarm) { ringQueued(alarm); }};
};
