/*
 * Writes whole files and reports success only once the data has been synced to the disk.
 * WriteNamedFile looks at what holds the name and passes on to one of the other two: CreateNewFile
 * when nothing is there, ReplaceWholeFile when a regular file is. CreateNewFile writes through a
 * descriptor opened exclusively, ReplaceWholeFile through QSaveFile's temporary file and rename.
 * Both put the reason of a failure in *error.
 */
#include "filewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Where the open descriptor's file really is.
QString openedPath(int fd)
{
    // The kernel keeps a link under /proc/self/fd for each open descriptor. The result is empty
    // where it cannot be read, and ReplaceWholeFile then leaves out its comparison of folders.
    return QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
}

bool writeAll(int fd, const QByteArray &data)
{
    const char *p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that returns 0 sets no errno, so EIO stands in for it; CreateNewFile builds its
        // message from errno.
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Why a name that is not a regular file is not written to.
QString notAFile(mode_t mode)
{
    if (S_ISLNK(mode))
        return QStringLiteral("it is a link");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a named pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket");
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder");
    return QStringLiteral("it is not a regular file");
}

} // namespace

bool ReplaceWholeFile(const QString &path, const QByteArray &data, QString *error)
{
    const QFileInfo info(path);
    if (info.isSymLink() && !QFile::remove(path)) {
        *error = QStringLiteral("\"%1\" is a link that cannot be removed").arg(path);
        return false;
    }
    QSaveFile file(path);
    // With the fallback on, QSaveFile would write straight into the old file when it cannot make a
    // temporary one, and an error would leave that file half written.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    // QSaveFile follows a link to write beside its target: one planted since
    // the removal above shows now, or in where the new content went.
    const QString written = openedPath(int(file.handle()));
    if (QFileInfo(path).isSymLink() ||
        (!written.isEmpty() &&
         QFileInfo(written).absolutePath() != QFileInfo(info.absolutePath()).canonicalFilePath())) {
        file.cancelWriting();
        *error = QStringLiteral("\"%1\" is a link; it was not written through").arg(path);
        return false;
    }
    // A small document stays in the buffer until flush(), whose failure
    // commit() would not report; fsync() brings out what the disk defers.
    bool ok = file.write(data) == data.size() && file.flush();
    if (ok && ::fsync(int(file.handle())) != 0) {
        *error = systemError(errno);
        file.cancelWriting();
        return false;
    }
    ok = ok && file.commit();
    if (!ok) {
        *error = file.errorString();
        file.cancelWriting();
    }
    return ok;
}

NewFileResult CreateNewFile(const QString &path, const QByteArray &data, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL makes the check for an existing name and the creation one step, and it fails on a
    // dangling link too. That case comes back as NameTaken with *error unset, for the caller to
    // decide.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST)
            return NewFileResult::NameTaken;
        *error = systemError(errno);
        return NewFileResult::Failed;
    }
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    // errno is saved at once because close() and unlink() below may overwrite it. A failing
    // close() counts only when all went well before, so the first error is the one reported.
    int code = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        ::unlink(name.constData());
        *error = systemError(code);
        return NewFileResult::Failed;
    }
    return NewFileResult::Created;
}

bool WriteNamedFile(const QString &path, const QByteArray &data, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {
    };
    if (::lstat(name.constData(), &st) != 0) {
        if (errno != ENOENT) {
            *error = systemError(errno);
            return false;
        }
        switch (CreateNewFile(path, data, error)) {
        case NewFileResult::Created:
            return true;
        case NewFileResult::Failed:
            return false;
        case NewFileResult::NameTaken:
            // Made by someone else meanwhile: judged as if it had been there.
            if (::lstat(name.constData(), &st) != 0) {
                *error = systemError(errno);
                return false;
            }
            break;
        }
    }
    // st comes from lstat, so a link shows as a link here and is refused; ReplaceWholeFile would
    // remove it instead.
    if (!S_ISREG(st.st_mode)) {
        *error = notAFile(st.st_mode) +
                 QStringLiteral("; only a new name or a file is written (\"-\" writes to standard output)");
        return false;
    }
    return ReplaceWholeFile(path, data, error);
}
