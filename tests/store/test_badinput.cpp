// Hand-edited files, one row per way they go wrong. Each row is read twice:
// by the reader alone (what it reports and what stays loaded) and by a whole
// run of the main window from start to close (the message box, the log, the
// rows, and what is on disk afterwards). However bad the file, its bytes must
// still be in the folder after the run, as the file itself or as the kept copy.
#include "support/alarmfields.h"
#include "support/alarmrows.h"
#include "widgets/prompter.h"
#include "window/mainform.h"
#include "window/managerlanguage.h"

#include "domain/calendar.h"
#include "domain/clock.h"
#include "store/alarmsfile.h"
#include "store/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace
{

// The date passed to the reader and, through init(), the clock of the window's run, so both judge
// the same alarms as past or ahead.
const Moment kNow = EncodeMoment(2026, 12, 15, 9, 0);

// The value goes in unescaped. The rows rely on it to plant markup, entity references and NUL
// bytes.
QByteArray element(const QByteArray &name, const QByteArray &value)
{
    return "<" + name + ">" + value + "</" + name + ">";
}

// A daily alarm, far enough ahead that the start-up leaves it alone.
QList<QByteArray> goodValues(const QByteArray &title)
{
    // Position decides the field, as alarmRecord pairs these with kAlarmFieldNames. The rows edit
    // by index: 0 title, 2 DateStart, 3 Active, 4 Sound, 6 NextDateTime, 8 AlarmDuration, 18
    // DayNumber. Moving an entry silently changes what they test.
    return {title,
            "Gong",
            "20-12-26 08:00:00",
            "-1",
            "9",
            "0",
            "21-12-26 08:00:00",
            "2",
            "60",
            "Note:",
            "1000",
            "0",
            "0",
            "0",
            "0",
            "0",
            "0",
            "0",
            "20"};
}

QByteArray alarmRecord(const QList<QByteArray> &values)
{
    QByteArray out = "<MyAlarm ID=\"0\">";
    // A shorter list gives a record whose last elements are missing. There must not be more values
    // than field names.
    for (qsizetype i = 0; i < values.size(); ++i)
        out += element(kAlarmFieldNames.at(i).toLatin1(), values[i]);
    return out + "</MyAlarm>";
}

// The records are pasted in as they are. `root` can be changed to show that the reader accepts
// another name.
QByteArray alarmsDocument(const QByteArray &records, const QByteArray &root = "Alarms")
{
    return "<?xml version=\"1.0\"?>\n<" + root + ">" + records + "</" + root + ">\n";
}

// A good alarm, then the one given, then another good one: what stays loaded
// shows where reading stopped.
QByteArray between(const QList<QByteArray> &values)
{
    // With a bad value in the middle record, the rows expect one alarm, "before": reading stops
    // there and "after" is not reached.
    return alarmsDocument(alarmRecord(goodValues("before")) + alarmRecord(values) +
                          alarmRecord(goodValues("after")));
}

// Works on a fresh copy, titled "edited", so rows do not affect one another.
QList<QByteArray> with(int pos, const QByteArray &value)
{
    QList<QByteArray> v = goodValues("edited");
    v[pos] = value;
    return v;
}

// Elements inside elements, `depth` deep, around a text.
QByteArray nested(int depth)
{
    return QByteArray("<a>").repeated(depth) + "text" + QByteArray("</a>").repeated(depth);
}

// Ten entities, each ten of the one before: a billion "lol" from a few hundred bytes.
QByteArray billionLaughs(const QByteArray &root, const QByteArray &inside)
{
    QByteArray dtd = "<!ENTITY l0 \"lol\">";
    // Each entity refers ten times to the one before, so l1 stands for 10 copies and l9, which the
    // rows use, for 10 to the 9th.
    for (int i = 1; i < 10; ++i)
        dtd += "<!ENTITY l" + QByteArray::number(i) + " \"" +
               ("&l" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
    // The declaration names the same root as the document, so the entities are the only unusual
    // thing in it.
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE " + root + " [" + dtd + "]>\n<" + root + ">" + inside + "</" +
           root + ">\n";
}

QList<QByteArray> customPeriod(const QByteArray &days)
{
    // Custom, started a week ago: the start-up would catch it up if it could.
    QList<QByteArray> v = goodValues("custom");
    // Start and next date both lie a week before kNow, and frequency 6 makes the period count in
    // `days`. Steps of 0 or -3 days would never get past kNow.
    v[2] = "8-12-26 08:00:00";
    v[6] = "8-12-26 08:00:00";
    v[7] = "6";
    v[14] = days;
    return v;
}

QByteArray settingsDocument(const QList<QByteArray> &values, const QByteArray &root = "Settings")
{
    static const char *const names[] = {"Language", "HideHints", "SaveAlarms",     "SaveLog",
                                        "WarnMe",   "SortOrder", "RemoveOldAlarms"};
    // Names and values are paired by position, so the list may hold at most seven values.
    QByteArray record;
    for (qsizetype i = 0; i < values.size(); ++i)
        record += element(names[i], values[i]);
    return "<?xml version=\"1.0\"?>\n<" + root + "><MySettings>" + record + "</MySettings></" + root + ">\n";
}

// Values unlike the defaults, so a row shows which of them were applied.
const QList<QByteArray> kEditedSettings = {"2", "-1", "0", "-1", "0", "3", "-1"};

QList<QByteArray> settingsWith(int pos, const QByteArray &value)
{
    QList<QByteArray> v = kEditedSettings;
    // Null means "leave the element out", while an empty but non-null value would stay as an empty
    // element. Only removing the last entry keeps the others under their own names.
    if (value.isNull())
        v.removeAt(pos);
    else
        v[pos] = value;
    return v;
}

QString describe(const Settings &s)
{
    // The order must match the strings in settingsFile_data. Booleans print as 0 or 1, so "-1" in
    // the file shows as 1.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
        .arg(s.Language)
        .arg(s.HideHints)
        .arg(s.SaveAlarms)
        .arg(s.SaveLog)
        .arg(s.WarnMe)
        .arg(s.SortOrder)
        .arg(s.RemoveOldAlarms);
}

QString describe(const TAlarm &a)
{
    // Numbers are not padded: eight o'clock prints as 8:0, and the expected strings are written
    // that way.
    const CivilDateTime c = DecodeMoment(a.DateStart());
    return QStringLiteral("%1 %2-%3-%4 %5:%6 day %7")
        .arg(a.Title())
        .arg(c.year)
        .arg(c.month)
        .arg(c.day)
        .arg(c.hour)
        .arg(c.minute)
        .arg(a.DayNumber());
}

} // namespace

// init() and cleanup() run around every row, so each starts with an empty folder, no recorded
// messages, the fixed clock and English texts. The helpers work on that folder; the two tests each
// write one file, read it with the reader, then run the window over it.
class TestBadInput : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    // Ends in a slash because file names are appended to it directly.
    QString appDir() const { return dir->path() + QLatin1Char('/'); }
    bool writeFile(const char *name, const QByteArray &bytes)
    {
        // Replaces a file of that name. It is closed on return, so the bytes are there for the
        // reader that follows.
        QFile f(appDir() + QLatin1String(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    // Every file of the folder holding exactly these bytes.
    QStringList filesHolding(const QByteArray &bytes) const
    {
        QStringList out;
        // The files' names start with a dot, so without QDir::Hidden none of them would be listed.
        // The list comes sorted by name, which the comparisons rely on.
        for (const QString &name : QDir(appDir()).entryList(QDir::Files | QDir::Hidden)) {
            QFile f(appDir() + name);
            if (f.open(QIODevice::ReadOnly) && f.readAll() == bytes)
                out << name;
        }
        return out;
    }
    // Runs the manager from start to close (no question at close).
    std::unique_ptr<TMainForm> openQuietly()
    {
        Settings quiet;
        quiet.WarnMe = false;
        // Written only when the row brought no settings file, so that a settings row's own file is
        // left for the window to read.
        if (!QFile::exists(appDir() + QLatin1String(SettingsFileName)))
            SaveSettingsFile(appDir(), quiet);
        auto form = std::make_unique<TMainForm>(appDir());
        form->show();
        return form;
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        Prompter::setTesting(true);
        // Throws away messages left from an earlier row; the tests compare the whole list of
        // messages shown.
        Prompter::takeShown();
        Clock::setSource([] { return kNow; });
    }
    void cleanup()
    {
        // Undoes init(). The language is reset too, since a settings row can switch the window to
        // another one and later rows expect English log lines.
        Clock::setSource({});
        Prompter::setTesting(false);
        dir.reset();
        SetManagerLanguage(Language::English);
    }

    void alarmsFile_data();
    void alarmsFile();
    void settingsFile_data();
    void settingsFile();
};

void TestBadInput::alarmsFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ok");
    // Alarms in the list after reading, and the first and last of them described.
    QTest::addColumn<int>("loaded");
    QTest::addColumn<QString>("first");
    // The reason given before "\rSaves file not found" (a part of it).
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("logLine");
    // The whole run is left out where it would only time the list view.
    QTest::addColumn<bool>("wholeRun");

    // As describe() prints goodValues: title, DateStart and DayNumber.
    const QString before = QStringLiteral("before 2026-12-20 8:0 day 20");
    const QString unable = QStringLiteral("° Unable to open saves file");
    const QString loaded = QStringLiteral("° Alarms loaded");

    // Leaves out the last value, DayNumber. In this and the next five rows the document is well
    // formed and one record is bad, so the alarm before it stays loaded.
    QTest::newRow("missing element") << between(goodValues("short").mid(0, 18)) << false << 1 << before
                                     << "18 values instead of 19" << unable << true;
    QTest::newRow("word where a number goes") << between(with(4, "loud")) << false << 1 << before
                                              << "Sound: \"loud\" is not a whole number" << unable << true;
    // The field is 32 bits wide and ends at 2147483647.
    QTest::newRow("number too big for its field")
        << between(with(8, "99999999999")) << false << 1 << before << "AlarmDuration" << unable << true;
    QTest::newRow("boolean yes") << between(with(3, "yes")) << false << 1 << before
                                 << "Active: \"yes\" is not true or false" << unable << true;
    QTest::newRow("impossible date 31 February")
        << between(with(2, "31-2-27 08:00:00")) << false << 1 << before << "DateStart" << unable << true;
    QTest::newRow("impossible time 25:00")
        << between(with(6, "1-1-27 25:00:00")) << false << 1 << before << "NextDateTime" << unable << true;
    // Nothing in this file or the blank one is worth a copy. An empty reason matches any message.
    QTest::newRow("empty file") << QByteArray() << false << 0 << QString() << "" << unable << true;
    QTest::newRow("blank file") << QByteArray("\n  \n") << false << 0 << QString() << "" << unable << true;
    // From here to the declaration rows the document itself is refused, so nothing stays loaded,
    // not even a good record that comes before the fault.
    QTest::newRow("not XML") << QByteArray("Tea at five, gong at six\n") << false << 0 << QString()
                             << "Line 1" << unable << true;
    // The text ends before its closing tags.
    QTest::newRow("cut off in the middle")
        << between(with(0, "cut")).left(700) << false << 0 << QString() << "Line" << unable << true;
    // The length is given because a plain C string would end at the NUL.
    QTest::newRow("NUL byte in a title")
        << between(with(0, QByteArray("Te\0a", 4))) << false << 0 << QString() << "Line" << unable << true;
    // Refused for its depth, with a message that says so; this row and the next two put the same
    // nesting in a value, in a record and beside the records.
    QTest::newRow("100,000 elements nested in a title")
        << between(with(0, nested(100000))) << false << 0 << QString() << "nested" << unable << true;
    QTest::newRow("elements nested in a record")
        << alarmsDocument("<MyAlarm>" + nested(100000) + "</MyAlarm>") << false << 0 << QString() << "nested"
        << unable << true;
    QTest::newRow("elements nested where records go")
        << alarmsDocument(alarmRecord(goodValues("before")) + nested(100000)) << false << 0 << QString()
        << "nested" << unable << true;
    // No entity is expanded, however few: nothing we write declares one.
    QTest::newRow("entities declared by the file")
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE Alarms [<!ENTITY t \"Tea\">]>\n<Alarms>" +
                      alarmRecord(with(0, "&t;")) + "</Alarms>\n")
        << false << 0 << QString() << "Line 2, column 37: A document type declaration is not accepted"
        << unable << true;
    // The message is about the declaration: the file is refused there, before the reference in the
    // title matters.
    QTest::newRow("billion laughs") << billionLaughs("Alarms", alarmRecord(with(0, "&l9;"))) << false << 0
                                    << QString() << "document type declaration" << unable << true;
    // This row and the next two put a declaration where XML has no place for one. Each must be
    // refused for the declaration itself, wherever it stands.
    QTest::newRow("declaration inside a record")
        << alarmsDocument(alarmRecord(goodValues("before")) + "<MyAlarm><!DOCTYPE x></MyAlarm>") << false << 0
        << QString() << "document type declaration" << unable << true;
    QTest::newRow("declaration after the root element")
        << alarmsDocument(alarmRecord(goodValues("before"))) + "<!DOCTYPE x [<!ENTITY e \"x\">]>\n"
        << false << 0 << QString() << "document type declaration" << unable << true;
    QTest::newRow("declaration inside a value")
        << alarmsDocument(alarmRecord(with(0, "Tea<!DOCTYPE x [<!ENTITY e \"x\">]>"))) << false << 0
        << QString() << "document type declaration" << unable << true;
    // A number is taken as a boolean, zero for false and others for true, whereas a word such as
    // "yes" is refused above.
    QTest::newRow("boolean 2.5 is true")
        << alarmsDocument(alarmRecord(with(3, "2.5"))) << true << 1 << "edited 2026-12-20 8:0 day 20"
        << "" << loaded << true;
    QTest::newRow("boolean 0.0 is false")
        << alarmsDocument(alarmRecord(with(3, "0.0"))) << true << 1 << "edited 2026-12-20 8:0 day 20"
        << "" << loaded << true;
    QTest::newRow("root of another name") << alarmsDocument(alarmRecord(goodValues("before")), "Reminders")
                                          << true << 1 << before << "" << loaded << true;
    // The field holds 16 bits: 99999 - 65536 = 34463, and -1 in the next row wraps to 65535.
    QTest::newRow("DayNumber 99999 kept modulo 65536")
        << alarmsDocument(alarmRecord(with(18, "99999"))) << true << 1 << "edited 2026-12-20 8:0 day 34463"
        << "" << loaded << true;
    QTest::newRow("negative DayNumber")
        << alarmsDocument(alarmRecord(with(18, "-1"))) << true << 1 << "edited 2026-12-20 8:0 day 65535"
        << "" << loaded << true;
    // A year written with four digits is taken as it stands, next to the two-digit years of the
    // other rows.
    QTest::newRow("year 9999") << alarmsDocument(alarmRecord(with(2, "1-1-9999 08:00:00"))) << true << 1
                               << "edited 9999-1-1 8:0 day 20"
                               << "" << loaded << true;
    // A period that does not move on cannot be caught up: the alarm stays put
    // instead of hanging the start-up.
    QTest::newRow("zero custom period")
        << alarmsDocument(alarmRecord(customPeriod("0"))) << true << 1 << "custom 2026-12-8 8:0 day 20"
        << "" << loaded << true;
    QTest::newRow("negative custom period")
        << alarmsDocument(alarmRecord(customPeriod("-3"))) << true << 1 << "custom 2026-12-8 8:0 day 20"
        << "" << loaded << true;

    // Built once for the row and read by the reader alone, as the false at the end of the row
    // says.
    QByteArray huge;
    for (int i = 0; i < 100000; ++i)
        huge += alarmRecord(goodValues("alarm " + QByteArray::number(i)));
    QTest::newRow("100,000 alarms") << alarmsDocument(huge) << true << 100000
                                    << "alarm 0 2026-12-20 8:0 day 20"
                                    << "" << loaded << false;
}

void TestBadInput::alarmsFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, ok);
    QFETCH(int, loaded);
    QFETCH(QString, first);
    QFETCH(QString, reason);
    QFETCH(QString, logLine);
    QFETCH(bool, wholeRun);
    QVERIFY(writeFile(".MyAlarms.xml", content));
    // A copy is expected only of a file that failed and holds more than white space.
    const bool worthKeeping = !ok && !content.trimmed().isEmpty();

    // The reader alone.
    AlarmList alarms;
    const AlarmsFileResult r = LoadAlarmsFile(appDir(), alarms, kNow);
    QCOMPARE(r.ok, ok);
    // Checked after failures too: alarms read before the fault stay in the list.
    QCOMPARE(alarms.size(), loaded);
    if (loaded > 0)
        QCOMPARE(describe(alarms.first()), first);
    if (!ok) {
        // The reason comes first and this fixed ending last. The window must later show the very
        // same text.
        QVERIFY2(r.message.endsWith(QLatin1String("\rSaves file not found")), qPrintable(r.message));
        QVERIFY2(r.message.contains(reason), qPrintable(r.message));
    } else {
        QVERIFY(r.message.isEmpty());
    }
    QCOMPARE(!r.keptCopyPath.isEmpty(), worthKeeping);
    // Original and copy hold the same bytes. The copy is expected first because the folder is
    // listed by name.
    if (worthKeeping)
        QCOMPARE(filesHolding(content), (QStringList{QFileInfo(r.keptCopyPath).fileName(), ".MyAlarms.xml"}));
    // Reading alone must leave the file in place under its own name, whether it was accepted or
    // not.
    QVERIFY(filesHolding(content).contains(QStringLiteral(".MyAlarms.xml")));
    if (worthKeeping)
        QVERIFY(QFile::remove(r.keptCopyPath)); // the window's run makes its own
    if (!wholeRun)
        return;

    // A whole run of the manager over the same file.
    {
        // The braces end the window's life before the folder is examined below.
        auto form = openQuietly();
        const QStringList shown = Prompter::takeShown();
        // A bad file brings exactly one message, the reader's own; a good one brings none.
        QCOMPARE(shown, ok ? QStringList() : QStringList{r.message});
        const QStringList log = form->logLines();
        QVERIFY2(log.contains(logLine), qPrintable(log.join(QLatin1Char('\n'))));
        // The copy removed above must have been made again by this run, under the same name.
        if (worthKeeping)
            QVERIFY(log.contains(QStringLiteral("° Unreadable alarms file kept as ") +
                                 QFileInfo(r.keptCopyPath).fileName()));
        // Alarms read before an error stay in memory but get no row.
        QCOMPARE(form->alarms().size(), loaded);
        QCOMPARE(AlarmRows::count(AlarmRows::of(form.get())), ok ? loaded : 0);
        if (loaded > 0)
            QCOMPARE(describe(form->alarms().first()), first);
        // Closing is part of the test: what the shutdown writes is checked below.
        QVERIFY(form->close());
        // The quiet settings turned WarnMe off, so closing must not have asked anything.
        QCOMPARE(Prompter::takeShown(), QStringList());
    }

    // Afterwards: nothing the file held is gone.
    if (!ok) {
        // Either the untouched file or its copy will do. A blank file has nothing to lose, so it
        // passes without one.
        QVERIFY2(!filesHolding(content).isEmpty() || !worthKeeping,
                 qPrintable(QDir(appDir()).entryList(QDir::Files | QDir::Hidden).join(", ")));
    } else {
        // Reads what the closed window left behind. Accepted rows hold at least one alarm, so
        // first() and last() have something to return.
        AlarmList again;
        const AlarmsFileResult back = LoadAlarmsFile(appDir(), again, kNow);
        QVERIFY2(back.ok, qPrintable(back.error));
        QCOMPARE(again.size(), loaded);
        QCOMPARE(describe(again.first()), first);
        QCOMPARE(describe(again.last()), describe(alarms.last()));
    }
}

void TestBadInput::settingsFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ok");
    // The settings after reading: Language HideHints SaveAlarms SaveLog WarnMe
    // SortOrder RemoveOldAlarms, read over the defaults (0 0 1 0 1 0 0).
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("reason");

    // Settings are applied one by one up to the first bad value, and the rest keep their defaults.
    // With value 5 bad, counted from 0, "2 1 0 1 0 3 1" becomes "2 1 0 1 0 0 0".
    const QString defaults = QStringLiteral("0 0 1 0 1 0 0");
    const QString edited = QStringLiteral("2 1 0 1 0 3 1");

    QTest::newRow("as edited, for comparison") << settingsDocument(kEditedSettings) << true << edited << "";
    // The six values present are applied; RemoveOldAlarms, the one left out, keeps its default 0.
    QTest::newRow("missing element") << settingsDocument(settingsWith(6, QByteArray())) << false
                                     << "2 1 0 1 0 3 0"
                                     << "holds 6 values where 7 are needed";
    QTest::newRow("word where a number goes")
        << settingsDocument(settingsWith(5, "three")) << false << "2 1 0 1 0 0 0"
        << "\"three\" is not a valid integer value";
    // Only Language comes before the bad value, so it alone differs from the defaults.
    QTest::newRow("boolean yes") << settingsDocument(settingsWith(1, "yes")) << false << "2 0 1 0 1 0 0"
                                 << "\"yes\" is not a valid boolean value";
    // Index 3 is on in the edited values as well, so an accepted "TRUE" gives the same result as
    // the row without a fault.
    QTest::newRow("boolean TRUE") << settingsDocument(settingsWith(3, "TRUE")) << true << edited << "";
    QTest::newRow("sort order 99999")
        << settingsDocument(settingsWith(5, "99999")) << false << "2 1 0 1 0 0 0"
        << "out of range";
    // The first value is the bad one, so nothing is applied at all.
    QTest::newRow("negative language")
        << settingsDocument(settingsWith(0, "-5")) << false << defaults << "out of range";
    QTest::newRow("empty file") << QByteArray() << false << defaults << "";
    QTest::newRow("not XML") << QByteArray("HideHints=yes\n") << false << defaults << "";
    // Ninety bytes end just before the last bracket of the HideHints element. Language is already
    // complete by then, yet it is not applied: a document that is not well formed changes no
    // setting.
    QTest::newRow("cut off in the middle")
        << settingsDocument(kEditedSettings).left(90) << false << defaults << "";
    QTest::newRow("NUL byte") << settingsDocument(settingsWith(2, QByteArray("\0", 1))) << false << defaults
                              << "";
    QTest::newRow("root of another name")
        << settingsDocument(kEditedSettings, "Options") << true << edited << "";
    QTest::newRow("100,000 elements nested in a value")
        << settingsDocument(settingsWith(1, nested(100000))) << false << defaults << "nested";
    // Language stands before the entity reference and is still not applied, because the
    // declaration gets the whole file refused.
    QTest::newRow("billion laughs")
        << billionLaughs("Settings",
                         "<MySettings><Language>2</Language><HideHints>&l9;</HideHints></MySettings>")
        << false << defaults << "document type declaration";
    // Read as the number 1000, which is not zero and so true.
    QTest::newRow("boolean 1e3") << settingsDocument(settingsWith(3, "1e3")) << true << edited << "";
}

void TestBadInput::settingsFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, ok);
    QFETCH(QString, settings);
    QFETCH(QString, reason);
    QVERIFY(writeFile(".Settings.xml", content));
    const bool worthKeeping = !ok && !content.trimmed().isEmpty();
    // An edited file may name another language: the window then speaks it.
    SetManagerLanguage(Language::English);
    // Translates when called, so the expected log lines follow the language the window has
    // switched to by then. The texts must match the window's source texts exactly, or the lookup
    // falls back to English.
    const auto said = [](const char *text) { return QCoreApplication::translate("TMainForm", text); };

    Settings s;
    const SettingsFileResult r = LoadSettingsFile(appDir(), s);
    QCOMPARE(r.ok, ok);
    // Holds after a failure too: the settings then are the part read before the fault, over the
    // defaults.
    QCOMPARE(describe(s), settings);
    QCOMPARE(r.message.isEmpty(), ok);
    QVERIFY2(r.message.contains(reason), qPrintable(r.message));
    QCOMPARE(!r.keptCopyPath.isEmpty(), worthKeeping);
    if (worthKeeping) {
        // Reading the same file again keeps no second copy.
        Settings again;
        QCOMPARE(LoadSettingsFile(appDir(), again).keptCopyPath, r.keptCopyPath);
        // Removed so that the window's run has to make its own copy.
        QVERIFY(QFile::remove(r.keptCopyPath));
    }

    // Gives the window a valid, empty alarms file, so any message it shows is about the settings.
    QVERIFY(SaveAlarmsFile(appDir(), {}).ok && CommitAlarmsFile(appDir()).ok);
    {
        auto form = openQuietly();
        QCOMPARE(Prompter::takeShown(), ok ? QStringList() : QStringList{r.message});
        const QStringList log = form->logLines();
        QCOMPARE(log.contains(said("° Settings loaded")), ok);
        QCOMPARE(log.contains(said("° Unable to open settings file")), !ok);
        // Searches by the start of the copy's name only. One log line is expected for a copy, and
        // none for a good or blank file.
        QCOMPARE(log.filter(said("° Unreadable settings file kept as %1").arg(".Settings.damaged-")).size(),
                 worthKeeping ? 1 : 0);
        // The window must end up with the same settings as the reader alone, including those of a
        // half-read file.
        QCOMPARE(describe(form->currentSettings()), settings);
        // A file that says "no question" may not have been read that far.
        Prompter::queueAnswer(QMessageBox::Ok);
        QVERIFY(form->close());
    }
    // The shutdown rewrote the file from what was read; the original is kept.
    if (worthKeeping)
        QCOMPARE(filesHolding(content).size(), 1);
    // After the shutdown the file must read without an error and give the same values, even where
    // it was damaged before.
    Settings after;
    QVERIFY(LoadSettingsFile(appDir(), after).ok);
    QCOMPARE(describe(after), settings);
}

// Unlike the sound tests, this one opens the main window, so it needs the full widgets
// application.
QTEST_MAIN(TestBadInput)
#include "test_badinput.moc"
