// iCalendar in and out: rules both ways, escaping and folding, hostile input,
// a thousand alarms through export and import, and an outside parser's reading.
#include "domain/calendar.h"
#include "domain/period.h"
#include "domain/textlimits.h"
#include "store/icalendar.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

// Test data travels through QVariant: addColumn, the row's << operators and QFETCH all go by the
// meta-type of the column, so the tables with a period column need this type to have one. The
// macro specialises a Qt template and so has to stand at global scope, before the unnamed
// namespace.
Q_DECLARE_METATYPE(TCustomFrequency)

namespace
{
// The five lowest weekday bits, 1+2+4+8+16, Monday to Friday. The "working days" row of
// ruleRoundTrip_data relies on it, expecting BYDAY=MO,TU,WE,TH,FR from this mask.
constexpr quint8 kWorkingDays = 31;

// The braces fill the struct by position, so the parameters must keep the order in which
// TCustomFrequency declares its counts: years, months, weeks, days, hours, minutes, seconds. With
// period(0, 0, 2, 0, 0, 0, 0) a row means two weeks.
TCustomFrequency period(qint32 y, qint32 mo, qint32 w, qint32 d, qint32 h, qint32 mi, qint32 s)
{
    return {y, mo, w, d, h, mi, s};
}

// Monday 14 December 2026, 09:30.
Moment monday()
{
    // Both the weekday and the day of the month matter to the tables: BYDAY=MO and BYMONTHDAY=14
    // only restate the start because of this date. foreignRule() also writes the same moment out
    // as DTSTART:20261214T093000, so a change here has to be made there too.
    return EncodeMoment(2026, 12, 14, 9, 30);
}

// Moments are compared as text, so a failing QCOMPARE prints a date that can be read. The widths
// are padded with zeros down to the milliseconds, and the expected strings in foreignEvent_data()
// are written in exactly this form.
QString momentText(Moment m)
{
    const CivilDateTime c = DecodeMoment(m);
    return QStringLiteral("%1-%2-%3 %4:%5:%6.%7")
        .arg(c.year, 4, 10, QLatin1Char('0'))
        .arg(c.month, 2, 10, QLatin1Char('0'))
        .arg(c.day, 2, 10, QLatin1Char('0'))
        .arg(c.hour, 2, 10, QLatin1Char('0'))
        .arg(c.minute, 2, 10, QLatin1Char('0'))
        .arg(c.second, 2, 10, QLatin1Char('0'))
        .arg(c.msec, 3, 10, QLatin1Char('0'));
}

// Every field, so a failing comparison names the one that differs.
QString describe(const TAlarm &a)
{
    const TCustomFrequency c = a.CustomFrequency();
    // The text is put together from three pieces because each one numbers its places from %1
    // again; the seconds of the period therefore open the third piece. Strings given in one arg()
    // call are filled in together, so a title cannot take the place meant for the sound. The
    // labels and their order are part of a test: otherClientsValues() searches for pieces such as
    // "period=0,1,0,2,0,0,0". The uid is not in the text.
    return QStringLiteral("title=%1|sound=%2 %3|effect=%4|start=%5|next=%6|stop=%7|active=%8|repeat=%9|")
               .arg(a.Title(), a.SoundString())
               .arg(a.Sound())
               .arg(a.Effect())
               .arg(momentText(a.DateStart()), momentText(a.NextDateTime()), momentText(a.DateStop()))
               .arg(a.Active())
               .arg(a.FrequencyComboBoxIndex()) +
           QStringLiteral("length=%1|fading=%2|note=%3|period=%4,%5,%6,%7,%8,%9,")
               .arg(a.AlarmDuration())
               .arg(a.FadingDuration())
               .arg(a.Comment())
               .arg(c.Years)
               .arg(c.Months)
               .arg(c.Weeks)
               .arg(c.Days)
               .arg(c.Hours)
               .arg(c.Minutes) +
           QStringLiteral("%1|day=%2|weekdays=%3").arg(c.Seconds).arg(a.DayNumber()).arg(a.Weekdays());
}

// A day number of 0 is the start's day, as the editor sets it.
TAlarm alarmAt(const QString &title, Moment start, qint32 index, const TCustomFrequency &c = {},
               quint8 weekdays = kEveryDay, int dayNumber = 0)
{
    // Builds an alarm in two passes. The first makes it ring next at its start; the second puts in
    // the ring that the alarm itself works out, which can only be asked for once the alarm exists.
    // It is switched on, and the export tests count on that, because a switched-on alarm is
    // written with a reminder.
    TAlarm a({.title = title,
              .soundString = QStringLiteral("Gong"),
              .dateStart = start,
              .active = true,
              .sound = 9,
              .effect = 0,
              .nextDateTime = start,
              .frequencyComboBoxIndex = index,
              .alarmDuration = 60,
              .fadingDuration = 1000,
              .comment = QStringLiteral("Green tea"),
              .customFrequency = c,
              .dayNumber = quint16(dayNumber ? dayNumber : DecodeMoment(start).day),
              .weekdays = weekdays});
    // Indexes below RepeatHour do not repeat, so their next ring is the start. The question is put
    // with a.DateStart() and not with the start parameter, so that the start the alarm really
    // holds is the one that counts.
    const Moment next = index >= RepeatHour ? a.NextOccurrence(a.DateStart()) : a.DateStart();
    AlarmFields fields = a.Fields();
    fields.nextDateTime = next;
    fields.frequencyComboBoxIndex = index;
    fields.customFrequency = c;
    fields.weekdays = weekdays;
    a.UpdateAll(fields);
    return a;
}

// The logical lines of a calendar text, folds undone.
QList<QByteArray> unfolded(const QByteArray &ics)
{
    // A small reader of its own, so that checks on exported text do not lean on the importer. A
    // line that begins with a space loses that one space and joins the line before: "SUMMARY:Long"
    // and " er title" give "SUMMARY:Longer title". Blank lines are dropped, and a fold made with a
    // tab is not recognised.
    QList<QByteArray> lines;
    for (const QByteArray &physical : ics.split('\n')) {
        const QByteArray line = physical.endsWith('\r') ? physical.chopped(1) : physical;
        if (line.startsWith(' ') && !lines.isEmpty())
            lines.last() += line.mid(1);
        else if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

// Returns the raw values, still escaped, in file order and from every component, so an event's
// DESCRIPTION and its reminder's both appear. The colon is part of the search: a property written
// with parameters, such as DTSTART;TZID=..., is not found.
QByteArrayList valuesOf(const QByteArray &ics, const QByteArray &name)
{
    QByteArrayList values;
    for (const QByteArray &line : unfolded(ics))
        if (line.startsWith(name + ':'))
            values << line.mid(name.size() + 1);
    return values;
}

// A calendar around one event; its lines start at line 4.
QByteArray calendarWith(const QStringList &eventLines)
{
    QStringList lines = {QStringLiteral("BEGIN:VCALENDAR"), QStringLiteral("VERSION:2.0"),
                         QStringLiteral("BEGIN:VEVENT")};
    lines << eventLines << QStringLiteral("END:VEVENT") << QStringLiteral("END:VCALENDAR");
    return (lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8();
}

// A varied list, as users and hand-edited files make them.
QList<TAlarm> generatedAlarms(int count)
{
    // The constant seed makes each call start the same sequence, so a failure comes back on the
    // next run and a shorter list is the beginning of a longer one. Adding, removing or moving a
    // draw changes every alarm after it.
    QRandomGenerator rng(20261215);
    // Texts that strain the format: characters of two to four octets in UTF-8, separators and
    // backslashes that need escaping, line breaks that would end a content line, outer spaces, and
    // a title that looks like the start of an event.
    const QStringList words = {QStringLiteral("Tea"),
                               QStringLiteral("Réunion"),
                               QStringLiteral("会議"),
                               QStringLiteral("🎉 party"),
                               QStringLiteral("a;b,c\\d"),
                               QStringLiteral("line\nbreak"),
                               QStringLiteral("carriage\rreturn"),
                               QStringLiteral("tab\there"),
                               QStringLiteral("  spaced  "),
                               QStringLiteral("\"quoted\": yes"),
                               QStringLiteral("Ünïcödé ß"),
                               QStringLiteral("BEGIN:VEVENT")};
    const QStringList sounds = {QString(), QStringLiteral("Ape"), QStringLiteral("Gong"),
                                QStringLiteral("/home/me/My Sounds/ring, loud;1.wav"),
                                QStringLiteral("/tmp/é\\x.wav")};
    QList<TAlarm> alarms;
    for (int i = 0; i < count; ++i) {
        // The number makes each title unique. The importer renames repeated titles, as
        // duplicateTitles() shows, so two equal ones would come back changed and fail the
        // comparison of round trips.
        QString title = words.at(rng.bounded(words.size())) + QStringLiteral(" %1").arg(i);
        if (i % 97 == 0)
            title += QString(rng.bounded(40, 200), QChar(0x00E9)); // long enough to fold many times
        // bounded(a, b) leaves out b. Every 50th alarm may start in any year from 1 to 9999, the
        // others between 1990 and 2059.
        const int year = i % 50 == 0 ? rng.bounded(1, 10000) : rng.bounded(1990, 2060);
        const int month = rng.bounded(1, 13);
        // The + 1 is needed because the upper bound is left out: for a month of 30 days the draw
        // is from 1 to 30. Asking DaysInMonth first keeps dates such as 30 February out of the
        // list.
        const Moment start = EncodeMoment(year, month, rng.bounded(1, DaysInMonth(year, month) + 1),
                                          rng.bounded(24), rng.bounded(60), rng.bounded(60));
        // Most indexes lie between 0 and 6. Every 41st alarm gets one from 7 to 11, like the index
        // of 9 that ruleRoundTrip_data() expects to be read as a custom repeat.
        const qint32 index = i % 41 == 0 ? qint32(rng.bounded(7, 12)) : qint32(rng.bounded(7));
        TCustomFrequency c;
        // Every 13th alarm may get a period even if its index makes no use of it. Such a leftover
        // period has to survive export and import as well, since describe() prints it for every
        // alarm.
        if (index >= RepeatCustom || i % 13 == 0) {
            qint32 *const counts[] = {&c.Years, &c.Months,  &c.Weeks,  &c.Days,
                                      &c.Hours, &c.Minutes, &c.Seconds};
            // Up to three draws, each setting one count to a value from -2 to 99. The same count
            // can be drawn twice, in which case the later value stands, and periods that are all
            // zero or run backwards come up too.
            const int units = rng.bounded(4); // none, one or several
            for (int u = 0; u < units; ++u)
                *counts[rng.bounded(7)] = qint32(rng.bounded(-2, 100));
        }
        // One alarm in three rings on every day; the others get a mask from 1 to 127, so the set
        // of weekdays is never empty.
        const quint8 weekdays = rng.bounded(3) == 0 ? kEveryDay : quint8(rng.bounded(1, 128));
        // One in five gets any 16-bit number as its kept day, which includes 0 and values no month
        // has. They must come back as they were and not be tidied on the way.
        const quint16 dayNumber =
            rng.bounded(5) == 0 ? quint16(rng.bounded(0, 65536)) : quint16(DecodeMoment(start).day);
        const qint32 sound = qint32(rng.bounded(13));
        QString note = rng.bounded(4) == 0 ? QString() : words.at(rng.bounded(words.size()));
        if (i % 7 == 0)
            note = QStringLiteral("Note:");
        TAlarm a({.title = title,
                  .soundString = sounds.at(rng.bounded(sounds.size())),
                  .dateStart = start,
                  .active = rng.bounded(4) != 0,
                  .sound = sound,
                  .effect = qint32(rng.bounded(4)),
                  .nextDateTime = start,
                  .frequencyComboBoxIndex = index,
                  .alarmDuration = qint32(rng.bounded(0, 660)),
                  .fadingDuration = qint32(rng.bounded(1, 10000)),
                  .comment = note,
                  .customFrequency = c,
                  .dayNumber = dayNumber,
                  .weekdays = weekdays});
        // Mostly the next ring the editor sets, sometimes one only a file could hold.
        const Moment next = rng.bounded(6) == 0
                                ? AddSeconds(a.DateStart(), rng.bounded(-100000, 100000))
                                : (index >= RepeatHour ? a.NextOccurrence(a.DateStart()) : a.DateStart());
        // The alarm had to be built first, since its next ring is worked out by NextOccurrence.
        // About one in six gets a ring up to 100000 seconds, nearly 28 hours, before or after the
        // start instead, so the round trip shows that a stored ring is carried over and not worked
        // out afresh.
        AlarmFields fields = a.Fields();
        fields.nextDateTime = next;
        fields.frequencyComboBoxIndex = index;
        fields.customFrequency = c;
        fields.weekdays = weekdays;
        a.UpdateAll(fields);
        alarms << a;
    }
    return alarms;
}

// The form in which the outside script gives its occurrences: seconds but no milliseconds and no
// zone. outsideParserReadsExport() compares the two as strings, so the padding has to agree.
QString isoText(Moment m)
{
    const CivilDateTime c = DecodeMoment(m);
    return QStringLiteral("%1-%2-%3T%4:%5:%6")
        .arg(c.year, 4, 10, QLatin1Char('0'))
        .arg(c.month, 2, 10, QLatin1Char('0'))
        .arg(c.day, 2, 10, QLatin1Char('0'))
        .arg(c.hour, 2, 10, QLatin1Char('0'))
        .arg(c.minute, 2, 10, QLatin1Char('0'))
        .arg(c.second, 2, 10, QLatin1Char('0'));
}

// Both the probe for the module and the real check call this, so the interpreter that passed the
// probe is also the one that runs the script. Without the system path, python3 is looked up
// through PATH.
QString pythonWithCalendar()
{
    // Debian's own interpreter, where python3-icalendar installs.
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}
} // namespace

// Qt Test runs the private slots as tests in the order of their declaration, initTestCase first,
// and calls a slot ending in _data beforehand to fill the rows of its namesake. The tests hold the
// importer to three kinds of answer: an error refuses the whole file and leaves no alarms, a
// problem skips one event and names its line, and a note goes with an event that was imported.
class TestICalendar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ruleRoundTrip_data();
    void ruleRoundTrip();
    void foreignRule_data();
    void foreignRule();
    void monthEnds_data();
    void monthEnds();
    void foreignEvent_data();
    void foreignEvent();
    void duplicateTitles();
    void escaping_data();
    void escaping();
    void folding_data();
    void folding();
    void hostileInput_data();
    void hostileInput();
    void stableUids();
    void thousandAlarmsRoundTrip();
    void outsideParserReadsExport();
    void otherClientsValues_data();
    void otherClientsValues();
    void lineEnds_data();
    void lineEnds();
    void textLimit();
    void listCap();
    void leapDayNote();
};

void TestICalendar::initTestCase()
{
    // Zoned and UTC times are checked against a zone with summer time.
    qputenv("TZ", "Europe/Paris");
    // The C library keeps the zone it has read, and localtime_r need not look at TZ again by
    // itself. The call therefore has to follow qputenv and come before the first conversion, or
    // expected times would depend on the machine's own zone.
    tzset();
}

// Each row gives an alarm and the exact RRULE its export must hold. An empty rule means that no
// RRULE may be written at all, either because the alarm does not repeat or because a rule would
// not ring when it does. Even then the alarm must come back from the import unchanged.
void TestICalendar::ruleRoundTrip_data()
{
    QTest::addColumn<Moment>("start");
    QTest::addColumn<int>("index");
    QTest::addColumn<TCustomFrequency>("custom");
    QTest::addColumn<int>("weekdays");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("dayNumber"); // 0: the start's

    const Moment start = monday();
    const TCustomFrequency none;
    QTest::newRow("once") << start << int(RepeatOnce) << none << int(kEveryDay) << QString() << 0;
    QTest::newRow("hourly") << start << int(RepeatHour) << none << int(kEveryDay) << "FREQ=HOURLY" << 0;
    QTest::newRow("daily") << start << int(RepeatDay) << none << int(kEveryDay) << "FREQ=DAILY" << 0;
    QTest::newRow("working days") << start << int(RepeatDay) << none << int(kWorkingDays)
                                  << "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR" << 0;
    QTest::newRow("weekend, start moved to Saturday")
        << start << int(RepeatDay) << none << int(WeekdayBit(6) | WeekdayBit(7)) << "FREQ=WEEKLY;BYDAY=SA,SU"
        << 0;
    // Read alone, this rule is a weekly alarm: "weekly on the start's day" in foreignRule_data()
    // has the same rule and start and expects RepeatWeek. Here it must come back as a daily alarm
    // limited to Mondays, so the return trip needs more from the file than the RRULE.
    QTest::newRow("day alarm on Mondays only")
        << start << int(RepeatDay) << none << int(WeekdayBit(1)) << "FREQ=WEEKLY;BYDAY=MO" << 0;
    QTest::newRow("weekly") << start << int(RepeatWeek) << none << int(kEveryDay) << "FREQ=WEEKLY" << 0;
    // A weekly alarm rings on its start's weekday and does not look at the mask, so Wednesday must
    // not turn up as a BYDAY. The mask still has to be there after the import.
    QTest::newRow("weekly keeps unread weekdays")
        << start << int(RepeatWeek) << none << int(WeekdayBit(3)) << "FREQ=WEEKLY" << 0;
    QTest::newRow("monthly") << start << int(RepeatMonth) << none << int(kEveryDay) << "FREQ=MONTHLY" << 0;
    // A bare FREQ=MONTHLY from the 31st would leave out the months that have no such day. The
    // alarm falls back to the month's end, which is what BYMONTHDAY=-1 says: 31 January, 28
    // February, 31 March.
    QTest::newRow("monthly on the 31st") << EncodeMoment(2027, 1, 31, 8) << int(RepeatMonth) << none
                                         << int(kEveryDay) << "FREQ=MONTHLY;BYMONTHDAY=-1" << 0;
    // BYSETPOS=-1 takes the last of the listed days that a month really has. In February 2027 only
    // the 28th of the three exists, so it rings then; in March it rings on the 30th again.
    QTest::newRow("monthly on the 30th")
        << EncodeMoment(2027, 1, 30, 8) << int(RepeatMonth) << none << int(kEveryDay)
        << "FREQ=MONTHLY;BYMONTHDAY=28,29,30;BYSETPOS=-1" << 0;
    // The start is the 28th only because February ends there. The rule has to follow the kept day,
    // 31, or the alarm would stay on the 28th from March on.
    QTest::newRow("monthly kept on the 31st, now in February")
        << EncodeMoment(2027, 2, 28, 8) << int(RepeatMonth) << none << int(kEveryDay)
        << "FREQ=MONTHLY;BYMONTHDAY=-1" << 31;
    QTest::newRow("monthly kept on the 29th, now in February")
        << EncodeMoment(2027, 2, 28, 8) << int(RepeatMonth) << none << int(kEveryDay)
        << "FREQ=MONTHLY;BYMONTHDAY=28,29;BYSETPOS=-1" << 29;
    // The 28th of January is neither the kept day, 5, nor a month's end standing in for it. Unlike
    // the February rows above, the start does not fit the kept day, so no rule is written.
    QTest::newRow("monthly on the 28th, a hand-edited kept day")
        << EncodeMoment(2027, 1, 28, 8) << int(RepeatMonth) << none << int(kEveryDay) << QString() << 5;
    QTest::newRow("every 3 months from the 31st")
        << EncodeMoment(2027, 1, 31, 8) << int(RepeatCustom) << period(0, 3, 0, 0, 0, 0, 0) << int(kEveryDay)
        << "FREQ=MONTHLY;INTERVAL=3;BYMONTHDAY=-1" << 0;
    // The kept day of 29 gives 28 February in 2029, 2030 and 2031 and the 29th in 2032, as the
    // last of the two days that each year has.
    QTest::newRow("yearly from 29 February, in a year without one")
        << EncodeMoment(2029, 2, 28, 7) << int(RepeatYear) << none << int(kEveryDay)
        << "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=28,29;BYSETPOS=-1" << 29;
    QTest::newRow("yearly on 29 February")
        << EncodeMoment(2028, 2, 29, 7) << int(RepeatYear) << none << int(kEveryDay)
        << "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=28,29;BYSETPOS=-1" << 0;
    QTest::newRow("monthly, a hand-edited kept day")
        << EncodeMoment(2027, 1, 30, 8) << int(RepeatMonth) << none << int(kEveryDay) << QString() << 5;
    // No rule is written here, and the import agrees: monthEnds_data() has FREQ=YEARLY;INTERVAL=4
    // from the same start and expects it to be refused.
    QTest::newRow("every 4 years from 29 February")
        << EncodeMoment(2028, 2, 29, 7) << int(RepeatCustom) << period(4, 0, 0, 0, 0, 0, 0) << int(kEveryDay)
        << QString() << 0;
    QTest::newRow("every 2 years") << start << int(RepeatCustom) << period(2, 0, 0, 0, 0, 0, 0)
                                   << int(kEveryDay) << "FREQ=YEARLY;INTERVAL=2" << 0;
    QTest::newRow("every 6 months") << start << int(RepeatCustom) << period(0, 6, 0, 0, 0, 0, 0)
                                    << int(kEveryDay) << "FREQ=MONTHLY;INTERVAL=6" << 0;
    QTest::newRow("every 2 weeks") << start << int(RepeatCustom) << period(0, 0, 2, 0, 0, 0, 0)
                                   << int(kEveryDay) << "FREQ=WEEKLY;INTERVAL=2" << 0;
    QTest::newRow("every 3 days") << start << int(RepeatCustom) << period(0, 0, 0, 3, 0, 0, 0)
                                  << int(kEveryDay) << "FREQ=DAILY;INTERVAL=3" << 0;
    QTest::newRow("every 5 hours") << start << int(RepeatCustom) << period(0, 0, 0, 0, 5, 0, 0)
                                   << int(kEveryDay) << "FREQ=HOURLY;INTERVAL=5" << 0;
    // The unit stays as the user chose it. Ninety minutes do not turn into hours, so the same
    // counts can be read back. An interval of one, as in "every minute" below, is left out of the
    // rule.
    QTest::newRow("every 90 minutes") << start << int(RepeatCustom) << period(0, 0, 0, 0, 0, 90, 0)
                                      << int(kEveryDay) << "FREQ=MINUTELY;INTERVAL=90" << 0;
    QTest::newRow("every 45 seconds") << start << int(RepeatCustom) << period(0, 0, 0, 0, 0, 0, 45)
                                      << int(kEveryDay) << "FREQ=SECONDLY;INTERVAL=45" << 0;
    QTest::newRow("every minute") << start << int(RepeatCustom) << period(0, 0, 0, 0, 0, 1, 0)
                                  << int(kEveryDay) << "FREQ=MINUTELY" << 0;
    // The rule is the same as that of the monthly preset, yet the alarm must come back as a custom
    // repeat of one month.
    QTest::newRow("custom of one month, not the preset")
        << start << int(RepeatCustom) << period(0, 1, 0, 0, 0, 0, 0) << int(kEveryDay) << "FREQ=MONTHLY" << 0;
    // A rule has a single FREQ with a single INTERVAL, so a period of two units such as a day and
    // two hours cannot be put into one.
    QTest::newRow("custom of a day and two hours: Brevimo's own")
        << start << int(RepeatCustom) << period(0, 0, 0, 1, 2, 0, 0) << int(kEveryDay) << QString() << 0;
    QTest::newRow("custom all zero") << start << int(RepeatCustom) << none << int(kEveryDay) << QString()
                                     << 0;
    QTest::newRow("custom backwards")
        << start << int(RepeatCustom) << period(0, 0, 0, -2, 0, 0, 0) << int(kEveryDay) << QString() << 0;
    QTest::newRow("index past the list, read as custom")
        << start << 9 << period(0, 0, 0, 4, 0, 0, 0) << int(kEveryDay) << "FREQ=DAILY;INTERVAL=4" << 0;
    QTest::newRow("once with a leftover period")
        << start << int(RepeatOnce) << period(0, 0, 1, 0, 0, 0, 0) << int(kEveryDay) << QString() << 0;
}

// The written rule is checked first and the return trip second. Were only the trip tested, a
// mistake shared by writer and reader would cancel out and a foreign calendar would be the first
// to notice.
void TestICalendar::ruleRoundTrip()
{
    QFETCH(Moment, start);
    QFETCH(int, index);
    QFETCH(TCustomFrequency, custom);
    QFETCH(int, weekdays);
    QFETCH(QString, rule);
    QFETCH(int, dayNumber);

    const TAlarm alarm =
        alarmAt(QStringLiteral("Standup"), start, index, custom, quint8(weekdays), dayNumber);
    const QByteArray ics = ICalendar::exportAlarms({alarm});
    // The whole list is compared, so a second RRULE fails the test just as a wrong one does, and
    // an empty expectation means that no such line exists.
    QCOMPARE(valuesOf(ics, "RRULE"), rule.isEmpty() ? QByteArrayList() : QByteArrayList{rule.toUtf8()});

    const ICalendar::ImportResult back = ICalendar::importAlarms(ics, {});
    QCOMPARE(back.error, QString());
    QCOMPARE(back.problems.size(), 0);
    QCOMPARE(back.alarms.size(), 1);
    // The text comparison comes first because it shows the field that differs; the == below then
    // applies the alarm's own idea of equality, which could only report a plain false.
    QCOMPARE(describe(back.alarms.first()), describe(alarm));
    QVERIFY(back.alarms.first() == alarm);
}

// Rules as other programs write them, always for the event on Monday 14 December 2026 that
// foreignRule() builds. A row with a reason expects the event to be skipped, and its index, period
// and weekdays are then only fillers that are not looked at.
void TestICalendar::foreignRule_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("index");
    QTest::addColumn<TCustomFrequency>("custom");
    QTest::addColumn<int>("weekdays");
    QTest::addColumn<QString>("reason"); // a piece of the problem's reason; empty when imported

    const TCustomFrequency none;
    const int every = kEveryDay;
    QTest::newRow("daily") << "FREQ=DAILY" << int(RepeatDay) << none << every << QString();
    QTest::newRow("interval of one said")
        << "FREQ=DAILY;INTERVAL=1" << int(RepeatDay) << none << every << QString();
    // Names and values are read without regard to case. Three weekdays are more than the weekly
    // preset can hold, so the weekly rule becomes a daily alarm limited to those days.
    QTest::newRow("lower case") << "freq=weekly;byday=mo,we,fr" << int(RepeatDay) << none
                                << int(WeekdayBit(1) | WeekdayBit(3) | WeekdayBit(5)) << QString();
    QTest::newRow("daily limited to days") << "FREQ=DAILY;BYDAY=MO,TU" << int(RepeatDay) << none
                                           << int(WeekdayBit(1) | WeekdayBit(2)) << QString();
    // The start is a Monday, so BYDAY=MO adds nothing, and the rule becomes the weekly preset with
    // all weekdays left set. Two weekdays would have made it a daily alarm with a mask.
    QTest::newRow("weekly on the start's day")
        << "FREQ=WEEKLY;BYDAY=MO" << int(RepeatWeek) << none << every << QString();
    QTest::newRow("every other week on the start's day")
        << "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO" << int(RepeatCustom) << period(0, 0, 2, 0, 0, 0, 0) << every
        << QString();
    // WKST only shifts the result when weeks are counted, as with a weekly interval above one. For
    // a daily rule it changes nothing and can be passed over.
    QTest::newRow("week start ignored")
        << "FREQ=DAILY;WKST=SU" << int(RepeatDay) << none << every << QString();
    QTest::newRow("monthly restating the day")
        << "FREQ=MONTHLY;BYMONTHDAY=14" << int(RepeatMonth) << none << every << QString();
    QTest::newRow("yearly restating month and day")
        << "FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=14" << int(RepeatYear) << none << every << QString();
    QTest::newRow("a single time") << "FREQ=DAILY;COUNT=1" << int(RepeatOnce) << none << every << QString();
    QTest::newRow("every quarter hour") << "FREQ=MINUTELY;INTERVAL=15" << int(RepeatCustom)
                                        << period(0, 0, 0, 0, 0, 15, 0) << every << QString();
    // A daily alarm with a weekday mask has no way to leave out every other week, and a period of
    // two weeks rings on one weekday only. The two parts can each be held alone but not together,
    // and the reason names both.
    QTest::newRow("other weeks on two days")
        << "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,TU" << 0 << none << every << "INTERVAL=2 and BYDAY";
    // The start is the 14th, so a rule for the 15th does not describe its own first ring. Compare
    // "monthly restating the day", where the number agrees and the event is imported.
    QTest::newRow("another day of the month")
        << "FREQ=MONTHLY;BYMONTHDAY=15" << 0 << none << every << "BYMONTHDAY";
    QTest::newRow("second Monday") << "FREQ=MONTHLY;BYDAY=2MO" << 0 << none << every << "\"2MO\"";
    QTest::newRow("limited count") << "FREQ=DAILY;COUNT=10" << 0 << none << every << "COUNT=10";
    QTest::newRow("until a date") << "FREQ=DAILY;UNTIL=20270101T000000Z" << 0 << none << every << "UNTIL";
    QTest::newRow("set position") << "FREQ=MONTHLY;BYDAY=MO;BYSETPOS=1" << 0 << none << every << "BYSETPOS";
    QTest::newRow("hours of the day") << "FREQ=DAILY;BYHOUR=9,17" << 0 << none << every << "BYHOUR";
    QTest::newRow("unknown frequency") << "FREQ=FORTNIGHTLY" << 0 << none << every << "FORTNIGHTLY";
    QTest::newRow("no frequency") << "INTERVAL=2" << 0 << none << every << "no FREQ";
    QTest::newRow("interval zero") << "FREQ=DAILY;INTERVAL=0" << 0 << none << every << "INTERVAL";
    // 99999999999 is above 2147483647, the largest value of the 32-bit counts in a period. It has
    // to be refused as a bad INTERVAL and must not wrap round to some other number.
    QTest::newRow("interval beyond 32 bits")
        << "FREQ=DAILY;INTERVAL=99999999999" << 0 << none << every << "INTERVAL";
    QTest::newRow("part named twice") << "FREQ=DAILY;FREQ=WEEKLY" << 0 << none << every << "twice";
    QTest::newRow("part without a value") << "FREQ=DAILY;BYDAY" << 0 << none << every << "NAME=VALUE";
}

void TestICalendar::foreignRule()
{
    QFETCH(QString, rule);
    QFETCH(int, index);
    QFETCH(TCustomFrequency, custom);
    QFETCH(int, weekdays);
    QFETCH(QString, reason);

    const QByteArray ics =
        calendarWith({QStringLiteral("SUMMARY:Standup"), QStringLiteral("DTSTART:20261214T093000"),
                      QStringLiteral("RRULE:") + rule});
    const ICalendar::ImportResult result = ICalendar::importAlarms(ics, {});
    QCOMPARE(result.error, QString());
    if (!reason.isEmpty()) {
        QCOMPARE(result.alarms.size(), 0);
        QCOMPARE(result.problems.size(), 1);
        QCOMPARE(result.problems.first().line, 6);
        QVERIFY2(result.problems.first().reason.contains(reason), qPrintable(result.problems.first().reason));
        QVERIFY2(result.problems.first().reason.contains(QLatin1String("Standup")),
                 qPrintable(result.problems.first().reason));
        return;
    }
    QCOMPARE(result.problems.size(), 0);
    QCOMPARE(result.alarms.size(), 1);
    const TAlarm &a = result.alarms.first();
    QCOMPARE(a.FrequencyComboBoxIndex(), index);
    // The two periods are compared through describe(), on alarms that are otherwise the same, so a
    // failure prints the counts and not just that they differ.
    QCOMPARE(describe(alarmAt(QStringLiteral("x"), monday(), 0, a.CustomFrequency())),
             describe(alarmAt(QStringLiteral("x"), monday(), 0, custom)));
    QCOMPARE(int(a.Weekdays()), weekdays);
    QCOMPARE(momentText(a.DateStart()), momentText(monday()));
    // The next ring is the one the editor would have set.
    QCOMPARE(momentText(a.NextDateTime()),
             momentText(index >= RepeatHour ? a.NextOccurrence(a.DateStart()) : a.DateStart()));
}

// Rules about the end of a month or of February. A day number of 0 marks a row whose event is to
// be skipped; the others give the kept day the alarm must get, which can be later than the day of
// the start.
void TestICalendar::monthEnds_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("dayNumber"); // 0 when the event cannot be represented
    QTest::addColumn<QString>("reason");

    QTest::newRow("last day from January")
        << "20270131T080000"
        << "FREQ=MONTHLY;BYMONTHDAY=-1" << int(RepeatMonth) << 31 << QString();
    // April ends on the 30th, yet the rule speaks of the last day, so the kept day must be 31.
    // With 30 the alarm would ring on 30 May and not on the 31st.
    QTest::newRow("last day from April")
        << "20270430T080000"
        << "FREQ=MONTHLY;BYMONTHDAY=-1" << int(RepeatMonth) << 31 << QString();
    // 15 April is not the last day of its month, so the start would not be one of the rule's own
    // dates, and the event is skipped.
    QTest::newRow("last day from mid-month") << "20270415T080000"
                                             << "FREQ=MONTHLY;BYMONTHDAY=-1" << 0 << 0 << "BYMONTHDAY";
    QTest::newRow("the 30th or the month's end")
        << "20270130T080000"
        << "FREQ=MONTHLY;BYMONTHDAY=30,29,28;BYSETPOS=-1" << int(RepeatMonth) << 30 << QString();
    // In February 2027 the last existing day of 28 and 29 is the 28th, which is the start, so the
    // rule fits. The kept day is the 29th, and March rings then.
    QTest::newRow("the 29th, started in February")
        << "20270228T080000"
        << "FREQ=MONTHLY;BYMONTHDAY=28,29;BYSETPOS=-1" << int(RepeatMonth) << 29 << QString();
    QTest::newRow("every 2 months on the last day")
        << "20270131T080000"
        << "FREQ=MONTHLY;INTERVAL=2;BYMONTHDAY=-1" << int(RepeatCustom) << 31 << QString();
    // The days must run on without a gap up to the kept one. In February 2028 this rule would give
    // the 28th, while an alarm kept on the 30th would fall back to the 29th.
    QTest::newRow("a gap in the days")
        << "20270130T080000"
        << "FREQ=MONTHLY;BYMONTHDAY=28,30;BYSETPOS=-1" << 0 << 0 << "BYMONTHDAY";
    QTest::newRow("the first of the days")
        << "20270128T080000"
        << "FREQ=MONTHLY;BYMONTHDAY=28,29,30;BYSETPOS=1" << 0 << 0 << "BYMONTHDAY";
    // The last of the three days in January is the 30th, but the event starts on the 29th.
    QTest::newRow("start not on the kept day")
        << "20270129T080000"
        << "FREQ=MONTHLY;BYMONTHDAY=28,29,30;BYSETPOS=-1" << 0 << 0 << "BYMONTHDAY";
    QTest::newRow("end of February yearly")
        << "20290228T080000"
        << "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=28,29;BYSETPOS=-1" << int(RepeatYear) << 29 << QString();
    // The same shape of rule is taken for February in the row above but refused for April, where
    // all three days exist in every year.
    QTest::newRow("end of April yearly")
        << "20290430T080000"
        << "FREQ=YEARLY;BYMONTH=4;BYMONTHDAY=28,29,30;BYSETPOS=-1" << 0 << 0 << "BYMONTHDAY";
    QTest::newRow("end of February every 2 years")
        << "20290228T080000"
        << "FREQ=YEARLY;INTERVAL=2;BYMONTH=2;BYMONTHDAY=28,29;BYSETPOS=-1" << 0 << 0 << "BYMONTHDAY";
    QTest::newRow("every 4 years from 29 February") << "20280229T080000"
                                                    << "FREQ=YEARLY;INTERVAL=4" << 0 << 0 << "29 February";
    QTest::newRow("two days a month") << "20270114T080000"
                                      << "FREQ=MONTHLY;BYMONTHDAY=1,14" << 0 << 0 << "BYMONTHDAY";
    QTest::newRow("restating the 31st")
        << "20270131T080000"
        << "FREQ=MONTHLY;BYMONTHDAY=31" << int(RepeatMonth) << 31 << QString();
    QTest::newRow("a day that is no number") << "20270131T080000"
                                             << "FREQ=MONTHLY;BYMONTHDAY=last" << 0 << 0 << "BYMONTHDAY";
}

void TestICalendar::monthEnds()
{
    QFETCH(QString, start);
    QFETCH(QString, rule);
    QFETCH(int, index);
    QFETCH(int, dayNumber);
    QFETCH(QString, reason);

    const ICalendar::ImportResult result = ICalendar::importAlarms(
        calendarWith({QStringLiteral("SUMMARY:Rent"), "DTSTART:" + start, "RRULE:" + rule}), {});
    QCOMPARE(result.error, QString());
    if (!dayNumber) {
        QCOMPARE(result.alarms.size(), 0);
        QCOMPARE(result.problems.size(), 1);
        QCOMPARE(result.problems.first().line, 6);
        QVERIFY2(result.problems.first().reason.contains(reason), qPrintable(result.problems.first().reason));
        return;
    }
    QCOMPARE(result.problems.size(), 0);
    QCOMPARE(result.alarms.size(), 1);
    const TAlarm &a = result.alarms.first();
    QCOMPARE(a.FrequencyComboBoxIndex(), index);
    QCOMPARE(int(a.DayNumber()), dayNumber);
    // Exported again, it says the same.
    const ICalendar::ImportResult again = ICalendar::importAlarms(ICalendar::exportAlarms({a}), {});
    // The second trip goes through the program's own export, so the kept day taken from a foreign
    // rule is shown to be written and read again without loss.
    QCOMPARE(again.alarms.size(), 1);
    QCOMPARE(describe(again.alarms.first()), describe(a));
}

void TestICalendar::foreignEvent_data()
{
    QTest::addColumn<QStringList>("event");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("start");   // when imported
    QTest::addColumn<int>("weekdays");    // when imported
    QTest::addColumn<int>("problemLine"); // when skipped
    QTest::addColumn<QString>("reason");

    // Lines of a file count from 1, so a problem line of 0 is free to mean that the event is
    // imported. foreignEvent() chooses its branch by that number.
    const auto ok = [](const char *name, const QStringList &event, const QString &title, const QString &start,
                       int weekdays = kEveryDay) {
        QTest::newRow(name) << event << title << start << weekdays << 0 << QString();
    };
    const auto skipped = [](const char *name, const QStringList &event, int line, const QString &reason) {
        QTest::newRow(name) << event << QString() << QString() << 0 << line << reason;
    };
    ok("floating time", {"SUMMARY:Tea", "DTSTART:20261214T093000"}, "Tea", "2026-12-14 09:30:00.000");
    // Paris is two hours ahead of UTC in July, so 09:00Z becomes 11:00. This and the rows after it
    // hold only with the zone set in initTestCase().
    ok("UTC in summer", {"SUMMARY:Tea", "DTSTART:20260704T090000Z"}, "Tea", "2026-07-04 11:00:00.000");
    // New York is four hours behind UTC in July: 09:00 there is 13:00 UTC and 15:00 in Paris.
    ok("named zone", {"SUMMARY:Tea", "DTSTART;TZID=America/New_York:20260704T090000"}, "Tea",
       "2026-07-04 15:00:00.000");
    // Only the end of the path, Asia/Tokyo, names a zone. Tokyo is nine hours ahead, so 09:00 is
    // midnight UTC and 01:00 in Paris in winter.
    ok("quoted zone behind a path",
       {"SUMMARY:Tea", "DTSTART;TZID=\"/example.org/2019_1/Asia/Tokyo\":20261214T090000"}, "Tea",
       "2026-12-14 01:00:00.000");
    ok("Windows zone name", {"SUMMARY:Tea", "DTSTART;TZID=W. Europe Standard Time:20261214T090000"}, "Tea",
       "2026-12-14 09:00:00.000");
    ok("date only rings at midnight", {"SUMMARY:Day off", "DTSTART;VALUE=DATE:20261225"}, "Day off",
       "2026-12-25 00:00:00.000");
    ok("reminder five minutes before",
       {"SUMMARY:Tea", "DTSTART:20261214T093000", "BEGIN:VALARM", "ACTION:DISPLAY", "TRIGGER:-PT5M",
        "END:VALARM"},
       "Tea", "2026-12-14 09:25:00.000");
    // An alarm has one start, so of several reminders the earliest is taken. One day and one hour
    // before 09:30 on the 14th is 08:30 on the 13th, earlier than the other one at 09:25.
    ok("earliest of two reminders",
       {"SUMMARY:Tea", "DTSTART:20261214T093000", "BEGIN:VALARM", "TRIGGER:-PT5M", "END:VALARM",
        "BEGIN:VALARM", "TRIGGER:-P1DT1H", "END:VALARM"},
       "Tea", "2026-12-13 08:30:00.000");
    ok("reminder at a moment",
       {"SUMMARY:Tea", "DTSTART:20261214T093000", "BEGIN:VALARM", "TRIGGER;VALUE=DATE-TIME:20261214T080000Z",
        "END:VALARM"},
       "Tea", "2026-12-14 09:00:00.000");
    // The trigger counts from the end of the event, 10:30, so the ring is at 10:15 and not a
    // quarter of an hour before the start.
    ok("reminder before the end",
       {"SUMMARY:Tea", "DTSTART:20261214T093000", "DTEND:20261214T103000", "BEGIN:VALARM",
        "TRIGGER;RELATED=END:-PT15M", "END:VALARM"},
       "Tea", "2026-12-14 10:15:00.000");
    ok("reminder after the start",
       {"SUMMARY:Tea", "DTSTART:20261214T093000", "BEGIN:VALARM", "TRIGGER:+PT1H30M", "END:VALARM"}, "Tea",
       "2026-12-14 11:00:00.000");
    // Five minutes before 00:02 on Monday is 23:57 on Sunday. The whole weekday mask has to move
    // back a day with the start, Monday and Wednesday becoming Sunday and Tuesday, or the alarm
    // would ring a day late.
    ok("reminder before midnight moves the weekdays",
       {"SUMMARY:Gym", "DTSTART:20261214T000200", "RRULE:FREQ=WEEKLY;BYDAY=MO,WE", "BEGIN:VALARM",
        "TRIGGER:-PT5M", "END:VALARM"},
       "Gym", "2026-12-13 23:57:00.000", WeekdayBit(7) | WeekdayBit(2));
    ok("no summary", {"DTSTART:20261214T093000"}, "Untitled event", "2026-12-14 09:30:00.000");
    ok("folded summary", {"SUMMARY:Long", " er title", "DTSTART:20261214T093000"}, "Longer title",
       "2026-12-14 09:30:00.000");
    // The value begins at the first colon outside quotes. Taking the one inside "a:b;c" would cut
    // the title in the wrong place, and the semicolon there must not begin a new parameter either.
    ok("parameters on the summary", {"SUMMARY;LANGUAGE=en;X-A=\"a:b;c\",d:Tea", "DTSTART:20261214T093000"},
       "Tea", "2026-12-14 09:30:00.000");
    skipped("no start", {"SUMMARY:Tea"}, 3, "no DTSTART");
    skipped("unknown zone", {"SUMMARY:Tea", "DTSTART;TZID=Mars/Olympus:20261214T093000"}, 5, "Mars/Olympus");
    // A zone name can be a path below the directory of zone files. One that climbs out of it must
    // get the same answer as any other unknown name.
    skipped("zone named like a path",
            {"SUMMARY:Tea", "DTSTART;TZID=../../../../../etc/passwd:20261214T093000"}, 5,
            "unknown time zone");
    skipped("impossible date", {"SUMMARY:Tea", "DTSTART:20261314T093000"}, 5, "20261314T093000");
    // A railway's tickets say "two hours before" as PT-2H, the sign after the P.
    ok("reminder with its sign after the P",
       {"SUMMARY:Tea", "DTSTART:20261214T093000", "BEGIN:VALARM", "TRIGGER;RELATED=START:PT-2H",
        "END:VALARM"},
       "Tea", "2026-12-14 07:30:00.000");
    // Some programs put a group before a name, as vCards do; the property is not one read.
    ok("a property in a group", {"SUMMARY:Tea", "DTSTART:20261214T093000", "ITEM1.X-APPLE-LABEL:Home"}, "Tea",
       "2026-12-14 09:30:00.000");
    skipped("cancelled", {"SUMMARY:Tea", "DTSTART:20261214T093000", "STATUS:CANCELLED"}, 6, "cancelled");
    skipped("skipped dates",
            {"SUMMARY:Tea", "DTSTART:20261214T093000", "RRULE:FREQ=DAILY", "EXDATE:20261215T093000"}, 7,
            "EXDATE");
    skipped("extra dates", {"SUMMARY:Tea", "DTSTART:20261214T093000", "RDATE:20261216T093000"}, 6, "RDATE");
    skipped("one changed occurrence",
            {"SUMMARY:Tea", "RECURRENCE-ID:20261215T093000", "DTSTART:20261215T100000"}, 5, "one occurrence");
    skipped("two rules", {"SUMMARY:Tea", "DTSTART:20261214T093000", "RRULE:FREQ=DAILY", "RRULE:FREQ=WEEKLY"},
            6, "several RRULEs");
    skipped("unreadable trigger",
            {"SUMMARY:Tea", "DTSTART:20261214T093000", "BEGIN:VALARM", "TRIGGER:soon", "END:VALARM"}, 7,
            "soon");
    // A million weeks are 604800000000 seconds, far beyond 32 bits, so the length has to be judged
    // before it could wrap into a small, believable offset. The reason gives the bound: a year
    // from the start.
    skipped("reminder a million weeks early",
            {"SUMMARY:Tea", "DTSTART:20261214T093000", "BEGIN:VALARM", "TRIGGER:-P1000000W", "END:VALARM"}, 7,
            "more than a year from the start");
    // A reminder at a fixed moment rings once; the alarm would ring that far before every occurrence.
    skipped("repeating, reminded at a fixed moment",
            {"SUMMARY:Tea", "DTSTART:20270101T093000", "RRULE:FREQ=DAILY", "BEGIN:VALARM",
             "TRIGGER;VALUE=DATE-TIME:20261231T093000", "END:VALARM"},
            8, "fixed moment");
    skipped("damaged Brevimo value", {"SUMMARY:Tea", "DTSTART:20261214T093000", "X-BREVIMO-SOUND:loud"}, 6,
            "X-BREVIMO-SOUND");
}

void TestICalendar::foreignEvent()
{
    QFETCH(QStringList, event);
    QFETCH(QString, title);
    QFETCH(QString, start);
    QFETCH(int, weekdays);
    QFETCH(int, problemLine);
    QFETCH(QString, reason);

    const ICalendar::ImportResult result = ICalendar::importAlarms(calendarWith(event), {});
    QCOMPARE(result.error, QString());
    if (problemLine) {
        QCOMPARE(result.alarms.size(), 0);
        QCOMPARE(result.problems.size(), 1);
        QCOMPARE(result.problems.first().line, problemLine);
        QVERIFY2(result.problems.first().reason.contains(reason), qPrintable(result.problems.first().reason));
        return;
    }
    QCOMPARE(result.problems.size(), 0);
    QCOMPARE(result.alarms.size(), 1);
    const TAlarm &a = result.alarms.first();
    QCOMPARE(a.Title(), title);
    QCOMPARE(momentText(a.DateStart()), start);
    QCOMPARE(int(a.Weekdays()), weekdays);
    // What the editor gives a new alarm.
    QCOMPARE(a.Sound(), 1);
    QCOMPARE(a.SoundString(), QStringLiteral("Ape"));
    QCOMPARE(a.Effect(), 1);
    QCOMPARE(a.AlarmDuration(), 10);
    QCOMPARE(a.FadingDuration(), 1000);
    QVERIFY(a.Active());
    // The kept day follows the start as moved by a reminder. For the reminder of one day and one
    // hour it must be 13 and not the 14 of DTSTART.
    QCOMPARE(int(a.DayNumber()), DecodeMoment(a.DateStart()).day);
}

void TestICalendar::duplicateTitles()
{
    QByteArray ics = "BEGIN:VCALENDAR\r\n";
    for (const char *title : {"Tea", "Tea", "Coffee", "Tea (2)", "Skipped", "Coffee"}) {
        ics += "BEGIN:VEVENT\r\nSUMMARY:";
        ics += title;
        ics += "\r\nDTSTART:20261214T093000\r\n";
        if (QByteArray(title) == "Skipped")
            ics += "RRULE:FREQ=DAILY;COUNT=3\r\n";
        ics += "END:VEVENT\r\n";
    }
    ics += "END:VCALENDAR\r\n";
    const ICalendar::ImportResult result = ICalendar::importAlarms(ics, {QStringLiteral("Tea")});
    QStringList titles;
    for (const TAlarm &a : result.alarms)
        titles << a.Title();
    // With "Tea" in the list already, the two in the file become (2) and (3). The file's own "Tea
    // (2)" then meets a name just given out and gets a suffix of its own. The skipped event uses
    // up no name, and the second Coffee is renamed although the list had none.
    QCOMPARE(titles, QStringList({"Tea (2)", "Tea (3)", "Coffee", "Tea (2) (2)", "Coffee (2)"}));
    QCOMPARE(result.problems.size(), 1);
    QCOMPARE(result.problems.first().line, 21); // its RRULE

    // Many of one name, some suffixes taken already.
    QByteArray many = "BEGIN:VCALENDAR\r\n";
    for (int i = 0; i < 3000; ++i)
        many += "BEGIN:VEVENT\r\nDTSTART:20261214T093000\r\nEND:VEVENT\r\n";
    many += "END:VCALENDAR\r\n";
    // With the bare name and (3) taken, the suffixes run 2, 4, 5 and so on. The event at position
    // k, from 1 on, gets k + 3, so the last at 2999 becomes (3002).
    const ICalendar::ImportResult untitled = ICalendar::importAlarms(
        many, {QStringLiteral("Untitled event"), QStringLiteral("Untitled event (3)")});
    QCOMPARE(untitled.alarms.size(), 3000);
    QCOMPARE(untitled.alarms.at(0).Title(), QStringLiteral("Untitled event (2)"));
    QCOMPARE(untitled.alarms.at(1).Title(), QStringLiteral("Untitled event (4)"));
    QCOMPARE(untitled.alarms.last().Title(), QStringLiteral("Untitled event (3002)"));
}

// The second column is the value as it stands in the file, after unfolding but before the escapes
// are undone. escaping() uses each text both as the title and as the note.
void TestICalendar::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("plain") << "Green tea" << QByteArray("Green tea");
    QTest::newRow("comma and semicolon") << "a,b;c" << QByteArray("a\\,b\\;c");
    // The text holds a backslash followed by the letter n, not a line break. Both backslashes are
    // doubled in the file, and a reader that replaced \n before the doubled ones would turn the
    // end of the path into a new line.
    QTest::newRow("backslash") << "C:\\tea\\n" << QByteArray("C:\\\\tea\\\\n");
    QTest::newRow("line break") << "one\ntwo" << QByteArray("one\\ntwo");
    QTest::newRow("colon and quote need nothing") << "at: \"noon\"" << QByteArray("at: \"noon\"");
    QTest::newRow("tab kept") << "a\tb" << QByteArray("a\tb");
    // The readable text loses the carriage return, but escaping() still expects the title and the
    // note back with it. The exact text must therefore reach the import by another way than
    // SUMMARY and DESCRIPTION.
    QTest::newRow("carriage return left out of the text") << "one\r\ntwo" << QByteArray("one\\ntwo");
    QTest::newRow("non-ASCII") << "Thé à 5 h ☕" << QString("Thé à 5 h ☕").toUtf8();
}

void TestICalendar::escaping()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);

    TAlarm a = alarmAt(text, monday(), RepeatOnce);
    AlarmFields fields = a.Fields();
    fields.title = text;
    fields.comment = text;
    a.UpdateAll(fields);
    const QByteArray ics = ICalendar::exportAlarms({a});
    QCOMPARE(valuesOf(ics, "SUMMARY"), QByteArrayList{written});
    // The second DESCRIPTION is only there because alarmAt() switches the alarm on; one that is
    // off is exported without a reminder.
    QCOMPARE(valuesOf(ics, "DESCRIPTION"),
             QByteArrayList({written, written})); // the event's and the reminder's
    const ICalendar::ImportResult back = ICalendar::importAlarms(ics, {});
    QCOMPARE(back.alarms.size(), 1);
    QCOMPARE(back.alarms.first().Title(), text);
    QCOMPARE(back.alarms.first().Comment(), text);
}

void TestICalendar::folding_data()
{
    QTest::addColumn<QString>("title");

    QTest::newRow("short") << "Tea";
    QTest::newRow("exactly one full line") << QString(75 - 8, QLatin1Char('x')); // "SUMMARY:" + 67
    QTest::newRow("one octet over") << QString(75 - 7, QLatin1Char('x'));
    QTest::newRow("long ASCII") << QString(1000, QLatin1Char('y'));
    // Moving the text by 0 to 3 octets puts the fold at every possible place within a character of
    // up to four octets, so a writer that counts octets without looking at characters is caught by
    // at least one shift.
    for (int shift = 0; shift < 4; ++shift) {
        const QString pad(shift, QLatin1Char('p'));
        QTest::addRow("two-octet characters, shift %d", shift) << pad + QString(120, QChar(0x00E9));
        QTest::addRow("three-octet characters, shift %d", shift) << pad + QString(90, QChar(0x20AC));
        QTest::addRow("four-octet characters, shift %d", shift) << pad + QString::fromUtf8("🎉").repeated(60);
    }
    // "SUMMARY:" and 66 letters fill 74 octets, so the backslash of the first escaped comma is
    // octet 75 and its comma would be octet 76. However the writer folds there, the pair has to be
    // whole again after the import.
    QTest::newRow("escapes at the fold") << QString(66, QLatin1Char('z')) + QStringLiteral(",,,;;;\\\\\n\n");
}

void TestICalendar::folding()
{
    QFETCH(QString, title);

    const QByteArray ics = ICalendar::exportAlarms({alarmAt(title, monday(), RepeatDay, {}, kWorkingDays)});
    QVERIFY(ics.endsWith("\r\n"));
    // Splitting at each line feed leaves an empty piece after the last one. It is taken off first,
    // and its being empty shows that the file ends with a complete line.
    QList<QByteArray> physical = ics.split('\n');
    QVERIFY(physical.takeLast().isEmpty());
    for (const QByteArray &line : physical) {
        QVERIFY2(line.endsWith('\r'), line.constData());
        const QByteArray content = line.chopped(1);
        // The limit is 75 octets without the line break, counted in bytes and not in characters.
        // The space that opens a continued line counts too.
        QVERIFY2(content.size() <= 75, content.constData());
        QVERIFY(!content.contains('\r'));
        // Each piece is whole UTF-8 on its own: no sequence is split by a fold.
        QStringDecoder decoder(QStringDecoder::Utf8);
        // Calling the decoder returns an object that does its work only when it is turned into a
        // QString, so hasError() would say nothing without this variable. A new decoder for each
        // line matters as well: the rest of a split character then has no lead octet before it and
        // counts as an error.
        const QString piece = decoder(content);
        QVERIFY2(!decoder.hasError(), content.constData());
        Q_UNUSED(piece);
    }
    const ICalendar::ImportResult back = ICalendar::importAlarms(ics, {});
    QCOMPARE(back.alarms.size(), 1);
    QCOMPARE(back.alarms.first().Title(), title);
}

// In these rows the file as a whole is refused, so each gives only a part of the error expected.
// Where a line is named, it is the line of the file as a text editor would count it.
void TestICalendar::hostileInput_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("error");

    const QByteArray event = "BEGIN:VEVENT\r\nSUMMARY:Tea\r\nDTSTART:20261214T093000\r\nEND:VEVENT\r\n";
    const QByteArray good = "BEGIN:VCALENDAR\r\n" + event + "END:VCALENDAR\r\n";
    QTest::newRow("empty") << QByteArray() << "does not start with BEGIN:VCALENDAR";
    QTest::newRow("blank lines only") << QByteArray("\r\n\r\n") << "does not start with BEGIN:VCALENDAR";
    QTest::newRow("an event without a calendar") << event << "does not start with BEGIN:VCALENDAR";
    QTest::newRow("a vCard") << QByteArray("BEGIN:VCARD\r\nFN:Me\r\nEND:VCARD\r\n")
                             << "does not start with BEGIN:VCALENDAR";
    QTest::newRow("plain text") << QByteArray("Dear diary,\nno alarms today.\n")
                                << "does not start with BEGIN:VCALENDAR";
    QTest::newRow("larger than allowed")
        << QByteArray(ICalendar::kMaxFileBytes + 1, ' ') << "larger than 16 MiB";
    QTest::newRow("starts with a fold") << " BEGIN:VCALENDAR\r\n" + good << "Line 1 continues";
    QTest::newRow("fold after a blank line")
        << QByteArray("BEGIN:VCALENDAR\r\n\r\n ORPHAN\r\nEND:VCALENDAR\r\n") << "Line 3 continues";
    QTest::newRow("fold without its space") << QByteArray("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:A "
                                                          "long\r\ntitle\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
                                            << "Line 4 is not a content line";
    // C3 opens a character of two octets, but 28 is a plain bracket and cannot continue it. The
    // rows below add an overlong form, an encoded surrogate and a character cut off by the end of
    // the file.
    QTest::newRow("invalid UTF-8") << QByteArray("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:\xC3\x28\r\n") +
                                          "END:VEVENT\r\nEND:VCALENDAR\r\n"
                                   << "Line 3 is not valid UTF-8";
    QTest::newRow("overlong UTF-8") << QByteArray("BEGIN:VCALENDAR\r\nX-A:\xC0\xAF\r\nEND:VCALENDAR\r\n")
                                    << "Line 2 is not valid UTF-8";
    QTest::newRow("UTF-8 surrogate") << QByteArray("BEGIN:VCALENDAR\r\nX-A:\xED\xA0\x80\r\nEND:VCALENDAR\r\n")
                                     << "Line 2 is not valid UTF-8";
    QTest::newRow("UTF-8 cut at the end")
        << QByteArray("BEGIN:VCALENDAR\r\nX-B:b\r\nX-A:\xE2\x82") << "Line 3 is not valid UTF-8";
    // The length has to be given, because a QByteArray made from a plain C string would end at the
    // NUL the row is about.
    QTest::newRow("NUL byte") << QByteArray("BEGIN:VCALENDAR\r\nX-A:a\0b\r\nEND:VCALENDAR\r\n", 35)
                              << "Line 2 holds a NUL byte";
    QByteArray deep = "BEGIN:VCALENDAR\r\n";
    for (int i = 0; i < 10000; ++i)
        deep += "BEGIN:X-BOX\r\n";
    QTest::newRow("absurd nesting") << deep << "Line 9: components nested deeper than 8";
    QTest::newRow("crossed ends") << QByteArray("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nEND:VCALENDAR\r\n")
                                  << "Line 3: END:VCALENDAR does not close BEGIN:VEVENT of line 2";
    QTest::newRow("never ended") << QByteArray("BEGIN:VCALENDAR\r\n") + event
                                 << "BEGIN:VCALENDAR of line 1 is never ended";
    QTest::newRow("content after the calendar") << good + "SUMMARY:stray\r\n"
                                                << "Line 7: SUMMARY outside a calendar";
    QTest::newRow("event after the calendar") << good + event << "Line 7: BEGIN:VEVENT outside a calendar";
    QTest::newRow("unended quote") << QByteArray("BEGIN:VCALENDAR\r\nX-A;P=\"open:x\r\nEND:VCALENDAR\r\n")
                                   << "Line 2: a quoted parameter value never ends";
    QTest::newRow("parameter without value") << QByteArray("BEGIN:VCALENDAR\r\nX-A;P:x\r\nEND:VCALENDAR\r\n")
                                             << "Line 2: a parameter without NAME=value";
    QTest::newRow("a megabyte line") << "BEGIN:VCALENDAR\r\nX-A:" + QByteArray(2 * 1024 * 1024, 'a') +
                                            "\r\nEND:VCALENDAR\r\n"
                                     << "Line 2 is longer than";
    // Each physical line stays short, but together the folds make 30000 times 74 octets, over two
    // million. The limit therefore has to apply to the joined line, which is reported by the line
    // it starts on.
    QByteArray folded = "BEGIN:VCALENDAR\r\nX-A:";
    for (int i = 0; i < 30000; ++i)
        folded += QByteArray(74, 'b') + "\r\n ";
    folded += "end\r\nEND:VCALENDAR\r\n";
    QTest::newRow("a megabyte line in folds") << folded << "Line 2 is longer than";
}

void TestICalendar::hostileInput()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, error);

    const ICalendar::ImportResult result = ICalendar::importAlarms(data, {});
    QVERIFY2(result.error.contains(error), qPrintable(result.error));
    QCOMPARE(result.alarms.size(), 0);
    // Unlike a skipped event, a refused file gives no list of problems. The error stands alone, so
    // the caller never gets half an import.
    QCOMPARE(result.problems.size(), 0);
}

void TestICalendar::stableUids()
{
    const QList<TAlarm> alarms = generatedAlarms(50);
    const QByteArrayList first = valuesOf(ICalendar::exportAlarms(alarms), "UID");
    QList<TAlarm> reordered = alarms;
    // These alarms have had no uid set, so the export has to derive one. Reversing the list and
    // then the result must give the first order again, which shows that a uid comes from the alarm
    // and not from its place in the file.
    std::reverse(reordered.begin(), reordered.end());
    QByteArrayList second = valuesOf(ICalendar::exportAlarms(reordered), "UID");
    std::reverse(second.begin(), second.end());
    QCOMPARE(second, first);
    QCOMPARE(QSet<QByteArray>(first.cbegin(), first.cend()).size(), alarms.size());
    QVERIFY(first.first().endsWith("@brevimo"));

    // An alarm kept in a list is the same event under a new title.
    TAlarm kept = alarms.first();
    // A uid that was set is written as it is, with @brevimo after it, and no longer follows the
    // title. Calendar programs know an event by its UID, so renaming an alarm does not make it a
    // second event there.
    kept.SetUid(QStringLiteral("0b7e2f9c-4a51-4c3e-9d1a-2f6b8c0e4d17"));
    const QByteArrayList before = valuesOf(ICalendar::exportAlarms({kept}), "UID");
    AlarmFields fields = kept.Fields();
    fields.title = "another title";
    kept.UpdateAll(fields);
    QCOMPARE(valuesOf(ICalendar::exportAlarms({kept}), "UID"), before);
    QCOMPARE(before.first(), QByteArray("0b7e2f9c-4a51-4c3e-9d1a-2f6b8c0e4d17@brevimo"));
}

void TestICalendar::thousandAlarmsRoundTrip()
{
    // A thousand is enough for each of the rare kinds to come up several times: 11 overlong
    // titles, 20 starts in any year and 25 indexes above the usual range.
    const QList<TAlarm> alarms = generatedAlarms(1000);
    const ICalendar::ImportResult back = ICalendar::importAlarms(ICalendar::exportAlarms(alarms), {});
    QCOMPARE(back.error, QString());
    QCOMPARE(back.problems.size(), 0);
    QCOMPARE(back.alarms.size(), alarms.size());
    // The importer has to keep the order of the file, since the alarms are matched by position.
    for (qsizetype i = 0; i < alarms.size(); ++i) {
        QCOMPARE(describe(back.alarms.at(i)), describe(alarms.at(i)));
        QVERIFY(back.alarms.at(i) == alarms.at(i));
    }
}

void TestICalendar::outsideParserReadsExport()
{
    const QString script = QStringLiteral(ICALENDAR_CHECK_SCRIPT);
    QProcess probe;
    // A trial import finds out whether the module is there. An interpreter that cannot be started,
    // takes over a minute or reports an error skips the test and does not fail it.
    probe.start(pythonWithCalendar(), {QStringLiteral("-c"), QStringLiteral("import icalendar")});
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        QSKIP("python3-icalendar is not installed (tools/deps.sh installs it): the outside check cannot run");

    // The loops below add 24 times 4, or 96, alarms with periods of 1 to 24 months. They start on
    // 28 February 2027 and on 29, 30 and 31 December 2026, so the steps run into short months from
    // each of these days.
    QList<TAlarm> alarms = generatedAlarms(300);
    // Every period of months from each month end: some steps land on other days than a calendar's rule.
    for (int months = 1; months <= 24; ++months)
        for (int day = 28; day <= 31; ++day)
            alarms << alarmAt(QStringLiteral("Every %1 months from %2").arg(months).arg(day),
                              EncodeMoment(day == 28 ? 2027 : 2026, day == 28 ? 2 : 12, day, 8, 0),
                              RepeatCustom, period(0, months, 0, 0, 0, 0, 0));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("alarms.ics"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(ICalendar::exportAlarms(alarms)) > 0);
    // Closing writes out what QFile still holds in its buffer. It has to happen before the script
    // starts, or the other process could read a file that is cut short.
    file.close();

    QProcess check;
    check.start(pythonWithCalendar(), {script, path});
    QVERIFY(check.waitForFinished(120000));
    QVERIFY2(check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0,
             check.readAllStandardError().constData());
    const QJsonArray events = QJsonDocument::fromJson(check.readAllStandardOutput()).array();
    // The script gives one entry for each event in the order of the file, so equal counts are
    // needed before entries and alarms are paired by position.
    QCOMPARE(events.size(), alarms.size());
    QSet<QString> uids;
    int withRules = 0;
    for (qsizetype i = 0; i < alarms.size(); ++i) {
        const TAlarm &a = alarms.at(i);
        const QJsonObject e = events.at(i).toObject();
        uids.insert(e.value(QLatin1String("uid")).toString());
        const CivilDateTime s = DecodeMoment(a.DateStart());
        QCOMPARE(e.value(QLatin1String("start")).toString(), QStringLiteral("%1-%2-%3T%4:%5:%6")
                                                                 .arg(s.year, 4, 10, QLatin1Char('0'))
                                                                 .arg(s.month, 2, 10, QLatin1Char('0'))
                                                                 .arg(s.day, 2, 10, QLatin1Char('0'))
                                                                 .arg(s.hour, 2, 10, QLatin1Char('0'))
                                                                 .arg(s.minute, 2, 10, QLatin1Char('0'))
                                                                 .arg(s.second, 2, 10, QLatin1Char('0')));
        QVERIFY(e.value(QLatin1String("floating")).toBool());
        // The export leaves carriage returns out of SUMMARY, as escaping_data() shows, so the
        // outside reader must see the title without them.
        QString shown = a.Title();
        shown.remove(QLatin1Char('\r'));
        QCOMPARE(e.value(QLatin1String("summary")).toString(), shown);
        // Where the file has a rule, a calendar program rings when Brevimo does.
        const QJsonArray occurrences = e.value(QLatin1String("occurrences")).toArray();
        const int index = a.FrequencyComboBoxIndex();
        // No occurrences means that the event was read without a rule. That is right for an alarm
        // that rings once; a repeating one must at least carry the program's own mark of its
        // repeat, so that the import can restore it.
        if (occurrences.isEmpty()) {
            QVERIFY2(index <= RepeatOnce || e.value(QLatin1String("brevimoRepeat")).toBool(),
                     qPrintable(shown));
            // Hourly, daily and weekly alarms must never be without a rule. Nor may monthly and
            // yearly ones whose kept day is the start's and at most 28, since every month has such
            // a day. Later or differing days, and custom periods, may have none.
            const bool keptDayIsStart = a.DayNumber() == s.day && s.day <= 28;
            QVERIFY2(!(index >= RepeatHour && index <= RepeatWeek) &&
                         !((index == RepeatMonth || index == RepeatYear) && keptDayIsStart),
                     qPrintable(shown));
        } else {
            ++withRules;
            Moment ring = a.DateStart();
            for (qsizetype k = 0; k < occurrences.size(); ++k) {
                // The outside list of occurrences is checked step by step against NextOccurrence,
                // each ring leading to the next. A rule that differs only after some months, at a
                // short February for example, is caught here even if its first dates agree.
                QCOMPARE(occurrences.at(k).toString(), isoText(ring));
                const Moment next = a.NextOccurrence(ring);
                // At the end of the range of dates NextOccurrence has no later moment to give. The
                // loop has to stop there, since it would otherwise compare the same ring again
                // with the occurrences left.
                if (!IsLater(next, ring))
                    break; // the calendar's end
                ring = next;
            }
        }
        // A reminder at the start for every switched-on alarm.
        const QJsonArray reminders = e.value(QLatin1String("alarms")).toArray();
        QCOMPARE(reminders.size(), a.Active() ? 1 : 0);
        if (a.Active()) {
            QCOMPARE(reminders.first().toObject().value(QLatin1String("action")).toString(),
                     QLatin1String("DISPLAY"));
            // The trigger is an offset from the start, and 0 makes the reminder ring at the start
            // itself. An alarm that is off has no reminder, which is how a foreign calendar is
            // kept quiet about it.
            QCOMPARE(reminders.first().toObject().value(QLatin1String("trigger")).toDouble(), 0.0);
        }
        QCOMPARE(e.value(QLatin1String("sound")).toString(), QString::number(a.Sound()));
    }
    QCOMPARE(uids.size(), alarms.size());
    // The dates are only compared for events with a rule. Requiring more than half of them, over
    // 198 of the 396, keeps the test from passing because hardly any rule was written.
    QVERIFY2(withRules > alarms.size() / 2, qPrintable(QString::number(withRules)));
}

// An empty second column stands for a value that cannot be read: the event then has to be skipped
// with a problem. Otherwise the column is a piece of the describe() text, in that function's
// labels and order.
void TestICalendar::otherClientsValues_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected"); // describe() part

    // Other programs write every X- value as text, with its commas and semicolons escaped.
    QTest::newRow("escaped period") << "X-BREVIMO-PERIOD:0\\,1\\,0\\,2\\,0\\,0\\,0"
                                    << "period=0,1,0,2,0,0,0";
    QTest::newRow("escaped number") << "X-BREVIMO-LENGTH:3\\;"
                                    << "";
    QTest::newRow("escaped next") << "X-BREVIMO-NEXT:20261215T093000"
                                  << "next=2026-12-15 09:30:00.000";
    QTest::newRow("thousands of unknown Brevimo names") << "X-BREVIMO-1:a"
                                                        << "title=Tea";
}

void TestICalendar::otherClientsValues()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QStringList event = {QStringLiteral("SUMMARY:Tea"), QStringLiteral("DTSTART:20261214T093000"), line};
    // Adds 2998 more unknown names to the one in the row. They must be passed over without a
    // problem for each and without touching the known values of the event.
    if (line.startsWith(QLatin1String("X-BREVIMO-1:")))
        for (int i = 2; i < 3000; ++i)
            event << QStringLiteral("X-BREVIMO-%1:x").arg(i);
    // The repeat index comes after the value under test, so a period has to be accepted before the
    // line that says it is in use.
    event << QStringLiteral("X-BREVIMO-REPEAT:%1").arg(RepeatCustom);
    const ICalendar::ImportResult result = ICalendar::importAlarms(calendarWith(event), {});
    QCOMPARE(result.error, QString());
    if (expected.isEmpty()) {
        // "3;" is no number, escaped or not
        QCOMPARE(result.problems.size(), 1);
        QVERIFY(result.problems.first().reason.contains(QLatin1String("X-BREVIMO-LENGTH")));
        return;
    }
    QCOMPARE(result.problems.size(), 0);
    QCOMPARE(result.alarms.size(), 1);
    QVERIFY2(describe(result.alarms.first()).contains(expected), qPrintable(describe(result.alarms.first())));
}

void TestICalendar::lineEnds_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("weekdays");

    const QByteArray lines[] = {"BEGIN:VCALENDAR",
                                "BEGIN:VEVENT",
                                "SUMMARY:Gym",
                                "DTSTART:20261214T070000",
                                "RRULE:FREQ=WEEKLY;BYDAY=MO,WE",
                                "END:VEVENT",
                                "END:VCALENDAR"};
    const auto joined = [&](const QByteArray &end) {
        QByteArray out;
        for (const QByteArray &l : lines)
            out += l + end;
        return out;
    };
    const int monWed = WeekdayBit(1) | WeekdayBit(3);
    QTest::newRow("CRLF") << joined("\r\n") << QString() << monWed;
    QTest::newRow("LF") << joined("\n") << QString() << monWed;
    // If a lone carriage return did not end a line, the whole file would be a single one.
    QTest::newRow("lone CR keeps the rule") << joined("\r") << QString() << monWed;
    QByteArray mixed = joined("\r\n");
    // Only the line before RRULE ends differently. A reader that settles on one kind of line end
    // for the file would attach the rule to DTSTART, and the alarm would lose its repeat.
    mixed.replace("DTSTART:20261214T070000\r\n", "DTSTART:20261214T070000\r");
    QTest::newRow("one lone CR among CRLF") << mixed << QString() << monWed;
    // FF FE is the byte order mark of little-endian UTF-16, and each ASCII character is followed
    // by a zero byte. The big-endian row below has the zero first and no mark.
    QByteArray utf16 = "\xFF\xFE";
    for (const char c : joined("\r\n"))
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    QTest::newRow("UTF-16 with its mark") << utf16 << "UTF-16: save it as UTF-8" << 0;
    // Without the mark the zero bytes are the only sign. The advice about UTF-16 must win over the
    // complaint about a NUL byte that hostileInput_data() expects for a single zero.
    QTest::newRow("UTF-16 without a mark") << utf16.mid(2) << "UTF-16: save it as UTF-8" << 0;
    QByteArray bigEndian;
    for (const char c : joined("\r\n"))
        bigEndian += QByteArray(1, '\0') + QByteArray(1, c);
    QTest::newRow("UTF-16 big-endian") << bigEndian << "UTF-16: save it as UTF-8" << 0;
}

void TestICalendar::lineEnds()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, error);
    QFETCH(int, weekdays);
    const ICalendar::ImportResult result = ICalendar::importAlarms(data, {});
    if (!error.isEmpty()) {
        QVERIFY2(result.error.contains(error), qPrintable(result.error));
        QCOMPARE(result.alarms.size(), 0);
        return;
    }
    QCOMPARE(result.error, QString());
    QCOMPARE(result.problems.size(), 0);
    QCOMPARE(result.alarms.size(), 1);
    QCOMPARE(result.alarms.first().FrequencyComboBoxIndex(), int(RepeatDay));
    QCOMPARE(int(result.alarms.first().Weekdays()), weekdays);
}

void TestICalendar::textLimit()
{
    // The limit itself is allowed and one character more is not. The three events try a title and
    // a note at the limit, a title just over it, and a note far over it.
    const QString atLimit(kMaxAlarmTextLength, QLatin1Char('t'));
    const QString over = atLimit + QLatin1Char('!');
    const QByteArray ics =
        calendarWith({QStringLiteral("SUMMARY:") + atLimit, QStringLiteral("DTSTART:20261214T093000"),
                      QStringLiteral("DESCRIPTION:") + atLimit, QStringLiteral("END:VEVENT"),
                      QStringLiteral("BEGIN:VEVENT"), QStringLiteral("SUMMARY:") + over,
                      QStringLiteral("DTSTART:20261214T093000"), QStringLiteral("END:VEVENT"),
                      QStringLiteral("BEGIN:VEVENT"), QStringLiteral("SUMMARY:Tea"),
                      QStringLiteral("DTSTART:20261214T093000"),
                      QStringLiteral("DESCRIPTION:") + QString(1024 * 1000, QLatin1Char('n'))});
    // The note of 1024000 letters must pass the limit for a line and fail at the one for notes, so
    // that it costs only its own event. A longer line, like the two MiB in hostileInput_data(),
    // would refuse the whole file.
    const ICalendar::ImportResult result = ICalendar::importAlarms(ics, {});
    QCOMPARE(result.error, QString());
    QCOMPARE(result.alarms.size(), 1);
    QCOMPARE(result.alarms.first().Title(), atLimit);
    QCOMPARE(result.alarms.first().Comment(), atLimit);
    QCOMPARE(result.problems.size(), 2);
    QCOMPARE(result.problems.at(0).line, 9);
    QVERIFY2(result.problems.at(0).reason.contains(QLatin1String("title is longer than 5000")),
             qPrintable(result.problems.at(0).reason.right(80)));
    QCOMPARE(result.problems.at(1).line, 15);
    QVERIFY(result.problems.at(1).reason.contains(QLatin1String("note is longer than 5000")));
    // What a message shows of a file's text stays short.
    for (const ICalendar::Problem &p : result.problems)
        QVERIFY(p.reason.size() < 500);
}

void TestICalendar::listCap()
{
    QStringList taken;
    // The titles already taken also tell the importer how long the list is. With 99999 of them the
    // two events would make 100001, one too many.
    for (int i = 0; i < ICalendar::kMaxListAlarms - 1; ++i)
        taken << QString::number(i);
    const QByteArray two =
        calendarWith({QStringLiteral("SUMMARY:A"), QStringLiteral("DTSTART:20261214T093000"),
                      QStringLiteral("END:VEVENT"), QStringLiteral("BEGIN:VEVENT"),
                      QStringLiteral("SUMMARY:B"), QStringLiteral("DTSTART:20261214T093000")});
    ICalendar::ImportResult result = ICalendar::importAlarms(two, taken);
    QVERIFY2(result.error.contains(QLatin1String("The list holds 99999 alarms and the file 2")),
             qPrintable(result.error));
    QCOMPARE(result.alarms.size(), 0);
    // One name less gives 99998 + 2, exactly 100000, which is allowed. In the case before, neither
    // event was imported, although there was room for one.
    taken.removeLast();
    result = ICalendar::importAlarms(two, taken);
    QCOMPARE(result.error, QString());
    QCOMPARE(result.alarms.size(), 2);
}

void TestICalendar::leapDayNote()
{
    const ICalendar::ImportResult yearly = ICalendar::importAlarms(
        calendarWith({QStringLiteral("SUMMARY:Leap"), QStringLiteral("DTSTART:20280229T090000"),
                      QStringLiteral("RRULE:FREQ=YEARLY")}),
        {});
    QCOMPARE(yearly.alarms.size(), 1);
    // Taken literally, this rule skips the years without a 29 February, while the alarm rings on
    // the 28th in them. The event is still imported, and the note on its RRULE tells the user of
    // the difference. The monthly rule from the same start gets none.
    QCOMPARE(yearly.notes.size(), 1);
    QCOMPARE(yearly.notes.first().line, 6);
    QVERIFY(yearly.notes.first().reason.contains(QLatin1String("28 February in other years")));
    const ICalendar::ImportResult monthly = ICalendar::importAlarms(
        calendarWith({QStringLiteral("SUMMARY:Leap"), QStringLiteral("DTSTART:20280229T090000"),
                      QStringLiteral("RRULE:FREQ=MONTHLY")}),
        {});
    QCOMPARE(monthly.alarms.size(), 1);
    QCOMPARE(monthly.notes.size(), 0);
}

// Makes a main() with a QCoreApplication, so the test runs without a display. The .moc file has to
// be included below because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestICalendar)
#include "test_icalendar.moc"
