// Events from other time zones in the zone the test runs in (TZ, set per test
// run): the ring moves to the local day, and the days of the rule with it.
// Also a small corpus of calendar programs' files, with its figures.
#include "domain/calendar.h"
#include "domain/clock.h"
#include "domain/period.h"
#include "store/icalendar.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

namespace
{
// Wraps the given property lines in a calendar with a single event titled "Event", so a row of
// test data needs to hold only its DTSTART and RRULE. Lines are joined with CRLF, and the last one
// gets its own, as the iCalendar format ends every content line that way.
QByteArray calendarWith(const QStringList &eventLines)
{
    QStringList lines = {QStringLiteral("BEGIN:VCALENDAR"), QStringLiteral("VERSION:2.0"),
                         QStringLiteral("BEGIN:VEVENT"), QStringLiteral("SUMMARY:Event")};
    lines << eventLines << QStringLiteral("END:VEVENT") << QStringLiteral("END:VCALENDAR");
    return (lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8();
}

// Gives a moment as "yyyy-MM-dd HH:mm" with zeros padded in, the same shape the tests ask of
// QDateTime::toString, so the two can be compared as text. Seconds are left out, so a difference
// below a minute does not show.
QString localText(Moment m)
{
    const CivilDateTime c = DecodeMoment(m);
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(c.year, 4, 10, QLatin1Char('0'))
        .arg(c.month, 2, 10, QLatin1Char('0'))
        .arg(c.day, 2, 10, QLatin1Char('0'))
        .arg(c.hour, 2, 10, QLatin1Char('0'))
        .arg(c.minute, 2, 10, QLatin1Char('0'));
}

// Builds the weekday mask that ruleDays compares with TAlarm::Weekdays(). An empty list would give
// 0, which in the test data means that the weekdays are not checked.
quint8 days(std::initializer_list<int> list)
{
    quint8 mask = 0;
    for (int d : list)
        mask |= WeekdayBit(d);
    return mask;
}

// Numbered from Monday = 1 to Sunday = 7, the values handed to WeekdayBit through days().
enum Day { Mon = 1, Tue, Wed, Thu, Fri, Sat, Sun };
} // namespace

// Qt Test runs the private slots as tests, calling a slot's _data function first and then the slot
// once for each row. Every test here goes through ICalendar::importAlarms and looks at the alarms,
// problems and notes that come back. The results depend on the local zone, so the whole program is
// meant to be run once per TZ value.
class TestICalendarZones : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void ruleDays_data();
    void ruleDays();
    void zoneNames_data();
    void zoneNames();
    void fileZones_data();
    void fileZones();
    void zoneCap();
    void corpus();
};

// The weeks a note counts are those of the coming year: the year is fixed here.
void TestICalendarZones::initTestCase()
{
    // 14 December 2026 is a Monday, the same day the weekly events below start on. The week counts
    // in the expected notes rest on the clock changes of 2027, so another date here can make those
    // numbers wrong.
    Clock::setSource([] { return EncodeMoment(2026, 12, 14); });
}

void TestICalendarZones::cleanupTestCase()
{
    // The source is replaced by an empty one, so the fixed date does not stay set once the tests
    // are over.
    Clock::setSource({});
}

void TestICalendarZones::ruleDays_data()
{
    // The columns are read by name in ruleDays. A 0 in weekdays or dayNumber means "not checked",
    // an empty reason means the event must be imported, and an empty note means there must be no
    // note at all.
    QTest::addColumn<QStringList>("event");
    QTest::addColumn<QString>("start");  // local, when imported
    QTest::addColumn<int>("weekdays");   // for daily alarms on chosen days
    QTest::addColumn<int>("dayNumber");  // for month-based ones
    QTest::addColumn<QString>("reason"); // when skipped
    // A zone that changes its clock on other days than the local one moves the
    // event by an hour for weeks of the year; the alarm keeps the local time and says so.
    QTest::addColumn<QString>("note");

    // The same events are used under several zones with different expected days, so the rows have
    // to be chosen by the zone of this run.
    const QByteArray tz = qgetenv("TZ");
    // Adds a row for an event that is imported with nothing to tell: the empty note makes ruleDays
    // fail if the import does add one.
    const auto ok = [](const char *name, const QStringList &event, const char *start, int weekdays,
                       int dayNumber = 0) {
        QTest::newRow(name) << event << QString::fromLatin1(start) << weekdays << dayNumber << QString()
                            << QString();
    };
    // Adds a row whose import must also give the summer time note. The weeks follow from the 2027
    // changes: 14 March and 7 November in the United States, 28 March and 31 October in Europe.
    // New York against Berlin differs for 2 weeks in spring and 1 in autumn, so 3; Berlin against
    // a zone without summer time for 217 days, so 31; New York against such a zone for 238 days,
    // so 34.
    const auto noted = [](const char *name, const QStringList &event, const char *start, int weekdays,
                          int dayNumber, const char *rings, int weeks) {
        QTest::newRow(name) << event << QString::fromLatin1(start) << weekdays << dayNumber << QString()
                            << QStringLiteral(
                                   "the alarm rings at %1 here; summer time does not start and end on "
                                   "the same days there as here, so for about %2 weeks a year the "
                                   "event is an hour earlier or later than the alarm")
                                   .arg(QLatin1String(rings))
                                   .arg(weeks);
    };
    // Adds a row for an event that must be refused. The start and the numbers are only fillers,
    // since ruleDays returns before it reads them.
    const auto skipped = [](const char *name, const QStringList &event, const char *reason) {
        QTest::newRow(name) << event << QString() << 0 << 0 << QString::fromLatin1(reason) << QString();
    };
    const QStringList newYorkMwf = {"DTSTART;TZID=America/New_York:20261214T190000",
                                    "RRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR"};
    const QStringList losAngelesWeekdays = {"DTSTART;TZID=America/Los_Angeles:20261214T103000",
                                            "RRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR"};
    const QStringList utcFirst = {"DTSTART:20270101T200000Z", "RRULE:FREQ=MONTHLY;BYMONTHDAY=1"};
    const QStringList utcFirstEarly = {"DTSTART:20270101T020000Z", "RRULE:FREQ=MONTHLY;BYMONTHDAY=1"};
    // BYMONTHDAY=-1 counts from the end of the month, so this is the last day whatever the month's
    // length.
    const QStringList utcLast = {"DTSTART:20270131T200000Z", "RRULE:FREQ=MONTHLY;BYMONTHDAY=-1"};
    const QStringList utc28th = {"DTSTART:20270128T200000Z", "RRULE:FREQ=MONTHLY;BYMONTHDAY=28"};
    const QStringList utc15th = {"DTSTART:20270115T120000Z", "RRULE:FREQ=MONTHLY"};
    const QStringList utcNewYear = {"DTSTART:20270101T020000Z", "RRULE:FREQ=YEARLY"};
    const QStringList utcMarchFirst = {"DTSTART:20270301T020000Z", "RRULE:FREQ=YEARLY"};
    const QStringList berlinMonThu = {"DTSTART;TZID=Europe/Berlin:20261214T010000",
                                      "RRULE:FREQ=WEEKLY;BYDAY=MO,TH"};
    // Zones whose clocks change on the same days as the local one, or never in either.
    const QStringList londonMwfLate = {"DTSTART;TZID=Europe/London:20261214T233000",
                                       "RRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR"};
    const QStringList londonFirstLate = {"DTSTART;TZID=Europe/London:20270101T233000",
                                         "RRULE:FREQ=MONTHLY;BYMONTHDAY=1"};
    const QStringList kolkataMonThuNight = {"DTSTART;TZID=Asia/Kolkata:20261214T220000",
                                            "RRULE:FREQ=WEEKLY;BYDAY=MO,TH"};
    const QStringList halifaxFirstEarly = {"DTSTART;TZID=America/Halifax:20270101T003000",
                                           "RRULE:FREQ=MONTHLY;BYMONTHDAY=1"};
    const QStringList halifaxMarchFirst = {"DTSTART;TZID=America/Halifax:20270301T003000",
                                           "RRULE:FREQ=YEARLY"};
    if (tz == "Europe/Berlin") {
        // 19:00 in New York is 00:00 UTC and 01:00 in Berlin on the next day, so Monday, Wednesday
        // and Friday have to become Tuesday, Thursday and Saturday.
        noted("New York Mon/Wed/Fri evening", newYorkMwf, "2026-12-15 01:00", days({Tue, Thu, Sat}), 0,
              "01:00", 3);
        noted("Los Angeles weekday mornings", losAngelesWeekdays, "2026-12-14 19:30",
              days({Mon, Tue, Wed, Thu, Fri}), 0, "19:30", 3);
        noted("UTC on the 1st in the evening", utcFirst, "2027-01-01 21:00", 0, 1, "21:00", 31);
        noted("UTC on the 28th in the evening", utc28th, "2027-01-28 21:00", 0, 28, "21:00", 31);
        noted("same day here", utc15th, "2027-01-15 13:00", 0, 15, "13:00", 31);
        // An hour's step rings on the event's own hours whatever the distance.
        ok("UTC every hour", {"DTSTART:20270101T200000Z", "RRULE:FREQ=HOURLY"}, "2027-01-01 21:00", 0);
        // Built without noted() because the wording differs: the alarm rings "from" a time, not
        // "at" it. An hour's shift is a whole step for an hourly rule, but with 90 minutes it
        // falls between two rings, so this one does need a note. The expected text stops at "a
        // year" since ruleDays only asks that the note contains it.
        QTest::newRow("UTC every 90 minutes")
            << QStringList{"DTSTART:20270101T200000Z", "RRULE:FREQ=MINUTELY;INTERVAL=90"}
            << QStringLiteral("2027-01-01 21:00") << 0 << 0 << QString()
            << QStringLiteral(
                   "the alarm rings from 21:00 here; summer time does not start and end on the same "
                   "days there as here, so for about 31 weeks a year");
        ok("Berlin itself", berlinMonThu, "2026-12-14 01:00", days({Mon, Thu}));
        // The first start does not exist here; every later one is at 02:30.
        ok("Berlin daily from the hour the clock skips",
           {"DTSTART;TZID=Europe/Berlin:20270328T023000", "RRULE:FREQ=DAILY"}, "2027-03-28 02:30", 0);
        // Read with the offset before the change, as RFC 5545 says, as calendars show it.
        ok("Berlin once in the hour the clock skips", {"DTSTART;TZID=Europe/Berlin:20270328T023000"},
           "2027-03-28 03:30", 0);
        // Once is once: the exact moment, nothing to tell.
        ok("New York once in the evening", {"DTSTART;TZID=America/New_York:20270320T190000"},
           "2027-03-21 00:00", 0);
        // London and Berlin stay an hour apart all year, so the days move past midnight but no
        // note is due.
        ok("London Mon/Wed/Fri late evening", londonMwfLate, "2026-12-15 00:30", days({Tue, Thu, Sat}));
        ok("London on the 1st late evening", londonFirstLate, "2027-01-02 00:30", 0, 2);
    } else if (tz == "Asia/Tokyo") {
        noted("New York Mon/Wed/Fri evening", newYorkMwf, "2026-12-15 09:00", days({Tue, Thu, Sat}), 0,
              "09:00", 34);
        noted("Los Angeles weekday mornings", losAngelesWeekdays, "2026-12-15 03:30",
              days({Tue, Wed, Thu, Fri, Sat}), 0, "03:30", 34);
        ok("UTC on the 1st in the evening", utcFirst, "2027-01-02 05:00", 0, 2);
        // 20:00 UTC on the last day is 05:00 in Tokyo on the first of the next month, so a day
        // that varies in the file becomes a fixed day 1 here.
        ok("UTC on the last day in the evening", utcLast, "2027-02-01 05:00", 0, 1);
        // The local day would be the 29th in most months but 1 March after a February of 28 days,
        // and no single day number covers both. The evening of the 1st has no such trouble: it is
        // the 2nd in every month.
        skipped("UTC on the 28th in the evening", utc28th, "moves to other days of the month");
        ok("UTC New Year early", utcNewYear, "2027-01-01 11:00", 0, 1);
        noted("Berlin Mon/Thu at one", berlinMonThu, "2026-12-14 09:00", days({Mon, Thu}), 0, "09:00", 31);
        ok("Kolkata Mon/Thu at night", kolkataMonThuNight, "2026-12-15 01:30", days({Tue, Fri}));
    } else if (tz == "America/New_York") {
        ok("New York itself", newYorkMwf, "2026-12-14 19:00", days({Mon, Wed, Fri}));
        ok("Los Angeles weekday mornings", losAngelesWeekdays, "2026-12-14 13:30",
           days({Mon, Tue, Wed, Thu, Fri}));
        // 02:00 UTC on the 1st is 21:00 in New York on the last day of the month before. Day
        // number 31 stands for that last day, as ruleDays cuts it to the length of each month.
        noted("UTC on the 1st at night", utcFirstEarly, "2026-12-31 21:00", 0, 31, "21:00", 34);
        noted("UTC New Year at night", utcNewYear, "2026-12-31 21:00", 0, 31, "21:00", 34);
        // The day before 1 March is the last of February, leap year or not.
        noted("UTC 1 March at night", utcMarchFirst, "2027-02-28 21:00", 0, 29, "21:00", 34);
        // 01:00 in Berlin is 19:00 in New York on the day before, so here the days move back:
        // Monday and Thursday become Sunday and Wednesday.
        noted("Berlin Mon/Thu at one", berlinMonThu, "2026-12-13 19:00", days({Sun, Wed}), 0, "19:00", 3);
        noted("UTC on the 28th in the evening", utc28th, "2027-01-28 15:00", 0, 28, "15:00", 34);
        ok("Halifax on the 1st just after midnight", halifaxFirstEarly, "2026-12-31 23:30", 0, 31);
        ok("Halifax 1 March just after midnight", halifaxMarchFirst, "2027-02-28 23:30", 0, 29);
    } else {
        // Under any other TZ there are no expected values, so the test is skipped and not run
        // without rows.
        QSKIP("runs in Europe/Berlin, Asia/Tokyo or America/New_York (TZ)");
    }
}

void TestICalendarZones::ruleDays()
{
    QFETCH(QStringList, event);
    QFETCH(QString, start);
    QFETCH(int, weekdays);
    QFETCH(int, dayNumber);
    QFETCH(QString, reason);
    QFETCH(QString, note);

    const ICalendar::ImportResult result = ICalendar::importAlarms(calendarWith(event), {});
    // A refused event is reported in problems, while error has to stay empty even for the rows
    // that expect a refusal.
    QCOMPARE(result.error, QString());
    if (!reason.isEmpty()) {
        QCOMPARE(result.alarms.size(), 0);
        QCOMPARE(result.problems.size(), 1);
        QVERIFY2(result.problems.first().reason.contains(reason), qPrintable(result.problems.first().reason));
        return;
    }
    QCOMPARE(result.problems.size(), 0);
    QCOMPARE(result.alarms.size(), 1);
    const TAlarm &a = result.alarms.first();
    QCOMPARE(localText(a.DateStart()), start);
    // The count is checked in both directions: a missing note fails, and so does an unexpected one
    // on a row made with ok().
    QCOMPARE(result.notes.size(), note.isEmpty() ? 0 : 1);
    if (!note.isEmpty()) {
        const QString told = result.notes.first().reason;
        QVERIFY2(told.contains(note), qPrintable(told));
    }
    // A weekly rule with BYDAY is expected as a daily alarm limited to chosen weekdays, so both
    // the kind of repetition and the mask are compared.
    if (weekdays) {
        QCOMPARE(a.FrequencyComboBoxIndex(), int(RepeatDay));
        QCOMPARE(int(a.Weekdays()), weekdays);
    }
    if (dayNumber) {
        QCOMPARE(int(a.DayNumber()), dayNumber);
        // The next rings keep to that day, as the calendar's do.
        Moment m = a.DateStart();
        // Fourteen rings take a monthly rule through more than a year and a yearly one through
        // several leap years.
        for (int i = 0; i < 14; ++i) {
            const CivilDateTime c = DecodeMoment(m);
            // The day is cut to the month's length, yet must come back afterwards: number 31
            // expects 31 January, 28 February and then 31 March 2027. For the yearly rule with 29
            // it expects 28 February in 2027 and the 29th in 2028.
            QCOMPARE(c.day, std::min(dayNumber, DaysInMonth(c.year, c.month)));
            m = a.NextOccurrence(m);
        }
    }
}

void TestICalendarZones::zoneNames_data()
{
    QTest::addColumn<QString>("tzid");
    QTest::addColumn<QString>("iana"); // the zone it means

    // Other names for zones, taken as they stand: the same name is given to QTimeZone to work out
    // the expected moment.
    for (const char *alias : {"US/Eastern", "US/Pacific", "Europe/Kiev", "Asia/Calcutta", "Asia/Saigon",
                              "Etc/GMT", "GMT", "Zulu", "Japan"})
        QTest::newRow(alias) << QString::fromLatin1(alias) << QString::fromLatin1(alias);
    // Windows names are not in the IANA database, so these rows give the IANA zone that the import
    // has to arrive at.
    QTest::newRow("Windows: Eastern") << "Eastern Standard Time"
                                      << "America/New_York";
    QTest::newRow("Windows: Tokyo") << "Tokyo Standard Time"
                                    << "Asia/Tokyo";
    QTest::newRow("Windows: India") << "India Standard Time"
                                    << "Asia/Kolkata";
}

void TestICalendarZones::zoneNames()
{
    QFETCH(QString, tzid);
    QFETCH(QString, iana);
    // The expected moment from the system's own database, read from its file.
    const QTimeZone zone(iana.toLatin1());
    QVERIFY2(zone.isValid() || QFile::exists(QStringLiteral("/usr/share/zoneinfo/") + iana),
             qPrintable(iana));
    // A date in July shows whether summer time is applied. "Eastern Standard Time" at 09:00 has to
    // mean 13:00 UTC here, not 14:00, although the name speaks of standard time.
    const QDateTime there(QDate(2026, 7, 14), QTime(9, 0), zone);
    const QDateTime here = there.toLocalTime();
    const ICalendar::ImportResult result = ICalendar::importAlarms(
        calendarWith({QStringLiteral("DTSTART;TZID=%1:20260714T090000").arg(tzid)}), {});
    QCOMPARE(result.problems.size(), 0);
    QCOMPARE(result.alarms.size(), 1);
    QCOMPARE(localText(result.alarms.first().DateStart()), here.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

void TestICalendarZones::fileZones_data()
{
    // The offset is ignored in rows with a reason, because fileZones returns before it is used;
    // those rows carry 0.
    QTest::addColumn<QStringList>("zone");  // the parts inside BEGIN:VTIMEZONE / TZID:Home
    QTest::addColumn<QString>("start");     // DTSTART;TZID=Home:
    QTest::addColumn<int>("offsetMinutes"); // east of UTC, when known
    QTest::addColumn<QString>("reason");    // when skipped

    // The rules start in 1601, so the change that applies in 2026 has to be found from the yearly
    // rule, far from its DTSTART. The start is in wall time by the offset before the change,
    // TZOFFSETFROM.
    const QStringList usRules = {
        "BEGIN:STANDARD",     "DTSTART:16011104T020000", "RRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11",
        "TZOFFSETFROM:-0400", "TZOFFSETTO:-0500",        "END:STANDARD",
        "BEGIN:DAYLIGHT",     "DTSTART:16010311T020000", "RRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3",
        "TZOFFSETFROM:-0500", "TZOFFSETTO:-0400",        "END:DAYLIGHT"};
    QTest::newRow("winter") << usRules << "20261214T090000" << -300 << QString();
    QTest::newRow("summer") << usRules << "20260714T090000" << -240 << QString();
    // In 2026 the second Sunday in March is the 8th, with the change at 02:00. At 09:00 on the 7th
    // the offset is still -300 minutes, and at 09:00 on the 8th it is -240.
    QTest::newRow("the day before the change") << usRules << "20260307T090000" << -300 << QString();
    QTest::newRow("the day of the change, after it") << usRules << "20260308T090000" << -240 << QString();
    QTest::newRow("last Sunday") << QStringList{"BEGIN:DAYLIGHT",
                                                "DTSTART:19810329T020000",
                                                "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU",
                                                "TZOFFSETFROM:+0100",
                                                "TZOFFSETTO:+0200",
                                                "END:DAYLIGHT",
                                                "BEGIN:STANDARD",
                                                "DTSTART:19961027T030000",
                                                "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU",
                                                "TZOFFSETFROM:+0200",
                                                "TZOFFSETTO:+0100",
                                                "END:STANDARD"}
                                 << "20260329T120000" << 120 << QString();
    // "The Sunday from the 21st to the 27th", as libical's zones write it.
    const QStringList sundayAmongDays = {
        "BEGIN:DAYLIGHT",
        "DTSTART:20101024T020000",
        "RRULE:FREQ=YEARLY;BYMONTH=10;BYMONTHDAY=21,22,23,24,25,26,27;BYDAY=SU",
        "TZOFFSETFROM:+1200",
        "TZOFFSETTO:+1300",
        "END:DAYLIGHT",
        "BEGIN:STANDARD",
        "DTSTART:20140119T020000",
        "RRULE:FREQ=YEARLY;BYMONTH=1;BYMONTHDAY=18,19,20,21,22,23,24;BYDAY=SU",
        "TZOFFSETFROM:+1300",
        "TZOFFSETTO:+1200",
        "END:STANDARD"};
    QTest::newRow("a Sunday among listed days, in summer")
        << sundayAmongDays << "20261214T090000" << 780 << QString();
    QTest::newRow("a Sunday among listed days, the day before")
        << sundayAmongDays << "20270123T090000" << 780 << QString();
    QTest::newRow("a Sunday among listed days, after it")
        << sundayAmongDays << "20270124T090000" << 720 << QString();
    QTest::newRow("fixed offset") << QStringList{"BEGIN:STANDARD", "DTSTART:19700101T000000",
                                                 "TZOFFSETFROM:+0530", "TZOFFSETTO:+0530", "END:STANDARD"}
                                  << "20261214T093000" << 330 << QString();
    // DAYLIGHT has no RRULE, only dates in RDATE. The latest change before 15 July 2026 is the
    // listed 8 March 2026, so -0600 applies; STANDARD has no later start that would end it.
    QTest::newRow("changes on listed dates") << QStringList{"BEGIN:STANDARD",
                                                            "DTSTART:19700101T000000",
                                                            "TZOFFSETFROM:-0600",
                                                            "TZOFFSETTO:-0700",
                                                            "END:STANDARD",
                                                            "BEGIN:DAYLIGHT",
                                                            "DTSTART:19700308T020000",
                                                            "RDATE:20260308T020000,20270314T020000",
                                                            "TZOFFSETFROM:-0700",
                                                            "TZOFFSETTO:-0600",
                                                            "END:DAYLIGHT"}
                                             << "20260715T160000" << -360 << QString();
    QTest::newRow("no offset to") << QStringList{"BEGIN:STANDARD", "DTSTART:19700101T000000",
                                                 "TZOFFSETFROM:+0100", "END:STANDARD"}
                                  << "20261214T093000" << 0 << "lacks a readable";
    // BYDAY=SU without a month or a number means each Sunday of the year, not one change a year.
    // The rule is refused even though both offsets are equal and the result could not differ.
    QTest::newRow("every Sunday")
        << QStringList{"BEGIN:STANDARD",     "DTSTART:19700101T000000", "RRULE:FREQ=YEARLY;BYDAY=SU",
                       "TZOFFSETFROM:+0100", "TZOFFSETTO:+0100",        "END:STANDARD"}
        << "20261214T093000" << 0 << "cannot be read";
    QTest::newRow("monthly changes") << QStringList{"BEGIN:STANDARD",     "DTSTART:19700101T000000",
                                                    "RRULE:FREQ=MONTHLY", "TZOFFSETFROM:+0100",
                                                    "TZOFFSETTO:+0100",   "END:STANDARD"}
                                     << "20261214T093000" << 0 << "not a yearly change";
    QTest::newRow("no parts") << QStringList{} << "20261214T093000" << 0 << "neither STANDARD nor DAYLIGHT";
    // 99 hours has the right form for an offset but is out of range, and must be reported the same
    // way as a missing one.
    QTest::newRow("offset out of range")
        << QStringList{"BEGIN:STANDARD", "DTSTART:19700101T000000", "TZOFFSETFROM:+9900", "TZOFFSETTO:+9900",
                       "END:STANDARD"}
        << "20261214T093000" << 0 << "lacks a readable";
}

void TestICalendarZones::fileZones()
{
    QFETCH(QStringList, zone);
    QFETCH(QString, start);
    QFETCH(int, offsetMinutes);
    QFETCH(QString, reason);

    // "Home" is no name from a zone database, so the offset can only come from the definition put
    // between these lines and END:VTIMEZONE.
    QStringList lines = {"BEGIN:VCALENDAR", "VERSION:2.0", "BEGIN:VTIMEZONE", "TZID:Home"};
    lines << zone << "END:VTIMEZONE"
          << "BEGIN:VEVENT"
          << "SUMMARY:Tea"
          << "DTSTART;TZID=Home:" + start << "END:VEVENT"
          << "END:VCALENDAR";
    const ICalendar::ImportResult result =
        ICalendar::importAlarms((lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8(), {});
    QCOMPARE(result.error, QString());
    if (!reason.isEmpty()) {
        QCOMPARE(result.alarms.size(), 0);
        QCOMPARE(result.problems.size(), 1);
        QVERIFY2(result.problems.first().reason.contains(reason), qPrintable(result.problems.first().reason));
        // The message must also say which zone is at fault and that the file itself defines it,
        // whatever the reason was.
        QVERIFY(result.problems.first().reason.contains(QLatin1String("\"Home\" the file defines")));
        return;
    }
    QCOMPARE(result.problems.size(), 0);
    QCOMPARE(result.alarms.size(), 1);
    // Parsing gives a time in the local zone, so only its date and clock time are taken over and
    // joined with the offset on the next line.
    const QDateTime there = QDateTime::fromString(start, QStringLiteral("yyyyMMdd'T'HHmmss"));
    // QTimeZone takes seconds east of UTC, hence the factor: -300 minutes become -18000 seconds,
    // and 09:00 there is 14:00 UTC.
    const QDateTime at(there.date(), there.time(), QTimeZone(offsetMinutes * 60));
    QCOMPARE(localText(result.alarms.first().DateStart()),
             at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

// Each zone a file names for a repeating event is followed over a year; a
// hostile file naming thousands must not hold the import, so a hundred are.
void TestICalendarZones::zoneCap()
{
    QStringList lines = {"BEGIN:VCALENDAR"};
    // The loop includes 100, which makes 101 zones, one more than the limit. Each has its own TZID
    // and is used by one event, so event 100 is the one that goes over.
    for (int i = 0; i <= 100; ++i)
        lines << QStringLiteral("BEGIN:VTIMEZONE") << QStringLiteral("TZID:Zone %1").arg(i)
              << QStringLiteral("BEGIN:STANDARD") << QStringLiteral("DTSTART:19700101T000000")
              << QStringLiteral("TZOFFSETFROM:+0900") << QStringLiteral("TZOFFSETTO:+0900")
              << QStringLiteral("END:STANDARD") << QStringLiteral("END:VTIMEZONE");
    // The events have to repeat, as the limit is about zones that are followed over a year.
    for (int i = 0; i <= 100; ++i)
        lines << QStringLiteral("BEGIN:VEVENT") << QStringLiteral("SUMMARY:Event %1").arg(i)
              << QStringLiteral("DTSTART;TZID=Zone %1:20270104T090000").arg(i)
              << QStringLiteral("RRULE:FREQ=DAILY") << QStringLiteral("END:VEVENT");
    lines << QStringLiteral("END:VCALENDAR");
    const ICalendar::ImportResult result =
        ICalendar::importAlarms(lines.join(QLatin1String("\r\n")).toUtf8(), {});
    QCOMPARE(result.error, QString());
    // No event may vanish without a word: each of the 101 is either an alarm or a problem.
    QCOMPARE(result.alarms.size() + result.problems.size(), 101);
    for (const ICalendar::Problem &p : result.problems) {
        const bool capped = p.reason.contains(QLatin1String("more than 100 time zones"));
        // Checks both directions at once: the problem of event 100 must name the limit, and no
        // other event's problem may.
        QVERIFY2(capped == p.reason.startsWith(QLatin1String("\"Event 100\"")), qPrintable(p.reason));
    }
    // The loop above passes on an empty list, so this check is needed. It also ends the test
    // before last() is called on a list with no entries.
    QVERIFY(!result.problems.isEmpty());
    QVERIFY(result.problems.last().reason.contains(QLatin1String("more than 100 time zones")));
}

// Files as Outlook, Google, Apple and Thunderbird write them. An event with
// X-EXPECT-UTC must ring at that moment, told in a note where X-EXPECT-NOTED
// names the zone the test runs in; the figures go to the test's output.
void TestICalendarZones::corpus()
{
    // The folder comes from a macro that the build has to define as a string literal, since
    // QStringLiteral does not accept a variable.
    const QDir dir(QStringLiteral(ICALENDAR_CORPUS));
    int fully = 0;
    int partly = 0;
    int refused = 0;
    int wrong = 0;
    for (const QString &name : dir.entryList({QStringLiteral("*.ics")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        const ICalendar::ImportResult result = ICalendar::importAlarms(data, {});
        // A file that gives no alarm counts as refused even without an error. One with alarms
        // counts as partly imported as soon as a single problem is reported.
        if (!result.error.isEmpty() || result.alarms.isEmpty())
            ++refused;
        else if (result.problems.isEmpty())
            ++fully;
        else
            ++partly;
        for (const ICalendar::Problem &p : result.problems)
            qInfo("%s:%d: skipped: %s", qPrintable(name), p.line, qPrintable(p.reason));
        for (const ICalendar::Problem &p : result.notes)
            qInfo("%s:%d: note: %s", qPrintable(name), p.line, qPrintable(p.reason));
        // Each event's expected moment, by its title.
        const QString text = QString::fromUtf8(data);
        // The match is not greedy, so it ends at the nearest END:VEVENT and does not run on into
        // the next event; the option lets the dot cross line ends.
        static const QRegularExpression kEvent(QStringLiteral("BEGIN:VEVENT(.*?)END:VEVENT"),
                                               QRegularExpression::DotMatchesEverythingOption);
        for (auto it = kEvent.globalMatch(text); it.hasNext();) {
            const QString event = it.next().captured(1);
            // The leading line feed ties the name to the start of a line. The text is taken raw,
            // without joining folded lines or undoing escapes, so in the corpus a title to be
            // checked has to stand on one line just as the alarm will show it. It should also be
            // unique in its file, because alarms are found by title alone.
            const QString title =
                QRegularExpression(QStringLiteral("\nSUMMARY:([^\r\n]*)")).match(event).captured(1);
            const QString expect =
                QRegularExpression(QStringLiteral("\nX-EXPECT-UTC:([^\r\n]*)")).match(event).captured(1);
            // Events without an expected moment are not compared, but they still count in the
            // file's result above.
            if (expect.isEmpty())
                continue;
            // The quoted Z is matched as a plain letter and sets no zone, so the date and time are
            // joined with UTC explicitly below.
            const QDateTime utc = QDateTime::fromString(expect, QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
            const QString wanted = QDateTime(utc.date(), utc.time(), QTimeZone::utc())
                                       .toLocalTime()
                                       .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
            // A repeating event from a zone whose clock changes on other days is
            // imported at the local time of its start, and told.
            const bool noteWanted = QRegularExpression(QStringLiteral("\nX-EXPECT-NOTED:([^\r\n]*)"))
                                        .match(event)
                                        .captured(1)
                                        .split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                        .contains(QString::fromLocal8Bit(qgetenv("TZ")));
            // Other notes may exist for the same title, so the wording is checked too. The pointer
            // leads into result.notes and holds only as long as this file's result.
            const ICalendar::Problem *note = nullptr;
            for (const ICalendar::Problem &p : result.notes)
                if (p.reason.startsWith(QLatin1Char('"') + title + QLatin1String("\": ")) &&
                    p.reason.contains(QLatin1String("earlier or later than the alarm")))
                    note = &p;
            QVERIFY2((note != nullptr) == noteWanted, qPrintable(name + QLatin1String(": ") + title));
            bool found = false;
            for (const TAlarm &a : result.alarms) {
                if (a.Title() != title)
                    continue;
                found = true;
                // mid(11) cuts off the date and the space after it: "2026-12-15 01:00" leaves
                // "01:00", the time the note has to name.
                if (note)
                    QVERIFY2(note->reason.contains(
                                 QStringLiteral("rings at %1 here").arg(localText(a.DateStart()).mid(11))),
                             qPrintable(note->reason));
                // A reminder moves the ring; the event's start is what the file says.
                const bool reminded = event.contains(QLatin1String("TRIGGER"));
                // A wrong time is counted and logged instead of ending the test, so one run lists
                // all of them; the comparison after the loop then fails.
                if (!reminded && localText(a.DateStart()) != wanted) {
                    ++wrong;
                    qWarning("%s: \"%s\" rings %s, not %s", qPrintable(name), qPrintable(title),
                             qPrintable(localText(a.DateStart())), qPrintable(wanted));
                }
            }
            // Without this an event that was skipped by the import would pass, as the loop over
            // the alarms would compare nothing.
            QVERIFY2(found, qPrintable(name + QLatin1String(": ") + title));
        }
    }
    // Printed before the comparisons, because a failing QCOMPARE leaves the function and the
    // figures would be lost.
    qInfo("corpus in %s: %d fully, %d partly, %d refused, %d wrong", qgetenv("TZ").constData(), fully, partly,
          refused, wrong);
    QCOMPARE(wrong, 0);
    // Files imported only in part are accepted and just show in the figures; each file must give
    // at least one alarm.
    QCOMPARE(refused, 0);
}

// Creates a main() with a QCoreApplication, so no display is needed. The moc output is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestICalendarZones)
#include "test_icalendarzones.moc"
