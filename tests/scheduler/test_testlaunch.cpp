/*
 * Checks how a test ring's title, sound, numbers and note become the program path and argument
 * list that start the alarm window. A table runs inputs through BuildTestLaunchCommand and
 * compares program and arguments one for one, and a second test splits a written command line and
 * expects the same result. The command is built and compared but not started.
 */
#include "commandline.h"
#include "scheduler/testlaunch.h"

#include <QTest>

class TestTestLaunch : public QObject
{
    Q_OBJECT

private slots:
    void arguments_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("hideHints");
        QTest::addColumn<QStringList>("args");
        QTest::newRow("empty title is Test")
            << ""
            << "Gong"
            << "Note:" << false << QStringList{"10", "Test", "Gong", "9", "1", "1000", "False", "Note:"};
        QTest::newRow("hints hidden")
            << "t"
            << "Gong"
            << "n" << true << QStringList{"10", "t", "Gong", "9", "1", "1000", "True", "n"};
        // Each quote mark is replaced by a marker around 34, its character code, so the title's
        // two quotes give two markers.
        QTest::newRow("quotes in title and note are marked")
            << "a \"b\""
            << "Bird's Chirp"
            << "\"" << false
            << QStringList{
                   "10",         "a <<<<#34<<<<b<<<<#34<<<<", "Bird's Chirp", "9", "1", "1000", "False",
                   "<<<<#34<<<<"};
        // Being last, the note can go without moving another argument: seven remain instead of
        // eight.
        QTest::newRow("empty note is dropped")
            << "t"
            << "Gong"
            << "" << false << QStringList{"10", "t", "Gong", "9", "1", "1000", "False"};
        QTest::newRow("blank note is kept")
            << "t"
            << "Gong"
            << "  " << false << QStringList{"10", "t", "Gong", "9", "1", "1000", "False", "  "};
        QTest::newRow("quote in a file path goes over in its place")
            << "t"
            << "/s/a\"b.wav"
            << "n" << false << QStringList{"10", "t", "/s/a\"b.wav", "9", "1", "1000", "False", "n"};
        // The sound sits in the middle, so leaving it out would shift 9 into its place.
        QTest::newRow("empty file name keeps its place")
            << "t"
            << ""
            << "n" << false << QStringList{"10", "t", "", "9", "1", "1000", "False", "n"};
    }
    void arguments()
    {
        QFETCH(QString, title);
        QFETCH(QString, sound);
        QFETCH(QString, note);
        QFETCH(bool, hideHints);
        QFETCH(QStringList, args);
        const LaunchCommand c = BuildTestLaunchCommand({title, sound, 9, 1, 1000, note}, "/app/", hideHints);
        QCOMPARE(c.program, QStringLiteral("/app/Alarm/BVOalarm"));
        QCOMPARE(c.arguments, args);
    }

    // The documented line of the Test button means these very arguments.
    void documentedLine()
    {
        // The splitter returns the program first, so it is put before the built arguments; the
        // empty title must come out as Test.
        const LaunchCommand c = BuildTestLaunchCommand({"", "Gong", 9, 0, 1000, "Note:"}, "/app/", false);
        QCOMPARE(
            SplitCommandLine(QStringLiteral("/app/Alarm/BVOalarm 10 Test \"Gong\" 9 0 1000 False \"Note:\"")),
            QStringList{c.program} + c.arguments);
    }
};

QTEST_GUILESS_MAIN(TestTestLaunch)
#include "test_testlaunch.moc"
