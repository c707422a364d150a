#include "commandline.h"
#include "quotemarker.h"
#include "support/standinplayers.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <csignal>

using Behaviour = StandInPlayers::Behaviour;

namespace
{

// What is left of a finished process once its QProcess is deleted. The defaults describe a failed
// run, so a Run that was not filled in cannot pass for a good one.
struct Run {
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QString errors;
    // In the order of the report file, which is what the tests compare when they check a sequence.
    QList<QJsonObject> events;

    // Finds the first event of that name, so after a snooze event("shown") still means the showing
    // before it. Without a match the object is empty and its fields read as "", 0 or false; a test
    // that expects false should therefore also check the exit code or the event list.
    QJsonObject event(const QString &name) const
    {
        for (const QJsonObject &e : events)
            if (e.value("event").toString() == name)
                return e;
        return {};
    }
    QStringList eventNames() const
    {
        QStringList out;
        for (const QJsonObject &e : events)
            out << e.value("event").toString();
        return out;
    }
};

} // namespace

// The real BVOalarm, copied into a folder of its own, run as a process with
// argument tables and stand-in players on PATH.
class TestBvoAlarm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void goodArguments();
    void speaksTheManagersLanguage_data();
    void speaksTheManagersLanguage();
    void managerLine_data();
    void managerLine();
    void noteArgument_data();
    void noteArgument();
    void markerLeftAloneInSoundFile();
    void startupFailure_data();
    void startupFailure();
    void hideHintsSpellings_data();
    void hideHintsSpellings();
    void unreadableFadingTimeWithFade();
    void builtinSoundLifecycle();
    void closeBoxEndsPlayerAndFile();
    void terminationSignalEndsPlayerAndFile();
    void usersFileUntouched();
    void shortSoundRepeatsWithFallback();
    void noPlayerAtAll();
    void paplayWithoutSoundServerGivesWay();
    void fileNameThatIsNotTextReachesThePlayer();
    void staleSoundFilesOfEndedWindowsGo();
    void twoWindowsSameSound();
    void cornerSlotsAcrossProcesses();
    void snoozeThroughMenu();
    void keys_data();
    void keys();
    void endedWhileSnoozed();

private:
    QStringList slotFiles() const;
    QRect shownAt(const QString &reportPath) const;

    // The caller holds the returned process until finish(), which deletes it; the pointer must not
    // be used after that.
    QProcess *start(const QStringList &args, const QString &actions, const QString &reportPath);
    Run finish(QProcess *process, const QString &reportPath);
    Run run(const QStringList &args, const QString &actions = {});
    QStringList writtenFiles() const;

    // Lives as long as the test object, so the windows of all tests share this folder, as windows
    // of one installation would.
    QTemporaryDir programDir;
    QString program;
    std::unique_ptr<StandInPlayers> players;
    std::unique_ptr<QTemporaryDir> work;
    // Not reset between tests; it only has to give several run() calls within one test different
    // report names.
    int reports = 0;
    // How long a minute of snooze lasts; 0: a real minute.
    int minuteMs = 0;
    // The language the manager hands over; empty: none.
    QString language;
};

void TestBvoAlarm::initTestCase()
{
    QVERIFY(programDir.isValid());
    program = programDir.filePath("BVOalarm");
    // BVOALARM_PATH must be a string literal set by the build. The copy gives the program a folder
    // where its sound and slot files can be counted without touching the build folder.
    QVERIFY(QFile::copy(QStringLiteral(BVOALARM_PATH), program));
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Qt Test calls this before every data row too, so a language or minute length set by one row does
// not reach the next.
void TestBvoAlarm::init()
{
    players = std::make_unique<StandInPlayers>();
    work = std::make_unique<QTemporaryDir>();
    minuteMs = 0;
    language.clear();
}

void TestBvoAlarm::cleanup()
{
    // Nothing a test started may outlive it.
    for (const auto &e : players->starts())
        QVERIFY2(!StandInPlayers::isRunning(e.pid), qPrintable(e.player));
    // The leftovers are deleted before they are compared, because a failing QCOMPARE returns from
    // here at once and the same files would then fail later tests as well.
    const QStringList leftovers = writtenFiles();
    for (const QString &name : leftovers)
        QFile::remove(QDir(programDir.path()).filePath(name));
    QCOMPARE(leftovers, QStringList{});
    // However a window ended, its place in the corner is given back.
    QCOMPARE(slotFiles(), QStringList{});
    players.reset();
    work.reset();
}

QStringList TestBvoAlarm::writtenFiles() const
{
    // Matches names that end in .wav only; a planted file such as "ape-1.wav.part" would escape
    // this check and has to be removed by its own test.
    return QDir(programDir.path()).entryList({"*.wav"}, QDir::Files | QDir::System);
}

QStringList TestBvoAlarm::slotFiles() const
{
    // The slot names begin with a dot, so without QDir::Hidden the list would be empty and the
    // checks on it would prove nothing.
    return QDir(programDir.path()).entryList({".CornerSlot*"}, QDir::Files | QDir::Hidden | QDir::System);
}

// Where the window stood when it showed (client geometry); empty until then.
QRect TestBvoAlarm::shownAt(const QString &reportPath) const
{
    // Meant for polling while the window is still writing: a report that does not exist yet gives
    // a null rectangle, which callers test with isNull().
    QFile report(reportPath);
    if (!report.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : report.readAll().split('\n')) {
        // An empty or half-written line does not parse and becomes an empty object, so it is
        // passed over and found on a later poll.
        const QJsonObject e = QJsonDocument::fromJson(line).object();
        if (e["event"].toString() == QLatin1String("shown"))
            return QRect(e["x"].toInt(), e["y"].toInt(), e["width"].toInt(), e["height"].toInt());
    }
    return {};
}

// Returns without waiting for the process to start, which lets tests launch several windows at
// nearly the same time.
QProcess *TestBvoAlarm::start(const QStringList &args, const QString &actions, const QString &reportPath)
{
    auto *process = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Replaces PATH rather than extending it, so a real player installed on the machine is not
    // found and a test decides exactly which players exist.
    env.insert("PATH", players->binDir());
    env.insert("BVOALARM_TEST_REPORT", reportPath);
    env.insert("BVOALARM_TEST_ACTIONS", actions);
    env.insert("BVOALARM_TEST_AUTOCLOSE", "1");
    if (minuteMs > 0)
        env.insert("BVOALARM_TEST_MINUTE_MS", QString::number(minuteMs));
    // Removed first because the environment is copied from the system: a language set in the
    // tester's own session would otherwise change the expected English texts.
    env.remove("BREVIMO_LANGUAGE");
    if (!language.isEmpty())
        env.insert("BREVIMO_LANGUAGE", language);
    process->setProcessEnvironment(env);
    process->start(program, args);
    return process;
}

// Waits for the end, collects everything and deletes the process. The report is read only after
// the process has ended, so its lines are no longer being written.
Run TestBvoAlarm::finish(QProcess *process, const QString &reportPath)
{
    Run r;
    // Also false when the process has already ended or could not start; kill() then does nothing.
    // A window that really hangs is killed after 20 seconds and shows up as CrashExit, which the
    // exitStatus checks catch.
    if (!process->waitForFinished(20000)) {
        process->kill();
        process->waitForFinished();
    }
    r.exitCode = process->exitCode();
    r.exitStatus = process->exitStatus();
    // Must be read before the delete below, since the output is buffered in the QProcess.
    r.errors = QString::fromLocal8Bit(process->readAllStandardError());
    delete process;
    QFile report(reportPath);
    if (report.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : report.readAll().split('\n'))
            if (!line.isEmpty())
                r.events << QJsonDocument::fromJson(line).object();
    }
    return r;
}

Run TestBvoAlarm::run(const QStringList &args, const QString &actions)
{
    const QString reportPath = work->filePath(QStringLiteral("report%1.jsonl").arg(++reports));
    return finish(start(args, actions, reportPath), reportPath);
}

void TestBvoAlarm::goodArguments()
{
    // The arguments in order: length, caption, sound name or file, sound number, fade, fading
    // time, hide hints, note. The marker stands for a double quote in caption and note, while the
    // tags must come out as plain text. The alarm stops by itself here, so a single click is
    // enough to close it.
    const Run r = run({"1", "Pay <<<<#34<<<<rent<<<<#34<<<< <b>now</b>", "", "0", "0", "1000", "-1",
                       "Call <<<<#34<<<<Bob<<<<#34<<<<"},
                      "stopped,click:0");
    QCOMPARE(r.exitStatus, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.eventNames(), (QStringList{"shown", "stopped", "closing"}));
    const QJsonObject shown = r.event("shown");
    QCOMPARE(shown["caption"].toString(), QStringLiteral("Pay \"rent\" <b>now</b>"));
    QCOMPARE(shown["note"].toString(), QStringLiteral("Call \"Bob\""));
    QCOMPARE(shown["width"].toInt(), 210);
    QCOMPARE(shown["height"].toInt(), 78);
    // The whole window, frame included, in the corner of the work area.
    QCOMPARE(shown["frameRight"].toInt(), shown["workRight"].toInt());
    QCOMPARE(shown["frameBottom"].toInt(), shown["workBottom"].toInt());
    QCOMPARE(shown["barMax"].toInt(), 1);
    QCOMPARE(shown["hint"].toString(), QStringLiteral("Click to stop\nRight-click to snooze"));
    // Hide hints is -1, so the hint has its text but is not shown.
    QCOMPARE(shown["hintShown"].toBool(), false);
    // Length 1: full on the first tick, stopped by the second.
    const QJsonObject stopped = r.event("stopped");
    QCOMPARE(stopped["barValue"].toInt(), 1);
    QCOMPARE(stopped["hint"].toString(), QStringLiteral("Click to close\nRight-click to snooze"));
    // The times are in microseconds. With ticks a second apart the stop comes about two seconds
    // after showing, and the floor of 1.5 seconds tells a stop on the second tick from one on the
    // first.
    const qint64 after = stopped["t_us"].toInteger() - shown["t_us"].toInteger();
    QVERIFY2(after > 1500000, qPrintable(QString::number(after)));
}

// The window speaks the language the manager's environment names; English otherwise.
void TestBvoAlarm::speaksTheManagersLanguage_data()
{
    // The texts are compared to the letter, including the leading spaces and the carriage return
    // in the error box, so a change of wording in the program has to be made here too.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("stopHint");
    QTest::addColumn<QString>("closeHint");
    QTest::addColumn<QString>("errorBox");
    QTest::newRow("none") << ""
                          << "Click to stop\nRight-click to snooze"
                          << "Click to close\nRight-click to snooze"
                          << "   Error occured!\rBVOAlarm will close";
    // A code without a translation must give the same English texts as no code at all.
    QTest::newRow("unknown") << "de"
                             << "Click to stop\nRight-click to snooze"
                             << "Click to close\nRight-click to snooze"
                             << "   Error occured!\rBVOAlarm will close";
    QTest::newRow("en") << "en"
                        << "Click to stop\nRight-click to snooze"
                        << "Click to close\nRight-click to snooze"
                        << "   Error occured!\rBVOAlarm will close";
    QTest::newRow("fr") << "fr"
                        << "Cliquer pour arrêter\nClic droit pour répéter plus tard"
                        << "Cliquer pour fermer\nClic droit pour répéter plus tard"
                        << "   Une erreur est survenue !\rBVOAlarm va se fermer";
    QTest::newRow("el") << "el"
                        << "Κάντε κλικ για διακοπή\nΔεξί κλικ για αναβολή"
                        << "Κάντε κλικ για κλείσιμο\nΔεξί κλικ για αναβολή"
                        << "   Παρουσιάστηκε σφάλμα!\rΤο BVOAlarm θα κλείσει";
    QTest::newRow("it") << "it"
                        << "Fai clic per fermare\nClic destro per posticipare"
                        << "Fai clic per chiudere\nClic destro per posticipare"
                        << "   Si è verificato un errore!\rBVOAlarm verrà chiuso";
}

void TestBvoAlarm::speaksTheManagersLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, stopHint);
    QFETCH(QString, closeHint);
    QFETCH(QString, errorBox);
    // Read by start(), so it holds for both runs below: one that shows the window with its two
    // hints, and one that fails on the length "abc" and reports the error box.
    language = code;
    const Run r = run({"1", "Tea", "", "0", "1", "0", "0"}, "stopped,click:0");
    QCOMPARE(r.eventNames(), (QStringList{"shown", "stopped", "closing"}));
    QCOMPARE(r.event("shown")["hint"].toString(), stopHint);
    QCOMPARE(r.event("stopped")["hint"].toString(), closeHint);
    const Run failed = run({"abc", "Tea", "", "0", "1", "0", "0"});
    QVERIFY2(failed.errors.contains("error box: " + errorBox), qPrintable(failed.errors));
}

// The line the manager builds, split by the shared rule, reaches the window as meant.
void TestBvoAlarm::managerLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("note");

    // The quotes inside the title have to become markers before the title is put between quotes;
    // otherwise the first inner quote would end the argument when the line is split.
    const QString title = EscapeQuotes("Say \"cheese\" & <smile>");
    QTest::newRow("launcher, note left out")
        << QStringLiteral("65 \"%1\" ape 1 0 1000 -1").arg(title) << "Say \"cheese\" & <smile>"
        << "";
    // The empty pair of quotes must survive the split as an eighth, empty argument, and the window
    // must treat it like a note that was left out.
    QTest::newRow("Test button, empty quoted note") << "10 Test ape 1 0 1000 True \"\""
                                                    << "Test"
                                                    << "";
    QTest::newRow("Test button, note with quotes")
        << QStringLiteral("10 Test ape 1 0 1000 False \"%1\"").arg(EscapeQuotes("a \"b\"  c")) << "Test"
        << "a \"b\"  c";
}

void TestBvoAlarm::managerLine()
{
    QFETCH(QString, line);
    QFETCH(QString, caption);
    QFETCH(QString, note);
    QStringList args = SplitCommandLine(line);
    // Index 3 is the sound number, since the split line holds no program name. The sound name
    // "ape" stays in place but is not played.
    args[3] = "0"; // silent: this is about the words, not the sound
    const Run r = run(args, "click:0,click:0");
    QCOMPARE(r.exitCode, 0);
    const QJsonObject e = r.event("shown");
    QCOMPARE(e["caption"].toString(), caption);
    // Covers the rows without a note, where the text itself is not compared.
    QCOMPARE(e["noteVisible"].toBool(), !note.isEmpty());
    if (!note.isEmpty())
        QCOMPARE(e["note"].toString(), note);
}

// Absent, empty and exactly "Note:" all hide the note. The comparison respects case, so "note:"
// counts as a real note and is shown.
void TestBvoAlarm::noteArgument_data()
{
    QTest::addColumn<QStringList>("note");
    QTest::addColumn<bool>("shown");
    QTest::newRow("absent") << QStringList{} << false;
    QTest::newRow("empty") << QStringList{""} << false;
    QTest::newRow("Note:") << QStringList{"Note:"} << false;
    QTest::newRow("note: in lower case") << QStringList{"note:"} << true;
}

void TestBvoAlarm::noteArgument()
{
    QFETCH(QStringList, note);
    QFETCH(bool, shown);
    // For the absent row an empty list is appended, so the program gets seven arguments instead of
    // eight.
    const Run r = run(QStringList{"10", "Test", "", "0", "0", "1000", "False"} + note, "click:0,click:0");
    QCOMPARE(r.exitCode, 0);
    const QJsonObject e = r.event("shown");
    // Hiding the note takes 18 pixels out: the height goes from 78 to 60 and the bar moves up from
    // 50 to 32. The frame must still reach the bottom of the work area, so the position has to
    // follow the smaller height.
    const int height = shown ? 78 : 60;
    QCOMPARE(e["noteVisible"].toBool(), shown);
    QCOMPARE(e["height"].toInt(), height);
    QCOMPARE(e["barTop"].toInt(), shown ? 50 : 32);
    QCOMPARE(e["frameBottom"].toInt(), e["workBottom"].toInt());
    QCOMPARE(r.eventNames(), (QStringList{"shown", "stopped", "closing"}));
}

void TestBvoAlarm::markerLeftAloneInSoundFile()
{
    players->add("paplay", Behaviour::Plays);
    // The marker is replaced in the caption and the note but not in a path, where it could be part
    // of a real file name. The file is not created, because only the argument matters here.
    const QString file = work->filePath("a<<<<#34<<<<b.wav");
    const Run r = run({"10", "T", file, "12", "0", "0", "0"}, "player,click:300,click:0");
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.event("shown")["soundFile"].toString(), file);
    // value(0) gives an empty entry when no player started, so the comparison fails cleanly
    // instead of reading past the end of the list.
    QCOMPARE(players->starts().value(0).argument, file);
}

// Arguments that must keep the window from opening. An unreadable fading time is not among them:
// unreadableFadingTimeWithFade expects the window to open all the same.
void TestBvoAlarm::startupFailure_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("length abc") << QStringList{"abc", "T", "", "0", "0", "0", "0", "n"};
    QTest::newRow("no arguments") << QStringList{};
    QTest::newRow("hide hints yes") << QStringList{"5", "T", "", "0", "0", "0", "yes", "n"};
    QTest::newRow("sound x") << QStringList{"5", "T", "", "x", "0", "0", "0", "n"};
    QTest::newRow("unknown built-in name") << QStringList{"5", "T", "Nothing", "99", "0", "0", "0", "n"};
}

void TestBvoAlarm::startupFailure()
{
    QFETCH(QStringList, args);
    // Nothing is expected to play; the player is there so that a wrong start would be logged and
    // fail the size check below.
    players->add("paplay", Behaviour::Plays);
    const Run r = run(args);
    QCOMPARE(r.exitStatus, QProcess::NormalExit);
    // A refused start still ends with code 0, so only the error box text and the empty event list
    // tell it from a good run.
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.errors.contains("error box:    Error occured!\rBVOAlarm will close"), qPrintable(r.errors));
    QCOMPARE(r.eventNames(), QStringList{});
    QCOMPARE(players->starts().size(), 0);
}

// A number other than zero hides the hints, even a negative or broken one, and so does "TRUE" in
// capitals. A word such as "yes" is refused, as startupFailure checks.
void TestBvoAlarm::hideHintsSpellings_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("hintShown");
    QTest::newRow("-1") << "-1" << false;
    QTest::newRow("2.5") << "2.5" << false;
    QTest::newRow("TRUE") << "TRUE" << false;
    QTest::newRow("0") << "0" << true;
    QTest::newRow("False") << "False" << true;
}

void TestBvoAlarm::hideHintsSpellings()
{
    QFETCH(QString, value);
    QFETCH(bool, hintShown);
    const Run r = run({"10", "T", "", "0", "0", "0", value, "n"}, "click:0,click:0");
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.event("shown")["hintShown"].toBool(), hintShown);
}

// Fade 2 is asked for with the fading time "x". The window must drop the fade and stand in its
// final corner place as soon as it shows.
void TestBvoAlarm::unreadableFadingTimeWithFade()
{
    const Run r = run({"10", "Faded", "", "0", "2", "x", "0", "n"}, "click:0,click:0");
    QCOMPARE(r.exitCode, 0);
    const QJsonObject e = r.event("shown");
    QCOMPARE(e["caption"].toString(), QStringLiteral("Faded"));
    QCOMPARE(e["fadePending"].toBool(), false);
    QCOMPARE(e["frameRight"].toInt(), e["workRight"].toInt());
    QCOMPARE(e["frameBottom"].toInt(), e["workBottom"].toInt());
    QCOMPARE(e["height"].toInt(), 78);
}

void TestBvoAlarm::builtinSoundLifecycle()
{
    players->add("paplay", Behaviour::Plays);
    const Run r = run({"10", "T", "", "2", "0", "0", "0"}, "player,click:300,click:0");
    QCOMPARE(r.exitCode, 0);
    const QString soundFile = r.event("shown")["soundFile"].toString();
    QCOMPARE(QFileInfo(soundFile).absolutePath(), QFileInfo(programDir.path()).absoluteFilePath());
    QVERIFY2(QFileInfo(soundFile).fileName().startsWith("bird_chirping-"), qPrintable(soundFile));
    QVERIFY(soundFile.endsWith(".wav"));
    const auto starts = players->starts();
    QCOMPARE(starts.size(), 1);
    QCOMPARE(starts[0].player, QStringLiteral("paplay"));
    // The path must be the only argument, without options before it.
    QCOMPARE(starts[0].argc, 1);
    QCOMPARE(starts[0].argument, soundFile);
    QVERIFY(starts[0].filePresent);
    QVERIFY(!QFile::exists(soundFile));
    QVERIFY(r.eventNames().contains("player-started"));
    QVERIFY(!StandInPlayers::isRunning(starts[0].pid));
}

void TestBvoAlarm::closeBoxEndsPlayerAndFile()
{
    players->add("paplay", Behaviour::Plays);
    const Run r = run({"60", "T", "", "7", "3", "1000", "0", "n"}, "player,closebox:300");
    QCOMPARE(r.exitCode, 0);
    // One close must report "stopped" and then "closing", although the alarm was still running.
    // The filter leaves out the other events.
    QCOMPARE(r.eventNames().filter(QRegularExpression("stopped|closing")),
             (QStringList{"stopped", "closing"}));
    QCOMPARE(players->starts().size(), 1);
    QVERIFY(!QFile::exists(r.event("shown")["soundFile"].toString()));
}

// A logout or a plain kill request must not leave the player playing on.
void TestBvoAlarm::terminationSignalEndsPlayerAndFile()
{
    players->add("paplay", Behaviour::Plays);
    const QString reportPath = work->filePath("term.jsonl");
    QProcess *process = start({"60", "T", "", "4", "0", "0", "0", "n"}, {}, reportPath);
    // Waits until the player has logged its start, so that the signal arrives while the sound is
    // playing.
    QTRY_COMPARE(players->starts().size(), 1);
    QVERIFY(players->starts().at(0).filePresent);
    process->terminate();
    const Run r = finish(process, reportPath);
    // A process that simply died of the signal would be CrashExit; NormalExit shows that the
    // window handled it and went through its own shutdown.
    QCOMPARE(r.exitStatus, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.eventNames().contains("closing"));
    QVERIFY(!StandInPlayers::isRunning(players->starts().at(0).pid));
}

void TestBvoAlarm::usersFileUntouched()
{
    players->add("paplay", Behaviour::Plays);
    QDir(work->path()).mkdir("my music");
    // The spaces in folder and file name check that the path reaches the player as one argument
    // and is not split.
    const QString file = work->filePath("my music/wake me up.wav");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("RIFF my own");
    // Closed before the run so that the bytes are on disk when the window and the player look at
    // the file, and so that it can be opened again for reading below.
    f.close();
    const Run r = run({"10", "T", file, "12", "0", "0", "0", "n"}, "player,click:300,click:0");
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(players->starts().value(0).argument, file);
    QVERIFY(players->starts().value(0).filePresent);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("RIFF my own"));
}

// No paplay nor aplay: "play" is used, and started again after each short pass.
void TestBvoAlarm::shortSoundRepeatsWithFallback()
{
    players->add("play", Behaviour::Plays, 0.6);
    // A pass lasts 0.6 seconds and the click comes after 1.8, so about three passes fit. Asking
    // for two leaves room for a slow machine.
    const Run r = run({"10", "T", "", "7", "0", "0", "0", "n"}, "player,click:1800,click:0");
    QCOMPARE(r.exitCode, 0);
    const QStringList started = players->startedPlayers();
    QVERIFY2(started.size() >= 2, qPrintable(started.join(',')));
    // filter() matches parts of names, and "play" is also in "aplay" and "paplay", so this line
    // alone would accept all three. Since "aplay" is in turn a part of "paplay", the zero count
    // below rules out both.
    QCOMPARE(started.filter("play").size(), started.size());
    QCOMPARE(started.filter("aplay").size(), 0);
}

void TestBvoAlarm::noPlayerAtAll()
{
    const Run r = run({"10", "T", "", "5", "0", "0", "0", "n"}, "click:300,click:0");
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.eventNames(), (QStringList{"shown", "stopped", "closing"}));
}

// "paplay" is installed but no sound server answers: the alarm must still be heard through aplay.
void TestBvoAlarm::paplayWithoutSoundServerGivesWay()
{
    players->add("paplay", Behaviour::FailsAtOnce);
    players->add("aplay", Behaviour::Plays);
    const QString reportPath = work->filePath("fallback.jsonl");
    QProcess *process = start({"60", "T", "", "8", "0", "0", "0", "n"}, {}, reportPath);
    // Polls the log instead of waiting a fixed time, since how soon the program gives up on the
    // failed player is its own affair.
    QTRY_VERIFY_WITH_TIMEOUT(players->startedPlayers().contains("aplay"), 10000);
    const auto starts = players->starts();
    const auto aplay =
        std::find_if(starts.begin(), starts.end(), [](const auto &e) { return e.player == "aplay"; });
    // The iterator is valid because the wait above has already seen "aplay" in the log. The file
    // must still be there for the second player, so the failure of the first may not remove it.
    QVERIFY(aplay->filePresent);
    QVERIFY2(QFileInfo(aplay->argument).fileName().startsWith("timer-"), qPrintable(aplay->argument));
    process->terminate();
    const Run r = finish(process, reportPath);
    QCOMPARE(r.exitCode, 0);
}

// A Latin-1 name from an old music folder: the player must get the very bytes, or it plays nothing.
void TestBvoAlarm::fileNameThatIsNotTextReachesThePlayer()
{
    players->add("paplay", Behaviour::Plays);
    // The hex escape ends before the "v", which is not a hex digit, so exactly one byte 0xE9 is
    // written. Alone it is not valid UTF-8.
    const QByteArray file = QFile::encodeName(work->path()) + "/r\xe9veil.wav";
    // QProcess passes arguments as text, so a shell hands BVOalarm the raw bytes.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("PATH", players->binDir() + ":/usr/bin:/bin");
    env.insert("BVOALARM_TEST_AUTOCLOSE", "1");
    process.setProcessEnvironment(env);
    // Octal 351 is 233, the same byte as 0xE9 above. After -c and the script, sh takes the program
    // as $0 and the work folder as $1. The exec replaces the shell, so terminate() and exitCode()
    // below concern BVOalarm itself.
    const QString script = QStringLiteral("f=\"$1/r$(printf '\\351')veil.wav\"; printf 'RIFF' > \"$f\"; "
                                          "exec \"$0\" 10 T \"$f\" 12 0 0 0 n");
    process.start("/bin/sh", {"-c", script, program, work->path()});
    // However the checks end, the window ends its player.
    auto stop = qScopeGuard([&] {
        process.terminate();
        process.waitForFinished(10000);
    });
    QTRY_VERIFY_WITH_TIMEOUT(players->starts().size() >= 1, 10000);
    const auto entry = players->starts().at(0);
    // Compared as bytes, because a round trip through QString could change a byte that is not
    // valid text.
    QCOMPARE(entry.argumentBytes, file);
    QVERIFY(entry.filePresent);
    // From here on the test ends the window itself, so that the wait and the exit code can be
    // checked.
    stop.dismiss();
    process.terminate();
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
}

// Files of windows killed outright go with the next window; anything else stays.
void TestBvoAlarm::staleSoundFilesOfEndedWindowsGo()
{
    QProcess ended;
    ended.start("/bin/true");
    QVERIFY(ended.waitForStarted());
    // Read before waiting for the end, because processId() gives 0 once the process has finished.
    // What remains is a number that belonged to a real process which is now gone.
    const qint64 dead = ended.processId();
    QVERIFY(ended.waitForFinished());
    // The test's own process serves as an owner that is surely still running.
    const qint64 alive = QCoreApplication::applicationPid();
    const QDir dir(programDir.path());
    const QString keep = work->filePath("keep.wav");
    QFile target(keep);
    QVERIFY(target.open(QIODevice::WriteOnly));
    target.close();

    struct Planted {
        QString name;
        bool goes;
    };
    // Only a known sound name, a dash, the number of an ended process, an optional counter and
    // .wav may go. The other rows each break one part of this: a living owner, an unknown name, a
    // capital letter, an extra ending, or a number with a letter before it.
    const QList<Planted> planted{
        {QStringLiteral("ape-%1.wav").arg(dead), true},
        {QStringLiteral("bird_chirping-%1-2.wav").arg(dead), true},
        {QStringLiteral("gong-%1.wav").arg(alive), false},
        {QStringLiteral("lion-%1.wav").arg(dead), false},
        {QStringLiteral("Ape-%1.wav").arg(dead), false},
        {QStringLiteral("ape-%1.wav.part").arg(dead), false},
        {QStringLiteral("ape-x%1.wav").arg(dead), false},
    };
    for (const Planted &p : planted) {
        QFile f(dir.filePath(p.name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("RIFF");
    }
    // The name fits the pattern, but it is a link to a file elsewhere; neither the link nor its
    // target may be removed.
    const QString link = dir.filePath(QStringLiteral("timer-%1.wav").arg(dead));
    QVERIFY(QFile::link(keep, link));

    // The alarm is silent, so the clearing must happen at startup even when the window writes no
    // sound file of its own.
    const Run r = run({"10", "T", "", "0", "0", "0", "0", "n"}, "click:0,click:0");
    QCOMPARE(r.exitCode, 0);
    for (const Planted &p : planted)
        QVERIFY2(QFile::exists(dir.filePath(p.name)) != p.goes, qPrintable(p.name));
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(QFile::exists(keep));
    // The files that rightly stayed have to go before cleanup(), which would report those ending
    // in .wav as left behind.
    for (const Planted &p : planted)
        QFile::remove(dir.filePath(p.name));
    QFile::remove(link);
}

// The first window to stop must not take the other's sound file away.
void TestBvoAlarm::twoWindowsSameSound()
{
    players->add("paplay", Behaviour::Plays);
    const QString firstReport = work->filePath("first.jsonl");
    const QString secondReport = work->filePath("second.jsonl");
    QProcess *first = start({"10", "T", "", "7", "0", "0", "0"}, "player,click:0,click:0", firstReport);
    // The first window is clicked at once and this one only after four seconds, so it should still
    // be playing when the first has ended.
    QProcess *second = start({"10", "T", "", "7", "0", "0", "0"}, "player,click:4000,click:0", secondReport);
    const Run one = finish(first, firstReport);
    QCOMPARE(one.exitCode, 0);
    // Reads the report of a window that is still running. An empty result means that the first
    // line is not there yet, which is why the caller polls.
    const auto secondFile = [&] {
        QFile report(secondReport);
        report.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(report.readLine()).object()["soundFile"].toString();
    };
    QTRY_VERIFY(!secondFile().isEmpty());
    QVERIFY(secondFile() != one.event("shown")["soundFile"].toString());
    // Checked while the second window still needs its file; the same path must be gone after
    // finish().
    QVERIFY(QFile::exists(secondFile()));
    const Run two = finish(second, secondReport);
    QCOMPARE(two.exitCode, 0);
    QVERIFY(!QFile::exists(two.event("shown")["soundFile"].toString()));
}

// Windows started together each take a place of their own in the corner; a
// window ended by a signal or a crash gives its place back to the next one.
void TestBvoAlarm::cornerSlotsAcrossProcesses()
{
    const QStringList args{"60", "T", "", "0", "0", "0", "0", "n"};
    QList<QProcess *> windows;
    QList<QProcess *> again;
    // However the test ends, every window is asked to end as the desktop would.
    const auto endAll = qScopeGuard([&] {
        for (QProcess *p : windows + again) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(20000))
                    p->kill();
                p->waitForFinished();
            }
            delete p;
        }
    });
    QStringList reportPaths;
    // All six start without waiting for one another, so they really compete for the places.
    for (int i = 0; i < 6; ++i) {
        reportPaths << work->filePath(QStringLiteral("slot%1.jsonl").arg(i));
        windows << start(args, {}, reportPaths.last());
    }
    const auto allShown = [&] {
        return std::all_of(reportPaths.cbegin(), reportPaths.cend(),
                           [&](const QString &path) { return !shownAt(path).isNull(); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(allShown(), 30000);
    QList<QRect> places;
    for (const QString &path : std::as_const(reportPaths)) {
        const QRect at = shownAt(path);
        // Each new rectangle is held against those before it, which covers every pair of windows.
        for (const QRect &other : std::as_const(places))
            QVERIFY2(!other.intersects(at), qPrintable(path));
        places << at;
    }
    // Exactly one stands in the corner itself, its frame on the work area's edges.
    int inCorner = 0;
    for (const QString &path : std::as_const(reportPaths)) {
        QFile report(path);
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QJsonObject e = QJsonDocument::fromJson(report.readLine()).object();
        if (e["frameRight"].toInt() == e["workRight"].toInt() &&
            e["frameBottom"].toInt() == e["workBottom"].toInt())
            ++inCorner;
    }
    QCOMPARE(inCorner, 1);
    QCOMPARE(slotFiles().size(), 6);

    // One ended as the desktop ends it, one killed outright.
    windows[1]->terminate();
    QVERIFY(windows[1]->waitForFinished(20000));
    // The window ended by a signal removes its slot file itself, so six become five.
    QCOMPARE(slotFiles().size(), 5);
    ::kill(pid_t(windows[4]->processId()), SIGKILL);
    QVERIFY(windows[4]->waitForFinished(20000));
    QCOMPARE(windows[4]->exitStatus(), QProcess::CrashExit);
    // The killed window could not tidy up, so its file is still among the five although its owner
    // is gone.
    QCOMPARE(slotFiles().size(), 5);

    QStringList againPaths{work->filePath("again0.jsonl"), work->filePath("again1.jsonl")};
    again << start(args, {}, againPaths[0]) << start(args, {}, againPaths[1]);
    QTRY_VERIFY_WITH_TIMEOUT(!shownAt(againPaths[0]).isNull() && !shownAt(againPaths[1]).isNull(), 30000);
    // Compared as sets, because either new window may take either place.
    const QSet<QPair<int, int>> freed{{places[1].x(), places[1].y()}, {places[4].x(), places[4].y()}};
    const QSet<QPair<int, int>> retaken{{shownAt(againPaths[0]).x(), shownAt(againPaths[0]).y()},
                                        {shownAt(againPaths[1]).x(), shownAt(againPaths[1]).y()}};
    QCOMPARE(retaken, freed);
    // One new window made a file for the free place and the other took over the dead window's
    // place, so five files become six and not seven.
    QCOMPARE(slotFiles().size(), 6);
}

// Snoozed from the menu: the player ends, its file goes, the window hides and
// gives up its corner; after the minute it is back, the player from "paplay".
void TestBvoAlarm::snoozeThroughMenu()
{
    // A snoozed minute lasts 1.5 seconds here.
    minuteMs = 1500;
    players->add("paplay", Behaviour::Plays);
    const Run r = run({"20", "Tea", "", "9", "1", "1000", "0", "Green tea"},
                      "player,menu:300:Snooze 1 minute,player,click:300,click:0");
    QCOMPARE(r.exitStatus, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 0);
    // The anchored pattern keeps whole names only, so "player-started" is left out. Snoozing a
    // running alarm stops it first, and the return reports "restarted" before the second "shown".
    QCOMPARE(r.eventNames().filter(QRegularExpression("^(shown|stopped|snoozed|restarted|closing)$")),
             (QStringList{"shown", "stopped", "snoozed", "restarted", "shown", "stopped", "closing"}));
    const QJsonObject snoozed = r.event("snoozed");
    QCOMPARE(snoozed["detail"].toString(), QStringLiteral("1"));
    QCOMPARE(snoozed["visible"].toBool(), false);
    QCOMPARE(snoozed["slotHeld"].toBool(), false);
    QCOMPARE(snoozed["soundFileLeft"].toBool(), false);
    QCOMPARE(snoozed["soundFile"].toString(), QString());
    const QJsonObject back = r.event("restarted");
    QCOMPARE(back["slotHeld"].toBool(), true);
    QCOMPARE(back["caption"].toString(), QStringLiteral("Tea"));
    QCOMPARE(back["note"].toString(), QStringLiteral("Green tea"));
    // The alarm starts over with its full length of 20 rather than going on from where it was
    // stopped.
    QCOMPARE(back["barValue"].toInt(), 0);
    QCOMPARE(back["barMax"].toInt(), 20);
    QCOMPARE(back["stopped"].toBool(), false);
    // event() returns the first "shown", so this compares the file name before the snooze with the
    // one after it.
    QCOMPARE(back["soundFile"].toString(), r.event("shown")["soundFile"].toString());
    // The whole minute went by first.
    const qint64 away = back["t_us"].toInteger() - snoozed["t_us"].toInteger();
    // 1.4 seconds against the 1.5 that were set; the margin allows for an inexact timer.
    QVERIFY2(away >= 1400000, qPrintable(QString::number(away)));
    const auto starts = players->starts();
    QCOMPARE(players->startedPlayers(), (QStringList{"paplay", "paplay"}));
    // The file was removed for the snooze, so it must have been written again, under the same
    // path, before the second player started.
    QVERIFY(starts[1].filePresent);
    QCOMPARE(starts[1].argument, starts[0].argument);
}

void TestBvoAlarm::keys_data()
{
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("S snoozes; Space stops, Space closes")
        << "key:200:S,key:200:Space,key:0:Space"
        << QStringList{"shown", "stopped", "snoozed", "restarted", "shown", "stopped", "closing"};
    QTest::newRow("Return stops, Return closes")
        << "key:200:Return,key:0:Return" << QStringList{"shown", "stopped", "closing"};
    // Escape on a running alarm must do nothing, which the report in between confirms with
    // "stopped" still false. Space then stops the alarm, and only now does Escape close the
    // window.
    QTest::newRow("Escape only once stopped") << "key:200:Escape,report:200,key:0:Space,key:0:Escape"
                                              << QStringList{"shown", "report", "stopped", "closing"};
}

void TestBvoAlarm::keys()
{
    QFETCH(QString, actions);
    QFETCH(QStringList, events);
    // Short enough for the row with S to wait out its snooze; the other rows do not snooze.
    minuteMs = 300;
    const Run r = run({"30", "T", "", "0", "0", "0", "0", "n"}, actions);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.eventNames(), events);
    if (events.contains("report"))
        QCOMPARE(r.event("report")["stopped"].toBool(), false);
}

// Logging out while an alarm is snoozed ends it without a trace.
void TestBvoAlarm::endedWhileSnoozed()
{
    players->add("paplay", Behaviour::Plays);
    const QString reportPath = work->filePath("snoozed.jsonl");
    // minuteMs stays 0, so these are thirty real minutes and the alarm cannot come back while the
    // test looks at it.
    QProcess *process =
        start({"60", "T", "", "4", "0", "0", "0", "n"}, "player,menu:0:Snooze 30 minutes", reportPath);
    const auto snoozed = [&] {
        QFile report(reportPath);
        // Searches the raw text, so it relies on the report being compact JSON without a space
        // after the colon.
        return report.open(QIODevice::ReadOnly) && report.readAll().contains("\"event\":\"snoozed\"");
    };
    QTRY_VERIFY_WITH_TIMEOUT(snoozed(), 20000);
    // Checked before the signal is sent: the place is given up by the snooze itself, not by the
    // end of the process.
    QCOMPARE(slotFiles(), QStringList{});
    // A player stopped before its first line may have logged nothing.
    for (const auto &e : players->starts())
        QVERIFY(!StandInPlayers::isRunning(e.pid));
    process->terminate();
    const Run r = finish(process, reportPath);
    QCOMPARE(r.exitStatus, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.eventNames().contains("closing"));
    // Never a second player: the first may have been stopped before it logged.
    QVERIFY(players->starts().size() <= 1);
}

// The test process opens no window of its own, so it needs no GUI application. The moc file has to
// be included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestBvoAlarm)
#include "test_bvoalarm.moc"
