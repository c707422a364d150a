#include "playback/playthread.h"

#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <memory>

#include <unistd.h>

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

void TPlayThread::SetSoundFile(const QString &path, const QByteArray &bytes)
{
    SoundFile = path;
    soundFileBytes = bytes.isEmpty() ? QFile::encodeName(path) : bytes;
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
    QByteArray bytes = soundFileBytes;
    if (bytes.startsWith('-'))
        bytes.prepend("./");
    const QString argument = QFile::decodeName(bytes);
    const QString player = players().at(playerIndex);
    PlayerProcess.setChildProcessModifier({});
    if (QFile::encodeName(argument) != bytes) {
        // Not valid text: QProcess would pass a changed name, so the child starts the player
        // itself with the very bytes. Should that fail, QProcess's own start fails the same way
        // and reports it.
        const QString path = QStandardPaths::findExecutable(player);
        if (!path.isEmpty()) {
            auto argv = std::make_shared<std::array<QByteArray, 2>>(
                std::array<QByteArray, 2>{QFile::encodeName(path), bytes});
            // Only pointers are taken in the child: nothing there may allocate.
            PlayerProcess.setChildProcessModifier([argv] {
                char *const args[] = {const_cast<char *>((*argv)[0].constData()),
                                      const_cast<char *>((*argv)[1].constData()), nullptr};
                ::execv(args[0], args);
            });
        }
    }
    PlayerProcess.start(player, {argument});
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
