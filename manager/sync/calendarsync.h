#pragma once

#include "sync/davclient.h"
#include "sync/reconcile.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace Sync
{
struct Outcome {
    // Empty when every step went through. Changes and state are good to apply even when a write failed:
    // what was not written is written at the next sync.
    QString error;
    QString untrustedFingerprint;
    // To apply to the local alarms, in order.
    QList<LocalChange> changes;
    // To save once the changes are applied; unchanged when the sync failed before writing anything.
    State state;
    QStringList problems;
    QStringList conflicts;
    int written = 0;
    int deleted = 0;
    int requests = 0;
    // The server refused the account's user name or password.
    bool passwordRefused = false;
    // The local alarms as the calendar now has them; meaningful when the sync went through.
    QList<LocalAlarm> local;
};

// One sync of the local alarms with the calendar named in the state: list what changed there, fetch it,
// decide, write. Never waits: the answer comes through `done` from the event loop.
// The caller applies outcome.changes to its alarms (skipping an alarm changed here since the run began,
// which the next sync then writes), then saves outcome.state with writeState. A state belongs to one
// calendar: choosing another starts from an empty State.
class CalendarSync : public QObject
{
public:
    explicit CalendarSync(Dav::Client *client, QObject *parent = nullptr);
    ~CalendarSync() override;

    using Done = std::function<void(const Outcome &)>;
    // `localAsSynced`: the local alarms are those the last sync with `state` ended with. When the
    // calendar has not changed either, nothing is read, decided or written.
    void run(const QList<LocalAlarm> &local, const State &state, Done done, bool localAsSynced = false);
    bool running() const { return static_cast<bool>(m_done); }

    // Called between deciding and writing: lets a test change the calendar at the worst moment.
    void setBeforeWrites(std::function<void()> hook) { m_beforeWrites = std::move(hook); }

    // Resources asked for in one multiget.
    static constexpr int kBatch = 100;
    // Writes in flight at once.
    static constexpr int kParallelWrites = 6;
    // A write refused because the resource changed leads to a fresh read; this many times at most.
    static constexpr int kMaxRounds = 3;

private:
    // The client may outlive this sync: its answers then go nowhere.
    template <typename F> auto guarded(F f)
    {
        return [self = QPointer<CalendarSync>(this), f](const auto &answer) {
            if (self)
                f(answer);
        };
    }
    void startRound();
    void listed(const Dav::Listing &listing, bool fromSyncReport);
    void fetchNext();
    void decide();
    void writeNext();
    void written(int index, const Dav::Reply &reply);
    void end(const QString &error = QString());

    Dav::Client *m_client;
    Done m_done;
    QList<LocalAlarm> m_local;
    State m_state;
    Outcome m_outcome;
    QUrl m_calendar;
    int m_round = 0;
    int m_startRequests = 0;
    int m_startRefused = 0;
    bool m_localAsSynced = false;
    // The round's view of the server.
    QString m_newToken;
    QList<RemoteResource> m_remote;
    QStringList m_toFetch;
    QList<Write> m_writes;
    QList<Entry> m_entries;
    int m_nextWrite = 0;
    int m_writesOpen = 0;
    bool m_conflictOnWrite = false;
    std::function<void()> m_beforeWrites;
};

// The local alarms once the changes are applied.
void applyChanges(QList<LocalAlarm> &local, const QList<LocalChange> &changes);
// Whether `local` holds exactly the alarms of `synced`, in any order.
bool sameAlarms(const QList<LocalAlarm> &local, const QList<LocalAlarm> &synced);

// The state kept at `path` for `calendar`. One kept for another calendar is set aside: the first sync with
// `calendar` merges both sides afresh.
bool readStateFor(const QString &path, const QString &calendar, State *state, QString *error);
// The state a sync ended with, with when it ran and how it went.
State stateAfter(const Outcome &outcome);
bool writeStateAfter(const QString &path, const Outcome &outcome, QString *error);
// The same resources, token and last line: what the file must keep. When a sync ran is not.
bool sameKeptState(const State &a, const State &b);
} // namespace Sync
