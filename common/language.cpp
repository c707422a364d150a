/*
 * Holds the language table and the two translators in use, the program's own and Qt's. Indexes,
 * codes and locales are turned into a Language, which InstallLanguage turns into catalogue files
 * to load. The installed language and both translators are shared state that InstallLanguage
 * replaces together, and the application object must exist before it loads a translation.
 */
#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <array>
#include <memory>

namespace
{
struct LanguageEntry {
    Language language;
    const char *code;
    const char16_t *nativeName;
};

// Each row sits at the position of its enum value, because LanguageCode and LanguageNativeName
// index the table with int(language).
constexpr std::array<LanguageEntry, LanguageCount> Languages{{
    {Language::English, "en", u"English"},
    {Language::French, "fr", u"Français"},
    {Language::Greek, "el", u"Ελληνικά"},
    {Language::Italian, "it", u"Italiano"},
}};

Language Installed = Language::English;
std::unique_ptr<QTranslator> OwnTranslator;
std::unique_ptr<QTranslator> QtTranslator;

void removeTranslator(std::unique_ptr<QTranslator> &translator)
{
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

// Tries the files in order and stops at the first that loads. Only then does the slot take
// ownership; when none loads it stays as it was.
bool installTranslator(std::unique_ptr<QTranslator> &slot, const QStringList &files)
{
    auto translator = std::make_unique<QTranslator>();
    for (const QString &file : files) {
        if (translator->load(file)) {
            QCoreApplication::installTranslator(translator.get());
            slot = std::move(translator);
            return true;
        }
    }
    return false;
}
} // namespace

Language LanguageFromIndex(int index)
{
    return index >= 0 && index < LanguageCount ? Language(index) : Language::English;
}

QString LanguageCode(Language language)
{
    return QString::fromLatin1(Languages[int(language)].code);
}

std::optional<Language> LanguageFromCode(QStringView code)
{
    for (const LanguageEntry &entry : Languages)
        if (code == QLatin1String(entry.code))
            return entry.language;
    return std::nullopt;
}

QString LanguageNativeName(Language language)
{
    return QString::fromUtf16(Languages[int(language)].nativeName);
}

Language LanguageForLocale(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::French:
        return Language::French;
    case QLocale::Greek:
        return Language::Greek;
    case QLocale::Italian:
        return Language::Italian;
    default:
        return Language::English;
    }
}

Language StartupLanguage(bool settingsFileFound, int savedIndex, const QLocale &system)
{
    return settingsFileFound ? LanguageFromIndex(savedIndex) : LanguageForLocale(system);
}

bool InstallLanguage(Language language, const QString &catalogue)
{
    // Both old translators go first, so a switch to English, which returns early, leaves no
    // earlier language behind.
    removeTranslator(OwnTranslator);
    removeTranslator(QtTranslator);
    // Set before any file is loaded, so InstalledLanguage names the requested language even when
    // this function returns false.
    Installed = language;
    if (language == Language::English)
        return true;
    const QString code = LanguageCode(language);
    // Qt's own texts travel inside the program, so a portable folder speaks the
    // language on a machine without Qt's translations; the machine's are the fallback.
    installTranslator(QtTranslator, {QStringLiteral(":/i18n/qtbase_") + code,
                                     QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                         QStringLiteral("/qtbase_") + code});
    // Installed after Qt's, because Qt searches the newest translator first. Only this result is
    // returned; a missing Qt catalogue goes unreported.
    return installTranslator(OwnTranslator,
                             {QStringLiteral(":/i18n/") + catalogue + QLatin1Char('_') + code});
}

Language InstalledLanguage()
{
    return Installed;
}
