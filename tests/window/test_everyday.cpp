// Everyday use of the main window: what a user reaches with the mouse and the
// keyboard stays reachable, and nothing is changed or lost unasked.
#include "support/recordingstarter.h"
#include "widgets/prompter.h"
#include "window/mainform.h"
#include "windowfixture.h"

#include "domain/calendar.h"
#include "domain/clock.h"
#include "domain/datetimetext.h"
#include "store/alarmsfile.h"
#include "store/settingsfile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include <memory>

namespace
{

// Left-out time parts are zero, so a bare date means midnight at its start.
Moment at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return EncodeMoment(y, mo, d, h, mi, s);
}

// "Now" for every test: 15 March 2024, 12:00:00.
const Moment Now = at(2024, 3, 15, 12);
// A Moment counts in days, so a second is one part in 86,400.
const Moment OneSecond = 1.0 / 86400.0;

// The values double as indexes of frequencyComboBox, which is how pastStartAsksBeforeSaving uses
// them.
enum Repetition { Once = 0, Day = 2 };

// A daily alarm gets its next ring one day after its start, any other the start itself. It rings
// for 30 seconds, which infoShowsThreeLines relies on for the end time.
TAlarm alarm(const QString &title, Moment start, int repetition = Once, bool active = true)
{
    return TAlarm({.title = title,
                   .soundString = QStringLiteral("Gong"),
                   .dateStart = start,
                   .active = active,
                   .sound = 9,
                   .effect = 0,
                   .nextDateTime = repetition == Day ? AddDays(start, 1) : start,
                   .frequencyComboBoxIndex = repetition,
                   .alarmDuration = 30,
                   .fadingDuration = 1000,
                   .comment = QStringLiteral("Note:"),
                   .customFrequency = TCustomFrequency{},
                   .dayNumber = quint16(DecodeMoment(start).day)});
}

} // namespace

// Each test writes the alarms file, and where it matters the settings file, before the window is
// built, because the window reads them as it starts. After that it acts through clicks and keys
// and compares the list, the log and the collected boxes.
class TestEveryday : public QObject, private WindowFixture
{
    Q_OBJECT

    std::unique_ptr<RecordingStarter> starter;

    // Settings a test wrote earlier win: the argument is used only when the folder has no settings
    // file yet.
    void open(const Settings &settings = quietSettings())
    {
        if (!QFile::exists(appDir() + QLatin1String(SettingsFileName)))
            writeSettings(settings);
        form = std::make_unique<TMainForm>(appDir());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Drops the boxes of the start, so a later takeShown holds only what the test itself
        // caused. Tests about those first boxes therefore build the form themselves.
        Prompter::takeShown();
    }
    // The keyboard reaches the window only while it is the active one.
    void activate()
    {
        // The first call sets Qt's own idea of the active window, the second asks the window
        // system; the wait is needed because that answer comes later.
        QApplication::setActiveWindow(form.get());
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    template <typename T> T *get(const char *name) const
    {
        T *w = form->findChild<T *>(QLatin1String(name));
        // QVERIFY2 leaves its function with a plain return, which does not compile where a pointer
        // is returned. The lambda gives it a void function to leave; the failure is recorded and
        // get still returns w, null in that case.
        [&] { QVERIFY2(w, name); }();
        return w;
    }
    QPushButton *button(const char *name) const { return get<QPushButton>(name); }
    QLineEdit *titleEdit() const { return get<QLineEdit>("titleEdit"); }
    QWidget *editorPanel() const { return get<QGroupBox>("editalarmGroupBox"); }
    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Both signs are needed: the window widened to its open size and the panel visible in it.
    bool editorShown() const { return form->width() == TMainForm::OpenWidth && editorPanel()->isVisible(); }
    // Gives titles instead of row numbers, since a row number means another alarm after a removal
    // or a sort.
    QStringList selectedTitles() const
    {
        QStringList out;
        for (int row : AlarmRows::selected(list()))
            out << cell(row, 0);
        return out;
    }

private slots:
    // The starter comes after setUp because it is built from appDir(); cleanup takes the two down
    // in the reverse order.
    void init()
    {
        setUp(Now);
        starter =
            std::make_unique<RecordingStarter>(QSet<QString>{appDir() + QStringLiteral("Alarm/BVOalarm")});
    }
    void cleanup()
    {
        starter.reset();
        tearDown();
    }

    // Qt moves the selection to the next row after a removal; a second press
    // of Remove (or a double click on it) must find nothing to remove.
    void removeLeavesNothingSelected_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Remove pressed twice") << QStringLiteral("twice");
        QTest::newRow("Remove clicked twice at once") << QStringLiteral("double");
    }
    void removeLeavesNothingSelected()
    {
        QFETCH(QString, how);
        writeAlarms({alarm("a", at(2024, 4, 1)), alarm("b", at(2024, 4, 2)), alarm("c", at(2024, 4, 3))});
        open();
        select("a");
        // This branch looks at the selection between the presses, the other one does not, so a
        // selection that is cleared late would show up there.
        if (how == QLatin1String("twice")) {
            click("ButtonRemove");
            QCOMPARE(selectedTitles(), QStringList());
            click("ButtonRemove");
        } else {
            // Two clicks in a row, with nothing looked at between them.
            QTest::mouseClick(button("ButtonRemove"), Qt::LeftButton);
            QTest::mouseClick(button("ButtonRemove"), Qt::LeftButton);
        }
        // Just one alarm is gone. Had the selection slipped to b, the second press would have
        // taken it as well.
        QCOMPARE(alarmTitles(), (QStringList{"b", "c"}));
        QCOMPARE(selectedTitles(), QStringList());
        // With no alarm selected there is nothing to modify, so the button has to be off.
        QVERIFY(!button("ButtonModify")->isEnabled());
    }

    void purgeLeavesNothingSelected()
    {
        // Only "old" starts before 15 March, the tests' present, and it does not repeat, so it is
        // the one to be purged.
        writeAlarms(
            {alarm("old", at(2024, 3, 1)), alarm("next", at(2024, 4, 2)), alarm("later", at(2024, 4, 3))});
        Settings s = quietSettings();
        s.RemoveOldAlarms = true;
        // Must come before open, which keeps an existing settings file and would otherwise write
        // the quiet settings.
        writeSettings(s);
        open();
        QCOMPARE(alarmTitles(), (QStringList{"next", "later"}));
        QCOMPARE(selectedTitles(), QStringList());
        // If the purge had left a neighbour selected, this press would delete it.
        click("ButtonRemove");
        QCOMPARE(alarmTitles(), (QStringList{"next", "later"}));
    }

    // With the editor closed, its fields are out of the keyboard's way.
    void closedEditorTakesNoKeys()
    {
        writeAlarms({alarm("dentist", at(2024, 4, 1, 8)), alarm("gym", at(2024, 4, 2, 8))});
        open();
        activate();
        select("dentist");
        list()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list()));
        // Every Tab goes to the widget that has the focus at that moment, so the walk follows the
        // real tab order, and no stop on it may lie inside the editor.
        for (int i = 0; i < 30; ++i) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            QVERIFY2(!editorPanel()->isAncestorOf(focus), qPrintable(focus->objectName()));
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        // Even reached directly, the hidden title field saves nothing.
        QTest::keyClicks(titleEdit(), QStringLiteral("renamed"));
        QTest::keyClick(titleEdit(), Qt::Key_Return);
        QCOMPARE(alarmTitles(), (QStringList{"dentist", "gym"}));
        // The list alone could hide a needless save; this file in the folder would give it away.
        QVERIFY(!QFile::exists(appDir() + kAlarmsTempFileName));

        // Opened, the editor takes the keys again.
        click("ButtonModify");
        QVERIFY(editorShown());
        // The focus may arrive through the event loop, hence the retrying comparison.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(titleEdit()));
        click("ButtonCancel");
        QVERIFY(!editorPanel()->isVisible());
    }

    // A box opened by the first showing runs an event loop; a show event
    // arriving inside it must not read the settings and open a box again.
    void showingInsideItsOwnBoxReadsSettingsOnce()
    {
        writeAlarms({alarm("a", at(2024, 4, 1))});
        {
            QFile f(appDir() + QLatin1String(SettingsFileName));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Text that does not parse makes the start report the settings file in a box, which
            // the test needs to get inside the first showing.
            f.write("<not xml");
        }
        // A collected text would run no event loop, so a real box is needed; testing is switched
        // on again as soon as the window is up.
        Prompter::setTesting(false);
        form = std::make_unique<TMainForm>(appDir());
        QSet<QWidget *> boxes;
        bool shownAgain = false;
        QTimer answer;
        // Ticks inside the box's loop. The first tick that finds the box sends the second show
        // event and leaves the box open; a later tick closes it. A box opened by that second event
        // would be the active one by then and would enter the set as another pointer.
        connect(&answer, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            boxes.insert(box);
            if (!shownAgain) {
                shownAgain = true;
                // Sent straight to the form, so it gets a show event without being hidden first.
                QShowEvent again;
                QCoreApplication::sendEvent(form.get(), &again);
                return;
            }
            box->done(QMessageBox::Ok);
        });
        answer.start(20);
        // Returns only when the box is closed, because the box is run from within the showing.
        form->show();
        answer.stop();
        Prompter::setTesting(true);
        QVERIFY(shownAgain);
        // One box and one log line together say that the settings were read a single time.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(form->logLines().filter(QStringLiteral("Unable to open settings file")).size(), 1);
    }

    // A ring rebuilds the list; the entry being typed keeps the keyboard.
    void ringWhileEditingKeepsTheKeyboard_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::newRow("adding") << true;
        QTest::newRow("changing") << false;
    }
    void ringWhileEditingKeepsTheKeyboard()
    {
        QFETCH(bool, adding);
        // The first alarm falls due one second after Now, so it stays quiet while the editor is
        // opened. "another" begins with the letter typed later, so the list would jump to it if
        // the key went there.
        writeAlarms({alarm("rings now", Now + OneSecond, Day), alarm("other", at(2024, 4, 1, 8)),
                     alarm("another", at(2024, 4, 2, 8))});
        open();
        activate();
        select("other");
        click(adding ? "ButtonAdd" : "ButtonModify");
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(titleEdit()));
        QTest::keyClicks(titleEdit(), QStringLiteral("x"));
        // Kept for later: it is "x" together with whatever the field held when the editor opened.
        const QString typed = titleEdit()->text();

        // Moves the clock onto the alarm's start, and the direct call to the timer's handler saves
        // waiting for a real tick.
        Clock::setSource([] { return Now + OneSecond; });
        form->launchalarmTimerTimer();
        // Proves that the alarm did ring; otherwise the focus checks below would show nothing.
        QCOMPARE(starter->tried.size(), 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(titleEdit()));
        // While adding, the list is locked; while changing, it stays usable, and there a stolen
        // focus would do harm.
        QCOMPARE(list()->isEnabled(), !adding);
        // The next letter goes on the title, not to the list's type-ahead.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
        QCOMPARE(titleEdit()->text(), typed + QLatin1Char('a'));
        // The rebuilt list has to select the same alarm again, not the row number it used to have.
        QCOMPARE(selectedTitles(), QStringList{"other"});
    }

    void timeFieldsShowTwoDigits()
    {
        // All three parts are single digits, so a missing zero shows in each field.
        writeAlarms({alarm("early", at(2024, 4, 1, 9, 8, 7))});
        open();
        select("early");
        click("ButtonModify");
        QCOMPARE(get<QSpinBox>("alarmhoursSpinEdit")->text(), QStringLiteral("09"));
        QCOMPARE(get<QSpinBox>("alarmminutesSpinEdit")->text(), QStringLiteral("08"));
        QCOMPARE(get<QSpinBox>("alarmsecondsSpinEdit")->text(), QStringLiteral("07"));
        QCOMPARE(get<QSpinBox>("alarmhoursSpinEdit")->value(), 9);
        // Typed with or without the leading zero.
        QSpinBox *minutes = get<QSpinBox>("alarmminutesSpinEdit");
        // Selects the old "08" so that the typed digit replaces it.
        minutes->selectAll();
        QTest::keyClicks(minutes, QStringLiteral("5"));
        // Return commits the typed text, after which the box rewrites 5 in its own form as "05".
        QTest::keyClick(minutes, Qt::Key_Return);
        QCOMPARE(minutes->value(), 5);
        QCOMPARE(minutes->text(), QStringLiteral("05"));
    }

    void infoShowsThreeLines()
    {
        writeAlarms({alarm("x", at(2024, 4, 1, 8))});
        open();
        select("x");
        auto *menu = form->findChild<QMenu *>(QStringLiteral("listviewPopupMenu"));
        // Filling the caption hangs on this signal; emitting it avoids opening a popup, which
        // would block or grab the mouse.
        emit menu->aboutToShow();
        auto *caption = form->findChild<QLabel *>(QStringLiteral("captioninfoLabel"));
        QVERIFY2(caption, "the caption shows in a label of its own");
        // The end is the start plus the 30 seconds set by alarm(). A one-time alarm has no ring
        // after its start, so the last line says "No Date".
        QCOMPARE(caption->text().split(QLatin1Char('\n')),
                 (QStringList{"Alarm is: 1-4-24 08:00:00", "Ends at: 1-4-24 08:00:30", "Next  is: No Date"}));
    }

    void cutTitleShowsWholeInAHint_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("hint");
        QTest::newRow("short title: no title hint") << QStringLiteral("Gym") << false;
        QTest::newRow("long title: whole in the hint")
            << QStringLiteral("Call the plumber about the kitchen tap <b>before</b> the weekend") << true;
    }
    void cutTitleShowsWholeInAHint()
    {
        QFETCH(QString, title);
        QFETCH(bool, hint);
        writeAlarms({alarm(title, at(2024, 4, 1, 8))});
        open();
        // A hint left from the row before would pass for this one's, so it has to be gone before
        // the event is sent.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        const QRect cell = AlarmRows::rect(list(), 0);
        // Five pixels into the title column, at the height of the first row, so the event lands on
        // the title and not on another cell.
        const QPoint pos(list()->header()->sectionPosition(0) + 5, cell.center().y());
        // Item views receive their help events through the viewport, so the position is in its
        // coordinates.
        QHelpEvent help(QEvent::ToolTip, pos, list()->viewport()->mapToGlobal(pos));
        QCoreApplication::sendEvent(list()->viewport(), &help);
        // Some other hint may appear over a short title; what matters is that it does not repeat
        // the title.
        if (!hint) {
            QVERIFY(!QToolTip::text().contains(title));
            return;
        }
        QTRY_VERIFY(QToolTip::isVisible());
        // Plain text: the markup in the title shows as typed.
        QVERIFY2(QToolTip::text().contains(QStringLiteral("&lt;b&gt;before")), qPrintable(QToolTip::text()));
        QVERIFY(QToolTip::text().contains(QStringLiteral("kitchen tap")));
        QToolTip::hideText();
    }

    void dateColumnKeepsItsWidthBesideAScrollBar()
    {
        AlarmList many;
        // Forty rows overflow the list and bring up the scroll bar. Day, month, hour and minute
        // have two digits each, which gives the longest form of the date.
        for (int i = 0; i < 40; ++i)
            many << alarm(QStringLiteral("alarm %1").arg(i), at(2024, 12, 28, 23, 59, i));
        writeAlarms(many);
        open();
        QTRY_VERIFY(list()->verticalScrollBar()->isVisible());
        // Every cell's text fits its column.
        for (int column : {1, 2}) {
            // The widest size hint in the column, over all rows and not just those on screen.
            int needed = 0;
            for (int row = 0; row < AlarmRows::count(list()); ++row)
                needed = qMax(needed, list()->sizeHintForIndex(list()->model()->index(row, column)).width());
            QVERIFY2(list()->columnWidth(column) >= needed, qPrintable(QStringLiteral("column %1: %2 < %3")
                                                                           .arg(column)
                                                                           .arg(list()->columnWidth(column))
                                                                           .arg(needed)));
        }
        // The viewport is narrower by the scroll bar, so the three columns together must still
        // fit, or the last one would be pushed out of sight.
        const int used = list()->columnWidth(0) + list()->columnWidth(1) + list()->columnWidth(2);
        QVERIFY2(used <= list()->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(used).arg(list()->viewport()->width())));
    }

    void sortedColumnShowsTheIndicator_data()
    {
        // Header sections to click, in order. A second click on the same section turns the order
        // round; {0, 2} checks that a new column starts ascending again.
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<int>("section");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::newRow("title A to Z") << QList<int>{0} << 0 << Qt::AscendingOrder;
        QTest::newRow("title Z to A") << QList<int>{0, 0} << 0 << Qt::DescendingOrder;
        QTest::newRow("activated") << QList<int>{1} << 1 << Qt::AscendingOrder;
        QTest::newRow("date first") << QList<int>{2} << 2 << Qt::AscendingOrder;
        QTest::newRow("date last") << QList<int>{2, 2} << 2 << Qt::DescendingOrder;
        QTest::newRow("title, then date") << QList<int>{0, 2} << 2 << Qt::AscendingOrder;
    }
    void sortedColumnShowsTheIndicator()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(int, section);
        QFETCH(Qt::SortOrder, order);
        writeAlarms({alarm("b", at(2024, 4, 2)), alarm("a", at(2024, 4, 1))});
        open();
        QHeaderView *header = list()->header();
        for (const int c : clicks) {
            // The middle of the section, away from the edges, where a press would begin a resize.
            const QPoint pos(header->sectionViewportPosition(c) + header->sectionSize(c) / 2,
                             header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, pos);
        }
        QVERIFY(header->isSortIndicatorShown());
        QCOMPARE(header->sortIndicatorSection(), section);
        QCOMPARE(header->sortIndicatorOrder(), order);
        form->findChild<QAction *>(QStringLiteral("nowayMenuItem"))->trigger();
        // Section -1 is Qt's value for no sorted column, so the arrow goes once the list has no
        // sort order.
        QCOMPARE(header->sortIndicatorSection(), -1);
    }

    void keysDoWhatTheButtonsDo()
    {
        writeAlarms({alarm("dentist", at(2024, 4, 1, 8)), alarm("gym", at(2024, 4, 2, 8))});
        open();
        activate();
        // Return acts on the selected row, so the selection and the focus both have to be on the
        // list first.
        select("dentist");
        list()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list()));

        // Enter on a row opens it for a change.
        QTest::keyClick(list(), Qt::Key_Return);
        QVERIFY(editorShown());
        QCOMPARE(titleEdit()->text(), QStringLiteral("dentist"));
        // Escape leaves it without storing.
        QTest::keyClicks(titleEdit(), QStringLiteral(" moved"));
        QTest::keyClick(titleEdit(), Qt::Key_Escape);
        QVERIFY(!editorShown());
        QCOMPARE(alarmTitles(), (QStringList{"dentist", "gym"}));

        // Delete removes the selected alarm, as Remove does.
        select("gym");
        // Delete counts only while the list has the keyboard; in a text field it would erase a
        // character.
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Delete);
        QCOMPARE(alarmTitles(), QStringList{"dentist"});
        QVERIFY(form->logLines().last().contains(QStringLiteral("Deleted alarm \"gym\"")));
        // Nothing selected: Delete does nothing more.
        QTest::keyClick(list(), Qt::Key_Delete);
        QCOMPARE(alarmTitles(), QStringList{"dentist"});
    }

    // Alt and a letter of its own for every button.
    void buttonsHaveMnemonics()
    {
        open();
        QSet<QChar> keys;
        for (const char *name : {"ButtonAdd", "ButtonRemove", "ButtonModify", "ButtonTest", "ButtonSave",
                                 "ButtonCancel", "ButtonSettings", "ButtonAbout"}) {
            const QString text = button(name)->text();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            // The ampersand marks the letter, so it has to be there and something has to follow
            // it.
            QVERIFY2(amp >= 0 && amp + 1 < text.size(), name);
            // Alt with a letter ignores case, so S and s would clash and are compared as one.
            const QChar key = text.at(amp + 1).toLower();
            QVERIFY2(!keys.contains(key), name);
            keys.insert(key);
        }
    }

    // A one-time alarm switched on with its start already passed never rings:
    // the user is asked before it is stored.
    void pastStartAsksBeforeSaving_data()
    {
        // Now is noon on 15 March, so hour 9 has passed and hour 13 is still to come. The rows
        // that expect no question queue No as the answer: if one were asked after all, the alarm
        // would also stay unsaved.
        QTest::addColumn<bool>("adding");
        QTest::addColumn<int>("repetition");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("saved");
        QTest::newRow("new, passed, Yes: saved")
            << true << int(Once) << true << 9 << int(QMessageBox::Yes) << true << true;
        QTest::newRow("new, passed, No: back to the editor")
            << true << int(Once) << true << 9 << int(QMessageBox::No) << true << false;
        // Cancel stands for closing the box, and must count as No: anything but a clear Yes keeps
        // the alarm out.
        QTest::newRow("new, passed, box closed: back to the editor")
            << true << int(Once) << true << 9 << int(QMessageBox::Cancel) << true << false;
        QTest::newRow("changed, passed, Yes: saved")
            << false << int(Once) << true << 9 << int(QMessageBox::Yes) << true << true;
        QTest::newRow("changed, passed, No: back to the editor")
            << false << int(Once) << true << 9 << int(QMessageBox::No) << true << false;
        QTest::newRow("passed but switched off: no question")
            << true << int(Once) << false << 9 << int(QMessageBox::No) << false << true;
        // A daily alarm whose start has passed still rings on the following days, so there is
        // nothing to warn about.
        QTest::newRow("passed daily alarm: no question")
            << true << int(Day) << true << 9 << int(QMessageBox::No) << false << true;
        QTest::newRow("later today: no question")
            << true << int(Once) << true << 13 << int(QMessageBox::No) << false << true;
    }
    void pastStartAsksBeforeSaving()
    {
        QFETCH(bool, adding);
        QFETCH(int, repetition);
        QFETCH(bool, active);
        QFETCH(int, hour);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, saved);
        writeAlarms({alarm("existing", at(2024, 4, 1, 8))});
        open();
        if (adding) {
            click("ButtonAdd");
        } else {
            select("existing");
            click("ButtonModify");
        }
        // The same new title in both modes, so finding "entry" in the list means saved, whether
        // added or renamed.
        titleEdit()->setText(QStringLiteral("entry"));
        get<QSpinBox>("alarmhoursSpinEdit")->setValue(hour);
        // The tests' own today, so the hour alone decides between passed and still to come.
        get<QDateEdit>("alarmDateEdit")->setDate(QDate(2024, 3, 15));
        get<QComboBox>("frequencyComboBox")->setCurrentIndex(repetition);
        get<QCheckBox>("activatedCheckBox")->setChecked(active);
        Prompter::takeShown();
        // Queued before the click, because the question is put and answered while the click is
        // handled.
        Prompter::queueAnswer(QMessageBox::StandardButton(answer));
        click("ButtonSave");
        const QStringList shown = Prompter::takeShown();
        QCOMPARE(
            shown.contains(QStringLiteral("This alarm's time has passed: it will not ring. Save it anyway?")),
            asked);
        QCOMPARE(alarmTitles().contains(QStringLiteral("entry")), saved);
        // A save closes the editor; a refusal keeps it open, so that the time can be corrected.
        QCOMPARE(editorShown(), !saved);
        // Looks at the stored start as well: hour 9 must read "15-3-24 09:00:00", so saving anyway
        // does not shift the time.
        if (saved)
            QCOMPARE(DateTimeToText(find("entry").DateStart()),
                     QStringLiteral("15-3-24 %1:00:00").arg(hour, 2, 10, QLatin1Char('0')));
    }

    // Boxes at start: a file that is simply not there yet is no failure in
    // a new folder; one that is there and cannot be read still gets its box.
    // A missing settings file is never one: its defaults are all it means
    // (the command line writes alarms into a folder and no settings).
    void boxesAtStart_data()
    {
        QTest::addColumn<QString>("alarmsFile");
        QTest::addColumn<QString>("settingsFile");
        QTest::addColumn<int>("boxes");
        QTest::newRow("new folder") << "none"
                                    << "none" << 0;
        QTest::newRow("both files good") << "good"
                                         << "good" << 0;
        QTest::newRow("alarms file damaged, no settings file") << "damaged"
                                                               << "none" << 1;
        // Two boxes: one for the unreadable settings and one for the alarms file, since a settings
        // file, even a damaged one, means the folder is not new.
        QTest::newRow("settings file damaged, no alarms file") << "none"
                                                               << "damaged" << 2;
        // The same missing alarms file as in a new folder, but here the settings beside it make it
        // a loss worth a box.
        QTest::newRow("alarms file lost beside settings") << "none"
                                                          << "good" << 1;
        QTest::newRow("no settings file beside alarms") << "good"
                                                        << "none" << 0;
    }
    void boxesAtStart()
    {
        QFETCH(QString, alarmsFile);
        QFETCH(QString, settingsFile);
        QFETCH(int, boxes);
        // Creates the file with text that is not XML, so it exists and opens but cannot be parsed.
        const auto damage = [this](const QString &name) {
            QFile f(appDir() + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<not xml");
        };
        if (alarmsFile == QLatin1String("good"))
            writeAlarms({alarm("a", at(2024, 4, 1))});
        else if (alarmsFile == QLatin1String("damaged"))
            damage(kAlarmsFileName);
        if (settingsFile == QLatin1String("good"))
            writeSettings(quietSettings());
        else if (settingsFile == QLatin1String("damaged"))
            damage(QLatin1String(SettingsFileName));
        // Not done through open(), which would write the missing settings file and throw away the
        // very boxes counted here.
        form = std::make_unique<TMainForm>(appDir());
        form->show();
        QCOMPARE(Prompter::takeShown().size(), boxes);
        // The log tells the same story either way.
        const QStringList log = form->logLines();
        // The log notes a missing file just as a damaged one, even in the new folder where no box
        // appears.
        QCOMPARE(log.contains(QStringLiteral("° Unable to open saves file")),
                 alarmsFile != QLatin1String("good"));
        QCOMPARE(log.contains(QStringLiteral("° Unable to open settings file")),
                 settingsFile != QLatin1String("good"));
    }

private:
    // The first alarm with this title wins, so a test has to use titles that differ.
    const TAlarm &find(const char *title) const
    {
        for (const TAlarm &a : form->alarms())
            if (a.Title() == QLatin1String(title))
                return a;
        // Static, so the returned reference stays valid after the call. An unknown title gives
        // this blank alarm, and the comparison then fails with a readable value.
        static const TAlarm none;
        return none;
    }
};

// Starts a full QApplication, which the windows, focus and hints used here depend on.
QTEST_MAIN(TestEveryday)
#include "test_everyday.moc"
