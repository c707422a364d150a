#pragma once

#include <QString>
#include <QStringList>

// Splits an alarm window command line into words, the way both programs agree on:
// - blanks, backspaces and line feeds outside quotes separate words;
// - a double or single quote opens a stretch that runs to the next quote of the
//   same kind (or to the end of the line), blanks inside it included;
// - a word that begins and ends with the same quote character loses those two;
// - empty words are dropped, so an empty quoted note gives no word at all.
// A command line in the documented layout of the alarm window's arguments
// means the words this rule makes of it. The manager builds the argument list
// directly and starts the program with it; the tests hold that list against
// this rule.
QStringList SplitCommandLine(const QString &line);
