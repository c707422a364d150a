// The launcher over a book of alarms, with the fake clock and the recording
// starter: what rings, when, and what is logged and saved, without a window.
#include "engine/alarmbook.h"
#include "engine/launcher.h"

#include "domain/calendar.h"
#include "domain/clock.h"
#include "domain/datetimetext.h"
#include "processstarter.h"
#include "store/alarmsfile.h"
#include "store/settingsfile.h"
#include "support/fakewakeup.h"
#include "support/recordingstarter.h"
#include "support/tickcases.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace TickCases;

// Fixture for the tests below. A test usually hands its alarms to open(), which passes them
// through the alarms files and builds a fresh book and launcher. It then assigns clock and calls
// tick(), or wakes the launcher through the fake, and compares what the starter was asked to run
// with the book, its log lines and the saved file. The clock stands still between assignments, so
// times and log lines can be compared exactly.
class TestEngineTick : public QObject
{
    Q_OBJECT

    Moment clock = Now;
    // Replaced in init(), so no test sees the files of the one before; QTemporaryDir removes its
    // folder when destroyed.
    std::unique_ptr<QTemporaryDir> dir;
    // The launcher gets a function that returns this, not a copy made once, so a change made here
    // is what it reads the next time it asks.
    Settings settings;
    std::unique_ptr<AlarmBook> book;
    // Declared after book on purpose to keep: members are destroyed in reverse order, so the
    // launcher goes before the book it was built over.
    std::unique_ptr<Launcher> launcher;
    // Borrowed: the launcher owns the fake. It is set in open() and ends with that launcher, so
    // use it only between open() and cleanup().
    FakeWakeUp *wake = nullptr;
    // What the window would show in boxes.
    QStringList shown;

    // Ends in a slash, since callers append a file name or a relative path directly.
    QString appDir() const { return dir->path() + QLatin1Char('/'); }
    // Empties the list as it returns it, so a later call reports just the messages that came in
    // between.
    QStringList takeShown() { return std::exchange(shown, {}); }

    // The manager's start over the folder's committed alarms: read, decided
    // over, saved when anything changed, then watched.
    void open(const AlarmList &alarms)
    {
        // The alarms go through the files rather than straight into the book, so a test starts
        // from what a file can hold, for instance starts on whole seconds.
        QVERIFY(SaveAlarmsFile(appDir(), alarms).ok);
        QVERIFY(CommitAlarmsFile(appDir()).ok);
        // The old launcher works on the old book, so it has to go before the next line replaces
        // that book.
        launcher.reset();
        book = std::make_unique<AlarmBook>(appDir());
        auto fake = std::make_unique<FakeWakeUp>();
        // The plain pointer is taken before the move below; after it, fake is null.
        wake = fake.get();
        launcher = std::make_unique<Launcher>(
            *book, [this] { return settings; }, std::move(fake));
        // Both signals feed one list, so a test that counts the entries of shown covers ordinary
        // and late failures together.
        connect(launcher.get(), &Launcher::failed, this, [this](const QString &m) { shown << m; });
        connect(launcher.get(), &Launcher::lateRingFailed, this, [this](const QString &m) { shown << m; });
        QVERIFY(book->load(Clock::now()).ok);
        // startUp() tells whether it changed the book. When it did not, nothing is saved and no
        // working copy appears, which is what workingCopyWritten() lets the tests check.
        if (launcher->startUp(Clock::now()))
            QVERIFY(book->save().ok);
        if (!book->isEmpty())
            launcher->watchFrom(Clock::now());
    }
    // The working copy, as the next start would read it.
    AlarmList workingCopy() const { return savedAlarms(".MyAlarmsTemp.xml"); }
    // A file that cannot be opened gives an empty list. Callers read it with value(), so a missing
    // alarm shows up as a failed comparison with a default one, not as an index out of range.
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
    bool workingCopyWritten() const { return QFile::exists(appDir() + QStringLiteral(".MyAlarmsTemp.xml")); }

private slots:
    void initTestCase()
    {
        // The source reads the member at each call, so assigning clock is enough to move the time
        // for whatever asks Clock::now().
        Clock::setSource([this] { return clock; });
    }
    // The source holds a pointer to this object, so it is taken out before the object goes.
    void cleanupTestCase() { Clock::setSource({}); }
    // Qt Test runs this before each test function and again before each data row, so rows do not
    // share a clock, settings or folder.
    void init()
    {
        clock = Now;
        settings = Settings{};
        settings.WarnMe = false;
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        shown.clear();
    }
    void cleanup()
    {
        // Launcher first, as in open(). Qt Test calls cleanup() after a failed test as well, so
        // the order holds there too.
        launcher.reset();
        book.reset();
    }

    void alarmsAtTheSameMomentRingInListOrder()
    {
        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        // The titles are out of step with the order on purpose: "Second" stands first in the list
        // and must ring first. "Off" is due but switched off, and "Later" is still 900 ms away
        // when the tick comes at 100 ms.
        open({alarm(QStringLiteral("Second"), Now, Daily), alarm(QStringLiteral("Off"), Now, Once, false),
              alarm(QStringLiteral("Later"), AddSeconds(Now, 1)), alarm(QStringLiteral("First"), Now)});
        clock = AddMilliseconds(Now, 100);
        launcher->tick();

        QCOMPARE(starter.titles(), (QStringList{"Second", "First"}));
        for (const auto &s : starter.tried) {
            QCOMPARE(s.program, appDir() + QStringLiteral("Alarm/BVOalarm"));
            // Seven arguments for an alarm without a comment; missingSoundFileRingsPanther expects
            // the comment as an eighth.
            QCOMPARE(s.args.size(), 7);
        }
        // The first two are the duration and the title, the fifth and sixth the effect and the
        // fading duration. missingSoundFileRingsPanther sets 5, "Tea", 1 and 0 for these and finds
        // them in the same places.
        QCOMPARE(starter.tried.at(0).args, (QStringList{"60", "Second", "Gong", "9", "0", "1000", "0"}));

        // Each rang once: the next tick finds neither due.
        clock = AddMilliseconds(Now, 150);
        launcher->tick();
        QCOMPARE(starter.tried.size(), 2);
    }

    void repeatingAlarmMovesOn()
    {
        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        open({alarm(QStringLiteral("Tea \"green\""), Now, Daily)});
        // A start exactly at Now is left alone by start-up, so the working copy read further down
        // can only come from the tick.
        QVERIFY(!workingCopyWritten());
        launcher->tick();

        QCOMPARE(starter.tried.size(), 1);
        // Each double quote in the title is passed to the window as <<<<#34<<<<, so the two around
        // "green" give two such marks. The log line below keeps the plain quotes.
        QCOMPARE(starter.tried.at(0).args.value(1), QStringLiteral("Tea <<<<#34<<<<green<<<<#34<<<<"));
        const Moment tomorrow = AddDays(Now, 1);
        QCOMPARE(book->alarms().at(0).DateStart(), tomorrow);
        // The whole pair moves on: the old next date, the 16th, becomes the start, and the next
        // date becomes the 17th.
        QCOMPARE(book->alarms().at(0).NextDateTime(), AddDays(Now, 2));
        QCOMPARE(workingCopy().value(0).DateStart(), tomorrow);
        QCOMPARE(book->logLines().last(), QStringLiteral("° Alarm \"Tea \"green\"\" Updated!"));
        QVERIFY(takeShown().isEmpty());
    }

    void missingSoundFileRingsPanther()
    {
        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        TAlarm a = alarm(QStringLiteral("Tea"), Now);
        // UpdateAll takes the full set of fields, so those that do not matter here are handed back
        // from the alarm itself.
        a.UpdateAll({.title = a.Title(),
                     .soundString = dir->filePath(QStringLiteral("gone/bell.wav")),
                     .dateStart = a.DateStart(),
                     .active = true,
                     .sound = 12,
                     .effect = 1,
                     .nextDateTime = a.NextDateTime(),
                     .frequencyComboBoxIndex = Once,
                     .alarmDuration = 5,
                     .fadingDuration = 0,
                     .comment = QStringLiteral("Green tea"),
                     .customFrequency = {},
                     .dayNumber = a.DayNumber(),
                     .weekdays = a.Weekdays()});
        open({a});
        launcher->tick();

        // The missing file changes the sound name and the argument after it; duration, title,
        // effect, fading and comment stay as the alarm has them.
        QCOMPARE(starter.tried.value(0).args,
                 (QStringList{"5", "Tea", "Panther", "6", "1", "0", "0", "Green tea"}));
        const QStringList log = book->logLines();
        // Guards the at(size - 2) below, which needs two lines to be there. Start-up may have
        // logged lines of its own, so the test looks from the end.
        QVERIFY(log.size() >= 2);
        QCOMPARE(log.at(log.size() - 2),
                 QStringLiteral("° 15-3-24 12:00:00: File named \"bell.wav\" not found."));
        QCOMPARE(log.last(), QStringLiteral("Played Panther instead."));
        QVERIFY2(!book->alarms().at(0).Active(), "rings all the same, and is switched off");
        // Panther stands in for this ring alone: the alarm keeps its own sound number in the book.
        QCOMPARE(book->alarms().at(0).Sound(), 12);
    }

    void windowThatCannotStartLeavesItsAlarm()
    {
        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        // The starter fails by title, so two of the three windows fail within the same tick while
        // the third starts.
        starter.failing << QStringLiteral("Broken") << QStringLiteral("Broken once");
        open({alarm(QStringLiteral("Broken"), Now, Daily), alarm(QStringLiteral("Broken once"), Now),
              alarm(QStringLiteral("Fine"), Now, Daily)});
        launcher->tick();

        // The starter records failed attempts as well, which shows that a failure does not stop
        // the alarms after it.
        QCOMPARE(starter.titles(), (QStringList{"Broken", "Broken once", "Fine"}));
        // An alarm moves on or is switched off only once its window has started. The daily one
        // keeps its start and the one-time one stays on, while "Fine" advances a day.
        QCOMPARE(book->alarms().at(0).DateStart(), Now);
        QVERIFY(book->alarms().at(1).Active());
        QCOMPARE(book->alarms().at(2).DateStart(), AddDays(Now, 1));

        const QStringList shown = takeShown();
        // Two failures in one tick make a single box that names both alarms, not a box for each.
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(QStringLiteral("execvp: No such file or directory\r")),
                 qPrintable(shown.first()));
        QVERIFY(shown.first().contains(QStringLiteral("\"Broken\"")));
        QVERIFY(shown.first().contains(QStringLiteral("\"Broken once\"")));
        const QStringList log = book->logLines();
        QVERIFY(log.contains(QStringLiteral(
            "° 15-3-24 12:00:00: Alarm \"Broken\" could not ring: execvp: No such file or directory")));
        QCOMPARE(log.last(), QStringLiteral("° Alarm \"Fine\" Updated!"));
    }

    void failedWriteIsShownOnceAfterTheTick()
    {
        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        // The alarms are opened before the folder is put in the way, because open() needs its own
        // saving to succeed.
        open({alarm(QStringLiteral("One"), Now, Daily), alarm(QStringLiteral("Two"), Now, Daily)});
        // A folder in the working copy's place: every write of it fails.
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral(".MyAlarmsTemp.xml")));
        launcher->tick();

        QCOMPARE(starter.titles(), (QStringList{"One", "Two"}));
        // The failed save does not hold the book back: in memory the second alarm has moved on to
        // the next day.
        QCOMPARE(book->alarms().at(1).DateStart(), AddDays(Now, 1));
        const QStringList shown = takeShown();
        // Both alarms changed in this tick, yet there is one box, and the message stands in it
        // once.
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().endsWith(QStringLiteral("Impossible to save alarms!")),
                 qPrintable(shown.first()));
        QCOMPARE(shown.first().count(QStringLiteral("Impossible to save alarms!")), 1);
    }

    void missedAlarmAfterSuspendMovesOn()
    {
        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        const Moment eight = EncodeMoment(2024, 3, 16, 8);
        open({alarm(QStringLiteral("Daily"), eight, Daily), alarm(QStringLiteral("Once"), eight),
              alarm(QStringLiteral("Off"), eight, Daily, false)});
        // A tick at noon on the 15th, with the starts still 20 hours off, must change nothing and
        // so save nothing.
        launcher->tick();
        QVERIFY(!workingCopyWritten());

        // Suspended over 8:00 on the 16th and the 17th; back at 9:30 on the 17th.
        clock = EncodeMoment(2024, 3, 17, 9, 30);
        launcher->tick();

        // Late rings are started from a queue by the event loop. Without this pass an empty list
        // would prove nothing.
        QCoreApplication::processEvents();
        QVERIFY2(starter.tried.isEmpty(), "an occurrence missed by more than the late limit does not ring");
        const Moment next = EncodeMoment(2024, 3, 18, 8);
        // The last occurrence before 9:30 was at 8:00 that day, 90 minutes ago and beyond the 60
        // that still ring, so the start goes straight to the 18th, past both missed days.
        QCOMPARE(book->alarms().at(0).DateStart(), next);
        QCOMPARE(workingCopy().value(0).DateStart(), next);
        const QStringList log = book->logLines();
        // Two lines for three alarms: the switched-off one is passed over without a log line and
        // keeps its start and state.
        QCOMPARE(log.mid(log.size() - 2),
                 (QStringList{"° Alarm \"Daily\" Updated!", "° Alarm \"Once\" missed at 16-3-24 08:00:00"}));
        // The one-time alarm is given up, and stays given up after a restart.
        QCOMPARE(book->alarms().at(1).DateStart(), eight);
        QVERIFY(!book->alarms().at(1).Active());
        QVERIFY(!workingCopy().value(1).Active());
        QCOMPARE(book->alarms().at(2).DateStart(), eight);
        QVERIFY(!book->alarms().at(2).Active());

        // And it rings at its next occurrence.
        clock = next;
        launcher->tick();
        QCOMPARE(starter.titles(), QStringList{"Daily"});
    }

    void lateTickStillRings()
    {
        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        open({alarm(QStringLiteral("Daily"), AddSeconds(Now, 1), Daily)});
        // The tick comes 151 ms after the start. With a window reaching 150 ms to either side, as
        // in the 322 ms case below, the start lies 1 ms outside it and must still ring as if on
        // time: the last log line is the ordinary update.
        clock = AddMilliseconds(Now, 1151);
        launcher->tick();
        QCOMPARE(starter.titles(), QStringList{"Daily"});
        QCOMPARE(book->alarms().at(0).DateStart(), AddDays(AddSeconds(Now, 1), 1));
        QCOMPARE(book->logLines().last(), QStringLiteral("° Alarm \"Daily\" Updated!"));
    }

    // Ticks at the given times (ms from Now, in order; a smaller one is the
    // clock set back) over one alarm starting at startMs.
    void ticksOverOneAlarm_data()
    {
        // Names and types here must match the QFETCH lines of the test, and the values in a row
        // must have the column's exact type, which is why the rows spell out int(Once) and
        // qint64(1000).
        QTest::addColumn<int>("frequency");
        QTest::addColumn<bool>("active");
        QTest::addColumn<qint64>("startMs");
        QTest::addColumn<QList<qint64>>("ticks");
        QTest::addColumn<int>("rings");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("activeAfter");
        QTest::addColumn<qint64>("startAfterMs");

        // The alarms file keeps whole seconds: starts are on them, ticks are not.
        QList<qint64> every300;
        QList<qint64> every322;
        // Gives ticks at 300, 600 and so on to 3000 ms, and at 196, 518, 840, 1162 and so on to
        // 3094 ms. A start at 1000 ms falls in the gap between the windows of 840 and 1162.
        for (int i = 0; i < 10; ++i) {
            every300 << 300 * (i + 1);
            // The tick at 840 ms watches up to 990, the next one from 1012 on.
            every322 << 196 + 322 * i;
        }
        // The last tick of this list and of the next adds nothing due; it is there to show that an
        // alarm already dealt with does not ring again.
        const QList<qint64> fiveSeconds{300, 5300, 5600};
        const QList<qint64> twoHours{300, 2 * Hour, 2 * Hour + 300};
        // Rings at 1200, the clock goes back an hour, then comes forward past the start again.
        const QList<qint64> backAnHour{300, 1200, 1500 - Hour, 1800 - Hour, 1500, 1800};
        // An empty line means the row expects no particular log line; the test still checks that
        // nothing was logged as late.
        const QString none;
        const QString updated = QStringLiteral("° Alarm \"A\" Updated!");

        QTest::newRow("300 ms ticks: one-time rings on time")
            << int(Once) << true << qint64(1000) << every300 << 1 << none << false << qint64(1000);
        QTest::newRow("300 ms ticks: daily rings and advances")
            << int(Daily) << true << qint64(1000) << every300 << 1 << updated << true << 1000 + 24 * Hour;
        QTest::newRow("300 ms ticks: switched off stays silent")
            << int(Once) << false << qint64(1000) << every300 << 0 << none << false << qint64(1000);
        QTest::newRow("322 ms ticks: a start between two windows rings")
            << int(Once) << true << qint64(1000) << every322 << 1 << none << false << qint64(1000);
        QTest::newRow("322 ms ticks: daily between two windows rings")
            << int(Daily) << true << qint64(1000) << every322 << 1 << updated << true << 1000 + 24 * Hour;
        // 5300 - 4000 leaves 1.3 s, which still counts as on time, so no late line is expected.
        QTest::newRow("5 s gap: a start 1.3 s before the tick rings on time")
            << int(Once) << true << qint64(4000) << fiveSeconds << 1 << none << false << qint64(4000);
        // 5300 - 1000 is 4.3 s, logged in whole seconds as 4.
        QTest::newRow("5 s gap: a start 4.3 s before rings late, in seconds")
            << int(Once) << true << qint64(1000) << fiveSeconds << 1
            << QStringLiteral("° 15-3-24 12:00:05: Alarm \"A\" rang 4 sec late") << false << qint64(1000);
        QTest::newRow("5 s gap: daily rings late and moves on")
            << int(Daily) << true << qint64(1000) << fiveSeconds << 1
            << QStringLiteral("° 15-3-24 12:00:05: Alarm \"A\" rang 4 sec late") << true << 1000 + 24 * Hour;
        QTest::newRow("5 s gap: switched off stays silent")
            << int(Daily) << false << qint64(1000) << fiveSeconds << 0 << none << false << qint64(1000);
        QTest::newRow("2-hour jump: one-time 30 min late rings")
            << int(Once) << true << 90 * Minute << twoHours << 1
            << QStringLiteral("° 15-3-24 14:00:00: Alarm \"A\" rang 30 min late") << false << 90 * Minute;
        // The limit is inclusive: a start at 13:00 seen at 14:00 is exactly 60 minutes late and
        // rings.
        QTest::newRow("2-hour jump: one-time 60 min late still rings")
            << int(Once) << true << Hour << twoHours << 1
            << QStringLiteral("° 15-3-24 14:00:00: Alarm \"A\" rang 60 min late") << false << Hour;
        QTest::newRow("2-hour jump: one-time 90 min late is missed")
            << int(Once) << true << 30 * Minute << twoHours << 0
            << QStringLiteral("° Alarm \"A\" missed at 15-3-24 12:30:00") << false << 30 * Minute;
        // Starts at 12:10, so by 14:00 it has passed 12:10 and 13:10. Only the latest is judged:
        // 50 minutes late, within the limit, one ring. The new start is 14:10, 130 minutes from
        // Now.
        QTest::newRow("2-hour jump: hourly rings once for its last hour")
            << int(Hourly) << true << 10 * Minute << twoHours << 1
            << QStringLiteral("° 15-3-24 14:00:00: Alarm \"A\" rang 50 min late") << true << 130 * Minute;
        // Due at 12:10 and seen at 14:00, so 110 minutes late with no later occurrence in between.
        // It moves to 12:10 the next day with the ordinary update line instead of a missed one.
        QTest::newRow("2-hour jump: daily missed by 110 min is caught up silently")
            << int(Daily) << true << 10 * Minute << twoHours << 0 << updated << true
            << 24 * Hour + 10 * Minute;
        QTest::newRow("2-hour jump: switched-off one-time stays silent and on the list")
            << int(Once) << false << 90 * Minute << twoHours << 0 << none << false << 90 * Minute;
        QTest::newRow("clock back an hour: one-time rang once")
            << int(Once) << true << qint64(1000) << backAnHour << 1 << none << false << qint64(1000);
        // After the ring the start is already on the next day, so passing 12:00:01 a second time
        // finds nothing due. The one-time alarm in the row above is kept quiet by being switched
        // off.
        QTest::newRow("clock back an hour: daily rang once")
            << int(Daily) << true << qint64(1000) << backAnHour << 1 << updated << true << 1000 + 24 * Hour;
    }
    void ticksOverOneAlarm()
    {
        QFETCH(int, frequency);
        QFETCH(bool, active);
        QFETCH(qint64, startMs);
        QFETCH(QList<qint64>, ticks);
        QFETCH(int, rings);
        QFETCH(QString, line);
        QFETCH(bool, activeAfter);
        QFETCH(qint64, startAfterMs);

        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        open({alarm(QStringLiteral("A"), AddMilliseconds(Now, startMs), frequency, active)});
        for (const qint64 t : ticks) {
            clock = AddMilliseconds(Now, t);
            launcher->tick();
            // Late rings start from a queue, at the next pass of the event loop.
            QCoreApplication::processEvents();
        }
        // Retries while running the event loop, since a late ring may start some time after the
        // tick that decided on it.
        QTRY_COMPARE(starter.tried.size(), rings);
        if (rings)
            QCOMPARE(starter.titles().value(0), QStringLiteral("A"));

        const QStringList log = book->logLines();
        // Looks anywhere in the log, because a daily alarm that rings late may log further lines
        // after this one.
        if (!line.isEmpty())
            QVERIFY2(log.contains(line), qPrintable(log.join(QLatin1Char('\n'))));
        // One late line when the row expects one, otherwise none, so a ring on time that was
        // logged as late fails here.
        QCOMPARE(log.filter(QStringLiteral(" late")).size(), line.endsWith(QStringLiteral(" late")) ? 1 : 0);
        QCOMPARE(book->alarms().at(0).Active(), activeAfter);
        QCOMPARE(book->alarms().at(0).DateStart(), AddMilliseconds(Now, startAfterMs));
        // What the next start reads: every change is saved at once.
        const AlarmList saved = workingCopyWritten() ? workingCopy() : savedAlarms(".MyAlarms.xml");
        // The file must agree with the book. Without a working copy nothing was saved since the
        // commit, so the committed file is what a restart would read.
        QCOMPARE(saved.value(0).Active(), activeAfter);
        QCOMPARE(saved.value(0).DateStart(), AddMilliseconds(Now, startAfterMs));
        QVERIFY(takeShown().isEmpty());
    }

    // The manager starts at Now over one alarm that passed while it was not running.
    void startUpOverOneAlarm_data() { TickCases::startUpOverOneAlarmRows(); }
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
        Settings s;
        s.RingLateMinutes = lateLimit;
        // Read at the first show, after start-up decided: the ring still obeys it.
        s.HideHints = true;
        // Must be in place before open(), because start-up decides there whether the passed alarm
        // rings or is missed, using the late limit.
        settings = s;
        open({alarm(QStringLiteral("A"), AddMilliseconds(Now, startMs), frequency, active)});
        // Start-up has already dealt with the alarm; the two ticks check that ordinary watching
        // does not ring it a second time.
        clock = AddMilliseconds(Now, 300);
        launcher->tick();
        clock = AddMilliseconds(Now, 600);
        launcher->tick();
        QCoreApplication::processEvents();

        QTRY_COMPARE(starter.tried.size(), rings ? 1 : 0);
        if (rings)
            QCOMPARE(starter.tried.at(0).args, (QStringList{"60", "A", "Gong", "9", "0", "1000", "-1"}));
        QStringList log = book->logLines();
        // Keeps just the lines that tell what became of the alarm, so the list compared below is
        // exact in content and order whatever else was logged.
        log = log.filter(QRegularExpression(QStringLiteral("late$|missed at|Updated!$")));
        QCOMPARE(log, lines);
        QCOMPARE(book->alarms().at(0).Active(), activeAfter);
        QCOMPARE(book->alarms().at(0).DateStart(), AddMilliseconds(Now, startAfterMs));
        const AlarmList saved = workingCopyWritten() ? workingCopy() : savedAlarms(".MyAlarms.xml");
        QCOMPARE(saved.value(0).Active(), activeAfter);
        QCOMPARE(saved.value(0).DateStart(), AddMilliseconds(Now, startAfterMs));
        QVERIFY(takeShown().isEmpty());
    }

    void manyLateAlarmsAllRingOneAfterAnother()
    {
        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        AlarmList alarms;
        // Starts from one to five minutes before Now, the latest first in the list. The order
        // expected below is therefore the list's, not the order of the starts.
        for (int i = 0; i < 5; ++i)
            alarms << alarm(QStringLiteral("Late %1").arg(i), AddMilliseconds(Now, -(i + 1) * Minute));
        open(alarms);
        // No tick is needed: open() ran start-up, which decided on the rings, and the event loop
        // run by this macro starts them.
        QTRY_COMPARE(starter.tried.size(), 5);
        QCOMPARE(starter.titles(), (QStringList{"Late 0", "Late 1", "Late 2", "Late 3", "Late 4"}));
        // Each window gets its own start, a little after the one before.
        for (int i = 1; i < 5; ++i)
            QVERIFY2(starter.startedAtMs.at(i) - starter.startedAtMs.at(i - 1) >= 250,
                     qPrintable(QString::number(starter.startedAtMs.at(i) - starter.startedAtMs.at(i - 1))));
        QCOMPARE(book->logLines().filter(QStringLiteral(" late")).size(), 5);
        for (const TAlarm &a : workingCopy())
            QVERIFY(!a.Active());
    }
    // It sleeps until the earliest start of a switched-on alarm, armed anew
    // after each change of the book; with none switched on nothing is armed.
    void armedAtTheEarliestSwitchedOnStart_data()
    {
        // Names the branch the test takes to change the book; the empty string of the first row
        // matches none of them.
        QTest::addColumn<QString>("change");
        QTest::addColumn<qint64>("armedMs"); // -1: nothing armed
        QTest::newRow("as read") << "" << 2 * Hour;
        QTest::newRow("an earlier one added") << "add" << 5 * Minute;
        // With the one at two hours off, the next switched-on start is the one at three; "Off" at
        // one hour still does not count.
        QTest::newRow("the earliest switched off") << "off" << 3 * Hour;
        QTest::newRow("a switched-off one switched on") << "on" << Hour;
        QTest::newRow("all removed") << "remove all" << qint64(-1);
        QTest::newRow("all switched off") << "all off" << qint64(-1);
    }
    void armedAtTheEarliestSwitchedOnStart()
    {
        QFETCH(QString, change);
        QFETCH(qint64, armedMs);
        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        open({alarm("Later", AddMilliseconds(Now, 3 * Hour)),
              alarm("Soonest", AddMilliseconds(Now, 2 * Hour)),
              alarm("Off", AddMilliseconds(Now, Hour), Once, false)});
        // The book's changes are addressed by uid, not by row, so the title is looked up first. An
        // unknown title gives an empty uid.
        const auto uid = [this](const char *title) {
            for (int row = 0; row < book->size(); ++row)
                if (book->at(row).Title() == QLatin1String(title))
                    return book->uidAt(row);
            return QString();
        };
        // Removing shifts the rows, so that branch takes row 0 until the book is empty. Switching
        // off leaves the alarms in the book, so there the rows can be counted through.
        if (change == "add")
            book->add({alarm("New", AddMilliseconds(Now, 5 * Minute))}, Now);
        else if (change == "off")
            book->setActive(uid("Soonest"), false, Now);
        else if (change == "on")
            book->setActive(uid("Off"), true, Now);
        else if (change == "remove all")
            while (!book->isEmpty())
                book->remove(book->uidAt(0), Now);
        else if (change == "all off")
            for (int row = 0; row < book->size(); ++row)
                book->setActive(book->uidAt(row), false, Now);
        // Lets whatever the change queued run before the checks, so that an unwanted ring would be
        // seen too.
        QCoreApplication::processEvents();
        const std::optional<Moment> expected =
            armedMs < 0 ? std::nullopt : std::optional<Moment>(AddMilliseconds(Now, armedMs));
        // The moment handed to the wake-up and the one the launcher reports must agree; either
        // could be wrong alone.
        QCOMPARE(wake->armedAt(), expected);
        QCOMPARE(launcher->armedAt(), expected);
        QVERIFY(starter.tried.isEmpty());
    }

    // Woken at the armed moment, it rings then; nothing else wakes it.
    void wokenAtTheStartRingsOnTime()
    {
        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        open({alarm("Daily", AddSeconds(Now, 30), Daily), alarm("Later", AddMilliseconds(Now, Hour))});
        QCOMPARE(wake->armedAt(), std::optional<Moment>(AddSeconds(Now, 30)));
        // The time is moved before fire(), because the launcher decides by the clock and waking it
        // does not advance that.
        clock = AddSeconds(Now, 30);
        wake->fire();
        QCOMPARE(starter.titles(), QStringList{"Daily"});
        QCoreApplication::processEvents();
        // Moved on a day: the next moment is the other alarm's.
        QCOMPARE(wake->armedAt(), std::optional<Moment>(AddMilliseconds(Now, Hour)));
    }

    // A daily alarm whose next date is its start (as a file may say) is still
    // at a passed start after it rang: it is caught up a moment later.
    void rungAlarmLeftAtItsStartIsCaughtUp()
    {
        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        TAlarm daily = alarm("Daily", AddSeconds(Now, 30), Daily);
        AlarmFields fields = daily.Fields();
        fields.active = true;
        // Ringing makes the next date the new start, so with both equal the alarm is still at its
        // old, passed start afterwards.
        fields.nextDateTime = daily.DateStart();
        fields.frequencyComboBoxIndex = Daily;
        fields.customFrequency = {};
        daily.UpdateAll(fields);
        open({daily});
        clock = AddSeconds(Now, 30);
        wake->fire();
        QCOMPARE(starter.titles(), QStringList{"Daily"});
        // Armed 300 ms ahead of the present, not at the alarm's start, which has already been
        // reached.
        QCOMPARE(launcher->armedAt(), std::optional<Moment>(AddMilliseconds(clock, 300)));
        clock = AddMilliseconds(clock, 300);
        wake->fire();
        // The second wake-up moves the start a day on without a ring: the starter still has one
        // attempt.
        QCOMPARE(book->at(0).DateStart(), AddDays(AddSeconds(Now, 30), 1));
        QCOMPARE(workingCopy().value(0).DateStart(), AddDays(AddSeconds(Now, 30), 1));
        QCOMPARE(starter.tried.size(), 1);
    }

    // The system's own wake-up and clock: an alarm 200 ms ahead rings once,
    // woken by nothing but its moment.
    void systemWakeUpRingsOnce()
    {
        Clock::setSource({});
        // Puts the fixture's clock back on every way out, including the early return of a failed
        // check, so later tests do not run on the real time.
        const auto fakeAgain = qScopeGuard([this] { Clock::setSource([this] { return clock; }); });
        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        // Built by hand instead of through open(), which would install the fake wake-up. Nothing
        // is loaded, so the book begins empty, and wake must not be used in this test.
        book = std::make_unique<AlarmBook>(appDir());
        launcher = std::make_unique<Launcher>(
            *book, [this] { return settings; }, MakeSystemWakeUp());
        launcher->watchFrom(Clock::now());
        // The alarm goes straight into the book, not through a file, so its start keeps the
        // milliseconds and can be compared exactly with the armed moment.
        const Moment start = AddMilliseconds(Clock::now(), 200);
        book->add({alarm("Soon", start)}, Clock::now());
        QCOMPARE(launcher->armedAt(), std::optional<Moment>(start));
        // The five seconds are room for a slow machine; the check passes as soon as the ring is
        // seen.
        QTRY_COMPARE_WITH_TIMEOUT(starter.titles(), QStringList{"Soon"}, 5000);
        // Keeps the event loop running well past the start, so a second ring would have time to
        // show.
        QTest::qWait(500);
        QCOMPARE(starter.tried.size(), 1);
        QVERIFY(!book->at(0).Active());
        QCOMPARE(launcher->armedAt(), std::nullopt);
    }

    // The clock set (a resume, a user, NTP): decided at once by the same rules,
    // late within the limit, missed beyond it, and set back, nothing twice.
    void clockSetDecidesAtOnce_data()
    {
        QTest::addColumn<int>("frequency");
        QTest::addColumn<QList<qint64>>("clocks");
        QTest::addColumn<int>("rings");
        QTest::addColumn<QString>("line");
        QTest::newRow("forward past a one-time alarm: rings late")
            << int(Once) << QList<qint64>{20 * Minute} << 1
            << QStringLiteral("° 15-3-24 12:20:00: Alarm \"A\" rang 10 min late");
        // The alarm of this test is at 12:10, so at 15:00 it is 170 minutes late and given up.
        QTest::newRow("forward beyond the late limit: missed")
            << int(Once) << QList<qint64>{3 * Hour} << 0
            << QStringLiteral("° Alarm \"A\" missed at 15-3-24 12:10:00");
        QTest::newRow("forward, then back, then forward again: once")
            << int(Once) << QList<qint64>{20 * Minute, 5 * Minute, 20 * Minute} << 1
            << QStringLiteral("° 15-3-24 12:20:00: Alarm \"A\" rang 10 min late");
        // The first jump rings for 12:10 and moves the start to the next day, so neither the step
        // back to 12:05 nor the return to 12:20 finds it due.
        QTest::newRow("daily: forward, back and forward: once")
            << int(Daily) << QList<qint64>{20 * Minute, 5 * Minute, 20 * Minute} << 1
            << QStringLiteral("° 15-3-24 12:20:00: Alarm \"A\" rang 10 min late");
        QTest::newRow("back before it: nothing") << int(Once) << QList<qint64>{-Hour} << 0 << QString();
    }
    void clockSetDecidesAtOnce()
    {
        QFETCH(int, frequency);
        QFETCH(QList<qint64>, clocks);
        QFETCH(int, rings);
        QFETCH(QString, line);
        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        open({alarm("A", AddMilliseconds(Now, 10 * Minute), frequency)});
        for (const qint64 t : clocks) {
            clock = AddMilliseconds(Now, t);
            // Stands for the system reporting a changed clock. The new time is assigned first, and
            // no tick() is called: the report alone must bring the decision.
            wake->setClock();
            QCoreApplication::processEvents();
        }
        QTRY_COMPARE(starter.tried.size(), rings);
        if (!line.isEmpty())
            QVERIFY2(book->logLines().contains(line), qPrintable(book->logLines().join(QLatin1Char('\n'))));
        // In these rows a ring is a late one, so the number of late lines equals the number of
        // rings.
        QCOMPARE(book->logLines().filter(QStringLiteral(" late")).size(), rings);
        QVERIFY(takeShown().isEmpty());
    }
};

// Runs with a QCoreApplication and no window system, which is enough for the event loop and timers
// these tests depend on.
QTEST_GUILESS_MAIN(TestEngineTick)
#include "test_enginetick.moc"
