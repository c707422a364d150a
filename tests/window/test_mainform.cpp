/*
 * Drives a real TMainForm against a temporary application folder under a clock the tests control.
 * Each test writes alarms and settings files first, then builds the window, which loads the alarms
 * as it is constructed and the settings when it is first shown. Menu actions, header clicks,
 * buttons or commands follow, and the results are read from the rows, the log lines, the recorded
 * message boxes and the files. Two alarm files matter throughout: changes go to the working copy,
 * .MyAlarmsTemp.xml, and closing commits it to .MyAlarms.xml. Answers to message boxes have to be
 * queued before the step that asks.
 */
#include "widgets/prompter.h"
#include "window/application.h"
#include "window/mainform.h"
#include "windowfixture.h"

#include "domain/calendar.h"
#include "domain/clock.h"
#include "domain/datetimetext.h"
#include "store/alarmsfile.h"
#include "store/settingsfile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include <memory>
#include <stdexcept>

namespace
{

// With the time left out the moment is midnight, so at(2024, 4, 1) is 1-4-24 00:00:00.
Moment at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return EncodeMoment(y, mo, d, h, mi, s);
}

// "Now" for every test: 15 March 2024, 12:00:00.
const Moment Now = at(2024, 3, 15, 12);

// The numbers are positions in the frequency combo box, because alarm() stores them as
// frequencyComboBoxIndex.
enum Frequency { Once = 0, Daily = 2 };

// Builds an alarm where only the fields under test vary. The duration is in seconds: 65 makes an
// alarm of one minute and five seconds. Nothing here looks at the clock, so a start before Now
// gives a past alarm that the form has to deal with when it loads.
TAlarm alarm(const QString &title, Moment start, int frequency = Once, bool active = true, int duration = 10)
{
    // A Moment counts in days, so adding 1.0 puts the next ring of a daily alarm exactly 24 hours
    // after its start. A one-time alarm gets its own start as the next moment.
    return TAlarm({.title = title,
                   .soundString = QStringLiteral("Ape"),
                   .dateStart = start,
                   .active = active,
                   .sound = 1,
                   .effect = 0,
                   .nextDateTime = start + (frequency == Daily ? 1.0 : 0.0),
                   .frequencyComboBoxIndex = frequency,
                   .alarmDuration = duration,
                   .fadingDuration = 1000,
                   .comment = QStringLiteral("Note:"),
                   .customFrequency = TCustomFrequency{},
                   .dayNumber = quint16(DecodeMoment(start).day)});
}

// Throws out of an event handler on a User event and passes other events on. It stands for program
// code that fails while the application delivers an event to it.
class ThrowOnEvent : public QObject
{
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("disk on fire");
        return QObject::event(e);
    }
};

} // namespace

// Qt Test runs the private slots as tests and feeds a slot from its namesake ending in _data, one
// run per row. The form belongs to the fixture, and these helpers look its children up by object
// name, so renaming a widget or action in the form breaks tests here.
class TestMainForm : public QObject, private WindowFixture
{
    Q_OBJECT

    QString path(const char *name) const { return appDir() + QLatin1String(name); }

    // Enough for tests that only need the alarms: loading them, catching them up and arming the
    // launcher happen in the constructor. The settings are not read until the window is shown. On
    // a second call the new form is built before the old one is destroyed.
    TMainForm *open()
    {
        form = std::make_unique<TMainForm>(appDir());
        return form.get();
    }
    // Showing for the first time reads the settings file, so tests that depend on a setting must
    // have written it before this call.
    TMainForm *openAndShow()
    {
        open()->show();
        return form.get();
    }

    // Whether the launcher sleeps until an alarm's start (nothing is armed with none switched on).
    bool armed() const { return form->findChild<Launcher *>()->armedAt().has_value(); }
    // Gives null for an unknown name, and the callers use the result unchecked, so a misspelt name
    // crashes the test instead of failing it.
    QAction *action(const char *name) const { return form->findChild<QAction *>(QLatin1String(name)); }
    // Clicks the middle of a column header as a user would, so the header's own signal path is
    // tested. The position has to be in viewport coordinates, because the viewport is the widget
    // that receives the mouse event.
    void clickHeader(int section)
    {
        QHeaderView *header = list()->header();
        const QPoint pos(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                         header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, pos);
    }

private slots:
    // Runs before each test and again before each data row, so rows share neither files nor a
    // moved clock with one another.
    void init() { setUp(Now); }
    void cleanup() { tearDown(); }

    // Checks the window as built and never shown, with an empty folder: the narrow width, nothing
    // armed, and the widgets that other code finds by name.
    void windowLayout()
    {
        open();
        QCOMPARE(form->windowTitle(), QStringLiteral("Brevimo"));
        QCOMPARE(form->width(), TMainForm::ClosedWidth);
        QVERIFY(!form->windowIcon().isNull());
        QVERIFY(!armed());
        auto *date = form->findChild<QDateEdit *>(QStringLiteral("alarmDateEdit"));
        QVERIFY(date && date->calendarPopup());
        QCOMPARE(date->displayFormat(), QStringLiteral("d-M-yy"));
        // The editor panel lies beyond the narrow window and inside the wide one.
        auto *panel = form->findChild<QWidget *>(QStringLiteral("editalarmGroupBox"));
        // The panel's own geometry is relative to its parent, so its corner is mapped to the
        // window before it is compared with the window widths.
        const QRect inWindow(panel->mapTo(form.get(), QPoint(0, 0)), panel->size());
        QVERIFY(inWindow.x() >= TMainForm::ClosedWidth);
        // QRect::right() is x + width - 1, the last column inside the panel, so a strict
        // comparison still allows the panel to end flush with the window edge.
        QVERIFY(inWindow.right() < TMainForm::OpenWidth);
        // QVERIFY2 prints the name, so a failure tells which widget was not found.
        for (const char *name : {"GroupBoxMyAlarms",
                                 "ButtonAdd",
                                 "ButtonRemove",
                                 "ButtonModify",
                                 "GroupBoxLog",
                                 "LogMemo",
                                 "titleEdit",
                                 "alarmhoursSpinEdit",
                                 "alarmminutesSpinEdit",
                                 "alarmsecondsSpinEdit",
                                 "minsdurationSpinEdit",
                                 "secsdurationSpinEdit",
                                 "frequencyComboBox",
                                 "frequencyLabel",
                                 "soundComboBox",
                                 "customsoundLabel",
                                 "effectsComboBox",
                                 "fadingmsSpinEdit",
                                 "millisecondsLabel",
                                 "commentEdit",
                                 "activatedCheckBox",
                                 "ButtonTest",
                                 "ButtonSave",
                                 "ButtonCancel",
                                 "titleLabel",
                                 "dateLabel",
                                 "timeLabel",
                                 "lengthLabel",
                                 "minLabel",
                                 "secLabel",
                                 "colon1Label",
                                 "colon2Label",
                                 "everyLabel",
                                 "soundLabel",
                                 "effectLabel",
                                 "ButtonSettings",
                                 "ButtonAbout"})
            QVERIFY2(form->findChild<QWidget *>(QLatin1String(name)), name);
        QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("soundComboBox"))->count(), 13);
        // Index 6 is the seventh entry. Alarms store the index and not the text, so the order of
        // the entries matters to saved files.
        QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("frequencyComboBox"))->itemText(6),
                 QStringLiteral("Custom..."));
        QCOMPARE(list()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Date & Time"));
    }

    void firstRunLogsThreeLinesAndWritesFilesAtClose()
    {
        openAndShow();
        // The order shows the sequence of the start: the greeting and the alarms line come from
        // construction, the settings line from the first show.
        QCOMPARE(form->logLines(), QStringList({QStringLiteral("° BVO Starts at 15-3-24 12:00:00"),
                                                QStringLiteral("° Unable to open saves file"),
                                                QStringLiteral("° Unable to open settings file")}));
        // A new folder is no failure: the log says it, no box does.
        QCOMPARE(Prompter::takeShown(), QStringList());
        QVERIFY(!armed());

        // With no settings file the defaults apply, and they ask before closing. The answer is
        // queued first because close() does not return until the question is answered.
        Prompter::queueAnswer(QMessageBox::Ok);
        QVERIFY(form->close());
        QCOMPARE(Prompter::takeShown(), QStringList{QStringLiteral("Really close BVO?")});
        QVERIFY(QFile::exists(path(".Settings.xml")));
        // The first close writes the alarms file even though there is no alarm in it, so the next
        // start finds an empty file and not an absent one.
        QVERIFY(QFile::exists(path(".MyAlarms.xml")));
        QVERIFY(!QFile::exists(path(".MyAlarmsTemp.xml")));
        // Saving the log is off by default, so nothing is written for it.
        QVERIFY(!QFile::exists(path("Log.txt")));
        AlarmList read;
        QVERIFY(LoadAlarmsFile(appDir(), read).ok);
        QVERIFY(read.isEmpty());
    }

    // Read once at start: coming back from the tray reads and logs nothing again.
    void settingsAreReadOnce()
    {
        openAndShow();
        QVERIFY(!form->settingsLoaded());
        // Two rounds of hiding and restoring, each with a readable settings file now in the
        // folder. If restoring read it, sortMode() would become 3 and a "Settings loaded" line
        // would appear.
        for (int i = 0; i < 2; ++i) {
            form->HideActionExecute();
            Settings s = quietSettings();
            s.SortOrder = 3;
            writeSettings(s);
            form->RestoreActionExecute();
            QVERIFY(form->isVisible());
        }
        // One line in total: the failed read at the first show is not repeated by the two
        // restores.
        QCOMPARE(form->logLines().filter(QStringLiteral("Unable to open settings file")).size(), 1);
        QCOMPARE(form->logLines().filter(QStringLiteral("Settings loaded")).size(), 0);
        QCOMPARE(form->sortMode(), 0);
        QCOMPARE(Prompter::takeShown(), QStringList());
    }

    // The command line wrote the folder's first alarms; the manager starts there for the first time.
    // Its defaults are all a missing settings file means: logged, no box.
    void missingSettingsBesideAlarmsIsNoFailure()
    {
        writeAlarms({alarm(QStringLiteral("a"), at(2024, 4, 1))});
        openAndShow();
        QCOMPARE(Prompter::takeShown(), QStringList());
        QCOMPARE(form->logLines().filter(QStringLiteral("Unable to open settings file")).size(), 1);
        QVERIFY(armed());
    }

    // Now is 15-3-24 12:00, so a daily alarm at 08:00 has already passed today and moves to
    // 16-3-24 08:00. The one switched off moves in the same way, from 10-3-24 09:00 to 16-3-24
    // 09:00, in one step and with a single log line.
    void pastRepeatingAlarmsAreCaughtUpBeforeTheirRows()
    {
        writeAlarms({alarm(QStringLiteral("daily on"), at(2024, 3, 14, 8), Daily),
                     alarm(QStringLiteral("daily off"), at(2024, 3, 10, 9), Daily, false),
                     alarm(QStringLiteral("once past"), at(2024, 3, 1, 7), Once)});
        // The window is not shown, so the log holds no settings line and the list below ends with
        // "Alarms loaded".
        open();
        // The one-time alarm two weeks past is given up, not moved.
        QCOMPARE(form->logLines().mid(1),
                 QStringList({QStringLiteral("° Alarm \"daily on\" Updated!"),
                              QStringLiteral("° Alarm \"daily off\" Updated!"),
                              QStringLiteral("° Alarm \"once past\" missed at 1-3-24 07:00:00"),
                              QStringLiteral("° Alarms loaded")}));
        // The rows show the moved dates, so each was added after its catch-up.
        QCOMPARE(cell(0, 2), QStringLiteral("16-3-24 08:00:00"));
        QCOMPARE(cell(1, 2), QStringLiteral("16-3-24 09:00:00"));
        // The cell text has a leading space, which makes it as long as "YES"; comparisons have to
        // include it.
        QCOMPARE(cell(1, 1), QStringLiteral(" NO"));
        QCOMPARE(cell(2, 2), QStringLiteral("1-3-24 07:00:00"));
        QVERIFY(armed());

        // The moved dates are saved at once to the working copy, so they are on disk before any
        // shutdown.
        const AlarmList saved = readWorkingCopy();
        QCOMPARE(saved.size(), 3);
        QCOMPARE(DateTimeToText(saved.at(0).DateStart()), QStringLiteral("16-3-24 08:00:00"));
        QCOMPARE(DateTimeToText(saved.at(2).DateStart()), QStringLiteral("1-3-24 07:00:00"));
    }

    void emptyOrMissingCommittedFile_data()
    {
        QTest::addColumn<bool>("committed");
        QTest::addColumn<QString>("lastLine");
        QTest::addColumn<bool>("timerOn");
        QTest::newRow("committed file with no alarm")
            << true << QStringLiteral("° Alarms file empty") << false;
        // The last run was cut short before its first shutdown: its alarms ring all the same.
        QTest::newRow("only a working copy") << false << QStringLiteral("° Alarms file not found") << true;
    }
    void emptyOrMissingCommittedFile()
    {
        QFETCH(bool, committed);
        QFETCH(QString, lastLine);
        QFETCH(bool, timerOn);
        // writeAlarms makes the committed file, while SaveAlarmsFile makes only the working copy.
        // The second row therefore starts with .MyAlarmsTemp.xml alone, and the form still takes
        // its alarms from there.
        if (committed)
            writeAlarms({});
        else
            QVERIFY(SaveAlarmsFile(appDir(), {alarm(QStringLiteral("a"), at(2024, 4, 1))}).ok);
        open();
        QCOMPARE(form->logLines().last(), lastLine);
        QCOMPARE(armed(), timerOn);
    }

    // Both rows start from the same four alarms; only the Remove Old Alarms setting differs.
    void pastOneTimeAlarmsPurgedOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("removeOld");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("remove old alarms on")
            << true << QStringList{QStringLiteral("future"), QStringLiteral("daily")};
        QTest::newRow("remove old alarms off")
            << false
            << QStringList{QStringLiteral("old 1"), QStringLiteral("future"), QStringLiteral("old 2"),
                           QStringLiteral("daily")};
    }
    void pastOneTimeAlarmsPurgedOnlyWhenAsked()
    {
        QFETCH(bool, removeOld);
        QFETCH(QStringList, left);
        // "old 2" is one second before Now and switched off, so it pins down two rules: an alarm
        // is old as soon as its start has passed, and being inactive does not protect it. "daily"
        // also starts in the past but is caught up to 16-3-24 06:00, so it is kept.
        writeAlarms({alarm(QStringLiteral("old 1"), at(2024, 3, 1, 7)),
                     alarm(QStringLiteral("future"), at(2024, 4, 1, 7)),
                     alarm(QStringLiteral("old 2"), at(2024, 3, 15, 11, 59, 59), Once, false),
                     alarm(QStringLiteral("daily"), at(2024, 3, 1, 6), Daily)});
        Settings s = quietSettings();
        s.RemoveOldAlarms = removeOld;
        writeSettings(s);
        // The purge depends on a setting, so the window must be shown; construction alone would
        // leave all four alarms in place.
        openAndShow();
        QCOMPARE(alarmTitles(), left);
        // Rows and alarms are matched by position elsewhere in these tests, so a purge has to take
        // the same entries out of both.
        QCOMPARE(rowTitles(), left);
        const QStringList log = form->logLines();
        QCOMPARE(log.filter(QStringLiteral(": Deleted alarm \"old 2\" Set at: 15-3-24 11:59:59.")).size(),
                 removeOld ? 1 : 0);
        // One log line for each purged alarm, "old 1" and "old 2".
        QCOMPARE(log.filter(QStringLiteral("Deleted alarm")).size(), removeOld ? 2 : 0);
        QVERIFY(armed());
        if (removeOld)
            QCOMPARE(readWorkingCopy().size(), 2);
    }

    void warnMeCancelKeepsRunningAndSavesNothing()
    {
        writeAlarms({alarm(QStringLiteral("a"), at(2024, 4, 1))});
        // Keeps the file's bytes from before the form exists, so that any rewrite, even one with
        // the same alarms in it, would show up in the last comparison if the bytes differ.
        const QByteArray before = [&] {
            QFile f(path(".MyAlarms.xml"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        openAndShow();
        // Empties the record of message boxes, so the next takeShown() holds just what the close
        // asked.
        Prompter::takeShown();
        Prompter::queueAnswer(QMessageBox::Cancel);
        // close() returns false when the close event is refused, which is how Cancel reaches the
        // caller.
        QVERIFY(!form->close());
        QCOMPARE(Prompter::takeShown(), QStringList{QStringLiteral("Really close BVO?")});
        QVERIFY(form->isVisible());
        QVERIFY(armed());
        // Settings are written during shutdown as well, so a cancelled close must not leave a
        // settings file behind.
        QVERIFY(!QFile::exists(path(".Settings.xml")));
        QVERIFY(!QFile::exists(path(".MyAlarmsTemp.xml")));
        QFile f(path(".MyAlarms.xml"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    // Covers the four combinations of a pending working copy and the Save Alarms setting. A
    // working copy is committed whatever the setting says; the setting decides only whether the
    // committed file is rewritten when there is none.
    void commitRulesAtShutdown_data()
    {
        QTest::addColumn<bool>("workingCopy");
        QTest::addColumn<bool>("saveAlarms");
        QTest::addColumn<QStringList>("committedTitles");
        QTest::newRow("working copy, Save Alarms off: committed")
            << true << false << QStringList{QStringLiteral("new")};
        QTest::newRow("working copy, Save Alarms on: committed")
            << true << true << QStringList{QStringLiteral("new")};
        QTest::newRow("nothing saved, Save Alarms off: untouched")
            << false << false << QStringList{QStringLiteral("old")};
        QTest::newRow("nothing saved, Save Alarms on: rewritten")
            << false << true << QStringList{QStringLiteral("old")};
    }
    void commitRulesAtShutdown()
    {
        QFETCH(bool, workingCopy);
        QFETCH(bool, saveAlarms);
        QFETCH(QStringList, committedTitles);
        writeAlarms({alarm(QStringLiteral("old"), at(2024, 4, 1))});
        // A mark no writer of ours produces, to tell an untouched file from a rewritten one.
        QFile committed(path(".MyAlarms.xml"));
        // A comment after the root element is legal XML, so the file still loads. The form's
        // writer drops it, which makes a rewritten file differ from the original even when it
        // holds the same alarm.
        QVERIFY(committed.open(QIODevice::Append));
        committed.write("<!-- by hand -->\n");
        committed.close();
        QVERIFY(committed.open(QIODevice::ReadOnly));
        const QByteArray before = committed.readAll();
        committed.close();

        Settings s = quietSettings();
        s.SaveAlarms = saveAlarms;
        writeSettings(s);
        openAndShow();
        // The working copy is written behind the form's back, while the form's own list still
        // holds "old". Finding "new" after the close proves that the commit takes the file and not
        // the list in memory.
        if (workingCopy)
            QVERIFY(SaveAlarmsFile(appDir(), {alarm(QStringLiteral("new"), at(2024, 4, 2))}).ok);
        Prompter::takeShown();
        QVERIFY(form->close());
        QVERIFY(Prompter::takeShown().isEmpty()); // Warn Me! off: no question

        QVERIFY(!QFile::exists(path(".MyAlarmsTemp.xml")));
        AlarmList read;
        QVERIFY(LoadAlarmsFile(appDir(), read).ok);
        QStringList got;
        for (const TAlarm &a : read)
            got << a.Title();
        QCOMPARE(got, committedTitles);
        QVERIFY(committed.open(QIODevice::ReadOnly));
        // The bytes match in just one row, the one with no working copy and Save Alarms off. In
        // the row with no working copy and Save Alarms on, the title is still "old" but the mark
        // is gone.
        QCOMPARE(committed.readAll() == before, !workingCopy && !saveAlarms);
    }

    // A file that fails to load halfway must not be lost when the form closes and saves, even with
    // the purge switched on.
    void unreadableAlarmsFileSurvivesTheClose()
    {
        // One past one-time alarm that reads, then one cut short.
        QByteArray damaged = WriteAlarmsDocument({alarm(QStringLiteral("old"), at(2024, 3, 1, 7))});
        // The added alarm has a title and nothing else. The document stays well-formed, so the
        // failure comes from the incomplete alarm and not from the XML.
        damaged.replace("</Alarms>", "<MyAlarm><Title>half</Title></MyAlarm></Alarms>");
        QFile f(path(".MyAlarms.xml"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(damaged);
        f.close();
        Settings s = quietSettings();
        s.RemoveOldAlarms = true;
        writeSettings(s);
        openAndShow();
        QVERIFY(form->logLines().contains(QStringLiteral("° Unable to open saves file")));
        QVERIFY(!armed());
        QCOMPARE(AlarmRows::count(list()), 0);
        // The alarm read has no row, so the purge cannot select it and leaves it.
        QCOMPARE(alarmTitles(), QStringList{QStringLiteral("old")});
        QVERIFY(form->logLines().filter(QStringLiteral("Deleted alarm")).isEmpty());
        QVERIFY(form->close());
        // Whatever the close wrote, the damaged file's bytes are still in the folder.
        bool kept = false;
        // Any file may hold the kept bytes, so the test does not depend on a backup name. Hidden
        // is needed because the data files start with a dot, which hides them on Unix.
        for (const QFileInfo &file : QDir(appDir()).entryInfoList(QDir::Files | QDir::Hidden)) {
            QFile copy(file.filePath());
            kept |= copy.open(QIODevice::ReadOnly) && copy.readAll() == damaged;
        }
        QVERIFY(kept);
    }

    void logFileEndsWithTheShutdownLine()
    {
        Settings s = quietSettings();
        s.SaveLog = true;
        writeSettings(s);
        openAndShow();
        // Moments count in days, so 1.0 / 24 is one hour. The clock moves after the start line was
        // logged, which gives 12:00:00 for the start and 13:00:00 for the end.
        Clock::setSource([] { return Now + 1.0 / 24; });
        QVERIFY(form->close());
        QFile log(path("Log.txt"));
        // Opened without the Text flag, so a carriage return in the file would reach the check
        // below instead of being translated away.
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray bytes = log.readAll();
        log.close();
        QVERIFY(bytes.endsWith("\n"));
        QVERIFY(!bytes.contains('\r'));
        const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.first(), QStringLiteral("° BVO Starts at 15-3-24 12:00:00"));
        // The closing line has to be logged before the log is saved, or the file would end one
        // line earlier.
        QCOMPARE(lines.last(), QStringLiteral("° BVO Ends at 15-3-24 13:00:00"));
        // C2 B0 is the degree sign in UTF-8. Having it as the first two bytes also shows that no
        // byte order mark comes before it.
        QVERIFY(bytes.startsWith("\xC2\xB0 BVO"));

        // A run with Save Log? off leaves the earlier log in place.
        s.SaveLog = false;
        writeSettings(s);
        // A second run in the same folder, this time with a form that keeps its log to itself.
        openAndShow();
        QVERIFY(form->close());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll(), bytes);
    }

    void unwritableLogIsReportedAndShutdownGoesOn()
    {
        Settings s = quietSettings();
        s.SaveLog = true;
        writeSettings(s);
        // A folder cannot be opened for writing, so saving the log fails on every platform without
        // touching file permissions.
        QVERIFY(QDir(appDir()).mkdir(QStringLiteral("Log.txt"))); // a folder in the way
        openAndShow();
        Prompter::takeShown();
        QVERIFY(form->close());
        // Exactly one box: the failure is reported once and does not stop the alarms file from
        // being written.
        QCOMPARE(Prompter::takeShown().size(), 1);
        QVERIFY(QFile::exists(path(".MyAlarms.xml")));
    }

    void showingAgainDoesNotReloadSettings()
    {
        writeSettings(quietSettings());
        openAndShow();
        QVERIFY(form->settingsLoaded());
        form->HideActionExecute();
        QVERIFY(!form->isVisible());
        // The changed file differs from the loaded settings in the sort order, so a second read
        // would turn sortMode() from 0 into 5.
        Settings changed = quietSettings();
        changed.SortOrder = 5;
        writeSettings(changed);
        form->RestoreActionExecute();
        QVERIFY(form->isVisible());
        QCOMPARE(form->logLines().filter(QStringLiteral("Settings loaded")).size(), 1);
        QCOMPARE(form->sortMode(), 0);
    }

    // The stored order is remembered and written back, but it does not sort the list or check a
    // menu item at start. The rows stay "b", "a" as in the file, although mode 1 is A to Z.
    void sortOrderFromSettingsDoesNotResort()
    {
        writeAlarms({alarm(QStringLiteral("b"), at(2024, 4, 2)), alarm(QStringLiteral("a"), at(2024, 4, 1))});
        Settings s = quietSettings();
        s.SortOrder = 1;
        writeSettings(s);
        openAndShow();
        QCOMPARE(form->sortMode(), 1);
        QCOMPARE(rowTitles(), QStringList({QStringLiteral("b"), QStringLiteral("a")}));
        QVERIFY(!action("azMenuItem")->isChecked());
        QVERIFY(form->close());
        Settings read;
        QVERIFY(LoadSettingsFile(appDir(), read).ok);
        QCOMPARE(read.SortOrder, 1);
    }

    void minimisingHidesTheWindow()
    {
        // The offscreen platform has no tray; without one the window only minimises.
        TMainForm::setTrayAvailableForTesting(true);
        writeSettings(quietSettings());
        openAndShow();
        // Hiding may come later than the state change, so the next line waits for it while events
        // are processed.
        form->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(!form->isVisible());
        form->RestoreActionExecute();
        // The override is static and outlives this form, so it has to be dropped before other
        // tests run.
        TMainForm::setTrayAvailableForTesting(std::nullopt);
        QVERIFY(form->isVisible());
        // Restoring must clear the minimised state too; a window that is visible but still
        // minimised would not appear on the screen.
        QVERIFY(!(form->windowState() & Qt::WindowMinimized));
    }

    // Header clicks and menu commands share the same sorts and log lines, but only the menu moves
    // the check mark. The mark set here on "Date Stop: Last" has to outlast all six clicks.
    void headerClicksToggleWithoutMovingCheckMarks()
    {
        writeAlarms({alarm(QStringLiteral("beta"), at(2024, 4, 3)),
                     alarm(QStringLiteral("Alpha"), at(2024, 4, 1)),
                     alarm(QStringLiteral("alpha2"), at(2024, 4, 2), Once, false)});
        writeSettings(quietSettings());
        openAndShow();
        action("datestoplastMenuItem")->trigger();
        QVERIFY(action("datestoplastMenuItem")->isChecked());

        clickHeader(0);
        QCOMPARE(rowTitles(), QStringList({"Alpha", "alpha2", "beta"}));
        // The alarms themselves are reordered and not just the rows, so a row number still leads
        // to the right alarm.
        QCOMPARE(alarmTitles(), rowTitles());
        clickHeader(0);
        QCOMPARE(rowTitles(), QStringList({"beta", "alpha2", "Alpha"}));
        // The first click on the second column puts active alarms on top, so the one inactive
        // alarm lands in the last row; the second click brings it to row 0.
        clickHeader(1);
        QCOMPARE(cell(2, 1), QStringLiteral(" NO"));
        clickHeader(1);
        QCOMPARE(cell(0, 1), QStringLiteral(" NO"));
        clickHeader(2);
        QCOMPARE(rowTitles(), QStringList({"Alpha", "alpha2", "beta"}));
        QCOMPARE(form->sortMode(), 3);
        clickHeader(2);
        QCOMPARE(rowTitles(), QStringList({"beta", "alpha2", "Alpha"}));
        QCOMPARE(form->sortMode(), 4);

        // Seven lines for seven sorts, one from the menu and six from the header, in the order in
        // which they were made.
        QCOMPARE(form->logLines().filter(QStringLiteral("° Alarms ordered by ")),
                 QStringList({"° Alarms ordered by \"Date Stop: Last\".", "° Alarms ordered by \"A -> Z\".",
                              "° Alarms ordered by \"Z -> A\".", "° Alarms ordered by \"Activated: YES\".",
                              "° Alarms ordered by \"Activated:  NO\".",
                              "° Alarms ordered by \"Date Start: First\".",
                              "° Alarms ordered by \"Date Start: Last\"."}));
        QVERIFY(action("datestoplastMenuItem")->isChecked());
        QVERIFY(!action("azMenuItem")->isChecked());
        // Each sort rewrote the working copy in the new order.
        QStringList saved;
        for (const TAlarm &a : readWorkingCopy())
            saved << a.Title();
        QCOMPARE(saved, QStringList({"beta", "alpha2", "Alpha"}));
    }

    void dateHeaderSortsByMomentNotText()
    {
        // As text "9-4-24" sorts after "10-4-24"; as a moment it comes first.
        writeAlarms({alarm(QStringLiteral("tenth"), at(2024, 4, 10)),
                     alarm(QStringLiteral("ninth"), at(2024, 4, 9))});
        writeSettings(quietSettings());
        openAndShow();
        clickHeader(2);
        QCOMPARE(rowTitles(), QStringList({"ninth", "tenth"}));
    }

    void noWayUnchecksEverythingAndKeepsOrder()
    {
        writeAlarms({alarm(QStringLiteral("b"), at(2024, 4, 2)), alarm(QStringLiteral("a"), at(2024, 4, 1))});
        writeSettings(quietSettings());
        openAndShow();
        action("azMenuItem")->trigger();
        // Removing the working copy proves that the sort wrote one, and clears the way to see
        // whether the next command writes another.
        QVERIFY(QFile::remove(path(".MyAlarmsTemp.xml")));
        action("zaMenuItem")->trigger();
        QVERIFY(QFile::remove(path(".MyAlarmsTemp.xml")));
        const QStringList order = rowTitles();
        action("nowayMenuItem")->trigger();
        // The "No Way" item is in the list too: choosing it clears all the marks and does not get
        // one itself.
        for (const char *name : {"azMenuItem", "zaMenuItem", "datestartfirstMenuItem",
                                 "datestartlastMenuItem", "datestopfirstMenuItem", "datestoplastMenuItem",
                                 "activatedyesMenuItem", "activatednoMenuItem", "nowayMenuItem"})
            QVERIFY2(!action(name)->isChecked(), name);
        QCOMPARE(rowTitles(), order);
        QCOMPARE(form->sortMode(), 0);
        QCOMPARE(form->logLines().last(), QStringLiteral("° Alarms ordered by \"No Way\"."));
        // Nothing was reordered, so nothing is saved, but the command is still logged.
        QVERIFY(!QFile::exists(path(".MyAlarmsTemp.xml")));
    }

    void sortingAnEmptyListStillSavesAndLogs()
    {
        writeSettings(quietSettings());
        openAndShow();
        action("datestartfirstMenuItem")->trigger();
        QCOMPARE(form->sortMode(), 3);
        QCOMPARE(form->logLines().last(), QStringLiteral("° Alarms ordered by \"Date Start: First\"."));
        QVERIFY(QFile::exists(path(".MyAlarmsTemp.xml")));
        QVERIFY(readWorkingCopy().isEmpty());
    }

    // Each sort rebuilds the rows, so the selection has to be found again by title. "c" starts in
    // row 0 and is last by title, then last again when the latest start comes first, so it must be
    // in row 2 both times.
    void selectionFollowsTitleAcrossRebuilds()
    {
        writeAlarms({alarm(QStringLiteral("c"), at(2024, 4, 1)), alarm(QStringLiteral("a"), at(2024, 4, 3)),
                     alarm(QStringLiteral("b"), at(2024, 4, 2))});
        writeSettings(quietSettings());
        openAndShow();
        select(QStringLiteral("c"));
        action("azMenuItem")->trigger();
        QCOMPARE(AlarmRows::selected(list()), QList<int>{2});
        action("datestartlastMenuItem")->trigger();
        QCOMPARE(AlarmRows::selected(list()), QList<int>{2});
        QCOMPARE(cell(2, 0), QStringLiteral("c"));
        QVERIFY(armed());
    }

    void infoLine_data()
    {
        QTest::addColumn<int>("frequency");
        QTest::addColumn<QString>("caption");
        // The alarm lasts 65 seconds, so 08:00:00 ends at 08:01:05. The parts of the caption are
        // separated by carriage returns, not line feeds.
        QTest::newRow("one-time alarm")
            << int(Once)
            << QStringLiteral("Alarm is: 1-4-24 08:00:00\rEnds at: 1-4-24 08:01:05\rNext  is: No Date");
        QTest::newRow("daily alarm")
            << int(Daily)
            << QStringLiteral(
                   "Alarm is: 1-4-24 08:00:00\rEnds at: 1-4-24 08:01:05\rNext  is: 2-4-24 08:00:00");
    }
    void infoLine()
    {
        QFETCH(int, frequency);
        QFETCH(QString, caption);
        writeAlarms({alarm(QStringLiteral("x"), at(2024, 4, 1, 8), frequency, true, 65)});
        writeSettings(quietSettings());
        openAndShow();
        auto *menu = form->findChild<QMenu *>(QStringLiteral("listviewPopupMenu"));
        // The form refreshes the menu items on this signal, so emitting it does the work without
        // opening a menu that would block the test.
        emit menu->aboutToShow();
        QVERIFY(!action("selectedMenuItem")->isEnabled());
        QVERIFY(!action("infoMenuItem")->isEnabled());
        select(QStringLiteral("x"));
        emit menu->aboutToShow();
        QVERIFY(action("selectedMenuItem")->isEnabled());
        QVERIFY(action("infoMenuItem")->isEnabled());
        QCOMPARE(action("captioninfoMenuItem")->text(), caption);
    }

    void selectedSwitchesAndCatchesUp()
    {
        writeAlarms({alarm(QStringLiteral("daily"), at(2024, 3, 14, 8), Daily, false),
                     alarm(QStringLiteral("once"), at(2024, 3, 1, 8), Once, false),
                     alarm(QStringLiteral("on"), at(2024, 4, 1, 8), Once, true)});
        writeSettings(quietSettings());
        openAndShow();
        // The inactive daily alarm was caught up at start already; put it back.
        QVERIFY(QFile::remove(path(".MyAlarmsTemp.xml")));
        // Now + 2 is 17-3-24 12:00. The daily alarm, moved to 16-3-24 08:00 at start, has passed
        // again, and the next 08:00 to come is on 18-3-24.
        Clock::setSource([] { return Now + 2; });

        select(QStringLiteral("daily"));
        action("selectedMenuItem")->trigger();
        QCOMPARE(cell(0, 1), QStringLiteral("YES"));
        QCOMPARE(cell(0, 2), QStringLiteral("18-3-24 08:00:00"));
        QCOMPARE(form->logLines().last(), QStringLiteral("° Alarm \"daily\" Updated!"));
        // The editor's check box follows the switch, so it does not show a stale state for the
        // selected alarm.
        QVERIFY(form->findChild<QCheckBox *>(QStringLiteral("activatedCheckBox"))->isChecked());

        select(QStringLiteral("once"));
        action("selectedMenuItem")->trigger();
        QCOMPARE(cell(1, 1), QStringLiteral("YES"));
        // A one-time alarm in the past can be switched on but keeps its date. No "Updated!" line
        // is logged for it, so the last line is still the one for "daily".
        QCOMPARE(cell(1, 2), QStringLiteral("1-3-24 08:00:00"));
        QCOMPARE(form->logLines().last(), QStringLiteral("° Alarm \"daily\" Updated!"));

        const AlarmList saved = readWorkingCopy();
        QVERIFY(saved.at(0).Active());
        QVERIFY(saved.at(1).Active());
        QCOMPARE(DateTimeToText(saved.at(0).DateStart()), QStringLiteral("18-3-24 08:00:00"));
    }

    // A command names its alarm: it is done while the editor is open on
    // another one, and refused only for the alarm the editor holds.
    void commandWhileTheEditorIsOpen_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("done");
        QTest::newRow("another alarm removed") << QStringLiteral("b") << true;
        QTest::newRow("the edited alarm kept") << QStringLiteral("a") << false;
    }
    void commandWhileTheEditorIsOpen()
    {
        QFETCH(QString, title);
        QFETCH(bool, done);
        // The removed alarm above the edited one: the edited one moves up a row.
        writeAlarms({alarm(QStringLiteral("b"), at(2024, 4, 2)), alarm(QStringLiteral("a"), at(2024, 4, 1))});
        writeSettings(quietSettings());
        openAndShow();
        select(QStringLiteral("a"));
        // Opens the editor on the selected alarm, which stays bound to it until Save or Cancel.
        form->ButtonModifyClick();
        CliCommand remove;
        remove.action = CliAction::Remove;
        remove.title = title;
        const CommandReply reply = form->PerformCommand(remove);
        QCOMPARE(reply.status, done ? CliStatus::Done : CliStatus::Failed);
        QCOMPARE(alarmTitles(), done ? QStringList{"a"} : (QStringList{"b", "a"}));
        QCOMPARE(rowTitles(), alarmTitles());
        // A refused command must leave no trace on disk, so the working copy exists only if the
        // removal was done.
        QCOMPARE(QFile::exists(path(".MyAlarmsTemp.xml")), done);
        // The editor still saves to the alarm it was opened on.
        form->findChild<QLineEdit *>(QStringLiteral("titleEdit"))->setText(QStringLiteral("a2"));
        form->ButtonSaveClick();
        // With "b" removed, "a" moves from row 1 to row 0. An editor that kept the old row number
        // would save to the wrong place; the new title has to reach the alarm that was opened.
        QCOMPARE(alarmTitles(), done ? QStringList{"a2"} : (QStringList{"b", "a2"}));
        QCOMPARE(readWorkingCopy().size(), done ? 1 : 2);
    }

    void selectedOnTheLastActiveAlarmStopsTheTimer()
    {
        writeAlarms({alarm(QStringLiteral("on"), at(2024, 4, 1), Once, true),
                     alarm(QStringLiteral("off"), at(2024, 4, 2), Once, false)});
        writeSettings(quietSettings());
        openAndShow();
        QVERIFY(armed());
        select(QStringLiteral("on"));
        action("selectedMenuItem")->trigger();
        QCOMPARE(cell(0, 1), QStringLiteral(" NO"));
        QVERIFY(!form->findChild<QCheckBox *>(QStringLiteral("activatedCheckBox"))->isChecked());
        QVERIFY(!armed());
        // The alarm is still selected after the first switch, so the same command turns it on
        // again and the launcher is armed once more.
        action("selectedMenuItem")->trigger();
        QVERIFY(armed());
    }

    void switchingAllIsSavedAtOnce_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("timerOn");
        QTest::newRow("Activate All") << QStringLiteral("activateallMenuItem") << true << true;
        // With nothing switched on nothing is armed.
        QTest::newRow("Deactivate All") << QStringLiteral("deactivateallMenuItem") << false << false;
    }
    void switchingAllIsSavedAtOnce()
    {
        QFETCH(QString, command);
        QFETCH(bool, active);
        QFETCH(bool, timerOn);
        // A mix of active and inactive alarms, so either command has at least one alarm to change
        // and one that is already in the wanted state.
        writeAlarms({alarm(QStringLiteral("on"), at(2024, 4, 1), Once, true),
                     alarm(QStringLiteral("off"), at(2024, 4, 2), Once, false),
                     alarm(QStringLiteral("daily off"), at(2024, 5, 1, 8), Daily, false)});
        writeSettings(quietSettings());
        openAndShow();
        // The converted bytes are a temporary that lives until the end of this statement, which is
        // long enough for the lookup.
        action(command.toLatin1().constData())->trigger();
        QCOMPARE(armed(), timerOn);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(cell(i, 1), active ? QStringLiteral("YES") : QStringLiteral(" NO"));
        const AlarmList saved = readWorkingCopy();
        QCOMPARE(saved.size(), 3);
        for (const TAlarm &a : saved)
            QCOMPARE(a.Active(), active);
    }

    void removeTakesTheSelectedAlarm()
    {
        writeAlarms({alarm(QStringLiteral("keep"), at(2024, 4, 1), Once, false),
                     alarm(QStringLiteral("drop"), at(2024, 4, 2, 7, 30), Once, true)});
        writeSettings(quietSettings());
        openAndShow();
        auto *title = form->findChild<QLineEdit *>(QStringLiteral("titleEdit"));
        auto *note = form->findChild<QLineEdit *>(QStringLiteral("commentEdit"));
        title->setText(QStringLiteral("something"));
        auto *remove = form->findChild<QPushButton *>(QStringLiteral("ButtonRemove"));

        // Nothing selected: nothing happens.
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(alarmTitles().size(), 2);
        QVERIFY(!QFile::exists(path(".MyAlarmsTemp.xml")));

        select(QStringLiteral("drop"));
        // Only the width is set, so the check at the end shows that removing an alarm brings the
        // window back to its closed size.
        form->setFixedWidth(TMainForm::OpenWidth); // as with the editor open
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(alarmTitles(), QStringList{QStringLiteral("keep")});
        QCOMPARE(rowTitles(), QStringList{QStringLiteral("keep")});
        QCOMPARE(form->logLines().last(),
                 QStringLiteral("° 15-3-24 12:00:00: Deleted alarm \"drop\" Set at: 2-4-24 07:30:00."));
        QVERIFY(!armed()); // the one left is switched off
        QCOMPARE(readWorkingCopy().size(), 1);
        QVERIFY(title->text().isEmpty());
        QVERIFY(note->text().isEmpty());
        // Nothing is selected after the removal, so there is no alarm left for Modify to work on.
        QVERIFY(!form->findChild<QPushButton *>(QStringLiteral("ButtonModify"))->isEnabled());
        QCOMPARE(form->width(), TMainForm::ClosedWidth);
    }

    void hintsFollowTheSetting_data()
    {
        QTest::addColumn<bool>("hide");
        QTest::newRow("hints shown") << false;
        QTest::newRow("hints hidden") << true;
    }
    void hintsFollowTheSetting()
    {
        QFETCH(bool, hide);
        Settings s = quietSettings();
        s.HideHints = hide;
        writeSettings(s);
        openAndShow();
        // A tooltip needs a window that is really on the screen, so the test waits for it to be
        // exposed first.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Sent straight to the list instead of waiting for the mouse to rest on it, which avoids
        // the tooltip delay. The first position is local to the list, the second is the same point
        // on the screen.
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), list()->mapToGlobal(QPoint(2, 2)));
        // Hides a tip left from earlier, so the check sees only the effect of this event.
        QToolTip::hideText();
        QApplication::sendEvent(list(), &help);
        QCOMPARE(QToolTip::isVisible(), !hide);
        QToolTip::hideText();
    }

    void unexpectedErrorIsShownAndTheProgramGoesOn()
    {
        ThrowOnEvent target;
        QEvent event(QEvent::User);
        // sendEvent goes through the application object, which has to catch the exception and show
        // its text. An exception that escaped would end the test here, before the box is checked.
        QApplication::sendEvent(&target, &event);
        QCOMPARE(Prompter::takeShown(), QStringList{QStringLiteral("disk on fire")});
    }
};

// Written out instead of using a Qt Test macro because the tests need a TApplication, which turns
// exceptions into message boxes. It has to exist before any widget and is destroyed after the test
// object. qExec returns the number of failed tests, so zero means success to the caller.
int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    TestMainForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_mainform.moc"
