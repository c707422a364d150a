/*
 * Checks the order of sorted alarm lists and the comparison of titles against results written out
 * by hand. make() builds an alarm from the few values that matter here, sample() combines four of
 * them, and titles() reduces a sorted list to names that can be compared. The data-driven tests
 * come in pairs: one function lists the rows, the other fetches a row's columns by name and runs
 * it. Lists are built afresh for each row, because sorting changes them in place.
 */
#include "store/sortorders.h"

#include <QDate>
#include <QTest>

namespace
{
// Moments count days from 30 December 1899, with the time of day as the fraction. day(1) gives
// 45383.0; an extraMs of 43200000 would add half a day and give 45383.5.
Moment day(int d, double extraMs = 0)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(2024, 4, d))) + extraMs / 86400000.0;
}

// The start also serves as the next ring time, so the two agree. The duration is in seconds: 3 *
// 86400 + 3600 is three days and an hour. What the caller cannot set is equal in all alarms built
// here and cannot decide an order.
TAlarm make(const QString &title, Moment start, bool active = true, int duration = 0)
{
    return TAlarm({.title = title,
                   .soundString = QStringLiteral("Ape"),
                   .dateStart = start,
                   .active = active,
                   .sound = 1,
                   .effect = 0,
                   .nextDateTime = start,
                   .frequencyComboBoxIndex = 0,
                   .alarmDuration = duration,
                   .fadingDuration = 1000,
                   .comment = QStringLiteral("Note:"),
                   .customFrequency = TCustomFrequency{},
                   .dayNumber = 1});
}

QStringList titles(const AlarmList &alarms)
{
    QStringList out;
    for (const TAlarm &a : alarms)
        out << a.Title();
    return out;
}

// Four alarms where every mode gives a different order.
AlarmList sample()
{
    // In the order listed, these stop on 3 April at 00:00:10, 4 April at 01:00, 2 April at 00:00
    // and 4 April at 00:00. Start and stop order therefore differ, which the rows for modes 5 and
    // 6 rely on.
    return {make(QStringLiteral("beta"), day(3), true, 10),
            make(QStringLiteral("Alpha"), day(1), false, 3 * 86400 + 3600),
            make(QStringLiteral("alpha2"), day(2), true, 0), make(QStringLiteral("Zed"), day(4), false, 0)};
}
} // namespace

class TestSortOrders : public QObject
{
    Q_OBJECT

private slots:
    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("0 No Way keeps the order") << 0 << QStringList{"beta", "Alpha", "alpha2", "Zed"};
        QTest::newRow("1 A -> Z folds a-z only") << 1 << QStringList{"Alpha", "alpha2", "beta", "Zed"};
        QTest::newRow("2 Z -> A") << 2 << QStringList{"Zed", "beta", "alpha2", "Alpha"};
        QTest::newRow("3 Date Start: First") << 3 << QStringList{"Alpha", "alpha2", "beta", "Zed"};
        QTest::newRow("4 Date Start: Last") << 4 << QStringList{"Zed", "beta", "alpha2", "Alpha"};
        // Alpha starts first but rings three days and an hour, so it stops last.
        QTest::newRow("5 Date Stop: First") << 5 << QStringList{"alpha2", "beta", "Zed", "Alpha"};
        QTest::newRow("6 Date Stop: Last") << 6 << QStringList{"Alpha", "Zed", "beta", "alpha2"};
        QTest::newRow("9 unknown mode keeps the order") << 9 << QStringList{"beta", "Alpha", "alpha2", "Zed"};
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, order);
        AlarmList alarms = sample();
        SortOrders::sortAlarms(alarms, mode);
        QCOMPARE(titles(alarms), order);
    }

    // Checks the grouping alone: two alarms of the sample are active and two are not, and the
    // order inside a group is left open.
    void activatedModesGroupTheSwitches_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("firstActive");
        QTest::newRow("7 Activated: YES") << 7 << true;
        QTest::newRow("8 Activated:  NO") << 8 << false;
    }
    void activatedModesGroupTheSwitches()
    {
        QFETCH(int, mode);
        QFETCH(bool, firstActive);
        AlarmList alarms = sample();
        SortOrders::sortAlarms(alarms, mode);
        QCOMPARE(alarms.at(0).Active(), firstActive);
        QCOMPARE(alarms.at(1).Active(), firstActive);
        QCOMPARE(alarms.at(2).Active(), !firstActive);
        QCOMPARE(alarms.at(3).Active(), !firstActive);
    }

    void titleComparison_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("case of a-z ignored") << QByteArray("alpha") << QByteArray("ALPHA") << 0;
        QTest::newRow("shorter beginning first") << QByteArray("alpha") << QByteArray("Alpha2") << -1;
        QTest::newRow("empty before anything") << QByteArray() << QByteArray("a") << -1;
        // Folding to upper case puts '_' (0x5F) after the letters, '[' (0x5B) too.
        QTest::newRow("underscore after letters") << QByteArray("a_") << QByteArray("az") << 1;
        QTest::newRow("bracket after Z") << QByteArray("[") << QByteArray("z") << 1;
        // Only a-z fold: bytes of other letters compare as they are.
        QTest::newRow("accented letters not folded")
            << QString::fromUtf8("é").toUtf8() << QString::fromUtf8("É").toUtf8() << 1;
        QTest::newRow("non-ASCII after ASCII") << QString::fromUtf8("é").toUtf8() << QByteArray("z") << 1;
    }
    void titleComparison()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(int, sign);
        const int r = SortOrders::compareTitles(a, b);
        // Just the sign of the result counts, so it is reduced to -1, 0 or 1 before comparing.
        // Swapping the arguments must then give the opposite sign, or a sort could depend on which
        // title it passes first.
        QCOMPARE((r > 0) - (r < 0), sign);
        const int back = SortOrders::compareTitles(b, a);
        QCOMPARE((back > 0) - (back < 0), -sign);
    }

    void startsWithinAMillisecondCompareEqual()
    {
        const TAlarm a = make(QStringLiteral("a"), day(1, 0.0));
        const TAlarm b = make(QStringLiteral("b"), day(1, 0.3));
        const TAlarm c = make(QStringLiteral("c"), day(1, 2.0));
        // Not less in either direction is how a sort sees two alarms as equal. 0.3 ms apart counts
        // as equal, 2 ms apart does not.
        for (int mode : {3, 4}) {
            QVERIFY(!SortOrders::lessThan(a, b, mode));
            QVERIFY(!SortOrders::lessThan(b, a, mode));
        }
        QVERIFY(SortOrders::lessThan(a, c, 3));
        QVERIFY(SortOrders::lessThan(c, a, 4));
    }
};

QTEST_GUILESS_MAIN(TestSortOrders)
#include "test_sortorders.moc"
