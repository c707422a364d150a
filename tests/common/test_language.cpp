/*
 * Pins down how a language is found from a saved number, from a two-letter code and from the
 * desktop's locale. The number rows and the code loop check the plain mappings; the startup rows
 * check which source decides: the saved number when settings were found, the locale otherwise.
 * English is the fallback for a number or a locale that matches no language.
 */
#include "language.h"

#include <QtTest>

class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void indexes_data();
    void indexes();
    void codes();
    void firstRunFollowsTheDesktop_data();
    void firstRunFollowsTheDesktop();
};

void TestLanguage::indexes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<Language>("language");
    QTest::newRow("0 English") << 0 << Language::English;
    QTest::newRow("1 French") << 1 << Language::French;
    QTest::newRow("2 Greek") << 2 << Language::Greek;
    QTest::newRow("3 Italian") << 3 << Language::Italian;
    QTest::newRow("-1 none speaks English") << -1 << Language::English;
    QTest::newRow("4 unknown speaks English") << 4 << Language::English;
}

void TestLanguage::indexes()
{
    QFETCH(int, index);
    QFETCH(Language, language);
    QCOMPARE(LanguageFromIndex(index), language);
}

void TestLanguage::codes()
{
    const QStringList codes{"en", "fr", "el", "it"};
    const QStringList names{"English", "Français", "Ελληνικά", "Italiano"};
    // Both lists follow the order of the enum's values, so i ties number, code and name together.
    // A larger LanguageCount needs both lists extended, or the index runs past their end.
    for (int i = 0; i < LanguageCount; ++i) {
        QCOMPARE(LanguageCode(Language(i)), codes[i]);
        QCOMPARE(LanguageFromCode(codes[i]), std::optional<Language>(Language(i)));
        QCOMPARE(LanguageNativeName(Language(i)), names[i]);
    }
    // Codes must match exactly: upper case, a code with a country and a number as text all give no
    // value.
    for (const char *bad : {"", "FR", "fr_FR", "de", "1"})
        QVERIFY2(!LanguageFromCode(QString::fromLatin1(bad)), bad);
}

void TestLanguage::firstRunFollowsTheDesktop_data()
{
    QTest::addColumn<bool>("settingsFound");
    QTest::addColumn<int>("saved");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Language>("language");
    QTest::newRow("first run, French desktop") << false << 0 << "fr_FR" << Language::French;
    QTest::newRow("first run, Belgian French") << false << 0 << "fr_BE" << Language::French;
    QTest::newRow("first run, Canadian French") << false << 0 << "fr_CA" << Language::French;
    QTest::newRow("first run, Greek desktop") << false << 0 << "el_GR" << Language::Greek;
    QTest::newRow("first run, Cypriot Greek") << false << 0 << "el_CY" << Language::Greek;
    QTest::newRow("first run, Italian desktop") << false << 0 << "it_IT" << Language::Italian;
    QTest::newRow("first run, Swiss Italian") << false << 0 << "it_CH" << Language::Italian;
    QTest::newRow("first run, British desktop") << false << 0 << "en_GB" << Language::English;
    // The saved 3 would mean Italian, but without settings it is not looked at. German matches no
    // language, so English results.
    QTest::newRow("first run, German desktop") << false << 3 << "de_DE" << Language::English;
    QTest::newRow("first run, C locale") << false << 0 << "C" << Language::English;
    QTest::newRow("saved English on a French desktop") << true << 0 << "fr_FR" << Language::English;
    QTest::newRow("saved Italian on a Greek desktop") << true << 3 << "el_GR" << Language::Italian;
    // A saved -1 still counts as a saved choice: it gives English and the Italian locale is not
    // followed.
    QTest::newRow("saved none on an Italian desktop") << true << -1 << "it_IT" << Language::English;
}

void TestLanguage::firstRunFollowsTheDesktop()
{
    QFETCH(bool, settingsFound);
    QFETCH(int, saved);
    QFETCH(QString, locale);
    QFETCH(Language, language);
    QCOMPARE(StartupLanguage(settingsFound, saved, QLocale(locale)), language);
}

QTEST_GUILESS_MAIN(TestLanguage)
#include "test_language.moc"
