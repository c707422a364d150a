/*
 * Brings a list of alarms and one calendar collection into step, in rounds. A round lists the
 * collection, fetches the texts of resources whose ETag is new or missing, lets reconcile decide,
 * applies its changes to the local list and sends its writes. Control passes through the client's
 * callbacks from startRound to listed, fetchNext, decide, writeNext and written, and comes
 * together in end, which starts another round or hands the Outcome to the caller's Done. The steps
 * share the member lists, so one sync runs at a time. The free functions apply, compare and store
 * what a sync leaves behind.
 */
#include "sync/calendarsync.h"

#include "domain/clock.h"
#include "sync/syncstate.h"

#include <QHash>
#include <QTimer>
#include <QUuid>

namespace Sync
{
namespace
{
QString newUid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The calendar holds what the state knows of it, each resource with the same ETag.
bool unchanged(const QHash<QString, QString> &etags, const QList<Entry> &entries)
{
    // The loop below walks only the entries, so a resource new on the server shows up only through
    // the differing count.
    if (etags.size() != entries.size())
        return false;
    return std::all_of(entries.cbegin(), entries.cend(), [&](const Entry &e) {
        const auto it = etags.constFind(e.path);
        return it != etags.cend() && !e.etag.isEmpty() && *it == e.etag;
    });
}
} // namespace

// Matches by uid. Removing a uid that is not in the list does nothing; any other kind replaces the
// alarm or appends it when the uid is new.
void applyChanges(QList<LocalAlarm> &local, const QList<LocalChange> &changes)
{
    for (const LocalChange &c : changes) {
        const auto it =
            std::find_if(local.begin(), local.end(), [&](const LocalAlarm &l) { return l.uid == c.uid; });
        if (c.kind == LocalChange::Remove) {
            if (it != local.end())
                local.erase(it);
        } else if (it != local.end()) {
            it->alarm = c.alarm;
            it->changed = {};
        } else {
            local.append({c.uid, c.alarm, {}});
        }
    }
}

// The order of the lists does not matter. The hash points into synced, which must stay as it is
// until the comparison ends.
bool sameAlarms(const QList<LocalAlarm> &local, const QList<LocalAlarm> &synced)
{
    if (local.size() != synced.size())
        return false;
    QHash<QString, const TAlarm *> byUid;
    byUid.reserve(synced.size());
    for (const LocalAlarm &s : synced)
        byUid.insert(s.uid, &s.alarm);
    // Two synced alarms with one uid collapse into one hash entry, so the sizes differ and the
    // answer is false.
    if (byUid.size() != synced.size())
        return false;
    return std::all_of(local.cbegin(), local.cend(), [&](const LocalAlarm &l) {
        const TAlarm *s = byUid.value(l.uid);
        return s && *s == l.alarm;
    });
}

bool readStateFor(const QString &path, const QString &calendar, State *state, QString *error)
{
    if (!readState(path, state, error))
        return false;
    // The token and ETags of one calendar mean nothing for another, so a change of calendar starts
    // from an empty state. That still counts as a successful read.
    if (state->calendar != calendar)
        *state = State{calendar, {}, {}, {}, {}};
    return true;
}

State stateAfter(const Outcome &outcome)
{
    State after = outcome.state;
    after.lastSync = QDateTime::currentDateTimeUtc();
    after.lastError = outcome.error;
    return after;
}

bool writeStateAfter(const QString &path, const Outcome &outcome, QString *error)
{
    return writeState(path, stateAfter(outcome), error);
}

bool sameKeptState(const State &a, const State &b)
{
    // lastSync is left out: states that differ only in the time of the sync count as the same.
    return a.calendar == b.calendar && a.syncToken == b.syncToken && a.lastError == b.lastError &&
           a.entries == b.entries;
}

CalendarSync::CalendarSync(Dav::Client *client, QObject *parent) : QObject(parent), m_client(client) {}

CalendarSync::~CalendarSync() = default;

void CalendarSync::run(const QList<LocalAlarm> &local, const State &state, Done done, bool localAsSynced)
{
    if (running()) {
        // One sync at a time: a second would decide on what the first is still changing.
        QTimer::singleShot(0, this, [done, state] {
            // The caller gets its own state back and the members stay untouched, so the running
            // sync is not disturbed.
            Outcome busy;
            busy.error = QStringLiteral("a sync is already running");
            busy.state = state;
            done(busy);
        });
        return;
    }
    m_done = std::move(done);
    m_local = local;
    m_state = state;
    m_outcome = {};
    m_outcome.state = state;
    m_round = 0;
    m_localAsSynced = localAsSynced;
    // The client's counters run on across syncs, so end subtracts these: 40 requests at the start
    // and 47 at the end report 7.
    m_startRequests = m_client->requestCount();
    m_startRefused = m_client->refusedCount();
    m_calendar = QUrl(state.calendar);
    if (!m_calendar.isValid() || m_calendar.host().isEmpty()) {
        // Later, like every other answer.
        QTimer::singleShot(0, this, [this] { end(QStringLiteral("no calendar is chosen")); });
        return;
    }
    QString path = m_calendar.path();
    if (!path.endsWith(QLatin1Char('/')))
        m_calendar.setPath(path + QLatin1Char('/'));
    startRound();
}

void CalendarSync::startRound()
{
    // Only the round's own lists are reset. m_local, m_state and m_outcome carry over, so a later
    // round builds on what the earlier one did.
    ++m_round;
    m_remote.clear();
    m_toFetch.clear();
    m_writes.clear();
    m_entries.clear();
    m_conflictOnWrite = false;
    m_client->syncCollection(
        m_calendar, m_state.syncToken, guarded([this](const Dav::Listing &listing) {
            if (listing.tokenRefused) {
                // Too old, or from another server: start over with the whole calendar.
                m_state.syncToken.clear();
                m_client->syncCollection(
                    m_calendar, QString(), guarded([this](const Dav::Listing &again) {
                        if (again.notOffered)
                            return m_client->listMembers(
                                m_calendar, guarded([this](const Dav::Listing &l) { listed(l, false); }));
                        listed(again, true);
                    }));
                return;
            }
            if (listing.notOffered)
                return m_client->listMembers(m_calendar,
                                             guarded([this](const Dav::Listing &l) { listed(l, false); }));
            listed(listing, true);
        }));
}

void CalendarSync::listed(const Dav::Listing &listing, bool fromSyncReport)
{
    if (!listing.error.isEmpty())
        return end(listing.error);
    QHash<QString, const Entry *> known;
    for (const Entry &e : std::as_const(m_state.entries))
        known.insert(e.path, &e);
    QHash<QString, QString> etags;
    // With a, b and c known, a report of b changed and c removed leaves a with its old ETag and b
    // with its new one.
    if (fromSyncReport && !m_state.syncToken.isEmpty()) {
        // A report since a token tells only what changed; the rest is as the state knows it.
        for (const Entry &e : std::as_const(m_state.entries))
            etags.insert(e.path, e.etag);
        for (const QString &gone : listing.removed)
            etags.remove(gone);
    }
    for (const Dav::Member &m : listing.members)
        etags.insert(m.path, m.etag);
    // A plain listing brings no token. The empty value makes end clear the stored one, so the next
    // sync asks for the whole calendar.
    m_newToken = fromSyncReport ? listing.syncToken : QString();
    // Holds only in the first round: after that, m_local may already carry changes from reconcile.
    if (m_localAsSynced && m_round == 1 && unchanged(etags, m_state.entries)) {
        // Neither side changed since the last sync: what it ended with stands.
        m_entries = m_state.entries;
        return end();
    }
    for (auto it = etags.cbegin(); it != etags.cend(); ++it) {
        const Entry *e = known.value(it.key());
        RemoteResource r{it.key(), it.value(), std::nullopt};
        // A resource with a known, equal ETag keeps an empty text and is not fetched; a missing
        // ETag proves nothing, so it is.
        if (!e || e->etag != r.etag || r.etag.isEmpty())
            m_toFetch.append(r.path);
        m_remote.append(r);
    }
    fetchNext();
}

void CalendarSync::fetchNext()
{
    if (m_toFetch.isEmpty())
        return decide();
    const QStringList batch = m_toFetch.mid(0, kBatch);
    // Taken off before the request, so a path the server leaves out of its answer is not asked for
    // again in this round; its text stays unset.
    m_toFetch.remove(0, batch.size());
    m_client->multiget(m_calendar, batch, guarded([this](const Dav::Listing &listing) {
                           if (!listing.error.isEmpty())
                               return end(listing.error);
                           QHash<QString, const Dav::Member *> got;
                           for (const Dav::Member &m : listing.members)
                               if (m.hasText)
                                   got.insert(m.path, &m);
                           for (RemoteResource &r : m_remote) {
                               if (const Dav::Member *m = got.value(r.path)) {
                                   r.text = m->text;
                                   // The resource may have changed since the listing; the ETag
                                   // must belong to the text just received.
                                   if (!m->etag.isEmpty())
                                       r.etag = m->etag;
                               }
                           }
                           fetchNext();
                       }));
}

void CalendarSync::decide()
{
    const Plan plan = reconcile(m_local, m_state, m_remote, m_calendar.path(), Clock::now(), newUid);
    m_outcome.changes += plan.changes;
    m_outcome.problems += plan.problems;
    m_outcome.conflicts += plan.conflicts;
    // Applied before any write, so a second round decides on the updated alarms.
    applyChanges(m_local, plan.changes);
    m_entries = plan.entries;
    m_writes = plan.writes;
    m_nextWrite = 0;
    if (m_beforeWrites)
        m_beforeWrites();
    m_writesOpen = 0;
    if (m_writes.isEmpty())
        return end();
    // Starts several chains of writes; written continues a chain with the next one. Calls beyond
    // the number of writes find nothing left to send.
    for (int i = 0; i < kParallelWrites; ++i)
        writeNext();
}

void CalendarSync::writeNext()
{
    if (m_nextWrite >= m_writes.size()) {
        // With two writes open and none left, the first answer lowers the count to 1 and returns;
        // the second reaches 0 and ends the round.
        if (m_writesOpen == 0)
            end();
        return;
    }
    const int index = m_nextWrite++;
    ++m_writesOpen;
    const Write &w = m_writes.at(index);
    QUrl url = m_calendar;
    url.setPath(w.path);
    const auto done = guarded([this, index](const Dav::Reply &reply) { written(index, reply); });
    if (w.kind == Write::Put)
        m_client->put(url, w.text, w.ifMatch, done);
    else
        m_client->remove(url, w.ifMatch, done);
}

void CalendarSync::written(int index, const Dav::Reply &reply)
{
    --m_writesOpen;
    const Write &w = m_writes.at(index);
    // A resource already gone is what the delete wanted, so 404 counts as deleted.
    const bool gone = w.kind == Write::Delete && reply.error.isEmpty() && reply.status == 404;
    if (reply.ok() || gone) {
        if (w.kind == Write::Put) {
            Entry after = w.after;
            // If the reply carries no ETag, the entry keeps an empty one, and the next listing
            // fetches the resource again.
            after.etag = reply.etag;
            m_entries.append(after);
            ++m_outcome.written;
        } else {
            ++m_outcome.deleted;
        }
    } else {
        // After a failed write the entry from before it is kept, so the state does not claim a
        // change the server did not take.
        if (w.before)
            m_entries.append(*w.before);
        // 412 means the resource no longer matches the expected ETag. That asks for another round
        // and is not yet an error; of other failures the first is kept, and the remaining writes
        // still go out.
        if (reply.error.isEmpty() && reply.status == 412)
            m_conflictOnWrite = true;
        else if (m_outcome.error.isEmpty())
            m_outcome.error = reply.problem();
        if (!reply.untrustedFingerprint.isEmpty())
            m_outcome.untrustedFingerprint = reply.untrustedFingerprint;
    }
    writeNext();
}

void CalendarSync::end(const QString &error)
{
    if (!m_done)
        return;
    // An empty error means the listing and decision succeeded, even if single writes failed.
    // Otherwise m_outcome.state stays as given to run, or as the previous round left it.
    const bool listedAndDecided = error.isEmpty();
    if (listedAndDecided) {
        m_state.entries = m_entries;
        if (!m_newToken.isEmpty())
            m_state.syncToken = m_newToken;
        else
            m_state.syncToken.clear();
        // Stored before a new round starts, so that round lists from the new token and entries,
        // and its failure does not lose them.
        m_outcome.state = m_state;
        if (m_conflictOnWrite && m_round < kMaxRounds) {
            // Changed on the server while we wrote: read it afresh and decide again.
            startRound();
            return;
        }
        if (m_conflictOnWrite && m_outcome.error.isEmpty())
            m_outcome.error =
                QStringLiteral("the calendar kept changing during the sync; the rest follows next time");
    } else if (m_outcome.error.isEmpty()) {
        m_outcome.error = error;
    }
    if (m_outcome.untrustedFingerprint.isEmpty())
        m_outcome.untrustedFingerprint = m_client->lastUntrustedFingerprint();
    m_outcome.requests = m_client->requestCount() - m_startRequests;
    m_outcome.local = m_local;
    m_outcome.passwordRefused = m_client->refusedCount() > m_startRefused;
    // Emptied before the call, so a callback that calls run again does not overwrite the function
    // being executed.
    const Done done = std::exchange(m_done, {});
    done(m_outcome);
}
} // namespace Sync
