// The alarm window's snooze: its right-click menu, its keys, and the alarm
// going away for some minutes and coming back from the start.
#include "window/alarmform.h"

#include "placement/cornerslots.h"
#include "playback/playthread.h"
#include "window/snooze.h"
#include "window/snoozemenu.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <cstdio>

void TalarmForm::setUpSnooze()
{
    menu = new SnoozeMenu(this);
    connect(menu, &SnoozeMenu::snoozeChosen, this, &TalarmForm::snooze);
    connect(menu, &SnoozeMenu::stopChosen, this, [this] { StopAlarm(menu); });
    connect(menu, &SnoozeMenu::closeChosen, this, [this] { CloseAlarm(menu); });
    // The alarm may end by itself while the menu is open.
    connect(this, &TalarmForm::alarmStopped, menu, [this] { menu->setRinging(false); });
    snoozeTimer = env.timers(this, QStringLiteral("snoozeTimer"));
    connect(snoozeTimer, &StepTimer::timeout, this, &TalarmForm::wakeUp);
}

bool TalarmForm::isSnoozed() const
{
    return snoozeTimer && snoozeTimer->isActive();
}

void TalarmForm::barClick()
{
    if (stopped)
        CloseAlarm(alarmProgressBar);
    else
        StopAlarm(alarmProgressBar);
}

void TalarmForm::snooze(int minutes)
{
    if (minutes <= 0 || isSnoozed())
        return;
    StopAlarm(this);
    menu->hide();
    frameWatch->stop();
    hide();
    // Another window may stand in the corner meanwhile.
    slot.reset();
    // A whole minute even when the environment asks for less than a millisecond.
    snoozeTimer->start(minutes * std::max(1, env.minuteMs));
    setBarState(tr("Snoozed"), {});
    emit snoozed(minutes);
}

void TalarmForm::wakeUp()
{
    // One shot: while snoozed nothing else runs.
    snoozeTimer->stop();
    stopped = false;
    // "Fade" stopped half-way leaves the window short.
    resize(cornerSize);
    slot = CornerSlot::take(AlarmDir);
    cornerFrame = frameMargins();
    std::tie(CornerTop, CornerLeft) = GetCornerPosition();
    // "Fade" rises again, from the corner, should the window not become active.
    FadePending = args.runs(EffectEntry::Fade);
    FadeDone = false;
    placeInCorner();
    setWindowColour(WindowColour::Default);
    alarmProgressBar->setValue(0);
    setBarHint(tr("Click to stop"));
    menu->setRinging(true);
    if (args.hasSound()) {
        QString error;
        // The sound file could not be written again (a full disk): the alarm
        // still shows, silent, and says why.
        if (!PrepareSound(&error))
            std::fprintf(stderr, "BVOalarm: %s\n", qPrintable(error));
    }
    alarmTimer->start(kTickMs);
    emit alarmRestarted();
    show();
    raise();
    activateWindow();
}

void TalarmForm::contextMenuEvent(QContextMenuEvent *event)
{
    // The compositor would show the menu as a window of its own, over the whole screen.
    if (env.layerSurface) {
        event->accept();
        return;
    }
    menu->setRinging(!stopped);
    menu->popup(event->globalPos());
    event->accept();
}

void TalarmForm::keyPressEvent(QKeyEvent *event)
{
    const Snooze::KeyAction action = Snooze::keyAction(event->key(), event->modifiers(), stopped);
    if (action == Snooze::KeyAction::None) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // A key held down acts once: Space held must not stop and then close.
    if (event->isAutoRepeat())
        return;
    switch (action) {
    case Snooze::KeyAction::Snooze:
        snooze(Snooze::kKeyMinutes);
        break;
    case Snooze::KeyAction::BarClick:
        barClick();
        break;
    case Snooze::KeyAction::Close:
        CloseAlarm(this);
        break;
    case Snooze::KeyAction::None:
        break;
    }
}
