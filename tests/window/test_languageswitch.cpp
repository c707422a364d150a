#include "windowfixture.h"

#include "dialogs/aboutform.h"
#include "dialogs/frequencyform.h"
#include "dialogs/settingsform.h"
#include "language.h"
#include "scheduler/calendar.h"
#include "scheduler/datetimetext.h"
#include "window/managerlanguage.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace
{
const Moment Now = EncodeMoment(2024, 3, 15, 12, 0, 0);

TAlarm alarm(const QString &title, Moment start)
{
    return TAlarm(title, QStringLiteral("Ape"), start, true, 1, 0, start, 0, 10, 1000,
                  QStringLiteral("Note:"), TCustomFrequency{}, quint16(DecodeMoment(start).day));
}
} // namespace

// The language list of the settings dialog changes every text of the manager
// at once, and nothing it writes.
class TestLanguageSwitch : public QObject, public WindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyTextAtOnce_data();
    void everyTextAtOnce();
    void savedAndHandedToAlarmWindows_data();
    void savedAndHandedToAlarmWindows();
    void filesAndLogDatesStayTheSame();
    void openEditorKeepsItsContent();
    void savedLanguageSpokenAtStart();
    void firstRunFollowsTheDesktop_data();
    void firstRunFollowsTheDesktop();

private:
    TsettingsForm *settings = nullptr;
    TaboutForm *about = nullptr;
    TfrequencyForm *frequency = nullptr;

    // The window with its dialogs, as the program puts them together.
    void open();
    // Chooses the language as the user does, in the settings dialog's list.
    void choose(int index);
    template <typename T> T *get(const char *name) const
    {
        T *w = form->findChild<T *>(QLatin1String(name));
        [&] { QVERIFY2(w, name); }();
        return w;
    }
};

void TestLanguageSwitch::init()
{
    setUp(Now);
    SetManagerLanguage(Language::English);
}

void TestLanguageSwitch::cleanup()
{
    tearDown();
    SetManagerLanguage(Language::English);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    qunsetenv(LanguageVariable);
}

void TestLanguageSwitch::open()
{
    form = std::make_unique<TMainForm>(appDir());
    about = new TaboutForm(form.get());
    form->setAboutForm(about);
    settings = new TsettingsForm(form.get());
    form->setSettingsForm(settings);
    frequency = new TfrequencyForm(form.get());
    form->setFrequencyForm(frequency);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void TestLanguageSwitch::choose(int index)
{
    auto *list = settings->findChild<QComboBox *>(QStringLiteral("languagesComboBox"));
    QVERIFY(list);
    list->setCurrentIndex(index);
    emit list->activated(index);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void TestLanguageSwitch::everyTextAtOnce_data()
{
    QTest::addColumn<int>("index");
    // The main window's button, the list's header and row, the list's and the
    // tray's menus, the three dialogs, Qt's own buttons, a log line.
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("English")
        << 0
        << QStringList{" &Add",    "Enabled",          "YES",   "Sort",   "Exit",
                       "Settings", "Custom Frequency", "About", "Cancel", "° Alarms ordered by \"No Way\"."};
    QTest::newRow("French") << 1
                            << QStringList{" &Ajouter",
                                           "Activée",
                                           "OUI",
                                           "Trier",
                                           "Quitter",
                                           "Paramètres",
                                           "Fréquence personnalisée",
                                           "À propos",
                                           "Annuler",
                                           "° Alarmes triées par « Aucun tri »."};
    QTest::newRow("Greek") << 2
                           << QStringList{" &Προσθήκη",
                                          "Ενεργό",
                                          "ΝΑΙ",
                                          "Ταξινόμηση",
                                          "Έξοδος",
                                          "Ρυθμίσεις",
                                          "Προσαρμοσμένη συχνότητα",
                                          "Πληροφορίες",
                                          "Άκυρο",
                                          "° Ταξινόμηση ξυπνητηριών κατά «Χωρίς ταξινόμηση»."};
    QTest::newRow("Italian") << 3
                             << QStringList{" &Aggiungi",
                                            "Attiva",
                                            "SÌ",
                                            "Ordina",
                                            "Esci",
                                            "Impostazioni",
                                            "Frequenza personalizzata",
                                            "Informazioni",
                                            "Annulla",
                                            "° Sveglie ordinate per «Nessun ordine»."};
}

void TestLanguageSwitch::everyTextAtOnce()
{
    QFETCH(int, index);
    QFETCH(QStringList, texts);
    writeAlarms({alarm("tea", Now + 1.0)});
    writeSettings(quietSettings());
    open();
    // Away and back: every text follows each change, not only the first.
    choose(index == 1 ? 2 : 1);
    choose(index);
    QCOMPARE(int(InstalledLanguage()), index);

    const QStringList shown{
        get<QPushButton>("ButtonAdd")->text(),
        list()->headerItem()->text(1),
        list()->topLevelItem(0)->text(1),
        get<QAction>("sortMenuItem")->text(),
        get<QAction>("myexitMenuItem")->text(),
        settings->windowTitle(),
        frequency->windowTitle(),
        about->windowTitle(),
        QCoreApplication::translate("QPlatformTheme", "Cancel"),
    };
    QCOMPARE(shown, texts.mid(0, shown.size()));
    // The list's columns make room for their headers.
    const QFontMetrics metrics(list()->header()->font());
    QVERIFY(list()->columnWidth(1) >= metrics.horizontalAdvance(texts[1]));

    get<QAction>("nowayMenuItem")->trigger();
    QCOMPARE(form->logLines().last(), texts.last());
}

void TestLanguageSwitch::savedAndHandedToAlarmWindows_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("code");
    QTest::newRow("English") << 0 << "en";
    QTest::newRow("French") << 1 << "fr";
    QTest::newRow("Greek") << 2 << "el";
    QTest::newRow("Italian") << 3 << "it";
}

void TestLanguageSwitch::savedAndHandedToAlarmWindows()
{
    QFETCH(int, index);
    QFETCH(QString, code);
    writeSettings(quietSettings());
    open();
    choose(index == 0 ? 3 : 0);
    choose(index);
    QCOMPARE(qEnvironmentVariable(LanguageVariable), code);
    form->close();
    Settings read;
    read.Language = -7;
    QVERIFY(LoadSettingsFile(appDir(), read).ok);
    QCOMPARE(read.Language, index);
}

void TestLanguageSwitch::filesAndLogDatesStayTheSame()
{
    writeSettings(quietSettings());
    open();
    choose(1);
    QMetaObject::invokeMethod(form.get(), "ButtonAddClick");
    get<QLineEdit>("titleEdit")->setText(QStringLiteral("thé"));
    QCOMPARE(get<QLineEdit>("commentEdit")->text(), QStringLiteral("Note :"));
    auto *sound = get<QComboBox>("soundComboBox");
    sound->setCurrentIndex(6);
    QCOMPARE(sound->currentText(), QStringLiteral("Panthère"));
    QMetaObject::invokeMethod(form.get(), "ButtonSaveClick");
    QCOMPARE(form->alarms().size(), 1);
    // The alarms file keeps the names and the mark of no note it always had.
    const TAlarm &saved = form->alarms().first();
    QCOMPARE(saved.SoundString(), QStringLiteral("Panther"));
    QCOMPARE(saved.Comment(), QStringLiteral("Note:"));
    // Dates in the log are written the one way, whatever the language.
    const QString line = form->logLines().last();
    QVERIFY2(line.contains(DateTimeToText(Now)), qPrintable(line));
    QVERIFY2(line.startsWith(QStringLiteral("° 15-3-24 12:00:00 : alarme « thé » ajoutée")),
             qPrintable(line));
    // Back in English the editor shows the stored alarm as before.
    choose(0);
    select(QStringLiteral("thé"));
    QMetaObject::invokeMethod(form.get(), "ButtonModifyClick");
    QCOMPARE(get<QLineEdit>("commentEdit")->text(), QStringLiteral("Note:"));
    QCOMPARE(sound->currentText(), QStringLiteral("Panther"));
}

void TestLanguageSwitch::openEditorKeepsItsContent()
{
    writeSettings(quietSettings());
    open();
    QMetaObject::invokeMethod(form.get(), "ButtonAddClick");
    get<QLineEdit>("titleEdit")->setText(QStringLiteral("walk"));
    get<QComboBox>("soundComboBox")->setCurrentIndex(3);
    choose(2);
    QCOMPARE(get<QLineEdit>("titleEdit")->text(), QStringLiteral("walk"));
    QCOMPARE(get<QLineEdit>("commentEdit")->text(), QStringLiteral("Σημείωση:"));
    QCOMPARE(get<QComboBox>("soundComboBox")->currentIndex(), 3);
    QCOMPARE(get<QComboBox>("soundComboBox")->currentText(), QStringLiteral("Γατοκαβγάς"));
    // A note the user typed is the user's, in any language.
    get<QLineEdit>("commentEdit")->setText(QStringLiteral("Note:"));
    choose(3);
    QCOMPARE(get<QLineEdit>("commentEdit")->text(), QStringLiteral("Note:"));
}

void TestLanguageSwitch::savedLanguageSpokenAtStart()
{
    Settings s = quietSettings();
    s.Language = 3;
    writeSettings(s);
    open();
    QCOMPARE(InstalledLanguage(), Language::Italian);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(get<QPushButton>("ButtonAdd")->text(), QStringLiteral(" &Aggiungi"));
    QCOMPARE(settings->findChild<QComboBox *>(QStringLiteral("languagesComboBox"))->currentIndex(), 3);
}

void TestLanguageSwitch::firstRunFollowsTheDesktop_data()
{
    QTest::addColumn<int>("saved");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Language>("language");
    QTest::newRow("no settings, French desktop") << -2 << "fr_FR" << Language::French;
    QTest::newRow("no settings, Greek desktop") << -2 << "el_GR" << Language::Greek;
    QTest::newRow("no settings, Italian desktop") << -2 << "it_IT" << Language::Italian;
    QTest::newRow("no settings, Spanish desktop") << -2 << "es_ES" << Language::English;
    QTest::newRow("English saved, French desktop") << 0 << "fr_FR" << Language::English;
    QTest::newRow("Greek saved, Italian desktop") << 2 << "it_IT" << Language::Greek;
}

void TestLanguageSwitch::firstRunFollowsTheDesktop()
{
    QFETCH(int, saved);
    QFETCH(QString, locale);
    QFETCH(Language, language);
    if (saved != -2) {
        Settings s = quietSettings();
        s.Language = saved;
        writeSettings(s);
    }
    QCOMPARE(ChooseStartupLanguage(appDir(), QLocale(locale)), language);
    if (saved != -2)
        return;
    // The first run's language is the one saved, without a word from the user.
    SetManagerLanguage(language);
    open();
    QCOMPARE(InstalledLanguage(), language);
    form->close();
    Settings read;
    QVERIFY(LoadSettingsFile(appDir(), read).ok);
    QCOMPARE(read.Language, int(language));
}

QTEST_MAIN(TestLanguageSwitch)
#include "test_languageswitch.moc"
