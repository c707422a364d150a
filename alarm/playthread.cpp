#include "playthread.h"

#include <algorithm>

const QStringList &TPlayThread::players()
{
    static const QStringList names{QStringLiteral("paplay"), QStringLiteral("aplay"), QStringLiteral("play")};
    return names;
}

TPlayThread::TPlayThread(QObject *parent) : QObject(parent)
{
    // The player shares our terminal instead of filling pipes nobody reads.
    PlayerProcess.setProcessChannelMode(QProcess::ForwardedChannels);
    PlayerProcess.setInputChannelMode(QProcess::ForwardedInputChannel);
    restartTimer.setSingleShot(true);
    connect(&restartTimer, &QTimer::timeout, this, [this] { launch(0); });
    connect(&PlayerProcess, &QProcess::errorOccurred, this, &TPlayThread::onErrorOccurred);
    connect(&PlayerProcess, &QProcess::finished, this, &TPlayThread::onFinished);
    connect(&PlayerProcess, &QProcess::started, this, [this] {
        runTime.start();
        emit playerStarted(PlayerProcess.program(), PlayerProcess.processId());
    });
}

TPlayThread::~TPlayThread()
{
    stop();
}

void TPlayThread::SetSoundFile(const QString &path)
{
    SoundFile = path;
}

void TPlayThread::start()
{
    if (active)
        return;
    active = true;
    failPauseMs = kRestartPauseMs;
    quickFailures = QList<int>(players().size(), 0);
    passedOver = QList<bool>(players().size(), false);
    launch(0);
}

void TPlayThread::launch(int playerIndex)
{
    if (!active || PlayerProcess.state() != QProcess::NotRunning)
        return;
    while (playerIndex < players().size() && passedOver.at(playerIndex))
        ++playerIndex;
    if (playerIndex >= players().size()) {
        if (!passedOver.contains(true)) {
            // Not one of them could be started.
            active = false;
            emit gaveUp();
            return;
        }
        // Every player there is fails: perhaps a sound server comes up later, so begin the round
        // again, slowly.
        passedOver.fill(false);
        quickFailures.fill(0);
        restartTimer.start(kMaxRestartPauseMs);
        return;
    }
    current = playerIndex;
    // A path that begins with "-" would be read as an option by the player.
    QString argument = SoundFile;
    if (argument.startsWith(QLatin1Char('-')))
        argument.prepend(QLatin1String("./"));
    PlayerProcess.start(players().at(playerIndex), {argument});
}

void TPlayThread::onErrorOccurred(QProcess::ProcessError error)
{
    if (error != QProcess::FailedToStart || !active)
        return;
    // Queued: the process object may still be inside start() when this arrives.
    const int next = current + 1;
    QMetaObject::invokeMethod(
        this, [this, next] { launch(next); }, Qt::QueuedConnection);
}

void TPlayThread::onFinished(int exitCode, QProcess::ExitStatus status)
{
    if (!active)
        return;
    const bool quick = runTime.elapsed() < kQuickRunMs;
    const bool failed = status != QProcess::NormalExit || exitCode != 0;
    int pauseMs = 0;
    if (quick && failed) {
        if (++quickFailures[current] >= kFailuresBeforeNext) {
            // It cannot play here (a sound server that never answers): the next player's turn.
            passedOver[current] = true;
            failPauseMs = kRestartPauseMs;
            restartTimer.start(kRestartPauseMs);
            return;
        }
        // No sound device, an unreadable file: keep trying, but gently.
        pauseMs = failPauseMs;
        failPauseMs = std::min(failPauseMs * 2, kMaxRestartPauseMs);
    } else {
        quickFailures[current] = 0;
        failPauseMs = kRestartPauseMs;
        if (quick)
            pauseMs = kRestartPauseMs;
    }
    restartTimer.start(pauseMs);
}

void TPlayThread::stop()
{
    active = false;
    restartTimer.stop();
    StopPlayer();
}

void TPlayThread::StopPlayer()
{
    if (PlayerProcess.state() == QProcess::Starting)
        PlayerProcess.waitForStarted(kTerminateWaitMs);
    if (PlayerProcess.state() != QProcess::Running)
        return;
    PlayerProcess.terminate();
    if (PlayerProcess.waitForFinished(kTerminateWaitMs))
        return;
    PlayerProcess.kill();
    PlayerProcess.waitForFinished(kTerminateWaitMs);
}
