/*
 * Decides when a sync runs, and wraps one whole sync as the function it runs. The next moment is
 * held in m_due: arm() sets the timer for it, poll() starts the run once it has come, and
 * finished() sets the next one from the outcome. m_syncing keeps runs from overlapping, and
 * requests made during one are remembered in m_again. syncRun builds such a run: it loads the
 * saved state, gives it with the local alarms to CalendarSync, applies the outcome and then saves
 * the new state.
 */
#include "sync/syncscheduler.h"

#include "sync/syncstate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace Sync
{
namespace
{
// Counts from the first call, so values compare only within one run of the program; changes to the
// system clock do not move them.
Scheduler::Milliseconds steadyNow()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return Scheduler::Milliseconds(clock.elapsed());
}
} // namespace

Scheduler::Scheduler(Run run, Log log, Now now, QObject *parent)
    : QObject(parent), m_run(std::move(run)), m_log(std::move(log)), m_now(now ? std::move(now) : steadyNow)
{
    m_timer.setSingleShot(true);
    // Minutes apart: a coarse timer lets the system gather wake-ups.
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Scheduler::poll);
}

Scheduler::Milliseconds Scheduler::now() const
{
    return m_now();
}

void Scheduler::setTiming(const Timing &timing)
{
    m_timing = timing;
    // A shorter interval pulls a waiting sync closer, a longer one does not delay it: due in 4
    // minutes, an interval of 1 makes it 1 and an interval of 10 leaves it at 4. A retry pause
    // stays as it was.
    if (m_active && !m_syncing && m_failures == 0 && m_due)
        m_due = std::min(*m_due, now() + m_timing.interval);
    arm();
}

void Scheduler::start()
{
    if (m_active)
        return;
    m_active = true;
    m_failures = 0;
    m_due = now();
    arm();
    // From the event loop, like any later sync: the caller finishes what it was doing first.
    QTimer::singleShot(0, this, &Scheduler::poll);
}

void Scheduler::stop()
{
    // m_syncing stays set while a run is under way; if still stopped by then, finished() records
    // the outcome but schedules nothing.
    m_active = false;
    m_again = false;
    m_due.reset();
    m_timer.stop();
}

void Scheduler::alarmsChanged()
{
    if (!m_active)
        return;
    if (m_syncing) {
        m_again = true;
        return;
    }
    // While the server is away the change waits for the next retry, not for its own one.
    if (m_failures == 0)
        dueAt(now() + m_timing.afterChange);
}

void Scheduler::syncNow()
{
    if (!m_active)
        return;
    if (m_syncing) {
        m_again = true;
        return;
    }
    // This cuts a retry pause short but keeps m_failures, so another failure still lengthens the
    // pause.
    m_due = now();
    poll();
}

std::optional<Scheduler::Milliseconds> Scheduler::nextDue() const
{
    if (!m_active || m_syncing)
        return std::nullopt;
    return m_due;
}

void Scheduler::dueAt(Milliseconds when)
{
    // The earlier moment wins, so a burst of changes does not keep pushing the sync back.
    m_due = m_due ? std::min(*m_due, when) : when;
    arm();
}

void Scheduler::arm()
{
    if (!m_active || m_syncing || !m_due) {
        m_timer.stop();
        return;
    }
    const auto wait = std::max(Milliseconds(0), *m_due - now());
    m_timer.start(wait);
}

void Scheduler::poll()
{
    // A coarse timer may fire a little early; arm() then waits for the rest.
    if (!m_active || m_syncing || !m_due || now() < *m_due) {
        arm();
        return;
    }
    m_syncing = true;
    // Cleared before m_run: syncRun reads the alarms inside it, so only later changes need another
    // sync.
    m_again = false;
    m_due.reset();
    m_timer.stop();
    // A run may outlive the scheduler; its answer is then dropped.
    m_run([self = QPointer<Scheduler>(this)](const Outcome &outcome) {
        if (self)
            self->finished(outcome);
    });
}

void Scheduler::finished(const Outcome &outcome)
{
    m_syncing = false;
    m_last = outcome;
    if (!outcome.error.isEmpty()) {
        // One line per outage: the retries that fail the same way say nothing new.
        if (m_failures == 0 && m_log)
            m_log(QCoreApplication::translate("Sync::Scheduler",
                                              "° Calendar sync failed: %1. Trying again, less and less often")
                      .arg(outcome.error));
        ++m_failures;
        // With the default timing the pauses are 30 s, 60, 120, 240, 480, then 900, as 960 is over
        // the limit. The loop stops at the limit, so a long outage cannot overflow the pause.
        auto pause = m_timing.firstRetry;
        for (int i = 1; i < m_failures && pause < m_timing.longestPause; ++i)
            pause *= 2;
        pause = std::min(pause, m_timing.longestPause);
        if (!m_active)
            return;
        // What changed meanwhile goes with the retry.
        m_due = now() + pause;
        m_again = false;
        arm();
        return;
    }
    if (m_failures > 0 && m_log)
        m_log(QCoreApplication::translate("Sync::Scheduler", "° Calendar sync works again"));
    m_failures = 0;
    if (!m_active)
        return;
    m_due = now() + (m_again ? m_timing.afterChange : m_timing.interval);
    m_again = false;
    arm();
}

Scheduler::Run syncRun(Dav::Client *client, const QString &calendar, const QString &statePath,
                       std::function<QList<LocalAlarm>()> local, std::function<void(const Outcome &)> apply)
{
    // Read once, written when it changes: an idle sync touches no file.
    struct Memory {
        std::optional<State> state;
        // The local alarms the last sync that went through ended with.
        std::optional<QList<LocalAlarm>> synced;
    };
    auto memory = std::make_shared<Memory>();
    return [client = QPointer<Dav::Client>(client), calendar, statePath, local = std::move(local),
            apply = std::move(apply), memory](std::function<void(const Outcome &)> done) {
        QString error;
        if (client && !memory->state) {
            State read;
            if (readStateFor(statePath, calendar, &read, &error))
                memory->state = std::move(read);
        }
        if (!client || !memory->state) {
            Outcome failed;
            failed.error = client ? error : QStringLiteral("no calendar account");
            // Later, from the event loop, like every other answer.
            QTimer::singleShot(0, [done, failed] { done(failed); });
            return;
        }
        const QList<LocalAlarm> alarms = local();
        // False on the first run and after a sync that failed, as synced is then empty.
        const bool asSynced = memory->synced && sameAlarms(alarms, *memory->synced);
        auto *sync = new CalendarSync(client);
        sync->run(
            alarms, *memory->state,
            [sync, statePath, apply, done, memory](const Outcome &outcome) {
                // Applied before the state is saved: an interruption in between leaves the older
                // state on disk, rather than one that records changes the alarms never got.
                apply(outcome);
                Outcome told = outcome;
                const State after = stateAfter(outcome);
                QString why;
                if (sameKeptState(after, *memory->state) || writeState(statePath, after, &why)) {
                    memory->state = after;
                    memory->synced = outcome.error.isEmpty() ? std::optional(outcome.local) : std::nullopt;
                } else {
                    // Read again next time: the file is the state's only safe copy.
                    memory->state.reset();
                    memory->synced.reset();
                    // The sync's own error is told in preference to the write's.
                    if (told.error.isEmpty())
                        told.error = QStringLiteral("the sync state could not be written (%1)").arg(why);
                }
                sync->deleteLater();
                done(told);
            },
            asSynced);
    };
}
} // namespace Sync
