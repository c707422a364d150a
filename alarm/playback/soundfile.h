#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Built-in sound names in the order of the manager's sound list (index 1 to 11).
QString BuiltinSoundName(int index);

// Writes a built-in sound out as a new file in dir, named after the sound and
// this process ("ape-4242.wav"), so two alarm windows with the same sound never
// share, and so never delete, each other's file. The file is created fresh: an
// existing file or link of that name is neither replaced nor followed.
std::optional<QString> WriteSoundFile(const QString &dir, const QString &soundName, const QByteArray &bytes,
                                      QString *error);

// Removes the written-out sound files ("<sound>-<pid>.wav", "<sound>-<pid>-<n>.wav") that windows
// no longer running left in dir, killed before they could clean up. Only regular files of that
// pattern whose process is gone; links and everything else stay. Returns how many went.
int RemoveStaleSoundFiles(const QString &dir);
