// Whatever .Settings.xml holds, reading it must not crash, must either succeed
// with values the window can use or fail with a message, and what was read must
// write out and read back the same.
#include "store/settingsfile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace
{

bool sameSettings(const Settings &a, const Settings &b)
{
    return a.Language == b.Language && a.HideHints == b.HideHints && a.SaveAlarms == b.SaveAlarms &&
           a.SaveLog == b.SaveLog && a.WarnMe == b.WarnMe && a.SortOrder == b.SortOrder &&
           a.RemoveOldAlarms == b.RemoveOldAlarms;
}

// The reader only takes a folder; a memory-backed one keeps the runs fast.
const QString &folder()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/bvo-fuzz-XXXXXX")
                                 : QDir::tempPath() + "/bvo-fuzz-XXXXXX");
    static const QString path = dir.path() + QLatin1Char('/');
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString dir = folder();
    {
        QFile f(dir + QLatin1String(SettingsFileName));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    Settings s;
    const SettingsFileResult r = LoadSettingsFile(dir, s);
    if (!r.ok) {
        if (r.message.isEmpty() ||
            r.logLines != QStringList{QStringLiteral("° Unable to open settings file")})
            std::abort();
        // What could not be read is kept as it was, unless there was nothing in it.
        const bool worthKeeping =
            !QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size))
                 .trimmed()
                 .isEmpty();
        if (r.keptCopyPath.isEmpty() == worthKeeping)
            std::abort();
        if (worthKeeping) {
            QFile kept(r.keptCopyPath);
            if (!kept.open(QIODevice::ReadOnly) ||
                kept.readAll() != QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)))
                std::abort();
            kept.remove(); // one copy per input would slow every later run
        }
        return 0;
    }
    // The list and the language box only know these values.
    if (s.SortOrder < 0 || s.SortOrder > 8 || s.Language < -1 || s.Language > 3)
        std::abort();
    if (!SaveSettingsFile(dir, s).ok)
        std::abort();
    Settings back;
    back.HideHints = !s.HideHints; // every value must come from the file
    back.SaveAlarms = !s.SaveAlarms;
    back.SaveLog = !s.SaveLog;
    back.WarnMe = !s.WarnMe;
    back.RemoveOldAlarms = !s.RemoveOldAlarms;
    if (!LoadSettingsFile(dir, back).ok || !sameSettings(s, back))
        std::abort();
    return 0;
}
