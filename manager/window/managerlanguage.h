#pragma once

#include "language.h"

#include <QLocale>
#include <QString>

// The manager's language at start-up, for its folder: the settings file's, or
// the desktop's on a first run (no settings file).
Language ChooseStartupLanguage(const QString &appDir, const QLocale &system = QLocale::system());

// The manager speaks the language from now on, and so do the alarm windows it
// starts from now on (through the environment they inherit).
void SetManagerLanguage(Language language);
