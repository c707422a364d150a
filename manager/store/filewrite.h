#pragma once

#include <QByteArray>
#include <QString>

// Every file the manager writes goes through here, so that each write is
// checked the same way: a full disk or a failing device is reported with the
// system's text, and a name in the folder that is a symbolic link is replaced,
// never written through (it could point anywhere outside the folder).

// Replaces the file at `path` with `data` as a whole: the previous file stays
// as it was until the new one is complete and on disk. False with the reason
// in *error.
bool ReplaceWholeFile(const QString &path, const QByteArray &data, QString *error);

enum class NewFileResult { Created, NameTaken, Failed };

// Writes `data` to a file that must not exist yet, by any kind of entry, a
// dangling link included. On Failed the reason is in *error and nothing is left
// at `path`.
NewFileResult CreateNewFile(const QString &path, const QByteArray &data, QString *error);

// A file the user names, such as an export: written to a new name, or over a
// regular file that is there. Anything else at the name (a device, a pipe, a
// socket, a folder, a link) is left as it is and refused with what it is.
bool WriteNamedFile(const QString &path, const QByteArray &data, QString *error);
