/*
 * Tests a main window that is shown while its alarms file is still being read on another thread.
 * Two semaphores make the timing certain: the reader signals holding and then waits on gate, so a
 * test can act while the list is missing and then let the read finish. The usual path is
 * writeAlarms(), openHeld(), checks without a list, waitForList(), checks with it. The clock is a
 * member that the tests move by hand, so an alarm can fall due during the read without real
 * waiting.
 */
#include "support/windowfixture.h"
#include "widgets/prompter.h"
#include "window/mainform.h"

#include "domain/calendar.h"
#include "domain/clock.h"
#include "engine/alarmbook.h"
#include "store/alarmsfile.h"
#include "store/settingsfile.h"
#include "support/recordingstarter.h"
#include "support/tickcases.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTreeView>

#include <memory>
#include <thread>

using namespace TickCases;

// The window shows before the alarms file is read; the list fills when the
// read is in. The read is held on its thread until the test lets it go.
class TestStartupRead : public QObject, private WindowFixture
{
    Q_OBJECT

    Moment clock = Now;
    // The reader waits on it before reading.
    QSemaphore gate;
    // Released by the reader once it holds.
    QSemaphore holding;

    // Returns with the window shown and the reader stopped just before its read. The settings must
    // be on disk before the window is built. holding.acquire() blocks this thread without running
    // events, so the read has to be under way by the time show() returns, or this would wait for
    // ever.
    TMainForm *openHeld(const Settings &settings = quietSettings())
    {
        writeSettings(settings);
        form = std::make_unique<TMainForm>(appDir(), nullptr, nullptr, TMainForm::ListRead::WhileShown);
        form->show();
        holding.acquire();
        return form.get();
    }
    void release() { gate.release(); }
    // Lets the reader go, then polls with the event loop running, since the list is taken in on
    // this thread. It adds one permit to gate, so a test calls either this or release(), once per
    // held read.
    void waitForList()
    {
        release();
        QTRY_VERIFY(form->listIn());
    }
    // A file that is missing or cannot be opened gives an empty array, the same as an empty file.
    // Where the difference matters, the caller also checks that the file exists.
    QByteArray bytes(QLatin1StringView name) const
    {
        QFile file(appDir() + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QPushButton *button(const char *name) const
    {
        return form->findChild<QPushButton *>(QLatin1String(name));
    }

private slots:
    void init()
    {
        // The clock source reads this member at each call, so assigning to it later moves the time
        // for the window at once.
        clock = Now;
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        Prompter::setTesting(true);
        Prompter::takeShown();
        Clock::setSource([this] { return clock; });
        // The order inside the hook matters: the reader first reports that it has arrived and then
        // blocks. The other way round, openHeld() would wait for a signal that comes after its own
        // release.
        AlarmBook::setReadHookForTesting([this] {
            holding.release();
            gate.acquire();
        });
    }
    void cleanup()
    {
        // A read still held is let go, so the window can end.
        if (form && !form->listIn())
            release();
        // The window goes before the hook and the clock source are cleared, as it may still use
        // both while it ends.
        form.reset();
        AlarmBook::setReadHookForTesting({});
        // Permits left over from this test are drained. With one left in gate, the next reader
        // would pass straight through and the read would not be held.
        gate.acquire(gate.available());
        holding.acquire(holding.available());
        Clock::setSource({});
        Prompter::takeShown();
        Prompter::setTesting(false);
    }

    void listAppearsAfterTheRead()
    {
        writeAlarms(
            {alarm(QStringLiteral("A"), AddDays(Now, 1)), alarm(QStringLiteral("B"), AddDays(Now, 2))});
        openHeld();
        QVERIFY(form->isVisible());
        QVERIFY(!form->listIn());
        QCOMPARE(rowTitles(), QStringList());
        // Nothing that changes the list until it is in.
        QVERIFY(!list()->isEnabled());
        QVERIFY(!button("ButtonAdd")->isEnabled());
        QVERIFY(!button("ButtonRemove")->isEnabled());
        QAction *trayRingIn = form->findChild<QAction *>(QStringLiteral("ringInMenuItem"));
        form->bvoPopupMenuPopup();
        QVERIFY(!trayRingIn->isEnabled());
        auto *reading = form->findChild<QLabel *>(QStringLiteral("readingLabel"));
        QVERIFY(reading);
        // Polled with events running, so the label may come up some time after the window does;
        // the read stays held meanwhile.
        QTRY_VERIFY(reading->isVisible());
        QVERIFY(!form->logLines().contains(QStringLiteral("° Alarms loaded")));
        form->activateWindow();
        // The application has a focus widget only while one of its windows is active, so the focus
        // check further down needs this wait.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));

        waitForList();
        // The keyboard is on the list, as when the list is in before the show.
        QCOMPARE(QApplication::focusWidget(), list());
        QCOMPARE(rowTitles(), (QStringList{"A", "B"}));
        QVERIFY(!reading->isVisible());
        QVERIFY(list()->isEnabled());
        QVERIFY(button("ButtonAdd")->isEnabled());
        form->bvoPopupMenuPopup();
        QVERIFY(trayRingIn->isEnabled());
        QCOMPARE(form->logLines().count(QStringLiteral("° Alarms loaded")), 1);
        QVERIFY(form->findChild<Launcher *>()->armedAt().has_value());
        QVERIFY(Prompter::takeShown().isEmpty());
    }

    void alarmDueDuringTheReadRingsOnce()
    {
        RecordingStarter starter{RecordingStarter::AnyProgram{}};
        writeAlarms({alarm(QStringLiteral("Due"), AddMilliseconds(Now, 5000)),
                     alarm(QStringLiteral("Later"), AddDays(Now, 1))});
        openHeld();
        // Its moment passes while the file is read; a wake-up then finds no list.
        clock = AddMilliseconds(Now, 10000);
        // Called by hand in place of the timer. The alarm is five seconds overdue here, yet
        // nothing may be started, because the list that holds it is not in.
        form->launchalarmTimerTimer();
        QVERIFY(starter.tried.isEmpty());

        waitForList();
        QTRY_COMPARE(starter.titles(), QStringList{"Due"});
        // Further wake-ups and a wait of two queue intervals give a second ring the chance to show
        // itself. The titles must still hold one entry, and the alarm is switched off after its
        // ring.
        clock = AddMilliseconds(Now, 11000);
        form->launchalarmTimerTimer();
        QTest::qWait(2 * LateRingQueue::kIntervalMs);
        form->launchalarmTimerTimer();
        QCOMPARE(starter.titles(), QStringList{"Due"});
        QVERIFY(!form->alarms().at(0).Active());
    }

    void oldAlarmsArePurgedOnceTheListIsIn()
    {
        writeAlarms({alarm(QStringLiteral("Past"), AddDays(Now, -2), Once, false),
                     alarm(QStringLiteral("Coming"), AddDays(Now, 1))});
        Settings s = quietSettings();
        s.RemoveOldAlarms = true;
        openHeld(s);
        // Asked for at the first show, which came before the list.
        QVERIFY(form->logLines().contains(QStringLiteral("° Settings loaded")));

        waitForList();
        QCOMPARE(rowTitles(), QStringList{"Coming"});
        QCOMPARE(readWorkingCopy().size(), 1);
    }

    void commandDuringTheReadActsOnTheWholeList()
    {
        writeAlarms(
            {alarm(QStringLiteral("A"), AddDays(Now, 1)), alarm(QStringLiteral("B"), AddDays(Now, 2))});
        openHeld();
        // The command waits on the event loop's thread: the read is let go from another.
        std::thread letGo([this] {
            QThread::msleep(50);
            release();
        });
        CliCommand remove;
        remove.action = CliAction::Remove;
        remove.title = QStringLiteral("B");
        const CommandReply reply = form->PerformCommand(remove);
        // Joined before the checks: a failed check returns from the function, and destroying a
        // thread that is still joinable ends the whole program.
        letGo.join();
        QCOMPARE(int(reply.status), int(CliStatus::Done));
        QVERIFY(form->listIn());
        QCOMPARE(rowTitles(), QStringList{"A"});
        QCOMPARE(readWorkingCopy().size(), 1);
    }

    void closingDuringTheReadLeavesTheFilesAsTheyWere_data()
    {
        QTest::addColumn<bool>("workingCopy");
        QTest::newRow("committed file alone") << false;
        QTest::newRow("committed file and a newer working copy") << true;
    }
    void closingDuringTheReadLeavesTheFilesAsTheyWere()
    {
        QFETCH(bool, workingCopy);
        writeAlarms({alarm(QStringLiteral("A"), AddDays(Now, 1))});
        if (workingCopy)
            QVERIFY(SaveAlarmsFile(appDir(), {alarm(QStringLiteral("A"), AddDays(Now, 1)),
                                              alarm(QStringLiteral("B"), AddDays(Now, 2))})
                        .ok);
        const QByteArray committed = bytes(kAlarmsFileName);
        const QByteArray temp = bytes(kAlarmsTempFileName);
        Settings s = quietSettings();
        // Both settings concern writing or pruning the alarms, so they are switched on here to
        // show that neither touches the files when no list was taken in.
        s.SaveAlarms = true;
        s.RemoveOldAlarms = true;
        openHeld(s);

        QVERIFY(form->close());
        release();
        // The read ends after the close; its alarms are not taken in, and a
        // command then finds no list to change.
        CliCommand add;
        add.action = CliAction::Add;
        add.add.title = QStringLiteral("Late comer");
        add.add.inSeconds = 600;
        QCOMPARE(int(form->PerformCommand(add).status), int(CliStatus::Failed));
        // The window is destroyed before the files are compared, so that anything written on its
        // way out would be caught as well.
        form.reset();
        QCOMPARE(bytes(kAlarmsFileName), committed);
        QCOMPARE(QFile::exists(appDir() + kAlarmsTempFileName), workingCopy);
        QCOMPARE(bytes(kAlarmsTempFileName), temp);
        QVERIFY(Prompter::takeShown().isEmpty());
    }

    void damagedFileIsReportedAfterTheWindowShows()
    {
        writeAlarms({alarm(QStringLiteral("A"), AddDays(Now, 1))});
        QFile file(appDir() + kAlarmsFileName);
        QVERIFY(file.open(QIODevice::Append));
        // An alarm element that is cut off inside its title, put after the valid content. The file
        // is closed before the window opens, so the reader finds these bytes on disk.
        file.write("<MyAlarm><Title>cut");
        file.close();
        openHeld();
        QVERIFY(Prompter::takeShown().isEmpty());

        waitForList();
        // The damage is reported once, and not before the list is in: the same call returned
        // nothing while the read was held. The log line about the kept file is matched by its
        // beginning, as more text follows it.
        QCOMPARE(Prompter::takeShown().size(), 1);
        QVERIFY(form->logLines().contains(QStringLiteral("° Unable to open saves file")));
        QVERIFY(std::any_of(form->logLines().cbegin(), form->logLines().cend(), [](const QString &line) {
            return line.startsWith(QStringLiteral("° Unreadable alarms file kept as"));
        }));
    }
};

QTEST_MAIN(TestStartupRead)
#include "test_startupread.moc"
