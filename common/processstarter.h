#pragma once

#include <QString>
#include <QStringList>

// Starts programs without waiting for them: the alarm window, the Test button's
// alarm, the browsers. Tests install a recorder instead of starting anything.
class ProcessStarter
{
public:
    virtual ~ProcessStarter() = default;

    // Starts program (a path, or a name looked up on PATH) with args as they
    // are, never through a shell, in workingDir (empty: the manager's own).
    // Returns false with the reason in *error when it cannot be started.
    virtual bool startDetached(const QString &program, const QStringList &args, const QString &workingDir,
                               QString *error) = 0;

    // The starter in use; the real one unless a test installed another.
    static ProcessStarter &instance();
    // nullptr puts the real starter back. The caller keeps ownership.
    static void setInstance(ProcessStarter *starter);
};
