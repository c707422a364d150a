#include "mainform.h"
#include "ui_mainform.h"

#include "prompter.h"
#include "scheduler/clock.h"
#include "scheduler/datetimetext.h"
#include "scheduler/launcher.h"
#include "scheduler/processstarter.h"

#include <algorithm>

namespace
{

// Scrolls only when no part of the row shows; the selection stays.
void ScrollRowIntoView(QTreeWidget *list, int i)
{
    QTreeWidgetItem *item = list->topLevelItem(i);
    if (item && !list->visualItemRect(item).intersects(list->viewport()->rect()))
        list->scrollToItem(item, QAbstractItemView::EnsureVisible);
}

} // namespace

void TMainForm::launchalarmTimerTimer()
{
    const Moment now = Clock::now();
    QTreeWidget *list = ui->alarmsListView;
    const int rows = int(std::min<qsizetype>(list->topLevelItemCount(), AlarmList.size()));

    // Boxes wait until every alarm of the tick is done: a modal box runs the
    // event loop, and a tick inside it would find this one's alarms half handled.
    QStringList messages;
    const auto save = [&] {
        const AlarmsFileResult saved = SaveAlarmsFile();
        if (!saved.ok)
            messages << saved.message;
    };

    for (int i = 0; i < rows; ++i) {
        const TickAction action = ActionFor(AlarmList.at(i), now);
        if (action == TickAction::None)
            continue;
        TAlarm &alarm = AlarmList[i];

        if (action == TickAction::CatchUp) {
            // Its ringing passed unseen (suspend, clock jump): move it to its
            // next occurrence as start-up does, or it would never ring again.
            if (alarm.CatchUp(now)) {
                RefreshAlarmList();
                save();
                Log(AlarmUpdatedLine(alarm.Title()));
            }
            continue;
        }

        const LaunchCommand command =
            BuildLaunchCommand(alarm, AppDir, currentSettings().HideHints, now, SoundFileExists(alarm));
        for (const QString &line : command.logLines)
            Log(line);
        QString error;
        if (!ProcessStarter::instance().startDetached(command.program, command.arguments, QString(),
                                                      &error)) {
            // Left as it is; the other alarms of this tick still ring.
            Log(QStringLiteral("° ") + DateTimeToText(now) + QStringLiteral(": Alarm \"") + alarm.Title() +
                QStringLiteral("\" could not ring: ") + error);
            messages << error + QStringLiteral("\rImpossible to start the alarm window \"") +
                            command.program + QStringLiteral("\" for alarm \"") + alarm.Title() +
                            QStringLiteral("\".");
            continue;
        }

        if (alarm.Repeats()) {
            alarm.Advance();
            RefreshAlarmList();
            save();
            Log(AlarmUpdatedLine(alarm.Title()));
        } else {
            if (list->topLevelItem(i)->isSelected())
                ui->activatedCheckBox->setChecked(false);
            SetAlarmActive(alarm, false);
            RefreshAlarmList();
            // Written at once: a switched-off alarm must not ring again after a restart.
            save();
        }
        // After the rebuild, which takes the list back to its top.
        if (isVisible())
            ScrollRowIntoView(list, i);
    }

    // One failed write per rung alarm says the same thing: once is enough.
    messages.removeDuplicates();
    if (!messages.isEmpty())
        Prompter::message(this, messages.join(QLatin1Char('\r')));
}
