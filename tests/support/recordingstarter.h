#pragma once

#include "processstarter.h"

#include <QSet>
#include <QStringList>

// Records every start; only the programs named "installed" can be started.
class RecordingStarter final : public ProcessStarter
{
public:
    struct Start {
        QString program;
        QStringList args;
    };

    explicit RecordingStarter(QSet<QString> installed = {}) : installed(std::move(installed))
    {
        ProcessStarter::setInstance(this);
    }
    ~RecordingStarter() override { ProcessStarter::setInstance(nullptr); }

    bool startDetached(const QString &program, const QStringList &args, const QString &,
                       QString *error) override
    {
        tried << Start{program, args};
        if (installed.contains(program))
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

    QSet<QString> installed;
    QList<Start> tried;
};
