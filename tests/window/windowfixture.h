#pragma once

#include "window/mainform.h"
#include "window/prompter.h"

#include "domain/clock.h"
#include "store/alarmsfile.h"
#include "store/settingsfile.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

// A main window over a fresh temporary program folder. Test classes derive
// from it beside QObject; their init() and cleanup() call setUp() and tearDown().
struct WindowFixture {
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TMainForm> form;

    QString appDir() const { return dir->path() + QLatin1Char('/'); }

    // A fresh folder, messages caught instead of shown, the clock held at now.
    void setUp(Moment now)
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        Prompter::setTesting(true);
        Clock::setSource([now] { return now; });
    }
    void tearDown()
    {
        form.reset();
        Clock::setSource({});
        Prompter::setTesting(false);
        dir.reset();
    }

    // Writes the committed alarms file the way a previous run would leave it.
    void writeAlarms(const AlarmList &alarms)
    {
        QVERIFY(SaveAlarmsFile(appDir(), alarms).ok);
        QVERIFY(CommitAlarmsFile(appDir()).ok);
    }
    void writeSettings(const Settings &s) { QVERIFY(SaveSettingsFile(appDir(), s).ok); }
    // Settings under which the window asks nothing at start.
    static Settings quietSettings()
    {
        Settings s;
        s.WarnMe = false;
        return s;
    }

    QTreeWidget *list() const { return form->findChild<QTreeWidget *>(QStringLiteral("alarmsListView")); }
    // The titles as the list shows them, top to bottom.
    QStringList rowTitles() const
    {
        QStringList out;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            out << list()->topLevelItem(i)->text(0);
        return out;
    }
    // The titles in the window's own order.
    QStringList alarmTitles() const
    {
        QStringList out;
        for (const TAlarm &a : form->alarms())
            out << a.Title();
        return out;
    }
    void select(const QString &title)
    {
        const auto found = list()->findItems(title, Qt::MatchExactly, 0);
        QCOMPARE(found.size(), 1);
        list()->setCurrentItem(found.first());
    }
    // The working copy as the next start would read it.
    AlarmList readWorkingCopy(Moment now = Clock::now())
    {
        // The reader picks the newer file; make sure the working copy is it.
        QFile::remove(appDir() + kAlarmsFileName);
        AlarmList out;
        const AlarmsFileResult r = LoadAlarmsFile(appDir(), out, now);
        [&] { QVERIFY2(r.ok, qPrintable(r.message)); }();
        return out;
    }
};
