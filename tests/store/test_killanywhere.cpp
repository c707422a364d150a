// A manager can be killed at any moment: power cut, OOM killer, kill -9. After
// each such end the folder must still hold a whole alarms file with at least
// every change whose save had returned. A helper process keeps changing and
// saving alarms through the real writer and committer; this test kills it at
// random moments (fixed seed) and reads the folder back after every kill.
#include "killstate.h"
#include "store/alarmsfile.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <thread>

class TestKillAnywhere : public QObject
{
    Q_OBJECT

private slots:
    void everySavedChangeSurvivesSigkill();
};

void TestKillAnywhere::everySavedChangeSurvivesSigkill()
{
    constexpr int kKills = 300;
    // Up to this long after the start: the read at start, the first saves and
    // the commits all get hit.
    constexpr int kLongestRunUs = 40000;
    const Moment now = EncodeMoment(2026, 12, 15, 9, 0);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString appDir = dir.path() + QLatin1Char('/');
    QRandomGenerator random(20261215);

    qint64 highest = 0;
    int savesSeen = 0;
    int inFlightLanded = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        QProcess helper;
        helper.start(QStringLiteral(KILLHELPER_PATH), {appDir});
        QVERIFY2(helper.waitForStarted(), qPrintable(helper.errorString()));
        // The kill moment is the point of the test, so this pause is chosen at
        // random rather than waiting for anything.
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(kLongestRunUs)));
        helper.kill();
        QVERIFY(helper.waitForFinished(5000));
        const QString err = QString::fromLocal8Bit(helper.readAllStandardError());
        QVERIFY2(helper.exitStatus() == QProcess::CrashExit,
                 qPrintable(QStringLiteral("kill %1: helper ended by itself: %2").arg(kill).arg(err)));

        // The last change whose save had returned.
        qint64 saved = -1;
        const QList<QByteArray> lines = helper.readAllStandardOutput().split('\n');
        for (const QByteArray &line : lines) {
            if (line.startsWith("start "))
                saved = line.mid(6).toLongLong();
            else if (!line.isEmpty())
                saved = line.toLongLong(), ++savesSeen;
        }
        if (saved < 0)
            saved = highest; // killed before it had even read the folder
        QVERIFY2(saved >= highest,
                 qPrintable(
                     QStringLiteral("kill %1: change %2 came back as %3").arg(kill).arg(highest).arg(saved)));

        AlarmList read;
        const AlarmsFileResult r = LoadAlarmsFile(appDir, read, now);
        if (saved == 0 && r.readPath.isEmpty())
            continue; // nothing saved yet, nothing to read
        QVERIFY2(r.ok, qPrintable(QStringLiteral("kill %1: %2").arg(kill).arg(r.error)));
        QVERIFY2(r.keptCopyPath.isEmpty(), qPrintable(r.keptCopyPath));
        const qint64 held = KillStateNumber(read);
        // The save under way when the kill came may or may not have landed.
        QVERIFY2(held == saved || held == saved + 1,
                 qPrintable(QStringLiteral("kill %1: the file holds change %2, change %3 had been saved")
                                .arg(kill)
                                .arg(held)
                                .arg(saved)));
        QCOMPARE(WriteAlarmsDocument(read), WriteAlarmsDocument(KillStateAlarms(held)));
        inFlightLanded += held == saved + 1;
        highest = held;
    }
    const QStringList leftovers = QDir(appDir).entryList(QDir::Files | QDir::Hidden);
    qInfo("%d kills survived; %d saves returned, %d more landed just before a kill; reached change %lld; "
          "files left: %s",
          kKills, savesSeen, inFlightLanded, static_cast<long long>(highest),
          qPrintable(leftovers.join(QLatin1String(", "))));
}

QTEST_GUILESS_MAIN(TestKillAnywhere)
#include "test_killanywhere.moc"
