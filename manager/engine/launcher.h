#pragma once

#include "domain/alarm.h"
#include "domain/clock.h"
#include "scheduler/duetest.h"
#include "scheduler/latequeue.h"
#include "store/settingsfile.h"

#include <QObject>
#include <QProperty>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class AlarmBook;

// Rings the book's alarms at their time. It keeps the clock's watch and the
// queue of late rings, asks the scheduler's rules what is due, starts each
// alarm window and tells the book what rang. The window only hears of it.
class Launcher : public QObject
{
    Q_OBJECT

public:
    // settings: the settings in force, read at each decision.
    Launcher(AlarmBook &book, std::function<Settings()> settings, QObject *parent = nullptr);

    // Start-up: decides over the alarms passed while the manager was not
    // running; late rings wait in the queue. True when any alarm changed
    // (the caller writes the file once).
    bool startUp(Moment now);
    // Watches from the first tick after a start at now.
    void watchFrom(Moment now);

    // One look at the clock: rings what is due, moves on what passed, and
    // saves what changed.
    void tick();

    // The watch runs while any alarm is switched on.
    void followActive();
    void start();
    void stop();
    // Stopped and started again, as after every change of the list: the
    // watch goes on from the previous tick.
    void restart();
    bool isActive() const { return m_timer->isActive(); }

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
    void timerSwitched();
    void watchChanged() { m_watchStale = true; }

    AlarmBook &m_book;
    std::function<Settings()> m_settings;
    QTimer *m_timer;
    QPropertyNotifier m_timerWatch;
    // The moment of the previous tick; unset while the timer is off, since no
    // alarm was watched then.
    std::optional<Moment> m_lastTick;
    // The earliest start the tick watches for, worked out again by the next
    // tick after the book changed.
    std::optional<Moment> m_watchedStart;
    bool m_watchStale = true;
    LateRingQueue m_lateRings{[this](const TAlarm &alarm) { ringQueued(alarm); }};
};
