/*
 * Checks how reconcile turns alarms, saved state and the server's resources into a plan of local
 * changes, writes, problems and conflicts. No server, file or clock takes part: the present moment
 * and the source of new ids are passed in. Most tests build the three inputs from alarm versions
 * picked by name or from event text, and summary() puts the plan into words to compare. Tests over
 * several syncs feed the entries of one plan into the state of the next, as they are what the next
 * call compares both sides with.
 */
#include "domain/calendar.h"
#include "domain/period.h"
#include "sync/eventtext.h"
#include "sync/reconcile.h"

#include <QTest>
#include <QTimeZone>

using namespace Sync;

namespace
{
const QString kUid = QStringLiteral("5a1f3c1e-0c55-4a8e-9d53-6b0e2d1f7a01");
const QString kCalendar = QStringLiteral("/cal/");
// Fixed, so that results do not depend on the day the tests run. The tea and standup versions
// start after it and so need no catching up.
const Moment kNow = EncodeMoment(2027, 1, 1, 8, 0);

TAlarm alarm(const QString &title, Moment start, bool active = true, qint32 repeat = RepeatOnce)
{
    TAlarm a({.title = title,
              .soundString = QString(),
              .dateStart = start,
              .active = active,
              .sound = 1,
              .effect = 2,
              .nextDateTime = start,
              .frequencyComboBoxIndex = repeat,
              .alarmDuration = 10,
              .fadingDuration = 1000,
              .comment = QString(),
              .customFrequency = {},
              .dayNumber = quint16(DecodeMoment(start).day)});
    // The next ring and the weekdays come from the alarm itself, so a repeating one has to exist
    // before these fields can be filled in.
    if (repeat != RepeatOnce)
        a.UpdateAll({.title = title,
                     .soundString = QString(),
                     .dateStart = start,
                     .active = active,
                     .sound = 1,
                     .effect = 2,
                     .nextDateTime = a.NextOccurrence(start),
                     .frequencyComboBoxIndex = repeat,
                     .alarmDuration = 10,
                     .fadingDuration = 1000,
                     .comment = QString(),
                     .customFrequency = {},
                     .dayNumber = quint16(DecodeMoment(start).day),
                     .weekdays = a.Weekdays()});
    return a;
}

// The versions a row picks by name.
TAlarm version(const QString &name)
{
    // Shared by the tea versions, so that they differ only in title or in being switched off.
    const Moment tea = EncodeMoment(2027, 1, 10, 10, 0);
    const Moment standup = EncodeMoment(2027, 1, 4, 9, 0);
    if (name == QLatin1String("tea"))
        return alarm(QStringLiteral("Tea"), tea);
    if (name == QLatin1String("tea-a"))
        return alarm(QStringLiteral("Tea A"), tea);
    if (name == QLatin1String("tea-b"))
        return alarm(QStringLiteral("Tea B"), tea);
    if (name == QLatin1String("tea-off"))
        return alarm(QStringLiteral("Tea"), tea, false);
    if (name == QLatin1String("standup"))
        return alarm(QStringLiteral("Standup"), standup, true, RepeatDay);
    if (name == QLatin1String("standup-rung")) {
        TAlarm a = version(QStringLiteral("standup"));
        // Three rings later: the series is the same and only its position has moved on, which must
        // not count as a change by the user.
        for (int i = 0; i < 3; ++i)
            a.Advance();
        return a;
    }
    if (name == QLatin1String("standup-later"))
        return alarm(QStringLiteral("Standup"), AddHours(standup, 1), true, RepeatDay);
    // A misspelt name in a row ends the run here instead of being compared as some other version.
    qFatal("unknown version");
}

// One day apart. decisions() gives one to each side, and which side gets the later one settles a
// conflict.
const QDateTime kEarly = QDateTime(QDate(2026, 12, 1), QTime(10, 0), QTimeZone::utc());
const QDateTime kLate = QDateTime(QDate(2026, 12, 2), QTime(10, 0), QTimeZone::utc());

QByteArray textOf(const QString &name, const QDateTime &changed)
{
    // The event carries kUid whatever the version, so the versions count as states of one alarm.
    return eventFor(kUid, version(name), changed);
}

// What a plan does, in words that read like the rows.
QStringList summary(const Plan &plan)
{
    QStringList out;
    for (const LocalChange &c : plan.changes) {
        const char *kind = c.kind == LocalChange::Add      ? "add"
                           : c.kind == LocalChange::Update ? "update"
                                                           : "remove";
        // For example "add Tea B (conflict) off" for an alarm that arrives switched off.
        out << QStringLiteral("%1 %2%3").arg(QLatin1String(kind), c.alarm.Title(),
                                             c.alarm.Active() ? QString() : QStringLiteral(" off"));
    }
    for (const Write &w : plan.writes) {
        // A deletion is described by its ETag alone: there is no text to read a title from.
        if (w.kind == Write::Delete) {
            out << QStringLiteral("delete if %1").arg(w.ifMatch);
            continue;
        }
        QString why;
        // The title is read back from the text to be sent, so a text that does not parse puts its
        // reason into the summary and fails the row visibly.
        const std::optional<TAlarm> a = readEvent(w.text, &why);
        // Without an ETag to match, the write creates a resource and reads "new"; otherwise "if
        // e1" names the version it may replace.
        out << QStringLiteral("put %1%2 %3")
                   .arg(a ? a->Title() : why, a && !a->Active() ? QStringLiteral(" off") : QString(),
                        w.ifMatch.isEmpty() ? QStringLiteral("new") : QStringLiteral("if ") + w.ifMatch);
    }
    for (qsizetype i = 0; i < plan.problems.size(); ++i)
        out << QStringLiteral("problem");
    // One word however many conflicts there are, whereas problems are listed once each.
    if (!plan.conflicts.isEmpty())
        out << QStringLiteral("conflict");
    // The order within a plan is left open, so the expected lists in the rows have to be in sorted
    // order.
    out.sort();
    return out;
}

QString counter()
{
    static int n = 0;
    // The first call ends in 000000000001, the next in 000000000002. The count runs on through the
    // tests, so no id comes twice and none equals kUid; tests should not expect a particular
    // number.
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(++n, 12, 10, QLatin1Char('0'));
}
} // namespace

class TestReconcile : public QObject
{
    Q_OBJECT
private slots:
    void decisions_data();
    void decisions();
    void cannotBeAlarmIsListedOnce();
    void foreignPropertiesSurvive_data();
    void foreignPropertiesSurvive();
    void incomingAlarmIsCaughtUp();
    void eventIdsCarryOver();
};

void TestReconcile::decisions_data()
{
    // Versions by name; "" for absent. The base is what both sides had at the last sync (ETag e1),
    // a remote that differs from it has ETag e2.
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("remote");
    // True gives the local alarm the later time of change and the remote event the earlier one;
    // false the other way round.
    QTest::addColumn<bool>("localLater");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("nothing changed") << "tea"
                                     << "tea"
                                     << "tea" << false << QStringList();
    QTest::newRow("a repeating alarm that rang writes nothing") << "standup"
                                                                << "standup-rung"
                                                                << "standup" << false << QStringList();
    // The resource has a new ETag and new text, yet only the ring has moved on, so there is
    // nothing to update here.
    QTest::newRow("rung on the other machine, which wrote it") << "standup"
                                                               << "standup"
                                                               << "standup-rung" << false << QStringList();
    // The write depends on e1: if the event changes on the server in the meantime, the write does
    // not replace it.
    QTest::newRow("changed here") << "tea"
                                  << "tea-a"
                                  << "tea" << false << QStringList{"put Tea A if e1"};
    QTest::newRow("switched off here") << "tea"
                                       << "tea-off"
                                       << "tea" << false << QStringList{"put Tea off if e1"};
    QTest::newRow("changed there") << "tea"
                                   << "tea"
                                   << "tea-b" << false << QStringList{"update Tea B"};
    // The ETag is e2 and both sides differ from the base, but they agree with each other, so there
    // is neither a write nor a conflict.
    QTest::newRow("the same change on both sides") << "tea"
                                                   << "tea-off"
                                                   << "tea-off" << true << QStringList();
    // Tea A is later and wins, and its write has to match e2, the version it replaces. The losing
    // Tea B is kept as a switched-off copy, added here and put on the server as a new event, so
    // neither text is lost.
    QTest::newRow("both changed, here later")
        << "tea"
        << "tea-a"
        << "tea-b" << true
        << QStringList{"add Tea B (conflict) off", "conflict", "put Tea A if e2",
                       "put Tea B (conflict) off new"};
    // The mirror case: Tea B is already on the server, so it is only taken over here, and the one
    // write is for the copy of Tea A.
    QTest::newRow("both changed, there later") << "tea"
                                               << "tea-a"
                                               << "tea-b" << false
                                               << QStringList{"add Tea A (conflict) off", "conflict",
                                                              "put Tea A (conflict) off new", "update Tea B"};
    // Ringing is no change, so only the server's side has changed. If it counted as one, this row
    // would end in a conflict and a needless copy.
    QTest::newRow("a series moved there while it rang here")
        << "standup"
        << "standup-rung"
        << "standup-later" << false << QStringList{"update Standup"};
    // An entry in the state without an alarm means deleted here. The deletion is tied to e1, so it
    // cannot remove a newer version.
    QTest::newRow("deleted here") << "tea"
                                  << ""
                                  << "tea" << false << QStringList{"delete if e1"};
    // The entry in the state is what tells this from "new here", where the same local alarm is
    // sent to the server.
    QTest::newRow("deleted there") << "tea"
                                   << "tea"
                                   << "" << false << QStringList{"remove Tea"};
    QTest::newRow("deleted on both sides") << "tea"
                                           << ""
                                           << "" << false << QStringList();
    // A change outweighs a deletion, so the alarm comes back. The remote change bears the earlier
    // time here and still wins.
    QTest::newRow("deleted here, changed there") << "tea"
                                                 << ""
                                                 << "tea-b" << true << QStringList{"add Tea B"};
    // The resource is gone, so there is no ETag left to match: the alarm is written as new and not
    // with "if e1".
    QTest::newRow("deleted there, changed here") << "tea"
                                                 << "tea-a"
                                                 << "" << false << QStringList{"put Tea A new"};
    QTest::newRow("new here") << ""
                              << "tea"
                              << "" << false << QStringList{"put Tea new"};
    QTest::newRow("new there") << ""
                               << ""
                               << "tea-b" << false << QStringList{"add Tea B"};
    // Without a base, the same content on both sides is simply taken as one alarm.
    QTest::newRow("made on both sides alike") << ""
                                              << "tea"
                                              << "tea" << false << QStringList();
    // Without a base, both sides count as changed, and the rule for conflicts applies as it does
    // above.
    QTest::newRow("made on both sides differently, there later")
        << ""
        << "tea-a"
        << "tea-b" << false
        << QStringList{"add Tea A (conflict) off", "conflict", "put Tea A (conflict) off new",
                       "update Tea B"};
}

void TestReconcile::decisions()
{
    QFETCH(QString, base);
    QFETCH(QString, local);
    QFETCH(QString, remote);
    QFETCH(bool, localLater);
    QFETCH(QStringList, expected);

    const QString path = kCalendar + kUid + QLatin1String(".ics");
    State state;
    QByteArray baseText;
    if (!base.isEmpty()) {
        // Five days before kEarly, on 26 November 2026, so the base is older than the change on
        // either side.
        baseText = textOf(base, kEarly.addDays(-5));
        state.entries.append({path, kUid, QStringLiteral("e1"), baseText});
    }
    QList<LocalAlarm> locals;
    if (!local.isEmpty()) {
        // As the program's alarms are: each knows its own id.
        TAlarm mine = version(local);
        mine.SetUid(kUid);
        locals.append({kUid, mine, localLater ? kLate : kEarly});
    }
    QList<RemoteResource> remotes;
    if (!remote.isEmpty()) {
        // Equal names stand for an untouched resource: it keeps e1 and comes without text, so
        // reconcile has to work from the text saved in the state.
        const bool unchanged = remote == base;
        const QDateTime changed = localLater ? kEarly : kLate;
        remotes.append({path, unchanged ? QStringLiteral("e1") : QStringLiteral("e2"),
                        unchanged ? std::nullopt : std::optional<QByteArray>(textOf(remote, changed))});
    }
    // The resource is named after kUid, so its path is the same in the state and on the server.
    const Plan plan = reconcile(locals, state, remotes, kCalendar, kNow, counter);
    QCOMPARE(summary(plan), expected);
}

void TestReconcile::cannotBeAlarmIsListedOnce()
{
    // A daily event limited by COUNT=3. It has to come back as a problem and not as an alarm.
    const QByteArray text =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:x@phone\r\nDTSTAMP:20261201T100000Z\r\n"
        "DTSTART:20270105T090000\r\nRRULE:FREQ=DAILY;COUNT=3\r\nSUMMARY:Course\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n";
    const QString path = kCalendar + QStringLiteral("x.ics");
    const Plan first = reconcile({}, {}, {{path, QStringLiteral("e1"), text}}, kCalendar, kNow, counter);
    QCOMPARE(summary(first), QStringList{"problem"});
    // The message names the event, so that the user can find it.
    QVERIFY(first.problems.first().contains(QLatin1String("Course")));
    QCOMPARE(first.entries.size(), 1);
    // Remembered by path and ETag but tied to no alarm. With an id, the missing alarm would look
    // deleted here, and the next sync would delete somebody's event, as in the row "deleted here".
    QVERIFY(first.entries.first().uid.isEmpty());

    // The next sync: nothing new to say, nothing written or deleted, whatever happens here.
    State state;
    state.entries = first.entries;
    const Plan second =
        reconcile({}, state, {{path, QStringLiteral("e1"), std::nullopt}}, kCalendar, kNow, counter);
    QCOMPARE(summary(second), QStringList());
    // The entry has to come through unchanged, or the problem would be reported again at a later
    // sync.
    QCOMPARE(second.entries, first.entries);
    // Gone from the server: forgotten, not deleted again.
    const Plan gone = reconcile({}, state, {}, kCalendar, kNow, counter);
    QCOMPARE(summary(gone), QStringList());
    QVERIFY(gone.entries.isEmpty());
}

void TestReconcile::foreignPropertiesSurvive_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QStringList>("gone");

    // Lines the alarm has no field for, and the event's own UID. They have to be in the written
    // text whichever change was made.
    const QStringList always = {"LOCATION:Room 4", "X-PHONE-COLOUR:teal", "CATEGORIES:Work",
                                "ATTENDEE;CN=Ann:mailto:ann@example.org", "UID:abc@phone"};
    // The start and the trigger are lines the alarm does set, but as the time was not touched they
    // stay in the form the other program wrote.
    QTest::newRow("title") << "title"
                           << always + QStringList{"DTSTART;TZID=Europe/Berlin:20270105T100000",
                                                   "TRIGGER:-PT15M", "SUMMARY:Review"}
                           << QStringList{"SUMMARY:Planning"};
    // Switching off is stored as a line of its own and takes nothing away, hence the empty list.
    QTest::newRow("switched off") << "off"
                                  << always + QStringList{"DTSTART;TZID=Europe/Berlin:20270105T100000",
                                                          "SUMMARY:Planning", "X-BREVIMO-ACTIVE:FALSE"}
                                  << QStringList();
    // Only the old time lines are listed as gone. That the new time is right is covered by reading
    // the text back at the end of the test.
    QTest::newRow("moved an hour") << "time" << always + QStringList{"SUMMARY:Planning"}
                                   << QStringList{"DTSTART;TZID=Europe/Berlin:20270105T100000",
                                                  "TRIGGER:-PT15M"};
}

void TestReconcile::foreignPropertiesSurvive()
{
    QFETCH(QString, change);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, gone);

    const QByteArray server =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\nBEGIN:VEVENT\r\nUID:abc@phone\r\n"
        "DTSTAMP:20261201T100000Z\r\nDTSTART;TZID=Europe/Berlin:20270105T100000\r\n"
        "DTEND;TZID=Europe/Berlin:20270105T110000\r\nSUMMARY:Planning\r\nLOCATION:Room 4\r\n"
        "CATEGORIES:Work\r\nATTENDEE;CN=Ann:mailto:ann@example.org\r\nX-PHONE-COLOUR:teal\r\n"
        "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const QString path = kCalendar + QStringLiteral("abc.ics");
    // The first sync brings the event in. It supplies the alarm to change and the entry that keeps
    // the event's full text.
    const Plan first = reconcile({}, {}, {{path, QStringLiteral("e1"), server}}, kCalendar, kNow, counter);
    QCOMPARE(first.changes.size(), 1);
    const QString uid = first.changes.first().uid;
    TAlarm mine = first.changes.first().alarm;
    AlarmFields fields = mine.Fields();
    if (change == QLatin1String("title")) {
        fields.title = QStringLiteral("Review");
        fields.active = true;
        mine.UpdateAll(fields);
    } else if (change == QLatin1String("off")) {
        fields.active = false;
        mine.UpdateAll(fields);
    } else {
        // Any word other than "title" and "off" moves the alarm by an hour.
        mine.Reschedule(AddHours(mine.DateStart(), 1));
    }

    State state;
    state.entries = first.entries;
    // The server's text is not passed this time, so the foreign lines in the write can only come
    // from the entry saved by the first sync.
    const Plan plan = reconcile({{uid, mine, kLate}}, state, {{path, QStringLiteral("e1"), std::nullopt}},
                                kCalendar, kNow, counter);
    QCOMPARE(plan.writes.size(), 1);
    const Write &w = plan.writes.first();
    // The write goes back to abc.ics, where the event came from, and not to a path made from the
    // alarm's id.
    QCOMPARE(w.path, path);
    QCOMPARE(w.ifMatch, QStringLiteral("e1"));
    // Calendar text breaks long lines and continues them after a blank. They are joined first so
    // that whole lines can be compared.
    const QList<QByteArray> lines = EventText::unfold(w.text);
    for (const QString &line : kept)
        QVERIFY2(lines.contains(line.toUtf8()), qPrintable(line + QLatin1String(" missing in\n") + w.text));
    for (const QString &line : gone)
        QVERIFY2(!lines.contains(line.toUtf8()), qPrintable(line + QLatin1String(" still in\n") + w.text));
    // What was written reads back as the alarm it was written for.
    QString why;
    const std::optional<TAlarm> back = readEvent(w.text, &why);
    QVERIFY2(back, qPrintable(why));
    // Covers what the lists of lines leave open, such as the new time in the row "moved an hour".
    QVERIFY(sameContent(*back, mine));
}

void TestReconcile::incomingAlarmIsCaughtUp()
{
    // A daily alarm whose event starts in the past arrives at its next ring, and that is no change.
    TAlarm daily = alarm(QStringLiteral("Pills"), EncodeMoment(2026, 11, 1, 7, 30), true, RepeatDay);
    // The event says 1 November 2026, 7:30, two months before kNow.
    const QByteArray text = eventFor(kUid, daily, kEarly);
    const QString path = kCalendar + kUid + QLatin1String(".ics");
    const Plan plan = reconcile({}, {}, {{path, QStringLiteral("e1"), text}}, kCalendar, kNow, counter);
    QCOMPARE(plan.changes.size(), 1);
    const TAlarm arrived = plan.changes.first().alarm;
    // kNow is 8:00 on 1 January, half an hour after that day's ring, so the next one is on 2
    // January; the check takes either day.
    QVERIFY(SameMoment(arrived.DateStart(), EncodeMoment(2027, 1, 1, 7, 30)) ||
            SameMoment(arrived.DateStart(), EncodeMoment(2027, 1, 2, 7, 30)));
    State state;
    state.entries = plan.entries;
    // The alarm now starts in January while the saved event still says November. If that counted
    // as a change, each sync would write caught-up alarms back to the server.
    const Plan next = reconcile({{plan.changes.first().uid, arrived, kLate}}, state,
                                {{path, QStringLiteral("e1"), std::nullopt}}, kCalendar, kNow, counter);
    QCOMPARE(summary(next), QStringList());
}

void TestReconcile::eventIdsCarryOver()
{
    // An alarm another folder wrote keeps its id here; an event with a name that is no id gets a new one.
    const QString path = kCalendar + kUid + QLatin1String(".ics");
    const Plan plan = reconcile({}, {}, {{path, QStringLiteral("e1"), textOf(QStringLiteral("tea"), kEarly)}},
                                kCalendar, kNow, counter);
    QCOMPARE(plan.changes.size(), 1);
    // The id has to be the same in the change and in the entry, as the entry is matched to the
    // alarm by it at the next sync.
    QCOMPARE(plan.changes.first().uid, kUid);
    QCOMPARE(plan.entries.first().uid, kUid);
    // The same id already taken here (another client copied the event): a fresh one.
    State state;
    state.entries = plan.entries;
    // copy.ics holds another title under the same UID. The ETags are equal too, but an ETag only
    // tells versions of one path apart, so the copy is a resource of its own.
    const Plan taken = reconcile({{kUid, plan.changes.first().alarm, kEarly}}, state,
                                 {{path, QStringLiteral("e1"), std::nullopt},
                                  {kCalendar + QStringLiteral("copy.ics"), QStringLiteral("e1"),
                                   textOf(QStringLiteral("tea-b"), kEarly)}},
                                 kCalendar, kNow, counter);
    QStringList uids;
    for (const LocalChange &c : taken.changes)
        uids << c.uid;
    // The alarm already here is untouched; the one change adds the copy.
    QCOMPARE(uids.size(), 1);
    // Under kUid the copy would collide with the alarm already here, and later syncs could not
    // tell which event belongs to which alarm.
    QVERIFY(uids.first() != kUid);
}

// Runs with a QCoreApplication and without a window system. The class is declared in a source
// file, so its moc output has to be included below it.
QTEST_GUILESS_MAIN(TestReconcile)
#include "test_reconcile.moc"
