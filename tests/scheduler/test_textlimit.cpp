// The longest title and note an alarm may have still start the real alarm
// window: its command line fits what Linux lets a program be given.
#include "domain/calendar.h"
#include "domain/period.h"
#include "domain/textlimits.h"
#include "scheduler/launchcommand.h"
#include "soundvocabulary.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

class TestTextLimit : public QObject
{
    Q_OBJECT

private slots:
    void alarmWindowStarts_data();
    void alarmWindowStarts();
};

void TestTextLimit::alarmWindowStarts_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("starts");

    // A quote mark travels as an 11-byte marker: the costliest character there is.
    const QString quotes(kMaxAlarmTextLength, QLatin1Char('"'));
    const QString euros(kMaxAlarmTextLength, QChar(0x20AC));
    QTest::newRow("quotes at the limit") << quotes << quotes << true;
    QTest::newRow("three-byte characters at the limit") << euros << euros << true;
    QTest::newRow("quotes and emoji")
        << quotes << QString::fromUtf8("\U0001F514").repeated(kMaxAlarmTextLength / 2) << true;
    // The failure the limit keeps away, so this test would see it.
    QTest::newRow("far past the limit") << QString(12000, QLatin1Char('"')) << QString() << false;
}

void TestTextLimit::alarmWindowStarts()
{
    QFETCH(QString, title);
    QFETCH(QString, note);
    QFETCH(bool, starts);

    const Moment now = EncodeMoment(2026, 12, 15, 9, 0);
    const TAlarm alarm({.title = title,
                        .soundString = QString(),
                        .dateStart = now,
                        .active = true,
                        .sound = indexOf(SoundEntry::None),
                        .effect = indexOf(EffectEntry::None),
                        .nextDateTime = now,
                        .frequencyComboBoxIndex = RepeatOnce,
                        .alarmDuration = 1,
                        .fadingDuration = 1000,
                        .comment = note,
                        .customFrequency = {},
                        .dayNumber = 15,
                        .weekdays = kEveryDay});
    const LaunchCommand command = BuildLaunchCommand(alarm, QStringLiteral("/unused/"), false, now, false);
    if (starts) {
        qsizetype total = 0;
        for (const QString &argument : command.arguments) {
            QVERIFY(argument.toUtf8().size() < 128 * 1024);
            total += argument.toUtf8().size() + 1;
        }
        // Linux gives every program at least 128 KiB for its arguments and environment together.
        QVERIFY2(total < 115 * 1000, qPrintable(QString::number(total)));
    }

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString report = dir.filePath(QStringLiteral("report.jsonl"));
    QProcess window;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PATH"), dir.path()); // no player: nothing to hear
    env.insert(QStringLiteral("BVOALARM_TEST_REPORT"), report);
    // Once the one-second alarm has stopped, the window is closed through its frame.
    env.insert(QStringLiteral("BVOALARM_TEST_ACTIONS"), QStringLiteral("stopped,closebox:100"));
    window.setProcessEnvironment(env);
    window.start(QStringLiteral(BVOALARM_PATH), command.arguments);
    if (!starts) {
        QVERIFY(!window.waitForStarted(10000));
        QCOMPARE(window.error(), QProcess::FailedToStart);
        return;
    }
    QVERIFY2(window.waitForStarted(10000), qPrintable(window.errorString()));
    // The window showed, rang its second and closed.
    QTRY_VERIFY_WITH_TIMEOUT(QFile(report).exists() && QFile(report).size() > 0, 20000);
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(file.readAll().contains("\"shown\""), "the window did not show");
    if (!window.waitForFinished(20000)) {
        ::kill(pid_t(window.processId()), SIGKILL);
        window.waitForFinished();
        QFAIL("the window did not close");
    }
    QCOMPARE(window.exitStatus(), QProcess::NormalExit);
}

QTEST_GUILESS_MAIN(TestTextLimit)
#include "test_textlimit.moc"
