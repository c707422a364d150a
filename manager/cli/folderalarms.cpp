#include "folderalarms.h"

#include "store/alarmsfile.h"

#include <QCoreApplication>
#include <QFile>

bool FolderAlarms::load(QString *error)
{
    m_alarms.clear();
    const QString path = ChooseAlarmsFile(m_appDir);
    if (path.isEmpty())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QCoreApplication::translate("AlarmCommands", "The alarms file \"%1\" cannot be read: %2")
                     .arg(path, file.errorString());
        return false;
    }
    QStringList repairs;
    QString why;
    if (!ReadAlarmsDocument(file.readAll(), m_now, m_alarms, &repairs, &why)) {
        m_alarms.clear();
        *error = QCoreApplication::translate(
                     "AlarmCommands", "The alarms file \"%1\" cannot be read whole (%2). Nothing was "
                                      "changed: start the manager, which keeps a copy of it before saving.")
                     .arg(path, why);
        return false;
    }
    // Kept at the save, as the manager keeps them.
    AssignAlarmUids(m_alarms, &repairs);
    return true;
}
