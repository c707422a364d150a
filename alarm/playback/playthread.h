#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>

// Keeps an outside player playing SoundFile over and over while the alarm runs.
// One player at a time: "paplay", or "aplay" when it cannot be started, or "play";
// every pass begins with "paplay" again. A player that ends with an error at once,
// kFailuresBeforeNext passes in a row ("paplay" with no sound server), is passed over
// for the rest of this alarm; a new alarm tries it first again. Players are started
// by name from PATH with the file as their only argument, never through a shell.
//
// It lives on the window's thread and reacts to the player's own signals, so
// nothing polls and nothing is shared between threads.
class TPlayThread : public QObject
{
    Q_OBJECT

public:
    // A pass shorter than this counts as a player that could not play.
    static constexpr int kQuickRunMs = 500;
    // Pause before restarting such a player, doubled while it keeps failing.
    static constexpr int kRestartPauseMs = 100;
    static constexpr int kMaxRestartPauseMs = 1000;
    // Quick failures in a row after which a player is passed over for this alarm.
    static constexpr int kFailuresBeforeNext = 3;
    // How long a player is given to end on the termination signal.
    static constexpr int kTerminateWaitMs = 500;

    static const QStringList &players();

    explicit TPlayThread(QObject *parent = nullptr);
    ~TPlayThread() override;

    // bytes: the name as the command line gave it, when it is not valid text; the player gets
    // exactly these bytes.
    void SetSoundFile(const QString &path, const QByteArray &bytes = {});
    QString soundFile() const { return SoundFile; }

    void start();
    // No further player starts; the one playing is asked to end, then killed.
    // Returns once no player of ours runs.
    void stop();

    bool isActive() const { return active; }
    // The player's process id, 0 when none runs.
    qint64 playerPid() const { return PlayerProcess.processId(); }

signals:
    void playerStarted(const QString &player, qint64 pid);
    // All three players failed to start: the alarm goes on without sound.
    void gaveUp();

private:
    void launch(int playerIndex);
    void onErrorOccurred(QProcess::ProcessError error);
    void onFinished(int exitCode, QProcess::ExitStatus status);
    void StopPlayer();

    QString SoundFile;
    QByteArray soundFileBytes;
    QProcess PlayerProcess;
    QTimer restartTimer;
    QElapsedTimer runTime;
    int current = 0;
    QList<int> quickFailures;
    QList<bool> passedOver;
    int failPauseMs = kRestartPauseMs;
    bool active = false;
};
