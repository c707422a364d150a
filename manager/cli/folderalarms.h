#pragma once

#include "alarmcommands.h"

#include <QString>

// The alarms of a folder no manager runs on, read whole from its alarms
// file; a job changes them through an alarm book over that folder. The caller
// holds the folder's lock throughout.
class FolderAlarms
{
public:
    // appDir ends in "/".
    explicit FolderAlarms(const QString &appDir, Moment now) : m_appDir(appDir), m_now(now) {}

    // False, with the reason, when the folder's file cannot be read whole: a
    // damaged file is left for the manager, which keeps a copy of it first.
    // No file at all is an empty list.
    bool load(QString *error);

    const AlarmList &alarms() const { return m_alarms; }

private:
    QString m_appDir;
    Moment m_now;
    AlarmList m_alarms;
};
