/*
 * Changes the manager's language in a running window and reads back its texts, its files and the
 * widths its texts need. A test writes its settings and alarms, calls open() to build the window
 * with its dialogs, then mostly goes through choose(), which acts on the settings dialog's list
 * and delivers the pending language events. The installed language and the environment variable
 * belong to the process and outlive a window, so init() and cleanup() reset them. Indexes 0 to 3
 * mean English, French, Greek and Italian in the list, in the settings file and in the Language
 * enum alike.
 */
#include "windowfixture.h"

#include "dialogs/aboutform.h"
#include "dialogs/frequencyform.h"
#include "dialogs/settingsform.h"
#include "domain/calendar.h"
#include "domain/datetimetext.h"
#include "language.h"
#include "window/managerlanguage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

namespace
{
// A Moment counts in days, so Now + 1.0 in the tests is noon on 16 March, late enough not to ring
// meanwhile.
const Moment Now = EncodeMoment(2024, 3, 15, 12, 0, 0);

// Drops the mnemonic marks, which take no width on screen. An ampersand followed by another one is
// kept: " &Add" becomes " Add", and "A && B" becomes "A & B".
QString plain(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// The widgets under top whose text does not fit in them: "name: text (needs n, has m)".
QStringList cutTexts(QWidget *top)
{
    QStringList cut;
    // Notes a text only when it needs more than it has; an exact fit passes.
    const auto report = [&cut](QWidget *w, const QString &text, int need, int has) {
        if (need > has)
            cut << QStringLiteral("%1 in %2: \"%3\" needs %4 px, has %5")
                       .arg(w->objectName(), w->window()->objectName(), text)
                       .arg(need)
                       .arg(has);
    };
    for (QWidget *w : top->findChildren<QWidget *>()) {
        // isVisibleTo() asks whether the widget would show if top did, so hidden parts and closed
        // child dialogs are left out. Names starting with "qt_" are those of Qt's own inner
        // widgets.
        if (!w->isVisibleTo(top) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QFontMetrics fm(w->font());
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // A wrapping label breaks its text into more lines instead of running out of width,
            // and an empty label or a picture has no text to measure.
            if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            // The widest line decides, since a label shows each line of its text separately.
            int width = 0;
            for (const QString &line : label->text().split('\n'))
                width = std::max(width, fm.horizontalAdvance(line));
            // The frame is added on both sides and cancels out. With 50 px of text, a margin of 2
            // and a frame of 1, the need is 56, and a label 56 px wide has 54 + 2 = 56, which just
            // fits.
            report(w, label->text(), width + 2 * (label->frameWidth() + label->margin()),
                   label->contentsRect().width() + 2 * label->frameWidth());
        } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
            // A check box's size hint already includes the box itself and the gap before the text.
            report(w, check->text(), check->sizeHint().width(), check->width());
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            // The style's own measure, without the least width it gives every button.
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            const int need = fm.horizontalAdvance(plain(button->text())) + icon + 12;
            // Taking the smaller value means that a button at least as wide as its own size hint
            // is not reported, however generous the estimate above.
            report(w, button->text(), std::min(need, button->sizeHint().width()), button->width());
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // Every entry is measured, not just the current one, because the user may pick any of
            // them. The report still prints the current text, so the entry that is too wide can be
            // another one.
            int width = 0;
            for (int i = 0; i < combo->count(); ++i)
                width = std::max(width, fm.horizontalAdvance(combo->itemText(i)));
            // The arrow and the frame take about 28 px.
            report(w, combo->currentText(), width + 28, combo->width());
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            report(w, group->title(), fm.horizontalAdvance(plain(group->title())) + 12, group->width());
        }
    }
    return cut;
}

// An active one-time alarm whose next ring is its start. The day number follows from the start:
// for Now + 1.0 it is 16.
TAlarm alarm(const QString &title, Moment start)
{
    return TAlarm({.title = title,
                   .soundString = QStringLiteral("Ape"),
                   .dateStart = start,
                   .active = true,
                   .sound = 1,
                   .effect = 0,
                   .nextDateTime = start,
                   .frequencyComboBoxIndex = 0,
                   .alarmDuration = 10,
                   .fadingDuration = 1000,
                   .comment = QStringLiteral("Note:"),
                   .customFrequency = TCustomFrequency{},
                   .dayNumber = quint16(DecodeMoment(start).day)});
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
    void noTextCut_data();
    void noTextCut();

private:
    // The main window is passed to each dialog as its parent, so these pointers own nothing. They
    // are good only as long as that window lives, and each open() sets them anew.
    TsettingsForm *settings = nullptr;
    TaboutForm *about = nullptr;
    TfrequencyForm *frequency = nullptr;

    // The window with its dialogs, as the program puts them together.
    void open();
    // Chooses the language as the user does, in the settings dialog's list.
    void choose(int index);
    // Looks the widget or action up by object name among all descendants of the main window.
    // QVERIFY2 contains a bare return, which would not compile in a function that returns a
    // pointer, hence the lambda around it; a missing name is reported as a failure there.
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
    // Each row starts from English, whatever language the row before it ended in.
    SetManagerLanguage(Language::English);
}

void TestLanguageSwitch::cleanup()
{
    tearDown();
    SetManagerLanguage(Language::English);
    // Language events still waiting are delivered here, so that they do not turn up in the middle
    // of the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // The variable would otherwise keep its last code for the tests that follow.
    qunsetenv(LanguageVariable);
}

void TestLanguageSwitch::open()
{
    // The window works on appDir(), so whatever a test wants it to find there must be written
    // before open() is called.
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
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the signal is sent by hand.
    emit list->activated(index);
    // Widgets take their new texts when the posted LanguageChange reaches them; without this the
    // callers would read the old ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void TestLanguageSwitch::everyTextAtOnce_data()
{
    QTest::addColumn<int>("index");
    // The main window's button, the list's header and row, the list's and the
    // tray's menus with their quick timers, the three dialogs, Qt's own buttons, a log line.
    QTest::addColumn<QStringList>("texts");
    // The first twelve texts stand in the order of the list "shown" in the test, and the
    // thirteenth is the log line. A text added to one must be added at the same place in the
    // other, before the log line.
    QTest::newRow("English") << 0
                             << QStringList{" &Add",
                                            "Enabled",
                                            "YES",
                                            "Sort",
                                            "Exit",
                                            "Ring in",
                                            "Ring in",
                                            "5 minutes",
                                            "Settings",
                                            "Custom Frequency",
                                            "About",
                                            "Cancel",
                                            "° Alarms ordered by \"No Way\"."};
    // The leading space and the ampersand belong to the button's text and are compared too.
    QTest::newRow("French") << 1
                            << QStringList{" &Ajouter",
                                           "Activée",
                                           "OUI",
                                           "Trier",
                                           "Quitter",
                                           "Sonner dans",
                                           "Sonner dans",
                                           "5 minutes",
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
                                          "Να χτυπήσει σε",
                                          "Να χτυπήσει σε",
                                          "5 λεπτά",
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
                                            "Suona tra",
                                            "Suona tra",
                                            "5 minuti",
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
    // The view repaints only what its model says has changed.
    QSignalSpy headers(list()->model(), &QAbstractItemModel::headerDataChanged);
    // Both spies are created after the first change, so they count only what the second one
    // announces.
    QSignalSpy cells(list()->model(), &QAbstractItemModel::dataChanged);
    choose(index);
    QCOMPARE(int(InstalledLanguage()), index);
    QVERIFY(!headers.isEmpty());
    QVERIFY(!cells.isEmpty());

    const QStringList shown{
        get<QPushButton>("ButtonAdd")->text(),
        list()->model()->headerData(1, Qt::Horizontal).toString(),
        cell(0, 1),
        get<QAction>("sortMenuItem")->text(),
        get<QAction>("myexitMenuItem")->text(),
        get<QAction>("ringInMenuItem")->text(),
        get<QAction>("listRingInMenuItem")->text(),
        get<QAction>("ringIn5MenuItem")->text(),
        settings->windowTitle(),
        frequency->windowTitle(),
        about->windowTitle(),
        QCoreApplication::translate("QPlatformTheme", "Cancel"),
    };
    // mid() leaves out the log line, which does not exist yet and is compared at the end.
    QCOMPARE(shown, texts.mid(0, shown.size()));
    // The list's columns make room for their headers.
    const QFontMetrics metrics(list()->header()->font());
    // Column 1 is the one whose header is texts[1], "Enabled" in English.
    QVERIFY(list()->columnWidth(1) >= metrics.horizontalAdvance(texts[1]));

    // The line is written by this trigger, after the change, so its wording must be in the new
    // language.
    get<QAction>("nowayMenuItem")->trigger();
    QCOMPARE(form->logLines().last(), texts.last());
}

void TestLanguageSwitch::savedAndHandedToAlarmWindows_data()
{
    QTest::addColumn<int>("index");
    // The two-letter code expected in the environment variable; the settings file holds the index
    // instead.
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
    // Another language comes first, so that choosing index is a real change even for English, in
    // which the window starts.
    choose(index == 0 ? 3 : 0);
    choose(index);
    QCOMPARE(qEnvironmentVariable(LanguageVariable), code);
    // The file is read only after the close, so this covers what is left on disk for the next
    // start.
    form->close();
    Settings read;
    // No language has this number, so a match below can only come from the file.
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
    // An untouched note shows the mark for "no note" in the language of the editor; in the alarm
    // it is stored as "Note:", as checked below.
    QCOMPARE(get<QLineEdit>("commentEdit")->text(), QStringLiteral("Note :"));
    auto *sound = get<QComboBox>("soundComboBox");
    // Entry 6 reads "Panthère" in French and "Panther" in English. The index links the two, so the
    // order of the sounds must be the same in every language.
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
    // Only the words around the date are French; day, month and year keep their order and their
    // dashes.
    QVERIFY2(line.startsWith(QStringLiteral("° 15-3-24 12:00:00 : alarme « thé » ajoutée")),
             qPrintable(line));
    // Back in English the editor shows the stored alarm as before.
    choose(0);
    // The accented title is the user's own text and must still be found unchanged after the
    // switch.
    select(QStringLiteral("thé"));
    QMetaObject::invokeMethod(form.get(), "ButtonModifyClick");
    QCOMPARE(get<QLineEdit>("commentEdit")->text(), QStringLiteral("Note:"));
    // The pointer was fetched while the window spoke French: the combo box stays the same object,
    // and only its entries change their texts.
    QCOMPARE(sound->currentText(), QStringLiteral("Panther"));
}

void TestLanguageSwitch::openEditorKeepsItsContent()
{
    writeSettings(quietSettings());
    open();
    QMetaObject::invokeMethod(form.get(), "ButtonAddClick");
    // The title and the sound are set but the note is left alone, so the switch must keep the
    // first two and translate the third.
    get<QLineEdit>("titleEdit")->setText(QStringLiteral("walk"));
    get<QComboBox>("soundComboBox")->setCurrentIndex(3);
    choose(2);
    QCOMPARE(get<QLineEdit>("titleEdit")->text(), QStringLiteral("walk"));
    QCOMPARE(get<QLineEdit>("commentEdit")->text(), QStringLiteral("Σημείωση:"));
    // The choice is kept by its index while the text shown for it changes to Greek.
    QCOMPARE(get<QComboBox>("soundComboBox")->currentIndex(), 3);
    QCOMPARE(get<QComboBox>("soundComboBox")->currentText(), QStringLiteral("Γατοκαβγάς"));
    // A note the user typed is the user's, in any language.
    get<QLineEdit>("commentEdit")->setText(QStringLiteral("Note:"));
    // The editor speaks Greek here, where the mark for no note is "Σημείωση:". The English "Note:"
    // therefore counts as typed text, and the change to Italian must leave it.
    choose(3);
    QCOMPARE(get<QLineEdit>("commentEdit")->text(), QStringLiteral("Note:"));
}

void TestLanguageSwitch::savedLanguageSpokenAtStart()
{
    Settings s = quietSettings();
    // Saved before the window is built, and choose() is not called: the start alone has to bring
    // up Italian, both in the texts and in the dialog's list.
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
    // -2 stands for a row in which no settings file is written at all.
    QTest::addColumn<int>("saved");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Language>("language");
    QTest::newRow("no settings, French desktop") << -2 << "fr_FR" << Language::French;
    QTest::newRow("no settings, Greek desktop") << -2 << "el_GR" << Language::Greek;
    QTest::newRow("no settings, Italian desktop") << -2 << "it_IT" << Language::Italian;
    // There is no Spanish translation, so the choice falls back to English.
    QTest::newRow("no settings, Spanish desktop") << -2 << "es_ES" << Language::English;
    // A saved 0 is a choice like any other and wins over the desktop; it must not be taken for
    // "nothing saved".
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
    // The locale is handed in, so the row does not depend on the language of the machine running
    // the test.
    QCOMPARE(ChooseStartupLanguage(appDir(), QLocale(locale)), language);
    // With a saved language the choice itself is all there is to check; the rest concerns a first
    // run.
    if (saved != -2)
        return;
    // The first run's language is the one saved, without a word from the user.
    SetManagerLanguage(language);
    // The window finds no settings file here and must keep the language installed just before, not
    // return to a default.
    open();
    QCOMPARE(InstalledLanguage(), language);
    // These rows wrote no quietSettings(), so the warning is turned off through its check box
    // before the close.
    settings->findChild<QCheckBox *>(QStringLiteral("warnmeCheckBox"))->setChecked(false);
    form->close();
    Settings read;
    QVERIFY(LoadSettingsFile(appDir(), read).ok);
    QCOMPARE(read.Language, int(language));
}

void TestLanguageSwitch::noTextCut_data()
{
    // Shares the four rows of the other test; noTextCut() reads only the index and ignores the
    // code.
    savedAndHandedToAlarmWindows_data();
}

void TestLanguageSwitch::noTextCut()
{
    QFETCH(int, index);
    Settings s = quietSettings();
    s.Language = index;
    writeSettings(s);
    writeAlarms({alarm("tea", Now + 1.0)});
    open();
    // The new texts have to be in place before anything is measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // The editor open on a daily alarm, so its day toggles show too.
    select(QStringLiteral("tea"));
    QMetaObject::invokeMethod(form.get(), "ButtonModifyClick");
    // This changes only the open editor; nothing is saved, and the alarm in the list stays a
    // one-time one.
    get<QComboBox>("frequencyComboBox")->setCurrentIndex(2);
    get<QComboBox>("effectsComboBox")->setCurrentIndex(2);
    // The dialogs are still closed at this point, so cutTexts() passes over their widgets here and
    // they are measured one by one below.
    QStringList cut = cutTexts(form.get());
    for (QDialog *dialog : {static_cast<QDialog *>(settings), static_cast<QDialog *>(about),
                            static_cast<QDialog *>(frequency)}) {
        // A dialog's layout gives its widgets their real sizes when it is shown; measured earlier,
        // the widths would mean nothing.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        cut << cutTexts(dialog);
        dialog->hide();
    }
    // All findings are gathered first, so that one failure names every cut text of the language
    // and not just the first.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
}

QTEST_MAIN(TestLanguageSwitch)
#include "test_languageswitch.moc"
