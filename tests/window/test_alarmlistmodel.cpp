/*
 * Runs changes on an AlarmBook and checks that the AlarmListModel built over it keeps showing the
 * same alarms in the same order. The book is the one place that is changed; the model is read back
 * through its indexes and its signals are counted. Changes to a few alarms or to the order must
 * come without a model reset, so that a selection survives, while a whole new list resets it once.
 * A model set to unlisted reports no rows until listAll, although its size already follows the
 * book.
 */
#include "window/alarmlistmodel.h"

#include "engine/alarmbook.h"

#include "domain/calendar.h"
#include "scheduler/duetest.h"
#include "store/sortorders.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace
{
// The start is 08:00 on the given day of April 2024 and the next ring equals it, so the day alone
// decides the date order.
TAlarm make(const QString &title, int day, bool active = true)
{
    const Moment start = EncodeMoment(2024, 4, day, 8);
    return TAlarm({.title = title,
                   .soundString = QStringLiteral("Ape"),
                   .dateStart = start,
                   .active = active,
                   .sound = 1,
                   .effect = 0,
                   .nextDateTime = start,
                   .frequencyComboBoxIndex = 0,
                   .alarmDuration = 10,
                   .fadingDuration = 1000,
                   .comment = QStringLiteral("Note:"),
                   .customFrequency = TCustomFrequency{},
                   .dayNumber = quint16(day)});
}

// The order c, a, d, b is sorted neither by title nor by date, so any sort has to move rows. Days
// follow the letters (a is 1, d is 4), so title and date sorts agree, and a and b are the two
// switched off.
AlarmList sample()
{
    return {make(QStringLiteral("c"), 3), make(QStringLiteral("a"), 1, false), make(QStringLiteral("d"), 4),
            make(QStringLiteral("b"), 2, false)};
}

// Every cell of the model next to what the alarm at the same position says.
void compareRowsWithAlarms(const AlarmListModel &model)
{
    // Holds for a listed model only; an unlisted one has alarms but no rows.
    QCOMPARE(model.rowCount(), model.size());
    for (int row = 0; row < model.size(); ++row) {
        const TAlarm &alarm = model.at(row);
        QCOMPARE(model.index(row, AlarmListModel::TitleColumn).data().toString(), alarm.Title());
        QCOMPARE(model.index(row, AlarmListModel::EnabledColumn).data().toString(),
                 alarm.Active() ? QStringLiteral("YES") : QStringLiteral(" NO"));
        // Both sides come from the model's class here, so this ties the cell to its alarm;
        // headersAndCells pins the text itself.
        QCOMPARE(model.index(row, AlarmListModel::DateColumn).data().toString(),
                 AlarmListModel::cellText(alarm, AlarmListModel::DateColumn));
    }
}

// Reads through data() as a view does, so a model whose rows lag behind the book is noticed.
QStringList titles(const AlarmListModel &model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.index(row, 0).data().toString();
    return out;
}

using Step = std::function<void(AlarmBook &)>;

// One hour before the earliest sample alarm, so all the alarms used here still lie ahead.
const Moment Now = EncodeMoment(2024, 4, 1, 7);
} // namespace

// QTest keeps column values as QVariant, which needs the function type to be known to the
// meta-type system.
Q_DECLARE_METATYPE(Step)

class TestAlarmListModel : public QObject
{
    Q_OBJECT

private slots:
    void rowsFollowTheAlarms_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QStringList>("shown");
        // How many modelReset signals the step may cause: 0 where the change must be told in finer
        // signals, 1 where the list is replaced.
        QTest::addColumn<int>("resets");

        QTest::newRow("append") << Step([](AlarmBook &b) { b.add({make(QStringLiteral("e"), 5)}, Now); })
                                << QStringList{"c", "a", "d", "b", "e"} << 0;
        QTest::newRow("remove the first")
            << Step([](AlarmBook &b) { b.remove(b.uidAt(0), Now); }) << QStringList{"a", "d", "b"} << 0;
        QTest::newRow("remove the last")
            << Step([](AlarmBook &b) { b.remove(b.uidAt(3), Now); }) << QStringList{"c", "a", "d"} << 0;
        QTest::newRow("switch one off") << Step([](AlarmBook &b) { b.setActive(b.uidAt(2), false, Now); })
                                        << QStringList{"c", "a", "d", "b"} << 0;
        // c and d are on already, so this also covers switching on an alarm that needs no change.
        QTest::newRow("switch all on") << Step([](AlarmBook &b) {
            for (int row = 0; row < b.size(); ++row)
                b.setActive(b.uidAt(row), true, Now);
        }) << QStringList{"c", "a", "d", "b"}
                                       << 0;
        QTest::newRow("sort A -> Z") << Step([](AlarmBook &b) { b.sort(SortOrders::TitleAZ); })
                                     << QStringList{"a", "b", "c", "d"} << 0;
        // The alarms that are on, c and d, go before a and b, and each pair keeps the order it
        // had.
        QTest::newRow("sort switched on first")
            << Step([](AlarmBook &b) { b.sort(SortOrders::ActivatedYes); }) << QStringList{"c", "d", "a", "b"}
            << 0;
        QTest::newRow("No Way leaves the order")
            << Step([](AlarmBook &b) { b.sort(SortOrders::NoWay); }) << QStringList{"c", "a", "d", "b"} << 0;
        QTest::newRow("a new list") << Step([](AlarmBook &b) { b.setAlarms({make(QStringLiteral("x"), 9)}); })
                                    << QStringList{"x"} << 1;
        QTest::newRow("cleared") << Step([](AlarmBook &b) { b.clear(); }) << QStringList{} << 1;
    }
    void rowsFollowTheAlarms()
    {
        QFETCH(Step, step);
        QFETCH(QStringList, shown);
        QFETCH(int, resets);

        AlarmBook book;
        book.setAlarms(sample());
        AlarmListModel model(&book);
        // Fails the test on any signal that does not match what the model holds.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Attached after the sample is loaded, so only what the step itself causes is counted.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        step(book);
        QCOMPARE(titles(model), shown);
        compareRowsWithAlarms(model);
        // Only a new list starts the view over.
        QCOMPARE(reset.size(), resets);
    }

    void changeRepaintsItsRowAlone()
    {
        AlarmBook book;
        book.setAlarms(sample());
        AlarmListModel model(&book);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // What the change returns comes back.
        QVERIFY(book.change(book.uidAt(1), [](TAlarm &a) {
            SetAlarmActive(a, true);
            return true;
        }));
        QVERIFY(model.at(1).Active());
        // One signal for the whole row: from its first column to its last, with the neighbouring
        // rows left out.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex(), model.index(1, 0));
        QCOMPARE(changed.first().at(1).toModelIndex(), model.index(1, AlarmListModel::ColumnCount - 1));
    }

    void selectionMovesWithItsAlarmWhenSorted_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("row");
        // The selected alarm is c. From A to Z the order is a, b, c, d, which puts it at row 2;
        // from Z to A it is d, c, b, a, which puts it at row 1. With the switched-off alarms
        // first, a and b precede it, so row 2 again.
        QTest::newRow("A -> Z") << int(SortOrders::TitleAZ) << 2;
        QTest::newRow("Z -> A") << int(SortOrders::TitleZA) << 1;
        QTest::newRow("Date Start: First") << int(SortOrders::DateStartFirst) << 2;
        QTest::newRow("Activated:  NO") << int(SortOrders::ActivatedNo) << 2;
    }
    void selectionMovesWithItsAlarmWhenSorted()
    {
        QFETCH(int, mode);
        QFETCH(int, row);
        AlarmBook book;
        book.setAlarms(sample());
        AlarmListModel model(&book);
        // The selection holds persistent indexes, so it can follow c only if the model updates
        // those during a sort; a reset would empty it.
        QItemSelectionModel selection(&model);
        selection.setCurrentIndex(model.index(0, 0),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        book.sort(mode);
        QCOMPARE(model.at(row).Title(), QStringLiteral("c"));
        QCOMPARE(selection.selectedRows().size(), 1);
        QCOMPARE(selection.selectedRows().first().row(), row);
        QCOMPARE(selection.currentIndex().row(), row);
    }

    // The alarms of a file read only in part wait for the next refresh.
    void unlistedAlarmsShowAtTheNextRefresh()
    {
        AlarmBook book;
        AlarmListModel model(&book);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Set before the alarms arrive, so that the list starts out hidden from the view.
        model.setListed(false);
        book.setAlarms(sample());
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.size(), 4);
        // All four kinds of change run while unlisted, and the tester would fail on a row signal
        // that contradicts the zero rows. The book goes from c, a, d, b, e through the sort to a,
        // b, c, d, e, and removing the first leaves b, c, d, e.
        book.add({make(QStringLiteral("e"), 5)}, Now);
        book.setActive(book.uidAt(0), false, Now);
        book.sort(SortOrders::TitleAZ);
        book.remove(book.uidAt(0), Now);
        QCOMPARE(model.rowCount(), 0);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.listAll();
        QCOMPARE(reset.size(), 1);
        QCOMPARE(titles(model), (QStringList{"b", "c", "d", "e"}));
        compareRowsWithAlarms(model);
        // Everything is listed by now, so a second call must not reset again and cost the view its
        // selection.
        model.listAll();
        QCOMPARE(reset.size(), 1);
    }

    void headersAndCells()
    {
        AlarmBook book;
        book.setAlarms({make(QStringLiteral("<b>tea</b> & toast"), 5, false)});
        AlarmListModel model(&book);
        QStringList headers;
        for (int column = 0; column < model.columnCount(); ++column)
            headers << model.headerData(column, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"Title", "Enabled", "Date & Time"}));
        // The model hands out the title exactly as stored, with markup characters neither escaped
        // nor dropped.
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("<b>tea</b> & toast"));
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral(" NO"));
        // Day and month carry no leading zero and the year has two digits, while the time is
        // padded.
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("5-4-24 08:00:00"));
        QCOMPARE(model.index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    }
};

// Starts a QCoreApplication, so these tests need no display; nothing here may create a widget.
QTEST_GUILESS_MAIN(TestAlarmListModel)
#include "test_alarmlistmodel.moc"
