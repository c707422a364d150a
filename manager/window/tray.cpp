#include "mainform.h"

#include "dialogs/aboutform.h"
#include "dialogs/frequencyform.h"
#include "dialogs/settingsform.h"
#include "traylogic.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMetaMethod>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <qpa/qplatformnativeinterface.h>

#include <algorithm>

namespace
{
// Tests run where no tray host exists and set the answer themselves.
std::optional<bool> trayAvailableOverride;
} // namespace

void TMainForm::setTrayAvailableForTesting(std::optional<bool> available)
{
    trayAvailableOverride = available;
}

bool TMainForm::trayAvailable() const
{
    if (trayAvailableOverride)
        return *trayAvailableOverride;
    // Asked each time: a panel started after the manager shows the icon then.
    return QSystemTrayIcon::isSystemTrayAvailable() && bvoTrayIcon && bvoTrayIcon->isVisible();
}

void TMainForm::createTrayIcon()
{
    bvoPopupMenu = new QMenu(this);
    bvoPopupMenu->setObjectName(QStringLiteral("bvoPopupMenu"));
    const auto item = [this](const char *name, const QString &caption) {
        QAction *action = bvoPopupMenu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    myrestoreMenuItem = item("myrestoreMenuItem", tr("Restore"));
    myhideMenuItem = item("myhideMenuItem", tr("Hide"));
    QMenu *ringIn = Controller->addRingInMenu(bvoPopupMenu);
    ringIn->setObjectName(QStringLiteral("ringInMenu"));
    ringInMenuItem = ringIn->menuAction();
    ringInMenuItem->setObjectName(QStringLiteral("ringInMenuItem"));
    blankMenuItem = item("blankMenuItem", QString());
    myexitMenuItem = item("myexitMenuItem", tr("Exit"));
    connect(myrestoreMenuItem, &QAction::triggered, this, &TMainForm::myrestoreMenuItemClick);
    connect(myhideMenuItem, &QAction::triggered, this, &TMainForm::myhideMenuItemClick);
    connect(myexitMenuItem, &QAction::triggered, this, &TMainForm::myexitMenuItemClick);
    connect(bvoPopupMenu, &QMenu::aboutToShow, this, &TMainForm::bvoPopupMenuPopup);
    // Hide and Exit from the keyboard, the same keys on every desktop. Hiding goes the way
    // of minimising: without a tray to bring the window back, it only minimises.
    auto *hideKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(hideKey, &QShortcut::activated, this,
            [this] { setWindowState(windowState() | Qt::WindowMinimized); });
    auto *exitKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(exitKey, &QShortcut::activated, this, &TMainForm::myexitMenuItemClick);

    bvoTrayIcon = new QSystemTrayIcon(windowIcon(), this);
    bvoTrayIcon->setObjectName(QStringLiteral("bvoTrayIcon"));
    bvoTrayIcon->setToolTip(QStringLiteral("Brevimo"));
    bvoTrayIcon->setContextMenu(bvoPopupMenu);
    // A double click arrives as a click followed by a double click: it counts once.
    connect(bvoTrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            bvoTrayIconClick();
    });
    bvoTrayIcon->show();

    // A window hidden to a tray that has since gone (the panel ended) could
    // not be brought back, and a second start ends without a word: show it.
    // Told by the desktop, never polled: on X the tray's selection owner
    // changes, on a StatusNotifier desktop the watcher leaves the bus.
    TraySeen = trayAvailable();
    QObject *native = QGuiApplication::platformNativeInterface();
    const int changed =
        native ? native->metaObject()->indexOfSignal("systemTrayWindowChanged(QScreen*)") : -1;
    if (changed >= 0)
        connect(native, native->metaObject()->method(changed), this,
                metaObject()->method(metaObject()->indexOfSlot("trayHostChanged()")), Qt::QueuedConnection);
    auto *watcher = new QDBusServiceWatcher(QStringLiteral("org.kde.StatusNotifierWatcher"),
                                            QDBusConnection::sessionBus(),
                                            QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &TMainForm::trayHostChanged,
            Qt::QueuedConnection);
}

void TMainForm::trayHostChanged()
{
    // Only a tray seen before counts as gone; without any, nothing was hidden to it.
    const bool available = trayAvailable();
    if (TraySeen && !available && !isVisible())
        RestoreActionExecute();
    TraySeen = TraySeen || available;
}

QList<QDialog *> TMainForm::dialogs() const
{
    QList<QDialog *> out;
    for (QDialog *dialog : {static_cast<QDialog *>(settingsForm), static_cast<QDialog *>(aboutForm),
                            static_cast<QDialog *>(frequencyForm)})
        if (dialog)
            out << dialog;
    return out;
}

bool TMainForm::anyDialogVisible() const
{
    // Any modal box counts: hidden with the window, it could not be answered.
    if (QApplication::activeModalWidget())
        return true;
    const QList<QDialog *> all = dialogs();
    return std::any_of(all.cbegin(), all.cend(), [](const QDialog *dialog) { return dialog->isVisible(); });
}

int TMainForm::execDialog(QDialog *dialog)
{
    // The window must not be hidden to the tray under its own modal dialog.
    myhideMenuItem->setEnabled(false);
    const int result = dialog->exec();
    myhideMenuItem->setEnabled(true);
    return result;
}

TrayLogic::WindowState TMainForm::trayWindowState() const
{
    // A minimised window still counts as showing.
    return {isVisible(), SkipTaskbar ? TrayLogic::TaskbarEntry::Never : TrayLogic::TaskbarEntry::Default,
            anyDialogVisible(), isVisible() && (windowState() & Qt::WindowMinimized)};
}

void TMainForm::bvoTrayIconClick()
{
    switch (TrayLogic::iconClick(trayWindowState())) {
    case TrayLogic::ClickAction::BringForward:
        BringForward();
        return;
    case TrayLogic::ClickAction::Hide:
        hide();
        return;
    case TrayLogic::ClickAction::MarkTaskbarNever:
        // Only the flag: a new window state would map the hidden window on
        // some window managers, black and unpainted.
        SkipTaskbar = true;
        return;
    case TrayLogic::ClickAction::Show:
        RestoreActionExecute();
        return;
    }
}

void TMainForm::bvoPopupMenuPopup()
{
    const TrayLogic::MenuState menu = TrayLogic::menuState(trayWindowState());
    myrestoreMenuItem->setEnabled(menu.restoreEnabled);
    myhideMenuItem->setEnabled(menu.hideEnabled);
    // A box waiting for an answer may hold a row number: no alarm comes in under it.
    // A quick timer is an alarm added: not before the list is in.
    ringInMenuItem->setEnabled(!QApplication::activeModalWidget() && ListIn);
    blankMenuItem->setEnabled(true);
    myexitMenuItem->setEnabled(true);
}

void TMainForm::BringForward()
{
    if (!isVisible() || (windowState() & Qt::WindowMinimized))
        RestoreActionExecute();
    else {
        raise();
        activateWindow();
    }
    // The open box is what waits for an answer: it goes on top.
    if (QWidget *box = QApplication::activeModalWidget()) {
        box->show();
        box->raise();
        box->activateWindow();
    }
}

void TMainForm::myrestoreMenuItemClick()
{
    // As a click on the icon: an open box comes forward with the window and
    // takes the keys, which the window it blocks would drop.
    BringForward();
}

void TMainForm::myhideMenuItemClick()
{
    HideActionExecute();
}

void TMainForm::myexitMenuItemClick()
{
    // The question "Really close BVO?" and the shutdown are the close
    // button's. A dialog still open goes with the window.
    if (!close())
        return;
    for (QDialog *dialog : dialogs())
        if (dialog->isVisible())
            dialog->reject();
}
