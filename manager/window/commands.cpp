/*
 * Runs outside commands and quick timers on the window's alarms. PerformCommand refuses what would
 * collide with an open editor and passes the rest to the free function of the same name, working
 * on Book through a target; RingIn adds a timer and saves at once.
 */
#include "mainform.h"

#include "domain/clock.h"

#include <QApplication>
#include <QMenu>

const QList<int> &TMainForm::RingInMinutes()
{
    static const QList<int> minutes = {5, 10, 15, 30, 60};
    return minutes;
}

CommandReply TMainForm::PerformCommand(const CliCommand &command)
{
    // List and Export count as reading, so they are answered even while a dialog is open.
    const bool changes = command.action != CliAction::List && command.action != CliAction::Export;
    // The editor's boxes hold the row it saves to: nothing moves under them. Other boxes hold no alarm.
    if (changes && EditorOpen() && QApplication::activeModalWidget())
        return {CliStatus::Failed, QString(),
                QStringLiteral(
                    "Brevimo is waiting for an answer in one of its windows: answer it, then try again.")};
    const bool onEditedAlarm = command.action == CliAction::Remove || command.action == CliAction::Enable ||
                               command.action == CliAction::Disable;
    // LoadedTitle is the title as loaded, so a new title typed but not yet saved does not lift the
    // block.
    if (onEditedAlarm && ModifyMode == ModifyState::Changing && LoadedTitle == command.title)
        return {CliStatus::Failed, QString(),
                QStringLiteral("The alarm \"%1\" is open in the editor: save or cancel it there first.")
                    .arg(command.title)};
    AlarmBookTarget target(Book, Clock::now());
    const CommandReply reply = ::PerformCommand(command, target, Clock::now());
    if (changes) {
        RefreshAlarmList();
    }
    return reply;
}

namespace
{
int ringInMinuteMs = 60000;
} // namespace

void TMainForm::setRingInMinuteMs(int ms)
{
    ringInMinuteMs = ms > 0 ? ms : 60000;
}

void TMainForm::RingIn(int minutes)
{
    // At least one second: 5 minutes of 60000 ms give 300, while 5 of 100 ms give 500 / 1000 = 0,
    // raised to 1.
    const qint64 seconds = qMax<qint64>(1, qint64(minutes) * ringInMinuteMs / 1000);
    AddAlarms({QuickTimer(seconds, Clock::now(), AlarmList.alarms())});
    SaveAlarmsFileOrReport();
}

QMenu *TMainForm::createRingInMenu(QMenu *parent)
{
    QMenu *menu = parent->addMenu(tr("Ring in"));
    for (const int minutes : RingInMinutes()) {
        QAction *action = menu->addAction(tr("%1 minutes").arg(minutes));
        action->setObjectName(QStringLiteral("ringIn%1MenuItem").arg(minutes));
        // Kept for a change of language.
        action->setData(minutes);
        // Captured by value, as the loop variable is gone when the action fires.
        connect(action, &QAction::triggered, this, [this, minutes] { RingIn(minutes); });
    }
    return menu;
}
