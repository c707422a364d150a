/*
 * Checks the alarm record and its XML file from both ends. Alarms built in memory by makeAlarm()
 * go through the save and are loaded again, while file text put together by recordValues(),
 * record() and document() is read as a hand-edited file would be. Saving writes a working copy,
 * committing puts that in place of the committed copy, and loading picks the newer of the two.
 * Tests share no files, because init() gives each run a new temporary folder. Times are passed in
 * as fixed moments instead of being taken from the clock, so the expected dates and file names are
 * exact.
 */
#include "domain/calendar.h"
#include "domain/datetimetext.h"
#include "domain/period.h"
#include "domain/textlimits.h"
#include "store/alarmsfile.h"
#include "support/alarmfields.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <csignal>
#include <sys/resource.h>

namespace
{
// The time parts default to zero, so at(2024, 2, 1) is midnight at the start of that day.
Moment at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return EncodeMoment(y, mo, d, h, mi, s, ms);
}

// The fixed "now" of the tests. Expected values are worked out from it: the catch-up rows count
// hours from 12:00, and the kept copy of a damaged file carries 20240601-120000 in its name.
// Changing it means changing those too.
const Moment kNow = EncodeMoment(2024, 6, 1, 12);

// The next moment is one day after the start whatever the frequency is, so it does not fit an
// hourly or monthly alarm. Tests that depend on the real next occurrence set it themselves through
// UpdateAll() or let the alarm compute it.
TAlarm makeAlarm(const QString &title, Moment start = at(2024, 3, 5, 7, 8, 9), qint32 frequency = 0,
                 qint32 duration = 30)
{
    return TAlarm({.title = title,
                   .soundString = QStringLiteral("Panther"),
                   .dateStart = start,
                   .active = true,
                   .sound = 6,
                   .effect = 1,
                   .nextDateTime = AddDays(start, 1),
                   .frequencyComboBoxIndex = frequency,
                   .alarmDuration = duration,
                   .fadingDuration = 1000,
                   .comment = QStringLiteral("Note:"),
                   .customFrequency = TCustomFrequency{},
                   .dayNumber = quint16(DecodeMoment(start).day)});
}

// The values of one record as a hand-edited file would hold them.
QStringList recordValues(const QString &title)
{
    // The index in this list is the position the reader goes by, and tests overwrite values by
    // index: 1 sound name, 2 start, 3 active, 4 sound, 5 effect, 7 frequency, 8 duration, 10
    // fading, 12 months, 17 seconds, 18 day number. Inserting a value in the middle would shift
    // those tests onto the wrong field.
    return {title,
            "Panther",
            "5-3-24 07:08:09",
            "-1",
            "6",
            "1",
            "6-3-24 07:08:09",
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
            "5"};
}

// Pairs values and names by index and stops at the end of the values, so a shortened list gives a
// record with missing elements at its end. Values are escaped here and must be passed in plain.
// The ID is 7 in each record, which lets idsAreRenumbered() see that the save does not carry it
// over.
QByteArray record(const QStringList &values, const QStringList &names = kAlarmFieldNames)
{
    QByteArray xml = "  <MyAlarm ID=\"7\">\n";
    for (qsizetype i = 0; i < values.size(); ++i)
        xml += "    <" + names.value(i).toUtf8() + ">" + values[i].toHtmlEscaped().toUtf8() + "</" +
               names.value(i).toUtf8() + ">\n";
    return xml + "  </MyAlarm>\n";
}

// The records go in as they are, without escaping or checks, so a caller can pass deliberately
// broken ones.
QByteArray document(const QList<QByteArray> &records)
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<Alarms>\n";
    for (const QByteArray &r : records)
        xml += r;
    return xml + "</Alarms>\n";
}

// Opening for writing empties an existing file first, so old content cannot show through behind
// shorter new content. The file is closed when f goes out of scope, before the caller loads it.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A file that cannot be opened gives the same empty result as an empty file, so a comparison
// proves something only when the expected content is not empty.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file has to be open for its time to be set. ReadWrite is used because it keeps the content,
// whereas WriteOnly would empty the file.
bool setModified(const QString &path, const QDateTime &when)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.setFileTime(when, QFileDevice::FileModificationTime);
}

// Moments are compared as text so that a failed check prints two readable dates. The comparison is
// exact to the millisecond.
QString show(Moment m)
{
    const CivilDateTime c = DecodeMoment(m);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", c.year, c.month, c.day, c.hour, c.minute,
                             c.second, c.msec);
}

// Reads one record written with the given value at a position.
std::optional<TAlarm> readWith(int position, const QString &value, QString *error = nullptr)
{
    QStringList values = recordValues("A");
    // The rest of the record stays valid, so a failed read can come only from the value under
    // test.
    values[position] = value;
    AlarmList alarms;
    QString reason;
    // On success the error text of the caller is left untouched; the reason is handed over only
    // when the read fails.
    if (!ReadAlarmsDocument(document({record(values)}), kNow, alarms, nullptr, &reason)) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    return alarms.value(0);
}
} // namespace

// Qt Test runs the private slots as tests, except init() and the ones ending in _data, which
// supply the rows for the test of the same name. A slot whose _data partner is renamed alone would
// lose its rows.
class TestStore : public QObject
{
    Q_OBJECT

private slots:
    void init();

    // The alarm record.
    void repeatsFollowsTheFrequency_data();
    void repeatsFollowsTheFrequency();
    void dateStopFollowsStartAndDuration_data();
    void dateStopFollowsStartAndDuration();
    void updateAllReplacesInPlace();
    void advanceMovesToNextDateTime();
    void rescheduleRestartsTheSchedule();
    void catchUpOneAlarm_data();
    void catchUpOneAlarm();

    // The alarms file.
    void emptyListWritesTheRootAlone();
    void textsReadBackUnchanged_data();
    void textsReadBackUnchanged();
    void controlCharactersAreLeftOut();
    void overlongTextsAreCut();
    void momentsAreWrittenAsText_data();
    void momentsAreWrittenAsText();
    void booleans_data();
    void booleans();
    void integers_data();
    void integers();
    void recordsAreReadByPosition();
    void reorderedElementsReadWrongValuesOrFail();
    void missingElementStopsTheRead();
    void malformedXmlLoadsNothing();
    void malformedXmlIsPlacedAsBefore_data();
    void malformedXmlIsPlacedAsBefore();
    void fromFileSoundWithoutNameBecomesPanther();
    void fromFileSoundWithNameIsKept();
    void idsAreRenumbered();
    void alarmUidsAtLoad_data();
    void alarmUidsAtLoad();
    void alarmUidSurvivesSaveAndRename();
    void generatedAlarmsRoundTrip();
    void newerFileIsRead_data();
    void newerFileIsRead();
    void noFileIsSavesFileNotFound();
    void damagedFileIsKept();
    void damagedCopyNeverReplacesAnother();
    void preloadGivesTheFileAsItIsAtLoad_data();
    void preloadGivesTheFileAsItIsAtLoad();
    void emptyFileNeedsNoCopy();
    void failedSaveKeepsTheWorkingCopy();
    void directoryInTheWayFailsTheSave();
    void commitReplacesTheCommittedCopy();
    void commitWithoutWorkingCopyKeepsTheCommittedCopy();

private:
    // The slash at the end is needed, as file names are appended to this text directly.
    QString appDir() const { return m_dir->path() + QLatin1Char('/'); }
    // Owns the folder of the current run. Replacing it in init() deletes the folder before it
    // together with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before each test function and again before each data row, so a row cannot see
// files left by the row before it. If the check fails here, the test function is not run.
void TestStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestStore::repeatsFollowsTheFrequency_data()
{
    QTest::addColumn<int>("frequency");
    QTest::addColumn<bool>("repeats");
    QTest::newRow("once") << 0 << false;
    // Values below zero count as "once", just like 0. They do get into files:
    // generatedAlarmsRoundTrip() writes frequencies from -1 upwards.
    QTest::newRow("negative") << -1 << false;
    QTest::newRow("most negative") << int(INT_MIN) << false;
    QTest::newRow("hour") << 1 << true;
    QTest::newRow("custom") << 6 << true;
}

void TestStore::repeatsFollowsTheFrequency()
{
    QFETCH(int, frequency);
    QFETCH(bool, repeats);
    TAlarm alarm = makeAlarm("A", at(2024, 1, 1), frequency);
    QCOMPARE(alarm.Repeats(), repeats);
    alarm.UpdateAll({.title = "A",
                     .soundString = "",
                     .dateStart = at(2024, 1, 1),
                     .active = true,
                     .sound = 0,
                     .effect = 0,
                     .nextDateTime = at(2024, 1, 1),
                     .frequencyComboBoxIndex = 1 - frequency,
                     .alarmDuration = 0,
                     .fadingDuration = 0,
                     .comment = "",
                     .customFrequency = {},
                     .dayNumber = 1,
                     .weekdays = alarm.Weekdays()});
    QCOMPARE(alarm.Repeats(), 1 - frequency > 0);
}

// The stop is the start plus the duration in seconds. In the second row 659 s are 10 min 59 s, so
// 23:55:00 becomes 00:05:59 on the next day. The third row shows that milliseconds stay in memory,
// although the file drops them.
void TestStore::dateStopFollowsStartAndDuration_data()
{
    QTest::addColumn<Moment>("start");
    QTest::addColumn<int>("duration");
    QTest::addColumn<Moment>("stop");
    QTest::newRow("no length") << at(2024, 3, 5, 7) << 0 << at(2024, 3, 5, 7);
    QTest::newRow("10 min 59 s across midnight") << at(2024, 3, 5, 23, 55) << 659 << at(2024, 3, 6, 0, 5, 59);
    QTest::newRow("keeps milliseconds") << at(2024, 3, 5, 7, 0, 0, 750) << 1 << at(2024, 3, 5, 7, 0, 1, 750);
}

// The stop is asked for twice, once as the value held by the alarm and once computed for a given
// start, because the two must agree.
void TestStore::dateStopFollowsStartAndDuration()
{
    QFETCH(Moment, start);
    QFETCH(int, duration);
    QFETCH(Moment, stop);
    const TAlarm alarm = makeAlarm("A", start, 2, duration);
    QCOMPARE(show(alarm.DateStop()), show(stop));
    QCOMPARE(show(alarm.ComputeDateStop(start)), show(stop));
}

void TestStore::updateAllReplacesInPlace()
{
    AlarmList alarms{makeAlarm("A"), makeAlarm("B")};
    // Seven different numbers, so that two members mixed up on the way in would show in the
    // comparison.
    const TCustomFrequency c{1, 2, 3, 4, 5, 6, 7};
    alarms[0].UpdateAll({.title = "New",
                         .soundString = "/tmp/x.wav",
                         .dateStart = at(2025, 1, 1, 23, 59),
                         .active = false,
                         .sound = 12,
                         .effect = 3,
                         .nextDateTime = at(2025, 2, 1),
                         .frequencyComboBoxIndex = 6,
                         .alarmDuration = 120,
                         .fadingDuration = 50,
                         .comment = "note",
                         .customFrequency = c,
                         .dayNumber = 31,
                         .weekdays = alarms[0].Weekdays()});
    const TAlarm &a = alarms.at(0);
    QCOMPARE(a.Title(), "New");
    QCOMPARE(a.SoundString(), "/tmp/x.wav");
    QCOMPARE(a.DateStart(), at(2025, 1, 1, 23, 59));
    QCOMPARE(a.Active(), false);
    QCOMPARE(a.Sound(), 12);
    QCOMPARE(a.Effect(), 3);
    QCOMPARE(a.NextDateTime(), at(2025, 2, 1));
    QCOMPARE(a.FrequencyComboBoxIndex(), 6);
    QCOMPARE(a.AlarmDuration(), 120);
    QCOMPARE(a.FadingDuration(), 50);
    QCOMPARE(a.Comment(), "note");
    QVERIFY(a.CustomFrequency() == c);
    QCOMPARE(a.DayNumber(), quint16(31));
    // The stop must follow the new start and the new duration: 23:59 plus 120 s is 00:01 on the
    // next day. A stop still based on the start and the 30 s from makeAlarm() would fail here.
    QCOMPARE(show(a.DateStop()), show(at(2025, 1, 2, 0, 1)));
    QCOMPARE(alarms.at(1).Title(), "B");
}

void TestStore::advanceMovesToNextDateTime()
{
    TAlarm alarm = makeAlarm("A", at(2024, 1, 31, 10), 4, 90);
    // makeAlarm() would leave the next moment at 1 February, one day after the start. This puts in
    // the one a monthly alarm for day 31 has in a leap year, 29 February.
    alarm.UpdateAll({.title = "A",
                     .soundString = "Panther",
                     .dateStart = at(2024, 1, 31, 10),
                     .active = true,
                     .sound = 6,
                     .effect = 0,
                     .nextDateTime = at(2024, 2, 29, 10),
                     .frequencyComboBoxIndex = 4,
                     .alarmDuration = 90,
                     .fadingDuration = 1000,
                     .comment = "Note:",
                     .customFrequency = {},
                     .dayNumber = 31,
                     .weekdays = alarm.Weekdays()});
    alarm.Advance();
    QCOMPARE(show(alarm.DateStart()), show(at(2024, 2, 29, 10)));
    // The next moment is 31 March and not 29 March. The day number 31 is kept while the start sits
    // on the shorter month's last day, so one short month does not pull the later ones down to its
    // length.
    QCOMPARE(show(alarm.NextDateTime()), show(at(2024, 3, 31, 10)));
    // The stop moves along with the start: 10:00:00 plus 90 s is 10:01:30.
    QCOMPARE(show(alarm.DateStop()), show(at(2024, 2, 29, 10, 1, 30)));
}

void TestStore::rescheduleRestartsTheSchedule()
{
    TAlarm alarm = makeAlarm("A", at(2024, 1, 1), 1, 659);
    const Moment d = at(2024, 6, 1, 23, 30);
    alarm.Reschedule(d);
    QCOMPARE(alarm.DateStart(), d);
    // The first comparison ties the next moment to NextOccurrence(); the one after it pins the
    // actual value, one hour after 23:30, so that an error shared by both methods is still found.
    QCOMPARE(show(alarm.NextDateTime()), show(alarm.NextOccurrence(d)));
    QCOMPARE(show(alarm.NextDateTime()), show(at(2024, 6, 2, 0, 30)));
    QCOMPARE(show(alarm.DateStop()), show(at(2024, 6, 1, 23, 40, 59)));
}

void TestStore::catchUpOneAlarm_data()
{
    QTest::addColumn<int>("frequency");
    QTest::addColumn<Moment>("start");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<Moment>("newStart");
    // Steps of one hour from 10:00 give 11:00, 12:00 and 13:00. The occurrence at 12:00 is equal
    // to kNow and is stepped over too, so the new start lies after now.
    QTest::newRow("past hourly alarm") << 1 << at(2024, 6, 1, 10) << true << at(2024, 6, 1, 13);
    QTest::newRow("one-time alarm is left") << 0 << at(2024, 6, 1, 10) << false << at(2024, 6, 1, 10);
    QTest::newRow("future alarm is left") << 1 << at(2024, 6, 1, 14) << false << at(2024, 6, 1, 14);
    // The other side of that limit: an alarm whose own start is exactly now is not late yet, and
    // catching up must leave it to ring.
    QTest::newRow("due now is not past") << 1 << kNow << false << kNow;
    // A custom step of zero cannot carry the start past now however often it is added, so such an
    // alarm has to be left alone.
    QTest::newRow("custom all zero is left") << 6 << at(2024, 6, 1, 10) << false << at(2024, 6, 1, 10);
}

void TestStore::catchUpOneAlarm()
{
    QFETCH(int, frequency);
    QFETCH(Moment, start);
    QFETCH(bool, changed);
    QFETCH(Moment, newStart);
    TAlarm alarm = makeAlarm("A", start, frequency, 60);
    QCOMPARE(alarm.CatchUp(kNow), changed);
    QCOMPARE(show(alarm.DateStart()), show(newStart));
    QCOMPARE(show(alarm.DateStop()), show(AddSeconds(newStart, 60)));
    // Checked only after a move. An alarm that was left still has the next moment from
    // makeAlarm(), one day on, which does not match its frequency.
    if (changed)
        QCOMPARE(show(alarm.NextDateTime()), show(alarm.NextOccurrence(newStart)));
}

void TestStore::emptyListWritesTheRootAlone()
{
    QVERIFY(SaveAlarmsFile(appDir(), {}).ok);
    // A save goes to the working copy. The committed file does not exist at this point, so the
    // load further down reads this same working copy.
    const QByteArray data = readFile(appDir() + kAlarmsTempFileName);
    QVERIFY(data.startsWith("<?xml version=\"1.0\"?>"));
    QVERIFY(!data.contains("encoding"));
    // Both spellings mean the same empty element in XML, so the test does not depend on which one
    // the writer chooses.
    QVERIFY(data.contains("<Alarms/>") || data.contains("<Alarms></Alarms>"));
    AlarmList alarms;
    const AlarmsFileResult r = LoadAlarmsFile(appDir(), alarms, kNow);
    QVERIFY(r.ok);
    QVERIFY(alarms.isEmpty());
    QVERIFY(r.message.isEmpty());
}

void TestStore::textsReadBackUnchanged_data()
{
    QTest::addColumn<QString>("text");
    // The text "&amp;" at the end must come back as those five characters. A writer that left
    // existing entities alone would turn it into a single "&".
    QTest::newRow("markup characters") << "Tom & Jerry <b>\"quoted\"</b> 'single' ]]> &amp;";
    QTest::newRow("non-ASCII letters") << "Réveil ΞΥΠΝΗΤΗΡΙ будильник 目覚まし 🔔";
    QTest::newRow("blanks at both ends") << "  spaced  ";
    // An XML parser turns a bare carriage return, or one followed by a line feed, into a single
    // line feed. The texts survive only if the writer puts carriage returns in as character
    // references.
    QTest::newRow("tab, line feed, carriage return") << "a\tb\nc\rd\r\ne";
    QTest::newRow("empty") << "";
    QTest::newRow("looks like a number") << "12";
    // U+FEFF is also the byte order mark, so a step that strips such a mark from decoded text
    // would eat the first character of this one.
    QTest::newRow("zero-width no-break space first") << QString(QChar(0xFEFF)) + "Tea";
}

void TestStore::textsReadBackUnchanged()
{
    QFETCH(QString, text);
    TAlarm alarm = makeAlarm("A");
    // The same text goes through title, sound name and comment. Sound 12 is the kind that takes
    // its name from a file, which is why the empty text is repaired in the sound name.
    alarm.UpdateAll({.title = text,
                     .soundString = text,
                     .dateStart = alarm.DateStart(),
                     .active = true,
                     .sound = 12,
                     .effect = 0,
                     .nextDateTime = alarm.NextDateTime(),
                     .frequencyComboBoxIndex = 0,
                     .alarmDuration = 10,
                     .fadingDuration = 1000,
                     .comment = text,
                     .customFrequency = {},
                     .dayNumber = 5,
                     .weekdays = alarm.Weekdays()});
    QVERIFY(SaveAlarmsFile(appDir(), {alarm}).ok);
    AlarmList alarms;
    const AlarmsFileResult r = LoadAlarmsFile(appDir(), alarms, kNow);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(alarms.size(), 1);
    QCOMPARE(alarms[0].Title(), text);
    // An empty comment does not come back empty: reading replaces it with "Note:".
    // generatedAlarmsRoundTrip() allows for the same replacement.
    QCOMPARE(alarms[0].Comment(), text.isEmpty() ? QStringLiteral("Note:") : text);
    // An empty file name of a "From file..." sound is repaired on reading.
    QCOMPARE(alarms[0].SoundString(), text.isEmpty() ? QStringLiteral("Panther") : text);
}

void TestStore::controlCharactersAreLeftOut()
{
    TAlarm alarm = makeAlarm("A");
    // U+0001, the escape character, U+FFFF and half a surrogate pair are not allowed in XML 1.0,
    // not even as character references. Written out, one of them would make the whole file
    // unreadable and not just this alarm.
    const QString title = QStringLiteral("be\x01ll\x1b[0m") + QChar(0xFFFF) + QChar(0xD800) + "!";
    alarm.UpdateAll({.title = title,
                     .soundString = "Panther",
                     .dateStart = alarm.DateStart(),
                     .active = true,
                     .sound = 6,
                     .effect = 0,
                     .nextDateTime = alarm.NextDateTime(),
                     .frequencyComboBoxIndex = 0,
                     .alarmDuration = 10,
                     .fadingDuration = 1000,
                     .comment = QStringLiteral("a\x07\x08z"),
                     .customFrequency = {},
                     .dayNumber = 5,
                     .weekdays = alarm.Weekdays()});
    // The second alarm shows that the file can still be read beyond the record with the odd
    // characters.
    QVERIFY(SaveAlarmsFile(appDir(), {alarm, makeAlarm("B")}).ok);
    AlarmList alarms;
    const AlarmsFileResult r = LoadAlarmsFile(appDir(), alarms, kNow);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(alarms.size(), 2);
    // Just the forbidden characters go. The "[0m" that followed the escape character is ordinary
    // text and stays.
    QCOMPARE(alarms[0].Title(), "bell[0m!");
    QCOMPARE(alarms[0].Comment(), "az");
}

void TestStore::overlongTextsAreCut()
{
    // A hand-edited file can hold more than the alarm window's command line carries.
    TAlarm alarm = makeAlarm("A");
    // Ten characters over the limit, so the title is cut at exactly the limit.
    const QString title(kMaxAlarmTextLength + 10, QLatin1Char('t'));
    // The bell takes two UTF-16 units, so the note is one unit over the limit: with a limit of
    // 5000 it has 4999 letters and a pair. A plain cut at 5000 would keep the first half of the
    // pair, so the cut has to fall back to 4999.
    const QString note = QString(kMaxAlarmTextLength - 1, QLatin1Char('n')) + QString::fromUtf8("\U0001F514");
    alarm.UpdateAll({.title = title,
                     .soundString = "Panther",
                     .dateStart = alarm.DateStart(),
                     .active = true,
                     .sound = 6,
                     .effect = 0,
                     .nextDateTime = alarm.NextDateTime(),
                     .frequencyComboBoxIndex = 0,
                     .alarmDuration = 10,
                     .fadingDuration = 1000,
                     .comment = note,
                     .customFrequency = {},
                     .dayNumber = 5,
                     .weekdays = alarm.Weekdays()});
    QVERIFY(SaveAlarmsFile(appDir(), {alarm, makeAlarm("B")}).ok);
    AlarmList alarms;
    const AlarmsFileResult r = LoadAlarmsFile(appDir(), alarms, kNow);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(alarms.size(), 2);
    QCOMPARE(alarms[0].Title(), title.left(kMaxAlarmTextLength));
    // Never half a character.
    QCOMPARE(alarms[0].Comment(), note.left(kMaxAlarmTextLength - 1));
    QCOMPARE(alarms[1].Title(), "B");
    // Title and comment are both cut, yet the alarm gets a single log line, and alarm B gets none.
    QCOMPARE(r.logLines.size(), 1);
    QVERIFY2(r.logLines.first().contains(QLatin1String("cut to 5000 characters")),
             qPrintable(r.logLines.first()));
    // The line must not carry the whole text. The cut title alone would make it several thousand
    // characters long.
    QVERIFY(r.logLines.first().size() < 200);
}

void TestStore::momentsAreWrittenAsText_data()
{
    QTest::addColumn<Moment>("start");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<Moment>("readBack");
    QTest::newRow("midnight is the date alone")
        << at(2012, 1, 1) << QByteArray("<DateStart>1-1-12</DateStart>") << at(2012, 1, 1);
    // Dropped and not rounded: 07:08:09.750 is written as 07:08:09, where rounding would give
    // 07:08:10.
    QTest::newRow("750 ms are dropped")
        << at(2024, 3, 5, 7, 8, 9, 750) << QByteArray("<DateStart>5-3-24 07:08:09</DateStart>")
        << at(2024, 3, 5, 7, 8, 9);
}

void TestStore::momentsAreWrittenAsText()
{
    QFETCH(Moment, start);
    QFETCH(QByteArray, written);
    QFETCH(Moment, readBack);
    QVERIFY(SaveAlarmsFile(appDir(), {makeAlarm("A", start, 0, 15)}).ok);
    QVERIFY(readFile(appDir() + kAlarmsTempFileName).contains(written));
    AlarmList alarms;
    QVERIFY(LoadAlarmsFile(appDir(), alarms, kNow).ok);
    QCOMPARE(show(alarms.at(0).DateStart()), show(readBack));
    // The file's start has lost its milliseconds, so the stop is expected relative to the start
    // that was read back and not to the one saved.
    QCOMPARE(show(alarms.at(0).DateStop()), show(AddSeconds(readBack, 15)));
}

void TestStore::booleans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected"); // -1: the read fails
    QTest::newRow("written true") << "-1" << 1;
    QTest::newRow("written false") << "0" << 0;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("any other number") << "42" << 1;
    // Zero is judged by value and not by spelling, so a sign and extra zeros still give false.
    QTest::newRow("long zero") << "-000" << 0;
    QTest::newRow("fraction") << "2.5" << 1;
    QTest::newRow("zero with a fraction") << "0.0" << 0;
    QTest::newRow("exponent") << "1e3" << 1;
    // Too large for a 64-bit integer, but plainly not zero. A reader that went through an integer
    // conversion would refuse it.
    QTest::newRow("more digits than 64 bits") << "99999999999999999999" << 1;
    // Common number parsers accept "inf", so it needs its own refusal.
    QTest::newRow("infinity") << "inf" << -1;
    QTest::newRow("TRUE") << "TRUE" << 1;
    QTest::newRow("true") << "true" << 1;
    QTest::newRow("False") << "False" << 0;
    QTest::newRow("blanks around") << " 1 " << 1;
    QTest::newRow("yes") << "yes" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("on") << "on" << -1;
    QTest::newRow("sign alone") << "-" << -1;
}

void TestStore::booleans()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QString error;
    const std::optional<TAlarm> alarm = readWith(3, text, &error);
    if (expected < 0) {
        QVERIFY(!alarm);
        // The message has to name the field, so that whoever edited the file by hand can find the
        // bad value.
        QVERIFY2(error.contains("Active"), qPrintable(error));
    } else {
        QVERIFY2(alarm, qPrintable(error));
        QCOMPARE(alarm->Active(), expected == 1);
    }
}

void TestStore::integers_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    // The mark for a failed read must not be a value that a row expects from a successful one. -1
    // would be too close to real data, as negative numbers are accepted.
    QTest::addColumn<qint64>("expected"); // -999: the read fails
    QTest::newRow("negative") << 8 << "-5" << -5LL;
    // The largest signed 32-bit number, with the first one beyond it in the next row. The larger
    // one must fail and not wrap round to a negative number.
    QTest::newRow("largest") << 10 << "2147483647" << 2147483647LL;
    QTest::newRow("too large") << 10 << "2147483648" << -999LL;
    QTest::newRow("hexadecimal") << 5 << "0x1" << -999LL;
    // Integers are stricter than booleans here: a fraction is refused even when it is zero, while
    // booleans() accepts "2.5".
    QTest::newRow("fraction") << 5 << "1.0" << -999LL;
    QTest::newRow("empty") << 7 << "" << -999LL;
    QTest::newRow("word") << 17 << "ten" << -999LL;
    // The day number keeps the low 16 bits: 65567 - 65536 = 31. By the same rule -1 becomes 65535.
    // A number that does not fit into 64 bits still fails, as the last row shows.
    QTest::newRow("day number kept modulo 65536") << 18 << "65567" << 31LL;
    QTest::newRow("negative day number") << 18 << "-1" << 65535LL;
    QTest::newRow("day number beyond 64 bits") << 18 << "99999999999999999999" << -999LL;
}

void TestStore::integers()
{
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(qint64, expected);
    QString error;
    const std::optional<TAlarm> alarm = readWith(position, text, &error);
    if (expected == -999) {
        QVERIFY(!alarm);
        QVERIFY2(error.contains(kAlarmFieldNames[position]), qPrintable(error));
        return;
    }
    QVERIFY2(alarm, qPrintable(error));
    // Maps a position to the member it must end up in. A new row with another position needs an
    // entry here, since value() answers 0 for a missing key and the check would then compare
    // against that.
    const QHash<int, qint64> got = {
        {5, alarm->Effect()},          {7, alarm->FrequencyComboBoxIndex()},   {8, alarm->AlarmDuration()},
        {10, alarm->FadingDuration()}, {17, alarm->CustomFrequency().Seconds}, {18, alarm->DayNumber()}};
    QCOMPARE(got.value(position), expected);
}

void TestStore::recordsAreReadByPosition()
{
    // Names the reader cannot know, Field0 to Field18, so that the first record can be read only
    // by position.
    QStringList names;
    for (int i = 0; i < 19; ++i)
        names << QStringLiteral("Field%1").arg(i);
    QStringList values = recordValues("Renamed");
    values[12] = "1";
    QByteArray xml = document({record(values, names), record(recordValues("Plain"))});
    // A second record not called MyAlarm, and a value with child elements.
    xml.replace("<MyAlarm ID=\"7\">\n    <Title>Plain", "<Other>\n    <Title><b>Pl</b>ain");
    // The first record has other element names, so these patterns fit only the second one. They
    // must match the blanks and line ends of record() exactly, because replace() does nothing when
    // the pattern is not found.
    xml.replace("</DayNumber>\n  </MyAlarm>\n</Alarms>", "</DayNumber>\n  </Other>\n</Alarms>");
    AlarmList alarms;
    QString error;
    QVERIFY2(ReadAlarmsDocument(xml, kNow, alarms, nullptr, &error), qPrintable(error));
    QCOMPARE(alarms.size(), 2);
    QCOMPARE(alarms[0].Title(), "Renamed");
    QCOMPARE(alarms[0].CustomFrequency().Months, 1);
    QCOMPARE(show(alarms[0].DateStart()), show(at(2024, 3, 5, 7, 8, 9)));
    QCOMPARE(alarms[0].FrequencyComboBoxIndex(), 2);
    // The text is gathered across the child element: "Pl" inside it and "ain" after it give
    // "Plain".
    QCOMPARE(alarms[1].Title(), "Plain");
}

void TestStore::reorderedElementsReadWrongValuesOrFail()
{
    QStringList values = recordValues("A");
    QStringList names = kAlarmFieldNames;
    // Effect and Sound swapped: both numbers, read by position.
    values.swapItemsAt(4, 5);
    // The file now has Effect with 1 before Sound with 6. Position 4 is taken as the sound and
    // position 5 as the effect, so the read succeeds with sound 1 and effect 6, whatever the
    // elements are called.
    names.swapItemsAt(4, 5);
    AlarmList alarms;
    QVERIFY(ReadAlarmsDocument(document({record(values, names)}), kNow, alarms, nullptr, nullptr));
    QCOMPARE(alarms[0].Sound(), 1);
    QCOMPARE(alarms[0].Effect(), 6);
    // A date where a number belongs fails.
    values = recordValues("A");
    names = kAlarmFieldNames;
    // Now position 4, which is read as the sound number, holds the text of a date, so the record
    // cannot be read.
    values.swapItemsAt(2, 4);
    names.swapItemsAt(2, 4);
    QString error;
    QVERIFY(!ReadAlarmsDocument(document({record(values, names)}), kNow, alarms, nullptr, &error));
    QVERIFY2(error.contains("DateStart"), qPrintable(error));
}

void TestStore::missingElementStopsTheRead()
{
    QStringList short18 = recordValues("Second");
    short18.removeLast();
    AlarmList alarms;
    QString error;
    QVERIFY(!ReadAlarmsDocument(
        document({record(recordValues("First")), record(short18), record(recordValues("Third"))}), kNow,
        alarms, nullptr, &error));
    // Reading stops at the first bad record. The alarm before it is kept, and the third is not
    // reached although it is complete.
    QCOMPARE(alarms.size(), 1);
    QCOMPARE(alarms[0].Title(), "First");
    QVERIFY2(error.contains("Second") && error.contains("18"), qPrintable(error));
}

void TestStore::malformedXmlLoadsNothing()
{
    QByteArray xml = document({record(recordValues("First")), record(recordValues("Second"))});
    // Takes off the line end and the last three characters of the closing root tag, leaving
    // "</Alar". Both records are still complete, yet nothing is loaded: broken XML counts for the
    // whole document, unlike a bad value or a missing element, which keeps the alarms before it.
    xml.chop(4);
    AlarmList alarms;
    QString error;
    QVERIFY(!ReadAlarmsDocument(xml, kNow, alarms, nullptr, &error));
    QVERIFY(alarms.isEmpty());
    QVERIFY(!error.isEmpty());
    // Nothing, plain text, a declaration without a root, and a character reference to U+0001,
    // which XML 1.0 forbids.
    for (const QByteArray &bad : {QByteArray(), QByteArray("not xml"), QByteArray("<?xml version=\"1.0\"?>"),
                                  QByteArray("<Alarms><MyAlarm>&#1;</MyAlarm></Alarms>")})
        QVERIFY2(!ReadAlarmsDocument(bad, kNow, alarms, nullptr, &error), bad.constData());
}

// What people and the log have seen so far: QXmlStreamReader's words and places.
void TestStore::malformedXmlIsPlacedAsBefore_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    const QByteArray good = record(recordValues("Good"));
    QTest::newRow("tags crossed") << "<?xml version=\"1.0\"?>\n<Alarms>\n" + good + "\n<MyAlarm></Alarms>"
                                  << "Line 25, column 18: Opening and ending tag mismatch.";
    QTest::newRow("cut off") << "<?xml version=\"1.0\"?>\n<Alarms>\n" + good
                             << "Line 24, column 0: Premature end of document.";
    // The three opening tags take 8, 9 and 7 characters and the entity 5, so the error is placed
    // at column 29, just behind the semicolon.
    QTest::newRow("undeclared entity")
        << QByteArray("<Alarms><MyAlarm><Title>&tea;</Title></MyAlarm></Alarms>")
        << "Line 1, column 29: Entity 'tea' not declared.";
    QTest::newRow("text after the root") << document({good}) + "tea"
                                         << "Line 25, column 1: Extra content at end of document.";
    // The limit counts from inside the record, so the 65th inner element is the one too many: 8 +
    // 100000 + 9 + 65 * 3 = 100212. The long run of blanks checks that the column keeps counting
    // correctly in long input.
    QTest::newRow("deep in a record past a chunk")
        << "<Alarms>" + QByteArray(100000, ' ') + "<MyAlarm>" + QByteArray("<a>").repeated(70) + "</Alarms>"
        << "Line 1, column 100212: Elements nested more than 64 deep";
}

void TestStore::malformedXmlIsPlacedAsBefore()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    AlarmList alarms;
    QString error;
    // The same content is read twice, once from memory and once through a file, and the reason
    // must be word for word the same.
    QVERIFY(!ReadAlarmsDocument(content, kNow, alarms, nullptr, &error));
    QCOMPARE(error, reason);
    QFile file(appDir() + kAlarmsFileName);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();
    const AlarmsFileResult r = LoadAlarmsFile(appDir(), alarms, kNow);
    QCOMPARE(r.error, reason);
    QVERIFY(alarms.isEmpty());
}

void TestStore::fromFileSoundWithoutNameBecomesPanther()
{
    QStringList values = recordValues("Ring \"me\"");
    values[1] = "";
    values[4] = "12";
    QVERIFY(writeFile(appDir() + kAlarmsFileName, document({record(values)})));
    AlarmList alarms;
    const AlarmsFileResult r = LoadAlarmsFile(appDir(), alarms, kNow);
    QVERIFY(r.ok);
    QCOMPARE(alarms[0].Sound(), 6);
    QCOMPARE(alarms[0].SoundString(), "Panther");
    // The title stands in the log as it was typed, quotation marks included, with no escaping left
    // over from the file.
    QCOMPARE(r.logLines,
             QStringList{"° Sound of Alarm \"Ring \"me\"\" changed to Panther: impossible to read"});
}

void TestStore::fromFileSoundWithNameIsKept()
{
    QStringList values = recordValues("A");
    values[1] = "/nowhere/missing.wav";
    values[4] = "12";
    AlarmList alarms;
    QStringList log;
    // A name that points to no file is kept with its sound and logs nothing. Reading repairs an
    // empty name only, so an alarm does not lose its choice because the file cannot be found.
    QVERIFY(ReadAlarmsDocument(document({record(values)}), kNow, alarms, &log, nullptr));
    QCOMPARE(alarms[0].Sound(), 12);
    QCOMPARE(alarms[0].SoundString(), "/nowhere/missing.wav");
    QVERIFY(log.isEmpty());
}

void TestStore::idsAreRenumbered()
{
    QVERIFY(writeFile(appDir() + kAlarmsFileName,
                      document({record(recordValues("A")), record(recordValues("B"))})));
    AlarmList alarms;
    QVERIFY(LoadAlarmsFile(appDir(), alarms, kNow).ok);
    QVERIFY(SaveAlarmsFile(appDir(), alarms).ok);
    const QByteArray data = readFile(appDir() + kAlarmsTempFileName);
    QVERIFY(data.contains("<MyAlarm ID=\"0\">"));
    QVERIFY(data.contains("<MyAlarm ID=\"1\">"));
    // Both records came in with ID 7. The save numbers alarms by their place in the list, starting
    // at 0, so this ID cannot serve to recognise an alarm later; the Uid does that.
    QVERIFY(!data.contains("ID=\"7\""));
}

namespace
{
// Weekdays and Uid follow the 19 basic elements. Weekdays has to be there even though only the id
// matters, because the reader goes by position.
QByteArray recordWithUid(const QString &title, const QString &uid)
{
    QStringList names = kAlarmFieldNames;
    names << QStringLiteral("Weekdays") << QStringLiteral("Uid");
    return record(recordValues(title) << QStringLiteral("127") << uid, names);
}
// Both are in the one spelling that is accepted: lower case, hyphens in place, no braces. The rows
// build their bad ids from the first one.
const QString kUidA = QStringLiteral("0b7e2f9c-4a51-4c3e-9d1a-2f6b8c0e4d17");
const QString kUidB = QStringLiteral("5d3a9e12-7c44-4f08-8b6e-91a0c2d4e6f8");
} // namespace

void TestStore::alarmUidsAtLoad_data()
{
    QTest::addColumn<QByteArray>("data");
    // "" for an id that must be a fresh one.
    QTest::addColumn<QStringList>("uids");
    QTest::addColumn<QStringList>("logged");

    QTest::newRow("file from before ids") << document({record(recordValues("A")), record(recordValues("B"))})
                                          << QStringList{"", ""} << QStringList{};
    QTest::newRow("ids kept") << document({recordWithUid("A", kUidA), recordWithUid("B", kUidB)})
                              << QStringList{kUidA, kUidB} << QStringList{};
    // The first alarm in the file keeps the id and the later one gets a new one, so the outcome
    // depends on the order of the records.
    QTest::newRow("the same id twice: the later one renewed")
        << document({recordWithUid("A", kUidA), recordWithUid("B", kUidA)}) << QStringList{kUidA, ""}
        << QStringList{"° Alarm \"B\": its id is used twice, given a new one"};
    QTest::newRow("not a UUID") << document({recordWithUid("A", "1234"), recordWithUid("B", kUidB)})
                                << QStringList{"", kUidB}
                                << QStringList{"° Alarm \"A\": its id is not valid, given a new one"};
    // The refused spelling does not use up the id. B may keep it, and nothing is logged about a
    // second use.
    QTest::newRow("braces are another spelling")
        << document({recordWithUid("A", "{" + kUidA + "}"), recordWithUid("B", kUidA)})
        << QStringList{"", kUidA} << QStringList{"° Alarm \"A\": its id is not valid, given a new one"};
    QTest::newRow("upper case is another spelling")
        << document({recordWithUid("A", kUidA.toUpper())}) << QStringList{""}
        << QStringList{"° Alarm \"A\": its id is not valid, given a new one"};
    // An empty id is treated like a missing one: the alarm gets a new id without a log line, since
    // there was nothing to lose.
    QTest::newRow("empty element: quietly")
        << document({recordWithUid("A", "")}) << QStringList{""} << QStringList{};
    // In order: the UUID of zeros, one with its first hyphen moved by a place but the right
    // length, one ending in a letter that is not hexadecimal, one a character too long and one a
    // character too short.
    const QStringList notIds{QStringLiteral("00000000-0000-0000-0000-000000000000"),
                             QStringLiteral("0b7e2f9c4-a51-4c3e-9d1a-2f6b8c0e4d17"),
                             QStringLiteral("0b7e2f9c-4a51-4c3e-9d1a-2f6b8c0e4d1g"), kUidA + "0",
                             kUidA.chopped(1)};
    for (const QString &notId : notIds)
        QTest::addRow("not an id: %s", qPrintable(notId))
            << document({recordWithUid("A", notId)}) << QStringList{""}
            << QStringList{"° Alarm \"A\": its id is not valid, given a new one"};
}

void TestStore::alarmUidsAtLoad()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, uids);
    QFETCH(QStringList, logged);

    QVERIFY(writeFile(appDir() + kAlarmsFileName, data));
    AlarmList alarms;
    AlarmsFileResult r = LoadAlarmsFile(appDir(), alarms, kNow);
    QVERIFY2(r.ok, qPrintable(r.error));
    QStringList log;
    // The result tells whether an id was given out, so it must be true exactly when the row has an
    // empty entry. In Qt a null QString equals an empty one, so contains() finds it.
    QCOMPARE(AssignAlarmUids(alarms, &log), uids.contains(QString()));
    QCOMPARE(log, logged);
    QCOMPARE(alarms.size(), uids.size());
    QSet<QString> seen;
    // New ids are random, so they cannot be compared with a fixed text. It is checked instead that
    // they are real UUIDs and differ from the ids before them.
    for (qsizetype i = 0; i < alarms.size(); ++i) {
        const QString uid = alarms[i].Uid();
        if (!uids[i].isEmpty())
            QCOMPARE(uid, uids[i]);
        QVERIFY2(!QUuid::fromString(uid).isNull(), qPrintable(uid));
        QVERIFY(!seen.contains(uid));
        seen.insert(uid);
    }
    // Nothing left to mend the second time.
    QVERIFY(!AssignAlarmUids(alarms, &log));
    // The log still holds just the lines from the first call, so the second one added nothing.
    QCOMPARE(log, logged);
}

void TestStore::alarmUidSurvivesSaveAndRename()
{
    AlarmList alarms{makeAlarm("B"), makeAlarm("A")};
    // True, because alarms from makeAlarm() have no id yet.
    QVERIFY(AssignAlarmUids(alarms, nullptr));
    const QString uidB = alarms[0].Uid();
    TAlarm &b = alarms[0];
    // Changes go through a copy of the fields that is handed back whole, so what the test does not
    // touch stays as it was.
    AlarmFields fields = b.Fields();
    fields.title = "renamed";
    b.UpdateAll(fields);
    // The order changes as well, so the id cannot be matched by place. From here on b refers to
    // the other alarm, because it is bound to the first slot of the list and not to its content.
    std::swap(alarms[0], alarms[1]);
    QVERIFY(SaveAlarmsFile(appDir(), alarms).ok);
    AlarmList read;
    QVERIFY(LoadAlarmsFile(appDir(), read, kNow).ok);
    // False: both ids came back from the file valid and different, so there was nothing to give
    // out.
    QVERIFY(!AssignAlarmUids(read, nullptr));
    QCOMPARE(read[1].Title(), "renamed");
    QCOMPARE(read[1].Uid(), uidB);
    QVERIFY(read == alarms);
}

void TestStore::generatedAlarmsRoundTrip()
{
    // A fixed seed, so that a failing alarm number can be found again in the next run.
    QRandomGenerator random(99);
    // The length counts picks from the pool. The bell takes two UTF-16 units, so the text can be
    // longer than that. The pool mixes XML markup, white space that parsers like to change, and
    // letters outside ASCII.
    const auto text = [&random](int length) {
        static const QStringList pool = {"a",  "Z",  " ", "0", "9", "&", "<", ">", "\"", "'", "\t",
                                         "\n", "\r", ";", ":", "-", "é", "Ω", "ж", "中", "🔔"};
        QString s;
        for (int i = 0; i < length; ++i)
            s += pool.at(random.bounded(pool.size()));
        return s;
    };
    // 64-bit bounds: hi + 1 must not overflow for the full qint32 range.
    const auto number = [&random](qint64 lo, qint64 hi) { return qint32(random.bounded(lo, hi + 1)); };
    AlarmList written;
    for (int i = 0; i < 200; ++i) {
        // Days end at 28 so that the date exists in each month. The years span 99, less than a
        // century, because the file writes the year with two digits.
        const Moment start =
            at(number(1975, 2073), number(1, 12), number(1, 28), number(0, 23), number(0, 59), number(0, 59));
        const TCustomFrequency c{number(-5, 99), number(0, 99), number(0, 99),           number(0, 31),
                                 number(0, 23),  number(0, 59), number(INT_MIN, INT_MAX)};
        // The sound name has at least one character. An empty one together with sound 12 would be
        // replaced by Panther on reading and would not come back equal.
        written << TAlarm({.title = text(number(0, 40)),
                           .soundString = text(number(1, 20)),
                           .dateStart = start,
                           .active = number(0, 1),
                           .sound = number(0, 12),
                           .effect = number(0, 3),
                           .nextDateTime = AddDays(start, number(0, 400)),
                           .frequencyComboBoxIndex = number(-1, 6),
                           .alarmDuration = number(0, 659),
                           .fadingDuration = number(1, 9999),
                           .comment = text(number(0, 60)),
                           .customFrequency = c,
                           .dayNumber = quint16(number(0, 65535))});
    }
    QVERIFY(SaveAlarmsFile(appDir(), written).ok);
    AlarmList read;
    const AlarmsFileResult r = LoadAlarmsFile(appDir(), read, kNow);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(read.size(), written.size());
    for (qsizetype i = 0; i < written.size(); ++i) {
        // The comparison is against a copy with the one change that reading is meant to make, the
        // empty comment that becomes "Note:".
        TAlarm expected = written[i];
        if (expected.Comment().isEmpty()) {
            AlarmFields fields = expected.Fields();
            fields.comment = "Note:";
            expected.UpdateAll(fields);
        }
        QVERIFY2(read[i] == expected, qPrintable(QStringLiteral("alarm %1").arg(i)));
    }
}

void TestStore::newerFileIsRead_data()
{
    QTest::addColumn<int>("tempSecondsLater"); // beyond 1000: no working copy; below -1000: no committed copy
    QTest::addColumn<QString>("expectedTitle");
    QTest::newRow("working copy newer") << 10 << "Working";
    QTest::newRow("committed copy newer") << -10 << "Committed";
    // A working copy is only ever written after the last commit.
    QTest::newRow("equal times") << 0 << "Working";
    // Times count in steps of two seconds. The committed copy is at 10:00:00 and this one at
    // 10:00:01, in the same step, so they count as equal and the working copy wins.
    QTest::newRow("same two-second step") << 1 << "Working";
    // 09:59:59 belongs to the step that starts at 09:59:58, so one second earlier is enough to
    // make the working copy the older one.
    QTest::newRow("previous two-second step") << -1 << "Committed";
    QTest::newRow("next two-second step") << 2 << "Working";
    QTest::newRow("working copy only") << -5000 << "Working";
    QTest::newRow("committed copy only") << 5000 << "Committed";
}

void TestStore::newerFileIsRead()
{
    QFETCH(int, tempSecondsLater);
    QFETCH(QString, expectedTitle);
    const QString committed = appDir() + kAlarmsFileName;
    const QString temp = appDir() + kAlarmsTempFileName;
    const QDateTime base(QDate(2024, 3, 5), QTime(10, 0, 0)); // an even second
    // The large offsets only switch files off: -5000 leaves out the committed copy and 5000 the
    // working copy. Times are set after writing, since a write would set them to the present.
    if (tempSecondsLater > -1000) {
        QVERIFY(writeFile(committed, document({record(recordValues("Committed"))})));
        QVERIFY(setModified(committed, base));
    }
    if (tempSecondsLater < 1000) {
        QVERIFY(writeFile(temp, document({record(recordValues("Working"))})));
        QVERIFY(setModified(temp, base.addSecs(tempSecondsLater)));
    }
    AlarmList alarms;
    const AlarmsFileResult r = LoadAlarmsFile(appDir(), alarms, kNow);
    QVERIFY(r.ok);
    QCOMPARE(alarms.at(0).Title(), expectedTitle);
    QCOMPARE(r.readPath, expectedTitle == "Working" ? temp : committed);
    QCOMPARE(r.committedExists, tempSecondsLater > -1000);
}

void TestStore::noFileIsSavesFileNotFound()
{
    AlarmList alarms;
    const AlarmsFileResult r = LoadAlarmsFile(appDir(), alarms, kNow);
    QVERIFY(!r.ok);
    // Here the message stands alone. When a file was found but could not be read, the reason and a
    // carriage return come before it.
    QCOMPARE(r.message, "Saves file not found");
    QVERIFY(r.readPath.isEmpty());
    QVERIFY(r.keptCopyPath.isEmpty());
    QVERIFY(r.logLines.isEmpty());
    // Looking for the files must not create one. The hidden ones are listed too, because kept
    // copies have names that start with a dot.
    QCOMPARE(QDir(appDir()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestStore::preloadGivesTheFileAsItIsAtLoad_data()
{
    // What happens between the start of the preload and the load.
    QTest::addColumn<QString>("between");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("ok");
    QTest::newRow("nothing") << "" << QStringList{"Preloaded"} << true;
    // In this and the next two rows the preloaded content is no longer the right answer. The load
    // must notice this and give what the folder holds now.
    QTest::newRow("the file written over") << "over" << QStringList{"Written over"} << true;
    QTest::newRow("a working copy saved") << "working" << QStringList{"Working"} << true;
    QTest::newRow("another folder loaded") << "folder" << QStringList{"Elsewhere"} << true;
    QTest::newRow("a damaged file: kept and told as always")
        << "damaged" << QStringList{"Preloaded"} << false;
}

void TestStore::preloadGivesTheFileAsItIsAtLoad()
{
    QFETCH(QString, between);
    QFETCH(QStringList, titles);
    QFETCH(bool, ok);
    QStringList bad = recordValues("Second");
    // "yes" is not a boolean to the reader, so the second record stops the read and the first
    // alarm remains.
    bad[3] = "yes";
    QVERIFY(writeFile(appDir() + kAlarmsFileName,
                      between == "damaged" ? document({record(recordValues("Preloaded")), record(bad)})
                                           : document({record(recordValues("Preloaded"))})));
    QTemporaryDir elsewhere;
    const QString otherDir = elsewhere.path() + QLatin1Char('/');
    QVERIFY(writeFile(otherDir + kAlarmsFileName, document({record(recordValues("Elsewhere"))})));

    PreloadAlarmsFile(appDir(), kNow);
    // Waiting here puts the change below firmly after the preload has finished. Without it, the
    // preload might read the new content, and the row would pass without testing anything.
    WaitForAlarmsPreload();
    if (between == "over")
        QVERIFY(writeFile(appDir() + kAlarmsFileName, document({record(recordValues("Written over"))})));
    else if (between == "working")
        QVERIFY(writeFile(appDir() + kAlarmsTempFileName, document({record(recordValues("Working"))})));
    AlarmList alarms;
    const AlarmsFileResult r = LoadAlarmsFile(between == "folder" ? otherDir : appDir(), alarms, kNow);
    QCOMPARE(r.ok, ok);
    QStringList read;
    for (const TAlarm &a : alarms)
        read << a.Title();
    QCOMPARE(read, titles);
    // A kept copy must exist exactly when the load failed, even though the file had already been
    // read once by the preload.
    QCOMPARE(r.keptCopyPath.isEmpty(), ok);
    QCOMPARE(r.committedExists, true);
}

void TestStore::damagedFileIsKept()
{
    QStringList bad = recordValues("Second");
    bad[3] = "yes";
    const QByteArray original =
        document({record(recordValues("First")), record(bad), record(recordValues("Third"))});
    QVERIFY(writeFile(appDir() + kAlarmsFileName, original));
    AlarmList alarms;
    // Not kNow, but a moment with its own minutes and seconds, to show that the copy's name is
    // made from the moment passed in: 12:03:04 becomes 120304.
    const AlarmsFileResult r = LoadAlarmsFile(appDir(), alarms, at(2024, 6, 1, 12, 3, 4));
    QVERIFY(!r.ok);
    QCOMPARE(alarms.size(), 1);
    QVERIFY2(r.message.endsWith("\rSaves file not found"), qPrintable(r.message));
    QVERIFY2(r.message.contains("Second") && r.message.contains("yes"), qPrintable(r.message));
    const QString kept = appDir() + ".MyAlarms.damaged-20240601-120304.xml";
    QCOMPARE(r.keptCopyPath, kept);
    // The copy must equal the file byte for byte, so the second and third alarms, which were not
    // loaded, can still be recovered from it by hand.
    QCOMPARE(readFile(kept), original);
    QCOMPARE(r.logLines,
             QStringList{"° Unreadable alarms file kept as .MyAlarms.damaged-20240601-120304.xml"});

    // The next save and commit replace the damaged file; the copy stays.
    QVERIFY(SaveAlarmsFile(appDir(), alarms).ok);
    // The save alone leaves the damaged file in place; the commit is what replaces it. That is why
    // the copy has to be made at load, before either of them.
    QVERIFY(CommitAlarmsFile(appDir()).ok);
    QCOMPARE(readFile(kept), original);
    AlarmList again;
    QVERIFY(LoadAlarmsFile(appDir(), again, kNow).ok);
    QCOMPARE(again.size(), 1);
}

void TestStore::damagedCopyNeverReplacesAnother()
{
    const QByteArray broken = "<Alarms><MyAlarm>";
    QVERIFY(writeFile(appDir() + kAlarmsFileName, broken));
    // The very name that a copy made at kNow would get. As it is taken, the new copy gets "-2"
    // before the extension and the earlier one keeps its content.
    const QString earlier = appDir() + ".MyAlarms.damaged-20240601-120000.xml";
    QVERIFY(writeFile(earlier, "earlier"));
    AlarmList alarms;
    const AlarmsFileResult r = LoadAlarmsFile(appDir(), alarms, kNow);
    QVERIFY(!r.ok);
    QCOMPARE(readFile(earlier), QByteArray("earlier"));
    QCOMPARE(r.keptCopyPath, appDir() + ".MyAlarms.damaged-20240601-120000-2.xml");
    QCOMPARE(readFile(r.keptCopyPath), broken);
}

void TestStore::emptyFileNeedsNoCopy()
{
    // A lone line end fails to load like other broken files, but it holds nothing worth keeping,
    // so no copy is made.
    QVERIFY(writeFile(appDir() + kAlarmsFileName, "\n"));
    AlarmList alarms;
    const AlarmsFileResult r = LoadAlarmsFile(appDir(), alarms, kNow);
    QVERIFY(!r.ok);
    QVERIFY(r.message.endsWith("\rSaves file not found"));
    QVERIFY(r.keptCopyPath.isEmpty());
    QCOMPARE(QDir(appDir()).entryList(QDir::Files | QDir::Hidden), QStringList{kAlarmsFileName});
}

void TestStore::failedSaveKeepsTheWorkingCopy()
{
    const QString temp = appDir() + kAlarmsTempFileName;
    QVERIFY(SaveAlarmsFile(appDir(), {makeAlarm("Old")}).ok);
    const QByteArray before = readFile(temp);

    // Tests run as root, which permissions do not stop; a file size limit does.
    AlarmList many;
    // Two hundred records of some twenty lines each are far more than the 4096 bytes allowed
    // below, so the write must fail partway through.
    for (int i = 0; i < 200; ++i)
        many << makeAlarm(QStringLiteral("New %1").arg(i));
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the size limit raises this signal, which ends the process by default. When it is
    // ignored, the write fails with an error instead, and that is the case to be tested.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard one stays as it was, so the process may raise the
    // soft one again afterwards.
    small.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const AlarmsFileResult r = SaveAlarmsFile(appDir(), many);
    // Limit and handler are put back before the first check. A failed QVERIFY returns from the
    // function at once and would otherwise leave later tests with the small limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(r.message, r.error + "\rImpossible to save alarms!");
    // The old working copy must be whole and unchanged, and the listing after it shows that no
    // half-written file stays behind.
    QCOMPARE(readFile(temp), before);
    QCOMPARE(QDir(appDir()).entryList(QDir::Files | QDir::Hidden), QStringList{kAlarmsTempFileName});
}

void TestStore::directoryInTheWayFailsTheSave()
{
    QVERIFY(writeFile(appDir() + kAlarmsFileName, document({record(recordValues("Committed"))})));
    // A folder with the working copy's name cannot be replaced by a file, so the save has to
    // report failure and leave the folder standing.
    QVERIFY(QDir(appDir()).mkdir(kAlarmsTempFileName));
    const AlarmsFileResult r = SaveAlarmsFile(appDir(), {makeAlarm("A")});
    QVERIFY(!r.ok);
    QVERIFY(r.message.endsWith("\rImpossible to save alarms!"));
    QVERIFY(QFileInfo(appDir() + kAlarmsTempFileName).isDir());
    AlarmList alarms;
    // The folder must not be taken for a working copy either: the load passes over it and reads
    // the committed file.
    QVERIFY(LoadAlarmsFile(appDir(), alarms, kNow).ok);
    QCOMPARE(alarms.at(0).Title(), "Committed");
}

void TestStore::commitReplacesTheCommittedCopy()
{
    QVERIFY(writeFile(appDir() + kAlarmsFileName, document({record(recordValues("Committed"))})));
    QVERIFY(SaveAlarmsFile(appDir(), {makeAlarm("Working")}).ok);
    QVERIFY(CommitAlarmsFile(appDir()).ok);
    // A commit uses up the working copy. Were it still there, later loads would go on comparing
    // its time with the committed file's.
    QVERIFY(!QFile::exists(appDir() + kAlarmsTempFileName));
    AlarmList alarms;
    QVERIFY(LoadAlarmsFile(appDir(), alarms, kNow).ok);
    QCOMPARE(alarms.at(0).Title(), "Working");
}

void TestStore::commitWithoutWorkingCopyKeepsTheCommittedCopy()
{
    const QByteArray committed = document({record(recordValues("Committed"))});
    QVERIFY(writeFile(appDir() + kAlarmsFileName, committed));
    // Nothing has been saved, so there is nothing to commit. That is an error and not a silent
    // success, and the committed file must not be removed on the way to finding out.
    const AlarmsFileResult r = CommitAlarmsFile(appDir());
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(readFile(appDir() + kAlarmsFileName), committed);
}

// Runs the tests on a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestStore)
#include "test_store.moc"
