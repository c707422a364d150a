#pragma once

#include "alarmcommands.h"

#include <QString>
#include <QStringList>

// The command line of `brevimo` when it is given a job.
struct ParsedCommandLine {
    enum class Kind { Command, Help, Version, UsageError };
    Kind kind = Kind::Command;
    CliCommand command;
    // The help, the version, or the usage error naming the bad argument.
    QString text;
};

// arguments: the whole command line, the program first. Relative file names
// are taken from `workingFolder`; `now` places two-digit years. Reads the file
// system only to tell a sound file from a built-in sound name.
ParsedCommandLine ParseCommandLine(const QStringList &arguments, const QString &workingFolder, Moment now);

QString CommandLineHelp();
QString CommandLineVersion();
