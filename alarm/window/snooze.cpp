/*
 * Turns snooze lengths into the texts the window and its menu show, and a key press into an
 * action. Nothing here changes any state: TalarmForm::keyPressEvent carries the action out.
 */
#include "window/snooze.h"

#include <QCoreApplication>

QString Snooze::menuText(int minutes)
{
    return minutes == 1 ? QCoreApplication::translate("Snooze", "Snooze 1 minute")
                        : QCoreApplication::translate("Snooze", "Snooze %1 minutes").arg(minutes);
}

QString Snooze::hintLine()
{
    return QCoreApplication::translate("Snooze", "Right-click to snooze");
}

Snooze::KeyAction Snooze::keyAction(int key, Qt::KeyboardModifiers modifiers, bool stopped)
{
    // Shift and the keypad flag are not tested, so Shift+S and the keypad's Enter still act.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return KeyAction::None;
    switch (key) {
    case Qt::Key_S:
        return KeyAction::Snooze;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyAction::BarClick;
    case Qt::Key_Escape:
        // While it rings, a stray Escape must not lose the alarm.
        return stopped ? KeyAction::Close : KeyAction::None;
    default:
        return KeyAction::None;
    }
}
