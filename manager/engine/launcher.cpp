#include "launcher.h"

#include "alarmbook.h"
#include "domain/datetimetext.h"
#include "processstarter.h"
#include "scheduler/launchcommand.h"

#include <QCoreApplication>

namespace
{
// The window's words: its translations name them.
QString windowText(const char *text)
{
    return QCoreApplication::translate("TMainForm", text);
}
} // namespace

Launcher::Launcher(AlarmBook &book, std::function<Settings()> settings, QObject *parent)
    : QObject(parent), m_book(book), m_settings(std::move(settings)), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("launchalarmTimer"));
    m_timer->setInterval(300);
    // A coarse timer may come up to 5 % late; the tick keeps to its 300 ms.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &Launcher::tick);
    m_timerWatch = m_timer->bindableActive().addNotifier([this] { timerSwitched(); });
    // Whatever changes the book, the next tick looks at the alarms again.
    connect(&m_book, &AlarmBook::added, this, &Launcher::watchChanged);
    connect(&m_book, &AlarmBook::removed, this, &Launcher::watchChanged);
    connect(&m_book, &AlarmBook::changed, this, &Launcher::watchChanged);
    connect(&m_book, &AlarmBook::reset, this, &Launcher::watchChanged);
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
    // The first tick takes over exactly where start-up left off.
    m_lastTick = StartUpPreviousTick(now);
    m_timer->start();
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

void Launcher::followActive()
{
    if (!m_book.anyActive())
        m_timer->stop();
    else if (!m_timer->isActive())
        m_timer->start();
}

void Launcher::start()
{
    m_timer->start();
}

void Launcher::stop()
{
    m_timer->stop();
}

void Launcher::restart()
{
    m_timer->stop();
    m_timer->start();
}

void Launcher::timerSwitched()
{
    if (m_timer->isActive()) {
        if (!m_lastTick)
            m_lastTick = Clock::now();
        return;
    }
    // A rebuild of the list stops the timer and starts it again at once; only
    // a timer still off when the event loop comes back stops the watch.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_timer->isActive())
                m_lastTick.reset();
        },
        Qt::QueuedConnection);
}
