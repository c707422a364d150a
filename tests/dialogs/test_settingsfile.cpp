/*
 * Checks how settings are saved to and loaded from .Settings.xml, using a temporary folder shared
 * by all tests. Small helpers build the XML text, which is written to that folder and loaded over
 * settings that differ from the defaults, so untouched fields can be told from applied ones. The
 * rows pin down the reader's rule: values count by position, each good one is applied at once, and
 * the first bad one ends the load while earlier ones stay. XML that is not well formed applies
 * nothing.
 */
#include "store/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Wraps one or more records in the root element. Callers may join several records to test repeated
// ones.
QByteArray document(const QByteArray &records)
{
    return "<?xml version=\"1.0\"?>\n<Settings>" + records + "</Settings>\n";
}

// Builds one record from values in file order. The text goes in unescaped, so it must already be
// valid inside an element.
QByteArray record(const QList<QByteArray> &values, const QByteArray &tag = "MySettings")
{
    static const QList<QByteArray> names = {"Language", "HideHints", "SaveAlarms",     "SaveLog",
                                            "WarnMe",   "SortOrder", "RemoveOldAlarms"};
    QByteArray out = "<" + tag + ">";
    for (int i = 0; i < values.size(); ++i) {
        // Values from the eighth on get the same name, Extra. That works because the reader goes
        // by position and not by element name.
        const QByteArray name = i < names.size() ? names[i] : "Extra";
        out += "<" + name + ">" + values[i] + "</" + name + ">";
    }
    return out + "</" + tag + ">";
}

// Settings unlike the defaults in every field, so a read that leaves a field
// alone shows.
Settings marked()
{
    Settings s;
    s.Language = 2;
    s.HideHints = true;
    s.SaveAlarms = false;
    s.SaveLog = true;
    s.WarnMe = false;
    s.SortOrder = 7;
    s.RemoveOldAlarms = true;
    s.RingLateMinutes = 15;
    s.StartAtLogin = true;
    s.SyncAddress = QStringLiteral("https://dav.example.org/");
    // The ampersand has to be escaped on saving and turned back on loading, which the round trip
    // checks.
    s.SyncUser = QStringLiteral("ann & bob");
    s.SyncCalendar = QStringLiteral("https://dav.example.org/ann/alarms/");
    s.SyncMinutes = 30;
    s.SyncFingerprint = QStringLiteral("AB:CD");
    s.SyncPlainHttp = true;
    return s;
}

// A new setting has to be added here, in marked() and in the comparisons of reading(), or a fault
// in it would go unnoticed.
bool same(const Settings &a, const Settings &b)
{
    return a.Language == b.Language && a.HideHints == b.HideHints && a.SaveAlarms == b.SaveAlarms &&
           a.SaveLog == b.SaveLog && a.WarnMe == b.WarnMe && a.SortOrder == b.SortOrder &&
           a.RemoveOldAlarms == b.RemoveOldAlarms && a.RingLateMinutes == b.RingLateMinutes &&
           a.StartAtLogin == b.StartAtLogin && a.SyncAddress == b.SyncAddress && a.SyncUser == b.SyncUser &&
           a.SyncCalendar == b.SyncCalendar && a.SyncMinutes == b.SyncMinutes &&
           a.SyncFingerprint == b.SyncFingerprint && a.SyncPlainHttp == b.SyncPlainHttp;
}

} // namespace

// Lets a whole Settings value be a column of the test table. It must stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Settings)

class TestSettingsFile : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // The file is closed when f goes out of scope, so the content is on disk before the caller
    // loads it.
    void writeFile(const QByteArray &content)
    {
        QFile f(dir.filePath(".Settings.xml"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

private slots:
    // Runs before every test and every data row. The folder is shared, so a settings file left by
    // one would otherwise be read by the next.
    void init() { QFile::remove(dir.filePath(".Settings.xml")); }

    void defaultsWrittenInOrder()
    {
        const SettingsFileResult r = SaveSettingsFile(dir.path(), Settings{});
        QVERIFY2(r.ok, qPrintable(r.message));
        QFile f(dir.filePath(".Settings.xml"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.startsWith("<?xml version=\"1.0\"?>"));
        // Spaces and line breaks are dropped so that the check does not depend on indentation.
        QByteArray compact = text;
        compact.replace(" ", "").replace("\n", "");
        // The order matters more than the names, because loading goes by position. True is written
        // as -1 and false as 0, and empty texts still get their element, which keeps later values
        // in place.
        QVERIFY2(
            compact.contains("<Settings><MySettings><Language>0</Language><HideHints>0</HideHints>"
                             "<SaveAlarms>-1</SaveAlarms><SaveLog>0</SaveLog><WarnMe>-1</WarnMe>"
                             "<SortOrder>0</SortOrder><RemoveOldAlarms>0</RemoveOldAlarms>"
                             "<RingLateMinutes>60</RingLateMinutes><StartAtLogin>0</StartAtLogin>"
                             "<SyncAddress></SyncAddress><SyncUser></SyncUser><SyncCalendar></SyncCalendar>"
                             "<SyncMinutes>5</SyncMinutes><SyncFingerprint></SyncFingerprint>"
                             "<SyncPlainHttp>0</SyncPlainHttp></MySettings></Settings>"),
            text.constData());
    }

    void roundTrip()
    {
        QVERIFY(SaveSettingsFile(dir.path(), marked()).ok);
        Settings s;
        const SettingsFileResult r = LoadSettingsFile(dir.path(), s);
        QVERIFY(r.ok);
        QCOMPARE(r.logLines, QStringList{"° Settings loaded"});
        QVERIFY(same(s, marked()));
    }

    void saveReplacesOldFile()
    {
        writeFile("garbage that is much longer than any settings file would ever be, "
                  "so a file only partly overwritten would show its tail");
        QVERIFY(SaveSettingsFile(dir.path(), Settings{}).ok);
        // Starts from values unlike the defaults, so equality below proves that every field came
        // from the new file.
        Settings s = marked();
        QVERIFY(LoadSettingsFile(dir.path(), s).ok);
        QVERIFY(same(s, Settings{}));
    }

    void failedSaveKeepsOldFile()
    {
        QVERIFY(SaveSettingsFile(dir.path(), marked()).ok);
        // Without write permission on the folder, no file can be created or renamed in it.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        const SettingsFileResult r = SaveSettingsFile(dir.path(), Settings{});
        // Given back before any check, because a failed check leaves the function at once and the
        // folder would stay locked for the tests that follow.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (r.ok)
            QSKIP("the folder stayed writable (running as root?)");
        QVERIFY(!r.message.isEmpty());
        Settings s;
        QVERIFY(LoadSettingsFile(dir.path(), s).ok);
        QVERIFY(same(s, marked()));
    }

    void saveIntoMissingFolderFails()
    {
        // Missing parent folders are not created; the save reports failure with a message.
        const SettingsFileResult r = SaveSettingsFile(dir.filePath("no/such/folder"), Settings{});
        QVERIFY(!r.ok);
        QVERIFY(!r.message.isEmpty());
    }

    void missingFile()
    {
        Settings s = marked();
        const SettingsFileResult r = LoadSettingsFile(dir.path(), s);
        QVERIFY(!r.ok);
        QVERIFY(r.message.contains(".Settings.xml"));
        QCOMPARE(r.logLines, QStringList{"° Unable to open settings file"});
        // A load that finds no file must leave the caller's settings exactly as they were.
        QVERIFY(same(s, marked()));
    }

    void reading_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<Settings>("expected");

        const Settings m = marked();
        // Seven values leave the later settings as they were.
        Settings all = m;
        all.Language = 3;
        all.HideHints = true;
        all.SaveAlarms = false;
        all.SaveLog = true;
        all.WarnMe = false;
        all.SortOrder = 3;
        all.RemoveOldAlarms = true;
        QTest::newRow("every value read")
            << document(record({"3", "-1", "0", "1", "0", "3", "-1"})) << true << all;

        // An unchanged copy of the expected values: words and numbers must lead to the same
        // booleans.
        Settings words = all;
        QTest::newRow("truth words in any case, non-zero numbers")
            << document(record({"3", "TRUE", "false", "5", "False", "3", "tRuE"})) << true << words;

        // Zero in any spelling is false, such as 0.0 or -0e7, and any other number is true, such
        // as 2.5 or .5.
        QTest::newRow("any number: fractions and exponents")
            << document(record({"3", "2.5", "0.0", "1e3", "-0e7", "3", ".5"})) << true << all;
        // 1E-400 is too small for a double and would turn into 0 there, yet it must count as true.
        // The twenty nines do not fit into 64 bits.
        QTest::newRow("any number: more digits than 64 bits")
            << document(record({"3", "99999999999999999999", "-0.000", "1E-400", "0", "3", "-1"})) << true
            << all;

        QTest::newRow("renamed elements keep their order")
            << document("<Other><a>3</a><b>-1</b><c>0</c><d>1</d><e>0</e><f>3</f><g>-1</g></Other>") << true
            << all;

        // Only Language is applied, since the second value already fails. The good values behind
        // it are not looked at.
        Settings lang = m;
        lang.Language = 0;
        QTest::newRow("bad letter stops after Language")
            << document(record({"0", "x", "-1", "0", "-1", "0", "0"})) << false << lang;

        // The four booleans are the opposite of those in marked(), so it shows that they were
        // applied. SortOrder and RemoveOldAlarms keep their marked values.
        Settings upToSort = m;
        upToSort.Language = 1;
        upToSort.HideHints = false;
        upToSort.SaveAlarms = true;
        upToSort.SaveLog = false;
        upToSort.WarnMe = true;
        // The whole text must be a number; the leading 3 of 3a is not taken.
        QTest::newRow("integer with letters stops at SortOrder")
            << document(record({"1", "0", "-1", "0", "-1", "3a", "-1"})) << false << upToSort;
        // An empty element is not read as 0. It holds its place and fails there.
        QTest::newRow("empty element is not a value")
            << document(record({"1", "0", "-1", "0", "-1", "", "-1"})) << false << upToSort;
        QTest::newRow("sort mode out of range")
            << document(record({"1", "0", "-1", "0", "-1", "9", "-1"})) << false << upToSort;

        // 3 is accepted in the rows above and 4 is refused. As this is the first value, nothing at
        // all is applied.
        QTest::newRow("language out of range")
            << document(record({"4", "0", "-1", "0", "-1", "0", "0"})) << false << m;

        // The first seven values are required. With six, the load applies them and then reports
        // failure, so RemoveOldAlarms stays as it was.
        Settings six = m;
        six.Language = 1;
        six.HideHints = false;
        six.SaveAlarms = true;
        six.SaveLog = false;
        six.WarnMe = true;
        six.SortOrder = 0;
        QTest::newRow("six values apply six, then fail")
            << document(record({"1", "0", "-1", "0", "-1", "0"})) << false << six;

        Settings second = all;
        second.Language = 2;
        second.SortOrder = 5;
        // Records are applied in turn over the same settings, so the later one overwrites the
        // earlier.
        QTest::newRow("second MySettings wins") << document(record({"1", "0", "-1", "0", "-1", "0", "0"}) +
                                                            record({"2", "-1", "0", "1", "0", "5", "-1"}))
                                                << true << second;

        Settings firstThenFail = m;
        firstThenFail.Language = 1;
        firstThenFail.HideHints = false;
        firstThenFail.SaveAlarms = true;
        firstThenFail.SaveLog = false;
        firstThenFail.WarnMe = true;
        firstThenFail.SortOrder = 0;
        firstThenFail.RemoveOldAlarms = false;
        // The second record fails at its first value, after the first was applied in full. There
        // is no rollback.
        QTest::newRow("bad second MySettings keeps the first")
            << document(record({"1", "0", "-1", "0", "-1", "0", "0"}) + record({"zz"})) << false
            << firstThenFail;

        // The complete record comes before the broken tag, yet none of its values may be applied.
        // The XML has to be sound as a whole before the first value counts.
        QTest::newRow("malformed XML applies nothing")
            << QByteArray("<?xml version=\"1.0\"?><Settings>") +
                   record({"1", "0", "-1", "0", "-1", "0", "0"}) + "<Broken></Settings>"
            << false << m;
        // Here the file exists but has no content, which fails just like damaged XML.
        QTest::newRow("empty file") << QByteArray() << false << m;
        Settings nine = all;
        nine.RingLateMinutes = 0;
        QTest::newRow("eighth value: the late limit, 0 never late")
            << document(record({"3", "-1", "0", "1", "0", "3", "-1", "0"})) << true << nine;
        // The row above holds its own copy, so the variable can be changed for the next one. 1440
        // minutes, a full day, is the highest late limit accepted.
        nine.RingLateMinutes = 1440;
        nine.StartAtLogin = false;
        QTest::newRow("ninth value: start at login")
            << document(record({"3", "-1", "0", "1", "0", "3", "-1", "1440", "0"})) << true << nine;
        Settings synced = nine;
        synced.SyncAddress = QStringLiteral("http://127.0.0.1:5232/");
        synced.SyncUser = QStringLiteral("ann");
        synced.SyncCalendar = QStringLiteral("http://127.0.0.1:5232/ann/b/");
        synced.SyncMinutes = 1;
        synced.SyncFingerprint = QStringLiteral("01:02");
        synced.SyncPlainHttp = true;
        // All fifteen values in file order. The rows below replace single entries by index: 9 is
        // the sync address and 12 the sync minutes.
        const QList<QByteArray> syncValues = {"3",   "-1",
                                              "0",   "1",
                                              "0",   "3",
                                              "-1",  "1440",
                                              "0",   "http://127.0.0.1:5232/",
                                              "ann", "http://127.0.0.1:5232/ann/b/",
                                              "1",   "01:02",
                                              "-1"};
        QTest::newRow("calendar sync values") << document(record(syncValues)) << true << synced;
        QTest::newRow("values after the fifteenth are ignored")
            << document(record(syncValues + QList<QByteArray>{"junk"})) << true << synced;
        // The address is taken as plain text, so even this word is accepted. The settings after it
        // keep their marked values, because everything past the seventh value is optional.
        Settings syncAddressOnly = nine;
        syncAddressOnly.SyncAddress = QStringLiteral("junk");
        QTest::newRow("a tenth value alone: the sync address")
            << document(record({"3", "-1", "0", "1", "0", "3", "-1", "1440", "0", "junk"})) << true
            << syncAddressOnly;
        // What is left when the thirteenth value fails: address, user and calendar are new, while
        // minutes, fingerprint and the plain HTTP choice stay as marked.
        Settings syncTextsOnly = synced;
        syncTextsOnly.SyncMinutes = m.SyncMinutes;
        syncTextsOnly.SyncFingerprint = m.SyncFingerprint;
        syncTextsOnly.SyncPlainHttp = m.SyncPlainHttp;
        // 0 lies just below the 1 accepted above, 1441 is one more than the minutes of a day, and
        // the last is no number.
        for (const char *minutes : {"0", "1441", "five"}) {
            QList<QByteArray> v = syncValues;
            v[12] = minutes;
            QTest::addRow("sync minutes %s stop after the calendar", minutes)
                << document(record(v)) << false << syncTextsOnly;
        }
        QList<QByteArray> longAddress = syncValues;
        // The address is the tenth value, so refusing these 2001 characters leaves the nine before
        // it applied.
        longAddress[9] = QByteArray(2001, 'a');
        QTest::newRow("a sync address past the limit stops after start at login")
            << document(record(longAddress)) << false << nine;
        // One minute more than the 1440 accepted above. An optional value that is present must
        // still be valid, otherwise the load fails.
        QTest::newRow("late limit above a day stops after the seven")
            << document(record({"3", "-1", "0", "1", "0", "3", "-1", "1441", "0"})) << false << all;
        QTest::newRow("negative late limit stops after the seven")
            << document(record({"3", "-1", "0", "1", "0", "3", "-1", "-5", "0"})) << false << all;
        QTest::newRow("late limit that is no number stops after the seven")
            << document(record({"3", "-1", "0", "1", "0", "3", "-1", "junk"})) << false << all;
        // The late limit of 30 is already applied when the ninth value fails, and StartAtLogin
        // keeps its marked value.
        Settings lateOnly = all;
        lateOnly.RingLateMinutes = 30;
        QTest::newRow("start at login that is no boolean stops after the late limit")
            << document(record({"3", "-1", "0", "1", "0", "3", "-1", "30", "maybe"})) << false << lateOnly;
    }

    void reading()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, ok);
        QFETCH(Settings, expected);
        writeFile(content);
        Settings s = marked();
        const SettingsFileResult r = LoadSettingsFile(dir.path(), s);
        QCOMPARE(r.ok, ok);
        // The message is empty exactly when the load succeeded.
        QCOMPARE(r.message.isEmpty(), ok);
        QCOMPARE(r.logLines, QStringList{ok ? QStringLiteral("° Settings loaded")
                                            : QStringLiteral("° Unable to open settings file")});
        // Compared one by one, so that a failure points at the setting; same() would only say that
        // something differs.
        QCOMPARE(s.Language, expected.Language);
        QCOMPARE(s.HideHints, expected.HideHints);
        QCOMPARE(s.SaveAlarms, expected.SaveAlarms);
        QCOMPARE(s.SaveLog, expected.SaveLog);
        QCOMPARE(s.WarnMe, expected.WarnMe);
        QCOMPARE(s.SortOrder, expected.SortOrder);
        QCOMPARE(s.RemoveOldAlarms, expected.RemoveOldAlarms);
        QCOMPARE(s.RingLateMinutes, expected.RingLateMinutes);
        QCOMPARE(s.StartAtLogin, expected.StartAtLogin);
        QCOMPARE(s.SyncAddress, expected.SyncAddress);
        QCOMPARE(s.SyncUser, expected.SyncUser);
        QCOMPARE(s.SyncCalendar, expected.SyncCalendar);
        QCOMPARE(s.SyncMinutes, expected.SyncMinutes);
        QCOMPARE(s.SyncFingerprint, expected.SyncFingerprint);
        QCOMPARE(s.SyncPlainHttp, expected.SyncPlainHttp);
    }

    void quietReadForStartUp_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("lateMinutes");
        // Empty content means that no file is written at all, unlike the empty file in the reading
        // rows.
        QTest::newRow("no file: the default") << QByteArray() << 60;
        QTest::newRow("seven values: the default")
            << document(record({"0", "0", "-1", "0", "-1", "0", "0"})) << 60;
        QTest::newRow("eight values") << document(record({"0", "0", "-1", "0", "-1", "0", "0", "5"})) << 5;
        // The load stops at x, the second value, so the 5 in eighth place is never reached and the
        // default of 60 remains.
        QTest::newRow("damaged before it: the default")
            << document(record({"0", "x", "-1", "0", "-1", "0", "0", "5"})) << 60;
        QTest::newRow("malformed XML: the default") << QByteArray("<Settings><MySettings><a>0</a>") << 60;
    }
    void quietReadForStartUp()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, lateMinutes);
        if (!content.isEmpty())
            writeFile(content);
        // Names starting with a dot count as hidden on Unix, so the listing needs the Hidden flag
        // to find the copies.
        const auto copies = [this] {
            return QDir(dir.path())
                .entryList({QStringLiteral(".Settings.damaged-*")}, QDir::Hidden | QDir::Files);
        };
        // Compared with a list taken beforehand and not with an empty one, because init() removes
        // only the settings file and copies from earlier tests may still be there.
        const QStringList before = copies();
        QCOMPARE(PeekSettingsFile(dir.path()).RingLateMinutes, lateMinutes);
        // Keeping a copy of a damaged file is the first show's business, once.
        QCOMPARE(copies(), before);
    }

    void badValueMessageNamesTheText()
    {
        // The accepted words are true and false. The message has to quote the refused text, so
        // that the user can find it in the file.
        writeFile(document(record({"0", "yes", "-1", "0", "-1", "0", "0"})));
        Settings s;
        const SettingsFileResult r = LoadSettingsFile(dir.path(), s);
        QVERIFY(!r.ok);
        QVERIFY2(r.message.contains("\"yes\""), qPrintable(r.message));
    }
};

// Nothing here needs widgets, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settingsfile.moc"
