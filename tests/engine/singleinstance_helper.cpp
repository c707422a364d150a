// Stands in for a second start of the manager: takes the single-instance
// guard and reports what it found. "hold" keeps the guard until its standard
// input closes; "try" ends at once; "serve" holds it and answers commands
// over the channel ("served") until its standard input closes. A second
// argument names the program folder (the helper's own by default). Without
// arguments, both come from HELPER_MODE and HELPER_FOLDER. HELPER_NOFILE
// lowers the helper's limit of open files.
#include "engine/singleinstance.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Started as a manager, without arguments, it takes its job from the
    // environment; as a command, from its arguments.
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : qgetenv("HELPER_MODE");
    const QByteArray folder = argc > 2 ? QByteArray(argv[2]) : qgetenv("HELPER_FOLDER");
    const bool hold = mode == "hold";
    const bool serve = mode == "serve";
    if (const rlim_t files = rlim_t(qEnvironmentVariableIntValue("HELPER_NOFILE")); files > 0) {
        const rlimit limit{files, files};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            return 5;
    }
    SingleInstance guard(QString(), QString(), QString::fromLocal8Bit(folder));
    switch (guard.tryAcquire()) {
    case SingleInstance::Result::AlreadyRunning:
        std::puts("running");
        return 3;
    case SingleInstance::Result::Failed:
        std::printf("failed: %s\n", qPrintable(guard.errorString()));
        return 4;
    case SingleInstance::Result::Acquired:
        break;
    }
    std::printf("acquired %s\n", qPrintable(guard.socketPath()));
    std::fflush(stdout);
    if (serve) {
        guard.setCommandHandler([](const CliCommand &) {
            return CommandReply{CliStatus::Done, QStringLiteral("served"), QString()};
        });
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, &app, [&app] {
            char c;
            if (::read(STDIN_FILENO, &c, 1) <= 0)
                app.quit();
        });
        return app.exec();
    }
    if (hold) {
        while (std::getchar() != EOF) {
        }
    }
    return 0;
}
