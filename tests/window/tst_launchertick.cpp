/*
 * Exercises the tick that rings due alarms, launchalarmTimerTimer(), against a clock set by hand.
 * A test calls open() to write its alarms and build the form, moves the clock where needed, runs
 * the tick, and compares the started programs, the alarms in memory, the list rows, the log and
 * the working copy. All tests but the last two install a RecordingStarter, so no process runs. A
 * successful start moves a repeating alarm on or switches a one-time alarm off, while a failed
 * start leaves it as it was. The clock source and the Prompter's record are shared, so they are
 * reset around each test.
 */
#include "window/mainform.h"
#include "window/prompter.h"
#include "windowfixture.h"

#include "scheduler/calendar.h"
#include "scheduler/clock.h"
#include "scheduler/datetimetext.h"
#include "scheduler/processstarter.h"
#include "store/alarmsfile.h"
#include "store/settingsfile.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace
{

// "Now" when the manager starts: 15 March 2024, 12:00:00.
const Moment Now = EncodeMoment(2024, 3, 15, 12);

// These numbers go straight into the alarm as its frequency index, so they have to agree with the
// codes the program uses.
enum Frequency { Once = 0, Daily = 2 };

// A daily alarm gets a next moment one day after its start, while a one-time alarm repeats the
// start itself. The 60 and 1000 are the duration and fading time, which turn up again as the first
// and sixth arguments of the alarm window.
TAlarm alarm(const QString &title, Moment start, int frequency = Once, bool active = true)
{
    return TAlarm(title, QStringLiteral("Gong"), start, active, 9, 0,
                  frequency == Daily ? AddDays(start, 1) : start, frequency, 60, 1000,
                  QStringLiteral("Note:"), TCustomFrequency{}, quint16(DecodeMoment(start).day));
}

// Records every start; starts of the titles in `failing` fail as a missing program would.
class RecordingStarter final : public ProcessStarter
{
public:
    struct Start {
        QString program;
        QStringList args;
    };

    // The replacement lasts as long as the object, so a test declares it before open(). Only one
    // may exist at a time: the destructor clears the instance and does not put an earlier one
    // back.
    RecordingStarter() { ProcessStarter::setInstance(this); }
    ~RecordingStarter() override { ProcessStarter::setInstance(nullptr); }

    bool startDetached(const QString &program, const QStringList &args, const QString &,
                       QString *error) override
    {
        // Recorded before the outcome is decided, so the list also holds attempts that fail.
        starts << Start{program, args};
        // The second argument is the title. With a shorter list, value() gives an empty string
        // instead of asserting.
        if (!failing.contains(args.value(1)))
            return true;
        *error = QStringLiteral("execve: No such file or directory");
        return false;
    }

    // Gives the titles as the alarm window would receive them, in starting order, so double quotes
    // appear in their encoded form.
    QStringList titles() const
    {
        QStringList out;
        for (const Start &s : starts)
            out << s.args.value(1);
        return out;
    }

    QStringList failing;
    QList<Start> starts;
};

} // namespace

class TestLauncherTick : public QObject, private WindowFixture
{
    Q_OBJECT

    Moment clock = Now;

    void writeSettings(bool hideHints)
    {
        Settings s = quietSettings();
        s.HideHints = hideHints;
        // Needs the class name, because the function declared here hides the inherited one that
        // takes a Settings.
        WindowFixture::writeSettings(s);
    }
    // The alarms are on disk before the form is built, since it loads them from that folder. The
    // window is not shown; tests that need it visible call show() on the result, which the
    // fixture's form pointer still owns.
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
    // Column 0 is the title, 1 the YES or NO mark and 2 the date. The row must exist, as a missing
    // item would be a null pointer.
    QString row(int i, int column) const { return list()->topLevelItem(i)->text(column); }
    // The working copy, as the next start would read it.
    AlarmList workingCopy() const
    {
        QFile file(appDir() + QStringLiteral(".MyAlarmsTemp.xml"));
        AlarmList out;
        // With no file the list is empty, so value(0) in the tests yields a default alarm and the
        // comparison fails instead of crashing.
        if (!file.open(QIODevice::ReadOnly))
            return out;
        QString error;
        ReadAlarmsDocument(file.readAll(), Now, out, nullptr, &error);
        return out;
    }
    bool workingCopyWritten() const { return QFile::exists(appDir() + QStringLiteral(".MyAlarmsTemp.xml")); }

private slots:
    void initTestCase()
    {
        Prompter::setTesting(true);
        // The lambda reads the member on every call, so assigning to clock changes the program's
        // time at once.
        Clock::setSource([this] { return clock; });
    }
    // The source holds a pointer to this test object, so it is taken out before the object is
    // gone.
    void cleanupTestCase() { Clock::setSource({}); }
    void init()
    {
        clock = Now;
        // A new folder for every test keeps files of one from being loaded by the next.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        Prompter::takeShown();
    }
    void cleanup()
    {
        // The form is destroyed while its folder still exists, and the prompts are emptied
        // afterwards so that none is left for the next test.
        form.reset();
        Prompter::takeShown();
    }

    void alarmsAtTheSameMomentRingInListOrder()
    {
        RecordingStarter starter;
        // Four alarms in list order: two due at Now, one due but inactive, and one due a second
        // later. Only "Second" and "First" may ring, in the order of the list and not of their
        // names.
        open({alarm(QStringLiteral("Second"), Now, Daily), alarm(QStringLiteral("Off"), Now, Once, false),
              alarm(QStringLiteral("Later"), AddSeconds(Now, 1)), alarm(QStringLiteral("First"), Now)});
        // A tick 100 ms after the due moment still rings; lateTickMissesTheWindow covers one that
        // comes 151 ms late.
        clock = AddMilliseconds(Now, 100);
        form->launchalarmTimerTimer();

        QCOMPARE(starter.titles(), (QStringList{"Second", "First"}));
        for (const auto &s : starter.starts) {
            QCOMPARE(s.program, appDir() + QStringLiteral("Alarm/BVOalarm"));
            QCOMPARE(s.args.size(), 7);
        }
        // The order is duration, title, sound, sound number, effect, fading time and hints flag.
        // The bare comment "Note:" adds no eighth argument, whereas the "Green tea" of a later
        // test does.
        QCOMPARE(starter.starts.at(0).args, (QStringList{"60", "Second", "Gong", "9", "0", "1000", "0"}));

        // Each rang once: the next tick finds neither due.
        clock = AddMilliseconds(Now, 150);
        form->launchalarmTimerTimer();
        QCOMPARE(starter.starts.size(), 2);
    }

    void repeatingAlarmMovesOn()
    {
        RecordingStarter starter;
        open({alarm(QStringLiteral("Tea \"green\""), Now, Daily)});
        // Opening alone writes no working copy here, so the one read further down must come from
        // the tick.
        QVERIFY(!workingCopyWritten());
        form->launchalarmTimerTimer();

        QCOMPARE(starter.starts.size(), 1);
        // Each double quote in the title is replaced by a marker around #34 for the command line.
        // The log line checked below keeps the title as typed.
        QCOMPARE(starter.starts.at(0).args.value(1), QStringLiteral("Tea <<<<#34<<<<green<<<<#34<<<<"));
        const Moment tomorrow = AddDays(Now, 1);
        QCOMPARE(form->alarms().at(0).DateStart(), tomorrow);
        // Both moments move by a day: the start from 15 to 16 March, the next from 16 to 17 March.
        QCOMPARE(form->alarms().at(0).NextDateTime(), AddDays(Now, 2));
        QCOMPARE(row(0, 2), DateTimeToText(tomorrow));
        QCOMPARE(row(0, 1), QStringLiteral("YES"));
        QCOMPARE(workingCopy().value(0).DateStart(), tomorrow);
        QCOMPARE(form->logLines().last(), QStringLiteral("° Alarm \"Tea \"green\"\" Updated!"));
        QVERIFY(Prompter::takeShown().isEmpty());
    }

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

        RecordingStarter starter;
        open({alarm(QStringLiteral("Other"), AddDays(Now, 1)), alarm(QStringLiteral("Once"), Now)});
        list()->setCurrentItem(list()->findItems(selected, Qt::MatchExactly).value(0));
        // Both rows begin with the box checked by hand, so a box found unchecked afterwards was
        // changed by the tick, and only because the ringing alarm is the selected one.
        activatedCheckBox()->setChecked(true);
        const int linesBefore = form->logLines().size();

        form->launchalarmTimerTimer();

        QCOMPARE(starter.titles(), QStringList{"Once"});
        QCOMPARE(row(1, 1), QStringLiteral(" NO"));
        QCOMPARE(row(1, 2), DateTimeToText(Now));
        QVERIFY(!form->alarms().at(1).Active());
        QCOMPARE(activatedCheckBox()->isChecked(), boxChecked);
        QCOMPARE(list()->currentItem()->text(0), selected);
        // Switching off a one-time alarm adds no log line, unlike the "Updated!" of a repeating
        // one.
        QCOMPARE(form->logLines().size(), linesBefore);
        // Written at once, so it stays off after a restart.
        const AlarmList saved = workingCopy();
        // The whole list is written, not just the alarm that rang, so the other alarm must still
        // be there and active.
        QCOMPARE(saved.size(), 2);
        QVERIFY(!saved.at(1).Active());
        QCOMPARE(saved.at(1).DateStart(), Now);
        QVERIFY(saved.at(0).Active());
    }

    void missingSoundFileRingsPanther()
    {
        RecordingStarter starter;
        TAlarm a = alarm(QStringLiteral("Tea"), Now);
        // Points the sound at a path that was never created, and uses values unlike the defaults
        // so that each can be recognised among the arguments.
        a.UpdateAll(a.Title(), dir->filePath(QStringLiteral("gone/bell.wav")), a.DateStart(), true, 12, 1,
                    a.NextDateTime(), Once, 5, 0, QStringLiteral("Green tea"), {}, a.DayNumber());
        open({a});
        form->launchalarmTimerTimer();

        // Only the sound and its number are replaced: the path with 12 becomes "Panther" with 6.
        // Duration 5, effect 1, fading 0 and the comment pass unchanged.
        QCOMPARE(starter.starts.value(0).args,
                 (QStringList{"5", "Tea", "Panther", "6", "1", "0", "0", "Green tea"}));
        const QStringList log = form->logLines();
        QVERIFY(log.size() >= 2);
        QCOMPARE(log.at(log.size() - 2),
                 QStringLiteral("° 15-3-24 12:00:00: File named \"bell.wav\" not found."));
        QCOMPARE(log.last(), QStringLiteral("Played Panther instead."));
        QVERIFY2(!form->alarms().at(0).Active(), "rings all the same, and is switched off");
        // The replacement applies to this start alone; the alarm keeps its own sound number.
        QCOMPARE(form->alarms().at(0).Sound(), 12);
    }

    void hideHintsSetting_data()
    {
        QTest::addColumn<bool>("hideHints");
        QTest::addColumn<QString>("flag");
        // The setting travels as text in the seventh argument: "-1" for on and "0" for off.
        QTest::newRow("Hide Hints? on") << true << QStringLiteral("-1");
        QTest::newRow("Hide Hints? off") << false << QStringLiteral("0");
    }
    void hideHintsSetting()
    {
        QFETCH(bool, hideHints);
        QFETCH(QString, flag);
        RecordingStarter starter;
        writeSettings(hideHints);
        open({alarm(QStringLiteral("Tea"), Now)})->show();
        // Without this the "off" row would prove little, because a start without settings written
        // by the test also sends "0".
        QVERIFY(form->settingsLoaded());
        form->launchalarmTimerTimer();
        QCOMPARE(starter.starts.value(0).args.value(6), flag);
    }

    void windowThatCannotStartLeavesItsAlarm()
    {
        RecordingStarter starter;
        starter.failing << QStringLiteral("Broken") << QStringLiteral("Broken once");
        open({alarm(QStringLiteral("Broken"), Now, Daily), alarm(QStringLiteral("Broken once"), Now),
              alarm(QStringLiteral("Fine"), Now, Daily)});
        form->launchalarmTimerTimer();

        // A failed start does not end the tick: the third alarm is still tried after two failures.
        QCOMPARE(starter.titles(), (QStringList{"Broken", "Broken once", "Fine"}));
        // The failed daily alarm keeps its date and the failed one-time alarm stays active, while
        // "Fine" moves on to 16 March.
        QCOMPARE(form->alarms().at(0).DateStart(), Now);
        QVERIFY(form->alarms().at(1).Active());
        QCOMPARE(row(1, 1), QStringLiteral("YES"));
        QCOMPARE(form->alarms().at(2).DateStart(), AddDays(Now, 1));

        const QStringList shown = Prompter::takeShown();
        // Both failures share one prompt, which begins with the system's error and names each
        // alarm.
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(QStringLiteral("execve: No such file or directory\r")),
                 qPrintable(shown.first()));
        QVERIFY(shown.first().contains(QStringLiteral("\"Broken\"")));
        QVERIFY(shown.first().contains(QStringLiteral("\"Broken once\"")));
        const QStringList log = form->logLines();
        QVERIFY(log.contains(QStringLiteral(
            "° 15-3-24 12:00:00: Alarm \"Broken\" could not ring: execve: No such file or directory")));
        QCOMPARE(log.last(), QStringLiteral("° Alarm \"Fine\" Updated!"));
    }

    void failedWriteIsShownOnceAfterTheTick()
    {
        RecordingStarter starter;
        open({alarm(QStringLiteral("One"), Now, Daily), alarm(QStringLiteral("Two"), Now, Daily)});
        // A folder in the working copy's place: every write of it fails.
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral(".MyAlarmsTemp.xml")));
        form->launchalarmTimerTimer();

        QCOMPARE(starter.titles(), (QStringList{"One", "Two"}));
        // The alarms in memory move on even though the working copy could not be written.
        QCOMPARE(form->alarms().at(1).DateStart(), AddDays(Now, 1));
        const QStringList shown = Prompter::takeShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().endsWith(QStringLiteral("Impossible to save alarms!")),
                 qPrintable(shown.first()));
        // Two alarms changed in this tick. Counting the text inside the single prompt also rules
        // out one prompt that repeats the message for each alarm.
        QCOMPARE(shown.first().count(QStringLiteral("Impossible to save alarms!")), 1);
    }

    void missedAlarmAfterSuspendMovesOn()
    {
        RecordingStarter starter;
        const Moment eight = EncodeMoment(2024, 3, 16, 8);
        open({alarm(QStringLiteral("Daily"), eight, Daily), alarm(QStringLiteral("Once"), eight),
              alarm(QStringLiteral("Off"), eight, Daily, false)});
        // At noon on the 15th nothing is due or missed, so this tick must leave the disk
        // untouched.
        form->launchalarmTimerTimer();
        QVERIFY(!workingCopyWritten());

        // Suspended over 8:00 on the 16th and the 17th; back at 9:30 on the 17th.
        clock = EncodeMoment(2024, 3, 17, 9, 30);
        form->launchalarmTimerTimer();

        QVERIFY2(starter.starts.isEmpty(), "the missed occurrence itself does not ring");
        // Stepping by days from the 16th at 8:00, the 17th at 8:00 is also past at 9:30, so the
        // first moment still ahead is the 18th.
        const Moment next = EncodeMoment(2024, 3, 18, 8);
        QCOMPARE(form->alarms().at(0).DateStart(), next);
        QCOMPARE(row(0, 2), DateTimeToText(next));
        QCOMPARE(workingCopy().value(0).DateStart(), next);
        QCOMPARE(form->logLines().last(), QStringLiteral("° Alarm \"Daily\" Updated!"));
        // Only the active repeating alarm is moved. The missed one-time alarm keeps its date and
        // stays active, and the inactive daily one keeps its date.
        QCOMPARE(form->alarms().at(1).DateStart(), eight);
        QVERIFY(form->alarms().at(1).Active());
        QCOMPARE(form->alarms().at(2).DateStart(), eight);

        // And it rings at its next occurrence.
        clock = next;
        form->launchalarmTimerTimer();
        // The list holds a single start, so neither of the skipped days was made up for later.
        QCOMPARE(starter.titles(), QStringList{"Daily"});
    }

    void lateTickMissesTheWindow()
    {
        RecordingStarter starter;
        open({alarm(QStringLiteral("Daily"), AddSeconds(Now, 1), Daily)});
        // The alarm is due at 12:00:01.000 and the tick comes at 12:00:01.151. At 151 ms late it
        // counts as missed: it does not ring, but its start still moves on a day.
        clock = AddMilliseconds(Now, 1151);
        form->launchalarmTimerTimer();
        QVERIFY(starter.starts.isEmpty());
        QCOMPARE(form->alarms().at(0).DateStart(), AddDays(AddSeconds(Now, 1), 1));
    }

    void firedRowScrollsIntoViewWhenShown_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("window shown") << true;
        QTest::newRow("window hidden in the tray") << false;
    }
    void firedRowScrollsIntoViewWhenShown()
    {
        QFETCH(bool, shown);
        RecordingStarter starter;
        writeSettings(false);
        AlarmList alarms;
        // Fills the list with 120 alarms due tomorrow, so the ringing one, added last, lies well
        // below the visible part.
        for (int i = 0; i < 120; ++i)
            alarms << alarm(QStringLiteral("Alarm %1").arg(i, 3, 10, QLatin1Char('0')), AddDays(Now, 1));
        alarms << alarm(QStringLiteral("Rings"), Now, Daily);
        open(alarms);
        if (shown) {
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        }
        // Selects a row near the top, so the list is still at 0 before the tick and any later
        // scrolling comes from the alarm that rang.
        list()->setCurrentItem(list()->topLevelItem(3));
        QScrollBar *bar = list()->verticalScrollBar();
        QCOMPARE(bar->value(), 0);

        form->launchalarmTimerTimer();
        QCOMPARE(starter.titles(), QStringList{"Rings"});
        // Scrolling to the row that rang must not take the selection away from the row the user
        // had chosen.
        QCOMPARE(list()->currentItem()->text(0), QStringLiteral("Alarm 003"));
        if (shown) {
            // The fillers take rows 0 to 119, so the ringing alarm is row 120. Item rectangles are
            // in viewport coordinates, so an overlap with the viewport means that at least part of
            // the row is visible.
            QTreeWidgetItem *rang = list()->topLevelItem(120);
            QVERIFY(list()->visualItemRect(rang).intersects(list()->viewport()->rect()));
        } else {
            QCOMPARE(bar->value(), 0);
        }
    }

    // The real starter with a stand-in alarm window that writes down what it got.
    void realAlarmWindowInAFolderWithBlanksAndQuotes()
    {
        // Replaces the folder made by init() with one whose name holds blanks, an apostrophe and
        // double quotes. QTemporaryDir swaps the trailing X characters for random ones.
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                              QStringLiteral("/brevimo it's \"odd\" XXXXXX"));
        QVERIFY(dir->isValid());
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("Alarm")));
        const QString script = appDir() + QStringLiteral("Alarm/BVOalarm");
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The script writes its working directory and then one argument per line to args.part, and
        // renames that to args.txt. The final name therefore appears only when the content is
        // complete, and the wait below cannot read half a file.
        file.write("#!/bin/sh\n"
                   "out=\"$(dirname \"$0\")/args\"\n"
                   "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.part\"\n"
                   "mv \"$out.part\" \"$out.txt\"\n");
        file.close();
        // Without the execute permission the starter could not run the script.
        QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));

        TAlarm a = alarm(QStringLiteral("Tea 'n' \"cake\""), Now);
        a.UpdateAll(a.Title(), QStringLiteral("Bird's Chirp"), Now, true, 2, 0, Now, Once, 60, 1000,
                    QStringLiteral("Green tea"), {}, a.DayNumber());
        open({a});
        // The real timer rings it.
        const QString argsFile = appDir() + QStringLiteral("Alarm/args.txt");
        // Waiting runs the event loop, which lets the form's timer fire. The test clock stands
        // still at Now, so the alarm remains due however long the first tick takes.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(argsFile), 10000);
        QFile recorded(argsFile);
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        // Dropping empty parts removes the piece after the last newline; it would also drop an
        // empty argument, so none is used here.
        const QStringList got =
            QString::fromUtf8(recorded.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The first line shows that the alarm window runs in the test's own working directory, not
        // in the alarm folder. Apostrophes arrive unchanged; only double quotes are encoded.
        QCOMPARE(got, (QStringList{QDir::currentPath(), "60", "Tea 'n' <<<<#34<<<<cake<<<<#34<<<<",
                                   "Bird's Chirp", "2", "0", "1000", "0", "Green tea"}));
        QVERIFY(Prompter::takeShown().isEmpty());
    }

    // The new folder holds no Alarm program, so the real starter fails for both alarms. They share
    // one prompt, and each keeps its state: the one-time alarm stays active and the daily one
    // keeps its date.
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
#include "tst_launchertick.moc"
