/*
 * Checks the settings, frequency and about dialogs as a mouse, the Tab key and a screen reader
 * meet them, and the opening of web addresses from the about dialog. Widgets are found by object
 * name. Prompter, put in testing mode before each test, collects messages, and a test has to take
 * those it expects because cleanup fails on leftovers. RecordingStarter notes which programs would
 * be started and with what arguments, and the programs it is given count as installed. Language,
 * font and environment are shared by the whole process, so tests that change them put them back.
 */
#include "dialogs/aboutform.h"
#include "dialogs/frequencyform.h"
#include "dialogs/settingsform.h"
#include "language.h"
#include "support/recordingstarter.h"
#include "widgets/prompter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>

// A slot whose name ends in _data fills the rows for the test of the same name; init and cleanup
// run around each row.
class TestDialogs : public QObject
{
    Q_OBJECT

    static std::unique_ptr<QDialog> makeDialog(const QString &name)
    {
        if (name == QLatin1String("settings"))
            return std::make_unique<TsettingsForm>();
        if (name == QLatin1String("frequency"))
            return std::make_unique<TfrequencyForm>();
        // Stands for any other name, which in the rows used here is "about".
        return std::make_unique<TaboutForm>();
    }

private slots:
    void init() { Prompter::setTesting(true); }
    void cleanup()
    {
        // Taking the messages also empties the list, so one that a test did not expect fails that
        // test and does not spill into the next.
        QCOMPARE(Prompter::takeShown(), QStringList());
        qunsetenv("BREVIMO_WEB_HOST");
    }

    // --- settings dialog ---------------------------------------------------

    void settingsStartWithTheDefaults()
    {
        TsettingsForm form;
        const Settings s = form.settings();
        // A default Settings is the yardstick, so a changed default needs no change here.
        const Settings d;
        QCOMPARE(s.Language, d.Language);
        QCOMPARE(s.HideHints, d.HideHints);
        QCOMPARE(s.SaveAlarms, d.SaveAlarms);
        QCOMPARE(s.SaveLog, d.SaveLog);
        QCOMPARE(s.WarnMe, d.WarnMe);
        QCOMPARE(s.SortOrder, d.SortOrder);
        QCOMPARE(s.RemoveOldAlarms, d.RemoveOldAlarms);
        QCOMPARE(form.windowTitle(), QStringLiteral("Settings"));
        QCOMPARE(form.findChild<QGroupBox *>("closingbvoCheckGroup")->title(),
                 QStringLiteral("Closing BVO:"));
        QCOMPARE(form.findChild<QGroupBox *>("openingbvoCheckGroup")->title(),
                 QStringLiteral("Opening BVO:"));
    }

    void settingsFollowTheBoxes()
    {
        TsettingsForm form;
        form.show();
        auto *closing = form.findChild<QGroupBox *>("closingbvoCheckGroup");
        const QList<QCheckBox *> items = closing->findChildren<QCheckBox *>();
        // The boxes are used by index from here on, so their number and texts are pinned down
        // first.
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0]->text(), QStringLiteral("Save Alarms?"));
        QCOMPARE(items[1]->text(), QStringLiteral("Save Log?"));
        QCOMPARE(items[2]->text(), QStringLiteral("Warn Me!"));
        // On the box itself: a check box wider than its text takes clicks on the box and the text only.
        const auto click = [](QCheckBox *box) {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        };
        click(items[0]);
        click(items[1]);
        click(items[2]);
        click(form.findChild<QCheckBox *>("hidehintsCheckBox"));
        auto *opening = form.findChild<QGroupBox *>("openingbvoCheckGroup")->findChild<QCheckBox *>();
        QCOMPARE(opening->text(), QStringLiteral("Remove old alarms?"));
        click(opening);

        // One click flips each box. Save Alarms and Warn Me start ticked and end clear; the other
        // three start clear and end ticked.
        QVERIFY(!form.SaveAlarmsChecked());
        QVERIFY(form.SaveLogChecked());
        QVERIFY(!form.WarnMeChecked());
        QVERIFY(form.HideHintsChecked());
        QVERIFY(form.RemoveOldAlarmsChecked());
        const Settings s = form.settings();
        QVERIFY(!s.SaveAlarms && s.SaveLog && !s.WarnMe && s.HideHints && s.RemoveOldAlarms);
    }

    void setSettingsRoundTrip()
    {
        TsettingsForm form;
        Settings in;
        // Each box gets the opposite of its state in a fresh dialog, so a field that setSettings()
        // or settings() left out would show up.
        in.Language = 3;
        in.HideHints = true;
        in.SaveAlarms = false;
        in.SaveLog = true;
        in.WarnMe = false;
        in.SortOrder = 6;
        in.RemoveOldAlarms = true;
        form.setSettings(in);
        const Settings out = form.settings();
        QCOMPARE(out.Language, 3);
        QVERIFY(out.HideHints && !out.SaveAlarms && out.SaveLog && !out.WarnMe && out.RemoveOldAlarms);
        QCOMPARE(out.SortOrder, 6);

        // No row of the language list has the number -1, yet it has to come back as it went in and
        // not turn into row 0.
        in.Language = -1;
        form.setSettings(in);
        QCOMPARE(form.settings().Language, -1);
    }

    void lateLimitAndLoginControls()
    {
        TsettingsForm form;
        auto *late = form.findChild<QSpinBox *>("ringlateSpinEdit");
        auto *login = form.findChild<QCheckBox *>("startatloginCheckBox");
        QVERIFY(late && login);
        QCOMPARE(late->value(), 60);
        QCOMPARE(late->minimum(), 0);
        QCOMPARE(late->maximum(), MaxRingLateMinutes);
        QCOMPARE(form.findChild<QLabel *>("ringlateLabel")->text(),
                 QStringLiteral("Ring missed alarms up to"));
        QCOMPARE(form.findChild<QLabel *>("minuteslateLabel")->text(), QStringLiteral("minutes late"));
        QCOMPARE(login->text(), QStringLiteral("Start Brevimo at login"));
        QVERIFY(!login->isChecked());

        Settings in;
        // Zero is the lowest value allowed and has to be kept as such, not taken for "not set" and
        // replaced by 60.
        in.RingLateMinutes = 0;
        in.StartAtLogin = true;
        form.setSettings(in);
        QCOMPARE(form.settings().RingLateMinutes, 0);
        QVERIFY(form.settings().StartAtLogin);
        // settings() reads the controls as they stand, with no confirming step in between.
        late->setValue(15);
        QCOMPARE(form.settings().RingLateMinutes, 15);
    }

    // The dialog edits a copy: each click hands the change over at once and
    // writes no file; filling it from the settings hands nothing over.
    void changesAreHandedOverAndNothingIsWritten()
    {
        QTemporaryDir config;
        // An empty directory takes the place of the user's configuration, so a file written there
        // would show in the listing at the end.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        TsettingsForm form;
        QList<Settings> edited;
        connect(&form, &TsettingsForm::edited, this, [&edited](const Settings &s) { edited << s; });
        Settings in;
        in.RingLateMinutes = 5;
        in.StartAtLogin = true;
        form.setSettings(in);
        // A second filling that changes a value has to stay silent too. It also leaves the login
        // box clear, so that the click below ticks it.
        in.StartAtLogin = false;
        form.setSettings(in);
        QVERIFY(edited.isEmpty());
        form.show();

        auto *login = form.findChild<QCheckBox *>("startatloginCheckBox");
        QTest::mouseClick(login, Qt::LeftButton, {}, QPoint(8, login->height() / 2));
        QCOMPARE(edited.size(), 1);
        QVERIFY(edited.last().StartAtLogin);
        QCOMPARE(edited.last().RingLateMinutes, 5);
        // Changing the spin box from code counts as an edit, unlike setSettings(). The value
        // handed over is the whole of the settings, so the tick from the first change is still in
        // it.
        form.findChild<QSpinBox *>("ringlateSpinEdit")->setValue(15);
        QCOMPARE(edited.size(), 2);
        QCOMPARE(edited.last().RingLateMinutes, 15);
        QVERIFY(edited.last().StartAtLogin);
        QCOMPARE(QDir(config.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        QCOMPARE(Prompter::takeShown(), QStringList());
        qunsetenv("XDG_CONFIG_HOME");
    }

    void languageListShowsEachLanguageInItsOwnWithFlags()
    {
        TsettingsForm form;
        form.show();
        auto *list = form.findChild<QComboBox *>("languagesComboBox");
        QVERIFY(list);
        QVERIFY(list->isVisible());
        QVERIFY(list->isEnabled());
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->itemText(0), QStringLiteral("English"));
        QCOMPARE(list->itemText(1), QStringLiteral("Français"));
        QCOMPARE(list->itemText(2), QStringLiteral("Ελληνικά"));
        QCOMPARE(list->itemText(3), QStringLiteral("Italiano"));
        // One flag for each row of the list, in the same order: index 1 is the French one, index 3
        // the Italian.
        QCOMPARE(form.flagsImageList().size(), 4);
        for (const QPixmap &flag : form.flagsImageList())
            QCOMPARE(flag.size(), QSize(16, 16));
        // Drawn: French blue on the left, Italian green.
        const QImage french = form.flagsImageList()[1].toImage();
        // Column 1 at half height lies in the left stripe. Low red rules out white, which is high
        // in blue and green as well.
        QVERIFY(french.pixelColor(1, 8).blue() > 100 && french.pixelColor(1, 8).red() < 50);
        const QImage italian = form.flagsImageList()[3].toImage();
        QVERIFY(italian.pixelColor(1, 8).green() > 100 && italian.pixelColor(1, 8).red() < 50);
        // Rows with room around the flag and the name, not pressed together.
        QStyleOptionViewItem option;
        // Takes the font and style state from the view, so the heights are measured in the font
        // the rows are drawn with.
        option.initFrom(list->view());
        for (int row = 0; row < list->count(); ++row) {
            const int height = list->itemDelegate()->sizeHint(option, list->model()->index(row, 0)).height();
            // The taller of flag and text, plus 4 pixels: with a font 19 pixels high a row needs
            // at least 23.
            QVERIFY2(height >= std::max(16, option.fontMetrics.height()) + 4,
                     qPrintable(QString::number(height)));
        }
    }

    // --- what a screen reader gets ------------------------------------------

    void everyControlNamed_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("dialog");
        // One row for each pair of language and dialog, since a translation can leave a name empty
        // or make two alike.
        for (int language = 0; language < LanguageCount; ++language)
            for (const char *dialog : {"settings", "frequency", "about"})
                QTest::addRow("%s, %s", qPrintable(LanguageCode(Language(language))), dialog)
                    << language << QString::fromLatin1(dialog);
    }

    // Every control the keys reach has a name of its own, told apart from the others'.
    void everyControlNamed()
    {
        QFETCH(int, language);
        QFETCH(QString, dialog);
        // A failed install is let pass for language 0 alone. For any other language the checks
        // below would read the wrong texts.
        QVERIFY(InstallLanguage(Language(language), QStringLiteral("brevimo")) || language == 0);
        const std::unique_ptr<QDialog> form = makeDialog(dialog);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Faults are gathered and reported together, so one run shows the whole list for a dialog.
        QStringList faults;
        QHash<QString, QString> named;
        for (QWidget *w : form->findChildren<QWidget *>()) {
            // Qt's own parts (a spin box's text field) are no objects of the accessible tree.
            // Scroll bars take no focus, yet a screen reader can move them.
            const bool reachable = (w->focusPolicy() & Qt::TabFocus) || qobject_cast<QScrollBar *>(w);
            // isVisibleTo() asks whether the widget would show along with the dialog, which leaves
            // out those hidden on purpose.
            if (!w->isVisibleTo(form.get()) || !reachable || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
            // A missing interface gives an empty name and is caught by the first branch, so the
            // pointer is not null where the list's relations are read.
            const QString name = a ? a->text(QAccessible::Name).trimmed() : QString();
            const auto *combo = qobject_cast<QComboBox *>(w);
            if (name.isEmpty())
                faults << w->objectName() + QStringLiteral(": no name");
            // On Linux a list's accessible name is its value; what it is for comes apart.
            else if (combo && combo->accessibleName().isEmpty() &&
                     a->relations(QAccessible::Labelled).isEmpty())
                faults << w->objectName() + QStringLiteral(": named only by its value");
            // A scroll bar shares the name of what it scrolls; its role tells it apart.
            else if (qobject_cast<QScrollBar *>(w))
                continue;
            else if (named.contains(name))
                faults << QStringLiteral("%1 and %2 both \"%3\"").arg(named[name], w->objectName(), name);
            // Scroll bars have left the loop by now, so the name they share is not held against
            // the control they scroll.
            named.insert(name, w->objectName());
            // A list's drop-down is an object of its own, shown or not.
            if (combo &&
                QAccessible::queryAccessibleInterface(combo->view())->text(QAccessible::Name).isEmpty())
                faults << w->objectName() + QStringLiteral(": its drop-down list has no name");
        }
        // The language goes back before the verdict, because a failed QVERIFY2 returns at once and
        // would leave the next tests in another language.
        InstallLanguage(Language::English, QStringLiteral("brevimo"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void tabOrder_data()
    {
        QTest::addColumn<QString>("dialog");
        // The names in the order Tab should reach them. The walk starts at the first, and a
        // control missing from the list or added to the dialog fails the comparison.
        QTest::addColumn<QStringList>("order");
        QTest::newRow("settings") << "settings"
                                  << QStringList{"savealarmsCheckBox",   "savelogCheckBox",
                                                 "warnmeCheckBox",       "removeoldalarmsCheckBox",
                                                 "hidehintsCheckBox",    "ringlateSpinEdit",
                                                 "startatloginCheckBox", "calendarsyncButton",
                                                 "languagesComboBox"};
        // As its layout was designed: Confirm first, Reset last.
        QTest::newRow("frequency") << "frequency"
                                   << QStringList{"confirmBitBtn",   "hoursSpinEdit", "minutesSpinEdit",
                                                  "secondsSpinEdit", "daysSpinEdit",  "weeksSpinEdit",
                                                  "monthsSpinEdit",  "yearsSpinEdit", "cancelBitBtn",
                                                  "resetBitBtn"};
        QTest::newRow("about") << "about"
                               << QStringList{"ScrollBox1", "visitnorvaneBitBtn", "checkversionBitBtn"};
    }

    // The Tab key goes through the controls in the order the eye reads them.
    void tabOrder()
    {
        QFETCH(QString, dialog);
        QFETCH(QStringList, order);
        const std::unique_ptr<QDialog> form = makeDialog(dialog);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QWidget *first = form->findChild<QWidget *>(order.first());
        QVERIFY(first);
        QStringList visited{first->objectName()};
        // The focus chain is a ring through the widgets of the window, those that take no focus
        // included, so they are filtered here. The walk ends back at the first widget or once one
        // name too many is found: with three expected it stops at four, which is enough to fail.
        for (QWidget *w = first->nextInFocusChain(); w != first && visited.size() <= order.size();
             w = w->nextInFocusChain())
            if (w->isVisibleTo(form.get()) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                !w->objectName().startsWith(QLatin1String("qt_")))
                visited << w->objectName();
        QCOMPARE(visited, order);
    }

    void frequencyLabelsApart_data()
    {
        QTest::addColumn<int>("language");
        for (int language = 0; language < LanguageCount; ++language)
            QTest::addRow("%s", qPrintable(LanguageCode(Language(language)))) << language;
    }

    // Each name of the custom frequency stands clear of its field, in every language ("Εβδομάδες").
    void frequencyLabelsApart()
    {
        QFETCH(int, language);
        QVERIFY(InstallLanguage(Language(language), QStringLiteral("brevimo")) || language == 0);
        TfrequencyForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QStringList close;
        for (const char *field : {"hours", "minutes", "seconds", "days", "weeks", "months", "years"}) {
            // The object names are put together from the field: "hours" gives hoursLabel and
            // hoursSpinEdit.
            const auto *label = form.findChild<QLabel *>(QLatin1String(field) + QLatin1String("Label"));
            const auto *spin = form.findChild<QSpinBox *>(QLatin1String(field) + QLatin1String("SpinEdit"));
            // The end of the text itself, not of the label, which may be wider. A label at 20 with
            // no margin and a text 60 wide ends at 80: a field at 95 leaves 15 pixels and passes,
            // one at 88 leaves 8 and is listed.
            const int textRight = label->x() + label->contentsRect().left() +
                                  label->fontMetrics().horizontalAdvance(label->text());
            if (spin->x() - textRight < 10)
                close << QStringLiteral("%1: %2 px").arg(label->text()).arg(spin->x() - textRight);
        }
        InstallLanguage(Language::English, QStringLiteral("brevimo"));
        QVERIFY2(close.isEmpty(), qPrintable(close.join('\n')));
    }

    // The same pairs of language and dialog as for the names.
    void largeTextNotCut_data() { everyControlNamed_data(); }

    // With a 20 pt font (and, run again with QT_SCALE_FACTOR=2, doubled) every text still fits.
    void largeTextNotCut()
    {
        QFETCH(int, language);
        QFETCH(QString, dialog);
        QVERIFY(InstallLanguage(Language(language), QStringLiteral("brevimo")) || language == 0);
        const QFont before = QApplication::font();
        QFont large = before;
        large.setPointSize(20);
        // Set before the dialog is made, so sizes worked out while it is built already count with
        // the large font.
        QApplication::setFont(large);
        const std::unique_ptr<QDialog> form = makeDialog(dialog);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QStringList cut;
        // Notes a text that needs more pixels than it has. It serves for widths and heights alike,
        // so one widget can be listed twice.
        const auto check = [&cut](QWidget *w, const QString &text, int need, int has) {
            if (need > has)
                cut << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                           .arg(w->objectName(), text)
                           .arg(need)
                           .arg(has);
        };
        for (QWidget *w : form->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(form.get()) || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            const QFontMetrics fm(w->font());
            if (auto *label = qobject_cast<QLabel *>(w)) {
                // A wrapped text can go on to another line, and an empty label or one with a
                // picture has no line of text to measure.
                if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull())
                    continue;
                check(w, label->text(), fm.horizontalAdvance(label->text()), label->contentsRect().width());
                check(w, label->text(), fm.height(), label->contentsRect().height());
            } else if (auto *box = qobject_cast<QAbstractButton *>(w)) {
                // The size hint of a button counts its frame or tick box along with the text, so
                // the text's width alone would ask too little.
                check(w, box->text(), box->sizeHint().width(), box->width());
                check(w, box->text(), fm.height(), box->height());
            } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
                // The title needs 12 pixels beyond its own width: one 150 wide asks for a group
                // box of at least 162.
                check(w, group->title(), fm.horizontalAdvance(group->title()) + 12, group->width());
            } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
                // The minimum hint is worked out from the range of the field, not just from the
                // value it shows now.
                check(w, spin->text(), spin->minimumSizeHint().width(), spin->width());
            }
        }
        // Font and language go back before the verdict, which may leave the test at once.
        QApplication::setFont(before);
        InstallLanguage(Language::English, QStringLiteral("brevimo"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    }

    // --- about dialog ------------------------------------------------------

    void aboutShowsNameAndVersion()
    {
        TaboutForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("About"));
        QCOMPARE(form.findChild<QLabel *>("brevimoLabel")->text(), QStringLiteral("Brevimo"));
        QCOMPARE(form.findChild<QLabel *>("bvoversionLabel")->text(), QStringLiteral("1.1"));
        QCOMPARE(form.version(), QStringLiteral("1.1"));
        QVERIFY(!form.findChild<QLabel *>("bvoImage")->pixmap().isNull());
    }

    // The description and credits sit on a white panel taller than its box,
    // which scrolls up and down only.
    void aboutPanelScrollsOnWhite()
    {
        TaboutForm form;
        form.show();
        auto *box = form.findChild<QScrollArea *>("ScrollBox1");
        auto *panel = form.findChild<QWidget *>("aboutPanel");
        QVERIFY(box && panel);
        QCOMPARE(box->widget(), panel);
        // A maximum above zero means that the panel is taller than the view. It is polled because
        // the layout may settle only after the dialog is shown; zero across means that nothing is
        // cut off at the side.
        QTRY_VERIFY(box->verticalScrollBar()->maximum() > 0);
        QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
        // Without this flag the palette's white would be set but not painted.
        QVERIFY(panel->autoFillBackground());
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(Qt::white));
        // The last credit can be scrolled into view.
        auto *last = form.findChild<QLabel *>("drawniconsLabel");
        QVERIFY(last);
        box->ensureWidgetVisible(last);
        // The view starts at the top, so a value above zero shows that the last credit was out of
        // sight before.
        QVERIFY(box->verticalScrollBar()->value() > 0);
    }

    void creditHintsFollowTag_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("address");
        QTest::newRow("GCC") << "gccLabel" << WebConfig::gccPage();
        QTest::newRow("CMake") << "cmakeLabel" << WebConfig::cmakePage();
        QTest::newRow("Qt") << "qtLabel" << WebConfig::qtPage();
    }

    void creditHintsFollowTag()
    {
        QFETCH(QString, label);
        QFETCH(QString, address);
        TaboutForm form;
        auto *link = form.findChild<QLabel *>(label);
        QVERIFY(link);

        // With tag 0 the credits carry their address as a hint, with tag 1 none. The tag is
        // changed while the dialog is hidden and its effect is checked after the next show.
        form.setTag(0);
        form.show();
        QCOMPARE(link->toolTip(), address);
        form.hide();

        form.setTag(1);
        form.show();
        QCOMPARE(link->toolTip(), QString());
        form.hide();

        // Back to 0 on the same dialog: the hint has to return, not stay cleared.
        form.setTag(0);
        form.show();
        QCOMPARE(link->toolTip(), address);
        // Links that are not credits carry no hint.
        QCOMPARE(form.findChild<QLabel *>("visitbvoLabel")->toolTip(), QString());
    }

    void linksOpenTheirAddress_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("address");
        // The product, maker and donation addresses depend on the configured host; the three
        // credit pages are static and do not.
        const WebConfig web = webConfig();
        QTest::newRow("product page") << "visitbvoLabel" << web.productPage();
        QTest::newRow("maker site button") << "visitnorvaneBitBtn" << web.makerSite();
        QTest::newRow("donation picture") << "donateImage" << web.donatePage();
        QTest::newRow("GCC") << "gccLabel" << WebConfig::gccPage();
        QTest::newRow("CMake") << "cmakeLabel" << WebConfig::cmakePage();
        QTest::newRow("Qt") << "qtLabel" << WebConfig::qtPage();
    }

    void linksOpenTheirAddress()
    {
        QFETCH(QString, control);
        QFETCH(QString, address);
        // xdg-open counts as installed, so the first try succeeds and the record holds one entry.
        RecordingStarter starter({"xdg-open"});
        TaboutForm form;
        form.show();
        auto *w = form.findChild<QWidget *>(control);
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton);
        QCOMPARE(starter.tried.size(), 1);
        QCOMPARE(starter.tried[0].program, QStringLiteral("xdg-open"));
        // The address goes over as one single argument, with nothing before or after it.
        QCOMPARE(starter.tried[0].args, QStringList{address});
    }

    // --- browsers ----------------------------------------------------------

    void browserFallback_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QStringList>("tried");
        QTest::addColumn<bool>("opened");
        // Serves both as a full set of installed browsers and as the order in which they are
        // tried, so "only opera" has to go through the whole list.
        const QStringList all = {"xdg-open", "firefox", "konqueror", "epiphany", "opera"};
        QTest::newRow("xdg-open only, nothing else tried")
            << QStringList{"xdg-open"} << QStringList{"xdg-open"} << true;
        QTest::newRow("all installed, xdg-open wins") << all << QStringList{"xdg-open"} << true;
        QTest::newRow("only opera, four tried first") << QStringList{"opera"} << all << true;
        // The tries stop at the first browser found: konqueror is third, so opera is not reached.
        QTest::newRow("konqueror and opera")
            << QStringList{"konqueror", "opera"} << QStringList{"xdg-open", "firefox", "konqueror"} << true;
        QTest::newRow("none installed") << QStringList{} << all << false;
    }

    void browserFallback()
    {
        QFETCH(QStringList, installed);
        QFETCH(QStringList, tried);
        QFETCH(bool, opened);
        RecordingStarter starter(QSet<QString>(installed.begin(), installed.end()));
        // The blank, quotes and ampersand have to arrive unchanged in one argument, which would go
        // wrong if a shell split the line.
        const QString address = QStringLiteral("http://host.test/a path?x=\"1\"&y=2");
        QCOMPARE(OpenWebAddress(nullptr, address), opened);
        QCOMPARE(starter.triedPrograms(), tried);
        for (const auto &s : starter.tried)
            QCOMPARE(s.args, QStringList{address});
        // Taken in both cases, since cleanup expects an empty list; a failed start leaves one
        // message, a successful one none.
        const QStringList shown = Prompter::takeShown();
        if (opened) {
            QCOMPARE(shown, QStringList());
        } else {
            QCOMPARE(shown.size(), 1);
            // The message has its lines parted by carriage returns and names the host to type in,
            // not the full address asked for.
            QCOMPARE(shown[0],
                     "Browser not found\rPlease, launch it manually\rand type in " + webConfig().webHost);
        }
    }

    // The real starter, with stand-in browsers on a PATH of their own.
    void realBrowserFoundOnPath()
    {
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        const QString log = bin.filePath("opened.txt");
        QFile opera(bin.filePath("opera"));
        QVERIFY(opera.open(QIODevice::WriteOnly));
        // The script writes the number of its arguments and the first of them to a temporary file,
        // then renames it, so the log is complete as soon as it exists. mv is called by its full
        // path because the PATH the script gets holds only this directory.
        opera.write("#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > \"" + log.toUtf8() + ".tmp\"\n/bin/mv \"" +
                    log.toUtf8() + ".tmp\" \"" + log.toUtf8() + "\"\n");
        opera.close();
        opera.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8());
        const QString address = QStringLiteral("http://host.test/page?a=1&b=\"two words\"");
        const bool opened = OpenWebAddress(nullptr, address);
        // Put back before the check, which may leave the test, so later tests find their programs.
        qputenv("PATH", oldPath);
        QVERIFY(opened);
        // The browser runs as a process of its own, so its log can appear after the call has
        // returned.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(log), 20000);
        QFile out(log);
        QVERIFY(out.open(QIODevice::ReadOnly));
        // The leading 1 shows that the address, with its blank and quotes, came as one argument.
        QCOMPARE(QString::fromUtf8(out.readAll()), "1|" + address + "\n");

        // With the script gone the PATH leads to no browser: the call has to return false and show
        // one message, taken below.
        QFile::remove(opera.fileName());
        qputenv("PATH", bin.path().toUtf8());
        const bool none = OpenWebAddress(nullptr, address);
        qputenv("PATH", oldPath);
        QVERIFY(!none);
        QCOMPARE(Prompter::takeShown().size(), 1);
    }

    void noBrowserClickShowsOneMessage()
    {
        // With nothing named, no browser counts as installed. One click then tries the five of
        // them but shows a single message, not one for each failure.
        RecordingStarter starter;
        TaboutForm form;
        form.show();
        QTest::mouseClick(form.findChild<QLabel *>("qtLabel"), Qt::LeftButton);
        QCOMPARE(Prompter::takeShown().size(), 1);
        QCOMPARE(starter.tried.size(), 5);
    }

    void webHostOverride_data()
    {
        // The value put in the environment and the host expected from it. A value that is no plain
        // host name gives the built-in host.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("host");
        QTest::newRow("plain host") << "example.net"
                                    << "example.net";
        QTest::newRow("numeric address") << "127.0.0.1"
                                         << "127.0.0.1";
        // A leading dash could be read as an option by the program started, so such a value is not
        // used.
        QTest::newRow("option-like value ignored") << "--new-window"
                                                   << "brevimo.example.org";
        QTest::newRow("path in host ignored") << "evil.test/x"
                                              << "brevimo.example.org";
        QTest::newRow("blank ignored") << "a b"
                                       << "brevimo.example.org";
        QTest::newRow("empty ignored") << ""
                                       << "brevimo.example.org";
    }

    void webHostOverride()
    {
        QFETCH(QString, value);
        QFETCH(QString, host);
        // Set before webConfig() reads it; cleanup removes it again after each row.
        qputenv("BREVIMO_WEB_HOST", value.toUtf8());
        const WebConfig web = webConfig();
        QCOMPARE(web.webHost, host);
        // The one variable governs both the host for pages and the host for the version check.
        QCOMPARE(web.versionHost, host);
        QCOMPARE(web.makerSite(), "http://" + host + "/");
        QCOMPARE(web.downloadPage(),
                 "http://" + host + "/VoravuvEvazi/RuzazoreDavavez.php?page=DiverodUdadidud");
    }
};

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
