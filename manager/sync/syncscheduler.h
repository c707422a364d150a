#pragma once

#include "sync/calendarsync.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace Sync
{
// When to sync: at start, a little after each change, every few minutes, and less often while the server
// is unreachable. It knows nothing of where the alarms live: `run` does one sync and answers with its
// outcome, `log` takes the lines for the user's log. The timer is the only thing that waits; a sync
// never blocks anything.
class Scheduler : public QObject
{
public:
    using Milliseconds = std::chrono::milliseconds;
    // Starts one sync; `done` is called once, later, with how it went.
    using Run = std::function<void(std::function<void(const Outcome &)> done)>;
    using Log = std::function<void(const QString &line)>;
    // A steady clock; tests pass their own and call poll() after moving it.
    using Now = std::function<Milliseconds()>;

    struct Timing {
        // Changes made in a burst (an edit, then another) go in one sync.
        Milliseconds afterChange{std::chrono::seconds(5)};
        Milliseconds interval{std::chrono::minutes(5)};
        // The first retry after a failure; each further one waits twice as long, up to longestPause.
        Milliseconds firstRetry{std::chrono::seconds(30)};
        Milliseconds longestPause{std::chrono::minutes(15)};
    };

    Scheduler(Run run, Log log, Now now = {}, QObject *parent = nullptr);

    void setTiming(const Timing &timing);
    const Timing &timing() const { return m_timing; }

    // Starts syncing: the first sync comes at once.
    void start();
    // No sync starts any more; one running ends on its own and is applied by `run`.
    void stop();
    bool active() const { return m_active; }
    // An alarm changed here: a sync follows shortly.
    void alarmsChanged();
    // The user asked: a sync now, or as soon as the running one ends.
    void syncNow();

    bool syncing() const { return m_syncing; }
    // When the next sync is due on the steady clock; nothing while stopped or while one runs.
    std::optional<Milliseconds> nextDue() const;
    // Failures in a row; 0 while the server answers.
    int failures() const { return m_failures; }
    // How the last sync went, for the user: empty error when it went through.
    const std::optional<Outcome> &lastOutcome() const { return m_last; }

    // Starts the sync when it is due. The timer calls it; a test calls it after moving its clock.
    void poll();

private:
    Milliseconds now() const;
    void dueAt(Milliseconds when);
    void finished(const Outcome &outcome);
    void arm();

    Run m_run;
    Log m_log;
    Now m_now;
    Timing m_timing;
    QTimer m_timer;
    bool m_active = false;
    bool m_syncing = false;
    // Something changed, or the user asked, while a sync ran: another follows it.
    bool m_again = false;
    std::optional<Milliseconds> m_due;
    int m_failures = 0;
    std::optional<Outcome> m_last;
};
// A Scheduler::Run over alarms kept elsewhere: `local` gives them with their ids when a sync starts, `apply`
// takes the outcome (its changes, skipping an alarm changed here since; the next sync writes that one).
// The state is read from `statePath` once and kept; the file is written, with when the sync ran and how it
// went, only when what it keeps changes (not for a sync that found nothing to do). A state kept for another
// calendar is set aside: the first sync with `calendar` merges both sides afresh.
Scheduler::Run syncRun(Dav::Client *client, const QString &calendar, const QString &statePath,
                       std::function<QList<LocalAlarm>()> local, std::function<void(const Outcome &)> apply);
} // namespace Sync
