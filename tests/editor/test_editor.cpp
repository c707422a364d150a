/*
 * Drives the main window's alarm editor with simulated clicks and keys, then checks the outcome in
 * the form's alarm list, the list rows, the log, the working copy on disk and the messages shown.
 * A test first writes the settings and alarms it needs, then calls open(), which builds the form
 * and its custom frequency dialog. Answers, file names and actions for modal dialogs have to be
 * queued before the click that raises them, since that click does not return until the dialog is
 * left. The clock is fixed at Now, so expected dates are plain sums from Friday 15 March 2024.
 */
#include "support/recordingstarter.h"
#include "support/windowfixture.h"
#include "widgets/prompter.h"
#include "window/application.h"
#include "window/editorplacement.h"
#include "window/mainform.h"

#include "dialogs/frequencyform.h"
#include "domain/calendar.h"
#include "domain/clock.h"
#include "domain/datetimetext.h"
#include "domain/textlimits.h"
#include "processstarter.h"
#include "store/alarmsfile.h"
#include "store/settingsfile.h"

#include "soundvocabulary.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include <functional>
#include <memory>

namespace
{

// Left-out time parts are zero, so at(2024, 4, 1) is midnight at the start of that day.
Moment at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return EncodeMoment(y, mo, d, h, mi, s);
}

// "Now" for every test: Friday 15 March 2024, 12:00:00.
const Moment Now = at(2024, 3, 15, 12);

// The values of these three enums are positions in the editor's lists: tests pass them to choose()
// and setCurrentIndex() and compare them with currentIndex(). Reordering the items of a list
// therefore needs the same change here.
enum Repetition { Once = 0, Hour = 1, Day = 2, Week = 3, Month = 4, Year = 5, Custom = 6 };
enum Sound { NoSound = 0, Ape = 1, BirdsChirp = 2, Gong = 9, FromFile = 12 };
enum Effect { NoEffect = 0, RedAlert = 1, Fade = 2 };

// Arguments run from the largest unit to the smallest, so period(0, 0, 1, 3) is one week and three
// days, ten days in all.
TCustomFrequency period(int years, int months, int weeks, int days, int hours = 0, int minutes = 0,
                        int seconds = 0)
{
    return TCustomFrequency{years, months, weeks, days, hours, minutes, seconds};
}

// A next of 0 stands for "not given" and falls back to start, which suits a one-time alarm. The
// day number is taken from start and not from next, so a monthly alarm from 31 May keeps 31 even
// when its next moment is 30 June.
TAlarm alarm(const QString &title, Moment start, int repetition = Once, const TCustomFrequency &custom = {},
             Moment next = 0)
{
    return TAlarm({.title = title,
                   .soundString = QStringLiteral("Gong"),
                   .dateStart = start,
                   .active = true,
                   .sound = Gong,
                   .effect = NoEffect,
                   .nextDateTime = next ? next : start,
                   .frequencyComboBoxIndex = repetition,
                   .alarmDuration = 30,
                   .fadingDuration = 1000,
                   .comment = QStringLiteral("Note:"),
                   .customFrequency = custom,
                   .dayNumber = quint16(DecodeMoment(start).day)});
}

} // namespace

// Each slot ending in _data supplies the rows for the slot of the same name without the ending,
// and QtTest runs init() and cleanup() around each row. No form, dialog or starter is carried from
// one row to the next.
class TestEditor : public QObject, private WindowFixture
{
    Q_OBJECT

    TfrequencyForm *dialog = nullptr;
    // Records the programs the form tries to start, with their arguments, so tests can check a
    // launch through its tried list.
    std::unique_ptr<RecordingStarter> starter;

    // Call it after writing settings and alarms, because the form is built from the folder here
    // and later writes would come too late for it.
    void open()
    {
        // Settings a test has already written are kept; the quiet ones are only the default for
        // tests that have no wish of their own.
        if (!QFile::exists(appDir() + QLatin1String(SettingsFileName)))
            writeSettings(quietSettings());
        // The dialog needs the form as its parent, so the form comes first, and the dialog is
        // handed over before the window is shown and used.
        form = std::make_unique<TMainForm>(appDir());
        dialog = new TfrequencyForm(form.get());
        form->setFrequencyForm(dialog);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Drops the messages shown while starting, so that a later takeShown() returns just those
        // the test itself caused.
        Prompter::takeShown();
    }

    // Finds a control by its object name and its type; a control of another type under the same
    // name counts as not found.
    template <typename T> T *get(const char *name) const
    {
        T *w = form->findChild<T *>(QLatin1String(name));
        // QVERIFY2 leaves the enclosing function with a bare return, which does not compile in a
        // function that returns a value. Inside the lambda it records the failure and leaves just
        // the lambda, so get() still goes on to return w, null included.
        [&] { QVERIFY2(w, name); }();
        return w;
    }
    QPushButton *button(const char *name) const { return get<QPushButton>(name); }
    QComboBox *combo(const char *name) const { return get<QComboBox>(name); }
    QSpinBox *spin(const char *name) const { return get<QSpinBox>(name); }
    QLabel *label(const char *name) const { return get<QLabel>(name); }
    QLineEdit *edit(const char *name) const { return get<QLineEdit>(name); }
    QTreeView *list() const { return get<QTreeView>("alarmsListView"); }
    QDateEdit *dateEdit() const { return get<QDateEdit>("alarmDateEdit"); }

    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    void clickLabel(const char *name) { QTest::mouseClick(label(name), Qt::LeftButton); }
    // Picks an item the way the user does, so the list's own handler runs.
    void choose(const char *name, int index)
    {
        // Arrow keys change the list one item at a time, and each step runs its handler. That
        // matters for items such as "From file..." and "Custom...", which open a dialog as soon as
        // they become current.
        QComboBox *c = combo(name);
        c->setFocus();
        // Home and End jump straight there, without passing the items between.
        if (index == 0 && c->currentIndex() != 0) {
            QTest::keyClick(c, Qt::Key_Home);
            return;
        }
        // The last item is reached in one jump: from None to "From file..." no built-in sound is
        // chosen on the way.
        if (index == c->count() - 1 && c->currentIndex() != index) {
            QTest::keyClick(c, Qt::Key_End);
            return;
        }
        // At most one of the two loops runs. Going from Day (2) to Week (3) is one Down; when the
        // index is already current, no key is sent and no handler runs.
        while (c->currentIndex() < index)
            QTest::keyClick(c, Qt::Key_Down);
        while (c->currentIndex() > index)
            QTest::keyClick(c, Qt::Key_Up);
    }
    void typeTitle(const QString &text)
    {
        // Clearing first makes the typed text the whole title, also when an alarm's title was
        // loaded. The keys go in one by one, so the field's limits and handlers apply as they do
        // for a user.
        edit("titleEdit")->clear();
        QTest::keyClicks(edit("titleEdit"), text);
    }
    void doubleClickRow(const QString &title)
    {
        // The row is looked up by title at the time of the click, since sorting may have moved it.
        // If it is missing, the check ends this helper but not the test that called it.
        const int row = AlarmRows::find(list(), title);
        QVERIFY2(row >= 0, qPrintable(title));
        const QPoint pos = AlarmRows::rect(list(), row).center();
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, pos);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, pos);
    }
    // Titles are compared exactly, so "tea" does not find "Tea". The result is null when no alarm
    // has the title.
    const TAlarm *find(const QString &title) const
    {
        for (const TAlarm &a : form->alarms())
            if (a.Title() == title)
                return &a;
        return nullptr;
    }
    // The window has one width with the editor and another without it, and that width is what
    // tells the two states apart here.
    bool editorOpen() const { return form->width() == TMainForm::OpenWidth; }

    // Runs `act` on the custom frequency dialog once it is showing, modally.
    void onDialog(std::function<void(TfrequencyForm *)> act)
    {
        // A modal dialog runs its own event loop inside the call that opens it, so code after that
        // call would come too late to touch the dialog. A timer keeps firing in that inner loop,
        // which is why it has to be started before the dialog is opened.
        auto *poll = new QTimer(form.get());
        poll->setInterval(5);
        // The form is both the timer's parent and the context of the connection, so if the dialog
        // never appears, both end with the form. The lambda copies act because it runs after
        // onDialog() has returned.
        connect(poll, &QTimer::timeout, form.get(), [this, poll, act] {
            // Being visible is not enough: until the dialog is the active modal widget, the timer
            // just tries again 5 ms later.
            if (!dialog->isVisible() || QApplication::activeModalWidget() != dialog)
                return;
            // Stopped before act runs, so that events processed inside act cannot fire the timer
            // and run act a second time.
            poll->stop();
            // The timer is still sending its own signal here, so it is deleted later, from the
            // event loop, and not at once.
            poll->deleteLater();
            act(dialog);
        });
        poll->start();
    }
    static QSpinBox *dialogSpin(TfrequencyForm *f, const char *name)
    {
        return f->findChild<QSpinBox *>(QLatin1String(name));
    }
    static void dialogClick(TfrequencyForm *f, const char *name)
    {
        QTest::mouseClick(f->findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    }
    // Opens the dialog by choosing "Custom...", sets the given fields, closes it.
    void customThen(const QList<QPair<const char *, int>> &fields, const QString &closedBy,
                    std::function<void(TfrequencyForm *)> inspect = {})
    {
        // Nothing happens to the dialog yet: this only sets up what to do, and the caller then
        // opens the dialog. The capture is by value because the arguments are gone by the time the
        // lambda runs.
        onDialog([=](TfrequencyForm *f) {
            // Runs before the fields are set, so it sees the values the dialog opened with.
            if (inspect)
                inspect(f);
            // Fields that are not named keep what the dialog loaded. With one week loaded and
            // daysSpinEdit set to 3, the dialog holds ten days.
            for (const auto &field : fields)
                dialogSpin(f, field.first)->setValue(field.second);
            if (closedBy == QLatin1String("confirm"))
                dialogClick(f, "confirmBitBtn");
            else if (closedBy == QLatin1String("cancel"))
                dialogClick(f, "cancelBitBtn");
            else if (closedBy == QLatin1String("reset+confirm")) {
                // Reset comes after the fields were set, so Confirm then gets zeros whatever was
                // entered. A closedBy that matches none of the names, such as "close", ends in
                // close(), like the window's close box.
                dialogClick(f, "resetBitBtn");
                dialogClick(f, "confirmBitBtn");
            } else
                f->close();
        });
    }

private slots:
    void init()
    {
        // Puts the clock at Now before anything is built, so that a form opened later takes its
        // dates from there.
        setUp(Now);
        // The set names the programs that count as installed. Emptying it later, as
        // testButtonRefusals() does, makes a start fail.
        starter =
            std::make_unique<RecordingStarter>(QSet<QString>{appDir() + QStringLiteral("Alarm/BVOalarm")});
    }
    void cleanup()
    {
        // The form goes first, while the starter and the test folder still exist. The dialog is
        // its child and is deleted with it, so the pointer is only cleared.
        form.reset();
        dialog = nullptr;
        starter.reset();
        tearDown();
    }

    // Both rows save an alarm with sound and effect left at None. An active one would then do
    // nothing when due, so saving gives it Ape and Red alert; an inactive one is stored as it is.
    void addingANewAlarm_data()
    {
        QTest::addColumn<bool>("activated");
        QTest::addColumn<int>("sound");
        QTest::addColumn<QString>("soundString");
        QTest::addColumn<int>("effect");
        QTest::newRow("activated gets Ape and Red alert") << true << int(Ape) << "Ape" << int(RedAlert);
        QTest::newRow("deactivated keeps None and None") << false << int(NoSound) << "None" << int(NoEffect);
    }
    void addingANewAlarm()
    {
        QFETCH(bool, activated);
        QFETCH(int, sound);
        QFETCH(QString, soundString);
        QFETCH(int, effect);
        open();
        // The panel holds something from before; Add starts afresh.
        edit("commentEdit")->setText(QStringLiteral("old"));
        // Set to Fade so that the checks after Add prove a reset: the effect has to be back at
        // None and the fading field hidden again.
        combo("effectsComboBox")->setCurrentIndex(Fade);

        click("ButtonAdd");
        QVERIFY(editorOpen());
        // While adding, the list is off, so no other alarm can be loaded over the new one.
        // Changing an alarm leaves the list on.
        QVERIFY(!list()->isEnabled());
        QVERIFY(!button("ButtonAdd")->isEnabled());
        QVERIFY(!button("ButtonModify")->isEnabled());
        // Date and hour come from the clock, here 15 March and 12, and the length starts at 0
        // minutes and 10 seconds.
        QCOMPARE(dateEdit()->text(), QStringLiteral("15-3-24"));
        QCOMPARE(spin("alarmhoursSpinEdit")->value(), 12);
        QCOMPARE(spin("minsdurationSpinEdit")->value(), 0);
        QCOMPARE(spin("secsdurationSpinEdit")->value(), 10);
        QCOMPARE(combo("soundComboBox")->currentText(), QStringLiteral("None"));
        QCOMPARE(combo("effectsComboBox")->currentText(), QStringLiteral("None"));
        QVERIFY(!spin("fadingmsSpinEdit")->isVisible());
        QCOMPARE(combo("frequencyComboBox")->currentText(), QStringLiteral("Once"));
        QVERIFY(!label("frequencyLabel")->isVisible());
        QCOMPARE(edit("commentEdit")->text(), QStringLiteral("Note:"));
        QVERIFY(get<QCheckBox>("activatedCheckBox")->isChecked());

        typeTitle(QStringLiteral("Tea"));
        // Sound and effect are left untouched, so what is stored for them depends on this box
        // alone.
        get<QCheckBox>("activatedCheckBox")->setChecked(activated);
        spin("alarmhoursSpinEdit")->setValue(18);
        click("ButtonSave");

        // From here on, the same alarm is checked in each place it has to reach: memory, log, list
        // row, launcher and working copy.
        QCOMPARE(form->alarms().size(), 1);
        const TAlarm &a = form->alarms().first();
        QCOMPARE(a.Title(), QStringLiteral("Tea"));
        QCOMPARE(a.Sound(), sound);
        QCOMPARE(a.SoundString(), soundString);
        QCOMPARE(a.Effect(), effect);
        QCOMPARE(a.AlarmDuration(), 10);
        QCOMPARE(a.Active(), activated);
        QVERIFY(SameMoment(a.DateStart(), at(2024, 3, 15, 18)));
        // A new alarm that stayed "Once" keeps the moment Add was pressed.
        QVERIFY(SameMoment(a.NextDateTime(), Now));
        QCOMPARE(a.FrequencyComboBoxIndex(), int(Once));
        // The day number follows the start date, the 15th, though nothing in the panel was set for
        // it.
        QCOMPARE(a.DayNumber(), quint16(15));
        QCOMPARE(a.Comment(), QStringLiteral("Note:"));
        QCOMPARE(a.FadingDuration(), 1000);
        QCOMPARE(form->logLines().last(),
                 QStringLiteral("° 15-3-24 12:00:00: Added alarm \"Tea\" Set at: 15-3-24 18:00:00."));
        QCOMPARE(rowTitles(), QStringList{QStringLiteral("Tea")});
        QCOMPARE(cell(0, 1), activated ? QStringLiteral("YES") : QStringLiteral(" NO"));
        QCOMPARE(cell(0, 2), QStringLiteral("15-3-24 18:00:00"));
        QVERIFY(!editorOpen());
        QVERIFY(list()->isEnabled());
        QVERIFY(button("ButtonAdd")->isEnabled());
        // The launcher is armed for an active alarm alone; with a single inactive alarm it has no
        // moment to wait for.
        QCOMPARE(form->findChild<Launcher *>()->armedAt().has_value(), activated);
        // Reading the file back and comparing whole alarms shows that no field is lost or altered
        // on the way to disk.
        QCOMPARE(readWorkingCopy(Now), form->alarms());
        QVERIFY(Prompter::takeShown().isEmpty());
    }

    // The editor's list and the table the alarm window and the sound build use
    // must agree, or an alarm would ring another sound than the one chosen.
    void soundListFollowsTheSharedTable()
    {
        open();
        QComboBox *sounds = combo("soundComboBox");
        // The two extra items are "None" and "From file...", which have no entry in the shared
        // table.
        QCOMPARE(sounds->count(), int(kBuiltinSounds.size()) + 2);
        QCOMPARE(sounds->itemText(indexOf(SoundEntry::None)), QStringLiteral("None"));
        // The caption is passed with its length, so the conversion does not depend on a closing
        // zero byte.
        for (const BuiltinSound &s : kBuiltinSounds)
            QCOMPARE(sounds->itemText(indexOf(s.entry)),
                     QString::fromUtf8(s.caption.data(), qsizetype(s.caption.size())));
        QCOMPARE(sounds->itemText(indexOf(SoundEntry::FromFile)), QStringLiteral("From file..."));
    }

    void titleRules_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("stored");
        // Only an empty title is refused. Three blanks are stored as three blanks, so the title is
        // not trimmed before the check or the save.
        QTest::newRow("empty title is refused") << "" << false;
        QTest::newRow("blanks only are a title") << "   " << true;
        QTest::newRow("markup is only text") << "<b>bold</b> & \"quoted\"" << true;
    }
    void titleRules()
    {
        QFETCH(QString, title);
        QFETCH(bool, stored);
        open();
        click("ButtonAdd");
        typeTitle(title);
        // Enter in the title saves, as SAVE does.
        QTest::keyClick(edit("titleEdit"), Qt::Key_Return);
        // A refused title leaves the editor open, so the user can still correct it; a stored one
        // closes it.
        QCOMPARE(form->alarms().size(), stored ? 1 : 0);
        QCOMPARE(editorOpen(), !stored);
        if (stored) {
            QCOMPARE(form->alarms().first().Title(), title);
            // Quotes, angle brackets and blanks also have to survive the file format, so the title
            // is read back from disk too.
            QCOMPARE(readWorkingCopy(Now).first().Title(), title);
            QVERIFY(Prompter::takeShown().isEmpty());
        } else {
            QCOMPARE(Prompter::takeShown(), QStringList{QStringLiteral("Set a title")});
        }
    }

    // Longer texts could not start the alarm window: a paste stops at the limit.
    void longestTexts()
    {
        open();
        click("ButtonAdd");
        // 100 characters too many, so the paste has to be cut; a text of just the limit would pass
        // without any cutting.
        QApplication::clipboard()->setText(QString(kMaxAlarmTextLength + 100, QLatin1Char('t')));
        for (const char *name : {"titleEdit", "commentEdit"}) {
            // The note starts as "Note:", and those characters would take up part of the limit if
            // they stayed.
            edit(name)->clear();
            edit(name)->setFocus();
            // Pasting with Ctrl+V goes through the field's own input limit, which setting the text
            // from code might not do in the same way.
            QTest::keyClick(edit(name), Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(edit(name)->text().size(), kMaxAlarmTextLength);
        }
        click("ButtonSave");
        QCOMPARE(form->alarms().size(), 1);
        QCOMPARE(form->alarms().first().Title().size(), kMaxAlarmTextLength);
        QCOMPARE(form->alarms().first().Comment().size(), kMaxAlarmTextLength);
    }

    // "asked" says whether the question appears, "open" whether the editor stays open, and "count"
    // is the number of alarms afterwards, including the "Tea" that was there before.
    void duplicateTitleWhileAdding_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("count");
        QTest::newRow("Yes: choose another title") << "Tea" << int(QMessageBox::Yes) << true << true << 1;
        QTest::newRow("No: the addition is abandoned") << "Tea" << int(QMessageBox::No) << true << false << 1;
        // Just Yes keeps the editor open; Cancel stands here for an answer that is neither Yes nor
        // No.
        QTest::newRow("box closed another way counts as No")
            << "Tea" << int(QMessageBox::Cancel) << true << false << 1;
        // Titles are compared exactly, so a different case or one more blank makes a new title:
        // nothing is asked and there are two alarms.
        QTest::newRow("different case is not a duplicate")
            << "tea" << int(QMessageBox::No) << false << false << 2;
        QTest::newRow("a trailing blank is not a duplicate")
            << "Tea " << int(QMessageBox::No) << false << false << 2;
    }
    void duplicateTitleWhileAdding()
    {
        QFETCH(QString, title);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, open);
        QFETCH(int, count);
        writeAlarms({alarm(QStringLiteral("Tea"), at(2024, 4, 1, 8))});
        // The fetched column "open" hides the method of the same name, hence this->.
        this->open();
        click("ButtonAdd");
        typeTitle(title);
        // Queued before SAVE because the question is asked and answered inside the click.
        Prompter::queueAnswer(QMessageBox::StandardButton(answer));
        click("ButtonSave");
        const QStringList shown = Prompter::takeShown();
        QCOMPARE(shown, asked ? QStringList{QStringLiteral("Title duplicated.\rChoose another one.")}
                              : QStringList{});
        QCOMPARE(editorOpen(), open);
        QCOMPARE(form->alarms().size(), count);
        // The typed title stays in the field in each case, even when the addition is abandoned.
        QCOMPARE(edit("titleEdit")->text(), title);
        if (open) {
            // Still adding: a second SAVE with a new title stores it.
            QVERIFY(!list()->isEnabled());
            typeTitle(QStringLiteral("Coffee"));
            click("ButtonSave");
            QCOMPARE(alarmTitles(), (QStringList{QStringLiteral("Tea"), QStringLiteral("Coffee")}));
        } else if (count == 1) {
            // An abandoned addition brings back the controls that Add had switched off, and no
            // working copy is written because no alarm has changed.
            QVERIFY(button("ButtonAdd")->isEnabled());
            QVERIFY(list()->isEnabled());
            QVERIFY(!QFile::exists(appDir() + kAlarmsTempFileName));
        }
    }

    void duplicateTitleWhileChanging_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("titleShown");
        QTest::addColumn<QStringList>("titles");
        const QStringList before{QStringLiteral("Tea"), QStringLiteral("Lunch")};
        // After Yes the field is emptied for another title; after No the refused title stays in
        // it. In both cases the stored alarms are as before.
        QTest::newRow("Yes clears the title")
            << "Tea" << int(QMessageBox::Yes) << true << true << "" << before;
        QTest::newRow("No abandons the change")
            << "Tea" << int(QMessageBox::No) << true << false << "Tea" << before;
        // An alarm is not a duplicate of itself, so saving "Lunch" under its own title asks
        // nothing.
        QTest::newRow("untouched title asks nothing")
            << "Lunch" << int(QMessageBox::No) << false << false << "Lunch" << before;
        QTest::newRow("a new title is stored")
            << "Dinner" << int(QMessageBox::No) << false << false << "Dinner"
            << QStringList{QStringLiteral("Tea"), QStringLiteral("Dinner")};
    }
    void duplicateTitleWhileChanging()
    {
        QFETCH(QString, title);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, open);
        QFETCH(QString, titleShown);
        QFETCH(QStringList, titles);
        writeAlarms({alarm(QStringLiteral("Tea"), at(2024, 4, 1, 8)),
                     alarm(QStringLiteral("Lunch"), at(2024, 4, 1, 13))});
        this->open();
        select(QStringLiteral("Lunch"));
        click("ButtonModify");
        QVERIFY(editorOpen());
        // Unlike while adding, the list stays on, so another alarm can be picked and changed
        // without closing the editor.
        QVERIFY(list()->isEnabled());
        typeTitle(title);
        Prompter::queueAnswer(QMessageBox::StandardButton(answer));
        click("ButtonSave");
        QCOMPARE(Prompter::takeShown(),
                 asked ? QStringList{QStringLiteral("Title duplicated.\rChoose another one.")}
                       : QStringList{});
        QCOMPARE(editorOpen(), open);
        QCOMPARE(edit("titleEdit")->text(), titleShown);
        QCOMPARE(alarmTitles(), titles);
        // A save without a question writes the working copy, also for the untouched title, where
        // the new list equals the old one. A question ends here without a write, whatever the
        // answer.
        const bool storedSomething = !asked;
        QCOMPARE(QFile::exists(appDir() + kAlarmsTempFileName), storedSomething);
        // The log names the alarm by its new title, not by the one it had before.
        if (storedSomething)
            QVERIFY(form->logLines().last().contains(QStringLiteral(": Modified alarm \"") + title + "\""));
    }

    void changingSortsAndLogsTheChangedAlarm()
    {
        writeAlarms({alarm(QStringLiteral("b"), at(2024, 4, 1, 8)),
                     alarm(QStringLiteral("d"), at(2024, 4, 2, 9)),
                     alarm(QStringLiteral("f"), at(2024, 4, 3, 10))});
        Settings s = quietSettings();
        s.SortOrder = 1; // A -> Z
        writeSettings(s);
        open();
        // A double click on a row opens the editor with that alarm, without the Modify button.
        doubleClickRow(QStringLiteral("f"));
        QVERIFY(editorOpen());
        QCOMPARE(edit("titleEdit")->text(), QStringLiteral("f"));
        typeTitle(QStringLiteral("a"));
        spin("alarmhoursSpinEdit")->setValue(11);
        click("ButtonSave");
        // Renaming "f" to "a" moves it from last to first. The alarms themselves are sorted, not
        // just the rows, and the next check makes sure that both have the same order.
        QCOMPARE(alarmTitles(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")}));
        QCOMPARE(rowTitles(), alarmTitles());
        // The changed alarm is now first, so a log line built from its old position would name
        // "d". The date is still 3 April, since only the hour was changed.
        QCOMPARE(form->logLines().last(),
                 QStringLiteral("° 15-3-24 12:00:00: Modified alarm \"a\" Set at: 3-4-24 11:00:00."));
        QCOMPARE(readWorkingCopy(Now), form->alarms());
        QVERIFY(!editorOpen());
        QVERIFY(button("ButtonAdd")->isEnabled());
    }

    // The selection follows the title across the change, wherever the sort puts it.
    void selectionAfterAChange_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("selected");
        // The selection is found again by title: "f" still exists after the change, but once it is
        // called "a" no row matches and nothing is selected.
        QTest::newRow("same title: still selected in its new place") << "f" << QStringList{"f"};
        QTest::newRow("new title: nothing selected") << "a" << QStringList{};
    }
    void selectionAfterAChange()
    {
        QFETCH(QString, title);
        QFETCH(QStringList, selected);
        writeAlarms(
            {alarm(QStringLiteral("f"), at(2024, 4, 3, 10)), alarm(QStringLiteral("b"), at(2024, 4, 1, 8))});
        Settings s = quietSettings();
        s.SortOrder = 3; // Date Start: First
        writeSettings(s);
        open();
        doubleClickRow(QStringLiteral("f"));
        typeTitle(title);
        // Moves the alarm from 3 April to 30 March, ahead of "b" on 1 April, so the save has to
        // change the order of the rows.
        dateEdit()->setDate(QDate(2024, 3, 30));
        click("ButtonSave");
        QCOMPARE(rowTitles(), (QStringList{title, QStringLiteral("b")}));
        QStringList shown;
        for (int row : AlarmRows::selected(list()))
            shown << cell(row, 0);
        QCOMPARE(shown, selected);
        // Modify needs a selected row, so it goes off when the selection is lost.
        QCOMPARE(button("ButtonModify")->isEnabled(), !selected.isEmpty());
    }

    // "a" starts on 1 May, "m" on 1 April and "z" on 20 March. Sorted by title or by latest start,
    // the order is a, m, z; without sorting the new alarm stays behind the two that were there.
    void newAlarmTakesItsSortedPlace_data()
    {
        QTest::addColumn<int>("sortOrder");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("A -> Z puts it first") << 1 << QStringList{"a", "m", "z"};
        QTest::newRow("Date Start: Last puts it first") << 4 << QStringList{"a", "m", "z"};
        QTest::newRow("No Way appends it") << 0 << QStringList{"m", "z", "a"};
        // With this order the new alarm is simply appended, the same result as with no sorting.
        QTest::newRow("Activated: YES is not applied") << 7 << QStringList{"m", "z", "a"};
    }
    void newAlarmTakesItsSortedPlace()
    {
        QFETCH(int, sortOrder);
        QFETCH(QStringList, order);
        writeAlarms(
            {alarm(QStringLiteral("m"), at(2024, 4, 1, 8)), alarm(QStringLiteral("z"), at(2024, 3, 20, 8))});
        Settings s = quietSettings();
        s.SortOrder = sortOrder;
        writeSettings(s);
        open();
        click("ButtonAdd");
        typeTitle(QStringLiteral("a"));
        dateEdit()->setDate(QDate(2024, 5, 1));
        click("ButtonSave");
        QCOMPARE(alarmTitles(), order);
        QCOMPARE(rowTitles(), order);
    }

    void changingOtherRowsWhileTheEditorIsOpen()
    {
        writeAlarms({alarm(QStringLiteral("one"), at(2024, 4, 1, 8), Day, {}, at(2024, 4, 2, 8)),
                     alarm(QStringLiteral("two"), at(2024, 4, 5, 9), Week, {}, at(2024, 4, 12, 9))});
        open();
        select(QStringLiteral("one"));
        click("ButtonModify");
        // The preview shows the stored next moment, 2 April, and not the start on 1 April.
        QCOMPARE(label("frequencyLabel")->text(), QStringLiteral("2-4-24 08:00:00\nTuesday"));
        // Picking another row while changing loads that alarm into the editor, and the save that
        // follows goes to it and not to the first one.
        select(QStringLiteral("two"));
        QCOMPARE(edit("titleEdit")->text(), QStringLiteral("two"));
        QCOMPARE(label("frequencyLabel")->text(), QStringLiteral("12-4-24 09:00:00\nFriday"));
        spin("minsdurationSpinEdit")->setValue(2);
        click("ButtonSave");
        // The seconds field still held the loaded 30, so two minutes give 150 seconds. The first
        // alarm keeps its 30.
        QCOMPARE(find(QStringLiteral("two"))->AlarmDuration(), 120 + 30);
        QCOMPARE(find(QStringLiteral("one"))->AlarmDuration(), 30);
    }

    void anAlarmRingingWhileEditingKeepsTheEntry_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::newRow("adding") << true;
        QTest::newRow("changing") << false;
    }
    void anAlarmRingingWhileEditingKeepsTheEntry()
    {
        QFETCH(bool, adding);
        // A Moment counts in days, so 1.0 / 86400.0 is one second: this alarm starts at 12:00:01,
        // just after the editor is opened.
        writeAlarms({alarm(QStringLiteral("rings now"), Now + 1.0 / 86400.0, Day, {}, AddDays(Now, 1)),
                     alarm(QStringLiteral("other"), at(2024, 4, 1, 8))});
        open();
        select(QStringLiteral("other"));
        click(adding ? "ButtonAdd" : "ButtonModify");
        typeTitle(QStringLiteral("typed"));
        spin("secsdurationSpinEdit")->setValue(42);

        // The launcher's tick rings the first alarm, moves it on and rebuilds the list.
        Clock::setSource([] { return Now + 1.0 / 86400.0; });
        // Calling the timer's handler directly makes the tick happen now, with no real waiting.
        form->launchalarmTimerTimer();
        QCOMPARE(starter->tried.size(), 1);
        // Title and length were typed but not saved, so a reload of the panel while the list is
        // rebuilt would lose them.
        QCOMPARE(edit("titleEdit")->text(), QStringLiteral("typed"));
        QCOMPARE(spin("secsdurationSpinEdit")->value(), 42);

        // The new one-time alarm kept the start it was opened with, now passed.
        if (adding)
            Prompter::queueAnswer(QMessageBox::Yes);
        // Only the added alarm needs the queued Yes. The changed one starts on 1 April, still
        // ahead, so saving it asks nothing.
        click("ButtonSave");
        QVERIFY(find(QStringLiteral("typed")));
        QCOMPARE(find(QStringLiteral("typed"))->AlarmDuration(), 42);
        // The alarm that rang repeats daily and stays in the list, so there are two alarms, or
        // three after adding.
        QCOMPARE(form->alarms().size(), adding ? 3 : 2);
    }

    void clickInTheListWithoutSelectionClosesTheEditor()
    {
        writeAlarms({alarm(QStringLiteral("one"), at(2024, 4, 1, 8))});
        open();
        select(QStringLiteral("one"));
        click("ButtonModify");
        combo("effectsComboBox")->setCurrentIndex(Fade);
        QVERIFY(spin("fadingmsSpinEdit")->isVisible());
        // The selection is cleared by hand, and the click then lands 5 pixels above the bottom of
        // the list, below its single row, so it selects nothing.
        list()->clearSelection();
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          QPoint(5, list()->viewport()->height() - 5));
        QVERIFY(!editorOpen());
        // Closing also puts the effect back to None, which hides the fading field that Fade had
        // brought up.
        QCOMPARE(combo("effectsComboBox")->currentIndex(), int(NoEffect));
        QVERIFY(!spin("fadingmsSpinEdit")->isVisible());
        QVERIFY(!button("ButtonModify")->isEnabled());
        TAlarm unchanged = alarm(QStringLiteral("one"), at(2024, 4, 1, 8));
        // The form's alarm has its own uid. Copying it leaves the remaining fields to show that
        // closing the editor did not store the Fade set above.
        unchanged.SetUid(form->alarms().first().Uid());
        QCOMPARE(form->alarms().first(), unchanged);
    }

    void cancelStoresNothing()
    {
        open();
        click("ButtonAdd");
        typeTitle(QStringLiteral("never"));
        // Taken after opening the editor, so the comparison covers just what Cancel itself might
        // log.
        const int logSize = form->logLines().size();
        click("ButtonCancel");
        QVERIFY(!editorOpen());
        QVERIFY(form->alarms().isEmpty());
        QCOMPARE(form->logLines().size(), logSize);
        // Cancel leaves the typed text in the field; the next Add or selection replaces it.
        QCOMPARE(edit("titleEdit")->text(), QStringLiteral("never"));
        QVERIFY(button("ButtonAdd")->isEnabled());
        QVERIFY(list()->isEnabled());
    }

    void customDialogOutcomes_data()
    {
        QTest::addColumn<int>("before");       // repetition chosen before "Custom..."
        QTest::addColumn<QString>("closedBy"); // how the dialog is left
        QTest::addColumn<int>("days");         // days entered in the dialog
        QTest::addColumn<int>("after");        // repetition shown afterwards
        QTest::addColumn<QString>("caption");  // frequencyLabel afterwards, empty when hidden
        QTest::addColumn<TCustomFrequency>("stored");
        const QString daily = QStringLiteral("16-3-24 12:00:00\nSaturday");
        // Three days from 15 March give Monday 18 March. The daily preview in the other rows is
        // one day on, Saturday 16 March.
        QTest::newRow("confirm with a period")
            << int(Day) << "confirm" << 3 << int(Custom) << "18-3-24 12:00:00\nMonday" << period(0, 0, 0, 3);
        // A period of zero would never move the alarm on, so confirming zeros turns the repetition
        // into Once and hides the preview.
        QTest::newRow("confirm all zeros gives Once")
            << int(Day) << "reset+confirm" << 0 << int(Once) << "" << TCustomFrequency{};
        QTest::newRow("cancel returns to Day")
            << int(Day) << "cancel" << 3 << int(Day) << daily << TCustomFrequency{};
        // Cancel and the close box both bring back Day, but they differ in what is stored: Cancel
        // drops the three days, while the close box leaves them in the alarm's custom period.
        QTest::newRow("close box returns to Day")
            << int(Day) << "close" << 3 << int(Day) << daily << period(0, 0, 0, 3);
        QTest::newRow("cancel from Once returns to Once")
            << int(Once) << "cancel" << 3 << int(Once) << "" << TCustomFrequency{};
    }
    void customDialogOutcomes()
    {
        QFETCH(int, before);
        QFETCH(QString, closedBy);
        QFETCH(int, days);
        QFETCH(int, after);
        QFETCH(QString, caption);
        QFETCH(TCustomFrequency, stored);
        open();
        click("ButtonAdd");
        typeTitle(QStringLiteral("custom"));
        // A new alarm already starts at Once, so that row has nothing to choose.
        if (before != Once)
            choose("frequencyComboBox", before);
        // Comes before the choice of "Custom...", because choosing it opens the dialog and blocks
        // until the dialog is left.
        customThen({{"daysSpinEdit", days}}, closedBy);
        choose("frequencyComboBox", Custom);
        QCOMPARE(combo("frequencyComboBox")->currentIndex(), after);
        QCOMPARE(label("frequencyLabel")->isVisible(), !caption.isEmpty());
        if (!caption.isEmpty())
            QCOMPARE(label("frequencyLabel")->text(), caption);
        click("ButtonSave");
        const TAlarm &a = form->alarms().first();
        QCOMPARE(a.FrequencyComboBoxIndex(), after);
        // A new alarm takes the dialog's period whatever its repetition.
        QCOMPARE(a.CustomFrequency(), stored);
        // The caption's first line is the date and time and its second the weekday. Taking the
        // first line checks that the moment stored is the one the preview promised.
        if (!caption.isEmpty())
            QCOMPARE(DateTimeToText(a.NextDateTime()), caption.section(QLatin1Char('\n'), 0, 0));
    }

    void leavingTheDialogWhileAlreadyCustom_data()
    {
        QTest::addColumn<QString>("closedBy");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<TCustomFrequency>("stored");
        // The week set first gives 22 March. The dialog then opens with that week, so adding three
        // days makes ten and gives 25 March.
        QTest::newRow("cancel keeps the loaded week") << "cancel"
                                                      << "22-3-24 12:00:00\nFriday" << period(0, 0, 1, 0);
        // The close box is no Cancel: the fields as they were are taken.
        QTest::newRow("close box takes the fields") << "close"
                                                    << "25-3-24 12:00:00\nMonday" << period(0, 0, 1, 3);
        QTest::newRow("confirm takes the new period") << "confirm"
                                                      << "25-3-24 12:00:00\nMonday" << period(0, 0, 1, 3);
    }
    void leavingTheDialogWhileAlreadyCustom()
    {
        QFETCH(QString, closedBy);
        QFETCH(QString, caption);
        QFETCH(TCustomFrequency, stored);
        open();
        click("ButtonAdd");
        typeTitle(QStringLiteral("weekly"));
        // First pass: settles on one week, so that the second opening starts from a custom period
        // already in use.
        customThen({{"weeksSpinEdit", 1}}, QStringLiteral("confirm"));
        choose("frequencyComboBox", Custom);
        QCOMPARE(label("frequencyLabel")->text(), QStringLiteral("22-3-24 12:00:00\nFriday"));
        QCOMPARE(label("frequencyLabel")->toolTip(), QStringLiteral("Click to change custom frequency"));
        // Under Custom the label works like a button, which the hand cursor and the hint show;
        // changedAlarmWithoutCustomRepetitionStoresZeros() checks that both go with another
        // repetition.
        QCOMPARE(label("frequencyLabel")->cursor().shape(), Qt::PointingHandCursor);

        // A click on the label opens the dialog again, with the period in use.
        int weeksShown = -1;
        // The value is read before the three days are set. It starts at -1, so the check below
        // also fails if the dialog never opened. Capturing by reference is fine because the click
        // on the label runs the lambda while this test is still active.
        customThen({{"daysSpinEdit", 3}}, closedBy,
                   [&](TfrequencyForm *f) { weeksShown = dialogSpin(f, "weeksSpinEdit")->value(); });
        clickLabel("frequencyLabel");
        QCOMPARE(weeksShown, 1);
        QCOMPARE(combo("frequencyComboBox")->currentIndex(), int(Custom));
        QCOMPARE(label("frequencyLabel")->text(), caption);
        click("ButtonSave");
        QCOMPARE(form->alarms().first().CustomFrequency(), stored);
        QCOMPARE(DateTimeToText(form->alarms().first().NextDateTime()),
                 caption.section(QLatin1Char('\n'), 0, 0));
    }

    void firstCustomOpening_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<int>("daysShown");
        // A new alarm has no period yet, so the dialog opens with zeros; an alarm being changed
        // brings its own two days.
        QTest::newRow("adding opens empty") << true << 0;
        QTest::newRow("changing opens with the alarm's period") << false << 2;
    }
    void firstCustomOpening()
    {
        QFETCH(bool, adding);
        QFETCH(int, daysShown);
        writeAlarms({alarm(QStringLiteral("every two days"), at(2024, 4, 1, 8), Custom, period(0, 0, 0, 2),
                           at(2024, 4, 3, 8)),
                     alarm(QStringLiteral("daily"), at(2024, 4, 1, 9), Day, {}, at(2024, 4, 2, 9))});
        open();
        // Something left in the dialog from an earlier use.
        dialog->LoadCustomFrequency(1, period(0, 0, 5, 0), Now);
        // The five weeks just loaded belong to no alarm here, so in both rows the weeks field has
        // to show 0.
        if (adding) {
            click("ButtonAdd");
            typeTitle(QStringLiteral("new"));
        } else {
            select(QStringLiteral("every two days"));
            click("ButtonModify");
            QCOMPARE(label("frequencyLabel")->text(), QStringLiteral("3-4-24 08:00:00\nWednesday"));
        }
        int shown = -1;
        int weeks = -1;
        // Reads the fields as the dialog opened and changes none of them. Both results start at
        // -1, so a dialog that never opens cannot pass for zeros.
        onDialog([&](TfrequencyForm *f) {
            shown = dialogSpin(f, "daysSpinEdit")->value();
            weeks = dialogSpin(f, "weeksSpinEdit")->value();
            dialogClick(f, "confirmBitBtn");
        });
        // The new alarm is at Once, so choosing Custom opens the dialog. The loaded alarm is
        // already Custom, where choosing it again would send no key, so the label is clicked.
        if (adding)
            choose("frequencyComboBox", Custom);
        else
            clickLabel("frequencyLabel");
        QCOMPARE(shown, daysShown);
        QCOMPARE(weeks, 0);
    }

    // Differs from firstCustomOpening() in two ways: the leftover period comes from a real, saved
    // edit, and the repetition is changed once before the dialog opens.
    void laterOpeningsInANewEditStartFromItsOwnPeriod_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<int>("daysShown");
        QTest::newRow("adding: empty") << true << 0;
        QTest::newRow("changing: the alarm's period") << false << 2;
    }
    void laterOpeningsInANewEditStartFromItsOwnPeriod()
    {
        QFETCH(bool, adding);
        QFETCH(int, daysShown);
        writeAlarms({alarm(QStringLiteral("every two days"), at(2024, 4, 1, 8), Custom, period(0, 0, 0, 2),
                           at(2024, 4, 3, 8))});
        open();
        // An earlier edit settles on a period of 5 weeks.
        click("ButtonAdd");
        typeTitle(QStringLiteral("earlier"));
        // These five weeks were confirmed and saved with another alarm, and must not turn up in
        // the edit that follows.
        customThen({{"weeksSpinEdit", 5}}, QStringLiteral("confirm"));
        choose("frequencyComboBox", Custom);
        click("ButtonSave");

        if (adding) {
            click("ButtonAdd");
        } else {
            select(QStringLiteral("every two days"));
            click("ButtonModify");
        }
        // Not the first opening of this edit: a fixed repetition came first.
        choose("frequencyComboBox", Week);
        int weeks = -1;
        int days = -1;
        // With an empty field list, the dialog is just looked at and then cancelled.
        customThen({}, QStringLiteral("cancel"), [&](TfrequencyForm *f) {
            weeks = dialogSpin(f, "weeksSpinEdit")->value();
            days = dialogSpin(f, "daysSpinEdit")->value();
        });
        choose("frequencyComboBox", Custom);
        // Zero weeks shows that the earlier five are gone. The days are then 0 for a new alarm and
        // 2 for the alarm that repeats every two days.
        QCOMPARE(weeks, 0);
        QCOMPARE(days, daysShown);
    }

    void leavingTheDialogAfterSwitchingRowsKeepsThatAlarmsRepetition()
    {
        writeAlarms({alarm(QStringLiteral("daily"), at(2024, 4, 1, 9), Day, {}, at(2024, 4, 2, 9)),
                     alarm(QStringLiteral("every two days"), at(2024, 4, 1, 8), Custom, period(0, 0, 0, 2),
                           at(2024, 4, 3, 8))});
        open();
        select(QStringLiteral("daily"));
        click("ButtonModify");
        // Gives the editor a repetition to go back to after Cancel. The row chosen next has to
        // replace that memory, or Cancel would bring up Week for an alarm that is Custom.
        choose("frequencyComboBox", Week);
        // Another alarm is loaded while changing; leaving its dialog must not
        // bring back the repetition chosen for the first one.
        select(QStringLiteral("every two days"));
        // Four days are entered and cancelled, so the preview has to stay at 3 April, two days
        // after the start.
        customThen({{"daysSpinEdit", 4}}, QStringLiteral("cancel"));
        clickLabel("frequencyLabel");
        QCOMPARE(combo("frequencyComboBox")->currentIndex(), int(Custom));
        QCOMPARE(label("frequencyLabel")->text(), QStringLiteral("3-4-24 08:00:00\nWednesday"));
    }

    void changedAlarmWithoutCustomRepetitionStoresZeros()
    {
        writeAlarms({alarm(QStringLiteral("every two days"), at(2024, 4, 1, 8), Custom, period(0, 0, 0, 2),
                           at(2024, 4, 3, 8))});
        open();
        select(QStringLiteral("every two days"));
        click("ButtonModify");
        choose("frequencyComboBox", Week);
        // The week is counted from the alarm's start, 1 April, so the preview is 8 April, whatever
        // the clock says.
        QCOMPARE(label("frequencyLabel")->text(), QStringLiteral("8-4-24 08:00:00\nMonday"));
        QVERIFY(label("frequencyLabel")->toolTip().isEmpty());
        QCOMPARE(label("frequencyLabel")->cursor().shape(), Qt::ArrowCursor);
        click("ButtonSave");
        const TAlarm &a = form->alarms().first();
        QCOMPARE(a.FrequencyComboBoxIndex(), int(Week));
        // The old two days are cleared, not kept behind the new repetition, so an alarm changed to
        // Week has no custom period left on file.
        QCOMPARE(a.CustomFrequency(), TCustomFrequency{});
        QVERIFY(SameMoment(a.NextDateTime(), at(2024, 4, 8, 8)));
    }

    void dateChangeOfAMonthlyAlarmUpdatesThePreview()
    {
        // Kept on the 31st: the next month after 31 May is 30 June.
        writeAlarms({alarm(QStringLiteral("rent"), at(2024, 5, 31, 10), Month, {}, at(2024, 6, 30, 10))});
        open();
        select(QStringLiteral("rent"));
        click("ButtonModify");
        // June has no 31st, so its last day is used. The alarm's day number is still 31 at this
        // point.
        QCOMPARE(label("frequencyLabel")->text(), QStringLiteral("30-6-24 10:00:00\nSunday"));
        // The new date's day is the day kept: 30 April then gives 30 May, not 31 May.
        dateEdit()->setDate(QDate(2024, 4, 30));
        QCOMPARE(label("frequencyLabel")->text(), QStringLiteral("30-5-24 10:00:00\nThursday"));
        // A change of the time updates the preview as well, and the day stays as it was.
        spin("alarmhoursSpinEdit")->setValue(7);
        QCOMPARE(label("frequencyLabel")->text(), QStringLiteral("30-5-24 07:00:00\nThursday"));
        click("ButtonSave");
        const TAlarm &a = form->alarms().first();
        // The day number has moved from 31 to 30 with the new date, so a later long month gives
        // the 30th.
        QCOMPARE(a.DayNumber(), quint16(30));
        QVERIFY(SameMoment(a.DateStart(), at(2024, 4, 30, 7)));
        QVERIFY(SameMoment(a.NextDateTime(), at(2024, 5, 30, 7)));
    }

    // Two weeks from 15 March are 29 March, and from 20 March they are 3 April. The preview is
    // counted again from the new start each time the date changes.
    void timeChangeWhileAddingFollowsTheCustomPeriod()
    {
        open();
        click("ButtonAdd");
        typeTitle(QStringLiteral("fortnight"));
        customThen({{"weeksSpinEdit", 2}}, QStringLiteral("confirm"));
        choose("frequencyComboBox", Custom);
        QCOMPARE(label("frequencyLabel")->text(), QStringLiteral("29-3-24 12:00:00\nFriday"));
        dateEdit()->setDate(QDate(2024, 3, 20));
        QCOMPARE(label("frequencyLabel")->text(), QStringLiteral("3-4-24 12:00:00\nWednesday"));
        // "Once" leaves the preview as it was and hides it.
        choose("frequencyComboBox", Once);
        QVERIFY(!label("frequencyLabel")->isVisible());
        // Under Once a new date no longer touches the hidden preview. What is saved as the next
        // moment is therefore still 3 April, although the alarm starts on 21 March.
        dateEdit()->setDate(QDate(2024, 3, 21));
        click("ButtonSave");
        QVERIFY(SameMoment(form->alarms().first().NextDateTime(), at(2024, 4, 3, 12)));
    }

    void lengthIsOneSecondAtLeast()
    {
        open();
        click("ButtonAdd");
        typeTitle(QStringLiteral("short"));
        QSpinBox *mins = spin("minsdurationSpinEdit");
        QSpinBox *secs = spin("secsdurationSpinEdit");
        // With 0 minutes, a length of 0 seconds is raised to 1 at once, in the field itself and
        // not just on saving.
        secs->setValue(0);
        QCOMPARE(secs->value(), 1);
        mins->setValue(1);
        secs->setValue(0);
        QCOMPARE(secs->value(), 0);
        // The rule also has to hold from the other side: 1 minute and 0 seconds is allowed, but
        // taking the minute away lifts the seconds to 1.
        mins->setValue(0);
        QCOMPARE(secs->value(), 1);
        mins->setValue(10);
        secs->setValue(59);
        QCOMPARE(mins->maximum(), 10);
        click("ButtonSave");
        // The longest length is 10 minutes and 59 seconds, stored as 659 seconds.
        QCOMPARE(form->alarms().first().AlarmDuration(), 10 * 60 + 59);
    }

    void fadingShowsOnlyForFade()
    {
        open();
        click("ButtonAdd");
        // The order makes the fields appear at Fade and disappear again at the item after it. The
        // 3 is one more effect, which has no name in the enum above.
        for (int effect : {int(RedAlert), int(Fade), 3, int(NoEffect)}) {
            choose("effectsComboBox", effect);
            QCOMPARE(spin("fadingmsSpinEdit")->isVisible(), effect == Fade);
            QCOMPARE(label("millisecondsLabel")->isVisible(), effect == Fade);
        }
    }

    void soundFromFile_data()
    {
        QTest::addColumn<int>("before");      // sound in use before "From file..."
        QTest::addColumn<QString>("chosen");  // file name the dialog gives back; "-" none
        QTest::addColumn<int>("sound");       // sound shown afterwards
        QTest::addColumn<QString>("caption"); // customsoundLabel, empty when hidden
        QTest::addColumn<QString>("message"); // message shown, if any
        // Only the last extension is cut from the caption: "my.alarm.wav" becomes "my.alarm", and
        // "ring" stays whole.
        QTest::newRow("file chosen") << int(NoSound) << "my.alarm.wav" << int(FromFile) << "my.alarm"
                                     << "";
        QTest::newRow("file without extension") << int(NoSound) << "ring" << int(FromFile) << "ring"
                                                << "";
        // When no file comes of it, the list goes back to the sound used before. A file chosen
        // earlier stays in use too, with its caption.
        QTest::newRow("cancelled after Gong") << int(Gong) << "-" << int(Gong) << ""
                                              << "";
        QTest::newRow("cancelled after a file") << int(FromFile) << "-" << int(FromFile) << "first"
                                                << "";
        QTest::newRow("missing file after Gong") << int(Gong) << "gone.wav" << int(Gong) << ""
                                                 << "is not a file.\rSorry: file seems to not exist.";
    }
    void soundFromFile()
    {
        QFETCH(int, before);
        QFETCH(QString, chosen);
        QFETCH(int, sound);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        const QString folder = appDir() + QStringLiteral("sounds/");
        QVERIFY(QDir().mkpath(folder));
        // Empty files are enough, since no sound is played here. "gone.wav" is left out on purpose
        // for the last row.
        for (const char *name : {"my.alarm.wav", "ring", "first.wav"}) {
            QFile f(folder + QLatin1String(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        open();
        click("ButtonAdd");
        typeTitle(QStringLiteral("sound"));
        if (before == FromFile) {
            Prompter::queueFileName(folder + QStringLiteral("first.wav"));
            choose("soundComboBox", FromFile);
            QCOMPARE(label("customsoundLabel")->text(), QStringLiteral("first"));
        } else if (before != NoSound) {
            choose("soundComboBox", before);
        }
        // Forgets the file dialog opened while preparing, so the count further down covers just
        // the second choice.
        Prompter::takeShown();

        // With no name queued, the file dialog gives none back, which stands for the user
        // cancelling it.
        if (chosen != QLatin1String("-"))
            Prompter::queueFileName(folder + chosen);
        if (before == FromFile)
            clickLabel("customsoundLabel"); // the label chooses again
        else
            choose("soundComboBox", FromFile);

        QCOMPARE(combo("soundComboBox")->currentIndex(), sound);
        QCOMPARE(label("customsoundLabel")->isVisible(), !caption.isEmpty());
        QCOMPARE(label("customsoundLabel")->text(), caption);
        const QStringList shown = Prompter::takeShown();
        // The file dialog itself is recorded as one entry, so a cancelled or successful choice
        // gives 1 and a missing file gives 2.
        QCOMPARE(shown.size(), message.isEmpty() ? 1 : 2); // the dialog, then any message
        if (!message.isEmpty())
            QVERIFY2(shown.last().endsWith(message), qPrintable(shown.last()));

        click("ButtonSave");
        const TAlarm &a = form->alarms().first();
        QCOMPARE(a.Sound(), sound);
        // A file is stored by its full path, which the label also shows as its hint, while a
        // built-in sound is stored by its caption in the list.
        if (sound == FromFile) {
            const QString path =
                folder + (caption == QLatin1String("first") ? QStringLiteral("first.wav") : chosen);
            QCOMPARE(a.SoundString(), path);
            QCOMPARE(label("customsoundLabel")->toolTip(), path);
        } else {
            QCOMPARE(a.SoundString(), combo("soundComboBox")->itemText(sound));
        }
    }

    void soundFileFilledFromTheSelection()
    {
        // The angle brackets in the name would be taken as markup by a label or hint that accepts
        // rich text.
        const QString path = appDir() + QStringLiteral("<b>odd.name.wav");
        QVERIFY(QFile(path).open(QIODevice::WriteOnly));
        TAlarm a = alarm(QStringLiteral("file"), at(2024, 4, 1, 8));
        // The alarm() helper gives each alarm the sound Gong, so the fields are set again here
        // with a file as the sound.
        a.UpdateAll({.title = a.Title(),
                     .soundString = path,
                     .dateStart = a.DateStart(),
                     .active = true,
                     .sound = FromFile,
                     .effect = NoEffect,
                     .nextDateTime = a.NextDateTime(),
                     .frequencyComboBoxIndex = Once,
                     .alarmDuration = 30,
                     .fadingDuration = 1000,
                     .comment = a.Comment(),
                     .customFrequency = {},
                     .dayNumber = a.DayNumber(),
                     .weekdays = a.Weekdays()});
        writeAlarms({a, alarm(QStringLiteral("plain"), at(2024, 4, 2, 8))});
        open();
        select(QStringLiteral("file"));
        QLabel *l = label("customsoundLabel");
        QCOMPARE(l->text(), QStringLiteral("<b>odd.name"));
        QCOMPARE(l->textFormat(), Qt::PlainText);
        QCOMPARE(l->toolTip(), path);
        QCOMPARE(combo("soundComboBox")->currentIndex(), int(FromFile));

        // The hint shows the path as text, never as markup.
        click("ButtonModify");
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QToolTip::hideText();
        // Sent straight to the label, so the hint appears without moving the pointer or waiting
        // for the usual delay. The event needs the same point twice, in the label's own
        // coordinates and on the screen.
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), l->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(l, &help);
        QVERIFY(QToolTip::isVisible());
        // The brackets have to be escaped in the hint's text; unescaped, the b tag would vanish
        // and turn the rest bold.
        QVERIFY2(QToolTip::text().contains(QStringLiteral("&lt;b&gt;odd")), qPrintable(QToolTip::text()));
        QToolTip::hideText();

        // An alarm with a built-in sound hides the label and clears its hint, so the path of the
        // alarm shown before does not linger.
        select(QStringLiteral("plain"));
        QVERIFY(!l->isVisible());
        QVERIFY(l->toolTip().isEmpty());
    }

    void testButtonStartsTheAlarmWindow_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("sound");
        QTest::addColumn<int>("effect");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("hideHints");
        QTest::addColumn<QStringList>("args");
        // The arguments in order are seconds, title, sound name, sound index, effect index, fading
        // time, whether hints are hidden, and note. An empty title is sent as "Test".
        QTest::newRow("empty title is Test, the note Note: goes too")
            << "" << int(Gong) << int(NoEffect) << "Note:" << false
            << QStringList{"10", "Test", "Gong", "9", "0", "1000", "False", "Note:"};
        // Each double quote in the title or note is replaced by a marker, while blanks and the
        // apostrophe in "Bird's Chirp" go through unchanged.
        QTest::newRow("quotes are marked, blanks kept")
            << "Say \"hi\" now" << int(BirdsChirp) << int(Fade) << "a \"b\"" << true
            << QStringList{"10",   "Say <<<<#34<<<<hi<<<<#34<<<< now", "Bird's Chirp", "2", "2", "750",
                           "True", "a <<<<#34<<<<b<<<<#34<<<<"};
        // Without a note the last argument is left out rather than sent empty, so there are seven
        // instead of eight.
        QTest::newRow("an empty note is dropped") << "x" << int(NoSound) << int(RedAlert) << "" << false
                                                  << QStringList{"10", "x", "None", "0", "1", "750", "False"};
    }
    void testButtonStartsTheAlarmWindow()
    {
        QFETCH(QString, title);
        QFETCH(int, sound);
        QFETCH(int, effect);
        QFETCH(QString, note);
        QFETCH(bool, hideHints);
        QFETCH(QStringList, args);
        Settings s = quietSettings();
        s.HideHints = hideHints;
        writeSettings(s);
        open();
        click("ButtonAdd");
        typeTitle(title);
        spin("minsdurationSpinEdit")->setValue(3); // a test rings 10 seconds whatever the length
        choose("soundComboBox", sound);
        choose("effectsComboBox", effect);
        // The row without sound sets the fading time too, although its effect is Red alert and the
        // field is hidden: the value is passed on whatever the effect.
        if (effect == Fade || sound == NoSound)
            spin("fadingmsSpinEdit")->setValue(750);
        edit("commentEdit")->setText(note);
        click("ButtonTest");
        QCOMPARE(starter->tried.size(), 1);
        QCOMPARE(starter->tried.first().program, appDir() + QStringLiteral("Alarm/BVOalarm"));
        // The arguments are compared as a list, so a text with blanks has to arrive as one
        // argument.
        QCOMPARE(starter->tried.first().args, args);
        // Nothing stored, logged or changed.
        QVERIFY(form->alarms().isEmpty());
        QVERIFY(editorOpen());
        QVERIFY(Prompter::takeShown().isEmpty());
    }

    void testButtonWithAFile()
    {
        // A quote in a folder name must not split the path into more arguments.
        const QString folder = appDir() + QStringLiteral("a \"b\" c/");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile(folder + QStringLiteral("s.wav")).open(QIODevice::WriteOnly));
        open();
        click("ButtonAdd");
        typeTitle(QStringLiteral("t"));
        Prompter::queueFileName(folder + QStringLiteral("s.wav"));
        choose("soundComboBox", FromFile);
        click("ButtonTest");
        QCOMPARE(starter->tried.size(), 1);
        // The path goes through as it is, quotes included; they are not replaced by markers as
        // they are in the title and note.
        QCOMPARE(starter->tried.first().args,
                 (QStringList{"10", "t", folder + "s.wav", "12", "0", "1000", "False", "Note:"}));
    }

    void testButtonRefusals()
    {
        open();
        click("ButtonAdd");
        click("ButtonTest");
        // A new alarm has neither sound nor effect, so there is nothing to try out and no program
        // is started.
        QCOMPARE(Prompter::takeShown(), QStringList{QStringLiteral("Choose one between Sound and Effect")});
        QVERIFY(starter->tried.isEmpty());

        // From now on no program counts as installed. An effect is then chosen to get past the
        // first refusal and reach the failing start.
        starter->installed.clear();
        choose("effectsComboBox", RedAlert);
        click("ButtonTest");
        const QStringList shown = Prompter::takeShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().startsWith(QStringLiteral("execvp: No such file or directory\r")));
        QVERIFY(editorOpen());
    }

    void saveFailureIsShownOnlyWithSaveAlarms_data()
    {
        QTest::addColumn<bool>("saveAlarms");
        QTest::newRow("Save Alarms? on") << true;
        QTest::newRow("Save Alarms? off") << false;
    }
    void saveFailureIsShownOnlyWithSaveAlarms()
    {
        QFETCH(bool, saveAlarms);
        Settings s = quietSettings();
        s.SaveAlarms = saveAlarms;
        writeSettings(s);
        open();
        // A folder where the working copy belongs: the write cannot replace it.
        QVERIFY(QDir().mkpath(appDir() + kAlarmsTempFileName));
        // The folder was put in the way after open(), so loading was not disturbed and this save
        // is the first write to fail.
        click("ButtonAdd");
        typeTitle(QStringLiteral("kept in memory"));
        click("ButtonSave");
        // A failed write does not undo the save in memory: the alarm is in the list and its row is
        // shown, with or without the message.
        QCOMPARE(alarmTitles(), QStringList{QStringLiteral("kept in memory")});
        QCOMPARE(rowTitles(), alarmTitles());
        const QStringList shown = Prompter::takeShown();
        if (saveAlarms) {
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().endsWith(QStringLiteral("\rImpossible to save alarms!")),
                     qPrintable(shown.first()));
        } else {
            QVERIFY(shown.isEmpty());
        }
    }

    // Every control the keyboard reaches has a name of its own for a screen reader, in every language:
    // not empty, and not the title of the group box it lies in (what Qt falls back on).
    void controlsHaveTheirOwnNames_data()
    {
        QTest::addColumn<int>("language"); // index of the language list
        QTest::newRow("English") << 0;
        QTest::newRow("French") << 1;
        QTest::newRow("Greek") << 2;
        QTest::newRow("Italian") << 3;
    }
    void controlsHaveTheirOwnNames()
    {
        QFETCH(int, language);
        open();
        form->ChangeLanguage(language);
        // Widgets are told of a new language through posted events. Delivering them now puts the
        // translated texts in place before they are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        click("ButtonAdd");
        // Otherwise every row would check the English names.
        auto *editor = form->findChild<QGroupBox *>(QStringLiteral("editalarmGroupBox"));
        QVERIFY(editor);
        // Compares two truths: the title is the English one exactly when the language is English.
        QCOMPARE(editor->title() == QLatin1String("Edit Alarm"), language == 0);
        QStringList unnamed;
        int checked = 0;
        // Skips child windows, controls that Tab does not reach, and Qt's own inner widgets, whose
        // names begin with "qt_".
        for (QWidget *w : form->findChildren<QWidget *>()) {
            // The parts of a spin box or a list belong to it and are spoken with it.
            // The dialogs are checked with the dialogs.
            if (w->window() != form.get() || !(w->focusPolicy() & Qt::TabFocus) ||
                qobject_cast<QAbstractSpinBox *>(w->parentWidget()) ||
                qobject_cast<QComboBox *>(w->parentWidget()) ||
                w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            QString box;
            // Climbs to the nearest group box, as that is the title Qt would lend to a control
            // without a name. The ampersand that marks a shortcut is removed on both sides, so it
            // cannot make equal texts differ.
            for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
                if (auto *group = qobject_cast<QGroupBox *>(p)) {
                    box = group->title().remove(QLatin1Char('&'));
                    break;
                }
            // A control without an accessible interface gets an empty name here and so ends up
            // among the unnamed.
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
            const QString name =
                a ? a->text(QAccessible::Name).remove(QLatin1Char('&')).trimmed() : QString();
            ++checked;
            if (name.isEmpty() || name == box)
                unnamed << QStringLiteral("%1 (\"%2\")").arg(w->objectName(), name);
        }
        // Guards the test itself: if the conditions above skipped nearly everything, an empty list
        // of unnamed controls would prove nothing.
        QVERIFY(checked >= 20);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        form->ChangeLanguage(0);
    }

    // The time fields and the day toggles say more than their label does.
    void fieldsDescribeThemselves()
    {
        open();
        for (const char *name : {"alarmhoursSpinEdit", "alarmminutesSpinEdit", "alarmsecondsSpinEdit",
                                 "mondayButton", "sundayButton", "alarmsListView"})
            QVERIFY2(!get<QWidget>(name)->accessibleDescription().isEmpty(), name);
    }

    // Tab goes through the window as it reads: the left column top to bottom, then the editor.
    void tabFollowsTheLayout()
    {
        writeAlarms({alarm(QStringLiteral("one"), at(2024, 4, 1, 8))});
        open();
        // A window that is not active has no focus widget, so the walk could not start.
        form->activateWindow();
        select(QStringLiteral("one"));
        click("ButtonModify");
        // Modify is off while the alarm is being changed.
        const QStringList order = {"alarmsListView",
                                   "ButtonAdd",
                                   "ButtonRemove",
                                   "LogMemo",
                                   "ButtonSettings",
                                   "ButtonAbout",
                                   "titleEdit",
                                   "alarmDateEdit",
                                   "alarmhoursSpinEdit",
                                   "alarmminutesSpinEdit",
                                   "alarmsecondsSpinEdit",
                                   "minsdurationSpinEdit",
                                   "secsdurationSpinEdit",
                                   "frequencyComboBox",
                                   "soundComboBox",
                                   "effectsComboBox",
                                   "commentEdit",
                                   "activatedCheckBox",
                                   "ButtonTest",
                                   "ButtonSave",
                                   "ButtonCancel"};
        list()->setFocus();
        // Focus may arrive only after some events have been handled, so this check is repeated
        // until it holds or times out.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list()));
        QStringList visited;
        // The walk starts on the list and stops when Tab comes back to it. The empty check lets
        // the first round through, and the limit of 40 ends a walk that never returns.
        for (int i = 0; i < 40 && (visited.isEmpty() || QApplication::focusWidget() != list()); ++i) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            // A spin box's or a date field's own line edit stands for it.
            QWidget *control =
                qobject_cast<QAbstractSpinBox *>(focus->parentWidget()) ? focus->parentWidget() : focus;
            // The date field takes Tab from one of its sections to the next.
            if (visited.isEmpty() || visited.last() != control->objectName())
                visited << control->objectName();
            // The key goes to the widget that really has the focus, which may be the inner line
            // edit, and not to the control that stands for it.
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        // Joined into one string each, so a failure prints both orders in full instead of the
        // first difference alone.
        QCOMPARE(visited.join(QLatin1Char(' ')), order.join(QLatin1Char(' ')));
    }

    void expandedEditorStaysOnScreen_data()
    {
        QTest::addColumn<int>("fromRight"); // distance of the narrow window's right edge from the area's
        QTest::addColumn<int>("shift");   // how far left the window moves to open, in widths the editor adds
        QTest::addColumn<bool>("pinned"); // no room either side: moved to the area's right edge
        // The free space to the right is smaller than what the editor adds, so the window moves
        // left by that amount and its right edge stays where it was.
        QTest::newRow("near the right edge: widened to the left") << 100 << 1 << false;
        QTest::newRow("room enough: left alone") << 300 << 0 << false;
        QTest::newRow("no room either side: moved inside") << 248 << 0 << true;
    }
    void expandedEditorStaysOnScreen()
    {
        QFETCH(int, fromRight);
        QFETCH(int, shift);
        QFETCH(bool, pinned);
        open();
        const QRect area = form->screen()->availableGeometry();
        // The width the window gains when the editor opens. It is also the unit in which the rows
        // count the shift.
        const int extra = TMainForm::OpenWidth - TMainForm::ClosedWidth;
        // The narrow window as far right as the row says; for "no room", the area must be too narrow on the
        // left.
        const int left = area.right() + 1 - fromRight - form->frameGeometry().width();
        // The pinned row works only on a narrow screen: widening to either side must leave the
        // area. This is checked first, so a wider screen fails here and not at the position below.
        if (pinned)
            QVERIFY(left - extra < area.left() &&
                    left + form->frameGeometry().width() + extra > area.right());
        form->move(left, form->y());
        // The window system may carry out the move a little later, so the position is waited for
        // before the editor opens.
        QTRY_COMPARE(form->x(), left);
        click("ButtonAdd");
        QCOMPARE(form->width(), TMainForm::OpenWidth);
        QVERIFY2(area.contains(form->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3 wide in %4..%5")
                                                                      .arg(form->x())
                                                                      .arg(form->y())
                                                                      .arg(form->frameGeometry().width())
                                                                      .arg(area.left())
                                                                      .arg(area.right())));
        if (pinned)
            QCOMPARE(form->frameGeometry().right(), area.right());
        else
            QCOMPARE(form->x(), left - shift * extra);
        QVERIFY(button("ButtonSave")->isVisible());
        click("ButtonCancel");
        QCOMPARE(form->width(), TMainForm::ClosedWidth);
        // Closed, the list is back where the user left it.
        QCOMPARE(form->x(), left);
    }

    // Where the window goes, for areas that do not start at 0 and windows that do not fit.
    void widenedFrame_data()
    {
        QTest::addColumn<QRect>("narrow");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("left"); // the wide frame's left edge
        // The area covers x from 100 up to 900, and a frame of 352 becomes 623 wide when 271 is
        // added. A left edge up to 277 therefore leaves room on the right.
        const QRect area(100, 30, 800, 600);
        QTest::newRow("room on the right") << QRect(150, 40, 352, 470) << area << 150;
        // From 500 the wide frame would reach 1123. Moving it left by 271 gives 229, still inside
        // the area, and its right edge stays at 852.
        QTest::newRow("right full, room on the left") << QRect(500, 40, 352, 470) << area << 500 - 271;
        // From 300 it would reach 923, 23 too far, and moving it left by 271 gives 29, before the
        // area starts. So its right edge is put at 900 and its left at 277.
        QTest::newRow("neither side: inside, right edges meet")
            << QRect(300, 40, 352, 470) << area << 900 - 623;
        // The narrow frame already ends at 1052, so keeping its right edge would not help, and it
        // is placed at 277 as well.
        QTest::newRow("already past the right edge") << QRect(700, 40, 352, 470) << area << 900 - 623;
        QTest::newRow("past the left edge") << QRect(60, 40, 352, 470) << area << 100;
        // 623 does not fit in 500, so one side has to stick out, and it is the right one.
        QTest::newRow("area narrower than the window: left edges meet")
            << QRect(150, 40, 352, 470) << QRect(100, 30, 500, 600) << 100;
        // An empty area gives nothing to fit into, so the frame grows to the right from where it
        // is.
        QTest::newRow("no area known") << QRect(700, 40, 352, 470) << QRect() << 700;
    }
    void widenedFrame()
    {
        QFETCH(QRect, narrow);
        QFETCH(QRect, area);
        QFETCH(int, left);
        const QRect wide = WidenedFrame(narrow, 271, area);
        QCOMPARE(wide.left(), left);
        QCOMPARE(wide.width(), narrow.width() + 271);
        QCOMPARE(wide.top(), narrow.top());
        // Containment is asked for only where it is possible: the area must be known and at least
        // as wide as the widened frame.
        if (!area.isEmpty() && area.width() >= wide.width())
            QVERIFY(area.contains(wide));
    }
};

int main(int argc, char *argv[])
{
    // Created before the tests run, since Qt needs an application object before any widget can be
    // built.
    TApplication app(argc, argv);
    TestEditor test;
    // Returns the number of failed tests, so the process ends with 0 only when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "test_editor.moc"
