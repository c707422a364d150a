/*
 * Checks three decisions about a tray window as truth tables: what a click on the icon does, which
 * menu entries are enabled, and whether minimising hides the window. Qt Test runs each _data slot
 * first to collect named rows, then runs the slot of the same name without that suffix once per
 * row, where QFETCH reads the columns back. The tables hold the taskbar setting as a bool, which
 * becomes a TaskbarEntry only where the state is built. The functions take plain values, so no
 * window is created.
 */
#include "window/traylogic.h"

#include <QTest>

using namespace TrayLogic;

// Lets the enum be stored as a test column, which Qt Test does through the metatype system. It has
// to stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(TrayLogic::ClickAction)

class TestTrayLogic : public QObject
{
    Q_OBJECT

private slots:
    void iconClick_data()
    {
        QTest::addColumn<bool>("showing");
        QTest::addColumn<bool>("never");
        QTest::addColumn<bool>("dialogOpen");
        QTest::addColumn<bool>("minimised");
        // Rows stream their values in the order the columns were added, and each value must have
        // its column's exact type, or Qt Test aborts the run.
        QTest::addColumn<ClickAction>("action");

        QTest::newRow("shown: hidden, taskbar entry kept")
            << true << false << false << false << ClickAction::Hide;
        QTest::newRow("shown with taskbar never (not reachable, still hides)")
            << true << true << false << false << ClickAction::Hide;
        QTest::newRow("hidden by a click: only the taskbar entry changes")
            << false << false << false << false << ClickAction::MarkTaskbarNever;
        QTest::newRow("hidden by Hide or minimising: shown")
            << false << true << false << false << ClickAction::Show;
        QTest::newRow("box open over the shown window: the box comes forward")
            << true << false << true << false << ClickAction::BringForward;
        QTest::newRow("box open, window hidden: both come forward")
            << false << true << true << false << ClickAction::BringForward;
        // An open box outranks the other flags: with dialogOpen set, the rows expect BringForward
        // whether the window is shown, hidden or minimised.
        QTest::newRow("box open over the minimised window: both come forward")
            << true << false << true << true << ClickAction::BringForward;
        // Minimised counts as not shown although showing is true, so the click brings the window
        // back instead of hiding it.
        QTest::newRow("minimised while no tray host was there: shown")
            << true << false << false << true << ClickAction::Show;
        QTest::newRow("minimised, taskbar never: shown")
            << true << true << false << true << ClickAction::Show;
    }

    void iconClick()
    {
        QFETCH(bool, showing);
        QFETCH(bool, never);
        QFETCH(bool, dialogOpen);
        QFETCH(bool, minimised);
        QFETCH(ClickAction, action);
        // The braces fill the state by position. Three of its four values are bools, so swapping
        // two of them would still compile and test the wrong case.
        QCOMPARE(TrayLogic::iconClick(
                     {showing, never ? TaskbarEntry::Never : TaskbarEntry::Default, dialogOpen, minimised}),
                 action);
    }

    void menuState_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("never");
        QTest::addColumn<bool>("dialogOpen");
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<bool>("restore");
        QTest::addColumn<bool>("hide");

        QTest::newRow("shown") << true << false << false << false << false << true;
        QTest::newRow("shown, dialog open: no Hide") << true << false << true << false << false << false;
        QTest::newRow("hidden by Hide or minimising") << false << true << false << false << true << false;
        QTest::newRow("hidden by a click: Hide stays enabled")
            << false << false << false << false << true << true;
        // The dialog only matters while the window is visible.
        QTest::newRow("hidden by a click, dialog open") << false << false << true << false << true << true;
        QTest::newRow("hidden by Hide, dialog open") << false << true << true << false << true << false;
        // Minimised in the taskbar, the window is not shown: Restore brings it back.
        QTest::newRow("minimised without a tray host") << true << false << false << true << true << true;
        // Restore depends on the window being minimised, while Hide is barred by the box over a
        // visible window. Without the box, the row above has both enabled.
        QTest::newRow("minimised under a box") << true << false << true << true << true << false;
    }

    void menuState()
    {
        QFETCH(bool, visible);
        QFETCH(bool, never);
        QFETCH(bool, dialogOpen);
        QFETCH(bool, minimised);
        QFETCH(bool, restore);
        QFETCH(bool, hide);
        const MenuState m = TrayLogic::menuState(
            {visible, never ? TaskbarEntry::Never : TaskbarEntry::Default, dialogOpen, minimised});
        QCOMPARE(m.restoreEnabled, restore);
        QCOMPARE(m.hideEnabled, hide);
    }

    // All four combinations are listed; only a tray host with no dialog open gives true.
    void minimiseHides_data()
    {
        QTest::addColumn<bool>("tray");
        QTest::addColumn<bool>("dialogOpen");
        QTest::addColumn<bool>("hides");

        QTest::newRow("tray, no dialog: to the tray") << true << false << true;
        QTest::newRow("no tray host: only minimised") << false << false << false;
        QTest::newRow("dialog open: only minimised") << true << true << false;
        QTest::newRow("neither") << false << true << false;
    }

    void minimiseHides()
    {
        QFETCH(bool, tray);
        QFETCH(bool, dialogOpen);
        QFETCH(bool, hides);
        QCOMPARE(TrayLogic::minimiseHides(tray, dialogOpen), hides);
    }
};

QTEST_GUILESS_MAIN(TestTrayLogic)
#include "test_traylogic.moc"
