#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

class LayerShell;
class TalarmForm;
class TPlayThread;

// Lets tests drive a real BVOalarm process. Idle unless its environment
// variables are set, so normal use never sees it:
// - BVOALARM_TEST_REPORT=<file>: one JSON line per event with the window's state;
// - BVOALARM_TEST_ACTIONS="click:300,closebox:200": after the window shows, each
//   action in turn, its number the milliseconds to wait after the one before
//   ("click" clicks the progress bar, "closebox" closes through the frame,
//   "report" adds a line, "key:0:S" presses a key on the window, "menu:0:Stop"
//   picks an entry of the right-click menu); "stopped" and "player" wait for the
//   alarm to stop or for a player to start; after a snooze the actions go on
//   once the window is back;
// - BVOALARM_TEST_MINUTE_MS=<ms>: how long a minute of snooze lasts;
// - BVOALARM_TEST_AUTOCLOSE=1: the start-up error box dismisses itself;
// - BVOALARM_TEST_NO_LAYER_SHELL=1: the window does without layer-shell, as on a
//   compositor that does not offer it.
// Every line names the window system platform in use.
class TestHooks : public QObject
{
    Q_OBJECT

public:
    explicit TestHooks(TalarmForm *form);

    static bool autoCloseErrorBox();
    static bool noLayerShell();
    static int minuteMs();
    // The realtime clock in microseconds, comparable across processes.
    static qint64 wallClockMicros();

    void report(const QString &event, const QString &detail = {}, const QJsonObject &extra = {});
    void watchPlayer(TPlayThread *thread);
    // "layer" lines: the margins asked of the compositor and the size it gave.
    void watchLayer(LayerShell *layer);

private:
    void runNextAction();
    void runAction(const QString &name, const QString &argument);

    TalarmForm *form;
    QString reportPath;
    QStringList actions;
    QString waitingFor;
    bool playerSeen = false;
    QString lastSoundFile;
};
