// Stands in for a second start of the manager: takes the single-instance
// guard and reports what it found. "hold" keeps the guard until its standard
// input closes; "try" ends at once. A second argument names the program
// folder (the helper's own by default).
#include "engine/singleinstance.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool hold = argc > 1 && qstrcmp(argv[1], "hold") == 0;
    SingleInstance guard(QString(), QString(), argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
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
    if (hold) {
        while (std::getchar() != EOF) {
        }
    }
    return 0;
}
