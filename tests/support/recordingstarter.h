#pragma once

#include "processstarter.h"

#include <QElapsedTimer>
#include <QSet>
#include <QStringList>

// Records every start. Only the programs named "installed" can be started, or
// any program with AnyProgram; a start whose title (the second argument) is in
// "failing" fails all the same, as a missing program would.
class RecordingStarter final : public ProcessStarter
{
public:
    struct Start {
        QString program;
        QStringList args;
    };
    struct AnyProgram {
    };

    explicit RecordingStarter(QSet<QString> installed = {}) : installed(std::move(installed))
    {
        ProcessStarter::setInstance(this);
        clock.start();
    }
    explicit RecordingStarter(AnyProgram) : RecordingStarter() { anyProgram = true; }
    ~RecordingStarter() override { ProcessStarter::setInstance(nullptr); }

    bool startDetached(const QString &program, const QStringList &args, const QString &,
                       QString *error) override
    {
        tried << Start{program, args};
        startedAtMs << clock.elapsed();
        if ((anyProgram || installed.contains(program)) && !failing.contains(args.value(1)))
            return true;
        if (error)
            *error = QStringLiteral("execvp: No such file or directory");
        return false;
    }

    QStringList triedPrograms() const
    {
        QStringList out;
        for (const Start &s : tried)
            out << s.program;
        return out;
    }
    // The titles of the alarm windows started, in order.
    QStringList titles() const
    {
        QStringList out;
        for (const Start &s : tried)
            out << s.args.value(1);
        return out;
    }

    QSet<QString> installed;
    bool anyProgram = false;
    QStringList failing;
    QList<Start> tried;
    QList<qint64> startedAtMs;
    QElapsedTimer clock;
};
