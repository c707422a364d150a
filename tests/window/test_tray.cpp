/*
 * Tests how the main window, its tray icon and the tray menu work together: hiding and restoring,
 * open dialogs, a tray that comes and goes, quick timers, start at login and exit. start() builds
 * a fresh window with its dialogs, step() turns a short text into a call on the window or a
 * dialog, and menu() reports which items would be enabled. Many tests are therefore lists of steps
 * with the expected state at the end. Whether a tray exists is forced through a static override on
 * the window class, set in init() and dropped in cleanup(). The override has to be in place before
 * start() where a test needs a window that began without a tray.
 */
#include "support/windowfixture.h"
#include "widgets/prompter.h"
#include "window/application.h"
#include "window/mainform.h"

#include "dialogs/aboutform.h"
#include "dialogs/frequencyform.h"
#include "dialogs/settingsform.h"
#include "domain/calendar.h"
#include "domain/clock.h"
#include "store/alarmsfile.h"
#include "store/autostart.h"
#include "store/settingsfile.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace
{

// Noon, so the expected titles can be read off directly: a timer of 5 minutes is named for 12:05,
// one of 60 minutes for 13:00.
const Moment Now = EncodeMoment(2024, 3, 15, 12, 0, 0);

} // namespace

// QObject has to stay the first base class, as the meta-object system requires. The fixture
// supplies the window, its folder and the settings helpers.
class TestTray : public QObject, private WindowFixture
{
    Q_OBJECT

    TaboutForm *about = nullptr;
    TsettingsForm *settings = nullptr;
    TfrequencyForm *frequency = nullptr;
    // A box of the kind every message and question opens.
    QMessageBox *box = nullptr;

    // The main window shown at start, with its three dialogs, its settings
    // read from a file so that no message comes up.
    void start(bool warnMe = false, bool hideHints = false)
    {
        // The settings file is written before the window is built, since the window reads it. What
        // was shown during the start is thrown away at the end, so a later takeShown() returns
        // just what the test itself caused.
        Settings s;
        s.WarnMe = warnMe;
        s.HideHints = hideHints;
        // The log file marks that the shutdown steps ran.
        s.SaveLog = true;
        writeSettings(s);
        form = std::make_unique<TMainForm>(appDir());
        about = new TaboutForm(form.get());
        settings = new TsettingsForm(form.get());
        frequency = new TfrequencyForm(form.get());
        form->setAboutForm(about);
        form->setSettingsForm(settings);
        form->setFrequencyForm(frequency);
        form->show();
        Prompter::takeShown();
    }

    QAction *item(const char *name) const { return form->findChild<QAction *>(QLatin1String(name)); }
    QSystemTrayIcon *icon() const
    {
        return form->findChild<QSystemTrayIcon *>(QStringLiteral("bvoTrayIcon"));
    }
    // Finds a dialog by the name used in the steps. The message box is made on first use and kept,
    // so that opening it, checking it and closing it act on the same box. Any name that is not
    // matched gives the custom frequency dialog.
    QDialog *dialog(const QString &name)
    {
        if (name == QLatin1String("settingsForm"))
            return settings;
        if (name == QLatin1String("aboutForm"))
            return about;
        if (name == QLatin1String("messageBox")) {
            if (!box) {
                box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Brevimo"),
                                      QStringLiteral("Question?"), QMessageBox::Ok, form.get());
                box->setWindowModality(Qt::ApplicationModal);
            }
            return box;
        }
        return frequency;
    }

    // Setting the state alone is not enough to see the result. The events posted to the window are
    // delivered here, so the caller can check at once whether it was hidden or just minimised.
    void minimise()
    {
        form->setWindowState(Qt::WindowMinimized);
        // The hide is queued after the state change.
        QCoreApplication::sendPostedEvents(form.get());
    }

    // Runs one step by name through the window's handlers.
    void step(const QString &s)
    {
        // The texts are the handlers' captions or short descriptions. For "open settingsForm" the
        // part after the fifth character is the dialog's name, for "close settingsForm" the part
        // after the sixth. The two tray steps change the forced answer without telling the window
        // about it; trayHostChanged is invoked separately where a test needs that.
        if (s == QLatin1String("click"))
            form->bvoTrayIconClick();
        else if (s == QLatin1String("Hide"))
            form->myhideMenuItemClick();
        else if (s == QLatin1String("Restore"))
            form->myrestoreMenuItemClick();
        else if (s == QLatin1String("minimise"))
            minimise();
        else if (s == QLatin1String("tray gone"))
            TMainForm::setTrayAvailableForTesting(false);
        else if (s == QLatin1String("tray arrives"))
            TMainForm::setTrayAvailableForTesting(true);
        else if (s.startsWith(QLatin1String("open ")))
            dialog(s.mid(5))->show();
        else if (s.startsWith(QLatin1String("close ")))
            dialog(s.mid(6))->reject();
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + s));
    }

    // Restore, Hide, the empty item and Exit, enabled or not, as the menu would open now.
    QList<bool> menu()
    {
        // The handler sets the items to match the window's current state, so it has to run before
        // they are read.
        form->bvoPopupMenuPopup();
        QList<bool> enabled;
        for (const char *name : {"myrestoreMenuItem", "myhideMenuItem", "blankMenuItem", "myexitMenuItem"})
            enabled << item(name)->isEnabled();
        return enabled;
    }

private slots:
    void init()
    {
        setUp(Now);
        TMainForm::setTrayAvailableForTesting(true);
    }
    void cleanup()
    {
        // The box is a child of the window and is deleted with it. The pointer is cleared so that
        // the next test makes a new box instead of using the deleted one.
        box = nullptr;
        form.reset();
        // An empty optional drops the forced answer, so that it does not carry over to code run
        // after this test.
        TMainForm::setTrayAvailableForTesting(std::nullopt);
        tearDown();
    }

    // The settings dialog hands over a change of start at login; the window
    // writes or removes the entry at once, a failure is shown and the box goes back.
    void startAtLoginWritesTheEntry_data()
    {
        QTest::addColumn<bool>("folderWritable");
        QTest::newRow("written and removed") << true;
        QTest::newRow("unwritable: shown, the box goes back") << false;
    }
    void startAtLoginWritesTheEntry()
    {
        QFETCH(bool, folderWritable);
        QTemporaryDir config;
        // Points the autostart folder into a temporary directory, so the test leaves the user's
        // own login entries alone. It is set before the window starts and removed at the end.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        const QString entry = config.filePath(QStringLiteral("autostart/brevimo.desktop"));
        if (!folderWritable) {
            // A file where the folder should be.
            QFile blocker(config.filePath(QStringLiteral("autostart")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        start();
        settings->show();
        auto *login = settings->findChild<QCheckBox *>("startatloginCheckBox");
        // A click without a position lands in the middle of the widget, which can lie beyond the
        // box and its label, where a check box does not react. Eight pixels from the left edge is
        // on the box itself.
        const QPoint onTheBox(8, login->height() / 2);
        QTest::mouseClick(login, Qt::LeftButton, {}, onTheBox);
        // In the unwritable case the click first checks the box and the failed write then unchecks
        // it again. Box, file and setting must agree afterwards, and one message tells the user.
        QCOMPARE(login->isChecked(), folderWritable);
        QCOMPARE(QFile::exists(entry), folderWritable);
        QCOMPARE(form->currentSettings().StartAtLogin, folderWritable);
        QCOMPARE(Prompter::takeShown().size(), folderWritable ? 0 : 1);
        if (folderWritable) {
            QFile f(entry);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Exactly the entry for this folder, so it counts as ours.
            QCOMPARE(f.readAll(), Autostart::entryFor(appDir()));
            // Saved at once: a kill loses no setting.
            Settings saved;
            QVERIFY(LoadSettingsFile(appDir(), saved).ok);
            QVERIFY(saved.StartAtLogin);
            // The second click takes the way back: the box is unchecked and the entry is removed
            // from disk.
            QTest::mouseClick(login, Qt::LeftButton, {}, onTheBox);
            QVERIFY(!login->isChecked());
            QVERIFY(!QFile::exists(entry));
        }
        settings->hide();
        qunsetenv("XDG_CONFIG_HOME");
    }

    void iconAndMenu()
    {
        start();
        QSystemTrayIcon *tray = icon();
        QVERIFY(tray);
        QCOMPARE(tray->toolTip(), QStringLiteral("Brevimo"));
        QVERIFY(!tray->icon().isNull());
        QVERIFY2(tray->isVisible(), "shown from the window's creation");
        QMenu *popup = tray->contextMenu();
        QVERIFY(popup);
        QCOMPARE(popup->objectName(), QStringLiteral("bvoPopupMenu"));
        QStringList names, captions;
        // The menu lists its actions in the order they are displayed, so names and captions are
        // checked together with their places. The blank item has an empty caption.
        for (const QAction *a : popup->actions()) {
            names << a->objectName();
            captions << a->text();
        }
        QCOMPARE(names, (QStringList{"myrestoreMenuItem", "myhideMenuItem", "ringInMenuItem", "blankMenuItem",
                                     "myexitMenuItem"}));
        QCOMPARE(captions, (QStringList{"Restore", "Hide", "Ring in", "", "Exit"}));
    }

    // "Ring in" from the tray and from the list: a one-time alarm after its
    // ring time, the editor's default sound and effect, logged and saved.
    void ringIn_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("title");
        QTest::newRow("tray, 5 minutes") << "ringInMenu" << 5 << "Timer 12:05";
        QTest::newRow("list, 60 minutes") << "listRingInMenu" << 60 << "Timer 13:00";
    }
    void ringIn()
    {
        QFETCH(QString, menu);
        QFETCH(int, minutes);
        QFETCH(QString, title);
        start();
        auto *ringIn = form->findChild<QMenu *>(menu);
        QVERIFY(ringIn);
        // Searched from the chosen menu and not from the window, because the tray and the list
        // menus use the same item names. A search from the window could return the item of the
        // other menu.
        QAction *action = ringIn->findChild<QAction *>(QStringLiteral("ringIn%1MenuItem").arg(minutes));
        QVERIFY(action);
        action->trigger();
        // Twice: the second takes a suffix.
        action->trigger();
        QCOMPARE(form->alarms().size(), 2);
        const TAlarm timer = form->alarms().first();
        QCOMPARE(timer.Title(), title);
        // The clock stands still between the two triggers, so both timers would be named for the
        // same minute. The later one gets the suffix and goes to the end of the list.
        QCOMPARE(form->alarms().last().Title(), title + QStringLiteral(" (2)"));
        QCOMPARE(timer.DateStart(), AddMinutes(Now, minutes));
        QVERIFY(timer.Active() && !timer.Repeats());
        QCOMPARE(timer.Sound(), kSoundApeIndex);
        QCOMPARE(timer.Effect(), kEffectRedAlertIndex);
        QVERIFY(form->logLines().contains(AlarmLogLine(QStringLiteral("Added"), timer, Now)));
        AlarmList saved;
        // Read back from disk and compared with the list in memory, which shows that both timers
        // were saved without waiting for the window to close.
        QVERIFY(LoadAlarmsFile(appDir(), saved, Now).ok);
        QCOMPARE(saved, form->alarms());
        QCOMPARE(list()->model()->rowCount(), 2);
    }

    // Each row runs its steps from the freshly shown window, then looks at the
    // window and at the menu as it would open now.
    void clicksAndMenu_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("restore");
        QTest::addColumn<bool>("hide");

        // The columns after the steps are: window visible, Restore enabled, Hide enabled. A click
        // moves through a cycle of three. From a shown window, the first click hides it and leaves
        // Hide enabled, the second disables Hide, the third shows the window again. The Hide item
        // leads straight to the state after two clicks, which is why a single click then brings
        // the window back.
        QTest::newRow("started") << QStringList{} << true << false << true;
        QTest::newRow("Hide") << QStringList{"Hide"} << false << true << false;
        QTest::newRow("minimised goes to the tray") << QStringList{"minimise"} << false << true << false;
        QTest::newRow("one click hides, taskbar entry kept") << QStringList{"click"} << false << true << true;
        QTest::newRow("second click only changes the taskbar entry")
            << QStringList{"click", "click"} << false << true << false;
        QTest::newRow("third click shows it")
            << QStringList{"click", "click", "click"} << true << false << true;
        QTest::newRow("one click brings back what Hide hid")
            << QStringList{"Hide", "click"} << true << false << true;
        QTest::newRow("one click brings back a minimised window")
            << QStringList{"minimise", "click"} << true << false << true;
        QTest::newRow("Hide on a window hidden by a click does nothing")
            << QStringList{"click", "Hide"} << false << true << true;
        QTest::newRow("Restore after a click") << QStringList{"click", "Restore"} << true << false << true;
        QTest::newRow("Restore after Hide, then a click hides again")
            << QStringList{"Hide", "Restore", "click"} << false << true << true;
        QTest::newRow("Restore on a shown window keeps it shown")
            << QStringList{"Restore"} << true << false << true;
        // Minimised while no tray host was there, the window stays in the
        // taskbar; the icon that arrives later brings it back first.
        QTest::newRow("minimised without a tray: Restore offered")
            << QStringList{"tray gone", "minimise", "tray arrives"} << true << true << true;
        // A minimised window still counts as visible, so the first click restores it instead of
        // hiding it. From there the cycle starts anew: the second click hides it, the third
        // disables Hide and the fourth shows it.
        QTest::newRow("minimised without a tray, then a click on the new icon")
            << QStringList{"tray gone", "minimise", "tray arrives", "click"} << true << false << true;
        QTest::newRow("minimised without a tray, then two clicks")
            << QStringList{"tray gone", "minimise", "tray arrives", "click", "click"} << false << true
            << true;
        QTest::newRow("minimised without a tray, then three clicks")
            << QStringList{"tray gone", "minimise", "tray arrives", "click", "click", "click"} << false
            << true << false;
        QTest::newRow("minimised without a tray, then four clicks")
            << QStringList{"tray gone", "minimise", "tray arrives", "click", "click", "click", "click"}
            << true << false << true;
    }

    void clicksAndMenu()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, visible);
        QFETCH(bool, restore);
        QFETCH(bool, hide);
        start();
        for (const QString &s : steps)
            step(s);
        QCOMPARE(form->isVisible(), visible);
        // The menu offers Restore exactly when the window is not shown in full.
        QCOMPARE(visible && !form->isMinimized(), !restore);
        QCOMPARE(menu(), (QList<bool>{restore, hide, true, true}));
    }

    // While a dialog or box is open the window stays reachable: Hide is
    // disabled, minimising only minimises and a click brings both forward.
    void openDialogHoldsTheWindow_data()
    {
        QTest::addColumn<QString>("dialogName");
        QTest::newRow("settings") << QStringLiteral("settingsForm");
        QTest::newRow("about") << QStringLiteral("aboutForm");
        QTest::newRow("custom frequency") << QStringLiteral("frequencyForm");
        QTest::newRow("message box") << QStringLiteral("messageBox");
    }

    void openDialogHoldsTheWindow()
    {
        QFETCH(QString, dialogName);
        start();
        // The dialog is opened with show(), which returns at once, so the steps go on while it is
        // up.
        step("open " + dialogName);
        step("click");
        QVERIFY(form->isVisible());
        // Restore is off because the window is shown in full, and Hide is off because a dialog is
        // open. The click just before would have hidden the window without the dialog.
        QCOMPARE(menu(), (QList<bool>{false, false, true, true}));
        step("minimise");
        QVERIFY2(form->isVisible(), "minimised, not hidden, under a dialog");
        QVERIFY(form->isMinimized());
        step("click");
        QVERIFY(form->isVisible());
        QVERIFY2(!form->isMinimized(), "a click brings the window and its dialog back");
        QVERIFY(dialog(dialogName)->isVisible());

        step("close " + dialogName);
        // With the dialog gone, Restore leaves the window shown and the next click hides it. This
        // proves that the hold ends with the dialog and does not stay on.
        step("Restore");
        step("click");
        QVERIFY(!form->isVisible());
    }

    void withoutTrayMinimisingOnlyMinimises()
    {
        // Set before start(), so the window sees no tray from its creation on. Minimising then
        // must not hide it, as there would be no icon to bring it back.
        TMainForm::setTrayAvailableForTesting(false);
        start();
        step("minimise");
        QVERIFY(form->isVisible());
        QVERIFY(form->isMinimized());
        step("Restore");
        QVERIFY(!form->isMinimized());
    }

    void windowComesBackWhenTheTrayGoes()
    {
        start();
        // Calls the slot by its name, the way a change of the tray host would reach the window.
        // The call returns false if there is no such slot, so a renamed slot fails the test
        // instead of being passed over.
        const auto told = [this] { QVERIFY(QMetaObject::invokeMethod(form.get(), "trayHostChanged")); };
        step("Hide");
        told();
        QVERIFY2(!form->isVisible(), "stays in the tray while there is one");
        // A repeated notice while the tray is still there must change nothing. The window comes
        // back just when the notice arrives and the tray is gone.
        told();
        QVERIFY(!form->isVisible());
        TMainForm::setTrayAvailableForTesting(false);
        told();
        QVERIFY(form->isVisible());
        QCOMPARE(menu(), (QList<bool>{false, true, true, true}));
    }

    // Where there never was a tray (a window hidden by hand), nothing is shown.
    void noTrayEverSeenLeavesTheWindowAlone()
    {
        TMainForm::setTrayAvailableForTesting(false);
        start();
        // The difference from the test before is that no tray was seen while this window lived.
        // Losing a tray brings the window back; never having had one does not, even when the
        // notice comes twice.
        step("Hide");
        QVERIFY(QMetaObject::invokeMethod(form.get(), "trayHostChanged"));
        QVERIFY(QMetaObject::invokeMethod(form.get(), "trayHostChanged"));
        QVERIFY(!form->isVisible());
    }

    // Waiting costs nothing: no timer repeats while no alarm is due, the tray's
    // comings and goings included.
    void nothingRepeatsWhileIdle()
    {
        start();
        step("Hide");
        QStringList repeating;
        // Single-shot timers are left out, since they fire once and then rest. The names and
        // intervals of the repeating ones go into the failure text, so a failure names the timer
        // to look for.
        for (const QTimer *timer : form->findChildren<QTimer *>())
            if (timer->isActive() && !timer->isSingleShot())
                repeating << timer->objectName() + QLatin1Char('/') + QString::number(timer->interval());
        QVERIFY2(repeating.isEmpty(), qPrintable(repeating.join(QLatin1String(", "))));
    }

    // The icon reports a click as Trigger; a double click adds a DoubleClick,
    // which must not count as a second click.
    void activationReasons_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("visible");
        QTest::newRow("click") << int(QSystemTrayIcon::Trigger) << false;
        QTest::newRow("double click adds nothing") << int(QSystemTrayIcon::DoubleClick) << true;
        QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << true;
        QTest::newRow("context menu") << int(QSystemTrayIcon::Context) << true;
    }

    void activationReasons()
    {
        QFETCH(int, reason);
        QFETCH(bool, visible);
        start();
        // The window starts out shown, so a reason that counts as a click hides it and the others
        // leave it visible. The signal is emitted directly, which needs no real tray.
        emit icon()->activated(QSystemTrayIcon::ActivationReason(reason));
        QCOMPARE(form->isVisible(), visible);
    }

    void menuItemsRunTheirHandlers()
    {
        start();
        item("myhideMenuItem")->trigger();
        QVERIFY(!form->isVisible());
        item("myrestoreMenuItem")->trigger();
        QVERIFY(form->isVisible());
        // Opening the menu sets the items first.
        QMenu *popup = icon()->contextMenu();
        // Emitted in place of a real opening, to show that the menu is connected to the handler
        // that menu() calls by hand. The window was just restored, so Restore must come out
        // disabled.
        emit popup->aboutToShow();
        QVERIFY(!item("myrestoreMenuItem")->isEnabled());
    }

    // Settings and About disable Hide for as long as their dialog runs.
    void buttonsDisableHideWhileTheirDialogRuns_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("hideHints");
        QTest::newRow("About") << QStringLiteral("ButtonAbout") << false;
        QTest::newRow("About, hints hidden") << QStringLiteral("ButtonAbout") << true;
        QTest::newRow("Settings") << QStringLiteral("ButtonSettings") << false;
    }

    void buttonsDisableHideWhileTheirDialogRuns()
    {
        QFETCH(QString, button);
        QFETCH(bool, hideHints);
        start(false, hideHints);
        QDialog *open = button == QLatin1String("ButtonAbout") ? static_cast<QDialog *>(about) : settings;
        // These start with values that fail the checks below, so a callback that did not run
        // cannot pass unnoticed.
        bool hideWasEnabled = true;
        bool stayedShown = false;
        int tag = -1;
        // The button's click does not return until its dialog is closed, so the work inside the
        // dialog is queued beforehand and runs in the dialog's own event loop. It just records
        // what it sees and checks later: a failed check in here would return before reject() and
        // leave the dialog open for good.
        QTimer::singleShot(0, this, [&] {
            hideWasEnabled = item("myhideMenuItem")->isEnabled();
            form->bvoTrayIconClick();
            step("minimise");
            stayedShown = form->isVisible();
            tag = about->Tag();
            open->reject();
        });
        QTest::mouseClick(form->findChild<QPushButton *>(button), Qt::LeftButton);
        QVERIFY(!hideWasEnabled);
        QVERIFY(stayedShown);
        // Hide is enabled again as soon as the dialog has ended. The window keeps the minimised
        // state it was given under the dialog and is not sent to the tray afterwards.
        QVERIFY(item("myhideMenuItem")->isEnabled());
        QVERIFY2(form->isVisible() && form->isMinimized(), "left minimised, on the taskbar");
        // The about dialog's tag carries the hint setting: 1 when hints are hidden, 0 when they
        // are shown. It was read while the dialog was open.
        if (open == about)
            QCOMPARE(tag, hideHints ? 1 : 0);
    }

    void exit_data()
    {
        QTest::addColumn<bool>("warnMe");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<bool>("closes");

        const int ok = QMessageBox::Ok, cancel = QMessageBox::Cancel;
        QTest::newRow("Warn Me!, OK") << true << ok << QStringList{} << true;
        QTest::newRow("Warn Me!, Cancel keeps running") << true << cancel << QStringList{} << false;
        QTest::newRow("no warning") << false << ok << QStringList{} << true;
        QTest::newRow("from the tray while hidden") << true << ok << QStringList{"Hide"} << true;
        QTest::newRow("hidden, Cancel stays hidden") << true << cancel << QStringList{"Hide"} << false;
        QTest::newRow("with the settings open") << true << ok << QStringList{"open settingsForm"} << true;
        QTest::newRow("with the about box open, Cancel leaves it open")
            << true << cancel << QStringList{"open aboutForm"} << false;
    }

    void exit()
    {
        QFETCH(bool, warnMe);
        QFETCH(int, answer);
        QFETCH(QStringList, before);
        QFETCH(bool, closes);
        start(warnMe);
        for (const QString &s : before)
            step(s);
        // Taken after the preparing steps and before Exit, so that a cancelled exit can be
        // compared with the state it started from.
        const bool wasVisible = form->isVisible();
        const QList<bool> dialogsBefore{settings->isVisible(), about->isVisible(), frequency->isVisible()};
        QSignalSpy closed(form.get(), &TMainForm::closed);
        // The answer has to be queued before Exit is triggered, because the question is asked and
        // answered before trigger() returns.
        Prompter::queueAnswer(QMessageBox::StandardButton(answer));

        item("myexitMenuItem")->trigger();

        // The question appears just when the warning is switched on. Without it the window closes
        // at once and nothing is shown.
        QCOMPARE(Prompter::takeShown(), warnMe ? QStringList{"Really close BVO?"} : QStringList{});
        QCOMPARE(closed.size(), closes ? 1 : 0);
        // A real exit emits closed once, takes down all three dialogs and writes the log file.
        // After Cancel there is no log file, and the window and dialogs are as they were, hidden
        // or open.
        if (closes) {
            QVERIFY(!form->isVisible());
            QVERIFY(!settings->isVisible() && !about->isVisible() && !frequency->isVisible());
            QVERIFY2(QFile::exists(appDir() + "Log.txt"), "the shutdown steps ran");
        } else {
            QCOMPARE(form->isVisible(), wasVisible);
            QVERIFY(!QFile::exists(appDir() + "Log.txt"));
            QCOMPARE((QList<bool>{settings->isVisible(), about->isVisible(), frequency->isVisible()}),
                     dialogsBefore);
        }
    }
};

// Uses the program's own application class in place of a ready-made test main. It has to exist
// before the first widget is built, and the result of the run becomes the exit code, which is zero
// when no test failed.
int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    TestTray test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_tray.moc"
