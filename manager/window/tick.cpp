#include "mainform.h"
#include "ui_mainform.h"

#include "domain/clock.h"
#include "domain/datetimetext.h"
#include "processstarter.h"
#include "scheduler/duetest.h"
#include "scheduler/launchcommand.h"
#include "widgets/prompter.h"

#include <algorithm>

namespace
{

// Scrolls only when no part of the row shows; the selection stays.
void ScrollRowIntoView(QTreeView *list, int i)
{
    const QModelIndex row = list->model()->index(i, 0);
    if (row.isValid() && !list->visualRect(row).intersects(list->viewport()->rect()))
        list->scrollTo(row, QAbstractItemView::EnsureVisible);
}

} // namespace

void TMainForm::launchalarmTimerTimer()
{
    const Moment now = Clock::now();
    // A first tick without a previous one watches from now on.
    const Moment previous = LastTick.value_or(now);
    LastTick = now;
    // While nothing is due the tick looks at one moment, not at every alarm.
    if (WatchedStartStale || WatchedCount != AlarmList.size()) {
        WatchedStart = EarliestWatchedStart(AlarmList.alarms());
        WatchedCount = AlarmList.size();
        WatchedStartStale = false;
    }
    if (!TickMayAct(WatchedStart, now))
        return;
    // Whatever this tick rings or moves, the next one looks again.
    AlarmsChanged();
    const qint32 lateLimit = currentSettings().RingLateMinutes;
    QTreeView *list = ui->alarmsListView;
    // The rows, taken once: alarms not listed yet (a file read only in part) are not watched.
    const int rows = AlarmList.rowCount();

    // Boxes wait until every alarm of the tick is done: a modal box runs the
    // event loop, and a tick inside it would find this one's alarms half handled.
    QStringList messages;
    const auto save = [&] {
        const AlarmsFileResult saved = SaveAlarmsFile();
        if (!saved.ok)
            messages << saved.message;
    };

    for (int i = 0; i < rows; ++i) {
        const TickDecision decision = DecideTick(AlarmList.at(i), previous, now, lateLimit);
        if (decision.action == TickAction::None)
            continue;
        // Read afresh after each change: a change may move the alarms in memory.
        if (decision.action == TickAction::CatchUp) {
            // Passed without ringing (its window failed to start, or it was
            // set in the past): move it to its next occurrence.
            if (AlarmList.change(i, [now](TAlarm &a) { return a.CatchUp(now); })) {
                RefreshAlarmList();
                save();
                Log(AlarmUpdatedLine(AlarmList.at(i).Title()));
            }
            continue;
        }

        if (decision.action == TickAction::FireLate || decision.action == TickAction::Miss) {
            if (passAlarm(i, decision, now)) {
                RefreshAlarmList();
                save();
            }
            continue;
        }

        QString message;
        if (!ringAlarm(AlarmList.at(i), now, &message)) {
            // Left as it is; the other alarms of this tick still ring.
            messages << message;
            continue;
        }

        if (AlarmList.at(i).Repeats()) {
            AlarmList.change(i, [](TAlarm &a) { a.Advance(); });
            RefreshAlarmList();
            save();
            Log(AlarmUpdatedLine(AlarmList.at(i).Title()));
        } else {
            if (list->selectionModel()->isRowSelected(i))
                ui->editor->setActivated(false);
            AlarmList.change(i, [](TAlarm &a) { SetAlarmActive(a, false); });
            RefreshAlarmList();
            // Written at once: a switched-off alarm must not ring again after a restart.
            save();
        }
        if (isVisible())
            ScrollRowIntoView(list, i);
    }

    // One failed write per rung alarm says the same thing: once is enough.
    messages.removeDuplicates();
    if (!messages.isEmpty())
        Prompter::message(this, messages.join(QLatin1Char('\r')));
}

bool TMainForm::ringAlarm(const TAlarm &alarm, Moment now, QString *message)
{
    const LaunchCommand command =
        BuildLaunchCommand(alarm, AppDir, currentSettings().HideHints, now, SoundFileExists(alarm));
    for (const QString &line : command.logLines)
        Log(line);
    QString error;
    if (ProcessStarter::instance().startDetached(command.program, command.arguments, QString(), &error))
        return true;
    Log(tr("° %1: Alarm \"%2\" could not ring: %3").arg(DateTimeToText(now), alarm.Title(), error));
    *message = error + tr("\rImpossible to start the alarm window \"%1\" for alarm \"%2\".")
                           .arg(command.program, alarm.Title());
    return false;
}

bool TMainForm::passAlarm(int i, const TickDecision &decision, Moment now)
{
    const TAlarm &alarm = AlarmList.at(i);
    AlarmsChanged();
    if (decision.action == TickAction::FireLate) {
        Log(RangLateLine(alarm.Title(), decision.occurrence, now));
        // The alarm as it is now: title, sound and note do not change below.
        LateRings.enqueue(alarm);
    } else if (decision.action == TickAction::Fire) {
        LateRings.enqueue(alarm);
    }

    if (alarm.Repeats()) {
        const bool moved = AlarmList.change(i, [&decision, now](TAlarm &a) {
            return decision.action == TickAction::Fire ? (a.Advance(), true) : a.CatchUp(now);
        });
        if (moved)
            Log(AlarmUpdatedLine(AlarmList.at(i).Title()));
        return moved;
    }
    if (decision.action == TickAction::Miss)
        Log(MissedLine(alarm.Title(), alarm.DateStart()));
    if (ui->alarmsListView->selectionModel()->isRowSelected(i))
        ui->editor->setActivated(false);
    // Switched off and saved: once rung or given up, it never rings again.
    AlarmList.change(i, [](TAlarm &a) { SetAlarmActive(a, false); });
    return true;
}

bool TMainForm::startUpAlarm(int i, Moment now, qint32 lateLimitMinutes)
{
    const TickDecision decision = DecideAtStartUp(AlarmList.at(i), now, lateLimitMinutes);
    switch (decision.action) {
    case TickAction::None:
        return false;
    case TickAction::CatchUp:
        return CatchUpAlarm(i);
    default:
        // Rung through the queue, after the settings of the first show are read.
        return passAlarm(i, decision, now);
    }
}

void TMainForm::ringQueued(const TAlarm &alarm)
{
    QString message;
    if (ringAlarm(alarm, Clock::now(), &message) || LateRingBoxOpen)
        return;
    // The queue goes on while the box is open; one box is enough.
    LateRingBoxOpen = true;
    Prompter::message(this, message);
    LateRingBoxOpen = false;
}

void TMainForm::launchTimerSwitched()
{
    if (launchalarmTimer->isActive()) {
        if (!LastTick)
            LastTick = Clock::now();
        return;
    }
    // A rebuild of the list stops the timer and starts it again at once; only
    // a timer still off when the event loop comes back stops the watch.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!launchalarmTimer->isActive())
                LastTick.reset();
        },
        Qt::QueuedConnection);
}
