#include "keptcopy.h"

#include "domain/calendar.h"
#include "store/filewrite.h"

#include <QDir>
#include <QFile>

QString KeepUnreadableCopy(const QString &appDir, const QString &stem, const QByteArray &data, Moment now,
                           QString *error)
{
    const QDir dir(appDir);
    const QString pattern = stem + QStringLiteral(".damaged-*.xml");
    // Only real files count: a link could show any file's bytes.
    for (const QString &name : dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        QFile existing(dir.filePath(name));
        if (existing.size() == data.size() && existing.open(QIODevice::ReadOnly) &&
            existing.readAll() == data)
            return name;
    }

    const CivilDateTime c = DecodeMoment(now);
    const QString stamp =
        QString::asprintf("%04d%02d%02d-%02d%02d%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
    // Each name is claimed by creating it, so no name already there, not even
    // a link pointing nowhere, is ever written to.
    constexpr int kMaxTries = 1000;
    QString reason;
    for (int n = 1; n <= kMaxTries; ++n) {
        const QString name = n == 1 ? QStringLiteral("%1.damaged-%2.xml").arg(stem, stamp)
                                    : QStringLiteral("%1.damaged-%2-%3.xml").arg(stem, stamp).arg(n);
        switch (CreateNewFile(dir.filePath(name), data, &reason)) {
        case NewFileResult::Created:
            return name;
        case NewFileResult::NameTaken:
            continue;
        case NewFileResult::Failed:
            if (error)
                *error = reason;
            return QString();
        }
    }
    if (error)
        *error = QStringLiteral("%1 names of copies are already taken").arg(kMaxTries);
    return QString();
}
