/*
 * Checks how an alarms file stores the weekdays an alarm rings on: a twentieth element in each
 * record, holding a bit mask from 1 to 127 with Monday as bit 0. Alarms built by alarm() go
 * through the store's writer and are read back, either raw by records() and recordNames() or as
 * TAlarm objects. Hand-made values take the other path, through record() and document() into
 * ReadAlarmsDocument. A missing or unusable mask is expected to read as 127, every day, without
 * losing the alarm.
 */
#include "domain/calendar.h"
#include "domain/period.h"
#include "store/alarmsfile.h"
#include "store/xmlrecords.h"
#include "support/alarmfields.h"

#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace
{
Moment at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return EncodeMoment(y, mo, d, h, mi, s);
}

// Earlier than the alarm dates below, which run from 10 January 2025 on, so no alarm read here is
// already past.
const Moment kNow = at(2025, 1, 1, 12);

// A daily alarm on Friday 10 January 2025 at 07:00, as a hand-edited file holds it.
QStringList dailyValues()
{
    // Nineteen entries in the order of kAlarmFieldNames, because record() pairs the two lists by
    // index. Tests overwrite entries by position: 0 is the title, 2 the start, 6 the next moment.
    return {"Up",
            "Gong",
            "10-1-25 07:00:00",
            "-1",
            "9",
            "0",
            "13-1-25 07:00:00",
            "2",
            "30",
            "Note:",
            "1000",
            "0",
            "0",
            "0",
            "0",
            "0",
            "0",
            "0",
            "10"};
}

QByteArray record(const QStringList &values, const QStringList &names)
{
    // names may be longer than values, the surplus goes unused, but never shorter: names[i] is
    // read for each value. Only values are escaped, so names must already be valid element names.
    QByteArray xml = "  <MyAlarm ID=\"0\">\n";
    for (qsizetype i = 0; i < values.size(); ++i)
        xml += "    <" + names[i].toUtf8() + ">" + values[i].toHtmlEscaped().toUtf8() + "</" +
               names[i].toUtf8() + ">\n";
    return xml + "  </MyAlarm>\n";
}

QByteArray document(const QList<QByteArray> &records)
{
    return "<?xml version=\"1.0\"?>\n<Alarms>\n" + records.join() + "</Alarms>\n";
}

QByteArray document(const QStringList &values, const QStringList &names)
{
    return document({record(values, names)});
}

TAlarm alarm(const QString &title, qint32 repetition, quint8 weekdays)
{
    // A Friday, which mask 31 includes. The next moment is derived from it with the same mask, and
    // dayNumber repeats its day of the month, 10.
    const Moment start = at(2025, 1, 10, 7);
    return TAlarm({.title = title,
                   .soundString = QStringLiteral("Gong"),
                   .dateStart = start,
                   .active = true,
                   .sound = 9,
                   .effect = 0,
                   .nextDateTime = PeriodStep(start, repetition, {}, 10, weekdays),
                   .frequencyComboBoxIndex = repetition,
                   .alarmDuration = 30,
                   .fadingDuration = 1000,
                   .comment = QStringLiteral("Note:"),
                   .customFrequency = TCustomFrequency{},
                   .dayNumber = 10,
                   .weekdays = weekdays});
}

QList<QStringList> records(const QByteArray &xml)
{
    QList<QStringList> out;
    ReadRecordValues(xml, out);
    return out;
}

// The element names of each record, in order.
QList<QStringList> recordNames(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    QList<QStringList> out;
    reader.readNextStartElement();
    while (reader.readNextStartElement()) {
        QStringList names;
        while (reader.readNextStartElement()) {
            names << reader.name().toString();
            // Moves past the field's end tag. Without it the next readNextStartElement() would
            // meet that tag and return false, ending the record after one name.
            reader.skipCurrentElement();
        }
        out << names;
    }
    return out;
}
} // namespace

// Qt Test pairs each _data slot with the test of the same name, which then runs once per row.
class TestWeekdaysFile : public QObject
{
    Q_OBJECT

private slots:
    void writtenAfterTheSpecifiedPositions();
    void roundTrip_data();
    void roundTrip();
    void storedValue_data();
    void storedValue();
    void readerOfNineteenPositionsRingsEveryDay();
    void startOnADayLeftOutMovesToAChosenOne();
};

void TestWeekdaysFile::writtenAfterTheSpecifiedPositions()
{
    const QByteArray xml = WriteAlarmsDocument(
        {alarm("Workdays", RepeatDay, 31), alarm("Weekly", RepeatWeek, 127), alarm("Once", RepeatOnce, 127)});
    const QList<QStringList> names = recordNames(xml);
    QCOMPARE(names.size(), 3);
    for (const QStringList &n : names) {
        QCOMPARE(n.mid(0, 19), kAlarmFieldNames);
        // mid(19) takes all that is left, so this fails when Weekdays is missing and also when
        // something follows it.
        QCOMPARE(n.mid(19), QStringList{"Weekdays"});
    }
    const QList<QStringList> values = records(xml);
    QCOMPARE(values[0].value(19), "31");
    QCOMPARE(values[1].value(19), "127");
    QCOMPARE(values[2].value(19), "127");
}

void TestWeekdaysFile::roundTrip_data()
{
    QTest::addColumn<int>("repetition");
    QTest::addColumn<int>("weekdays");
    // Bits count from Monday: 1+2+4+8+16 = 31 is Monday to Friday, 64 is Sunday alone, and all
    // seven add up to 127.
    QTest::newRow("daily on workdays") << int(RepeatDay) << 31;
    QTest::newRow("daily on Sundays") << int(RepeatDay) << 64;
    QTest::newRow("daily on every day") << int(RepeatDay) << 127;
    QTest::newRow("weekly") << int(RepeatWeek) << 127;
    QTest::newRow("once") << int(RepeatOnce) << 127;
}

void TestWeekdaysFile::roundTrip()
{
    QFETCH(int, repetition);
    QFETCH(int, weekdays);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString appDir = dir.path() + QLatin1Char('/');
    const AlarmList written = {alarm("A", repetition, quint8(weekdays))};
    // Saved but not committed, so loading has to find the working copy.
    QVERIFY(SaveAlarmsFile(appDir, written).ok);
    AlarmList read;
    const AlarmsFileResult r = LoadAlarmsFile(appDir, read, kNow);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(read.size(), 1);
    QCOMPARE(int(read[0].Weekdays()), weekdays);
    QVERIFY(read[0] == written[0]);
}

void TestWeekdaysFile::storedValue_data()
{
    QTest::addColumn<QStringList>("extra"); // what follows DayNumber
    QTest::addColumn<int>("expected");
    QTest::newRow("no twentieth element") << QStringList{} << 127;
    QTest::newRow("workdays") << QStringList{"31"} << 31;
    QTest::newRow("every day") << QStringList{"127"} << 127;
    // Zero would leave the alarm no day to ring on, and 128 sets a bit beyond the seven days.
    QTest::newRow("no day") << QStringList{"0"} << 127;
    QTest::newRow("an eighth day") << QStringList{"128"} << 127;
    // Cut to eight bits, -31 would become 225, whose low seven bits are 97, a plausible set of
    // days. Expecting 127 requires the range to be checked on the full number.
    QTest::newRow("negative") << QStringList{"-31"} << 127;
    QTest::newRow("junk") << QStringList{"Mon,Tue"} << 127;
    QTest::newRow("empty") << QStringList{""} << 127;
    // 96 is 32+64, Saturday and Sunday; a further element must not disturb it.
    QTest::newRow("more elements after it") << QStringList{"96", "later"} << 96;
}

// A value nobody could mean reads as every day, and the alarm and the rest of the file still load.
void TestWeekdaysFile::storedValue()
{
    QFETCH(QStringList, extra);
    QFETCH(int, expected);
    QStringList names = kAlarmFieldNames;
    // Two more names, because extra holds at most two values.
    names << "Weekdays"
          << "Later";
    QStringList second = dailyValues();
    second[0] = "Second";
    const QByteArray xml = document({record(dailyValues() + extra, names), record(second, kAlarmFieldNames)});
    AlarmList alarms;
    QString error;
    QVERIFY2(ReadAlarmsDocument(xml, kNow, alarms, nullptr, &error), qPrintable(error));
    QCOMPARE(alarms.size(), 2);
    QCOMPARE(int(alarms[0].Weekdays()), expected);
    QCOMPARE(alarms[1].Title(), "Second");
    // This record has no twentieth element, so 127 also shows that the first record's mask is not
    // carried over.
    QCOMPARE(int(alarms[1].Weekdays()), 127);
}

// Someone going back to a program that knows only the specified positions
// keeps the alarm: it drops the twentieth element and the alarm rings every day.
void TestWeekdaysFile::readerOfNineteenPositionsRingsEveryDay()
{
    const QByteArray ours = WriteAlarmsDocument({alarm("Workdays", RepeatDay, 31)});
    const QStringList values = records(ours).value(0);
    // value(0) gives an empty list when no record was read, so the test stops here before cutting
    // anything.
    QCOMPARE(values.size(), 20);
    const QByteArray theirs = document(values.mid(0, 19), kAlarmFieldNames);
    AlarmList alarms;
    QString error;
    QVERIFY2(ReadAlarmsDocument(theirs, kNow, alarms, nullptr, &error), qPrintable(error));
    QCOMPARE(alarms.size(), 1);
    QCOMPARE(alarms[0].Title(), "Workdays");
    QCOMPARE(int(alarms[0].Weekdays()), 127);
    QCOMPARE(alarms[0].FrequencyComboBoxIndex(), int(RepeatDay));
    QCOMPARE(alarms[0].DateStart(), at(2025, 1, 10, 7));
}

void TestWeekdaysFile::startOnADayLeftOutMovesToAChosenOne()
{
    // Saturday 11 January, hand-edited, in a file that chooses workdays.
    QStringList values = dailyValues();
    values[2] = "11-1-25 07:00:00";
    // Both stored moments fall on the weekend, the 12th being a Sunday, so mask 31 includes
    // neither.
    values[6] = "12-1-25 07:00:00";
    QStringList names = kAlarmFieldNames;
    names << "Weekdays";
    AlarmList alarms;
    QString error;
    QVERIFY2(ReadAlarmsDocument(document(values << "31", names), kNow, alarms, nullptr, &error),
             qPrintable(error));
    QCOMPARE(alarms.size(), 1);
    // The start moves forward to Monday the 13th at the same time of day. The next moment then
    // follows the new start, Tuesday the 14th, instead of staying at the stored 12th.
    QCOMPARE(alarms[0].DateStart(), at(2025, 1, 13, 7));
    QCOMPARE(alarms[0].NextDateTime(), at(2025, 1, 14, 7));
}

// Needs no display. The moc file is included below because the Q_OBJECT class is defined in this
// source file, not in a header.
QTEST_GUILESS_MAIN(TestWeekdaysFile)
#include "test_weekdaysfile.moc"
