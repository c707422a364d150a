/*
 * Runs AppSettings on a temporary folder under a fixed clock. The tests load a missing, a sound or
 * a damaged file, change a copy of the value and hand it back through setValue, which saves it and
 * sends the signals. What reached the disk is checked by reading the file separately with
 * LoadSettingsFile or as raw bytes, not by asking the object under test.
 */
#include "engine/appsettings.h"

#include "domain/calendar.h"
#include "domain/clock.h"
#include "store/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// The settings while the manager runs, without a window.
class TestAppSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString appDir() const { return dir->path() + QLatin1Char('/'); }
    QString file() const { return appDir() + QLatin1String(SettingsFileName); }
    // Gives empty bytes when the file cannot be opened, so comparing with known content fails
    // instead of stopping the test.
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        // The source is set for the whole process, not for one object, so cleanup has to take it
        // away again.
        Clock::setSource([] { return EncodeMoment(2024, 3, 15, 12, 0, 0); });
    }
    void cleanup()
    {
        Clock::setSource({});
        dir.reset();
    }

    // No file: the defaults with the language spoken now, and nothing written
    // until something changes.
    void missingFileIsTheDefaults()
    {
        AppSettings settings(appDir());
        // With no file to read, the number passed here becomes the language; the other settings
        // keep the values of a default Settings.
        settings.load(2);
        QVERIFY(!settings.fileFound());
        QCOMPARE(settings.value().Language, 2);
        QCOMPARE(settings.value().RingLateMinutes, Settings().RingLateMinutes);
        QVERIFY(!QFile::exists(file()));
    }

    // Each change is on disk at once, as a later start reads it; a value set
    // again unchanged writes nothing and tells no one.
    void savedOnChange()
    {
        Settings stored;
        stored.SortOrder = 4;
        QVERIFY(SaveSettingsFile(appDir(), stored).ok);
        AppSettings settings(appDir());
        settings.load(0);
        QVERIFY(settings.fileFound() && settings.loadResult().ok);
        QCOMPARE(settings.value().SortOrder, 4);

        QList<QPair<Settings, Settings>> changes;
        connect(&settings, &AppSettings::changed, this,
                [&changes](const Settings &now, const Settings &before) {
                    changes.append({now, before});
                });
        // Two fields change in one call, which must give one signal carrying the whole value
        // before and after.
        Settings next = settings.value();
        next.WarnMe = false;
        next.RingLateMinutes = 5;
        settings.setValue(next);
        QCOMPARE(changes.size(), 1);
        QVERIFY(changes[0].first == next);
        QVERIFY(changes[0].second == stored);
        Settings reread;
        QVERIFY(LoadSettingsFile(appDir(), reread).ok);
        QVERIFY(reread == next);

        // With the file gone, a needless write would show by bringing it back.
        QFile::remove(file());
        settings.setValue(next);
        QCOMPARE(changes.size(), 1);
        QVERIFY(!QFile::exists(file()));
    }

    // The calendar sync hears of its own settings only, each change once.
    void syncChangesTold()
    {
        AppSettings settings(appDir());
        settings.load(0);
        QStringList told;
        connect(&settings, &AppSettings::syncChanged, this,
                [&told](const Settings &now) { told.append(now.SyncCalendar); });
        Settings next = settings.value();
        // Not a sync setting, so syncChanged must stay silent.
        next.WarnMe = !next.WarnMe;
        settings.setValue(next);
        QVERIFY(told.isEmpty());
        next.SyncAddress = QStringLiteral("https://dav.example.org/");
        next.SyncCalendar = QStringLiteral("https://dav.example.org/ann/b/");
        settings.setValue(next);
        // Only the interval changes here, so the calendar told is the same as before. Four calls
        // of setValue thus give two entries: none for WarnMe, one for the address and calendar
        // together, one for the minutes and none for the repeat.
        next.SyncMinutes = 15;
        settings.setValue(next);
        settings.setValue(next);
        QCOMPARE(told, QStringList({next.SyncCalendar, next.SyncCalendar}));
    }

    // A damaged file is kept, untouched, before the first change replaces it.
    void damagedFileIsKeptBeforeItIsReplaced()
    {
        Settings stored;
        stored.SortOrder = 7;
        QVERIFY(SaveSettingsFile(appDir(), stored).ok);
        QByteArray damaged = read(file());
        // The tag is 17 characters long, so the cut falls right behind it; the "x" added next
        // stands as a value whose element is never closed.
        damaged.truncate(damaged.indexOf("<RemoveOldAlarms>") + 17);
        damaged += "x";
        {
            // The inner scope closes the file, so the damaged bytes are on disk before load reads
            // them.
            QFile f(file());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(damaged);
        }
        AppSettings settings(appDir());
        settings.load(0);
        QVERIFY(settings.fileFound());
        QVERIFY(!settings.loadResult().ok);
        const QString kept = settings.loadResult().keptCopyPath;
        QVERIFY(!kept.isEmpty());
        // Loading alone must not alter the file, even though the path of the copy is already
        // known.
        QCOMPARE(read(file()), damaged);

        Settings next = settings.value();
        next.SaveLog = !next.SaveLog;
        settings.setValue(next);
        Settings reread;
        QVERIFY(LoadSettingsFile(appDir(), reread).ok);
        QVERIFY(reread == next);
        // The path may be absolute or relative to the folder. The copy is read after the save, to
        // show that replacing the file left it unchanged.
        QCOMPARE(read(QFileInfo(kept).isAbsolute() ? kept : appDir() + kept), damaged);
    }
};

QTEST_GUILESS_MAIN(TestAppSettings)
#include "test_appsettings.moc"
