#pragma once

#include <QString>
#include <QStringList>

// Splits an alarm window command line into words, the way both programs agree on:
// - blanks, backspaces and line feeds outside quotes separate words;
// - a double or single quote opens a stretch that runs to the next quote of the
//   same kind (or to the end of the line), blanks inside it included;
// - a word that begins and ends with the same quote character loses those two;
// - empty words are dropped, so an empty quoted note gives no word at all.
// The manager splits the argument part of the line with it and starts the alarm
// window with the resulting list; the program path itself is never split.
QStringList SplitCommandLine(const QString &line);
