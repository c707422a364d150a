/*
 * Drives the main form with mouse clicks and key presses to check the seven weekday toggles of a
 * daily alarm. A test first writes any alarms or settings it needs, calls open() to build and show
 * the form on that folder, then edits through the small helpers. It compares the toggles, the
 * preview label, the saved alarm and, in some tests, the working copy on disk. Weekdays are a bit
 * mask with Monday lowest: 1 is Monday alone, 31 Monday to Friday, 96 the weekend and 127 every
 * day.
 */
#include "window/mainform.h"
#include "windowfixture.h"

#include "dialogs/frequencyform.h"
#include "domain/calendar.h"
#include "domain/period.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

namespace
{
Moment at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return EncodeMoment(y, mo, d, h, mi, s);
}

// "Now": Saturday 16 March 2024, 10:00:00.
const Moment Now = at(2024, 3, 16, 10);

// Kept in Monday to Sunday order, because day() turns an ISO day number from 1 to 7 into an index
// by subtracting one.
const char *const kDayButtons[] = {"mondayButton", "tuesdayButton",  "wednesdayButton", "thursdayButton",
                                   "fridayButton", "saturdayButton", "sundayButton"};

// The next moment is one step from the start under the same weekday mask, so the two stored
// moments agree. For example, a start on Saturday 23 March with mask 96 has Sunday 24 March as its
// next.
TAlarm daily(const QString &title, Moment start, quint8 weekdays, qint32 repetition = RepeatDay)
{
    return TAlarm({.title = title,
                   .soundString = QStringLiteral("Gong"),
                   .dateStart = start,
                   .active = true,
                   .sound = 9,
                   .effect = 0,
                   .nextDateTime = PeriodStep(start, repetition, {}, 1, weekdays),
                   .frequencyComboBoxIndex = repetition,
                   .alarmDuration = 30,
                   .fadingDuration = 1000,
                   .comment = QStringLiteral("Note:"),
                   .customFrequency = TCustomFrequency{},
                   .dayNumber = quint16(DecodeMoment(start).day),
                   .weekdays = weekdays});
}
} // namespace

class TestWeekdayToggles : public QObject, private WindowFixture
{
    Q_OBJECT

    void open()
    {
        // Quiet settings are written only if the test has not already put its own file there;
        // otherwise the Hide Hints rows would lose their value.
        if (!QFile::exists(appDir() + QLatin1String(SettingsFileName)))
            writeSettings(quietSettings());
        form = std::make_unique<TMainForm>(appDir());
        form->setFrequencyForm(new TfrequencyForm(form.get()));
        form->show();
        // Clicks, visibility and geometry are only meaningful once the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        Prompter::takeShown();
    }
    template <typename T> T *get(const char *name) const
    {
        T *w = form->findChild<T *>(QLatin1String(name));
        // QVERIFY2 returns without a value on failure, which a function returning a pointer cannot
        // do, so the lambda takes that return. A missing widget is recorded as a failure and names
        // itself.
        [&] { QVERIFY2(w, name); }();
        return w;
    }
    QToolButton *day(int isoDay) const { return get<QToolButton>(kDayButtons[isoDay - 1]); }
    QWidget *panel() const { return get<QWidget>("weekdaysPanel"); }
    QLabel *preview() const { return get<QLabel>("frequencyLabel"); }
    QComboBox *frequency() const { return get<QComboBox>("frequencyComboBox"); }
    void click(const char *name) { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
    void clickDay(int isoDay) { QTest::mouseClick(day(isoDay), Qt::LeftButton); }
    // Picks a repetition with the keyboard, so the list's own handler runs.
    void chooseRepetition(int index)
    {
        QComboBox *c = frequency();
        c->setFocus();
        // Each key press moves one entry, so the list's handler also runs for the entries in
        // between. The index must exist in the list, or the loop would not end.
        while (c->currentIndex() < index)
            QTest::keyClick(c, Qt::Key_Down);
        while (c->currentIndex() > index)
            QTest::keyClick(c, Qt::Key_Up);
    }
    void startNew(const QString &title)
    {
        click("ButtonAdd");
        get<QLineEdit>("titleEdit")->clear();
        QTest::keyClicks(get<QLineEdit>("titleEdit"), title);
    }
    // Draws the toggles as seven characters, Monday first, so a failed comparison shows at once
    // which day differs: "---x---" is Thursday alone.
    QString checkedDays() const
    {
        QString out;
        for (int d = 1; d <= 7; ++d)
            out += day(d)->isChecked() ? QLatin1Char('x') : QLatin1Char('-');
        return out;
    }
    // The first alarm with this title wins; the result is null when there is none.
    const TAlarm *find(const QString &title) const
    {
        for (const TAlarm &a : form->alarms())
            if (a.Title() == title)
                return &a;
        return nullptr;
    }

private slots:
    void init() { setUp(Now); }
    void cleanup() { tearDown(); }

    void shownForDayAlone_data()
    {
        QTest::addColumn<int>("repetition");
        // The casts make each value a plain int, matching the column's type.
        QTest::newRow("once") << int(RepeatOnce);
        QTest::newRow("hour") << int(RepeatHour);
        QTest::newRow("day") << int(RepeatDay);
        QTest::newRow("week") << int(RepeatWeek);
        QTest::newRow("month") << int(RepeatMonth);
        QTest::newRow("year") << int(RepeatYear);
    }
    void shownForDayAlone()
    {
        QFETCH(int, repetition);
        open();
        startNew(QStringLiteral("a"));
        QVERIFY(!panel()->isVisible());
        // Through Day on the way, so a panel left showing would be seen.
        chooseRepetition(RepeatDay);
        QVERIFY(panel()->isVisible());
        chooseRepetition(repetition);
        QCOMPARE(panel()->isVisible(), repetition == RepeatDay);
        // The one-time case stops here, before the checks that need a visible preview.
        if (repetition == RepeatOnce)
            return;
        QVERIFY(preview()->isVisible());
        // The preview never hides under the toggles, nor leaves a gap where they are not.
        if (repetition == RepeatDay)
            QVERIFY(preview()->geometry().top() > panel()->geometry().bottom());
        else
            QCOMPARE(preview()->geometry().top(), panel()->geometry().top());
        // In both layouts the preview has to end above the sound box, so making room for the
        // toggles must not push it into the next control.
        QVERIFY(preview()->geometry().bottom() < get<QWidget>("soundComboBox")->geometry().top());
    }

    void everyDayOnAtFirst()
    {
        open();
        startNew(QStringLiteral("a"));
        chooseRepetition(RepeatDay);
        QCOMPARE(checkedDays(), QStringLiteral("xxxxxxx"));
        const QStringList names = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                   "Friday", "Saturday", "Sunday"};
        for (int d = 1; d <= 7; ++d) {
            QVERIFY(day(d)->isCheckable());
            // The button shows the first three letters, such as "Wed", and the tooltip gives the
            // full name.
            QCOMPARE(day(d)->text(), names[d - 1].left(3));
            QCOMPARE(day(d)->toolTip(), names[d - 1]);
        }
        // Monday first, left to right.
        for (int d = 2; d <= 7; ++d)
            QVERIFY(day(d)->x() > day(d - 1)->geometry().right());
    }

    void lastDayCannotGoOff()
    {
        open();
        startNew(QStringLiteral("Thursdays"));
        chooseRepetition(RepeatDay);
        // Switches off every day but Thursday, leaving one toggle on.
        for (int d : {1, 2, 3, 5, 6, 7})
            clickDay(d);
        QCOMPARE(checkedDays(), QStringLiteral("---x---"));
        // The mouse and the Space key are tried separately, since either could switch the last day
        // off and leave an alarm with no day to ring on.
        clickDay(4);
        QCOMPARE(checkedDays(), QStringLiteral("---x---"));
        QTest::keyClick(day(4), Qt::Key_Space);
        QCOMPARE(checkedDays(), QStringLiteral("---x---"));
        // Another day can be chosen, and then Thursday may go.
        clickDay(1);
        clickDay(4);
        QCOMPARE(checkedDays(), QStringLiteral("x------"));
        click("ButtonSave");
        QCOMPARE(int(find(QStringLiteral("Thursdays"))->Weekdays()), 1);
    }

    // The preview is worked out afresh from the chosen date each time. From Friday 22 March it
    // shows Saturday 23; with Saturday off, Sunday 24; with Sunday off too, Monday 25. Switching
    // Saturday on again brings back the 23rd, so it does not merely move forward.
    void previewFollowsTheDays()
    {
        open();
        startNew(QStringLiteral("a"));
        get<QDateEdit>("alarmDateEdit")->setDate(QDate(2024, 3, 22)); // a Friday
        chooseRepetition(RepeatDay);
        QCOMPARE(preview()->text(), QStringLiteral("23-3-24 10:00:00\nSaturday"));
        clickDay(6);
        QCOMPARE(preview()->text(), QStringLiteral("24-3-24 10:00:00\nSunday"));
        clickDay(7);
        QCOMPARE(preview()->text(), QStringLiteral("25-3-24 10:00:00\nMonday"));
        clickDay(6);
        QCOMPARE(preview()->text(), QStringLiteral("23-3-24 10:00:00\nSaturday"));
    }

    // Made on a Saturday: the first ring is Monday's.
    void mondayToFridayIsSaved()
    {
        open();
        startNew(QStringLiteral("Workdays"));
        chooseRepetition(RepeatDay);
        clickDay(6);
        clickDay(7);
        QCOMPARE(preview()->text(), QStringLiteral("18-3-24 10:00:00\nMonday"));
        click("ButtonSave");
        const TAlarm *saved = find(QStringLiteral("Workdays"));
        QVERIFY(saved);
        QCOMPARE(int(saved->Weekdays()), 31);
        // Saving moves the start itself, not only the next moment: Saturday 16 March is not a
        // chosen day, so the start becomes Monday the 18th and the next moment Tuesday the 19th.
        QCOMPARE(saved->DateStart(), at(2024, 3, 18, 10));
        QCOMPARE(saved->NextDateTime(), at(2024, 3, 19, 10));
        QCOMPARE(cell(0, 2), QStringLiteral("18-3-24 10:00:00"));
        QFile file(appDir() + kAlarmsTempFileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // After the specified elements, then the alarm's id.
        QVERIFY(file.readAll().contains("</DayNumber>\n    <Weekdays>31</Weekdays>\n    <Uid>" +
                                        saved->Uid().toLatin1() + "</Uid>\n  </MyAlarm>"));
        // Reading the file back and comparing whole alarms checks that the mask survives the round
        // trip along with the other compared values.
        const AlarmList read = readWorkingCopy(Now);
        QCOMPARE(read.size(), 1);
        QVERIFY(read[0] == *saved);
    }

    void modifyShowsTheAlarmsDays()
    {
        writeAlarms({daily(QStringLiteral("Weekend"), at(2024, 3, 23, 9), 96),
                     daily(QStringLiteral("Every"), at(2024, 3, 17, 8), 127)});
        open();
        select(QStringLiteral("Weekend"));
        click("ButtonModify");
        QVERIFY(panel()->isVisible());
        QCOMPARE(checkedDays(), QStringLiteral("-----xx"));
        QCOMPARE(preview()->text(), QStringLiteral("24-3-24 09:00:00\nSunday"));
        // Selecting another row while modifying has to reload the toggles, here from 96 to 127,
        // and going back must restore the first alarm's days. The save then shows that nothing of
        // the other alarm's mask stayed behind.
        select(QStringLiteral("Every"));
        QCOMPARE(checkedDays(), QStringLiteral("xxxxxxx"));
        QCOMPARE(preview()->text(), QStringLiteral("18-3-24 08:00:00\nMonday"));
        select(QStringLiteral("Weekend"));
        click("ButtonSave");
        QCOMPARE(int(find(QStringLiteral("Weekend"))->Weekdays()), 96);
        QCOMPARE(find(QStringLiteral("Weekend"))->NextDateTime(), at(2024, 3, 24, 9));
        // The list's Info names the days.
        QMetaObject::invokeMethod(form.get(), "listviewPopupMenuPopup");
        // The caption is read after the popup handler has run. Using endsWith also requires the
        // days to be the last part of the text.
        QVERIFY(form->findChild<QAction *>(QStringLiteral("captioninfoMenuItem"))
                    ->text()
                    .endsWith(QStringLiteral("\rDays  on: Sat Sun")));
    }

    // The days belong to the daily repetition; another one stores every day.
    void anotherRepetitionStoresEveryDay()
    {
        writeAlarms({daily(QStringLiteral("Weekend"), at(2024, 3, 23, 9), 96)});
        open();
        select(QStringLiteral("Weekend"));
        click("ButtonModify");
        chooseRepetition(RepeatWeek);
        QVERIFY(!panel()->isVisible());
        click("ButtonSave");
        QCOMPARE(find(QStringLiteral("Weekend"))->FrequencyComboBoxIndex(), int(RepeatWeek));
        QCOMPARE(int(find(QStringLiteral("Weekend"))->Weekdays()), 127);
        // Weekly steps ignore the old mask: Saturday 23 March plus seven days is the 30th, whereas
        // the weekend mask would have given Sunday the 24th.
        QCOMPARE(find(QStringLiteral("Weekend"))->NextDateTime(), at(2024, 3, 30, 9));
    }

    // Friday's ring passed while the program was closed: it comes back on Monday, not at the weekend.
    void caughtUpAtStartToAChosenDay()
    {
        // The start, Friday 15 March at 7:00, is before "now", Saturday at 10:00. Mask 31 skips
        // Saturday and Sunday, so the start lands on Monday the 18th and the next moment on
        // Tuesday the 19th.
        writeAlarms({daily(QStringLiteral("Workdays"), at(2024, 3, 15, 7), 31)});
        open();
        QCOMPARE(cell(0, 2), QStringLiteral("18-3-24 07:00:00"));
        QCOMPARE(find(QStringLiteral("Workdays"))->NextDateTime(), at(2024, 3, 19, 7));
        // The new start is already in the working copy after opening, without any click on Save.
        QCOMPARE(readWorkingCopy(Now).value(0).DateStart(), at(2024, 3, 18, 7));
    }

    void dayNamesFollowHideHints_data()
    {
        QTest::addColumn<bool>("hideHints");
        QTest::newRow("hints shown") << false;
        QTest::newRow("hints hidden") << true;
    }
    void dayNamesFollowHideHints()
    {
        QFETCH(bool, hideHints);
        Settings s = quietSettings();
        s.HideHints = hideHints;
        // Has to come before open(), which leaves an existing settings file alone.
        writeSettings(s);
        open();
        startNew(QStringLiteral("a"));
        chooseRepetition(RepeatDay);
        QToolTip::hideText();
        // Sends the tooltip request straight to the Wednesday button, so the test depends neither
        // on the real pointer nor on the hover delay.
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), day(3)->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(day(3), &help);
        QCOMPARE(QToolTip::isVisible(), !hideHints);
        if (!hideHints)
            QCOMPARE(QToolTip::text(), QStringLiteral("Wednesday"));
        QToolTip::hideText();
    }

    // Loads a weekend alarm into the editor and cancels, so the toggles have held 96 before the
    // new alarm begins. All seven must be on again, or the old days would slip into the new alarm.
    void newAlarmStartsWithEveryDay()
    {
        writeAlarms({daily(QStringLiteral("Weekend"), at(2024, 3, 23, 9), 96)});
        open();
        select(QStringLiteral("Weekend"));
        click("ButtonModify");
        click("ButtonCancel");
        startNew(QStringLiteral("b"));
        chooseRepetition(RepeatDay);
        QCOMPARE(checkedDays(), QStringLiteral("xxxxxxx"));
    }
};

QTEST_MAIN(TestWeekdayToggles)
#include "test_weekdaytoggles.moc"
