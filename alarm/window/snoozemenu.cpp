/*
 * Builds the alarm window's menu once and turns each action's trigger into one of the menu's own
 * signals. What snoozing, stopping and closing then do is left to the window connected to them.
 */
#include "window/snoozemenu.h"

#include "window/snooze.h"

SnoozeMenu::SnoozeMenu(QWidget *parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("snoozeMenu"));
    for (const int minutes : Snooze::kMinutes) {
        QAction *action = addAction(Snooze::menuText(minutes));
        action->setObjectName(QStringLiteral("snooze%1Action").arg(minutes));
        // Captured by value, since the loop variable is gone when the action fires.
        connect(action, &QAction::triggered, this, [this, minutes] { emit snoozeChosen(minutes); });
    }
    addSeparator();
    stopAction = addAction(tr("Stop"));
    stopAction->setObjectName(QStringLiteral("stopAction"));
    connect(stopAction, &QAction::triggered, this, &SnoozeMenu::stopChosen);
    QAction *closeAction = addAction(tr("Close"));
    closeAction->setObjectName(QStringLiteral("closeAction"));
    connect(closeAction, &QAction::triggered, this, &SnoozeMenu::closeChosen);
}

void SnoozeMenu::setRinging(bool ringing)
{
    stopAction->setVisible(ringing);
}
