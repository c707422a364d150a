/*
 * Checks when an alarm rings, rings late, is caught up or is missed, and what program, arguments
 * and log lines a launch gives. A data row's values go into an AlarmValues, make() turns it into
 * an alarm, and the result is compared with the row. The time of the decision is passed in as the
 * constant Now and alarm times are offsets from it, so no result depends on the clock. Further
 * tests hold the parts together: start-up against the first tick, and the quick look at the
 * earliest start against the full decision.
 */
#include "commandline.h"
#include "domain/calendar.h"
#include "scheduler/duetest.h"
#include "scheduler/launchcommand.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

namespace
{

// "Now" of every case: 15 March 2024, 12:00:00.
const Moment Now = EncodeMoment(2024, 3, 15, 12);
// The trailing slash is part of the value: the program's path is made by appending Alarm/BVOalarm
// directly.
const QString AppDir = QStringLiteral("/opt/brevimo/");

// These are the numbers an alarm stores as frequencyComboBoxIndex. The enum is unscoped so that a
// value converts to the qint32 field by itself.
enum Frequency { Once = 0, Hourly = 1, Daily = 2 };

// Being qint64 matters in the tables: Qt Test wants the type of each value to match its column, so
// -30 * Minute fits a qint64 column as it stands, while a plain 0 has to be written qint64(0).
constexpr qint64 Minute = 60000;
constexpr qint64 Hour = 60 * Minute;

// The defaults form a complete alarm, switched on, one-time and starting at Now, so a test sets
// just the values it is about. Changing a default changes the expected lines in launchLine_data()
// too.
struct AlarmValues {
    QString title = QStringLiteral("Tea");
    QString soundString = QStringLiteral("Gong");
    qint32 sound = 9;
    qint32 effect = 0;
    qint32 fading = 1000;
    qint32 duration = 60;
    QString comment = QStringLiteral("Green tea");
    qint32 frequency = Once;
    Moment start = Now;
    bool active = true;

    TAlarm make() const
    {
        // A daily alarm starting on 15 March at 12:00 gets 16 March at 12:00 as its next date. For
        // the other frequencies, hourly included, the next date equals the start.
        const Moment next = frequency == Daily ? AddDays(start, 1) : start;
        // dayNumber follows the start, 15 for Now. DecodeMoment() therefore also sees the infinite
        // and not-a-number starts that some rows use.
        return TAlarm({.title = title,
                       .soundString = soundString,
                       .dateStart = start,
                       .active = active,
                       .sound = sound,
                       .effect = effect,
                       .nextDateTime = next,
                       .frequencyComboBoxIndex = frequency,
                       .alarmDuration = duration,
                       .fadingDuration = fading,
                       .comment = comment,
                       .customFrequency = TCustomFrequency{},
                       .dayNumber = quint16(DecodeMoment(start).day)});
    }
};

Moment msFromNow(double ms)
{
    // A Moment counts days, so milliseconds are divided by those in a day: twelve hours add 0.5.
    // Unlike a whole count of milliseconds, this can also express 150.9 ms.
    return Now + ms / double(kMsPerDay);
}

} // namespace

// Lets the type serve as a Qt Test column. The macro specialises a Qt template and so must stand
// at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(AlarmValues)

class TestLauncher : public QObject
{
    Q_OBJECT

private slots:
    void dueWindow_data();
    void dueWindow();
    void missedWindow_data();
    void missedWindow();
    void decideTick_data();
    void decideTick();
    void decideAtStartUp_data();
    void decideAtStartUp();
    void tickLooksOnlyNearTheEarliestStart_data();
    void tickLooksOnlyNearTheEarliestStart();
    // Runs on the rows of decideTick(), so a case added there is checked here as well. The columns
    // for the action and its occurrence go unread.
    void tickLooksWheneverAnAlarmIsDecided_data() { decideTick_data(); }
    void tickLooksWheneverAnAlarmIsDecided();
    void lateLines_data();
    void lateLines();
    void launchLine_data();
    void launchLine();
    void programPathIsNeverSplit_data();
    void programPathIsNeverSplit();
    void soundFileOnDisk();
    void switchingKeepsEveryOtherValue();
};

void TestLauncher::dueWindow_data()
{
    // A positive offset puts the start after Now. The window reaches 150 ms to either side, both
    // ends included.
    QTest::addColumn<double>("offsetMs");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("due");

    QTest::newRow("at its start") << 0.0 << true << true;
    QTest::newRow("start 100 ms after now") << 100.0 << true << true;
    QTest::newRow("start 100 ms before now") << -100.0 << true << true;
    QTest::newRow("start 150 ms after now") << 150.0 << true << true;
    QTest::newRow("start 150 ms before now") << -150.0 << true << true;
    // The distance is cut to whole milliseconds before it is compared: 150.9 counts as 150 and is
    // due, 151 is not.
    QTest::newRow("start 150.9 ms after now: whole ms count") << 150.9 << true << true;
    QTest::newRow("start 150.9 ms before now") << -150.9 << true << true;
    QTest::newRow("start 151 ms after now") << 151.0 << true << false;
    QTest::newRow("start 151 ms before now") << -151.0 << true << false;
    QTest::newRow("a day away") << double(kMsPerDay) << true << false;
    QTest::newRow("switched off at its start") << 0.0 << false << false;
    QTest::newRow("switched off 100 ms away") << 100.0 << false << false;
}

void TestLauncher::dueWindow()
{
    QFETCH(double, offsetMs);
    QFETCH(bool, active);
    QFETCH(bool, due);

    AlarmValues v;
    v.start = msFromNow(offsetMs);
    v.active = active;
    QCOMPARE(IsDue(v.make(), Now), due);

    // The same distances on whole milliseconds, as the clock and the calendar make them.
    if (offsetMs == qint64(offsetMs)) {
        // The two ways of making the same start can differ in the last digits of the double, and
        // at 150 and 151 ms that must not change the answer. The 150.9 rows are left out, because
        // the cast would turn them into 150.
        v.start = AddMilliseconds(Now, qint64(offsetMs));
        QCOMPARE(IsDue(v.make(), Now), due);
    }
}

void TestLauncher::missedWindow_data()
{
    QTest::addColumn<AlarmValues>("alarm");
    QTest::addColumn<bool>("missed");

    AlarmValues daily;
    daily.frequency = Daily;

    AlarmValues v = daily;
    // One millisecond beyond the due window. The row with -150 below is the other side of the same
    // edge, where the alarm is still due.
    v.start = AddMilliseconds(Now, -151);
    QTest::newRow("daily, 151 ms past") << v << true;
    v.start = AddDays(Now, -3);
    QTest::newRow("daily, three days past (suspended)") << v << true;
    v.start = AddMilliseconds(Now, -150);
    QTest::newRow("daily, 150 ms past: still due, not missed") << v << false;
    v.start = AddMilliseconds(Now, 151);
    QTest::newRow("daily, 151 ms ahead") << v << false;
    v.start = AddDays(Now, -1);
    v.active = false;
    QTest::newRow("daily switched off, a day past") << v << false;

    AlarmValues once;
    // For a one-time alarm MissedItsWindow() gives false however old the start is. Such alarms are
    // reported as Miss by DecideTick() and DecideAtStartUp() instead.
    once.start = AddDays(Now, -1);
    QTest::newRow("one-time, a day past") << once << false;
}

void TestLauncher::missedWindow()
{
    QFETCH(AlarmValues, alarm);
    QFETCH(bool, missed);
    const TAlarm a = alarm.make();
    QCOMPARE(MissedItsWindow(a, Now), missed);
    // Due is asked first, then missed. A daily alarm 150 ms past gives Fire, at 151 ms CatchUp,
    // and a one-time alarm a day past gives None.
    QCOMPARE(ActionFor(a, Now), IsDue(a, Now) ? TickAction::Fire
                                : missed      ? TickAction::CatchUp
                                              : TickAction::None);
}

// Has to come before the first addColumn<TickAction>(), which already needs the registration.
Q_DECLARE_METATYPE(TickAction)

// One tick at Now, the previous one at previousMs; offsets in ms from Now.
void TestLauncher::decideTick_data()
{
    QTest::addColumn<int>("frequency");
    QTest::addColumn<bool>("active");
    QTest::addColumn<qint64>("startMs");
    QTest::addColumn<qint64>("previousMs");
    // In minutes: the rows with a limit of 60 change their outcome just beyond one hour.
    QTest::addColumn<int>("lateLimit");
    QTest::addColumn<TickAction>("action");
    // The start that the decision is about, which for an hourly alarm can be later than startMs.
    // Where the action is None the value is a filler and is not compared.
    QTest::addColumn<qint64>("occurrenceMs");

    const auto N = TickAction::None;
    const auto F = TickAction::Fire;
    const auto L = TickAction::FireLate;
    const auto C = TickAction::CatchUp;
    const auto M = TickAction::Miss;
    QTest::newRow("on time") << int(Once) << true << qint64(0) << qint64(-300) << 60 << F << qint64(0);
    QTest::newRow("150 ms early counts")
        << int(Once) << true << qint64(150) << qint64(-300) << 60 << F << qint64(150);
    QTest::newRow("151 ms early waits")
        << int(Once) << true << qint64(151) << qint64(-300) << 60 << N << qint64(0);
    // The start lies 100 ms after the previous tick, inside that tick's 150 ms window, so it rang
    // then. Acting now would ring it twice.
    QTest::newRow("reached by the previous tick: rung then")
        << int(Once) << true << qint64(-200) << qint64(-300) << 60 << N << qint64(0);
    // The start lies 152 ms after the previous tick, just too far for it, and 170 ms before this
    // one, outside the window around Now. Unless the whole gap between the ticks counts, the alarm
    // would fall between them.
    QTest::newRow("322 ms gap, 170 ms after its start")
        << int(Once) << true << qint64(-170) << qint64(-322) << 60 << F << qint64(-170);
    // Up to and including 3000 ms a ring counts as on time; the next row, one millisecond later,
    // gives FireLate.
    QTest::newRow("3 s late still on time")
        << int(Daily) << true << qint64(-3000) << qint64(-5000) << 60 << F << qint64(-3000);
    QTest::newRow("3.001 s late rings late")
        << int(Once) << true << qint64(-3001) << qint64(-5000) << 60 << L << qint64(-3001);
    QTest::newRow("exactly at the late limit") << int(Once) << true << -Hour << -2 * Hour << 60 << L << -Hour;
    // One millisecond over the limit of 60 minutes. From here the frequency decides: a one-time
    // alarm is missed, a daily one is moved on by a catch-up.
    QTest::newRow("past the late limit: one-time missed")
        << int(Once) << true << -Hour - 1 << -2 * Hour << 60 << M << -Hour - 1;
    QTest::newRow("past the late limit: daily caught up")
        << int(Daily) << true << -Hour - 1 << -2 * Hour << 60 << C << -Hour - 1;
    // Hourly steps from 110 minutes ago give 50 minutes ago and then 10 minutes ahead. The latest
    // one passed is within the limit of 60, so it rings late, and the occurrence is -50 and not
    // -110 minutes.
    QTest::newRow("hourly: its latest hour within the limit rings")
        << int(Hourly) << true << -110 * Minute << -2 * Hour << 60 << L << -50 * Minute;
    QTest::newRow("late limit 0: one-time missed")
        << int(Once) << true << -Minute << -Hour << 0 << M << -Minute;
    // With a limit of 0 the hour 50 minutes ago is too old as well, so nothing rings and the
    // occurrence stays the alarm's own start.
    QTest::newRow("late limit 0: hourly caught up")
        << int(Hourly) << true << -110 * Minute << -2 * Hour << 0 << C << -110 * Minute;
    QTest::newRow("switched off never rings")
        << int(Once) << false << -Minute << -Hour << 60 << N << qint64(0);
    QTest::newRow("switched-off daily is left to the list")
        << int(Daily) << false << -Minute << -Hour << 60 << N << qint64(0);
    // The previous tick lies an hour after Now, so no start can fall between the two. A one-time
    // alarm stays as it is, while the daily one in the next row is still moved on.
    QTest::newRow("clock set back an hour: nothing in between")
        << int(Once) << true << -30 * Minute << Hour << 60 << N << qint64(0);
    QTest::newRow("clock set back: daily reached before is caught up")
        << int(Daily) << true << -30 * Minute << Hour << 60 << C << -30 * Minute;
    // The start is a minute old and the previous tick 300 ms, so the start lies before both ticks.
    // The daily alarm is caught up without a ring; the one-time alarm below is left alone.
    QTest::newRow("never rung before the previous tick: daily caught up")
        << int(Daily) << true << -Minute << qint64(-300) << 60 << C << -Minute;
    QTest::newRow("never rung before the previous tick: one-time stays")
        << int(Once) << true << -Minute << qint64(-300) << 60 << N << qint64(0);
}

void TestLauncher::decideTick()
{
    QFETCH(int, frequency);
    QFETCH(bool, active);
    QFETCH(qint64, startMs);
    QFETCH(qint64, previousMs);
    QFETCH(int, lateLimit);
    QFETCH(TickAction, action);
    QFETCH(qint64, occurrenceMs);

    AlarmValues v;
    v.frequency = frequency;
    v.active = active;
    v.start = AddMilliseconds(Now, startMs);
    const TickDecision d = DecideTick(v.make(), AddMilliseconds(Now, previousMs), Now, lateLimit);
    QCOMPARE(d.action, action);
    // With None there is no occurrence to speak of, so the field is not checked.
    if (action != TickAction::None)
        QCOMPARE(d.occurrence, AddMilliseconds(Now, occurrenceMs));
}

void TestLauncher::decideAtStartUp_data()
{
    QTest::addColumn<int>("frequency");
    QTest::addColumn<bool>("active");
    QTest::addColumn<qint64>("startMs");
    QTest::addColumn<TickAction>("action");

    // Two minutes is more than the 3 seconds that count as on time and less than the limit of 60
    // minutes passed in the test.
    QTest::newRow("2 min ago rings late") << int(Once) << true << -2 * Minute << TickAction::FireLate;
    QTest::newRow("3 hours ago: one-time missed") << int(Once) << true << -3 * Hour << TickAction::Miss;
    QTest::newRow("3 hours ago: daily caught up") << int(Daily) << true << -3 * Hour << TickAction::CatchUp;
    // Start-up differs from a tick here: decideTick_data() expects None for a switched-off daily
    // alarm, while at start-up it is caught up.
    QTest::newRow("switched-off daily caught up all the same")
        << int(Daily) << false << -3 * Hour << TickAction::CatchUp;
    QTest::newRow("switched-off one-time left") << int(Once) << false << -2 * Minute << TickAction::None;
    QTest::newRow("2 s ago: on time") << int(Once) << true << qint64(-2000) << TickAction::Fire;
    // At 151 ms start-up rings the alarm itself; at 150 ms, the next row, it leaves it to the
    // first tick. This edge must agree with StartUpPreviousTick(), which the second half of the
    // test checks.
    QTest::newRow("151 ms ago: on time, now") << int(Once) << true << qint64(-151) << TickAction::Fire;
    QTest::newRow("150 ms ago: left to the first tick")
        << int(Once) << true << qint64(-150) << TickAction::None;
    QTest::newRow("at the start: left to the first tick")
        << int(Once) << true << qint64(0) << TickAction::None;
}

void TestLauncher::decideAtStartUp()
{
    QFETCH(int, frequency);
    QFETCH(bool, active);
    QFETCH(qint64, startMs);
    QFETCH(TickAction, action);

    AlarmValues v;
    v.frequency = frequency;
    v.active = active;
    v.start = AddMilliseconds(Now, startMs);
    const TAlarm a = v.make();
    QCOMPARE(DecideAtStartUp(a, Now, 60).action, action);
    // What start-up leaves, the first tick takes: nothing falls between the two.
    const TickDecision first = DecideTick(a, StartUpPreviousTick(Now), AddMilliseconds(Now, 300), 60);
    // Exactly one of the two rings or handles a switched-on alarm. With a start 150 ms ago,
    // start-up gives None and the tick 300 ms later fires; with 151 ms start-up fires and the tick
    // must not. A switched-off one-time alarm gets None from both, so the rule does not hold for
    // it.
    if (active)
        QCOMPARE(action == TickAction::None, first.action == TickAction::Fire);
}

using Starts = QList<std::pair<double, bool>>;

// Alarms given as (start in ms from Now, switched on); a tick at Now.
void TestLauncher::tickLooksOnlyNearTheEarliestStart_data()
{
    QTest::addColumn<Starts>("starts");
    QTest::addColumn<bool>("looks");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("no alarms") << Starts{} << false;
    QTest::newRow("only switched off, due now") << Starts{{0, false}} << false;
    QTest::newRow("an hour ahead") << Starts{{double(Hour), true}} << false;
    QTest::newRow("within the early allowance") << Starts{{150, true}} << true;
    // True although DecideTick() gives None at this distance. The look may come a little early; it
    // must not be absent when there is something to do.
    QTest::newRow("just beyond the early allowance") << Starts{{151, true}} << true;
    QTest::newRow("a minute past: caught up or missed") << Starts{{double(-Minute), true}} << true;
    QTest::newRow("a year past") << Starts{{-365.0 * 24 * Hour, true}} << true;
    QTest::newRow("the earliest switched-on one counts")
        << Starts{{double(Hour), true}, {100, false}, {200, true}} << true;
    // Switched-off alarms do not count towards the earliest start, however early they are, so the
    // one an hour ahead decides.
    QTest::newRow("an earlier switched-off one does not")
        << Starts{{double(Hour), true}, {100, false}, {-Minute * 1.0, false}} << false;
    // Comparisons with NaN are false, so a plain search for the smallest start could pass it over.
    // The row puts it between two ordinary starts to show that its place in the list does not
    // matter.
    QTest::newRow("a start that is not a number is always looked at")
        << Starts{{double(Hour), true}, {nan, true}, {2.0 * Hour, true}} << true;
    QTest::newRow("a switched-off start that is not a number is not")
        << Starts{{double(Hour), true}, {nan, false}} << false;
    // Positive infinity is never reached and gives no look, while negative infinity in the next
    // row always lies in the past and does.
    QTest::newRow("an endless start never comes") << Starts{{inf, true}} << false;
    QTest::newRow("an endless past always has") << Starts{{double(Hour), true}, {-inf, true}} << true;
}

void TestLauncher::tickLooksOnlyNearTheEarliestStart()
{
    QFETCH(Starts, starts);
    QFETCH(bool, looks);

    AlarmList alarms;
    for (const auto &[ms, active] : starts) {
        AlarmValues v;
        v.active = active;
        // Infinite and not-a-number values go in unchanged; the others are offsets and are counted
        // from Now.
        v.start = std::isfinite(ms) ? msFromNow(ms) : ms;
        alarms << v.make();
    }
    QCOMPARE(TickMayAct(EarliestWatchedStart(alarms), Now), looks);
}

// Whatever a tick would do with an alarm, the watch over it alone lets it look.
void TestLauncher::tickLooksWheneverAnAlarmIsDecided()
{
    QFETCH(int, frequency);
    QFETCH(bool, active);
    QFETCH(qint64, startMs);
    QFETCH(qint64, previousMs);
    QFETCH(int, lateLimit);

    AlarmValues v;
    v.frequency = frequency;
    v.active = active;
    v.start = AddMilliseconds(Now, startMs);
    const TAlarm alarm = v.make();
    const TickDecision d = DecideTick(alarm, AddMilliseconds(Now, previousMs), Now, lateLimit);
    // Checked in one direction only. An action requires the look, but a look may lead to None, as
    // it does for an alarm 151 ms ahead.
    if (d.action != TickAction::None)
        QVERIFY(TickMayAct(EarliestWatchedStart({alarm}), Now));
}

void TestLauncher::lateLines_data()
{
    QTest::addColumn<qint64>("lateMs");
    QTest::addColumn<QString>("line");
    // Cut and not rounded: 59999 ms gives 59 seconds. Likewise 2 minutes and 59 seconds below give
    // 2 minutes, and a full hour is still told in minutes.
    QTest::newRow("seconds under a minute")
        << qint64(59999) << QStringLiteral("° 15-3-24 12:00:00: Alarm \"Tea\" rang 59 sec late");
    QTest::newRow("whole minutes") << 2 * Minute + 59000
                                   << QStringLiteral("° 15-3-24 12:00:00: Alarm \"Tea\" rang 2 min late");
    QTest::newRow("an hour") << Hour << QStringLiteral("° 15-3-24 12:00:00: Alarm \"Tea\" rang 60 min late");
}

void TestLauncher::lateLines()
{
    QFETCH(qint64, lateMs);
    QFETCH(QString, line);
    // The line opens with the time of ringing, which is Now in all rows; the start shows only
    // through the delay. MissedLine() below gives the alarm's own time instead.
    QCOMPARE(RangLateLine(QStringLiteral("Tea"), AddMilliseconds(Now, -lateMs), Now), line);
    QCOMPARE(MissedLine(QStringLiteral("Tea"), EncodeMoment(2024, 3, 15, 9)),
             QStringLiteral("° Alarm \"Tea\" missed at 15-3-24 09:00:00"));
}

void TestLauncher::launchLine_data()
{
    // line is the documented form with its quotes, arguments is what the alarm program receives.
    // The test checks the arguments directly and then checks whether splitting the line gives the
    // same words.
    QTest::addColumn<AlarmValues>("alarm");
    QTest::addColumn<bool>("hideHints");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("logLines");
    // False where the line cannot carry the values; they then go over as they are.
    QTest::addColumn<bool>("splitterAgrees");

    // The closing blank separates the program from the first argument.
    const QString prog = AppDir + QStringLiteral("Alarm/BVOalarm ");
    // The marker that stands for a double quote inside a value, since a real one would end the
    // quoted part early.
    const QString q = QStringLiteral("<<<<#34<<<<");

    AlarmValues tea;
    // The order is duration, title, sound name, sound index, effect, fading, the hints switch and
    // the note. The receiver tells the values apart by place, so none may drop out of the middle.
    QTest::newRow("Tea, Gong, Green tea")
        << tea << false << false << prog + R"(60 "Tea" "Gong" 9 0 1000 0 "Green tea")"
        << QStringList{"60", "Tea", "Gong", "9", "0", "1000", "0", "Green tea"} << QStringList() << true;

    // The switch goes over as -1 for on and 0 for off.
    QTest::newRow("Hide Hints? on") << tea << true << false
                                    << prog + R"(60 "Tea" "Gong" 9 0 1000 -1 "Green tea")"
                                    << QStringList{"60", "Tea", "Gong", "9", "0", "1000", "-1", "Green tea"}
                                    << QStringList() << true;

    AlarmValues v = tea;
    v.title = QStringLiteral(R"(Say "hi" now)");
    v.comment = QStringLiteral(R"("quoted" note "")");
    // The title Say "hi" now becomes Say <<<<#34<<<<hi<<<<#34<<<< now. The text holds no bare
    // quote any more, so the line splits into the right words.
    QTest::newRow("quotes in title and note become markers")
        << v << false << false
        << prog + QStringLiteral(R"(60 "Say %1hi%1 now" "Gong" 9 0 1000 0 "%1quoted%1 note %1%1")").arg(q)
        << QStringList{"60", QStringLiteral("Say %1hi%1 now").arg(q),      "Gong", "9", "0", "1000",
                       "0",  QStringLiteral("%1quoted%1 note %1%1").arg(q)}
        << QStringList() << true;

    v = tea;
    // Several blanks in a row and a tab survive splitting because they stand between double
    // quotes. Single quotes inside those are ordinary characters.
    v.title = QStringLiteral("Bob's <b>tea</b> & 'co'");
    v.comment = QStringLiteral("it's   spaced\tout");
    QTest::newRow("single quotes, <>& and blanks stay inside the quotes")
        << v << false << false
        << prog + QStringLiteral("60 \"Bob's <b>tea</b> & 'co'\" \"Gong\" 9 0 1000 0 \"it's   spaced\tout\"")
        << QStringList{"60", "Bob's <b>tea</b> & 'co'", "Gong", "9", "0", "1000", "0", "it's   spaced\tout"}
        << QStringList() << true;

    v = tea;
    // The exact text "Note:" counts as no note, so there are seven arguments instead of eight. The
    // next row shows that the comparison heeds upper and lower case.
    v.comment = QStringLiteral("Note:");
    QTest::newRow("note left at Note: gives no eighth argument")
        << v << false << false << prog + R"(60 "Tea" "Gong" 9 0 1000 0 )"
        << QStringList{"60", "Tea", "Gong", "9", "0", "1000", "0"} << QStringList() << true;

    v.comment = QStringLiteral("note:");
    QTest::newRow("note: in lower case is a note")
        << v << false << false << prog + R"(60 "Tea" "Gong" 9 0 1000 0 "note:")"
        << QStringList{"60", "Tea", "Gong", "9", "0", "1000", "0", "note:"} << QStringList() << true;

    // The documented line shows an empty pair of quotes, yet the list has seven entries: an empty
    // note is left out just as the splitter leaves it out. As it is the last value, no other one
    // shifts.
    v.comment = QString();
    QTest::newRow("empty note: quoted, and dropped by the splitter")
        << v << false << false << prog + R"(60 "Tea" "Gong" 9 0 1000 0 "")"
        << QStringList{"60", "Tea", "Gong", "9", "0", "1000", "0"} << QStringList() << true;

    v = tea;
    v.soundString = QStringLiteral("Bird's Chirp");
    v.sound = 2;
    v.effect = 3;
    v.fading = 2500;
    v.duration = 659;
    QTest::newRow("Bird's Chirp with Phantom")
        << v << false << false << prog + R"(659 "Tea" "Bird's Chirp" 2 3 2500 0 "Green tea")"
        << QStringList{"659", "Tea", "Bird's Chirp", "2", "3", "2500", "0", "Green tea"} << QStringList()
        << true;

    v = tea;
    // The quote in a sound name is replaced as in a title. The path of a sound file is treated
    // differently, see the lone quote further down.
    v.soundString = QStringLiteral(R"(Odd "name")");
    QTest::newRow("quote in a built-in sound name becomes a marker")
        << v << false << false
        << prog + QStringLiteral(R"(60 "Tea" "Odd %1name%1" 9 0 1000 0 "Green tea")").arg(q)
        << QStringList{"60", "Tea", QStringLiteral("Odd %1name%1").arg(q), "9", "0", "1000", "0", "Green tea"}
        << QStringList() << true;

    v = tea;
    v.soundString = QStringLiteral("None");
    v.sound = 0;
    QTest::newRow("no sound") << v << false << false << prog + R"(60 "Tea" "None" 0 0 1000 0 "Green tea")"
                              << QStringList{"60", "Tea", "None", "0", "0", "1000", "0", "Green tea"}
                              << QStringList() << true;

    v = tea;
    // A path that already contains the marker text is passed on as stored and not turned back into
    // a quote, because the player needs the file's name exactly as it is on disk.
    v.soundString = QStringLiteral("/home/ann/My Sounds/<<<<#34<<<<bell's.wav");
    v.sound = 12;
    QTest::newRow("sound file present: path as stored, index 12")
        << v << false << true
        << prog + R"(60 "Tea" "/home/ann/My Sounds/<<<<#34<<<<bell's.wav" 12 0 1000 0 "Green tea")"
        << QStringList{"60", "Tea",      "/home/ann/My Sounds/<<<<#34<<<<bell's.wav", "12", "0", "1000",
                       "0",  "Green tea"}
        << QStringList() << true;

    // v still holds the file alarm from the row above; only fileExists differs. Name and index
    // change together, from the path and 12 to Panther and 6, and the log names the file without
    // its folder.
    QTest::newRow("sound file missing: Panther unquoted, index 6, two log lines")
        << v << false << false << prog + R"(60 "Tea" Panther 6 0 1000 0 "Green tea")"
        << QStringList{"60", "Tea", "Panther", "6", "0", "1000", "0", "Green tea"}
        << QStringList{"° 15-3-24 12:00:00: File named \"<<<<#34<<<<bell's.wav\" not found.",
                       "Played Panther instead."}
        << true;

    // Faults of hand-edited files and odd file names, which the line cannot carry.
    v = tea;
    // An empty title must stay as an empty argument, or the sound name would move into its place.
    // The splitter drops it, hence the false at the end of the row.
    v.title = QString();
    QTest::newRow("empty title keeps its place")
        << v << false << false << prog + R"(60 "" "Gong" 9 0 1000 0 "Green tea")"
        << QStringList{"60", "", "Gong", "9", "0", "1000", "0", "Green tea"} << QStringList() << false;

    v = tea;
    // The quote stays in the path, since a marker would name a different file. The line then
    // splits wrongly, but the argument list carries the path whole.
    v.soundString = QStringLiteral(R"(/home/ann/12" single.wav)");
    v.sound = 12;
    QTest::newRow("lone quote in a sound file's path: the path arrives whole")
        << v << false << true << prog + R"(60 "Tea" "/home/ann/12" single.wav" 12 0 1000 0 "Green tea")"
        << QStringList{"60", "Tea", R"(/home/ann/12" single.wav)", "12", "0", "1000", "0", "Green tea"}
        << QStringList() << false;
}

void TestLauncher::launchLine()
{
    QFETCH(AlarmValues, alarm);
    QFETCH(bool, hideHints);
    QFETCH(bool, fileExists);
    QFETCH(QString, line);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, logLines);
    QFETCH(bool, splitterAgrees);

    // Whether the sound file exists is passed in, so these rows need no file on disk;
    // soundFileOnDisk() covers the check itself.
    const LaunchCommand command = BuildLaunchCommand(alarm.make(), AppDir, hideHints, Now, fileExists);
    QCOMPARE(command.program, AppDir + QStringLiteral("Alarm/BVOalarm"));
    QCOMPARE(command.arguments, arguments);
    QCOMPARE(command.logLines, logLines);

    // The documented line means the words the shared rule makes of it.
    const QStringList split = SplitCommandLine(line);
    // value(0) gives an empty string for an empty list, so a splitter that returns nothing fails
    // the comparison and does not stop the program.
    QCOMPARE(split.value(0), command.program);
    // Rows marked false must really differ. If the splitter learns to handle such a line, the row
    // fails and its mark has to be changed.
    if (splitterAgrees)
        QCOMPARE(split.mid(1), command.arguments);
    else
        QVERIFY(split.mid(1) != command.arguments);
}

void TestLauncher::programPathIsNeverSplit_data()
{
    QTest::addColumn<QString>("appDir");
    // Each of these folders would break into several words or leave a quote open if the path went
    // through the splitter.
    QTest::newRow("blank") << QStringLiteral("/home/ann/My Alarms/");
    QTest::newRow("double quote") << QStringLiteral(R"(/home/ann/"best"/)");
    QTest::newRow("single quote, unbalanced") << QStringLiteral("/home/ann/Ann's tools/");
}

void TestLauncher::programPathIsNeverSplit()
{
    QFETCH(QString, appDir);
    const LaunchCommand command = BuildLaunchCommand(AlarmValues().make(), appDir, false, Now, false);
    // The path is the folder with the fixed name appended, without quoting or markers, because
    // program and arguments are kept apart.
    QCOMPARE(command.program, appDir + QStringLiteral("Alarm/BVOalarm"));
    QCOMPARE(command.arguments, (QStringList{"60", "Tea", "Gong", "9", "0", "1000", "0", "Green tea"}));
}

void TestLauncher::soundFileOnDisk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("bell ring.wav"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file stays empty: being there is enough, the content is not judged.
    f.close();

    AlarmValues v;
    v.sound = 12;
    v.soundString = file;
    QVERIFY(SoundFileExists(v.make()));

    v.soundString = dir.filePath(QStringLiteral("gone.wav"));
    QVERIFY(!SoundFileExists(v.make()));
    // The folder exists, so a bare test for existence would accept it; the answer must be false
    // because it is not a file.
    v.soundString = dir.path();
    QVERIFY2(!SoundFileExists(v.make()), "a folder is no sound");
    v.soundString = QString();
    QVERIFY(!SoundFileExists(v.make()));

    v.soundString = file;
    // The path is valid again, so the index alone makes the answer false: 9 is a built-in sound,
    // 12 the one that plays a file.
    v.sound = 9;
    QVERIFY2(!SoundFileExists(v.make()), "only a \"From file...\" alarm plays a file");
}

void TestLauncher::switchingKeepsEveryOtherValue()
{
    AlarmValues v;
    // A daily alarm has a next date that differs from its start, so a switch that mixed up the two
    // or set them anew would show in the comparison of dates.
    v.frequency = Daily;
    const TAlarm before = v.make();
    TAlarm a = before;
    SetAlarmActive(a, false);
    QVERIFY(!a.Active());
    QCOMPARE(a.Title(), before.Title());
    QCOMPARE(a.Dates(), before.Dates());
    QCOMPARE(a.FrequencyComboBoxIndex(), before.FrequencyComboBoxIndex());
    QCOMPARE(a.Comment(), before.Comment());
    SetAlarmActive(a, true);
    // Switching back on must restore an equal alarm, which covers whatever the equality operator
    // compares and not just the four values checked above.
    QCOMPARE(a, before);
}

// Nothing here opens a window, so the program runs without a display.
QTEST_GUILESS_MAIN(TestLauncher)
#include "test_launcher.moc"
