#pragma once

#include "widgets/prompter.h"
#include "window/mainform.h"

#include "support/alarmrows.h"

#include "domain/clock.h"
#include "store/alarmsfile.h"
#include "store/settingsfile.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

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

    QTreeView *list() const { return AlarmRows::of(form.get()); }
    // The titles as the list shows them, top to bottom.
    QStringList rowTitles() const { return AlarmRows::titles(list()); }
    // What row i shows in a column.
    QString cell(int row, int column) const { return AlarmRows::text(list(), row, column); }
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
        const int row = AlarmRows::find(list(), title);
        QVERIFY2(row >= 0, qPrintable(title));
        AlarmRows::setCurrent(list(), row);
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
