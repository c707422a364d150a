#pragma once

#include <QString>

// The folder the running program lies in: every file of the manager is kept
// there. Qt names files by text, so a folder whose name is not text in the
// system's character set (a Latin-1 "café" under UTF-8) cannot hold them.

// The folder, ending in "/"; empty, with the reason for the user in *error,
// when it cannot be found or its name is not text. Never a guess such as "/".
QString FindProgramFolder(QString *error);
