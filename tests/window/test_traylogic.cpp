#include "window/traylogic.h"

#include <QTest>

using namespace TrayLogic;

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
        QTest::addColumn<ClickAction>("action");

        QTest::newRow("shown: hidden, taskbar entry kept") << true << false << false << ClickAction::Hide;
        QTest::newRow("shown with taskbar never (not reachable, still hides)")
            << true << true << false << ClickAction::Hide;
        QTest::newRow("hidden by a click: only the taskbar entry changes")
            << false << false << false << ClickAction::MarkTaskbarNever;
        QTest::newRow("hidden by Hide or minimising: shown") << false << true << false << ClickAction::Show;
        QTest::newRow("dialog open over the shown window: ignored")
            << true << false << true << ClickAction::Ignore;
        QTest::newRow("dialog open, window hidden: ignored") << false << true << true << ClickAction::Ignore;
    }

    void iconClick()
    {
        QFETCH(bool, showing);
        QFETCH(bool, never);
        QFETCH(bool, dialogOpen);
        QFETCH(ClickAction, action);
        QCOMPARE(
            TrayLogic::iconClick({showing, never ? TaskbarEntry::Never : TaskbarEntry::Default, dialogOpen}),
            action);
    }

    void menuState_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("never");
        QTest::addColumn<bool>("dialogOpen");
        QTest::addColumn<bool>("restore");
        QTest::addColumn<bool>("hide");

        QTest::newRow("shown") << true << false << false << false << true;
        QTest::newRow("shown, dialog open: no Hide") << true << false << true << false << false;
        QTest::newRow("hidden by Hide or minimising") << false << true << false << true << false;
        QTest::newRow("hidden by a click: Hide stays enabled") << false << false << false << true << true;
        // The dialog only matters while the window is visible.
        QTest::newRow("hidden by a click, dialog open") << false << false << true << true << true;
        QTest::newRow("hidden by Hide, dialog open") << false << true << true << true << false;
    }

    void menuState()
    {
        QFETCH(bool, visible);
        QFETCH(bool, never);
        QFETCH(bool, dialogOpen);
        QFETCH(bool, restore);
        QFETCH(bool, hide);
        const MenuState m =
            TrayLogic::menuState({visible, never ? TaskbarEntry::Never : TaskbarEntry::Default, dialogOpen});
        QCOMPARE(m.restoreEnabled, restore);
        QCOMPARE(m.hideEnabled, hide);
    }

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
