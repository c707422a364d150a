#pragma once

#include "domain/alarm.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Deciding what a sync changes, on each side, without touching either: plain functions over the
// alarms here, the calendar's resources and what both were at the last sync.
namespace Sync
{
// An alarm of this folder, with its stable id and when it was last changed here (UTC).
struct LocalAlarm {
    QString uid;
    TAlarm alarm;
    QDateTime changed;
};

// One calendar resource as it was at the last sync.
struct Entry {
    QString path;
    // The local alarm it is; empty for an event that cannot be an alarm.
    QString uid;
    QString etag;
    // The server's copy: what Brevimo does not own is written back from it unchanged.
    QByteArray text;
    bool operator==(const Entry &) const = default;
};

struct State {
    // The calendar's address.
    QString calendar;
    QString syncToken;
    QList<Entry> entries;
    // How the last sync went, for the user: when (UTC) and a line; an empty line when it went through.
    QDateTime lastSync;
    QString lastError;
    bool operator==(const State &) const = default;
};

// A resource on the server now; text only where its ETag differs from the entry's.
struct RemoteResource {
    QString path;
    QString etag;
    std::optional<QByteArray> text;
};

struct LocalChange {
    enum Kind { Add, Update, Remove };
    Kind kind = Add;
    QString uid;
    TAlarm alarm;
};

struct Write {
    enum Kind { Put, Delete };
    Kind kind = Put;
    QString path;
    QByteArray text;
    // Empty for a resource that must not exist yet.
    QString ifMatch;
    // What the state holds for this resource once the write is done, and while it is not.
    Entry after;
    std::optional<Entry> before;
};

struct Plan {
    QList<LocalChange> changes;
    QList<Write> writes;
    // The state's entries for the resources no write is about.
    QList<Entry> entries;
    // Events that cannot be alarms, each told when it is new or has changed.
    QStringList problems;
    // One line per conflict: which version won, where the other went.
    QStringList conflicts;
};

// The copy kept of the version that lost a conflict.
QString conflictTitle(const QString &title);

// The same alarm for a calendar: same text, or the same repeating series one of them has rung further along.
bool sameContent(const TAlarm &a, const TAlarm &b);

// The event's text read as an alarm; nothing (and why) when it cannot be one.
std::optional<TAlarm> readEvent(const QByteArray &text, QString *reason);

// The text to write for `alarm`: a new event, or `server` with only the properties changed since
// `base` replaced.
QByteArray eventFor(const QString &uid, const TAlarm &alarm, const QDateTime &changed,
                    const QByteArray *server = nullptr, const TAlarm *base = nullptr);

// `calendarPath` ends with '/'; `now` is the moment incoming repeating alarms are caught up to.
// `newUid` makes ids for alarms that come from the calendar.
Plan reconcile(const QList<LocalAlarm> &local, const State &state, const QList<RemoteResource> &remote,
               const QString &calendarPath, Moment now, const std::function<QString()> &newUid);
} // namespace Sync
