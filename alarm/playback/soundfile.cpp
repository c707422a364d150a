/*
 * Writes built-in sounds out as files a player can open, and clears away those left by processes
 * that are gone. The two halves are tied by the file name: WriteSoundFile puts the process id into
 * it, and RemoveStaleSoundFiles parses it back to ask whether that process still exists. A change
 * to the naming must therefore be made in both.
 */
#include "playback/soundfile.h"

#include "soundvocabulary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <limits>

#include <cerrno>
#include <csignal>

QString BuiltinSoundName(int index)
{
    // An index without a sound gives an empty string, which RemoveStaleSoundFiles uses as its end
    // of list.
    const BuiltinSound *sound = builtinSound(index);
    return sound ? QString::fromLatin1(sound->fileStem.data(), qsizetype(sound->fileStem.size())) : QString();
}

std::optional<QString> WriteSoundFile(const QString &dir, const QString &soundName, const QByteArray &bytes,
                                      QString *error)
{
    // A slash would let the name lead out of dir.
    if (soundName.isEmpty() || soundName.contains(QLatin1Char('/'))) {
        *error = QStringLiteral("Not a sound name: %1").arg(soundName);
        return std::nullopt;
    }
    // Process 4242 tries ape-4242.wav, then ape-4242-1.wav up to ape-4242-99.wav.
    const QString stem = QStringLiteral("%1-%2").arg(soundName).arg(QCoreApplication::applicationPid());
    // A leftover of an earlier process with our id is left alone; take the next name.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = attempt == 0 ? stem : QStringLiteral("%1-%2").arg(stem).arg(attempt);
        const QString path = QDir(dir).filePath(name + QLatin1String(".wav"));
        QFile file(path);
        // NewOnly is O_CREAT|O_EXCL: it never opens an existing file nor follows a link.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // exists() follows links and so is false for a dangling one; the second test catches
            // that case and moves on to the next name.
            if (file.exists() || QFileInfo(path).isSymLink())
                continue;
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
            return std::nullopt;
        }
        // QFile buffers, so a full disk may show only at the flush. A partly written file is
        // removed.
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
            file.close();
            file.remove();
            return std::nullopt;
        }
        file.close();
        return path;
    }
    *error = QStringLiteral("No free file name for %1 in %2").arg(soundName, dir);
    return std::nullopt;
}

namespace
{

// Signal 0 delivers nothing and only checks that the process can be signalled.
bool processExists(qint64 pid)
{
    // EPERM: it exists, it is just not ours.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

int RemoveStaleSoundFiles(const QString &dir)
{
    // "bird_chirping-4242-7.wav" yields "bird_chirping" and "4242". The optional suffix of one or
    // two digits covers the attempts 1 to 99 made when writing.
    static const QRegularExpression pattern(
        QStringLiteral("^([a-z_]+)-([1-9][0-9]{0,9})(?:-[0-9]{1,2})?\\.wav$"));
    QStringList builtin;
    for (int i = 1; !BuiltinSoundName(i).isEmpty(); ++i)
        builtin << BuiltinSoundName(i);
    const qint64 own = QCoreApplication::applicationPid();
    int removed = 0;
    const QDir folder(dir);
    for (const QString &name : folder.entryList({QStringLiteral("*.wav")}, QDir::Files | QDir::NoSymLinks)) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (!m.hasMatch() || !builtin.contains(m.captured(1)))
            continue;
        bool ok = false;
        const qint64 pid = m.captured(2).toLongLong(&ok);
        // Ten digits can exceed pid_t: 9999999999 would be cut to some other id by the cast in
        // processExists, so it is refused before that call.
        if (!ok || pid == own || pid > std::numeric_limits<pid_t>::max() || processExists(pid))
            continue;
        const QString path = folder.filePath(name);
        const QFileInfo info(path);
        if (info.isSymLink() || !info.isFile())
            continue;
        // Removing a name never follows it: at worst a link planted since is removed, not its target.
        if (QFile::remove(path))
            ++removed;
    }
    return removed;
}
