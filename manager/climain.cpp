#include "climain.h"

#include "cli/cliparser.h"
#include "cli/folderalarms.h"
#include "cli/synccommand.h"
#include "domain/clock.h"
#include "engine/alarmbook.h"
#include "engine/singleinstance.h"
#include "language.h"
#include "store/programfolder.h"
#include "window/managerlanguage.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <unistd.h>

namespace
{
// How long the manager may take to begin the job: long enough for one busy
// with a large list; a manager that is stopped or hung begins never, and the
// user hears so. A job it has begun is waited for to its end.
constexpr int kAnswerTimeoutMs = 10000;
// A job that takes longer is said to go on, now and then.
constexpr qint64 kQuietMs = 2000;
constexpr qint64 kProgressEveryMs = 5000;

void Print(std::FILE *stream, const QString &text)
{
    if (text.isEmpty())
        return;
    const QByteArray bytes = (text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

int Finish(const CommandReply &reply)
{
    Print(stdout, reply.output);
    Print(stderr, reply.error);
    return int(reply.status);
}

int Fail(const QString &why)
{
    return Finish({CliStatus::Failed, QString(), why});
}
} // namespace

int RunCommandLine(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Brevimo"));
    const QStringList arguments = QCoreApplication::arguments();
    const QString workingFolder = QDir::currentPath();

    const ParsedCommandLine parsed = ParseCommandLine(arguments, workingFolder, Clock::now());
    switch (parsed.kind) {
    case ParsedCommandLine::Kind::Help:
    case ParsedCommandLine::Kind::Version:
        return Finish({CliStatus::Done, parsed.text, QString()});
    case ParsedCommandLine::Kind::UsageError:
        return Finish({CliStatus::Usage, QString(),
                       QStringLiteral("brevimo: %1\nTry \"brevimo --help\".").arg(parsed.text)});
    case ParsedCommandLine::Kind::Command:
        break;
    }

    QString why;
    const QString appDir = FindProgramFolder(&why);
    if (appDir.isEmpty())
        return Fail(why);
    // Replies in the folder's language, as its manager speaks and logs.
    InstallLanguage(ChooseStartupLanguage(appDir), QStringLiteral("brevimo"));
    const QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    const auto onFolder = [&] {
        const Moment now = Clock::now();
        FolderAlarms read(appDir, now);
        QString error;
        if (!read.load(&error))
            return Fail(error);
        // Changed through the same entry points as a running manager's alarms.
        AlarmBook book(appDir);
        book.setAlarms(read.alarms());
        AlarmBookTarget target(book, now, true);
        return Finish(PerformCommand(parsed.command, target, now));
    };
    SingleInstance instance;
    const bool sync = parsed.command.action == CliAction::Sync;
    // A running manager knows its last sync; else the folder's files tell, read without a lock (they are
    // replaced whole).
    const bool status = sync && parsed.command.sync.status;
    const SingleInstance::Result lock = instance.tryAcquireFolder();
    // No manager, and none can start while the file changes.
    if (lock == SingleInstance::Result::Acquired)
        return sync ? Finish(RunSyncCommand(parsed.command.sync, appDir, AskPasswordOnTerminal)) : onFolder();
    if (status && lock != SingleInstance::Result::AlreadyRunning)
        return Finish(SyncStatus(appDir));
    if (sync && lock != SingleInstance::Result::AlreadyRunning)
        return Fail(QStringLiteral("The folder \"%1\" cannot be locked (%2). Nothing was changed.")
                        .arg(folder, instance.errorString()));
    // The running manager syncs, sets up or turns off, and answers once its sync has ended. The calendar is
    // found here first, where the password can be asked for on the terminal.
    CliCommand command = parsed.command;
    QString note;
    if (sync && !command.sync.url.isEmpty()) {
        const CommandReply found = PrepareSetUpForManager(command.sync, appDir, AskPasswordOnTerminal);
        if (found.status != CliStatus::Done)
            return Finish(found);
        note = found.output;
    }

    QString error;
    CommandChannel::Waiting waiting;
    qint64 told = 0;
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    waiting.progress = [&told, terminal](qint64 elapsedMs) {
        if (elapsedMs < kQuietMs || (!terminal && elapsedMs - told < kProgressEveryMs))
            return;
        told = elapsedMs;
        const QByteArray line = QStringLiteral("%1The Brevimo manager is working on it (%2 s)…%3")
                                    .arg(terminal ? QStringLiteral("\r") : QString())
                                    .arg(elapsedMs / 1000)
                                    .arg(terminal ? QString() : QStringLiteral("\n"))
                                    .toUtf8();
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        std::fflush(stderr);
    };
    const std::optional<CommandReply> reply =
        instance.sendCommand(command, kAnswerTimeoutMs, &error, &waiting);
    if (told > 0 && terminal)
        Print(stderr, QStringLiteral(" "));
    if (reply)
        return Finish({reply->status, note + reply->output, reply->error});
    if (status)
        return Finish(SyncStatus(appDir));
    // Begun and then lost: it may well have been done.
    if (waiting.begun)
        return Fail(QStringLiteral("The Brevimo manager on the folder \"%1\" began the command but stopped "
                                   "answering (%2). Whether it was done is not known: \"brevimo list\" shows "
                                   "the alarms.")
                        .arg(folder, error));
    if (lock == SingleInstance::Result::AlreadyRunning)
        return Fail(QStringLiteral("A Brevimo manager runs on the folder \"%1\" but does not answer (%2). "
                                   "Nothing was changed.")
                        .arg(folder, error));
    // A full disk or a read-only folder takes no lock file, and no manager
    // answered: reading the folder's file needs none, it is replaced whole.
    if (parsed.command.action == CliAction::List || parsed.command.action == CliAction::Export)
        return onFolder();
    return Fail(QStringLiteral("The folder \"%1\" cannot be locked (%2). Nothing was changed.")
                    .arg(folder, instance.errorString()));
}
