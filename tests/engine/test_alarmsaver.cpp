// Writing the alarms off the event loop must cost the user nothing that the
// write on the loop kept: the last change reaches the disk, quitting waits for
// it, a full disk is still reported, and a damaged file or a planted link is
// treated as before.
#include "engine/alarmbook.h"
#include "engine/alarmsaver.h"
#include "support/filesizelimit.h"

#include "../store/killstate.h"
#include "store/alarmsfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace
{
QStringList titles(const AlarmList &alarms)
{
    QStringList out;
    for (const TAlarm &a : alarms)
        out << a.Title();
    return out;
}

// The change the working copy (or another file of the folder) holds, -1 for none.
qint64 changeOnDisk(const QString &appDir, QLatin1StringView name = kAlarmsTempFileName)
{
    QFile file(appDir + name);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    AlarmList alarms;
    QStringList repairs;
    QString error;
    if (!ReadAlarmsDocument(file.readAll(), EncodeMoment(2026, 12, 15), alarms, &repairs, &error))
        return -1;
    // Whole: every alarm of that change is there (the book gives them ids of their own).
    const qint64 n = KillStateNumber(alarms);
    return titles(alarms) == titles(KillStateAlarms(n)) ? n : -1;
}

// The store's write, held at its start until the test lets it go, counting
// the changes it wrote.
struct HeldWrite {
    QSemaphore entered;
    QSemaphore go;
    QList<qint64> written;

    AlarmSaver::Write write()
    {
        return [this](const QString &appDir, const AlarmList &alarms, Moment now) {
            entered.release();
            go.acquire();
            written << KillStateNumber(alarms);
            return SaveAlarmsFile(appDir, alarms, now);
        };
    }
};
} // namespace

class TestAlarmSaver : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString appDir() const { return dir->path() + QLatin1Char('/'); }

private slots:
    void init() { dir = std::make_unique<QTemporaryDir>(); }

    // Saves asked for while a write runs are not lost: the latest of them is
    // written after it, once, and the file is whole at every step.
    void saveDuringAWriteIsWrittenAfterIt_data()
    {
        QTest::addColumn<QList<qint64>>("during");
        QTest::newRow("one save during the write") << QList<qint64>{2};
        QTest::newRow("three saves during the write") << QList<qint64>{2, 3, 4};
    }
    void saveDuringAWriteIsWrittenAfterIt()
    {
        QFETCH(QList<qint64>, during);
        HeldWrite held;
        AlarmSaver saver(held.write());
        saver.request(appDir(), KillStateAlarms(1));
        held.entered.acquire();
        for (const qint64 n : during)
            saver.request(appDir(), KillStateAlarms(n));
        QVERIFY(saver.busy());
        held.go.release(2);
        QVERIFY(saver.wait().ok);
        QCOMPARE(held.written, (QList<qint64>{1, during.last()}));
        QCOMPARE(changeOnDisk(appDir()), during.last());
        QVERIFY(!saver.busy());
    }

    // Quitting while a write runs and another waits leaves the last change on disk.
    void quittingWaitsForTheLastWrite()
    {
        HeldWrite held;
        {
            AlarmSaver saver(held.write());
            saver.request(appDir(), KillStateAlarms(1));
            held.entered.acquire();
            saver.request(appDir(), KillStateAlarms(2));
            held.go.release(2);
        }
        QCOMPARE(changeOnDisk(appDir()), 2);
    }

    // The manager's own way out: the book's last change before its commit is
    // the committed one, and a book gone with a write asked for wrote it.
    void theBooksLastChangeReachesTheDisk_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("committed at close") << true;
        QTest::newRow("book gone without a commit") << false;
    }
    void theBooksLastChangeReachesTheDisk()
    {
        QFETCH(bool, commit);
        {
            AlarmBook book(appDir());
            book.saveInBackground();
            for (qint64 n = 1; n <= 20; ++n) {
                book.setAlarms(KillStateAlarms(n));
                QVERIFY(book.save().ok);
            }
            if (commit)
                QVERIFY(book.commit().ok);
        }
        QCOMPARE(changeOnDisk(appDir(), commit ? kAlarmsFileName : kAlarmsTempFileName), 20);
        QCOMPARE(QFile::exists(appDir() + kAlarmsTempFileName), !commit);
    }

    // A full disk is still reported with the system's text, whether the write
    // fails while the loop runs or at close, and the previous copy stays whole.
    void fullDiskIsReported_data()
    {
        QTest::addColumn<bool>("atClose");
        QTest::newRow("told while running") << false;
        QTest::newRow("told at close") << true;
    }
    void fullDiskIsReported()
    {
        QFETCH(bool, atClose);
        QVERIFY(SaveAlarmsFile(appDir(), KillStateAlarms(1)).ok);
        const qint64 before = QFileInfo(appDir() + kAlarmsTempFileName).size();
        AlarmBook book(appDir());
        book.saveInBackground();
        QList<AlarmsFileResult> failed;
        connect(&book, &AlarmBook::saveFailed, this, [&failed](const AlarmsFileResult &r) { failed << r; });
        FileSizeLimit limit(before + 16);
        QVERIFY(limit.ok());
        book.setAlarms(KillStateAlarms(22));
        QVERIFY(book.save().ok);
        AlarmsFileResult told;
        if (atClose) {
            told = book.commit();
            limit.lift();
            QCOMPARE(failed.size(), 0);
        } else {
            QTRY_COMPARE(failed.size(), 1);
            limit.lift();
            told = failed.at(0);
        }
        QVERIFY(!told.ok);
        QVERIFY(!told.error.isEmpty());
        QCOMPARE(told.message, told.error + QStringLiteral("\rImpossible to save alarms!"));
        QCOMPARE(changeOnDisk(appDir()), 1);
        QVERIFY(!QFile::exists(appDir() + kAlarmsFileName));
    }

    // A link planted at the working copy's name is replaced, never written through.
    void plantedLinkIsReplaced()
    {
        QTemporaryDir elsewhere;
        const QString victim = elsewhere.filePath(QStringLiteral("victim"));
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("mine") == 4);
        file.close();
        QVERIFY(QFile::link(victim, appDir() + kAlarmsTempFileName));

        AlarmBook book(appDir());
        book.saveInBackground();
        book.setAlarms(KillStateAlarms(3));
        QVERIFY(book.save().ok);
        QVERIFY(book.waitForSaves().ok);
        QVERIFY(!QFileInfo(appDir() + kAlarmsTempFileName).isSymLink());
        QCOMPARE(changeOnDisk(appDir()), 3);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("mine"));
    }

    // A damaged file of which no copy could be kept at load still holds back
    // every save, in the background too, until its copy exists.
    void damagedFileWaitsForItsCopy()
    {
        QByteArray damaged = WriteAlarmsDocument(KillStateAlarms(5));
        damaged.chop(40);
        QFile file(appDir() + kAlarmsFileName);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(damaged) == damaged.size());
        file.close();

        AlarmBook book(appDir());
        book.saveInBackground();
        FileSizeLimit limit(16);
        QVERIFY(limit.ok());
        QVERIFY(!book.load(EncodeMoment(2026, 12, 15)).ok);
        QVERIFY(book.holdsUnkeptFile());
        book.setAlarms(KillStateAlarms(6));
        const AlarmsFileResult refused = book.save();
        QVERIFY(!refused.ok);
        QVERIFY(refused.message.endsWith(QStringLiteral("\rImpossible to save alarms!")));
        QVERIFY(!book.commit().ok);
        QVERIFY(!QFile::exists(appDir() + kAlarmsTempFileName));

        limit.lift();
        QVERIFY(book.save().ok);
        QVERIFY(book.commit().ok);
        QCOMPARE(changeOnDisk(appDir(), kAlarmsFileName), 6);
        const QString kept =
            book.logLines().filter(QStringLiteral("Unreadable alarms file kept as")).value(0);
        QVERIFY(!kept.isEmpty());
        QFile copy(appDir() + kept.section(QLatin1Char(' '), -1));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), damaged);
    }
};

QTEST_GUILESS_MAIN(TestAlarmSaver)
#include "test_alarmsaver.moc"
