#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// The languages of both programs, numbered as the settings file keeps them.
enum class Language { English = 0, French = 1, Greek = 2, Italian = 3 };

inline constexpr int LanguageCount = 4;

// How the manager tells the alarm windows it starts which language to speak;
// the value is a language code ("en", "fr", "el", "it").
inline constexpr char LanguageVariable[] = "BREVIMO_LANGUAGE";

// The settings file's index; -1 (none) and anything unknown speak English.
Language LanguageFromIndex(int index);

QString LanguageCode(Language language);
std::optional<Language> LanguageFromCode(QStringView code);

// Each language's name in that language, as the language list shows it.
QString LanguageNativeName(Language language);

// The desktop's language when it is one of ours; English otherwise.
Language LanguageForLocale(const QLocale &locale);

// The language at start-up: the one the settings file keeps, or, without a
// settings file (a first run), the desktop's.
Language StartupLanguage(bool settingsFileFound, int savedIndex, const QLocale &system);

// Replaces the program's translations: its own catalogue (":/i18n/<catalogue>_<code>.qm")
// and Qt's (standard buttons, text field menus). Every window is told through
// QEvent::LanguageChange. English needs no catalogue. Returns false when the
// program's own catalogue is missing.
bool InstallLanguage(Language language, const QString &catalogue);

// The language last installed.
Language InstalledLanguage();
