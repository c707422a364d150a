#include "builtinsounds.h"

#include <QFile>

#include <mutex>

// The resources live in a static library, so nothing registers them until someone asks;
// must stay outside any namespace.
static void registerSoundResources()
{
    Q_INIT_RESOURCE(builtinsounds);
}

namespace BuiltinSounds
{

QStringList names()
{
    return {QStringLiteral("ape"),      QStringLiteral("bird_chirping"), QStringLiteral("cat_fight"),
            QStringLiteral("elephant"), QStringLiteral("hawk"),          QStringLiteral("panther"),
            QStringLiteral("buzzer"),   QStringLiteral("timer"),         QStringLiteral("gong"),
            QStringLiteral("fanfare"),  QStringLiteral("trumpet")};
}

std::optional<QByteArray> find(const QString &name)
{
    static std::once_flag registered;
    std::call_once(registered, registerSoundResources);
    // Only our own names reach the resource path, so no text from outside can point elsewhere.
    for (const QString &known : names()) {
        if (known.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QFile file(QStringLiteral(":/WAVE/") + known);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }
    return std::nullopt;
}

} // namespace BuiltinSounds
