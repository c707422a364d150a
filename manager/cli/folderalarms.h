#pragma once

#include "alarmcommands.h"

#include <QString>

// The alarms of a folder no manager runs on: read from its alarms file,
// changed in memory and written back whole, committed as a manager's
// shutdown commits them, so the next start reads them. The caller holds the
// folder's lock throughout.
class FolderAlarms : public AlarmTarget
{
public:
    // appDir ends in "/".
    explicit FolderAlarms(const QString &appDir, Moment now) : m_appDir(appDir), m_now(now) {}

    // False, with the reason, when the folder's file cannot be read whole: a
    // damaged file is left for the manager, which keeps a copy of it first.
    // No file at all is an empty list.
    bool load(QString *error);

    const AlarmList &alarms() const override { return m_alarms; }
    void addAlarms(const QList<TAlarm> &alarms) override;
    void removeAlarm(int i) override;
    void switchAlarm(int i, bool on) override;
    bool save(QString *error) override;

private:
    QString m_appDir;
    Moment m_now;
    AlarmList m_alarms;
};
