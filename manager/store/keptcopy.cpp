#include "keptcopy.h"

#include "scheduler/calendar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString KeepUnreadableCopy(const QString &appDir, const QString &stem, const QByteArray &data, Moment now,
                           QString *error)
{
    const QDir dir(appDir);
    const QString pattern = stem + QStringLiteral(".damaged-*.xml");
    for (const QString &name : dir.entryList({pattern}, QDir::Files | QDir::Hidden)) {
        QFile existing(dir.filePath(name));
        if (existing.size() == data.size() && existing.open(QIODevice::ReadOnly) && existing.readAll() == data)
            return name;
    }

    const CivilDateTime c = DecodeMoment(now);
    const QString stamp = QString::asprintf("%04d%02d%02d-%02d%02d%02d", c.year, c.month, c.day, c.hour, c.minute,
                                            c.second);
    QString name = QStringLiteral("%1.damaged-%2.xml").arg(stem, stamp);
    for (int n = 2; QFileInfo::exists(dir.filePath(name)); ++n)
        name = QStringLiteral("%1.damaged-%2-%3.xml").arg(stem, stamp).arg(n);

    QSaveFile file(dir.filePath(name));
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return QString();
    }
    return name;
}
