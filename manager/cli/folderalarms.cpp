/*
 * Works on the alarms file of a folder directly: load() fills the list, the changing methods edit
 * it in memory, and save() alone writes it back.
 */
#include "folderalarms.h"

#include "store/alarmsfile.h"

#include <QFile>

bool FolderAlarms::load(QString *error)
{
    m_alarms.clear();
    const QString path = ChooseAlarmsFile(m_appDir);
    if (path.isEmpty())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The alarms file \"%1\" cannot be read: %2").arg(path, file.errorString());
        return false;
    }
    QStringList repairs;
    QString why;
    if (!ReadAlarmsDocument(file.readAll(), m_now, m_alarms, &repairs, &why)) {
        // A failed read may have left some alarms in the list; they are dropped, so that no later
        // save writes a partial list.
        m_alarms.clear();
        *error = QStringLiteral("The alarms file \"%1\" cannot be read whole (%2). Nothing was changed: "
                                "start the manager, which keeps a copy of it before saving.")
                     .arg(path, why);
        return false;
    }
    // Kept at the save, as the manager keeps them.
    AssignAlarmUids(m_alarms, &repairs);
    return true;
}

void FolderAlarms::addAlarms(const QList<TAlarm> &alarms)
{
    for (TAlarm alarm : alarms) {
        if (alarm.Uid().isEmpty())
            alarm.SetUid(NewAlarmUid());
        m_alarms.append(alarm);
    }
}

void FolderAlarms::removeAlarm(int i)
{
    m_alarms.removeAt(i);
}

void FolderAlarms::switchAlarm(int i, bool on)
{
    TAlarm &a = m_alarms[i];
    // As the list's menu does: an alarm switched on again starts from now.
    if (on)
        a.CatchUp(m_now);
    // Taken after CatchUp, so the copy handed to UpdateAll includes what CatchUp changed instead
    // of undoing it.
    AlarmFields fields = a.Fields();
    fields.active = on;
    a.UpdateAll(fields);
}

bool FolderAlarms::save(QString *error)
{
    AlarmsFileResult result = SaveAlarmsFile(m_appDir, m_alarms);
    // Commits only what was saved; result then holds the outcome of whichever step ran last.
    if (result.ok)
        result = CommitAlarmsFile(m_appDir);
    if (!result.ok)
        *error = result.error;
    return result.ok;
}
