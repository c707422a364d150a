#pragma once

#include <QByteArray>
#include <QString>

// Starting the manager at login: a desktop entry in the user's autostart
// folder. It is the one file the manager writes outside its own folder, and
// only when the user asks for it.
namespace Autostart
{

// $XDG_CONFIG_HOME/autostart/brevimo.desktop; ~/.config when the variable is
// unset, empty or not an absolute path.
QString entryPath();

// One argument of an Exec line, quoted and escaped by the desktop entry rules
// (reserved characters inside double quotes, percent signs doubled, and the
// backslashes of the whole value doubled again).
QString execArgument(const QString &argument);

// The entry that starts appDir's "brevimo"; appDir ends in "/". It names the
// folder in a key of its own; an entry is this folder's when that key and its
// Exec are exactly what this writes.
QByteArray entryFor(const QString &appDir);

// The folder a Brevimo entry starts the manager from; empty for any other file.
QString folderOf(const QByteArray &entry);

// Writes the entry for appDir, replacing a Brevimo entry (from any folder) but
// never another program's file, and never writing through a symbolic link.
// False with the reason in error.
bool enable(const QString &appDir, QString *error);

// Removes the entry when it is appDir's; anything else is left alone. False
// with the reason in error when it could not be removed.
bool disable(const QString &appDir, QString *error);

// Whether the entry in place is appDir's.
bool isEnabled(const QString &appDir);

} // namespace Autostart
