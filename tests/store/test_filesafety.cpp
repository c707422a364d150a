// What the manager writes must never cost what is already on disk: a full disk
// leaves every file as it was and says why, a link planted at one of the
// folder's names is replaced rather than written through, and a damaged alarms
// file is never overwritten before an untouched copy of it exists.
#include "support/alarmfields.h"
#include "support/filesizelimit.h"
#include "widgets/prompter.h"
#include "window/mainform.h"

#include "domain/calendar.h"
#include "domain/clock.h"
#include "store/alarmsfile.h"
#include "store/filewrite.h"
#include "store/keptcopy.h"
#include "store/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

// The frozen time that init() gives the clock. Names of kept copies are built from it, here
// 20261215-090000, so changing it means changing the file names spelled out in the tests below.
const Moment kNow = EncodeMoment(2026, 12, 15, 9, 0);
// The platform's own wording for a full disk, looked for inside each writer's error text. It is
// asked for rather than typed in, since the wording belongs to the system.
const QString kNoSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));

// A file that can't be opened gives the same empty result as an empty file, so a check proves
// something only when it compares with bytes that are not empty.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The flush pushes Qt's buffer to the system, so a write the disk refuses is part of the result
// rather than passing unnoticed when the QFile is destroyed.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && f.flush();
}

// Every name in the folder with its bytes (links as "-> target").
QMap<QString, QByteArray> snapshot(const QString &dir)
{
    QMap<QString, QByteArray> out;
    // Hidden is needed because kept copies start with a dot, and System because Qt leaves links to
    // missing targets out of the list without it. A link is recorded by its target and not read
    // through, so a link swapped for a file with the same bytes still counts as a change.
    // Subfolders are listed but not entered.
    for (const QFileInfo &fi :
         QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        out.insert(fi.fileName(),
                   fi.isSymLink() ? "-> " + QFile::encodeName(fi.symLinkTarget()) : readFile(fi.filePath()));
    return out;
}

// Gives sizes instead of contents, to keep failure messages short when a snapshot holds a large
// filler or a damaged file.
QString describe(const QMap<QString, QByteArray> &files)
{
    QStringList out;
    for (auto it = files.begin(); it != files.end(); ++it)
        out << QStringLiteral("%1 (%2 bytes)").arg(it.key()).arg(it.value().size());
    return out.join(QStringLiteral(", "));
}

QByteArray element(const QByteArray &name, const QByteArray &value)
{
    return "<" + name + ">" + value + "</" + name + ">";
}

// The active parameter is how a caller damages a record: "-1" is the readable form, and
// damagedAlarms() passes "yes" to stop the reader at that field.
QByteArray alarmRecord(const QByteArray &title, const QByteArray &active = "-1")
{
    // Paired by position with kAlarmFieldNames, so a value added, dropped or moved here has to
    // match the order of that list. There must not be more values than names, or the lookup in the
    // loop runs past the end.
    const QList<QByteArray> values = {title,
                                      "Gong",
                                      "20-12-26 08:00:00",
                                      active,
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
    QByteArray out = "<MyAlarm ID=\"0\">";
    for (qsizetype i = 0; i < values.size(); ++i)
        out += element(kAlarmFieldNames.at(i).toLatin1(), values[i]);
    return out + "</MyAlarm>";
}

// One readable alarm, one that stops the reader, then `after` more that only
// the file itself holds.
QByteArray damagedAlarms(int after)
{
    // With after = 3 the file has five records, of which loading yields just the first. The tests
    // rely on that count of one readable alarm.
    QByteArray records = alarmRecord("readable") + alarmRecord("damaged", "yes");
    for (int i = 0; i < after; ++i)
        records += alarmRecord("only on disk " + QByteArray::number(i));
    return "<?xml version=\"1.0\"?>\n<Alarms>" + records + "</Alarms>\n";
}

// "maybe" stops the reader at the second value, so Language is read and nothing after HideHints
// is.
const QByteArray kDamagedSettings = "<?xml version=\"1.0\"?>\n<Settings><MySettings><Language>0</Language>"
                                    "<HideHints>maybe</HideHints></MySettings></Settings>\n";

// Starts on 20 December at 8:00, five days after kNow, and next rings on the 21st, so the alarm is
// not yet due while a test runs the manager. The title tells an old version from a new one.
TAlarm makeAlarm(const QString &title)
{
    const Moment start = EncodeMoment(2026, 12, 20, 8);
    return TAlarm({.title = title,
                   .soundString = QStringLiteral("Gong"),
                   .dateStart = start,
                   .active = true,
                   .sound = 9,
                   .effect = 0,
                   .nextDateTime = AddDays(start, 1),
                   .frequencyComboBoxIndex = 2,
                   .alarmDuration = 60,
                   .fadingDuration = 1000,
                   .comment = QStringLiteral("Note:"),
                   .customFrequency = TCustomFrequency{},
                   .dayNumber = 20});
}

// A small file system of its own, so that it can really fill up.
class SmallDisk
{
public:
    // Mounts a tmpfs over the temporary folder, which needs mount rights. Failure does not throw:
    // mounted() stays false and error() holds the reason, so a test has to check before using the
    // folder.
    explicit SmallDisk(const char *options = "size=256k,mode=0755")
    {
        if (!m_dir.isValid()) {
            m_error = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray path = QFile::encodeName(m_dir.path());
        if (::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options) != 0) {
            // errno is read directly after the failed mount, before another call can change it.
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mounted = true;
    }
    // Runs before m_dir is destroyed, which matters because a folder can't be removed while
    // something is mounted on it. MNT_DETACH lets the unmount go through even if a file on the
    // disk is still open.
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    QString error() const { return m_error; }
    // Ends in a slash because the store functions and the tests append file names directly to the
    // folder.
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString fillerPath() const { return folder() + QStringLiteral("filler"); }

    // Writes a file until the disk refuses another byte.
    bool fill() const
    {
        const QByteArray path = QFile::encodeName(fillerPath());
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        static const char block[4096] = {};
        while (::write(fd, block, sizeof block) > 0) {
        }
        // Single bytes use up whatever room was too small for a whole block, so afterwards not
        // even a tiny file's data fits.
        while (::write(fd, block, 1) > 0) {
        }
        // Saved before close(), which may change errno. A loop that ended for another reason than
        // a full disk makes fill() return false, and the test stops there.
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }
    // Deleting the filler gives the space back in the middle of a run, while the other files on
    // the disk stay.
    bool free() const { return QFile::remove(fillerPath()); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_error;
};

// A macro because QSKIP returns from the function it is expanded in; inside a helper it would
// leave just the helper and the test would carry on. The do-while makes it one statement, so it
// can be the body of an if without braces.
#define REQUIRE_SMALL_DISK(disk)                                                                             \
    do {                                                                                                     \
        if (!(disk).mounted())                                                                               \
            QSKIP(                                                                                           \
                qPrintable(QStringLiteral("cannot mount a small tmpfs to fill up (%1); run as root to test " \
                                          "a full disk")                                                     \
                               .arg((disk).error())));                                                       \
    } while (false)

enum class Writer { AlarmsWorkingCopy, Settings, AlarmsKeptCopy, SettingsKeptCopy, Log, Commit };

// What ok means depends on the writer: for the kept copies it says that a copy was made, not that
// the damaged file loaded.
struct Outcome {
    bool ok = true;
    QString error;
};

// Runs the manager from start to close in `appDir` and returns the messages it showed.
QStringList runManager(const QString &appDir, const std::function<void(TMainForm &)> &during = {})
{
    // Drops messages left over from earlier, so the result belongs to this run. If `during` takes
    // the messages itself, the result holds just those shown after that point.
    Prompter::takeShown();
    {
        // The form lives in its own block so that it is destroyed before the messages are
        // collected; anything shown while it shuts down is therefore included.
        TMainForm form(appDir);
        form.show();
        if (during)
            during(form);
        // A refused close returns a message of its own, so a caller that expects an empty list
        // fails instead of passing by accident.
        if (!form.close())
            return {QStringLiteral("the window did not close")};
    }
    return Prompter::takeShown();
}

// Each case overwrites both fields of the result, turning the different result types into one yes
// or no and one text that the tests can check alike.
Outcome runWriter(Writer writer, const QString &appDir)
{
    Outcome out;
    switch (writer) {
    case Writer::AlarmsWorkingCopy: {
        const AlarmsFileResult r = SaveAlarmsFile(appDir, {makeAlarm("new")});
        out = {r.ok, r.message};
        break;
    }
    case Writer::Settings: {
        Settings s;
        s.SortOrder = 4;
        const SettingsFileResult r = SaveSettingsFile(appDir, s);
        out = {r.ok, r.message};
        break;
    }
    case Writer::AlarmsKeptCopy: {
        AlarmList alarms;
        // Loading is what creates the kept copy, so the damaged file written by prepare() is the
        // trigger. Success is judged by the path of the copy, and the reason for a failure is
        // searched for in the log lines.
        const AlarmsFileResult r = LoadAlarmsFile(appDir, alarms, kNow);
        out = {!r.keptCopyPath.isEmpty(), r.logLines.join(QLatin1Char('\n'))};
        break;
    }
    case Writer::SettingsKeptCopy: {
        Settings s;
        const SettingsFileResult r = LoadSettingsFile(appDir, s);
        out = {!r.keptCopyPath.isEmpty(), r.keptCopyError};
        break;
    }
    case Writer::Log: {
        // The log is reached through a whole run of the manager, so success here means that the
        // run showed no message at all.
        const QStringList shown = runManager(appDir);
        out = {shown.isEmpty(), shown.join(QLatin1Char('\n'))};
        break;
    }
    case Writer::Commit: {
        const AlarmsFileResult r = CommitAlarmsFile(appDir);
        out = {r.ok, r.message};
        break;
    }
    }
    return out;
}

// The files each writer meets: a previous version of what it writes.
void prepare(Writer writer, const QString &appDir)
{
    // WarnMe is off so that closing the window asks no question; a question would count as a shown
    // message and make the log writer look as if it had failed.
    Settings quiet;
    quiet.WarnMe = false;
    switch (writer) {
    case Writer::AlarmsWorkingCopy:
    case Writer::Commit:
        // QVERIFY expands to a plain return on failure, which is why this helper returns void.
        QVERIFY(SaveAlarmsFile(appDir, {makeAlarm("old")}).ok);
        break;
    case Writer::Settings:
        QVERIFY(SaveSettingsFile(appDir, quiet).ok);
        break;
    case Writer::AlarmsKeptCopy:
        QVERIFY(writeFile(appDir + kAlarmsFileName, damagedAlarms(3)));
        break;
    case Writer::SettingsKeptCopy:
        QVERIFY(writeFile(appDir + QLatin1String(SettingsFileName), kDamagedSettings));
        break;
    case Writer::Log:
        // SaveLog makes the manager write the log this case is about, while SaveAlarms is off so
        // that saving alarms does not get mixed into the outcome.
        quiet.SaveLog = true;
        quiet.SaveAlarms = false;
        QVERIFY(SaveSettingsFile(appDir, quiet).ok);
        QVERIFY(SaveAlarmsFile(appDir, {makeAlarm("old")}).ok && CommitAlarmsFile(appDir).ok);
        QVERIFY(writeFile(appDir + QStringLiteral("Log.txt"), "° the previous run's log\n"));
        break;
    }
}

} // namespace

class TestFileSafety : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so rows do not
    // inherit one another's clock or prompter state.
    void init()
    {
        Prompter::setTesting(true);
        Clock::setSource([] { return kNow; });
    }
    void cleanup()
    {
        Clock::setSource({});
        Prompter::setTesting(false);
    }

    void fullDiskKeepsEveryFile_data();
    void fullDiskKeepsEveryFile();
    void plantedLinkIsNotFollowed_data();
    void plantedLinkIsNotFollowed();
    void keptCopyNeverUsesAnExistingName();
    void damagedAlarmsFileWaitsForItsCopy_data();
    void damagedAlarmsFileWaitsForItsCopy();
    void damagedSettingsFileWaitsForItsCopy();
    void failedCommitSaysWhy();
};

// Commit has no row here; its failure is covered by failedCommitSaysWhy().
void TestFileSafety::fullDiskKeepsEveryFile_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::newRow("alarms working copy") << Writer::AlarmsWorkingCopy;
    QTest::newRow("settings file") << Writer::Settings;
    QTest::newRow("kept copy of a damaged alarms file") << Writer::AlarmsKeptCopy;
    QTest::newRow("kept copy of a damaged settings file") << Writer::SettingsKeptCopy;
    QTest::newRow("log file at shutdown") << Writer::Log;
}

void TestFileSafety::fullDiskKeepsEveryFile()
{
    QFETCH(Writer, writer);
    SmallDisk disk;
    REQUIRE_SMALL_DISK(disk);
    prepare(writer, disk.folder());
    // The disk is filled after prepare(), which needs room for the earlier versions, and before
    // the snapshot, so that the filler appears on both sides of the comparison.
    QVERIFY(disk.fill());
    const auto before = snapshot(disk.folder());

    const Outcome out = runWriter(writer, disk.folder());

    QVERIFY(!out.ok);
    QVERIFY2(out.error.contains(kNoSpace), qPrintable(out.error));
    const auto after = snapshot(disk.folder());
    // Comparing the whole folder also catches a half-written temporary file left behind, not just
    // a change to the file being written.
    QVERIFY2(after == before, qPrintable(describe(before) + " became " + describe(after)));
}

void TestFileSafety::plantedLinkIsNotFollowed_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dangling");
    // In the plain rows the target exists and must keep its bytes. In the dangling rows it does
    // not, and writing through the link would show up as a newly created file.
    QTest::newRow("alarms working copy")
        << Writer::AlarmsWorkingCopy << QString(kAlarmsTempFileName) << false;
    QTest::newRow("alarms working copy, dangling link")
        << Writer::AlarmsWorkingCopy << QString(kAlarmsTempFileName) << true;
    QTest::newRow("committed alarms file") << Writer::Commit << QString(kAlarmsFileName) << false;
    QTest::newRow("settings file") << Writer::Settings << QString(QLatin1String(SettingsFileName)) << false;
    QTest::newRow("settings file, dangling link")
        << Writer::Settings << QString(QLatin1String(SettingsFileName)) << true;
    QTest::newRow("log file") << Writer::Log << QStringLiteral("Log.txt") << false;
    QTest::newRow("log file, dangling link") << Writer::Log << QStringLiteral("Log.txt") << true;
    // The name is the one a copy made at kNow would take first, so the link stands exactly where
    // the writer wants to create its file.
    QTest::newRow("kept copy of the alarms file")
        << Writer::AlarmsKeptCopy << QStringLiteral(".MyAlarms.damaged-20261215-090000.xml") << false;
    QTest::newRow("kept copy of the alarms file, dangling link")
        << Writer::AlarmsKeptCopy << QStringLiteral(".MyAlarms.damaged-20261215-090000.xml") << true;
    QTest::newRow("kept copy of the settings file, dangling link")
        << Writer::SettingsKeptCopy << QStringLiteral(".Settings.damaged-20261215-090000.xml") << true;
}

void TestFileSafety::plantedLinkIsNotFollowed()
{
    QFETCH(Writer, writer);
    QFETCH(QString, name);
    QFETCH(bool, dangling);
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    QVERIFY(folder.isValid() && elsewhere.isValid());
    const QString appDir = folder.path() + QLatin1Char('/');
    prepare(writer, appDir);
    // Makes room for the link, since QFile::link does not replace an existing file. The result
    // goes unchecked because some rows have nothing there: prepare() leaves Commit with a working
    // copy but no alarms file yet.
    QFile::remove(appDir + name);
    const QString victim = elsewhere.filePath(QStringLiteral("precious"));
    if (!dangling)
        QVERIFY(writeFile(victim, "precious"));
    QVERIFY(QFile::link(victim, appDir + name));

    const Outcome out = runWriter(writer, appDir);

    // The link must not stop the writer either: the write has to succeed as well as leave the
    // target alone.
    QVERIFY2(out.ok, qPrintable(out.error));
    if (dangling)
        QVERIFY2(!QFileInfo::exists(victim), "a file was created through the link");
    else
        QCOMPARE(readFile(victim), QByteArray("precious"));
    // Listing the folder also catches a stray file created beside the target under another name.
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden),
             dangling ? QStringList() : QStringList{QStringLiteral("precious")});
    const bool keptCopy = writer == Writer::AlarmsKeptCopy || writer == Writer::SettingsKeptCopy;
    // A kept copy takes another name; every other name is the folder's own file again.
    QCOMPARE(QFileInfo(appDir + name).isSymLink(), keptCopy);
}

void TestFileSafety::keptCopyNeverUsesAnExistingName()
{
    QTemporaryDir folder;
    const QString appDir = folder.path() + QLatin1Char('/');
    const QString first = appDir + QStringLiteral(".MyAlarms.damaged-20261215-090000.xml");
    QVERIFY(writeFile(first, "an earlier copy"));
    // A taken name has a result of its own, apart from Failed, which lets a caller try the next
    // name instead of giving up.
    QCOMPARE(CreateNewFile(first, "new", nullptr), NewFileResult::NameTaken);
    QCOMPARE(readFile(first), QByteArray("an earlier copy"));
    QString error;
    // The parent folder is missing, so this fails for a reason other than a taken name and must
    // supply an error text.
    QCOMPARE(CreateNewFile(appDir + QStringLiteral("no/such/folder"), "new", &error), NewFileResult::Failed);
    QVERIFY(!error.isEmpty());
    // The first name for this moment is already on disk, so the copy gets "-2" before the
    // extension. The return value is a bare file name, to be joined to the folder.
    const QString name = KeepUnreadableCopy(appDir, QStringLiteral(".MyAlarms"), "damaged", kNow, &error);
    QCOMPARE(name, QStringLiteral(".MyAlarms.damaged-20261215-090000-2.xml"));
    QCOMPARE(readFile(appDir + name), QByteArray("damaged"));
}

void TestFileSafety::damagedAlarmsFileWaitsForItsCopy_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("copy beyond the file size limit") << false;
    QTest::newRow("disk full at start, space freed before the save") << true;
}

void TestFileSafety::damagedAlarmsFileWaitsForItsCopy()
{
    QFETCH(bool, fullDisk);
    SmallDisk disk;
    QTemporaryDir plain;
    // The disk object exists for both rows, but only the full-disk row depends on the mount;
    // without mount rights the other row still runs.
    if (fullDisk)
        REQUIRE_SMALL_DISK(disk);
    const QString appDir = fullDisk ? disk.folder() : plain.path() + QLatin1Char('/');
    // Large enough that its copy is past the limit; what was read fits under it.
    const QByteArray damaged = damagedAlarms(40);
    // Ties the 42 records to the limit used below. If the file shrank under 16384 bytes, its copy
    // would succeed and the first row would test nothing.
    QVERIFY(damaged.size() > 16384);
    QVERIFY(writeFile(appDir + kAlarmsFileName, damaged));
    Settings quiet;
    quiet.WarnMe = false;
    QVERIFY(SaveSettingsFile(appDir, quiet).ok);

    std::unique_ptr<FileSizeLimit> limit;
    // Both obstacles come after the files are written, as they would stop the setup too. The full
    // disk is relieved during the run, whereas the size limit lasts until the window has closed.
    if (fullDisk) {
        QVERIFY(disk.fill());
    } else {
        limit = std::make_unique<FileSizeLimit>(16384);
        QVERIFY(limit->ok());
    }
    QStringList log;
    QStringList shownAtStart;
    const QStringList shown = runManager(appDir, [&](TMainForm &form) {
        // Taking the messages here separates those of the start from those of the close, which end
        // up in `shown`.
        shownAtStart = Prompter::takeShown();
        log = form.logLines();
        // What was read stays in use.
        QCOMPARE(form.alarms().size(), 1);
        QCOMPARE(form.alarms().first().Title(), QStringLiteral("readable"));
        // The copy has failed at the start by now; with the space back, the save at close can make
        // it first and then write the alarms.
        if (fullDisk)
            QVERIFY(disk.free());
    });
    limit.reset();

    QCOMPARE(shownAtStart.size(), 1);
    QVERIFY2(shownAtStart.first().contains(QStringLiteral("will not be saved")),
             qPrintable(shownAtStart.first()));
    QVERIFY2(log.filter(QStringLiteral("will not be saved")).size() == 1, qPrintable(log.join('\n')));
    // The file's bytes are still in the folder, as the file itself or as its copy.
    const auto files = snapshot(appDir);
    QVERIFY2(std::find(files.begin(), files.end(), damaged) != files.end(), qPrintable(describe(files)));
    if (fullDisk) {
        // Once the copy could be made, saving went on as usual.
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join('\n')));
        // Exactly one holds the damaged bytes: the kept copy. Two would mean that the alarms file
        // had not been replaced.
        QCOMPARE(std::count(files.begin(), files.end(), damaged), 1);
        AlarmList alarms;
        QVERIFY(LoadAlarmsFile(appDir, alarms, kNow).ok);
        // The new file has just the alarm that was read. The damaged record and the 40 after it
        // live on in the copy alone.
        QCOMPARE(alarms.size(), 1);
    } else {
        // Never saved: the damaged file is as it was, and nothing waits to replace it.
        QCOMPARE(readFile(appDir + kAlarmsFileName), damaged);
        QVERIFY(!QFileInfo::exists(appDir + kAlarmsTempFileName));
        // The user is told again at close, besides the warning at the start, since this is when
        // the changes are really lost.
        QVERIFY2(shown.filter(QStringLiteral("will not be saved")).size() == 1, qPrintable(shown.join('\n')));
    }
}

void TestFileSafety::damagedSettingsFileWaitsForItsCopy()
{
    QTemporaryDir folder;
    const QString appDir = folder.path() + QLatin1Char('/');
    // Read up to its second value; what follows, past the size limit, only the file holds.
    const QByteArray damaged = "<?xml version=\"1.0\"?>\n<Settings><MySettings><Language>0</Language>"
                               "<HideHints>maybe</HideHints><!--" +
                               QByteArray(20000, 'k') + "--></MySettings></Settings>\n";
    // The 20000 bytes of padding alone exceed the limit of 16384, so copying this file must fail.
    QVERIFY(writeFile(appDir + QLatin1String(SettingsFileName), damaged));
    // The alarms are healthy and committed, so the warnings counted below come from the settings
    // file.
    QVERIFY(SaveAlarmsFile(appDir, {makeAlarm("A")}).ok && CommitAlarmsFile(appDir).ok);
    QStringList shown;
    QStringList log;
    {
        // Stays in force through start and close, so the copy can't succeed at either point.
        FileSizeLimit limit(16384);
        QVERIFY(limit.ok());
        shown = runManager(appDir, [&](TMainForm &form) {
            log = form.logLines();
            // The question at close: the file was not read as far as "Warn me".
            Prompter::queueAnswer(QMessageBox::Ok);
        });
    }
    QCOMPARE(readFile(appDir + QLatin1String(SettingsFileName)), damaged);
    QVERIFY2(log.filter(QStringLiteral("will not be saved")).size() == 1, qPrintable(log.join('\n')));
    // Nothing is taken from the prompter halfway here, so this list covers the whole run, whereas
    // the log was read before the close and has the line once.
    QVERIFY2(shown.filter(QStringLiteral("will not be saved")).size() == 2, qPrintable(shown.join('\n')));
}

void TestFileSafety::failedCommitSaysWhy()
{
    QTemporaryDir folder;
    const QString appDir = folder.path() + QLatin1Char('/');
    // A folder that is not empty sits where the alarms file belongs. A file can't be renamed over
    // it, even by root, so the commit fails without any special rights or a full disk.
    QVERIFY(QDir(appDir).mkdir(kAlarmsFileName));
    QVERIFY(writeFile(appDir + kAlarmsFileName + QStringLiteral("/inside"), "x"));
    // Still succeeds, because the working copy has a name of its own; the failure is left to the
    // commit.
    QVERIFY(SaveAlarmsFile(appDir, {makeAlarm("A")}).ok);
    const AlarmsFileResult r = CommitAlarmsFile(appDir);
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    // The system's reason comes first, then a carriage return and the fixed sentence, so the exact
    // layout of the message is part of what is tested.
    QCOMPARE(r.message, r.error + QStringLiteral("\rImpossible to save alarms!"));
}

// The tests open real windows, so they need the application object this macro creates. The moc
// include below it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestFileSafety)
#include "test_filesafety.moc"
