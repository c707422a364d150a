#pragma once

#include <QObject>
#include <QString>

class TalarmForm;
class TPlayThread;

// Lets tests drive a real BVOalarm process. Idle unless its environment
// variables are set, so normal use never sees it:
// - BVOALARM_TEST_REPORT=<file>: one JSON line per event with the window's state;
// - BVOALARM_TEST_ACTIONS="click:300,closebox:200": after the window shows, each
//   action in turn, its number the milliseconds to wait after the one before
//   ("click" clicks the progress bar, "closebox" closes through the frame,
//   "report" adds a line); "stopped" and "player" wait for the alarm to stop or
//   for a player to start;
// - BVOALARM_TEST_AUTOCLOSE=1: the start-up error box dismisses itself.
class TestHooks : public QObject
{
    Q_OBJECT

public:
    explicit TestHooks(TalarmForm *form);

    static bool autoCloseErrorBox();
    // The realtime clock in microseconds, comparable across processes.
    static qint64 wallClockMicros();

    void report(const QString &event, const QString &detail = {});
    void watchPlayer(TPlayThread *thread);

private:
    void runNextAction();

    TalarmForm *form;
    QString reportPath;
    QStringList actions;
    QString waitingFor;
    bool playerSeen = false;
};
