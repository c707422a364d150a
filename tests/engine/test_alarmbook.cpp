/*
 * Drives AlarmBook without a window: alarms made by alarm() go in through setAlarms, add,
 * importAlarms or a file, and the results are read back by row, by id, from the log and from
 * signals. Ids are made by the book or by AssignAlarmUids, so tests look them up first and then
 * follow them through sorts, edits and reloads. Where files matter, a second book on the same
 * temporary folder plays the next start. Time comes in as the fixed moment Now, which keeps log
 * texts and moved dates predictable.
 */
#include "engine/alarmbook.h"

#include "cli/cliparser.h"
#include "cli/folderalarms.h"

#include "domain/calendar.h"
#include "store/alarmsfile.h"
#include "store/sortorders.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// Noon on 15 March 2024. The expected log lines spell it out as "15-3-24 12:00:00", so changing it
// means changing those texts as well.
const Moment Now = EncodeMoment(2024, 3, 15, 12);

// Builds an alarm that differs from the others only in title, start, repetition and active flag. A
// daily one gets frequency index 2 and a next date one day after its start; a one-time alarm gets
// index 0 and its start as the next date.
TAlarm alarm(const QString &title, Moment start, bool daily = false, bool active = true)
{
    return TAlarm({.title = title,
                   .soundString = QStringLiteral("Gong"),
                   .dateStart = start,
                   .active = active,
                   .sound = 9,
                   .effect = 0,
                   .nextDateTime = daily ? AddDays(start, 1) : start,
                   .frequencyComboBoxIndex = daily ? 2 : 0,
                   .alarmDuration = 60,
                   .fadingDuration = 1000,
                   .comment = QStringLiteral("Note:"),
                   .customFrequency = TCustomFrequency{},
                   .dayNumber = quint16(DecodeMoment(start).day)});
}

// Titles in row order, so one comparison checks both which alarms are in the book and how they are
// sorted.
QStringList titles(const AlarmBook &book)
{
    QStringList out;
    for (const TAlarm &a : book.alarms())
        out << a.Title();
    return out;
}
} // namespace

// The alarms of the running manager, without a window.
class TestAlarmBook : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Ends in a slash because file names are appended to it directly.
    QString appDir() const { return dir->path() + QLatin1Char('/'); }

private slots:
    // Qt Test calls this before each test and each data row. Replacing the pointer deletes the
    // previous folder, so no files carry over.
    void init() { dir = std::make_unique<QTemporaryDir>(); }

    // An id names the same alarm whatever moves it; the lookup follows.
    void idsFollowTheirAlarms()
    {
        AlarmBook book;
        // Given out of title order, so that the sort below has to move rows.
        book.setAlarms(
            {alarm("c", AddDays(Now, 3)), alarm("a", AddDays(Now, 1)), alarm("b", AddDays(Now, 2))});
        // Taken before anything moves. The map is then kept in step by hand and serves as the
        // yardstick for the book's own lookup.
        QHash<QString, QString> titleOf;
        for (int row = 0; row < book.size(); ++row)
            titleOf.insert(book.uidAt(row), book.at(row).Title());
        QCOMPARE(titleOf.size(), 3);

        book.sort(SortOrders::TitleAZ);
        QCOMPARE(titles(book), (QStringList{"a", "b", "c"}));
        // The returned ids follow the alarms handed in, so the first one belongs to "aa".
        const QStringList added = book.add({alarm("aa", AddDays(Now, 4))}, Now);
        titleOf.insert(added.value(0), QStringLiteral("aa"));
        // The sort mode stays: the new one takes its place.
        QCOMPARE(titles(book), (QStringList{"a", "aa", "b", "c"}));
        // Looks the id up by title, which works because no two titles in the map are equal.
        book.remove(titleOf.key(QStringLiteral("a")), Now);
        titleOf.remove(titleOf.key(QStringLiteral("a")));
        // A copy, so the book does not change until modify is called. The row has to come from
        // rowOf, since sorting and removing have moved "c" from row 0 to row 2.
        TAlarm renamed = book.at(book.rowOf(titleOf.key(QStringLiteral("c"))));
        AlarmFields fields = renamed.Fields();
        fields.title = QStringLiteral("0c");
        fields.active = true;
        renamed.UpdateAll(fields);
        QVERIFY(book.modify(titleOf.key(QStringLiteral("c")), renamed, Now));
        // From here on the id is found under "0c". The new title sorts before "aa", so the alarm
        // goes from the last row to the first.
        titleOf[titleOf.key(QStringLiteral("c"))] = QStringLiteral("0c");
        QCOMPARE(titles(book), (QStringList{"0c", "aa", "b"}));

        // Checks the lookup both ways: the id leads to the row with the right title, and that row
        // gives back the same id.
        for (auto it = titleOf.cbegin(); it != titleOf.cend(); ++it) {
            QCOMPARE(book.at(book.rowOf(it.key())).Title(), it.value());
            QCOMPARE(book.uidAt(book.rowOf(it.key())), it.key());
        }
        QCOMPARE(book.rowOf(QStringLiteral("no such id")), -1);
        QVERIFY(!book.remove(QStringLiteral("no such id"), Now));
    }

    // Saved and read again, every alarm keeps its id; an id brought by an
    // import that is already taken is not taken twice.
    // The shown order is taken only when it names every alarm once.
    void arrangeTakesAWholeOrder_data()
    {
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<bool>("taken");
        QTest::newRow("every alarm") << QStringList{"b", "c", "a"} << true;
        QTest::newRow("one missing") << QStringList{"b", "c"} << false;
        // As long as the book, so comparing lengths would not be enough to refuse it: "b" stands
        // twice and "c" is missing.
        QTest::newRow("one twice") << QStringList{"b", "b", "a"} << false;
        QTest::newRow("an unknown id") << QStringList{"b", "c", "?"} << false;
    }
    void arrangeTakesAWholeOrder()
    {
        QFETCH(QStringList, order);
        QFETCH(bool, taken);
        AlarmBook book;
        book.setAlarms(
            {alarm("a", AddDays(Now, 1)), alarm("b", AddDays(Now, 2)), alarm("c", AddDays(Now, 3))});
        // The ids are only known once the book has the alarms, so the titles of the data row are
        // translated through this map.
        QHash<QString, QString> uidOf;
        for (int row = 0; row < book.size(); ++row)
            uidOf.insert(book.at(row).Title(), book.uidAt(row));
        QStringList uids;
        // A title that is not in the book, such as "?", becomes an id that no alarm has.
        for (const QString &title : order)
            uids << uidOf.value(title, QStringLiteral("no such id"));
        QSignalSpy sorted(&book, &AlarmBook::sorted);
        QCOMPARE(book.arrange(uids), taken);
        // A refused order leaves the rows as they were and sends no signal; there is no partial
        // rearranging.
        QCOMPARE(titles(book), taken ? order : QStringList({"a", "b", "c"}));
        QCOMPARE(sorted.size(), taken ? 1 : 0);
        for (int row = 0; row < book.size(); ++row)
            QCOMPARE(book.rowOf(book.uidAt(row)), row);
    }

    // A command on a folder no manager runs on: read, changed through the
    // book, and committed as a shutdown commits, so the next start reads it.
    void aFolderJobCommitsWhatItChanged()
    {
        // The folder is still empty. Loading it counts as success with no alarms, not as an error.
        FolderAlarms read(appDir(), Now);
        QString error;
        QVERIFY2(read.load(&error), qPrintable(error));
        QVERIFY(read.alarms().isEmpty());
        AlarmBook book(appDir());
        book.setAlarms(read.alarms());
        AlarmBookTarget target(book, Now, true);
        const ParsedCommandLine parsed =
            ParseCommandLine({QStringLiteral("brevimo"), QStringLiteral("add"), QStringLiteral("Tea"),
                              QStringLiteral("--in"), QStringLiteral("4m")},
                             appDir(), Now);
        QCOMPARE(int(PerformCommand(parsed.command, target, Now).status), 0);
        // The test itself neither saves nor commits. The alarms file being there and the working
        // copy being gone show that the command was committed by the time PerformCommand returned.
        QVERIFY(QFile::exists(appDir() + kAlarmsFileName));
        QVERIFY(!QFile::exists(appDir() + kAlarmsTempFileName));
        AlarmList again;
        QVERIFY(LoadAlarmsFile(appDir(), again, Now).ok);
        QCOMPARE(again.size(), 1);
        QCOMPARE(again.first().Title(), QStringLiteral("Tea"));
        // The id was written with the alarm, so a later command can name it by the same id.
        QCOMPARE(again.first().Uid(), book.uidAt(0));
    }

    void idsSurviveARestart()
    {
        AlarmBook book(appDir());
        book.add({alarm("One", AddDays(Now, 1)), alarm("Two", AddDays(Now, 2))}, Now);
        const QStringList uids{book.uidAt(0), book.uidAt(1)};
        QVERIFY(!uids.at(0).isEmpty() && uids.at(0) != uids.at(1));
        // Saved but not committed: the second book must find the alarms all the same.
        QVERIFY(book.save().ok);

        AlarmBook again(appDir());
        QVERIFY(again.load(Now).ok);
        QCOMPARE((QStringList{again.uidAt(0), again.uidAt(1)}), uids);
        // The copy still carries the id of row 0. The import has to give it a new one, while the
        // original keeps both its id and its row; the copy lands after the two loaded alarms, in
        // row 2.
        TAlarm copy = again.at(0);
        const QStringList added = again.importAlarms({copy}, Now);
        QVERIFY(added.value(0) != uids.at(0));
        QCOMPARE(again.rowOf(uids.at(0)), 0);
        QCOMPARE(again.rowOf(added.value(0)), 2);
    }

    // Each entry point says what it did, in the log and by a signal naming the alarm.
    void changesAreLoggedAndTold_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("signal");
        QTest::newRow("add") << "add"
                             << "° 15-3-24 12:00:00: Added alarm \"New\" Set at: 16-3-24 12:00:00."
                             << "added";
        QTest::newRow("modify") << "modify"
                                << "° 15-3-24 12:00:00: Modified alarm \"Daily\" Set at: 14-3-24 12:00:00."
                                << "changed";
        QTest::newRow("remove") << "remove"
                                << "° 15-3-24 12:00:00: Deleted alarm \"Daily\" Set at: 14-3-24 12:00:00."
                                << "removed";
        QTest::newRow("switched on: a passed start moves on") << "on"
                                                              << "° Alarm \"Daily\" Updated!"
                                                              << "changed";
        QTest::newRow("rang: a daily alarm moves on") << "rang"
                                                      << "° Alarm \"Daily\" Updated!"
                                                      << "changed";
    }
    void changesAreLoggedAndTold()
    {
        QFETCH(QString, change);
        QFETCH(QString, line);
        QFETCH(QString, signal);

        AlarmBook book;
        // Switched off, and started a day before Now, which is why the expected lines say 14-3-24.
        book.setAlarms({alarm("Daily", AddDays(Now, -1), true, false)});
        const QString uid = book.uidAt(0);
        QSignalSpy logged(&book, &AlarmBook::logged);
        // The spies are set up after setAlarms, so they record only what the change under test
        // sends.
        QSignalSpy told(&book, signal == "added"     ? &AlarmBook::added
                               : signal == "removed" ? &AlarmBook::removed
                                                     : &AlarmBook::changed);
        if (change == "add")
            book.add({alarm("New", AddDays(Now, 1))}, Now);
        else if (change == "modify")
            book.modify(uid, book.at(0), Now);
        else if (change == "remove")
            book.remove(uid, Now);
        else if (change == "on")
            book.setActive(uid, true, Now);
        else
            book.rang(uid);

        QVERIFY(!logged.isEmpty());
        QCOMPARE(logged.first().at(0).toString(), line);
        // Being first in the log also shows that setAlarms wrote no line of its own.
        QCOMPARE(book.logLines().first(), line);
        QVERIFY(!told.isEmpty());
        // An added alarm gets its id during the call, so there is none to compare with beforehand.
        if (change != "add")
            QCOMPARE(told.first().at(0).toString(), uid);
        // The start was 14 March at noon. One day on is exactly Now, which does not count as still
        // to come, so the alarm moves on to 16 March.
        if (change == "on") {
            QVERIFY(book.at(0).Active());
            QCOMPARE(book.at(0).DateStart(), AddDays(Now, 1));
        }
    }

    // With no repetition there is no next date to move to: rang turns the alarm off and leaves its
    // start as it was.
    void oneTimeAlarmThatRangIsSwitchedOff()
    {
        AlarmBook book;
        book.setAlarms({alarm("Once", Now)});
        QVERIFY(book.rang(book.uidAt(0)));
        QVERIFY(!book.at(0).Active());
        QCOMPARE(book.at(0).DateStart(), Now);
        QVERIFY(!book.anyActive());
    }

    // The working copy holds the book as it stands; a damaged file read in
    // part is kept before anything replaces it.
    void savesAndCommits()
    {
        QFile damaged(appDir() + kAlarmsFileName);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // Breaks off inside a title, so the document cannot be read to its end.
        damaged.write("<?xml version=\"1.0\"?><Alarms><Alarm><Title>x");
        damaged.close();
        AlarmBook book(appDir());
        const AlarmsFileResult loaded = book.load(Now);
        QVERIFY(!loaded.ok);
        // A failed load leaves the book usable: it can still take alarms and save them.
        book.add({alarm("Kept", AddDays(Now, 1))}, Now);
        QVERIFY(book.save().ok);
        QVERIFY(book.logLines().filter(QStringLiteral("Unreadable alarms file kept as")).size() == 1);
        QVERIFY(book.commit().ok);

        AlarmBook again(appDir());
        QVERIFY(again.load(Now).ok);
        QCOMPARE(titles(again), QStringList{"Kept"});
    }
    // Read on a thread, the list comes in whole and indexed: each id finds its
    // row, and an id repeated in the file is made new as when read at once.
    void readInTheBackground()
    {
        AlarmList alarms{alarm("A", AddDays(Now, 1)), alarm("B", AddDays(Now, 2)),
                         alarm("C", AddDays(Now, 3))};
        // Every alarm gets an id first; then the third is given the first one's, which makes the
        // repeated id in the file.
        AssignAlarmUids(alarms, nullptr);
        alarms[2].SetUid(alarms[0].Uid());
        QVERIFY(SaveAlarmsFile(appDir(), alarms).ok);
        // Reads the same file directly, as the yardstick for titles and number of log lines.
        AlarmBook atOnce(appDir());
        QVERIFY(atOnce.load(Now).ok);

        AlarmBook book(appDir());
        // Both spies must exist before the load starts, or a signal could be missed.
        QSignalSpy loaded(&book, &AlarmBook::loaded);
        QSignalSpy reset(&book, &AlarmBook::reset);
        book.loadInBackground(Now);
        QVERIFY(book.loading());
        QVERIFY(loaded.wait());
        QVERIFY(!book.loading());
        QCOMPARE(reset.size(), 1);
        QVERIFY(loaded.at(0).at(0).value<AlarmsFileResult>().ok);
        QCOMPARE(titles(book), titles(atOnce));
        QCOMPARE(book.logLines().size(), atOnce.logLines().size());
        // The first alarm with the repeated id keeps it; the later one gets the new id.
        QCOMPARE(book.uidAt(0), alarms[0].Uid());
        QVERIFY(book.uidAt(2) != book.uidAt(0));
        for (int row = 0; row < book.size(); ++row)
            QCOMPARE(book.rowOf(book.uidAt(row)), row);
        // Taken in once: a wait after it finds nothing pending.
        QVERIFY(!book.finishLoad());
        QCOMPARE(loaded.size(), 1);
    }
};

// Supplies a core application without a GUI, whose event loop loaded.wait() needs. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestAlarmBook)
#include "test_alarmbook.moc"
