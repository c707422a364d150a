/*
 * Finds the folder of the running program and refuses one whose name would not survive Qt's text
 * form. The raw bytes of the path are tested first, because applicationDirPath returns text, in
 * which a damaged name no longer shows.
 */
#include "programfolder.h"

#include <QCoreApplication>
#include <QFile>

#include <climits>
#include <unistd.h>

namespace
{
// The name as the system holds it, each byte that is not text shown as \xNN.
QString ShownBytes(const QByteArray &bytes)
{
    QString shown;
    for (const char c : bytes) {
        // A signed char is negative from 0x80 up and would pass the test below as ASCII.
        const auto byte = uchar(c);
        if (byte < 0x80)
            shown += QLatin1Char(c);
        else
            shown += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return shown;
}
} // namespace

QString FindProgramFolder(QString *error)
{
    // The bytes of the program's own path: /proc/self/exe, else argv[0].
    QByteArray path(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), size_t(path.size()));
    path.truncate(n > 0 ? qsizetype(n) : 0);
    if (path.isEmpty() && !QCoreApplication::arguments().isEmpty())
        path = QFile::encodeName(QCoreApplication::arguments().constFirst());
    const QByteArray folder = path.left(path.lastIndexOf('/'));
    // Bytes that are not text change on the way to QString and back: under UTF-8 a lone 0xE9
    // returns as a replacement character. An empty folder, as for a program in the root, skips
    // this test.
    if (!folder.isEmpty() && QFile::encodeName(QFile::decodeName(folder)) != folder) {
        *error = QCoreApplication::translate(
                     "ProgramFolder",
                     "The folder \"%1\" has a name that is not UTF-8 text, so Brevimo cannot name its files "
                     "there. Rename the folder (for example with convmv) and start Brevimo again.")
                     .arg(ShownBytes(folder));
        return {};
    }
    const QString found = QCoreApplication::applicationDirPath();
    if (found.isEmpty()) {
        *error = QCoreApplication::translate(
            "ProgramFolder", "Brevimo cannot find the folder it lies in, where it keeps its files.");
        return {};
    }
    return found + QLatin1Char('/');
}
