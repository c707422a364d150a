/*
 * Drives the launcher by hand against a clock the tests control. A test writes its alarms, and
 * settings where they matter, into a temporary folder, opens the main form on it, moves the shared
 * clock and calls launchalarmTimerTimer() as the timer would. It then compares what was started,
 * the visible rows, the log, the collected messages and the saved file with what is expected.
 * Files come before open(), and a recording starter comes before it too, so that nothing rung
 * during start-up escapes. The form, folder and clock are shared by the test functions, so init()
 * and cleanup() renew them around each run.
 */
#include "widgets/prompter.h"
#include "window/mainform.h"
#include "windowfixture.h"

#include "domain/calendar.h"
#include "domain/clock.h"
#include "domain/datetimetext.h"
#include "processstarter.h"
#include "store/alarmsfile.h"
#include "store/settingsfile.h"
#include "support/recordingstarter.h"
#include "support/tickcases.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <memory>

using namespace TickCases;

// The launcher as the window shows it: its rows, its box, its settings file.
// What rings and when is tested without a window in tests/engine.
class TestLauncherTick : public QObject, private WindowFixture
{
    Q_OBJECT

    Moment clock = Now;

    // Changes one field of the quiet settings. It hides the fixture's function of the same name,
    // hence the qualified call in its last line. Call it before open() and show().
    void writeSettings(bool hideHints)
    {
        Settings s = quietSettings();
        s.HideHints = hideHints;
        WindowFixture::writeSettings(s);
    }
    // The new form is built before the assignment destroys the old one, so a second open() in one
    // test briefly has two forms. The returned pointer is not owning and lasts until the next
    // open() or cleanup().
    TMainForm *open(const AlarmList &alarms)
    {
        writeAlarms(alarms);
        form = std::make_unique<TMainForm>(appDir());
        return form.get();
    }
    QCheckBox *activatedCheckBox() const
    {
        return form->findChild<QCheckBox *>(QStringLiteral("activatedCheckBox"));
    }
    // Column 0 is the title, column 1 is "YES" or " NO" with a leading blank, and column 2 is the
    // start as DateTimeToText writes it.
    QString row(int i, int column) const { return cell(i, column); }
    // The working copy, as the next start would read it.
    AlarmList workingCopy() const { return savedAlarms(".MyAlarmsTemp.xml"); }
    // A file that cannot be opened gives an empty list, and the parse error is not passed on.
    // Callers therefore check the size first or use value(i), which returns a default alarm where
    // at(i) would assert.
    AlarmList savedAlarms(const char *name) const
    {
        QFile file(appDir() + QLatin1String(name));
        AlarmList out;
        if (!file.open(QIODevice::ReadOnly))
            return out;
        QString error;
        ReadAlarmsDocument(file.readAll(), Now, out, nullptr, &error);
        return out;
    }
    // Tells whether the form has saved a change since it was opened, as a fresh folder has no such
    // file.
    bool workingCopyWritten() const { return QFile::exists(appDir() + QStringLiteral(".MyAlarmsTemp.xml")); }

private slots:
    void initTestCase()
    {
        Prompter::setTesting(true);
        // The lambda reads the member at each call, so assigning to clock moves time for the form
        // at once.
        Clock::setSource([this] { return clock; });
    }
    // The source captures this object, so it is dropped before the object goes away.
    void cleanupTestCase() { Clock::setSource({}); }
    void init()
    {
        clock = Now;
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        // Empties the list of collected messages, so that a test counts its own alone.
        Prompter::takeShown();
    }
    void cleanup()
    {
        // The form goes first, so messages shown while it is destroyed are discarded too, and it
        // is gone before init() replaces its folder.
        form.reset();
        Prompter::takeShown();
    }

    // The alarm is due exactly at Now and repeats daily. One tick rings it and moves its start by
    // one day, with the following occurrence another day on.
    void repeatingAlarmMovesOn()
    {
        // The starter is not handed to the form, so it has to exist before anything can ring. It
        // goes out of scope before cleanup() destroys the form.
        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        open({alarm(QStringLiteral("Tea \"green\""), Now, Daily)});
        // Opening alone saves nothing, so the copy read further down can come from the tick alone.
        QVERIFY(!workingCopyWritten());
        form->launchalarmTimerTimer();

        QCOMPARE(starter.tried.size(), 1);
        // Argument 1 is the title. Each double quote in it travels as <<<<#34<<<<, while the row
        // and the log line keep the plain character.
        QCOMPARE(starter.tried.at(0).args.value(1), QStringLiteral("Tea <<<<#34<<<<green<<<<#34<<<<"));
        const Moment tomorrow = AddDays(Now, 1);
        QCOMPARE(form->alarms().at(0).DateStart(), tomorrow);
        // NextDateTime stays one period beyond DateStart: the 16th and the 17th after a ring on
        // the 15th.
        QCOMPARE(form->alarms().at(0).NextDateTime(), AddDays(Now, 2));
        QCOMPARE(row(0, 2), DateTimeToText(tomorrow));
        QCOMPARE(row(0, 1), QStringLiteral("YES"));
        QCOMPARE(workingCopy().value(0).DateStart(), tomorrow);
        QCOMPARE(form->logLines().last(), QStringLiteral("° Alarm \"Tea \"green\"\" Updated!"));
        QVERIFY(Prompter::takeShown().isEmpty());
    }

    // Both rows ring the same alarm. They differ in which row is current, because the editor's box
    // belongs to the current row.
    void oneTimeAlarmSwitchesOff_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("boxChecked");
        QTest::newRow("its row selected: the editor's box is unchecked") << QStringLiteral("Once") << false;
        QTest::newRow("another row selected: the box stays") << QStringLiteral("Other") << true;
    }
    void oneTimeAlarmSwitchesOff()
    {
        QFETCH(QString, selected);
        QFETCH(bool, boxChecked);

        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        open({alarm(QStringLiteral("Other"), AddDays(Now, 1)), alarm(QStringLiteral("Once"), Now)});
        select(selected);
        // Checked by hand first, so that an unchecking done by the tick can be told from a box
        // that was already empty.
        activatedCheckBox()->setChecked(true);
        const int linesBefore = form->logLines().size();

        form->launchalarmTimerTimer();

        QCOMPARE(starter.titles(), QStringList{"Once"});
        QCOMPARE(row(1, 1), QStringLiteral(" NO"));
        // A one-time alarm keeps its start after ringing; its active flag is what changes.
        QCOMPARE(row(1, 2), DateTimeToText(Now));
        QVERIFY(!form->alarms().at(1).Active());
        QCOMPARE(activatedCheckBox()->isChecked(), boxChecked);
        QCOMPARE(cell(AlarmRows::current(list()), 0), selected);
        // Switching off adds no log line, unlike the "Updated!" line of a repeating alarm.
        QCOMPARE(form->logLines().size(), linesBefore);
        // Written at once, so it stays off after a restart.
        const AlarmList saved = workingCopy();
        QCOMPARE(saved.size(), 2);
        QVERIFY(!saved.at(1).Active());
        QCOMPARE(saved.at(1).DateStart(), Now);
        QVERIFY(saved.at(0).Active());
    }

    // The setting reaches the alarm window as argument 6: "-1" for true and "0" for false.
    void hideHintsSetting_data()
    {
        QTest::addColumn<bool>("hideHints");
        QTest::addColumn<QString>("flag");
        QTest::newRow("Hide Hints? on") << true << QStringLiteral("-1");
        QTest::newRow("Hide Hints? off") << false << QStringLiteral("0");
    }
    void hideHintsSetting()
    {
        QFETCH(bool, hideHints);
        QFETCH(QString, flag);
        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        writeSettings(hideHints);
        // Shown as well as opened, since the settings are read at the first show and the tick must
        // find them loaded.
        open({alarm(QStringLiteral("Tea"), Now)})->show();
        QVERIFY(form->settingsLoaded());
        form->launchalarmTimerTimer();
        // The value() calls yield an empty string if nothing was started, so the comparison fails
        // instead of asserting on an index.
        QCOMPARE(starter.tried.value(0).args.value(6), flag);
    }

    // A failed start must not count as a ring: the repeating alarm keeps its start, the one-time
    // alarm stays active, and the alarm after them still rings.
    void windowThatCannotStartLeavesItsAlarm()
    {
        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        starter.failing << QStringLiteral("Broken") << QStringLiteral("Broken once");
        open({alarm(QStringLiteral("Broken"), Now, Daily), alarm(QStringLiteral("Broken once"), Now),
              alarm(QStringLiteral("Fine"), Now, Daily)});
        form->launchalarmTimerTimer();

        // titles() lists failed attempts too, in the order of the list.
        QCOMPARE(starter.titles(), (QStringList{"Broken", "Broken once", "Fine"}));
        QCOMPARE(form->alarms().at(0).DateStart(), Now);
        QVERIFY(form->alarms().at(1).Active());
        QCOMPARE(row(1, 1), QStringLiteral("YES"));
        QCOMPARE(form->alarms().at(2).DateStart(), AddDays(Now, 1));

        const QStringList shown = Prompter::takeShown();
        // Two failures in one tick are gathered into a single message that names both alarms.
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(QStringLiteral("execvp: No such file or directory\r")),
                 qPrintable(shown.first()));
        QVERIFY(shown.first().contains(QStringLiteral("\"Broken\"")));
        QVERIFY(shown.first().contains(QStringLiteral("\"Broken once\"")));
        const QStringList log = form->logLines();
        QVERIFY(log.contains(QStringLiteral(
            "° 15-3-24 12:00:00: Alarm \"Broken\" could not ring: execvp: No such file or directory")));
        QCOMPARE(log.last(), QStringLiteral("° Alarm \"Fine\" Updated!"));
    }

    void missedAlarmAfterSuspendMovesOn()
    {
        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        // Now is noon on 15 March, so this start is still twenty hours ahead at the first tick.
        const Moment eight = EncodeMoment(2024, 3, 16, 8);
        open({alarm(QStringLiteral("Daily"), eight, Daily), alarm(QStringLiteral("Once"), eight),
              alarm(QStringLiteral("Off"), eight, Daily, false)});
        form->launchalarmTimerTimer();
        QVERIFY(!workingCopyWritten());

        // Suspended over 8:00 on the 16th and the 17th; back at 9:30 on the 17th.
        clock = EncodeMoment(2024, 3, 17, 9, 30);
        form->launchalarmTimerTimer();

        // Runs queued events before the check, so that a ring delivered through the event loop
        // would be seen.
        QCoreApplication::processEvents();
        QVERIFY2(starter.tried.isEmpty(), "an occurrence missed by more than the late limit does not ring");
        // At 9:30 on the 17th the occurrence of the 16th is 25.5 hours late and that of the 17th
        // 1.5 hours late. Both are skipped in one step, and the start lands on the first 8:00
        // still to come.
        const Moment next = EncodeMoment(2024, 3, 18, 8);
        QCOMPARE(form->alarms().at(0).DateStart(), next);
        QCOMPARE(row(0, 2), DateTimeToText(next));
        QCOMPARE(workingCopy().value(0).DateStart(), next);
        const QStringList log = form->logLines();
        QCOMPARE(log.mid(log.size() - 2),
                 (QStringList{"° Alarm \"Daily\" Updated!", "° Alarm \"Once\" missed at 16-3-24 08:00:00"}));
        // The one-time alarm is given up, and stays given up after a restart.
        QCOMPARE(form->alarms().at(1).DateStart(), eight);
        QVERIFY(!form->alarms().at(1).Active());
        QVERIFY(!workingCopy().value(1).Active());
        // An inactive alarm is left where it was, even though it repeats and its start has passed.
        QCOMPARE(form->alarms().at(2).DateStart(), eight);
        QVERIFY(!form->alarms().at(2).Active());

        // And it rings at its next occurrence.
        clock = next;
        form->launchalarmTimerTimer();
        QCOMPARE(starter.titles(), QStringList{"Daily"});
    }

    // The manager starts at Now over one alarm that passed while it was not running.
    void startUpOverOneAlarm_data() { TickCases::startUpOverOneAlarmRows(); }
    // The ms columns are offsets from Now, so a startMs of -60000 means a start at 11:59:00. The
    // types fetched here must match those of the columns exactly, or QFETCH aborts the test.
    void startUpOverOneAlarm()
    {
        QFETCH(int, frequency);
        QFETCH(bool, active);
        QFETCH(qint64, startMs);
        QFETCH(int, lateLimit);
        QFETCH(bool, rings);
        QFETCH(QStringList, lines);
        QFETCH(bool, activeAfter);
        QFETCH(qint64, startAfterMs);

        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        Settings s = quietSettings();
        s.RingLateMinutes = lateLimit;
        // Read at the first show, after start-up decided: the ring still obeys it.
        s.HideHints = true;
        WindowFixture::writeSettings(s);
        open({alarm(QStringLiteral("A"), AddMilliseconds(Now, startMs), frequency, active)})->show();
        QVERIFY(form->settingsLoaded());
        clock = AddMilliseconds(Now, 300);
        form->launchalarmTimerTimer();
        clock = AddMilliseconds(Now, 600);
        // A second tick, so that an alarm rung twice would give a count of 2.
        form->launchalarmTimerTimer();
        QCoreApplication::processEvents();

        // For a row that must stay silent this passes at once with 0. That is why events are
        // processed just before it, giving a wrong ring the chance to arrive.
        QTRY_COMPARE(starter.tried.size(), rings ? 1 : 0);
        if (rings)
            QCOMPARE(starter.tried.at(0).args, (QStringList{"60", "A", "Gong", "9", "0", "1000", "-1"}));
        QStringList log = form->logLines();
        // Leaves out the first log line and keeps those about late, missed and moved alarms, so
        // other log text does not disturb the comparison.
        log = log.mid(1).filter(QRegularExpression(QStringLiteral("late$|missed at|Updated!$")));
        QCOMPARE(log, lines);
        QCOMPARE(form->alarms().at(0).Active(), activeAfter);
        QCOMPARE(form->alarms().at(0).DateStart(), AddMilliseconds(Now, startAfterMs));
        // Without a change there is no working copy, and the committed file is then what has to
        // hold the expected state.
        const AlarmList saved = workingCopyWritten() ? workingCopy() : savedAlarms(".MyAlarms.xml");
        QCOMPARE(saved.value(0).Active(), activeAfter);
        QCOMPARE(saved.value(0).DateStart(), AddMilliseconds(Now, startAfterMs));
        QVERIFY(Prompter::takeShown().isEmpty());
    }

    // An alarm switched off for a while is watched afresh when switched on
    // again; a change of the list while one is due leaves the watch as it was.
    void switchedOffForAWhileRingsNothingFromThen()
    {
        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        writeSettings(false);
        open({alarm(QStringLiteral("Later"), AddMilliseconds(Now, 30 * Minute))});
        // Belongs to the form opened above and must not be used after the second open(), which
        // destroys that form.
        Launcher *launcher = form->findChild<Launcher *>();
        QCOMPARE(launcher->armedAt(), std::optional<Moment>(AddMilliseconds(Now, 30 * Minute)));
        select(QStringLiteral("Later"));
        form->selectedMenuItemClick();
        // With the one alarm switched off there is no moment left to wait for.
        QCOMPARE(launcher->armedAt(), std::nullopt);
        QCoreApplication::processEvents();
        // Switched on again long after: its start passed while nothing watched.
        clock = AddMilliseconds(Now, 40 * Minute);
        // The same menu item switches back on. The start at 30 minutes is now ten minutes past,
        // and the tick 300 ms later must not ring it.
        form->selectedMenuItemClick();
        clock = AddMilliseconds(Now, 40 * Minute + 300);
        form->launchalarmTimerTimer();
        QCoreApplication::processEvents();
        QVERIFY(starter.tried.isEmpty());

        // Another alarm switched on while one is due: the due one still rings.
        open({alarm(QStringLiteral("Soon"), AddMilliseconds(Now, 41 * Minute)),
              alarm(QStringLiteral("Other"), AddMilliseconds(Now, 2 * Hour), Once, false)});
        clock = AddMilliseconds(Now, 40 * Minute);
        form->launchalarmTimerTimer();
        // "Soon" fell due five seconds ago and no tick has run since. Switching on "Other" now
        // must not restart the watch from this moment, or the tick five seconds later would pass
        // over "Soon".
        clock = AddMilliseconds(Now, 41 * Minute + 5000);
        select(QStringLiteral("Other"));
        form->selectedMenuItemClick();
        clock = AddMilliseconds(Now, 41 * Minute + 10000);
        form->launchalarmTimerTimer();
        QTRY_COMPARE(starter.titles(), QStringList{"Soon"});
    }

    // The timer runs over an alarm an hour away while the user brings another
    // one to ten seconds from now: it rings then, not an hour later.
    void changeWhileWatchingRingsOnTime_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("the selected alarm switched on") << QStringLiteral("switch on");
        QTest::newRow("all alarms switched on") << QStringLiteral("all on");
        QTest::newRow("a start moved closer in the editor") << QStringLiteral("modify");
        QTest::newRow("an alarm added in the editor") << QStringLiteral("add");
        QTest::newRow("the list sorted, then one switched on") << QStringLiteral("sort");
    }
    // Two ticks first let the launcher settle on "Later" at 13:00:00. Each change then brings in
    // an alarm for 12:00:10, which has to replace the moment being waited for.
    void changeWhileWatchingRingsOnTime()
    {
        QFETCH(QString, change);

        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        writeSettings(false);
        open({alarm(QStringLiteral("Later"), AddMilliseconds(Now, Hour)),
              alarm(QStringLiteral("Soon"), AddSeconds(Now, 10), Once, false)});
        for (const qint64 t : {300, 600}) {
            clock = AddMilliseconds(Now, t);
            form->launchalarmTimerTimer();
        }
        // The name must be the object name of a spin box on the form, as findChild returns null
        // for an unknown one.
        const auto spin = [this](const char *name, int value) {
            form->findChild<QSpinBox *>(QLatin1String(name))->setValue(value);
        };
        QString rings = QStringLiteral("Soon");
        if (change == QStringLiteral("switch on")) {
            select(QStringLiteral("Soon"));
            form->selectedMenuItemClick();
        } else if (change == QStringLiteral("all on")) {
            form->activateallMenuItemClick();
        } else if (change == QStringLiteral("sort")) {
            form->zaMenuItemClick();
            // Selected by title after sorting, because the row may have moved.
            select(QStringLiteral("Soon"));
            form->selectedMenuItemClick();
        } else if (change == QStringLiteral("modify")) {
            rings = QStringLiteral("Later");
            // The date is left alone, so setting the time to 12:00:10 brings the start from an
            // hour away to ten seconds after Now.
            select(rings);
            form->ButtonModifyClick();
            spin("alarmhoursSpinEdit", 12);
            spin("alarmminutesSpinEdit", 0);
            spin("alarmsecondsSpinEdit", 10);
            form->ButtonSaveClick();
        } else {
            // "Soon" has the same start but stays switched off here, so the expected list holds
            // the new title alone.
            rings = QStringLiteral("New");
            form->ButtonAddClick();
            form->findChild<QLineEdit *>(QStringLiteral("titleEdit"))->setText(rings);
            spin("alarmhoursSpinEdit", 12);
            spin("alarmminutesSpinEdit", 0);
            spin("alarmsecondsSpinEdit", 10);
            form->ButtonSaveClick();
        }
        QVERIFY(Prompter::takeShown().isEmpty());
        // The tick at 9900 ms is 100 ms ahead of the start at 10000 ms and is near enough to ring
        // it. The result is compared straight after the loop, without waiting for events.
        for (const qint64 t : {900, 9900}) {
            clock = AddMilliseconds(Now, t);
            form->launchalarmTimerTimer();
        }
        QCOMPARE(starter.titles(), QStringList{rings});
    }

    void firedRowScrollsIntoViewWhenShown_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("window shown") << true;
        QTest::newRow("window hidden in the tray") << false;
    }
    // The fired row must come into view without taking the selection, and a hidden window must not
    // scroll at all.
    void firedRowScrollsIntoViewWhenShown()
    {
        QFETCH(bool, shown);
        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        writeSettings(false);
        AlarmList alarms;
        // Rows 0 to 119 fill the list well past one screen, which puts the ringing alarm at row
        // 120. The number is padded to three digits, so row 3 is "Alarm 003".
        for (int i = 0; i < 120; ++i)
            alarms << alarm(QStringLiteral("Alarm %1").arg(i, 3, 10, QLatin1Char('0')), AddDays(Now, 1));
        // Due a second after the start: the window is shown first.
        alarms << alarm(QStringLiteral("Rings"), AddSeconds(Now, 1), Daily);
        open(alarms);
        if (shown) {
            form->show();
            // Before the window is exposed its viewport may not have its final size, and the row's
            // position could not be judged.
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        }
        // A row near the top keeps the bar at 0, so a later movement comes from the ring.
        AlarmRows::setCurrent(list(), 3);
        QScrollBar *bar = list()->verticalScrollBar();
        QCOMPARE(bar->value(), 0);

        clock = AddSeconds(Now, 1);
        form->launchalarmTimerTimer();
        QCOMPARE(starter.titles(), QStringList{"Rings"});
        QCOMPARE(cell(AlarmRows::current(list()), 0), QStringLiteral("Alarm 003"));
        if (shown) {
            // A partly visible row is enough.
            QVERIFY(AlarmRows::rect(list(), 120).intersects(list()->viewport()->rect()));
        } else {
            QCOMPARE(bar->value(), 0);
        }
    }

    // The real starter with a stand-in alarm window that writes down what it got.
    void realAlarmWindowInAFolderWithBlanksAndQuotes()
    {
        // Replaces the folder made by init(), so that the path to the program itself holds blanks
        // and both kinds of quote. QTemporaryDir fills in the six X characters.
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                              QStringLiteral("/brevimo it's \"odd\" XXXXXX"));
        QVERIFY(dir->isValid());
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("Alarm")));
        const QString script = appDir() + QStringLiteral("Alarm/BVOalarm");
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Writes the working directory and then one argument per line to args.part, and renames
        // that to args.txt at the end. The test waits for the final name, so it does not read a
        // half-written file.
        file.write("#!/bin/sh\n"
                   "out=\"$(dirname \"$0\")/args\"\n"
                   "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.part\"\n"
                   "mv \"$out.part\" \"$out.txt\"\n");
        file.close();
        // Without the execute permission the script could not be started as a program.
        QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));

        TAlarm a = alarm(QStringLiteral("Tea 'n' \"cake\""), Now);
        // Gives the sound, effect, fading and comment fields known values, so each can be
        // recognised among the arguments. The day number and weekdays are carried over from the
        // alarm just made.
        a.UpdateAll({.title = a.Title(),
                     .soundString = QStringLiteral("Bird's Chirp"),
                     .dateStart = Now,
                     .active = true,
                     .sound = 2,
                     .effect = 0,
                     .nextDateTime = Now,
                     .frequencyComboBoxIndex = Once,
                     .alarmDuration = 60,
                     .fadingDuration = 1000,
                     .comment = QStringLiteral("Green tea"),
                     .customFrequency = {},
                     .dayNumber = a.DayNumber(),
                     .weekdays = a.Weekdays()});
        open({a});
        // The real timer rings it.
        const QString argsFile = appDir() + QStringLiteral("Alarm/args.txt");
        // Nothing calls the tick here, so the wait also runs the event loop that the form's timer
        // needs.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(argsFile), 10000);
        QFile recorded(argsFile);
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        const QStringList got =
            QString::fromUtf8(recorded.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The first entry is the working directory, which the child shares with the test, so
        // argument 6 stands at index 7. The apostrophe passes unchanged while double quotes are
        // encoded, and the comment comes last.
        QCOMPARE(got, (QStringList{QDir::currentPath(), "60", "Tea 'n' <<<<#34<<<<cake<<<<#34<<<<",
                                   "Bird's Chirp", "2", "0", "1000", "0", "Green tea"}));
        QVERIFY(Prompter::takeShown().isEmpty());
    }

    // The folder from init() holds no alarm program, so both starts fail for real. One message
    // covers them and gives the full path with the first title, and neither alarm is changed:
    // "Tea" stays active and "Daily" keeps its start.
    void realStarterWithoutAlarmWindow()
    {
        open({alarm(QStringLiteral("Tea"), Now), alarm(QStringLiteral("Daily"), Now, Daily)});
        form->launchalarmTimerTimer();
        const QStringList shown = Prompter::takeShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(QStringLiteral("Impossible to start the alarm window \"") + appDir() +
                                        QStringLiteral("Alarm/BVOalarm\" for alarm \"Tea\".")),
                 qPrintable(shown.first()));
        QVERIFY(form->alarms().at(0).Active());
        QCOMPARE(form->alarms().at(1).DateStart(), Now);
    }
};

QTEST_MAIN(TestLauncherTick)
#include "test_launchertick.moc"
