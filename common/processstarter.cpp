#include "processstarter.h"

#include <QProcess>

namespace
{
class RealStarter final : public ProcessStarter
{
public:
    bool startDetached(const QString &program, const QStringList &args, const QString &workingDir,
                       QString *error) override
    {
        QProcess p;
        p.setProgram(program);
        p.setArguments(args);
        if (!workingDir.isEmpty())
            p.setWorkingDirectory(workingDir);
        if (p.startDetached())
            return true;
        if (error)
            *error = p.errorString();
        return false;
    }
};

ProcessStarter *&current()
{
    static ProcessStarter *s = nullptr;
    return s;
}
} // namespace

ProcessStarter &ProcessStarter::instance()
{
    static RealStarter real;
    return current() ? *current() : real;
}

void ProcessStarter::setInstance(ProcessStarter *starter)
{
    current() = starter;
}
