/*
 * Checks alarms that repeat daily but ring only on chosen weekdays, held as a seven-bit mask. The
 * tests start with reading and showing the mask, go on to single steps and catching up after
 * missed rings, and end with whole alarms being built, advanced, switched and caught up. Catching
 * up is done in two ways, by a jump and by stepping, and both are held against a plain day-by-day
 * walk written here. Most dates hang on one January week in 2025, so expected values can be read
 * as weekday numbers.
 */
#include "domain/alarm.h"
#include "domain/calendar.h"
#include "domain/period.h"
#include "domain/weekdays.h"
#include "scheduler/duetest.h"

#include <QRandomGenerator>
#include <QTest>

namespace
{
Moment at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return EncodeMoment(y, mo, d, h, mi, s, ms);
}

// Comparing this text instead of the raw moments hides differences below a millisecond and makes a
// failed comparison print readable dates.
QString show(Moment m)
{
    const CivilDateTime c = DecodeMoment(m);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", c.year, c.month, c.day, c.hour, c.minute,
                             c.second, c.msec);
}

// Monday is the lowest bit and Sunday the seventh, so these five set bits make 31 and the weekend
// below makes 32 + 64 = 96.
constexpr quint8 kWorkdays = 0b0011111;
constexpr quint8 kWeekend = 0b1100000;
constexpr quint8 kMonWedFri = 0b0010101;
constexpr quint8 kSundays = 0b1000000;

// Monday 6 January 2025.
const Moment kMonday = at(2025, 1, 6, 7, 0);

// Days above 7 run on into the following weeks: dayOf(1) is Monday 6 January, dayOf(8) is Monday
// 13 January and dayOf(14) is Sunday 19 January.
Moment dayOf(int isoDay, int hour = 7, int minute = 0)
{
    return at(2025, 1, 5 + isoDay, hour, minute);
}

// The definition, day by day: the first chosen day after start that is later than now.
Moment firstChosenDayLaterThan(Moment start, quint8 weekdays, Moment now)
{
    // The mask must have at least one of its seven bits set, or this loop never ends. The day is
    // moved before it is tested, so start itself is never returned, even when now lies before it:
    // from a Friday with workdays and now on Thursday, the answer is Monday.
    Moment d = start;
    for (;;) {
        d = AddDays(d, 1);
        // Days count from 1 for Monday, so Monday gives bit value 1 and Sunday gives 1 << 6 = 64.
        const int bit = 1 << (DayOfWeek(d) - 1);
        if ((weekdays & bit) && IsLater(d, now))
            return d;
    }
}

// A next of 0 stands for "same as start", so 0 itself cannot be given as a next date. The alarm
// may come out with other dates than those passed in, because building it moves a daily alarm off
// the days left out.
TAlarm daily(Moment start, quint8 weekdays, Moment next = 0, qint32 repetition = RepeatDay)
{
    return TAlarm({.title = QStringLiteral("Workday"),
                   .soundString = QStringLiteral("Gong"),
                   .dateStart = start,
                   .active = true,
                   .sound = 9,
                   .effect = 0,
                   .nextDateTime = next ? next : start,
                   .frequencyComboBoxIndex = repetition,
                   .alarmDuration = 30,
                   .fadingDuration = 1000,
                   .comment = QStringLiteral("Note:"),
                   .customFrequency = TCustomFrequency{},
                   .dayNumber = quint16(DecodeMoment(start).day),
                   .weekdays = weekdays});
}
} // namespace

class TestWeekdays : public QObject
{
    Q_OBJECT

private slots:
    void validMasks_data();
    void validMasks();
    void maskText_data();
    void maskText();
    void nextOccurrence_data();
    void nextOccurrence();
    void onlyTheDailyStepReadsTheMask_data();
    void onlyTheDailyStepReadsTheMask();
    void catchUpDate_data();
    void catchUpDate();
    void catchUpMatchesDayByDay_data();
    void catchUpMatchesDayByDay();
    void alarmStartsOnAChosenDay_data();
    void alarmStartsOnAChosenDay();
    void advanceSkipsTheDaysLeftOut();
    void switchingOnAndOffKeepsTheDays();
    void missedOverTheWeekendRingsOnMonday();
};

// After blanks are trimmed, only a decimal number from 1 to 127 counts as a mask. The other rows
// expect 127, so unusable text gives an alarm for every day and not one without any day.
void TestWeekdays::validMasks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("every day") << "127" << 127;
    QTest::newRow("Monday to Friday") << "31" << 31;
    QTest::newRow("Monday alone") << "1" << 1;
    QTest::newRow("Sunday alone") << "64" << 64;
    QTest::newRow("blanks around") << "  96\n" << 96;
    QTest::newRow("no day at all") << "0" << 127;
    QTest::newRow("an eighth day") << "128" << 127;
    QTest::newRow("all sixteen bits") << "65535" << 127;
    QTest::newRow("negative") << "-1" << 127;
    QTest::newRow("empty") << "" << 127;
    QTest::newRow("words") << "Mon-Fri" << 127;
    // Reading the prefix as hexadecimal would give 31; the expected 127 shows that only decimal
    // digits are taken.
    QTest::newRow("hexadecimal") << "0x1f" << 127;
    QTest::newRow("fraction") << "31.5" << 127;
    QTest::newRow("beyond 64 bits") << "99999999999999999999999" << 127;
}

void TestWeekdays::validMasks()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    // The cast gives both sides the same type, and a failure then prints a number, not a
    // character.
    QCOMPARE(int(WeekdaysFromText(text)), expected);
}

void TestWeekdays::maskText_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("expected");
    QTest::newRow("every day") << 127 << "Every day";
    QTest::newRow("workdays") << 31 << "Mon Tue Wed Thu Fri";
    QTest::newRow("weekend") << 96 << "Sat Sun";
    // Agrees with WeekdaysFromText, which turns "0" into 127.
    QTest::newRow("none reads as every day") << 0 << "Every day";
}

void TestWeekdays::maskText()
{
    QFETCH(int, mask);
    QFETCH(QString, expected);
    QCOMPARE(WeekdaysText(quint8(mask)), expected);
}

void TestWeekdays::nextOccurrence_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<Moment>("from");
    QTest::addColumn<Moment>("expected");
    QTest::newRow("every day: the next day") << 127 << dayOf(5) << dayOf(6);
    QTest::newRow("workdays: Friday to Monday") << int(kWorkdays) << dayOf(5) << dayOf(8);
    QTest::newRow("workdays: Monday to Tuesday") << int(kWorkdays) << dayOf(1) << dayOf(2);
    QTest::newRow("workdays from a Saturday: Monday") << int(kWorkdays) << dayOf(6) << dayOf(8);
    QTest::newRow("weekend: Wednesday to Saturday") << int(kWeekend) << dayOf(3) << dayOf(6);
    // Sunday is chosen too, but a step must leave the day it starts from, so the next hit is
    // Saturday, six days on.
    QTest::newRow("weekend: Sunday to Saturday") << int(kWeekend) << dayOf(7) << dayOf(13);
    QTest::newRow("Sundays: a whole week") << int(kSundays) << dayOf(7) << dayOf(14);
    QTest::newRow("time and milliseconds kept")
        << int(kMonWedFri) << at(2025, 1, 10, 23, 59, 59, 999) << at(2025, 1, 13, 23, 59, 59, 999);
    QTest::newRow("across the year") << int(kWorkdays) << at(2027, 12, 31, 7) << at(2028, 1, 3, 7);
    // 28 February 2028 is a Monday and the 29th a Tuesday, so Wednesday falls on 1 March.
    QTest::newRow("across 29 February") << int(kMonWedFri) << at(2028, 2, 28, 7) << at(2028, 3, 1, 7);
    QTest::newRow("no day means every day") << 0 << dayOf(5) << dayOf(6);
}

// The step, the preview and the alarm must all name the same day. NextOccurrence is given from
// itself because the alarm's own start may have moved: with workdays and a Saturday, the start
// becomes Monday, and counting from there would give Tuesday.
void TestWeekdays::nextOccurrence()
{
    QFETCH(int, mask);
    QFETCH(Moment, from);
    QFETCH(Moment, expected);
    QCOMPARE(show(PeriodStep(from, RepeatDay, {}, 1, quint8(mask))), show(expected));
    QCOMPARE(show(PreviewFrequency(1, RepeatDay, from, quint8(mask))), show(expected));
    QCOMPARE(show(daily(from, quint8(mask)).NextOccurrence(from)), show(expected));
}

void TestWeekdays::onlyTheDailyStepReadsTheMask_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("hour") << int(RepeatHour);
    QTest::newRow("week") << int(RepeatWeek);
    QTest::newRow("month") << int(RepeatMonth);
    QTest::newRow("year") << int(RepeatYear);
    QTest::newRow("custom") << int(RepeatCustom);
}

void TestWeekdays::onlyTheDailyStepReadsTheMask()
{
    QFETCH(int, index);
    const TCustomFrequency custom{0, 0, 0, 1, 0, 0, 0};
    const Moment friday = dayOf(5);
    // The second call leaves the mask to its default. With a Friday start and only Sundays chosen,
    // a step that read the mask would show up as a difference.
    QCOMPARE(show(PeriodStep(friday, index, custom, 10, kSundays)),
             show(PeriodStep(friday, index, custom, 10)));
    const Moment now = at(2025, 3, 1, 12);
    QCOMPARE(show(CatchUpDate(index, custom, friday, 10, now, kSundays)),
             show(CatchUpDate(index, custom, friday, 10, now)));
    // A weekly alarm on a Friday stays on Fridays, whatever days were ticked.
    const TAlarm alarm = daily(friday, kSundays, 0, index);
    QCOMPARE(show(alarm.DateStart()), show(friday));
}

void TestWeekdays::catchUpDate_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<Moment>("start");
    QTest::addColumn<Moment>("now");
    QTest::addColumn<Moment>("expected");
    QTest::newRow("workdays, Friday's missed, now Saturday")
        << int(kWorkdays) << dayOf(5) << dayOf(6, 10) << dayOf(8);
    QTest::newRow("workdays, now Monday just before")
        << int(kWorkdays) << dayOf(5) << dayOf(8, 6, 59) << dayOf(8);
    // A moment equal to now counts as passed, so Monday 07:00 gives Tuesday, while one minute
    // earlier in the row above still gives Monday.
    QTest::newRow("workdays, now Monday on the minute") << int(kWorkdays) << dayOf(5) << dayOf(8) << dayOf(9);
    QTest::newRow("workdays, within a millisecond counts as passed")
        << int(kWorkdays) << dayOf(5) << dayOf(8) + 0.4 * kOneMsInDays << dayOf(9);
    // Now is Thursday, before the start, yet the result is Monday and not the Friday start:
    // catching up takes at least one step.
    QTest::newRow("one step even when already ahead") << int(kWorkdays) << dayOf(5) << dayOf(4) << dayOf(8);
    // From 12 January 2025 to 7 January 2035 is 3647 days, exactly 521 weeks, so the jump must
    // keep the weekday.
    QTest::newRow("Sundays, ten years behind")
        << int(kSundays) << dayOf(7) << at(2035, 1, 3, 12) << at(2035, 1, 7, 7);
    QTest::newRow("weekend, from a Wednesday start") << int(kWeekend) << dayOf(3) << dayOf(3, 8) << dayOf(6);
    QTest::newRow("every day as before") << 127 << dayOf(5) << dayOf(6, 10) << dayOf(7);
}

void TestWeekdays::catchUpDate()
{
    QFETCH(int, mask);
    QFETCH(Moment, start);
    QFETCH(Moment, now);
    QFETCH(Moment, expected);
    QCOMPARE(show(CatchUpDate(RepeatDay, {}, start, 1, now, quint8(mask))), show(expected));
    QCOMPARE(show(CatchUpDateByStepping(RepeatDay, {}, start, 1, now, quint8(mask))), show(expected));
}

void TestWeekdays::catchUpMatchesDayByDay_data()
{
    QTest::addColumn<int>("mask");
    // Covers all 127 masks with a day set; 0 is left out because the day-by-day walk would not end
    // on it.
    for (int mask = 1; mask <= kEveryDay; ++mask)
        QTest::addRow("%s (%d)", qPrintable(WeekdaysText(quint8(mask))), mask) << mask;
}

// The jump plus at most six days must land where walking day by day lands,
// for every start weekday and gaps from none to years.
void TestWeekdays::catchUpMatchesDayByDay()
{
    QFETCH(int, mask);
    const quint8 weekdays = quint8(mask);
    // The seed is fixed for each mask, so a failing row meets the same dates again, even when run
    // alone.
    QRandomGenerator random(20250106u + quint32(mask));
    for (int startDay = 1; startDay <= kDaysInWeek; ++startDay) {
        // Starts on whole seconds as read from the file, now and then with stray milliseconds.
        Moment start = AddDays(kMonday, startDay - 1 + 7 * random.bounded(0, 400));
        start = AddSeconds(start, random.bounded(0, 86400));
        if (random.bounded(4) == 0)
            start += random.generateDouble() * kOneMsInDays * 1000;
        // Gaps are in days, the unit of a Moment. The fourth one lands 0.6 ms before, exactly on
        // or 0.6 ms after a whole number of days, where a ring changes from still to come to
        // passed.
        const double gaps[] = {
            -random.generateDouble() * 3, // not yet due
            random.generateDouble(),      // within a day
            double(random.bounded(1, 8)), // whole days: right on a start
            double(random.bounded(1, 8)) + (random.bounded(3) - 1) * 0.6 * kOneMsInDays, // a hair either side
            random.bounded(8, 3000) + random.generateDouble(),                           // weeks to years
        };
        for (double gap : gaps) {
            const Moment now = start + gap;
            const Moment expected = firstChosenDayLaterThan(start, weekdays, now);
            const Moment jumped = CatchUpDate(RepeatDay, {}, start, 1, now, weekdays);
            const Moment stepped = CatchUpDateByStepping(RepeatDay, {}, start, 1, now, weekdays);
            // Compared in whole milliseconds, since the three ways may reach one moment through
            // different floating-point sums.
            if (MomentToMs(jumped) != MomentToMs(expected) || MomentToMs(stepped) != MomentToMs(expected))
                QFAIL(
                    qPrintable(QStringLiteral("start %1 (day %2), now %3: jumped %4, stepped %5, expected %6")
                                   .arg(show(start))
                                   .arg(startDay)
                                   .arg(show(now), show(jumped), show(stepped), show(expected))));
        }
    }
}

void TestWeekdays::alarmStartsOnAChosenDay_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<Moment>("start");
    QTest::addColumn<Moment>("next");
    QTest::addColumn<Moment>("expectedStart");
    QTest::addColumn<Moment>("expectedNext");
    // The start moves forward to Monday, which leaves the given Sunday as next date behind it, so
    // next must become Tuesday.
    QTest::newRow("workdays from a Saturday: Monday, then Tuesday")
        << int(kWorkdays) << dayOf(6) << dayOf(7) << dayOf(8) << dayOf(9);
    QTest::newRow("workdays on a Friday: kept, next Monday")
        << int(kWorkdays) << dayOf(5) << dayOf(8) << dayOf(5) << dayOf(8);
    QTest::newRow("a next date on a day left out is put right")
        << int(kWorkdays) << dayOf(5) << dayOf(6) << dayOf(5) << dayOf(8);
    QTest::newRow("Sundays from a Monday") << int(kSundays) << dayOf(1) << dayOf(2) << dayOf(7) << dayOf(14);
    // Every day: the values stay exactly as given, as in files written the specified way.
    QTest::newRow("every day keeps what it is given")
        << 127 << dayOf(6) << dayOf(10) << dayOf(6) << dayOf(10);
}

void TestWeekdays::alarmStartsOnAChosenDay()
{
    QFETCH(int, mask);
    QFETCH(Moment, start);
    QFETCH(Moment, next);
    QFETCH(Moment, expectedStart);
    QFETCH(Moment, expectedNext);
    const TAlarm alarm = daily(start, quint8(mask), next);
    QCOMPARE(show(alarm.DateStart()), show(expectedStart));
    QCOMPARE(show(alarm.NextDateTime()), show(expectedNext));
    // The stop has to follow the moved start by the 30 seconds set in daily(), not the start that
    // was passed in.
    QCOMPARE(show(alarm.DateStop()), show(AddSeconds(expectedStart, 30)));
    QCOMPARE(int(alarm.Weekdays()), mask);
}

void TestWeekdays::advanceSkipsTheDaysLeftOut()
{
    TAlarm alarm = daily(dayOf(4), kWorkdays);
    QStringList rang;
    // The day is noted before Advance, so the list opens with the start itself, Thursday 9
    // January, and then has to leap over the 11th and 12th.
    for (int i = 0; i < 6; ++i) {
        rang << QString::number(DecodeMoment(alarm.DateStart()).day);
        alarm.Advance();
    }
    QCOMPARE(rang.join(QLatin1Char(' ')), QStringLiteral("9 10 13 14 15 16"));
}

// Switching on and off rebuilds the alarm from its own values: the days must survive it.
void TestWeekdays::switchingOnAndOffKeepsTheDays()
{
    TAlarm alarm = daily(dayOf(5), kMonWedFri);
    SetAlarmActive(alarm, false);
    SetAlarmActive(alarm, true);
    QCOMPARE(int(alarm.Weekdays()), int(kMonWedFri));
    // Had the mask fallen back to every day, this would be Saturday, dayOf(6).
    QCOMPARE(show(alarm.NextDateTime()), show(dayOf(8)));
    alarm.Advance();
    QCOMPARE(show(alarm.NextDateTime()), show(dayOf(10)));
}

void TestWeekdays::missedOverTheWeekendRingsOnMonday()
{
    // Asleep from Friday morning to Sunday noon: Friday's ring was missed.
    TAlarm alarm = daily(dayOf(5), kWorkdays);
    const Moment sunday = dayOf(7, 12);
    QCOMPARE(ActionFor(alarm, sunday), TickAction::CatchUp);
    QVERIFY(alarm.CatchUp(sunday));
    QCOMPARE(show(alarm.DateStart()), show(dayOf(8)));
    QCOMPARE(show(alarm.NextDateTime()), show(dayOf(9)));
    // Asking again at the same moment must give nothing, or the missed ring would be caught up a
    // second time.
    QCOMPARE(ActionFor(alarm, sunday), TickAction::None);
    // Monday 07:00 exactly is already due, and it fires as a normal ring because the start now
    // stands on it.
    QCOMPARE(ActionFor(alarm, dayOf(8)), TickAction::Fire);
}

QTEST_GUILESS_MAIN(TestWeekdays)
#include "test_weekdays.moc"
