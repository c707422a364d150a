#include "playback/playthread.h"
#include "support/standinplayers.h"

#include <QSignalSpy>
#include <QtTest>

using Behaviour = StandInPlayers::Behaviour;

// The player loop against stand-in players on PATH, as real processes.
class TestPlayThread : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstPlayerThatStarts_data();
    void firstPlayerThatStarts();
    void everyPassBeginsWithPaplay();
    void noPlayerAtAll();
    void failingPlayerIsNotRestartedInABusyLoop();
    void playerThatKeepsFailingGivesWay_data();
    void playerThatKeepsFailingGivesWay();
    void newAlarmTriesPaplayAgain();
    void failingPlayersAloneAreRetriedGently();
    void stopEndsThePlayingPlayer_data();
    void stopEndsThePlayingPlayer();
    void stopDuringThePauseStartsNothingMore();
    void oneArgumentNeverSplitNorReadAsOption_data();
    void oneArgumentNeverSplitNorReadAsOption();
    void fileNameBytesReachThePlayerUnchanged_data();
    void fileNameBytesReachThePlayerUnchanged();

private:
    // Made anew for each test and each data row, so neither installed players nor recorded starts
    // carry over.
    std::unique_ptr<StandInPlayers> players;
    QByteArray savedPath;
};

void TestPlayThread::init()
{
    players = std::make_unique<StandInPlayers>();
    savedPath = qgetenv("PATH");
    // PATH is replaced, not extended: a real paplay on the machine would otherwise be found and
    // upset the expected choice.
    qputenv("PATH", players->binDir().toLocal8Bit());
}

void TestPlayThread::cleanup()
{
    // Qt Test calls this after a failed test too, so the next one never saves a PATH that points
    // to a removed folder.
    qputenv("PATH", savedPath);
    players.reset();
}

void TestPlayThread::firstPlayerThatStarts_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("used");

    QTest::newRow("all three: paplay") << QStringList{"paplay", "aplay", "play"} << "paplay";
    QTest::newRow("no paplay: aplay") << QStringList{"aplay", "play"} << "aplay";
    QTest::newRow("only play") << QStringList{"play"} << "play";
    QTest::newRow("paplay and play: paplay") << QStringList{"paplay", "play"} << "paplay";
}

void TestPlayThread::firstPlayerThatStarts()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, used);
    for (const QString &name : installed)
        players->add(name, Behaviour::Plays);

    TPlayThread thread;
    thread.SetSoundFile(QStringLiteral("/tmp/sound.wav"));
    QSignalSpy started(&thread, &TPlayThread::playerStarted);
    thread.start();
    // wait() sees only signals emitted after it begins, so the test relies on start() returning
    // before playerStarted goes out.
    QVERIFY(started.wait());
    QCOMPARE(started.at(0).at(0).toString(), used);
    QTRY_COMPARE(players->startedPlayers(), QStringList{used});
    thread.stop();
    QCOMPARE(players->startedPlayers(), QStringList{used});
}

// "paplay" appears only after aplay's first pass: the next pass must use it.
void TestPlayThread::everyPassBeginsWithPaplay()
{
    // Stored under a name the loop does not look for, so the first pass finds only aplay. The long
    // run of 30 keeps a third start from spoiling the exact count of 2 below.
    players->add(QStringLiteral("paplay"), Behaviour::Plays, 30, {}, QStringLiteral("paplay.later"));
    const QString bin = players->binDir();
    // arg() fills in both places marked %1, and the single quotes keep a folder name with blanks
    // one word for the shell.
    players->add(QStringLiteral("aplay"), Behaviour::Plays, 0.2,
                 QStringLiteral("cp '%1/paplay.later' '%1/paplay'").arg(bin));

    TPlayThread thread;
    thread.SetSoundFile(QStringLiteral("/tmp/sound.wav"));
    QSignalSpy started(&thread, &TPlayThread::playerStarted);
    thread.start();
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 2, 5000);
    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("aplay"));
    QCOMPARE(started.at(1).at(0).toString(), QStringLiteral("paplay"));
    thread.stop();
}

void TestPlayThread::noPlayerAtAll()
{
    TPlayThread thread;
    thread.SetSoundFile(QStringLiteral("/tmp/sound.wav"));
    QSignalSpy gaveUp(&thread, &TPlayThread::gaveUp);
    QSignalSpy started(&thread, &TPlayThread::playerStarted);
    thread.start();
    // Finding no player ends the loop by itself: gaveUp arrives without any call to stop(), and
    // isActive() is false by then. The stop() at the end covers the call on a loop that is already
    // over.
    QVERIFY(gaveUp.wait());
    QVERIFY(!thread.isActive());
    QCOMPARE(started.size(), 0);
    thread.stop();
}

// A player that exits at once (no sound device) is tried again after a pause
// that grows, never in a loop that eats the processor.
void TestPlayThread::failingPlayerIsNotRestartedInABusyLoop()
{
    players->add(QStringLiteral("paplay"), Behaviour::FailsAtOnce);
    TPlayThread thread;
    thread.SetSoundFile(QStringLiteral("/tmp/missing.wav"));
    QSignalSpy started(&thread, &TPlayThread::playerStarted);
    thread.start();
    QTRY_VERIFY(started.size() >= 3);
    // With those pauses, starts fall near 0, 100, 300, 700 and 1500 ms. The third comes at about
    // 300 ms, so this wait ends near 1800 ms with some five starts; the limit of 8 leaves room for
    // slow machines.
    QTest::qWait(1500);
    thread.stop();
    // 100 + 200 + 400 + 800 ms of pauses cover the first 1.5 s: a handful of starts.
    QVERIFY2(started.size() <= 8, qPrintable(QString::number(started.size())));
    QVERIFY(players->startedPlayers().count(QStringLiteral("aplay")) == 0);
}

void TestPlayThread::playerThatKeepsFailingGivesWay_data()
{
    QTest::addColumn<QStringList>("failing");
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QString>("used");

    QTest::newRow("paplay without a sound server: aplay")
        << QStringList{"paplay"} << QStringList{} << "aplay";
    QTest::newRow("paplay and aplay both fail: play")
        << QStringList{"paplay", "aplay"} << QStringList{} << "play";
    QTest::newRow("paplay fails, no aplay: play") << QStringList{"paplay"} << QStringList{"aplay"} << "play";
}

// A player that ends with an error at once, pass after pass, plays nothing for this alarm: the
// next one gets its turn and keeps it, pass after pass.
void TestPlayThread::playerThatKeepsFailingGivesWay()
{
    QFETCH(QStringList, failing);
    QFETCH(QStringList, missing);
    QFETCH(QString, used);
    // Players in neither list are installed as working, even those after the expected one: in the
    // first row play would work too, but aplay has to be picked. The short run of 0.6 lets the
    // working player end by itself, so that several passes can be seen.
    for (const QString &name : TPlayThread::players()) {
        if (failing.contains(name))
            players->add(name, Behaviour::FailsAtOnce);
        else if (!missing.contains(name))
            players->add(name, Behaviour::Plays, 0.6);
    }

    TPlayThread thread;
    thread.SetSoundFile(QStringLiteral("/tmp/sound.wav"));
    thread.start();
    QTRY_VERIFY_WITH_TIMEOUT(players->startedPlayers().count(used) >= 3, 10000);
    thread.stop();
    const QStringList started = players->startedPlayers();
    const qsizetype firstUse = started.indexOf(used);
    // indexOf() gives -1 if the player never started and 0 if nothing was tried before it. Both
    // must fail, because paplay has to come first even where it does not work.
    QVERIFY2(firstUse > 0 && started.first() == QLatin1String("paplay"), qPrintable(started.join(',')));
    // Once it has played, the failing ones are not tried again during this alarm.
    for (qsizetype i = firstUse; i < started.size(); ++i)
        QVERIFY2(started.at(i) == used, qPrintable(started.join(',')));
    for (const QString &name : failing)
        QVERIFY2(started.count(name) <= TPlayThread::kFailuresBeforeNext, qPrintable(started.join(',')));
}

void TestPlayThread::newAlarmTriesPaplayAgain()
{
    players->add(QStringLiteral("paplay"), Behaviour::FailsAtOnce);
    players->add(QStringLiteral("aplay"), Behaviour::Plays);
    {
        // The failures met in this block must count for this thread alone; the next object has to
        // begin with paplay although it has just failed.
        TPlayThread thread;
        thread.SetSoundFile(QStringLiteral("/tmp/sound.wav"));
        thread.start();
        QTRY_VERIFY_WITH_TIMEOUT(players->startedPlayers().contains(QStringLiteral("aplay")), 10000);
    }
    // The record still holds the first thread's starts, so its size now is the index of the next
    // thread's first start.
    const qsizetype before = players->starts().size();
    TPlayThread next;
    next.SetSoundFile(QStringLiteral("/tmp/sound.wav"));
    QSignalSpy started(&next, &TPlayThread::playerStarted);
    next.start();
    QVERIFY(started.wait());
    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("paplay"));
    QTRY_VERIFY(players->starts().size() > before);
    next.stop();
    QCOMPARE(players->starts().at(before).player, QStringLiteral("paplay"));
}

// Every installed player fails: the round begins again with paplay (a sound server may come up),
// still with pauses between the tries.
void TestPlayThread::failingPlayersAloneAreRetriedGently()
{
    players->add(QStringLiteral("paplay"), Behaviour::FailsAtOnce);
    players->add(QStringLiteral("aplay"), Behaviour::FailsAtOnce);
    TPlayThread thread;
    thread.SetSoundFile(QStringLiteral("/tmp/sound.wav"));
    QSignalSpy gaveUp(&thread, &TPlayThread::gaveUp);
    thread.start();
    // One round gives both players their full number of failures. If the constant were 3, round
    // would be 6: the first seven starts hold three of aplay and four of paplay, and the one at
    // index 6 is paplay again.
    const int round = 2 * TPlayThread::kFailuresBeforeNext;
    QTRY_VERIFY_WITH_TIMEOUT(players->starts().size() > round, 15000);
    thread.stop();
    const QStringList started = players->startedPlayers();
    QCOMPARE(started.mid(0, round + 1).count(QStringLiteral("aplay")), TPlayThread::kFailuresBeforeNext);
    QCOMPARE(started.at(round), QStringLiteral("paplay"));
    // gaveUp is kept for the case that no player can be found; installed players that fail leave
    // the loop running.
    QCOMPARE(gaveUp.size(), 0);
}

void TestPlayThread::stopEndsThePlayingPlayer_data()
{
    QTest::addColumn<int>("behaviour");
    // The enum travels as an int, so it needs no meta-type declaration of its own; the test casts
    // it back.
    QTest::newRow("ends on the termination signal") << int(Behaviour::Plays);
    QTest::newRow("needs the kill signal") << int(Behaviour::IgnoresTerm);
}

void TestPlayThread::stopEndsThePlayingPlayer()
{
    QFETCH(int, behaviour);
    players->add(QStringLiteral("paplay"), Behaviour(behaviour));
    TPlayThread thread;
    thread.SetSoundFile(QStringLiteral("/tmp/sound.wav"));
    QSignalSpy started(&thread, &TPlayThread::playerStarted);
    thread.start();
    QVERIFY(started.wait());
    const qint64 pid = started.at(0).at(1).toLongLong();
    QTRY_COMPARE(players->starts().size(), 1);
    QVERIFY(StandInPlayers::isRunning(pid));
    thread.stop();
    // Not polled on purpose: stop() may return only once the process is gone, even if that takes
    // the kill signal. The 300 ms after it give an unwanted restart time to show up.
    QVERIFY(!StandInPlayers::isRunning(pid));
    QTest::qWait(300);
    QCOMPARE(players->starts().size(), 1);
}

void TestPlayThread::stopDuringThePauseStartsNothingMore()
{
    players->add(QStringLiteral("paplay"), Behaviour::FailsAtOnce);
    TPlayThread thread;
    thread.SetSoundFile(QStringLiteral("/tmp/sound.wav"));
    QSignalSpy started(&thread, &TPlayThread::playerStarted);
    thread.start();
    QVERIFY(started.wait());
    QTRY_COMPARE(players->starts().size(), 1);
    // A pid of 0 tells that the player has exited, which leaves the loop in its first pause. The
    // 400 ms after stop() outlast that pause of 100 ms, so a start still pending would be counted.
    QTRY_VERIFY(thread.playerPid() == 0);
    thread.stop();
    QTest::qWait(400);
    QCOMPARE(started.size(), 1);
}

void TestPlayThread::oneArgumentNeverSplitNorReadAsOption_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("argument");

    QTest::newRow("blanks and quotes") << "/tmp/my \"loud\" sound.wav"
                                       << "/tmp/my \"loud\" sound.wav";
    // A shell would expand these characters, so their unchanged arrival shows that none stands
    // between the loop and the player.
    QTest::newRow("shell characters") << "/tmp/$(touch x);`y`.wav"
                                      << "/tmp/$(touch x);`y`.wav";
    // The ./ in front names the same file but no longer looks like an option.
    QTest::newRow("leading dash") << "-h.wav"
                                  << "./-h.wav";
}

void TestPlayThread::oneArgumentNeverSplitNorReadAsOption()
{
    QFETCH(QString, file);
    QFETCH(QString, argument);
    players->add(QStringLiteral("paplay"), Behaviour::Plays);
    TPlayThread thread;
    thread.SetSoundFile(file);
    thread.start();
    QTRY_COMPARE(players->starts().size(), 1);
    thread.stop();
    const auto entry = players->starts().at(0);
    // One argument in all: the name was not split at its blanks, and no option was added to it.
    QCOMPARE(entry.argc, 1);
    QCOMPARE(entry.argument, argument);
}

void TestPlayThread::fileNameBytesReachThePlayerUnchanged_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("argument");

    QTest::newRow("valid UTF-8") << QByteArray("/tmp/caf\xc3\xa9.wav") << QByteArray("/tmp/caf\xc3\xa9.wav");
    QTest::newRow("Latin-1, not UTF-8") << QByteArray("/tmp/caf\xe9.wav") << QByteArray("/tmp/caf\xe9.wav");
    QTest::newRow("stray bytes") << QByteArray("/tmp/\x80\xff\xfe.wav")
                                 << QByteArray("/tmp/\x80\xff\xfe.wav");
    // A hex escape runs on as long as hex digits follow. It ends at the t here, but a letter from
    // a to f in that place would be swallowed.
    QTest::newRow("not UTF-8, leading dash")
        << QByteArray("-\xe9t\xe9.wav") << QByteArray("./-\xe9t\xe9.wav");
}

// A name that is not valid text (an old Latin-1 music folder) must still be played.
void TestPlayThread::fileNameBytesReachThePlayerUnchanged()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, argument);
    players->add(QStringLiteral("paplay"), Behaviour::Plays);
    TPlayThread thread;
    // Decoding can replace bytes that are not valid text, and the name could not be turned back.
    // The original bytes are therefore handed over as well, and the result is compared as bytes.
    thread.SetSoundFile(QFile::decodeName(file), file);
    thread.start();
    QTRY_COMPARE(players->starts().size(), 1);
    thread.stop();
    const auto entry = players->starts().at(0);
    QCOMPARE(entry.argc, 1);
    QCOMPARE(entry.argumentBytes, argument);
}

// No display is needed, but the application object is: the players' signals and the waits above
// depend on its event handling.
QTEST_GUILESS_MAIN(TestPlayThread)
#include "test_playthread.moc"
