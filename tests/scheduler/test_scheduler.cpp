/*
 * Checks date arithmetic, recurring schedules, catching up after a gap and the text form of dates,
 * with moments held as fractional day counts in a double. A slot ending in _data fills a table and
 * its partner reads one row per run through QFETCH, so new cases usually need just a new row.
 * Expected results are written by hand, as moments built by at() or as text. Two tests draw
 * pseudo-random cases from fixed seeds instead: one compares two ways of catching up, the other
 * writes moments as text and reads them back. The current time is passed in as an argument, so
 * results don't depend on the clock.
 */
#include "domain/calendar.h"
#include "domain/datetimetext.h"
#include "domain/period.h"

#include <QRandomGenerator>
#include <QTest>

namespace
{
// Fields left out are zero, so at(2024, 3, 5) is midnight. Callers here pass fields that form a
// real date; impossible ones are tested through TryEncodeMoment.
Moment at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return EncodeMoment(y, mo, d, h, mi, s, ms);
}

// The time parts default to zero, so calendar-only periods stay short. The order must match the
// member order of TCustomFrequency, because the values go into it by position.
TCustomFrequency period(qint32 years, qint32 months, qint32 weeks, qint32 days, qint32 hours = 0,
                        qint32 minutes = 0, qint32 seconds = 0)
{
    return TCustomFrequency{years, months, weeks, days, hours, minutes, seconds};
}

// Moments are compared as whole milliseconds, so a failure shows readable text.
QString show(Moment m)
{
    // Decoding rounds to the nearest millisecond, which hides the tiny errors that fractions of a
    // day pick up in a double.
    const CivilDateTime c = DecodeMoment(m);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", c.year, c.month, c.day, c.hour, c.minute,
                             c.second, c.msec);
}
} // namespace

// Lets the struct be stored as a table column, since addColumn and QFETCH handle values through
// Qt's meta-type system.
Q_DECLARE_METATYPE(TCustomFrequency)

class TestScheduler : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: the _data slot runs first, then the slot without the suffix
    // runs once per row. Renaming one of a pair breaks the link.
    void decodeRoundsToNearestMillisecond_data();
    void decodeRoundsToNearestMillisecond();
    void encodeRejectsImpossibleFields_data();
    void encodeRejectsImpossibleFields();
    void calendarArithmetic_data();
    void calendarArithmetic();
    void compareWithinOneMillisecond_data();
    void compareWithinOneMillisecond();
    void dayNumberCorrection_data();
    void dayNumberCorrection();
    void successiveOccurrences_data();
    void successiveOccurrences();
    void stepsStayOnWholeMilliseconds_data();
    void stepsStayOnWholeMilliseconds();
    void catchUpDate_data();
    void catchUpDate();
    // Has no _data partner, so it runs once and loops over its own generated cases.
    void catchUpJumpEqualsStepping();
    void previewFrequency_data();
    void previewFrequency();
    void weekdayName_data();
    void weekdayName();
    void writeDateTimeText_data();
    void writeDateTimeText();
    void readDateTimeText_data();
    void readDateTimeText();
    void unreadableDateTimeText_data();
    void unreadableDateTimeText();
    void dateTimeTextRoundTrip();
};

void TestScheduler::decodeRoundsToNearestMillisecond_data()
{
    QTest::addColumn<Moment>("moment");
    QTest::addColumn<QString>("expected");
    // Day counts for 2024 are near 45,000, where neighbouring doubles lie about 0.6 µs apart, so
    // subtracting a microsecond still gives a different value.
    const Moment oneMicrosecond = kOneMsInDays / 1000;
    QTest::newRow("1 µs short of 13:00:00")
        << at(2024, 3, 5, 13) - oneMicrosecond << "2024-03-05 13:00:00.000";
    QTest::newRow("0.4 ms after noon")
        << at(2024, 3, 5, 12) + 0.4 * kOneMsInDays << "2024-03-05 12:00:00.000";
    QTest::newRow("0.6 ms after noon")
        << at(2024, 3, 5, 12) + 0.6 * kOneMsInDays << "2024-03-05 12:00:00.001";
    // Adding 1 moves one whole day. Rounding up at the end of 31 December has to carry through
    // day, month and year, not just the time fields.
    QTest::newRow("1 µs short of midnight")
        << at(2024, 12, 31) + 1 - oneMicrosecond << "2025-01-01 00:00:00.000";
    QTest::newRow("the epoch") << 0.0 << "1899-12-30 00:00:00.000";
    // Negative counts run straight back along the time line: -1.25 is one day and six hours before
    // 30 December 00:00, which gives 28 December 18:00. The fraction is not a time of day added to
    // day -1.
    QTest::newRow("before the epoch") << -1.25 << "1899-12-28 18:00:00.000";
    QTest::newRow("750 ms") << at(2024, 3, 5, 7, 8, 9) + 750 * kOneMsInDays << "2024-03-05 07:08:09.750";
}

void TestScheduler::decodeRoundsToNearestMillisecond()
{
    QFETCH(Moment, moment);
    QFETCH(QString, expected);
    QCOMPARE(show(moment), expected);
}

void TestScheduler::encodeRejectsImpossibleFields_data()
{
    QTest::addColumn<QList<int>>("fields");
    QTest::newRow("31 February") << QList<int>{2024, 2, 31, 0, 0, 0, 0};
    QTest::newRow("29 February of a common year") << QList<int>{2023, 2, 29, 0, 0, 0, 0};
    // 1900 divides by 100 but not by 400, so its February has 28 days.
    QTest::newRow("29 February 1900") << QList<int>{1900, 2, 29, 0, 0, 0, 0};
    QTest::newRow("month 13") << QList<int>{2024, 13, 1, 0, 0, 0, 0};
    QTest::newRow("day 0") << QList<int>{2024, 1, 0, 0, 0, 0, 0};
    QTest::newRow("hour 24") << QList<int>{2024, 1, 1, 24, 0, 0, 0};
    QTest::newRow("minute 60") << QList<int>{2024, 1, 1, 0, 60, 0, 0};
    QTest::newRow("year 0") << QList<int>{0, 1, 1, 0, 0, 0, 0};
    QTest::newRow("year 10000") << QList<int>{10000, 1, 1, 0, 0, 0, 0};
}

void TestScheduler::encodeRejectsImpossibleFields()
{
    QFETCH(QList<int>, fields);
    // The list order is year, month, day, hour, minute, second, millisecond. A row with fewer than
    // seven values would index past the end of the list.
    QVERIFY(!TryEncodeMoment(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]));
}

void TestScheduler::calendarArithmetic_data()
{
    QTest::addColumn<Moment>("from");
    QTest::addColumn<QString>("unit");
    // Rows write counts with the LL suffix because Qt Test checks a value's type against its
    // column, and a plain 1 would be an int rather than a qint64.
    QTest::addColumn<qint64>("n");
    QTest::addColumn<Moment>("expected");

    // The 250 ms show that month and year steps carry the time of day over unchanged.
    const Moment jan31 = at(2024, 1, 31, 10, 0, 0, 250);
    // A day that doesn't exist in the target month becomes that month's last day: 31 January plus
    // one month is 29 February in 2024 and 28 February in 2023.
    QTest::newRow("month into leap February") << jan31 << "months" << 1LL << at(2024, 2, 29, 10, 0, 0, 250);
    QTest::newRow("month into common February")
        << at(2023, 1, 31, 10) << "months" << 1LL << at(2023, 2, 28, 10);
    QTest::newRow("back a month from 31 March")
        << at(2024, 3, 31, 10) << "months" << -1LL << at(2024, 2, 29, 10);
    QTest::newRow("back a month over the year") << at(2024, 1, 15) << "months" << -1LL << at(2023, 12, 15);
    QTest::newRow("13 months") << at(2024, 12, 15) << "months" << 13LL << at(2026, 1, 15);
    // Going back over year ends needs a division that rounds down. Counting months from zero,
    // January 2024 is 2024 * 12 = 24288; minus 13 is 24275, which is year 2022 and month index 11,
    // December.
    QTest::newRow("minus 13 months") << at(2024, 1, 15) << "months" << -13LL << at(2022, 12, 15);
    // An exact multiple of twelve is the edge of that division: the month must stay January and
    // the year drop by one.
    QTest::newRow("minus 12 months") << at(2024, 1, 15) << "months" << -12LL << at(2023, 1, 15);
    // Changes year and shortens the day at once: December plus 11 months is November 2025, which
    // has 30 days.
    QTest::newRow("11 months from December") << at(2024, 12, 31) << "months" << 11LL << at(2025, 11, 30);
    QTest::newRow("zero months") << jan31 << "months" << 0LL << jan31;
    QTest::newRow("year from 29 February") << at(2024, 2, 29, 8) << "years" << 1LL << at(2025, 2, 28, 8);
    QTest::newRow("four years from 29 February")
        << at(2024, 2, 29, 8) << "years" << 4LL << at(2028, 2, 29, 8);
    QTest::newRow("back a year from 29 February") << at(2024, 2, 29) << "years" << -1LL << at(2023, 2, 28);
    QTest::newRow("to 1900, not a leap year") << at(1896, 2, 29) << "years" << 4LL << at(1900, 2, 28);
    QTest::newRow("year keeps milliseconds") << jan31 << "years" << 1LL << at(2025, 1, 31, 10, 0, 0, 250);
    QTest::newRow("week over the month") << at(2024, 2, 26, 9) << "weeks" << 1LL << at(2024, 3, 4, 9);
    QTest::newRow("days backwards") << at(2024, 3, 1) << "days" << -1LL << at(2024, 2, 29);
    QTest::newRow("hours over midnight") << at(2024, 12, 31, 23) << "hours" << 2LL << at(2025, 1, 1, 1);
    QTest::newRow("minutes") << at(2024, 1, 1) << "minutes" << -1LL << at(2023, 12, 31, 23, 59);
    QTest::newRow("seconds") << at(2024, 1, 1, 23, 59, 59) << "seconds" << 1LL << at(2024, 1, 2);
    // Results beyond the calendar stop at MaxMoment or MinMoment instead of failing or wrapping
    // round.
    QTest::newRow("years past 9999 stop at the end") << at(9990, 1, 1) << "years" << 100LL << MaxMoment();
    QTest::newRow("huge month count stops at the end")
        << at(2024, 1, 1) << "months" << 2147483647LL << MaxMoment();
    // This count fits in a qint64, but multiplying it by 1000 to get milliseconds would not, so
    // the limit has to act before such a product is formed.
    QTest::newRow("huge negative seconds stop at the start")
        << at(2024, 1, 1) << "seconds" << -9000000000000000000LL << MinMoment();
}

void TestScheduler::calendarArithmetic()
{
    QFETCH(Moment, from);
    QFETCH(QString, unit);
    QFETCH(qint64, n);
    QFETCH(Moment, expected);
    // Maps the unit text of a row to the function under test. A unit missing from this map would
    // give a null function pointer, and the call below would crash.
    const QHash<QString, Moment (*)(Moment, qint64)> add = {
        {"months", AddMonths}, {"years", AddYears},     {"weeks", AddWeeks},     {"days", AddDays},
        {"hours", AddHours},   {"minutes", AddMinutes}, {"seconds", AddSeconds},
    };
    QCOMPARE(show(add.value(unit)(from, n)), show(expected));
}

// Two moments count as equal when they lie less than a millisecond apart. The test is on the
// distance between them, not on their rounded values.
void TestScheduler::compareWithinOneMillisecond_data()
{
    QTest::addColumn<Moment>("a");
    QTest::addColumn<Moment>("b");
    QTest::addColumn<int>("expected");
    const Moment noon = at(2024, 3, 5, 12);
    QTest::newRow("0.4 ms apart is the same moment") << noon + 0.4 * kOneMsInDays << noon << 0;
    // Rounding would put this moment at 11:59:59.999 and noon at 12:00:00.000, yet they must
    // compare equal.
    QTest::newRow("0.6 ms before noon is the same moment") << noon - 0.6 * kOneMsInDays << noon << 0;
    QTest::newRow("0.6 ms after noon is the same moment") << noon + 0.6 * kOneMsInDays << noon << 0;
    // 0.8 ms rounds to 1 and 0.3 ms to 0, so comparing rounded milliseconds would call these
    // different, though they are half a millisecond apart.
    QTest::newRow("0.5 ms apart across a millisecond's middle")
        << noon + 0.8 * kOneMsInDays << noon + 0.3 * kOneMsInDays << 0;
    QTest::newRow("0.99 ms apart is the same moment") << noon + 0.99 * kOneMsInDays << noon << 0;
    QTest::newRow("1.2 ms apart across whole milliseconds")
        << noon + 1.4 * kOneMsInDays << noon + 0.2 * kOneMsInDays << 1;
    QTest::newRow("1 ms later") << noon + kOneMsInDays << noon << 1;
    QTest::newRow("1 ms earlier") << noon - kOneMsInDays << noon << -1;
    QTest::newRow("a second earlier") << AddSeconds(noon, -1) << noon << -1;
    QTest::newRow("a day later") << noon + 1 << noon << 1;
    // Whole milliseconds apart, however coarse the day count's resolution.
    QTest::newRow("1 ms after a step") << AddMilliseconds(noon, 1) << noon << 1;
    // The further from the epoch, the coarser a double gets: steps are about 10 µs in year 1 and
    // about 40 µs in year 9999. A stored gap of 1 ms can therefore come out slightly short, and
    // must still count as a full millisecond.
    QTest::newRow("1 ms apart in year 1") << AddMilliseconds(at(1, 1, 1, 12), 1) << at(1, 1, 1, 12) << 1;
    QTest::newRow("1 ms apart in year 9999")
        << AddMilliseconds(at(9999, 12, 31, 12), 1) << at(9999, 12, 31, 12) << 1;
    QTest::newRow("last moment of the calendar") << MaxMoment() << AddMilliseconds(MaxMoment(), -1) << 1;
}

void TestScheduler::compareWithinOneMillisecond()
{
    QFETCH(Moment, a);
    QFETCH(Moment, b);
    QFETCH(int, expected);
    QCOMPARE(CompareMoments(a, b), expected);
    // Swapping the arguments must flip the sign, so the tolerance works alike in both directions.
    QCOMPARE(CompareMoments(b, a), -expected);
}

// A day number is put back when it is too large for the month of the first moment but fits the
// month of the second. The rows cover both conditions and the day numbers 0 and 32, which belong
// to no month.
void TestScheduler::dayNumberCorrection_data()
{
    QTest::addColumn<Moment>("before");
    QTest::addColumn<Moment>("after");
    QTest::addColumn<int>("dayNumber");
    QTest::addColumn<Moment>("expected");
    const Moment apr30 = at(2024, 4, 30, 10, 0, 0, 750);
    const Moment may30 = at(2024, 5, 30, 10, 0, 0, 750);
    // April has 30 days and May 31, so day 31 is restored. The 750 ms are cleared when the
    // correction applies, unlike in the next row, where 30 already fitted April and the moment
    // stays untouched.
    QTest::newRow("short month to long month: day restored, ms zeroed")
        << apr30 << may30 << 31 << at(2024, 5, 31, 10);
    QTest::newRow("not applied: milliseconds kept") << apr30 << may30 << 30 << may30;
    QTest::newRow("long month to short month") << at(2024, 1, 31) << at(2024, 2, 29) << 31 << at(2024, 2, 29);
    QTest::newRow("day number beyond the new month")
        << at(2024, 2, 29) << at(2024, 3, 29) << 32 << at(2024, 3, 29);
    QTest::newRow("day number 0") << at(2024, 2, 29) << at(2024, 3, 29) << 0 << at(2024, 3, 29);
    // The 10th was not cut short by February, but 30 exceeds its 29 days and fits March, so the
    // day still changes to 30.
    QTest::newRow("looks at month lengths, not the current day")
        << at(2024, 2, 10) << at(2024, 3, 10) << 30 << at(2024, 3, 30);
    QTest::newRow("February of a common year to a leap year")
        << at(2027, 2, 28, 8) << at(2028, 2, 28, 8) << 29 << at(2028, 2, 29, 8);
}

void TestScheduler::dayNumberCorrection()
{
    QFETCH(Moment, before);
    QFETCH(Moment, after);
    QFETCH(int, dayNumber);
    QFETCH(Moment, expected);
    // The table holds an int so that rows can use plain literals; the function takes the narrower
    // type.
    QCOMPARE(show(DayNumberCorrection(before, after, quint16(dayNumber))), show(expected));
}

// In these rows index 1 is hourly, 2 daily, 3 weekly, 4 monthly and 5 yearly, while 6, larger
// values and negative ones use the custom period. Expected texts without a time are midnights,
// which DateTimeToText writes as the date alone.
void TestScheduler::successiveOccurrences_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<TCustomFrequency>("custom");
    QTest::addColumn<int>("dayNumber");
    QTest::addColumn<Moment>("start");
    QTest::addColumn<QStringList>("expected");

    // Without the day number the series would stay on the 29th after February. 29 February plus a
    // month is 29 March, and since 31 is too large for February but fits March, the result becomes
    // 31 March.
    QTest::newRow("monthly 31st through short months")
        << 4 << TCustomFrequency{} << 31 << at(2024, 1, 31, 10)
        << QStringList{"29-2-24 10:00:00",  "31-3-24 10:00:00",  "30-4-24 10:00:00",  "31-5-24 10:00:00",
                       "30-6-24 10:00:00",  "31-7-24 10:00:00",  "31-8-24 10:00:00",  "30-9-24 10:00:00",
                       "31-10-24 10:00:00", "30-11-24 10:00:00", "31-12-24 10:00:00", "31-1-25 10:00:00"};
    QTest::newRow("monthly 30th through February")
        << 4 << TCustomFrequency{} << 30 << at(2023, 1, 30) << QStringList{"28-2-23", "30-3-23", "30-4-23"};
    // The 29th comes back in 2028 because 29 exceeds the 28 days of February 2027 and fits the
    // next one.
    QTest::newRow("yearly 29 February")
        << 5 << TCustomFrequency{} << 29 << at(2024, 2, 29, 8)
        << QStringList{"28-2-25 08:00:00", "28-2-26 08:00:00", "28-2-27 08:00:00", "29-2-28 08:00:00",
                       "28-2-29 08:00:00"};
    // Shows that the day number is corrected after the month step but before the days are added.
    // From 2 April, one month gives 2 May, the correction makes it 31 May, and the extra day leads
    // to 1 June. Correcting last would end on 31 May.
    QTest::newRow("custom month and a day")
        << 6 << period(0, 1, 0, 1) << 31 << at(2024, 1, 31, 10)
        << QStringList{"1-3-24 10:00:00", "2-4-24 10:00:00", "1-6-24 10:00:00"};
    // Years and months move together before the day is cut or restored: 28 February 2025 goes to
    // 28 March 2026, then to the 31st.
    QTest::newRow("custom year and a month")
        << 6 << period(1, 1, 0, 0) << 31 << at(2024, 1, 31) << QStringList{"28-2-25", "31-3-26", "30-4-27"};
    QTest::newRow("hourly over midnight") << 1 << TCustomFrequency{} << 5 << at(2024, 3, 5, 23, 30)
                                          << QStringList{"6-3-24 00:30:00", "6-3-24 01:30:00"};
    // The filled-in custom period must be ignored when the index names a fixed frequency.
    QTest::newRow("daily") << 2 << period(9, 9, 9, 9) << 5 << at(2024, 2, 28, 7)
                           << QStringList{"29-2-24 07:00:00", "1-3-24 07:00:00"};
    QTest::newRow("weekly") << 3 << TCustomFrequency{} << 26 << at(2024, 2, 26)
                            << QStringList{"4-3-24", "11-3-24"};
    // One week and two days make nine days, so 1 January leads to the 10th, with the time parts
    // added on top.
    QTest::newRow("custom weeks, days, hours, minutes, seconds")
        << 6 << period(0, 0, 1, 2, 3, 4, 5) << 1 << at(2024, 1, 1)
        << QStringList{"10-1-24 03:04:05", "19-1-24 06:08:10"};
    QTest::newRow("index above 6 takes the custom step")
        << 9 << period(0, 0, 0, 1) << 1 << at(2024, 1, 1) << QStringList{"2-1-24", "3-1-24"};
    QTest::newRow("negative index takes the custom step")
        << -3 << period(0, 0, 0, 0, 2) << 1 << at(2024, 1, 1) << QStringList{"1-1-24 02:00:00"};
    // A period of zero is allowed here and returns the same moment; callers that loop until a date
    // is reached have to handle this themselves.
    QTest::newRow("custom all zero stays put")
        << 6 << TCustomFrequency{} << 1 << at(2024, 1, 1, 9) << QStringList{"1-1-24 09:00:00"};
}

void TestScheduler::successiveOccurrences()
{
    QFETCH(int, index);
    QFETCH(TCustomFrequency, custom);
    QFETCH(int, dayNumber);
    QFETCH(Moment, start);
    QFETCH(QStringList, expected);
    QStringList got;
    Moment d = start;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // Feeds each result into the next step, so a lost day number or wrong month shows up in
        // later entries too.
        d = PeriodStep(d, index, custom, quint16(dayNumber));
        got << DateTimeToText(d);
    }
    QCOMPARE(got, expected);
}

// An hour or a second is not an exact binary fraction of a day, so adding it many times could
// drift. These rows take enough steps for small errors to pile up.
void TestScheduler::stepsStayOnWholeMilliseconds_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<TCustomFrequency>("custom");
    QTest::addColumn<int>("steps");
    QTest::addColumn<Moment>("start");
    QTest::addColumn<Moment>("expected");
    // 2020 to 2029 holds three leap years, so 3653 days of 24 hours make 87672 steps.
    QTest::newRow("ten years of hours")
        << 1 << TCustomFrequency{} << 87672 << at(2020, 1, 1) << at(2030, 1, 1);
    QTest::newRow("a day of seconds")
        << 6 << period(0, 0, 0, 0, 0, 0, 1) << 86400 << at(2024, 6, 1, 12) << at(2024, 6, 2, 12);
    QTest::newRow("a year of minutes") << 6 << period(0, 0, 0, 0, 0, 1) << 525600
                                       << at(2023, 1, 1, 0, 0, 0, 1) << at(2024, 1, 1, 0, 0, 0, 1);
}

void TestScheduler::stepsStayOnWholeMilliseconds()
{
    QFETCH(int, index);
    QFETCH(TCustomFrequency, custom);
    QFETCH(int, steps);
    QFETCH(Moment, start);
    QFETCH(Moment, expected);
    Moment d = start;
    for (int i = 0; i < steps; ++i)
        d = PeriodStep(d, index, custom, 1);
    QCOMPARE(d, expected);
}

// Catching up takes at least one step and goes on until the result is later than now. Now within a
// millisecond of an occurrence counts as being on it, so that occurrence is passed over.
void TestScheduler::catchUpDate_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<TCustomFrequency>("custom");
    QTest::addColumn<int>("dayNumber");
    QTest::addColumn<Moment>("start");
    QTest::addColumn<Moment>("now");
    QTest::addColumn<Moment>("expected");

    const Moment ten = at(2024, 3, 5, 10);
    QTest::newRow("hourly, now half past twelve")
        << 1 << TCustomFrequency{} << 5 << ten << at(2024, 3, 5, 12, 30) << at(2024, 3, 5, 13);
    QTest::newRow("hourly, now 0.4 ms after twelve")
        << 1 << TCustomFrequency{} << 5 << ten << at(2024, 3, 5, 12) + 0.4 * kOneMsInDays
        << at(2024, 3, 5, 13);
    // Now is just before twelve but less than a millisecond away, so twelve counts as reached and
    // the answer is 13:00. At a full millisecond before, as in a later row, twelve is still ahead.
    QTest::newRow("hourly, now 0.6 ms before twelve")
        << 1 << TCustomFrequency{} << 5 << ten << at(2024, 3, 5, 12) - 0.6 * kOneMsInDays
        << at(2024, 3, 5, 13);
    QTest::newRow("hourly, now 0.6 ms after twelve")
        << 1 << TCustomFrequency{} << 5 << ten << at(2024, 3, 5, 12) + 0.6 * kOneMsInDays
        << at(2024, 3, 5, 13);
    QTest::newRow("monthly, now 0.6 ms before the occurrence")
        << 4 << TCustomFrequency{} << 31 << at(2024, 1, 31, 10) << at(2024, 2, 29, 10) - 0.6 * kOneMsInDays
        << at(2024, 3, 31, 10);
    QTest::newRow("hourly, now 1 ms after twelve")
        << 1 << TCustomFrequency{} << 5 << ten << at(2024, 3, 5, 12, 0, 0, 1) << at(2024, 3, 5, 13);
    QTest::newRow("hourly, now 1 ms before twelve")
        << 1 << TCustomFrequency{} << 5 << ten << at(2024, 3, 5, 11, 59, 59, 999) << at(2024, 3, 5, 12);
    // The start is already later than now, yet one step is taken: 10:00 becomes 11:00.
    QTest::newRow("one step even when already ahead")
        << 1 << TCustomFrequency{} << 5 << ten << at(2024, 3, 5, 8) << at(2024, 3, 5, 11);
    QTest::newRow("hourly, ten years behind") << 1 << TCustomFrequency{} << 5 << at(2016, 3, 5, 10, 15)
                                              << at(2026, 3, 5, 7, 40) << at(2026, 3, 5, 8, 15);
    QTest::newRow("daily, from a moment with milliseconds")
        << 2 << TCustomFrequency{} << 5 << at(2024, 3, 5, 10, 0, 0, 500) << at(2024, 4, 1, 11)
        << at(2024, 4, 2, 10, 0, 0, 500);
    QTest::newRow("weekly") << 3 << TCustomFrequency{} << 5 << at(2024, 3, 5) << at(2024, 3, 19)
                            << at(2024, 3, 26);
    // The steps are 29 February, 31 March and 30 April; the last is the first one after 5 April.
    QTest::newRow("monthly 31st") << 4 << TCustomFrequency{} << 31 << at(2024, 1, 31, 10) << at(2024, 4, 5)
                                  << at(2024, 4, 30, 10);
    QTest::newRow("yearly 29 February")
        << 5 << TCustomFrequency{} << 29 << at(2024, 2, 29, 8) << at(2027, 3, 1) << at(2028, 2, 29, 8);
    // About 63 million steps, which is practical only with a direct jump. The comparison with
    // stepping is skipped for this row.
    QTest::newRow("custom one second, two years behind")
        << 6 << period(0, 0, 0, 0, 0, 0, 1) << 1 << at(2024, 1, 1) << at(2026, 1, 1, 0, 0, 0, 500)
        << at(2026, 1, 1, 0, 0, 1);
    QTest::newRow("custom month and a day")
        << 6 << period(0, 1, 0, 1) << 31 << at(2024, 1, 31, 10) << at(2024, 5, 1) << at(2024, 6, 1, 10);
    // A period that never moves forward cannot be caught up: the alarm keeps its start.
    QTest::newRow("custom all zero keeps its start")
        << 6 << TCustomFrequency{} << 1 << ten << at(2024, 6, 1) << ten;
    QTest::newRow("negative custom keeps its start")
        << 6 << period(0, 0, 0, -1) << 1 << ten << at(2024, 6, 1) << ten;
    QTest::newRow("negative months keep their start")
        << 6 << period(0, -1, 0, 0) << 1 << ten << at(2024, 6, 1) << ten;
    // One month from 31 January is 29 February, and 40 days back from there is 20 January, before
    // the start. The sign of the whole step decides, not that of its parts.
    QTest::newRow("mixed signs that end up going back keep their start")
        << 6 << period(0, 1, 0, -40) << 31 << at(2024, 1, 31) << at(2025, 6, 1) << at(2024, 1, 31);
    // Seven days minus six is one day forward, so negative parts alone don't stop a period from
    // being caught up.
    QTest::newRow("positive sum of mixed signs moves on")
        << 6 << period(0, 0, 1, -6) << 1 << ten << at(2024, 3, 8, 9) << at(2024, 3, 8, 10);
}

void TestScheduler::catchUpDate()
{
    QFETCH(int, index);
    QFETCH(TCustomFrequency, custom);
    QFETCH(int, dayNumber);
    QFETCH(Moment, start);
    QFETCH(Moment, now);
    QFETCH(Moment, expected);
    QCOMPARE(show(CatchUpDate(index, custom, start, quint16(dayNumber), now)), show(expected));
    // The definition agrees wherever stepping is quick enough to wait for.
    const Moment step = PeriodStep(start, index, custom, quint16(dayNumber)) - start;
    if (step <= 0 || (now - start) / step < 1e5)
        QCOMPARE(show(CatchUpDateByStepping(index, custom, start, quint16(dayNumber), now)), show(expected));
}

// The direct jump for fixed-length periods must land exactly where stepping
// period by period lands.
void TestScheduler::catchUpJumpEqualsStepping()
{
    // The fixed seed gives the same cases on each run, so a failure can be repeated from its case
    // number.
    QRandomGenerator random(20241215);
    // The upper bound of bounded() is exclusive; adding one makes both ends of the range possible.
    const auto count = [&random](int lo, int hi) { return int(random.bounded(lo, hi + 1)); };
    for (int i = 0; i < 4000; ++i) {
        // 7 is included alongside 6 because indexes above 6 also use the custom period.
        const int index = count(1, 7);
        TCustomFrequency c;
        // A quarter of the cases may contain months or years, whose length varies with the date,
        // so a single fixed step length can't describe them.
        if (count(0, 3) == 0) {
            c = period(count(0, 2), count(0, 3), count(0, 2), count(0, 31), count(0, 23), count(0, 59),
                       count(0, 59));
        } else if (count(0, 5) == 0) {
            // Mixed signs produce periods that advance, stand still or go back, which exercises
            // the rule that a period without forward movement keeps its start.
            c = period(0, 0, count(-2, 2), count(-9, 9), count(-30, 30), count(-60, 60), count(-60, 60));
        } else {
            c = period(0, 0, count(0, 1), count(0, 3), count(0, 23), count(0, 59), count(0, 59));
        }
        // 0 and 32 are included on purpose, as day numbers that no month can satisfy.
        const quint16 dayNumber = quint16(count(0, 32));
        // Starts on whole seconds as read from the file, sometimes with stray milliseconds or less.
        Moment start =
            at(count(2000, 2030), count(1, 12), count(1, 28), count(0, 23), count(0, 59), count(0, 59));
        // A quarter of the starts get a fraction of up to one second; for the others the factor is
        // zero.
        start += double(count(0, 3) == 0) * random.generateDouble() * 1000 * kOneMsInDays;
        const Moment step = PeriodStep(start, index, c, dayNumber) - start;
        // Measures the gap in steps, up to about 3000, so the stepping version stays quick for
        // periods of any length. Periods that don't advance get a gap of up to 30 days instead.
        const double behind = step > 0 ? step * random.bounded(0, 3000) + random.generateDouble() * step
                                       : random.generateDouble() * 30;
        // One case in ten puts now before the start, where a single step is expected.
        Moment now = start + behind * (count(0, 9) == 0 ? -1 : 1);
        if (step > 0 && count(0, 2) == 0) {
            // Right on an occurrence, or within a millisecond or so of one.
            now = start;
            // Walks real occurrences with PeriodStep, since adding a multiple of the first step
            // would miss them for months of differing length.
            for (int j = count(0, 2000); j > 0; --j)
                now = PeriodStep(now, index, c, dayNumber);
            // Offsets inside the one-millisecond tolerance and at its edge, on both sides of the
            // occurrence, where the two methods are most likely to disagree.
            static const double offsets[] = {-1.0, -0.6, -0.4, 0.0, 0.4, 0.6, 1.0};
            now += offsets[count(0, 6)] * kOneMsInDays;
        }
        const Moment jumped = CatchUpDate(index, c, start, dayNumber, now);
        const Moment stepped = CatchUpDateByStepping(index, c, start, dayNumber, now);
        // Compares whole milliseconds, so differences in the last bits of the double don't count.
        // QFAIL returns from the slot, so the first mismatch ends the loop.
        if (MomentToMs(jumped) != MomentToMs(stepped))
            QFAIL(qPrintable(QStringLiteral("case %1: index %2, start %3, now %4: jumped %5, stepped %6")
                                 .arg(i)
                                 .arg(index)
                                 .arg(show(start), show(now), show(jumped), show(stepped))));
    }
}

void TestScheduler::previewFrequency_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<Moment>("expected");
    // The test slot repeats this moment as a literal, so the two must be changed together.
    const Moment base = at(2024, 1, 31, 10, 0, 0, 500);
    QTest::newRow("once gives the base") << 0 << base;
    QTest::newRow("hour") << 1 << at(2024, 1, 31, 11, 0, 0, 500);
    QTest::newRow("day") << 2 << at(2024, 2, 1, 10, 0, 0, 500);
    QTest::newRow("week") << 3 << at(2024, 2, 7, 10, 0, 0, 500);
    // Starting from 31 January shows that the preview also stops at the end of a shorter month.
    QTest::newRow("month") << 4 << at(2024, 2, 29, 10, 0, 0, 500);
    QTest::newRow("year") << 5 << at(2025, 1, 31, 10, 0, 0, 500);
    // The preview takes no custom period, so it has nothing to add for this index and returns the
    // base.
    QTest::newRow("custom gives the base") << 6 << base;
    QTest::newRow("out of range gives the base") << -1 << base;
}

void TestScheduler::previewFrequency()
{
    QFETCH(int, index);
    QFETCH(Moment, expected);
    QCOMPARE(show(PreviewFrequency(31, index, at(2024, 1, 31, 10, 0, 0, 500))), show(expected));
}

void TestScheduler::weekdayName_data()
{
    QTest::addColumn<Moment>("moment");
    QTest::addColumn<QString>("expected");
    QTest::newRow("29 February 2024") << at(2024, 2, 29, 10) << "Thursday";
    QTest::newRow("31 March 2024") << at(2024, 3, 31, 10) << "Sunday";
    QTest::newRow("the epoch") << 0.0 << "Saturday";
    // The last millisecond of the day must not round over into Tuesday.
    QTest::newRow("1 January 2001") << at(2001, 1, 1, 23, 59, 59, 999) << "Monday";
    // Five days before the epoch gives a negative day count, for which the % operator yields a
    // negative remainder; the weekday lookup has to cope with that.
    QTest::newRow("before the epoch") << at(1899, 12, 25) << "Monday";
}

void TestScheduler::weekdayName()
{
    QFETCH(Moment, moment);
    QFETCH(QString, expected);
    QCOMPARE(WeekdayName(moment), expected);
}

void TestScheduler::writeDateTimeText_data()
{
    QTest::addColumn<Moment>("moment");
    QTest::addColumn<QString>("expected");
    QTest::newRow("date and time") << at(2024, 3, 5, 7, 8, 9) << "5-3-24 07:08:09";
    QTest::newRow("afternoon") << at(2011, 3, 5, 14, 7, 9) << "5-3-11 14:07:09";
    QTest::newRow("year below 10 keeps its zero") << at(2009, 12, 25, 0, 0, 1) << "25-12-09 00:00:01";
    QTest::newRow("midnight is the date alone") << at(2012, 1, 1) << "1-1-12";
    // Seconds are cut, not rounded: 9.750 s is written as 09.
    QTest::newRow("milliseconds are dropped") << at(2024, 3, 5, 7, 8, 9, 750) << "5-3-24 07:08:09";
    // Whether the time is left out is decided after the milliseconds are dropped, so this counts
    // as midnight.
    QTest::newRow("midnight with milliseconds") << at(2024, 3, 5, 0, 0, 0, 750) << "5-3-24";
    // Rounding to the millisecond comes before the cut to seconds. Cutting straight away would
    // write 12:59:59.
    QTest::newRow("1 µs short of 13:00:00") << at(2024, 3, 5, 13) - kOneMsInDays / 1000 << "5-3-24 13:00:00";
    // Two digits lose the century: 1899 is written as 99, which reading would take for 1999 when
    // now is 2024.
    QTest::newRow("the epoch") << 0.0 << "30-12-99";
    QTest::newRow("year 2000") << at(2000, 10, 10, 23, 59, 59) << "10-10-00 23:59:59";
}

void TestScheduler::writeDateTimeText()
{
    QFETCH(Moment, moment);
    QFETCH(QString, expected);
    QCOMPARE(DateTimeToText(moment), expected);
}

void TestScheduler::readDateTimeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Moment>("now");
    QTest::addColumn<Moment>("expected");
    // Two-digit years are placed in the hundred years that begin 50 years before now. For 2011
    // that is 1961 to 2060, for 2024 it is 1974 to 2073; the rows test both edges of each range.
    const Moment in2011 = at(2011, 6, 1);
    const Moment in2024 = at(2024, 6, 1);
    QTest::newRow("date and time") << "5-3-24 07:08:09" << in2024 << at(2024, 3, 5, 7, 8, 9);
    QTest::newRow("date alone is midnight") << "1-1-12" << in2024 << at(2012, 1, 1);
    // A time without a date falls on day zero of the count, so the value is just the fraction of a
    // day.
    QTest::newRow("time alone is on 30-12-1899") << "07:08:09" << in2024 << at(1899, 12, 30, 7, 8, 9);
    QTest::newRow("hours and minutes") << "5-3-24 7:08" << in2024 << at(2024, 3, 5, 7, 8);
    QTest::newRow("with milliseconds") << "5-3-24 07:08:09.750" << in2024 << at(2024, 3, 5, 7, 8, 9, 750);
    QTest::newRow("blanks around") << "  5-3-24   07:08:09 " << in2024 << at(2024, 3, 5, 7, 8, 9);
    QTest::newRow("leading zeros") << "05-03-24 07:08:09" << in2024 << at(2024, 3, 5, 7, 8, 9);
    QTest::newRow("60 in 2011 is 2060") << "1-1-60" << in2011 << at(2060, 1, 1);
    QTest::newRow("61 in 2011 is 1961") << "1-1-61" << in2011 << at(1961, 1, 1);
    QTest::newRow("one digit year") << "1-1-5" << in2011 << at(2005, 1, 1);
    QTest::newRow("99 in 2024 is 1999") << "31-12-99" << in2024 << at(1999, 12, 31);
    QTest::newRow("73 in 2024 is 2073") << "31-12-73" << in2024 << at(2073, 12, 31);
    QTest::newRow("74 in 2024 is 1974") << "31-12-74" << in2024 << at(1974, 12, 31);
    QTest::newRow("four-digit year unchanged") << "1-1-2160" << in2011 << at(2160, 1, 1);
    // Three digits are taken as the full year, so the window applies just to years of one or two
    // digits.
    QTest::newRow("three-digit year unchanged") << "1-1-120" << in2011 << at(120, 1, 1);
    QTest::newRow("29 February of a leap year") << "29-2-24" << in2024 << at(2024, 2, 29);
}

void TestScheduler::readDateTimeText()
{
    QFETCH(QString, text);
    QFETCH(Moment, now);
    QFETCH(Moment, expected);
    QString error;
    const std::optional<Moment> m = TextToDateTime(text, now, &error);
    // Has to come before the result is dereferenced below: on failure it leaves the slot and
    // prints the parser's own message.
    QVERIFY2(m, qPrintable(error));
    QCOMPARE(show(*m), show(expected));
}

void TestScheduler::unreadableDateTimeText_data()
{
    QTest::addColumn<QString>("text");
    // Covers well-formed but impossible values, missing or extra parts, and wrong separators.
    // Signs such as -5 and +24 are listed because ordinary integer parsing would accept them, and
    // the full-width digits because they are digits in Unicode but not in ASCII. Each text also
    // names its row, except the empty one, which needs a readable name.
    for (const char *text : {"31-2-24",
                             "29-2-23",
                             "5-3-24 25:00:00",
                             "5-3-24 07:60:00",
                             "5-3-24 07:08:60",
                             "",
                             "   ",
                             "abc",
                             "5-3-24 ab:cd:ef",
                             "5/3/24",
                             "5-3",
                             "5-3-24-1",
                             "0-1-24",
                             "1-13-24",
                             "1-1-0000",
                             "1-1-10000",
                             "5-3-24 07:08:09 x",
                             "5-3-24 07",
                             "-5-3-24",
                             "5-3-+24",
                             "5-3-24 07:08:09.",
                             "5-3-24 07:08.5",
                             "5-3-24 1:2:3:4",
                             "5-3-24T07:08:09",
                             "５-３-２４"})
        QTest::newRow(text[0] ? text : "empty") << QString::fromUtf8(text);
}

void TestScheduler::unreadableDateTimeText()
{
    QFETCH(QString, text);
    QString error;
    QVERIFY(!TextToDateTime(text, at(2024, 6, 1), &error));
    // A refusal must also come with a message, since the caller has nothing else to show the user.
    QVERIFY(!error.isEmpty());
}

void TestScheduler::dateTimeTextRoundTrip()
{
    QRandomGenerator random(7);
    // Fixes the two-digit-year window at 1974 to 2073, the same years that the random range below
    // can produce.
    const Moment now = at(2024, 6, 1);
    for (int i = 0; i < 2000; ++i) {
        // Within the two-digit-year window, so the text is enough to find the year again.
        const Moment m = at(int(random.bounded(1974, 2074)), 1, 1) + random.generateDouble() * 365;
        const std::optional<Moment> back = TextToDateTime(DateTimeToText(m), now);
        QVERIFY(back);
        // The text has no milliseconds, so the value read back should be the original cut to a
        // whole second, for instance 5750 becoming 5000. The remainder cuts downwards only for
        // counts that aren't negative, which holds for these years.
        const qint64 ms = MomentToMs(m);
        QCOMPARE(MomentToMs(*back), ms - ms % 1000);
    }
}

// Starts the tests with a core application, without a GUI. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestScheduler)
#include "test_scheduler.moc"
