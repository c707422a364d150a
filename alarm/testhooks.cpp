/*
 * Plays a list of scripted actions against the alarm window and appends the window's state to a
 * file as JSON lines. The window's shown signal starts the list, and each action runs from a timer
 * and then fetches the next. The list pauses on a wait entry until the alarm stops or a player
 * starts, and after a snooze until the window is shown again. Actions reach the form through
 * direct events and calls; what follows from them comes back through signals, which are turned
 * into reports.
 */
#include "testhooks.h"

#include "window/alarmform.h"
#ifdef BREVIMO_LAYER_SHELL
#include "placement/layershell.h"
#endif
#include "playback/playthread.h"
#include "window/snooze.h"
#include "window/snoozemenu.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

#include <time.h>

TestHooks::TestHooks(TalarmForm *form) : QObject(form), form(form)
{
    reportPath = qEnvironmentVariable("BVOALARM_TEST_REPORT");
    actions = qEnvironmentVariable("BVOALARM_TEST_ACTIONS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    // With neither variable set nothing is connected to the form, so its signals cause no work
    // here.
    if (reportPath.isEmpty() && actions.isEmpty())
        return;
    connect(form, &TalarmForm::windowShown, this, [this] {
        lastSoundFile = this->form->writtenSoundFile();
        report(QStringLiteral("shown"));
        runNextAction();
    });
    connect(form, &TalarmForm::snoozed, this, [this](int minutes) {
        // A player started before the snooze must not satisfy a later "player" entry; the one
        // after the restart has to announce itself.
        playerSeen = false;
        // The file's name comes back with the alarm, so whether it went is seen here.
        QJsonObject extra;
        extra["soundFileLeft"] = !lastSoundFile.isEmpty() && QFile::exists(lastSoundFile);
        report(QStringLiteral("snoozed"), QString::number(minutes), extra);
    });
    connect(form, &TalarmForm::alarmRestarted, this, [this] {
        report(QStringLiteral("restarted"));
        // Without this, a player thread created for the restart would go unreported and a "player"
        // entry would keep waiting.
        if (this->form->playThread())
            watchPlayer(this->form->playThread());
    });
    connect(form, &TalarmForm::alarmStopped, this, [this] {
        report(QStringLiteral("stopped"));
        if (waitingFor == QLatin1String("stopped")) {
            // Cleared first, because runNextAction may set it again for the next entry.
            waitingFor.clear();
            runNextAction();
        }
    });
    connect(form, &TalarmForm::windowClosing, this, [this] { report(QStringLiteral("closing")); });
}

int TestHooks::minuteMs()
{
    // An unset or non-numeric variable reads as 0 and so falls back to Snooze::kMinuteMs, as does
    // a negative one.
    const int ms = qEnvironmentVariableIntValue("BVOALARM_TEST_MINUTE_MS");
    return ms > 0 ? ms : Snooze::kMinuteMs;
}

bool TestHooks::autoCloseErrorBox()
{
    return qEnvironmentVariableIntValue("BVOALARM_TEST_AUTOCLOSE") != 0;
}

bool TestHooks::noLayerShell()
{
    return qEnvironmentVariableIntValue("BVOALARM_TEST_NO_LAYER_SHELL") != 0;
}

qint64 TestHooks::wallClockMicros()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    // Whole microseconds, rounded down: 5 s and 1999 ns give 5000001.
    return qint64(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void TestHooks::watchPlayer(TPlayThread *thread)
{
    connect(thread, &TPlayThread::playerStarted, this, [this](const QString &player, qint64 pid) {
        report(QStringLiteral("player-started"), QStringLiteral("%1 %2").arg(player).arg(pid));
        // Remembered even when no entry waits yet, so that a "player" entry reached later passes
        // at once.
        playerSeen = true;
        if (waitingFor == QLatin1String("player")) {
            waitingFor.clear();
            runNextAction();
        }
    });
}

void TestHooks::watchLayer([[maybe_unused]] LayerShell *layer)
{
#ifdef BREVIMO_LAYER_SHELL
    // The layer is read when the signal fires, not when it is connected, so each line has the size
    // and margins of that moment.
    connect(layer, &LayerShell::configuredChanged, this, [this, layer] {
        QJsonObject extra;
        extra["layerWidth"] = layer->configuredSize().width();
        extra["layerHeight"] = layer->configuredSize().height();
        extra["marginRight"] = layer->margins().right();
        extra["marginBottom"] = layer->margins().bottom();
        report(QStringLiteral("layer"), {}, extra);
    });
#endif
}

void TestHooks::runNextAction()
{
    if (actions.isEmpty())
        return;
    const QString action = actions.takeFirst();
    const QString name = action.section(QLatin1Char(':'), 0, 0);
    // A wait entry whose condition does not hold yet is taken off the list and parked in
    // waitingFor; the matching signal then goes on with the entry after it.
    if ((name == QLatin1String("stopped") && !form->isStopped()) ||
        (name == QLatin1String("player") && !playerSeen)) {
        waitingFor = name;
        return;
    }
    // The condition already holds, so the list moves on at once; a delay written on a wait entry
    // is ignored.
    if (name == QLatin1String("stopped") || name == QLatin1String("player")) {
        runNextAction();
        return;
    }
    const int delayMs = action.section(QLatin1Char(':'), 1, 1).toInt();
    // Takes everything from the third field on, colons included: "key:0:S" gives delay 0 and
    // argument "S", while "click:300" gives delay 300 and an empty argument.
    const QString argument = action.section(QLatin1Char(':'), 2);
    QTimer::singleShot(delayMs, this, [this, name, argument] {
        runAction(name, argument);
        // A snooze goes on when the window is back.
        if (!form->isSnoozed())
            runNextAction();
    });
}

void TestHooks::runAction(const QString &name, const QString &argument)
{
    if (name == QLatin1String("click")) {
        auto *bar = form->findChild<QProgressBar *>(QStringLiteral("alarmProgressBar"));
        const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        // Sent straight to the bar, so the press is fully handled before the release and no real
        // pointer has to move.
        QCoreApplication::sendEvent(bar, &press);
        QCoreApplication::sendEvent(bar, &release);
    } else if (name == QLatin1String("closebox")) {
        form->close();
    } else if (name == QLatin1String("report")) {
        report(QStringLiteral("report"));
    } else if (name == QLatin1String("key")) {
        // Only the first key combination of the sequence is used, and the argument must name at
        // least one.
        const QKeyCombination key = QKeySequence::fromString(argument)[0];
        QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
        QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers());
        QCoreApplication::sendEvent(form, &press);
        QCoreApplication::sendEvent(form, &release);
    } else if (name == QLatin1String("menu")) {
        const QPoint at = form->rect().center();
        QContextMenuEvent open(QContextMenuEvent::Mouse, at, form->mapToGlobal(at));
        QCoreApplication::sendEvent(form, &open);
        SnoozeMenu *menu = form->snoozeMenu();
        for (QAction *entry : menu->actions()) {
            if (entry->text() == argument && entry->isVisible() && menu->isVisible()) {
                // Triggering an entry from code does not close the menu, so it is hidden by hand
                // first, as a real click would do.
                menu->hide();
                entry->trigger();
                return;
            }
        }
        // Reached when no visible entry has exactly this text, or when the menu did not open.
        report(QStringLiteral("no-menu-entry"), argument);
    }
}

void TestHooks::report(const QString &event, const QString &detail, const QJsonObject &extra)
{
    if (reportPath.isEmpty())
        return;
    const auto *label = form->findChild<QLabel *>(QStringLiteral("commentLabel"));
    const auto *bar = form->findChild<QProgressBar *>(QStringLiteral("alarmProgressBar"));
    // extra goes in first, so the fixed fields below win where a key is the same.
    QJsonObject o = extra;
    o["event"] = event;
    o["detail"] = detail;
    o["t_us"] = wallClockMicros();
    o["caption"] = form->windowTitle();
    // captionLabel may be absent, and its two keys are then left out; commentLabel and
    // alarmProgressBar must exist under those object names.
    if (const auto *title = form->findChild<QLabel *>(QStringLiteral("captionLabel"))) {
        o["titleShown"] = title->text();
        o["titleHint"] = title->toolTip();
    }
    o["note"] = label->text();
    o["noteVisible"] = !label->isHidden();
    o["x"] = form->geometry().x();
    o["y"] = form->geometry().y();
    o["width"] = form->width();
    o["height"] = form->height();
    o["barTop"] = bar->y();
    o["barMax"] = bar->maximum();
    o["barValue"] = bar->value();
    o["hint"] = bar->toolTip();
    o["hintShown"] = form->hintShown();
    o["stopped"] = form->isStopped();
    o["fadePending"] = form->fadePending();
    o["fadingMs"] = form->fadingMs();
    o["soundName"] = form->soundName();
    o["soundFile"] = form->playThread() ? form->playThread()->soundFile() : QString();
    o["alarmDir"] = form->alarmDir();
    o["visible"] = form->isVisible();
    o["snoozed"] = form->isSnoozed();
    o["unmanaged"] = form->isUnmanaged();
    o["slotHeld"] = form->holdsCornerSlot();
    o["slot"] = form->cornerSlot();
    o["platform"] = QGuiApplication::platformName();
    // The far edges of the window with its frame, and of the work area.
    const QRect frame = form->frameGeometry();
    // One past the last pixel, where QRect::right() gives one less: x 100 and width 300 make 400,
    // not 399.
    o["frameRight"] = frame.x() + frame.width();
    o["frameBottom"] = frame.y() + frame.height();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        o["screenWidth"] = screen->geometry().width();
        o["screenHeight"] = screen->geometry().height();
        const QRect work = screen->availableGeometry();
        o["workRight"] = work.x() + work.width();
        o["workBottom"] = work.y() + work.height();
    }
    QFile file(reportPath);
    // Appending keeps the earlier lines, and compact JSON holds no line breaks, so one event stays
    // one line.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
}
