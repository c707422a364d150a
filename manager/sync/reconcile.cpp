/*
 * Plans a three-way sync between the local alarms, the state saved by the last sync and the
 * resources now on the calendar. Nothing is carried out here: the plan lists writes for the
 * server, changes for the local side, the entries to remember, and messages. The saved text of
 * each entry is the common base that tells which side changed. Known entries are settled first,
 * then resources new on the calendar, then local alarms neither pass has handled. Comparison goes
 * by what an alarm says, and texts to be sent keep as much of the other client's event as still
 * reads back as the same alarm.
 */
#include "sync/reconcile.h"

#include "domain/calendar.h"
#include "store/icalendar.h"
#include "sync/eventtext.h"

#include <QHash>
#include <QSet>
#include <QUuid>

namespace Sync
{
namespace
{
// Far more rings than any alarm gathers between two syncs; past it a moved series counts as a change.
constexpr int kMaxSeriesSteps = 100000;

// The groups match the parts that `combined` takes from its three alarms, and `eventFor` replaces
// a group as a whole. A property the export writes but no group names is not carried into the
// server's event, so a new one has to be added here.
const QList<QByteArray> kTextNames = {"SUMMARY", "DESCRIPTION", "X-BREVIMO-TITLE", "X-BREVIMO-NOTE"};
const QList<QByteArray> kSettingNames = {"X-BREVIMO-ACTIVE", "X-BREVIMO-SOUND", "X-BREVIMO-SOUND-FILE",
                                         "X-BREVIMO-EFFECT", "X-BREVIMO-FADING"};
const QList<QByteArray> kTimingNames = {"DTSTART",
                                        "DTEND",
                                        "DURATION",
                                        "RRULE",
                                        "X-BREVIMO-LENGTH",
                                        "X-BREVIMO-REPEAT",
                                        "X-BREVIMO-PERIOD",
                                        "X-BREVIMO-WEEKDAYS",
                                        "X-BREVIMO-DAY-NUMBER",
                                        "X-BREVIMO-NEXT"};

// The export without its time stamp, which changes at every export.
QByteArray contentText(const TAlarm &a)
{
    // What the alarm says, not which one it is: an alarm read from an event has no id of its own yet.
    TAlarm content = a;
    content.SetUid(QString());
    QByteArray text = ICalendar::exportAlarms({content});
    // Cuts from the line break before DTSTAMP up to the next one, so the lines around it stay
    // separated by a single break. The search starts at `at + 2` to step over the first break.
    const qsizetype at = text.indexOf("\r\nDTSTAMP:");
    if (at >= 0)
        text.remove(at, text.indexOf("\r\n", at + 2) - at);
    return text;
}

TAlarm withDates(const TAlarm &a, const TAlarm &dates)
{
    // Used to take the dates out of a comparison: what still differs afterwards is a real
    // difference.
    TAlarm c = a;
    AlarmFields fields = a.Fields();
    fields.dateStart = dates.DateStart();
    fields.nextDateTime = dates.NextDateTime();
    c.UpdateAll(fields);
    return c;
}

// `timing`'s schedule with `texts`'s title and note and `settings`'s switch, sound and effect.
TAlarm combined(const TAlarm &timing, const TAlarm &texts, const TAlarm &settings)
{
    TAlarm c = timing;
    AlarmFields fields = timing.Fields();
    fields.title = texts.Title();
    fields.comment = texts.Comment();
    fields.soundString = settings.SoundString();
    fields.active = settings.Active();
    fields.sound = settings.Sound();
    fields.effect = settings.Effect();
    fields.fadingDuration = settings.FadingDuration();
    c.UpdateAll(fields);
    return c;
}

bool sameSeries(const TAlarm &a, const TAlarm &b)
{
    // Everything but the dates must already agree. Only then is it worth asking whether one start
    // leads to the other.
    if (!a.Repeats() || !b.Repeats() || contentText(withDates(a, b)) != contentText(b))
        return false;
    const TAlarm &early = IsEarlier(a.DateStart(), b.DateStart()) ? a : b;
    const TAlarm &late = &early == &a ? b : a;
    // Walks from the earlier start to the later one. A daily alarm at 07:00 starting on the 1st
    // reaches the 4th in three steps and is the same series; against a start at 08:00 on the 4th
    // it steps past to the 5th and is not.
    Moment m = early.DateStart();
    for (int i = 0; i < kMaxSeriesSteps; ++i) {
        if (SameMoment(m, late.DateStart()))
            return true;
        if (IsLater(m, late.DateStart()))
            return false;
        const Moment next = early.NextOccurrence(m);
        // A series that has ended or no longer advances cannot reach the later start, and must not
        // keep the loop turning.
        if (!IsLater(next, m))
            return false;
        m = next;
    }
    return false;
}

QString summaryOf(const QByteArray &text)
{
    return EventText::eventProperty(text, "SUMMARY");
}

QString problemLine(const QString &path, const QByteArray &text, const QString &reason)
{
    const QString summary = summaryOf(text);
    // For "/cal/a1.ics" the name is "a1.ics", and without a slash it is the whole path. The
    // summary comes straight from the text, so an event that cannot be read as an alarm can still
    // be named.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return summary.isEmpty() ? QStringLiteral("%1: %2").arg(name, reason)
                             : QStringLiteral("\"%1\" (%2): %3").arg(summary, name, reason);
}

QString verify(const QByteArray &text, const TAlarm &alarm)
{
    // Empty means the text reads back as the given alarm; otherwise the reason it does not.
    QString reason;
    const std::optional<TAlarm> back = readEvent(text, &reason);
    if (!back)
        return reason;
    return sameContent(*back, alarm) ? QString() : QStringLiteral("differs");
}
} // namespace

QString conflictTitle(const QString &title)
{
    return title + QStringLiteral(" (conflict)");
}

bool sameContent(const TAlarm &a, const TAlarm &b)
{
    // The series test lets a repeating alarm that merely moved on to a later ring count as
    // unchanged. Without it, each ring would look like an edit and be sent to the calendar.
    return contentText(a) == contentText(b) || sameSeries(a, b);
}

std::optional<TAlarm> readEvent(const QByteArray &text, QString *reason)
{
    // A resource is accepted only when it gives exactly one alarm and no problem at all. One entry
    // ties one path to one alarm, so a resource with two events has no place in the state.
    const ICalendar::ImportResult r = ICalendar::importAlarms(text, {});
    if (!r.error.isEmpty()) {
        *reason = r.error;
        return std::nullopt;
    }
    if (!r.problems.isEmpty()) {
        *reason = r.problems.first().reason;
        return std::nullopt;
    }
    if (r.alarms.size() != 1) {
        *reason = r.alarms.isEmpty() ? QStringLiteral("holds no event")
                                     : QStringLiteral("holds %1 events in one resource").arg(r.alarms.size());
        return std::nullopt;
    }
    return r.alarms.first();
}

QByteArray eventFor(const QString &uid, const TAlarm &alarm, const QDateTime &changed,
                    const QByteArray *server, const TAlarm *base)
{
    const QByteArray own = ICalendar::exportAlarms({alarm});
    const QDateTime when = changed.isValid() ? changed : QDateTime::currentDateTimeUtc();
    // Merging our own export with itself and no names keeps all its lines, reminders included, and
    // only sets the identifier and the time stamps.
    const QByteArray fresh = EventText::merge(own, own, {}, false, uid, when);
    if (!server)
        return fresh;
    // An event already on the calendar keeps its own UID there, which may differ from the local
    // one; the entry's path is what links the two.
    QString eventUid = EventText::eventProperty(*server, "UID");
    if (eventUid.isEmpty())
        eventUid = uid;
    const QList<QByteArray> everything = kTextNames + kSettingNames + kTimingNames;
    if (base) {
        QList<QByteArray> names;
        if (alarm.Title() != base->Title() || alarm.Comment() != base->Comment())
            names += kTextNames;
        if (alarm.Active() != base->Active() || alarm.Sound() != base->Sound() ||
            alarm.SoundString() != base->SoundString() || alarm.Effect() != base->Effect() ||
            alarm.FadingDuration() != base->FadingDuration())
            names += kSettingNames;
        // Gives the base our texts and settings, so that a remaining difference lies in the
        // schedule. If only the title changed, `names` holds just the text group and the server's
        // DTSTART and reminders stay.
        const bool timing = !sameContent(combined(*base, alarm, alarm), alarm);
        if (timing)
            names += kTimingNames;
        // Only what changed: the other client's start, zone and reminders stay when the schedule did not
        // move.
        const QByteArray merged = EventText::merge(*server, own, names, timing, eventUid, when);
        // The narrow merge counts only if it reads back as the alarm, for instance not when the
        // server's kept lines contradict ours. Otherwise the wider one below is tried.
        if (!merged.isEmpty() && verify(merged, alarm).isEmpty())
            return merged;
    }
    // Takes all groups and the reminders from our side, yet still keeps the other client's
    // remaining properties. If this does not read back either, those are given up and the plain
    // export is sent.
    const QByteArray merged = EventText::merge(*server, own, everything, true, eventUid, when);
    if (!merged.isEmpty() && verify(merged, alarm).isEmpty())
        return merged;
    return fresh;
}

Plan reconcile(const QList<LocalAlarm> &local, const State &state, const QList<RemoteResource> &remote,
               const QString &calendarPath, Moment now, const std::function<QString()> &newUid)
{
    Plan plan;
    // The maps point into the caller's lists, which must stay unchanged while the plan is made.
    QHash<QString, const LocalAlarm *> localByUid;
    QSet<QString> usedUids;
    for (const LocalAlarm &l : local) {
        localByUid.insert(l.uid, &l);
        usedUids.insert(l.uid);
    }
    QHash<QString, const RemoteResource *> remoteByPath;
    for (const RemoteResource &r : remote)
        remoteByPath.insert(r.path, &r);
    // Tells the second pass which resources the first has dealt with, and which identifiers
    // already belong to a path.
    QSet<QString> pathsInState;
    QSet<QString> uidsInState;
    for (const Entry &e : state.entries) {
        pathsInState.insert(e.path);
        if (!e.uid.isEmpty())
            uidsInState.insert(e.uid);
    }
    // Identifiers whose fate is decided. The last pass uploads every local alarm not in here, so a
    // branch that settles an alarm must add it or the alarm is sent a second time.
    QSet<QString> handledUids;

    // Works on a copy for the local side; the entry beside it keeps the server's text. Should
    // catching up move a repeating alarm along its series, `sameContent` still sees no change at
    // the next sync.
    const auto incoming = [&](TAlarm a) {
        a.CatchUp(now);
        return a;
    };
    const auto ownPath = [&](const QString &uid) { return calendarPath + uid + QLatin1String(".ics"); };
    const auto uidFor = [&](const QByteArray &text) {
        // The event's own UID is adopted only if it is a UUID that no local alarm and no entry
        // holds. The choice is recorded at once, so two new events with the same UID get different
        // identifiers.
        const QString eventUid = EventText::eventProperty(text, "UID");
        QString uid = !QUuid::fromString(eventUid).isNull() && !usedUids.contains(eventUid) &&
                              !uidsInState.contains(eventUid)
                          ? eventUid
                          : newUid();
        usedUids.insert(uid);
        return uid;
    };
    const auto put = [&](const QString &path, const QString &uid, const QByteArray &text,
                         const QString &ifMatch, std::optional<Entry> before) {
        // The entry travels with the write and not in `plan.entries`, its etag empty because the
        // new version does not exist yet. An empty `ifMatch` is passed where no version on the
        // server is known.
        plan.writes.append(
            Write{Write::Put, path, text, ifMatch, Entry{path, uid, QString(), text}, std::move(before)});
    };
    const auto keepCopy = [&](const TAlarm &loser) {
        // The losing version lives on as a separate alarm under a new identifier, on both sides.
        // It is switched off so that it does not ring beside the winner.
        TAlarm copy = loser;
        AlarmFields fields = loser.Fields();
        fields.title = conflictTitle(loser.Title());
        fields.active = false;
        copy.UpdateAll(fields);
        const QString uid = newUid();
        usedUids.insert(uid);
        plan.changes.append(LocalChange{LocalChange::Add, uid, copy});
        put(ownPath(uid), uid, eventFor(uid, copy, QDateTime::currentDateTimeUtc()), QString(), std::nullopt);
        return copy.Title();
    };
    // Both sides changed and differ: the later change wins, the other is kept switched off.
    const auto resolve = [&](const LocalAlarm &l, const QString &path, const RemoteResource &r,
                             const QByteArray &text, const std::optional<TAlarm> &theirs, const QString &why,
                             const std::optional<Entry> &before) {
        // Ours wins only with a valid time that is strictly later. At equal times the calendar's
        // version is kept, while an event with no readable time loses to any valid local one.
        const QDateTime remoteTime = EventText::changedAt(text);
        const bool localLater =
            l.changed.isValid() && (!remoteTime.isValid() || l.changed.toUTC() > remoteTime);
        if (!theirs || !localLater) {
            if (theirs) {
                plan.changes.append(LocalChange{LocalChange::Update, l.uid, incoming(*theirs)});
                plan.entries.append(Entry{path, l.uid, r.etag, text});
            } else {
                // The calendar's version cannot be an alarm: it stays as it is there, ours becomes the copy.
                plan.changes.append(LocalChange{LocalChange::Remove, l.uid, l.alarm});
                plan.entries.append(Entry{path, QString(), r.etag, text});
                plan.problems.append(problemLine(path, text, why));
            }
            const QString copy = keepCopy(l.alarm);
            plan.conflicts.append(
                QStringLiteral("\"%1\" was changed here and on the calendar; the calendar's "
                               "later change was kept, this one is \"%2\"")
                    .arg(l.alarm.Title(), copy));
            return;
        }
        // No base is passed, so all groups are replaced and not just some. The etag ties the write
        // to the version that was compared here.
        put(path, l.uid, eventFor(l.uid, l.alarm, l.changed, &text, nullptr), r.etag, before);
        // `theirs` is set here, as the branch above has returned for every case without it.
        const QString copy = keepCopy(*theirs);
        plan.conflicts.append(
            QStringLiteral("\"%1\" was changed here and on the calendar; the later change made "
                           "here was kept, the calendar's is \"%2\"")
                .arg(l.alarm.Title(), copy));
    };

    for (const Entry &b : state.entries) {
        const RemoteResource *r = remoteByPath.value(b.path);
        // The old entry is kept with its old etag, so the difference shows again at the next sync.
        // Marking the identifier handled keeps the last pass from uploading the alarm as new.
        if (r && !r->text && r->etag != b.etag) {
            plan.entries.append(b); // its text could not be had this time
            if (!b.uid.isEmpty())
                handledUids.insert(b.uid);
            continue;
        }
        // A resource listed without text has an unchanged etag at this point, so the saved text
        // still holds.
        const QByteArray text = r ? r->text.value_or(b.text) : QByteArray();
        QString why;
        const std::optional<TAlarm> theirs = r ? readEvent(text, &why) : std::nullopt;
        // An empty identifier marks a resource that could not be read as an alarm. It is forgotten
        // once gone and carried along silently while its etag stands; only a new version is tried
        // again, and may then become an alarm.
        if (b.uid.isEmpty()) {
            if (!r)
                continue;
            if (r->etag == b.etag) {
                plan.entries.append(Entry{b.path, QString(), r->etag, b.text});
            } else if (theirs) {
                const QString uid = uidFor(text);
                plan.changes.append(LocalChange{LocalChange::Add, uid, incoming(*theirs)});
                plan.entries.append(Entry{b.path, uid, r->etag, text});
                handledUids.insert(uid);
            } else {
                plan.problems.append(problemLine(b.path, text, why));
                plan.entries.append(Entry{b.path, QString(), r->etag, text});
            }
            continue;
        }
        handledUids.insert(b.uid);
        const LocalAlarm *l = localByUid.value(b.uid);
        QString unused;
        const std::optional<TAlarm> base = readEvent(b.text, &unused);
        // A missing alarm means it was deleted here. A base that cannot be read counts as changed,
        // since nothing shows that it was not.
        const bool localChanged = !l || !base || !sameContent(l->alarm, *base);
        // A new etag alone is no change: another client may have touched a property that alarms do
        // not use. `current` then takes over the new etag and text without any write.
        const bool remoteChanged =
            !r || (r->etag != b.etag && (!theirs || !base || !sameContent(*theirs, *base)));
        const Entry current = r ? Entry{b.path, b.uid, r->etag, text} : b;

        if (!localChanged && !remoteChanged) {
            plan.entries.append(current);
        } else if (!remoteChanged) {
            // `r` is set in this branch, because a missing resource always counts as a remote
            // change.
            if (l)
                put(b.path, b.uid, eventFor(b.uid, l->alarm, l->changed, &text, base ? &*base : nullptr),
                    r->etag, current);
            else
                plan.writes.append(Write{Write::Delete, b.path, {}, r->etag, current, current});
        } else if (!localChanged) {
            // `l` is set in this branch, because a missing alarm always counts as a local change.
            if (!r) {
                plan.changes.append(LocalChange{LocalChange::Remove, b.uid, l->alarm});
            } else if (theirs) {
                plan.changes.append(LocalChange{LocalChange::Update, b.uid, incoming(*theirs)});
                plan.entries.append(current);
            } else {
                // The event turned into something that cannot be an alarm. The local one goes, and
                // the entry stays without an identifier so that the resource is left alone until
                // it changes again.
                plan.changes.append(LocalChange{LocalChange::Remove, b.uid, l->alarm});
                plan.problems.append(problemLine(b.path, text, why));
                plan.entries.append(Entry{b.path, QString(), r->etag, text});
            }
        } else if (!l && !r) {
            // Gone on both sides.
        } else if (!l) {
            // Deleted here, changed there: the change wins.
            if (theirs) {
                plan.changes.append(LocalChange{LocalChange::Add, b.uid, incoming(*theirs)});
                plan.entries.append(current);
            } else {
                plan.problems.append(problemLine(b.path, text, why));
                plan.entries.append(Entry{b.path, QString(), r->etag, text});
            }
        } else if (!r) {
            // Deleted there, changed here: the change wins, with what the other client had put in it.
            put(b.path, b.uid, eventFor(b.uid, l->alarm, l->changed, &b.text, base ? &*base : nullptr),
                QString(), std::nullopt);
        } else if (theirs && sameContent(l->alarm, *theirs)) {
            plan.entries.append(current); // the same change on both sides
        } else {
            resolve(*l, b.path, *r, text, theirs, why, current);
        }
    }

    for (const RemoteResource &r : remote) {
        // A resource without text gets no entry, so it is still new when the next sync looks at
        // it.
        if (pathsInState.contains(r.path) || !r.text)
            continue;
        const QByteArray &text = *r.text;
        QString why;
        const std::optional<TAlarm> theirs = readEvent(text, &why);
        // The same alarm made on both sides before either synced (or a state that was lost).
        QString name = r.path.mid(r.path.lastIndexOf(QLatin1Char('/')) + 1);
        // Undoes what `ownPath` does: "abc.ics" gives back the identifier "abc".
        if (name.endsWith(QLatin1String(".ics")))
            name.chop(4);
        const LocalAlarm *l = nullptr;
        // The file name is tried before the UID, and the first match stays. Identifiers tied to
        // another path or already settled are passed over, so one alarm is never linked to two
        // resources.
        for (const QString &uid : {name, EventText::eventProperty(text, "UID")})
            if (!l && !uidsInState.contains(uid) && !handledUids.contains(uid))
                l = localByUid.value(uid);
        if (l) {
            handledUids.insert(l->uid);
            // Equal content only needs the link recorded; nothing is written on either side.
            if (theirs && sameContent(l->alarm, *theirs))
                plan.entries.append(Entry{r.path, l->uid, r.etag, text});
            else
                resolve(*l, r.path, r, text, theirs, why, std::nullopt);
        } else if (theirs) {
            const QString uid = uidFor(text);
            plan.changes.append(LocalChange{LocalChange::Add, uid, incoming(*theirs)});
            plan.entries.append(Entry{r.path, uid, r.etag, text});
        } else {
            // Remembered with its etag, so the problem is reported once and not at each sync.
            plan.problems.append(problemLine(r.path, text, why));
            plan.entries.append(Entry{r.path, QString(), r.etag, text});
        }
    }

    // What is left has no entry and no counterpart on the calendar: alarms made here since the
    // last sync, each sent to a path named after its identifier.
    for (const LocalAlarm &l : local) {
        if (handledUids.contains(l.uid))
            continue;
        put(ownPath(l.uid), l.uid, eventFor(l.uid, l.alarm, l.changed), QString(), std::nullopt);
    }
    return plan;
}
} // namespace Sync
