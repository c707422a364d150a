#include "launcher.h"

#include "alarmbook.h"
#include "domain/calendar.h"
#include "domain/datetimetext.h"
#include "processstarter.h"
#include "scheduler/launchcommand.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QScopeGuard>

#include <cmath>

namespace
{
std::function<std::unique_ptr<WakeUp>()> &wakeUpMaker()
{
    static std::function<std::unique_ptr<WakeUp>()> maker;
    return maker;
}

// How soon after a decision a repeating alarm still at a start already
// reached is caught up: the look after a ring that the tick used to give.
constexpr qint64 kCatchUpAfterMs = 300;

// The earliest start of a switched-on alarm not reached at `after`: the next
// moment anything can be due. A one-time start already reached and left (a
// window that could not start) is not waited for again; a repeating one is
// caught up a moment later.
std::optional<Moment> NextDue(const AlarmList &alarms, Moment after)
{
    std::optional<Moment> next;
    for (const TAlarm &alarm : alarms) {
        Moment start = alarm.DateStart();
        if (!alarm.Active() || std::isnan(start))
            continue;
        if (Reached(start, after)) {
            if (!alarm.Repeats())
                continue;
            start = AddMilliseconds(after, kCatchUpAfterMs);
        }
        if (!next || start < *next)
            next = start;
    }
    return next;
}

// The window's words: its translations name them.
QString windowText(const char *text)
{
    return QCoreApplication::translate("TMainForm", text);
}
} // namespace

void Launcher::setWakeUpMaker(std::function<std::unique_ptr<WakeUp>()> maker)
{
    wakeUpMaker() = std::move(maker);
}

Launcher::Launcher(AlarmBook &book, std::function<Settings()> settings, std::unique_ptr<WakeUp> wakeUp,
                   QObject *parent)
    : QObject(parent), m_book(book), m_settings(std::move(settings)), m_wakeUp(std::move(wakeUp))
{
    if (!m_wakeUp)
        m_wakeUp = wakeUpMaker() ? wakeUpMaker()() : MakeSystemWakeUp();
    m_wakeUp->setParent(nullptr);
    connect(m_wakeUp.get(), &WakeUp::woke, this, &Launcher::woken);
    // Late within the limit, missed beyond it, never twice: the same rules at once.
    connect(m_wakeUp.get(), &WakeUp::clockChanged, this, &Launcher::tick);
    m_rearm.setSingleShot(true);
    m_rearm.setInterval(0);
    connect(&m_rearm, &QTimer::timeout, this, &Launcher::rearm);
    connect(&m_book, &AlarmBook::added, this, &Launcher::bookChanged);
    connect(&m_book, &AlarmBook::removed, this, &Launcher::bookChanged);
    connect(&m_book, &AlarmBook::changed, this, &Launcher::bookChanged);
    connect(&m_book, &AlarmBook::reset, this, &Launcher::bookChanged);
}

void Launcher::bookChanged()
{
    m_watchStale = true;
    const Moment now = Clock::now();
    const std::optional<Moment> armed = m_wakeUp->armedAt();
    // Before the armed moment's early allowance nothing was due: a change now
    // counts from now, as a tick just before it would have.
    if (!armed || !Reached(*armed, now))
        m_lastTick = now;
    if (!m_rearm.isActive())
        m_rearm.start();
}

std::optional<Moment> Launcher::armedAt()
{
    if (m_rearm.isActive()) {
        m_rearm.stop();
        rearm();
    }
    return m_armed;
}

void Launcher::woken()
{
    m_parked = m_armed && !Reached(*m_armed, Clock::now()) &&
               MomentToEpochMs(*m_armed) <= QDateTime::currentMSecsSinceEpoch();
    tick();
}

void Launcher::rearm()
{
    if (m_stopped) {
        m_armed.reset();
        m_wakeUp->armAt(std::nullopt);
        return;
    }
    const Moment now = Clock::now();
    const std::optional<Moment> next = NextDue(m_book.alarms(), m_lastTick.value_or(now));
    if (!next) {
        // Nothing watched: switched on later, an alarm counts from then.
        m_lastTick.reset();
    } else if (!m_lastTick) {
        m_lastTick = now;
    }
    if (m_parked && next == m_armed)
        return;
    m_parked = false;
    m_armed = next;
    m_wakeUp->armAt(next);
}

bool Launcher::startUp(Moment now)
{
    const qint32 lateLimit = m_settings().RingLateMinutes;
    bool changed = false;
    for (int row = 0; row < m_book.size(); ++row) {
        const TickDecision decision = DecideAtStartUp(m_book.at(row), now, lateLimit);
        switch (decision.action) {
        case TickAction::None:
            break;
        case TickAction::CatchUp:
            changed |= m_book.catchUp(m_book.uidAt(row), now);
            break;
        default:
            // Rung through the queue, after the settings of the first show are read.
            changed |= passAlarm(row, decision, now);
        }
    }
    return changed;
}

void Launcher::watchFrom(Moment now)
{
    // The first decision takes over exactly where start-up left off.
    m_lastTick = StartUpPreviousTick(now);
    rearm();
}

void Launcher::tick()
{
    const Moment now = Clock::now();
    // A first tick without a previous one watches from now on.
    const Moment previous = m_lastTick.value_or(now);
    m_lastTick = now;
    // While nothing is due the tick looks at one moment, not at every alarm.
    if (m_watchStale) {
        m_watchedStart = EarliestWatchedStart(m_book.alarms());
        m_watchStale = false;
    }
    // Woken a little early, or by the clock: the moment is armed anew either way.
    const auto rearmAfter = qScopeGuard([this] { m_rearm.start(); });
    if (!TickMayAct(m_watchedStart, now))
        return;
    // Whatever this tick rings or moves, the next one looks again.
    m_watchStale = true;
    const qint32 lateLimit = m_settings().RingLateMinutes;
    const int rows = m_book.size();

    // Boxes wait until every alarm of the tick is done: a modal box runs the
    // event loop, and a tick inside it would find this one's alarms half handled.
    QStringList messages;
    const auto save = [&] {
        emit moved();
        const AlarmsFileResult saved = m_book.save();
        if (!saved.ok)
            messages << saved.message;
    };

    for (int row = 0; row < rows && row < m_book.size(); ++row) {
        const TickDecision decision = DecideTick(m_book.at(row), previous, now, lateLimit);
        const QString uid = m_book.uidAt(row);
        if (decision.action == TickAction::None)
            continue;
        if (decision.action == TickAction::CatchUp) {
            // Passed without ringing (its window failed to start, or it was
            // set in the past): move it to its next occurrence.
            if (m_book.change(uid, [now](TAlarm &a) { return a.CatchUp(now); })) {
                save();
                m_book.log(AlarmUpdatedLine(m_book.at(row).Title()));
            }
            continue;
        }
        if (decision.action == TickAction::FireLate || decision.action == TickAction::Miss) {
            if (passAlarm(row, decision, now))
                save();
            continue;
        }

        QString message;
        if (!ringAlarm(m_book.at(row), now, &message)) {
            // Left as it is; the other alarms of this tick still ring.
            messages << message;
            continue;
        }
        if (!m_book.at(row).Repeats())
            emit switchingOff(row);
        // A switched-off alarm is written at once: it must not ring again after a restart.
        m_book.rang(uid);
        save();
        emit rang(row);
    }

    // One failed write per rung alarm says the same thing: once is enough.
    messages.removeDuplicates();
    if (!messages.isEmpty())
        emit failed(messages.join(QLatin1Char('\r')));
}

bool Launcher::ringAlarm(const TAlarm &alarm, Moment now, QString *message)
{
    const LaunchCommand command =
        BuildLaunchCommand(alarm, m_book.appDir(), m_settings().HideHints, now, SoundFileExists(alarm));
    for (const QString &line : command.logLines)
        m_book.log(line);
    QString error;
    if (ProcessStarter::instance().startDetached(command.program, command.arguments, QString(), &error))
        return true;
    m_book.log(windowText(QT_TRANSLATE_NOOP("TMainForm", "° %1: Alarm \"%2\" could not ring: %3"))
                   .arg(DateTimeToText(now), alarm.Title(), error));
    *message = error +
               windowText(QT_TRANSLATE_NOOP(
                              "TMainForm", "\rImpossible to start the alarm window \"%1\" for alarm \"%2\"."))
                   .arg(command.program, alarm.Title());
    return false;
}

bool Launcher::passAlarm(int row, const TickDecision &decision, Moment now)
{
    const TAlarm alarm = m_book.at(row);
    const QString uid = m_book.uidAt(row);
    if (decision.action == TickAction::FireLate) {
        m_book.log(RangLateLine(alarm.Title(), decision.occurrence, now));
        // The alarm as it is now: title, sound and note do not change below.
        m_lateRings.enqueue(alarm);
    } else if (decision.action == TickAction::Fire) {
        m_lateRings.enqueue(alarm);
    }

    if (alarm.Repeats()) {
        const bool moved = m_book.change(uid, [&decision, now](TAlarm &a) {
            return decision.action == TickAction::Fire ? (a.Advance(), true) : a.CatchUp(now);
        });
        if (moved)
            m_book.log(AlarmUpdatedLine(m_book.at(row).Title()));
        return moved;
    }
    if (decision.action == TickAction::Miss)
        m_book.log(MissedLine(alarm.Title(), alarm.DateStart()));
    emit switchingOff(row);
    // Switched off and saved: once rung or given up, it never rings again.
    m_book.change(uid, [](TAlarm &a) { SetAlarmActive(a, false); });
    return true;
}

void Launcher::ringQueued(const TAlarm &alarm)
{
    QString message;
    if (!ringAlarm(alarm, Clock::now(), &message))
        emit lateRingFailed(message);
}

void Launcher::stop()
{
    m_stopped = true;
    m_rearm.stop();
    m_armed.reset();
    m_wakeUp->armAt(std::nullopt);
}
