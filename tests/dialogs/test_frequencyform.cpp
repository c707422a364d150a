/*
 * Drives the custom frequency dialog from both sides, through its public calls and through its
 * widgets looked up by object name. A typical test loads a period and a base date, acts on spin
 * boxes or buttons, then checks that the fields, the preview label, the returned period and the
 * next date agree. The data driven tests take their rows from the matching _data slot. How the
 * dialog was closed matters as much as what was typed, so the outcome tests run it modally and
 * read its flags afterwards.
 */
#include "dialogs/frequencyform.h"
#include "domain/calendar.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

// Test table columns hold their values as meta types, so addColumn and QFETCH need this
// declaration. It has to stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(TCustomFrequency)

namespace
{

// Arguments run from the largest unit to the smallest, and the braces fill the struct by position,
// so the order here must match the order of its fields.
TCustomFrequency period(int y, int mo, int w, int d, int h, int mi, int s)
{
    return {y, mo, w, d, h, mi, s};
}

// The trailing space belongs to the label text. With an all-zero period the label holds exactly
// this string, space included.
const char *const Prefix = "Next Alarm's Date is: ";

} // namespace

class TestFrequencyForm : public QObject
{
    Q_OBJECT

    QSpinBox *spin(TfrequencyForm &f, const char *name) { return f.findChild<QSpinBox *>(name); }
    QString preview(TfrequencyForm &f) { return f.findChild<QLabel *>("nextalarmdateLabel")->text(); }
    // Goes through a real mouse click, so the button's own wiring is tested too. The tests show
    // the form before they call this.
    void click(TfrequencyForm &f, const char *name)
    {
        QTest::mouseClick(f.findChild<QPushButton *>(name), Qt::LeftButton);
    }

private slots:
    void layout()
    {
        TfrequencyForm f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Custom Frequency"));
        const QList<std::pair<const char *, int>> ranges = {
            {"hoursSpinEdit", 23}, {"minutesSpinEdit", 59}, {"secondsSpinEdit", 59}, {"daysSpinEdit", 31},
            {"weeksSpinEdit", 99}, {"monthsSpinEdit", 99},  {"yearsSpinEdit", 99}};
        for (const auto &[name, max] : ranges) {
            QSpinBox *s = spin(f, name);
            // Stops here with the missing object's name, before the checks below use the pointer.
            QVERIFY2(s, name);
            QCOMPARE(s->minimum(), 0);
            QCOMPARE(s->maximum(), max);
            QCOMPARE(s->value(), 0);
        }
        QCOMPARE(f.findChild<QPushButton *>("resetBitBtn")->text(), QStringLiteral(" Reset"));
        QCOMPARE(f.findChild<QPushButton *>("cancelBitBtn")->text(), QStringLiteral("  Cancel"));
        QCOMPARE(f.findChild<QPushButton *>("confirmBitBtn")->text(), QStringLiteral("  Confirm"));
        // A form that was never given a period or a base date already shows the bare caption.
        QCOMPARE(preview(f), QString::fromLatin1(Prefix));
    }

    void tabOrder()
    {
        TfrequencyForm f;
        f.show();
        // Tab moves the focus only in an active window, so the test activates the form and waits
        // before it sends keys.
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("confirmBitBtn"));
        QStringList order{QStringLiteral("confirmBitBtn")};
        // The ring has ten stops, so ten Tabs lead back to Confirm and the list ends up with
        // eleven names. This also shows that no other widget takes the focus.
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *w = QApplication::focusWidget();
            // A spin box hands focus to its inner line edit.
            if (w->parentWidget() && qobject_cast<QSpinBox *>(w->parentWidget()))
                w = w->parentWidget();
            order << w->objectName();
        }
        QCOMPARE(order, (QStringList{"confirmBitBtn", "hoursSpinEdit", "minutesSpinEdit", "secondsSpinEdit",
                                     "daysSpinEdit", "weeksSpinEdit", "monthsSpinEdit", "yearsSpinEdit",
                                     "cancelBitBtn", "resetBitBtn", "confirmBitBtn"}));
    }

    void previewText_data()
    {
        QTest::addColumn<Moment>("base");
        // In each row this is the day of the month of the base date.
        QTest::addColumn<int>("dayNumber");
        QTest::addColumn<TCustomFrequency>("c");
        QTest::addColumn<Moment>("next");
        QTest::addColumn<QString>("text");

        const Moment jan31 = EncodeMoment(2024, 1, 31, 10);
        // 31 January plus one month would be 31 February, so the day is cut to the last one of
        // that month, the 29th in 2024.
        QTest::newRow("one month from the 31st lands on 29 February")
            << jan31 << 31 << period(0, 1, 0, 0, 0, 0, 0) << EncodeMoment(2024, 2, 29, 10)
            << QString(Prefix) + "Thursday 29-2-24 10:00:00";
        // Both months are added in one go. Stepping through February would cut the day to 29 and
        // end on 29 March.
        QTest::newRow("two months from the 31st keep the 31st")
            << jan31 << 31 << period(0, 2, 0, 0, 0, 0, 0) << EncodeMoment(2024, 3, 31, 10)
            << QString(Prefix) + "Sunday 31-3-24 10:00:00";
        QTest::newRow("all zero shows the caption alone")
            << jan31 << 31 << TCustomFrequency{} << jan31 << QString(Prefix);
        // A result at exactly midnight is shown without a time, unlike the other dated rows.
        QTest::newRow("a week from midnight shows the date alone")
            << EncodeMoment(2024, 1, 1) << 1 << period(0, 0, 1, 0, 0, 0, 0) << EncodeMoment(2024, 1, 8)
            << QString(Prefix) + "Monday 8-1-24";
        // 23:30:00 plus 1:02:03 is 24:32:03, so the day, month and year all roll over to 00:32:03
        // on 1 January.
        QTest::newRow("hours, minutes and seconds across midnight")
            << EncodeMoment(2024, 12, 31, 23, 30) << 31 << period(0, 0, 0, 0, 1, 2, 3)
            << EncodeMoment(2025, 1, 1, 0, 32, 3) << QString(Prefix) + "Wednesday 1-1-25 00:32:03";
        // 2025 has no 29 February, so a year is cut to the month's end just as a month is.
        QTest::newRow("one year from 29 February")
            << EncodeMoment(2024, 2, 29, 8) << 29 << period(1, 0, 0, 0, 0, 0, 0)
            << EncodeMoment(2025, 2, 28, 8) << QString(Prefix) + "Friday 28-2-25 08:00:00";
        // The month leads to 29 February and the extra day to 1 March. Letting 31 February spill
        // over would give a later date.
        QTest::newRow("month and day from the 31st")
            << jan31 << 31 << period(0, 1, 0, 1, 0, 0, 0) << EncodeMoment(2024, 3, 1, 10)
            << QString(Prefix) + "Friday 1-3-24 10:00:00";
    }

    void previewText()
    {
        QFETCH(Moment, base);
        QFETCH(int, dayNumber);
        QFETCH(TCustomFrequency, c);
        QFETCH(Moment, next);
        QFETCH(QString, text);
        TfrequencyForm f;
        f.LoadCustomFrequency(quint16(dayNumber), c, base);
        QVERIFY(SameMoment(f.GetNextDate(), next));
        QCOMPARE(preview(f), text);
        QCOMPARE(f.GetCustomFrequency(), c);
    }

    // The preview follows the fields as the user changes them.
    void previewFollowsTheFields()
    {
        TfrequencyForm f;
        f.LoadCustomFrequency(31, {}, EncodeMoment(2024, 1, 31, 10));
        f.show();
        // setValue on a spin box emits the same change signal as typing, and the label must be up
        // to date as soon as it returns.
        spin(f, "monthsSpinEdit")->setValue(1);
        QCOMPARE(preview(f), QString(Prefix) + "Thursday 29-2-24 10:00:00");
        // Counted again from the loaded 31 January. Working on from the 29 February shown before
        // would lose the 31st.
        spin(f, "monthsSpinEdit")->setValue(2);
        QCOMPARE(preview(f), QString(Prefix) + "Sunday 31-3-24 10:00:00");
        QCOMPARE(f.GetCustomFrequency(), period(0, 2, 0, 0, 0, 0, 0));
        spin(f, "monthsSpinEdit")->setValue(0);
        QCOMPARE(preview(f), QString(Prefix));
        QVERIFY(SameMoment(f.GetNextDate(), EncodeMoment(2024, 1, 31, 10)));
    }

    void reset()
    {
        TfrequencyForm f;
        // All seven parts are non-zero, so a field that Reset forgets would show.
        f.LoadCustomFrequency(5, period(1, 2, 3, 4, 5, 6, 7), EncodeMoment(2024, 1, 5, 9));
        f.show();
        click(f, "resetBitBtn");
        // Reset clears the fields but leaves the dialog open.
        QVERIFY(f.isVisible());
        for (const char *name : {"hoursSpinEdit", "minutesSpinEdit", "secondsSpinEdit", "daysSpinEdit",
                                 "weeksSpinEdit", "monthsSpinEdit", "yearsSpinEdit"})
            QCOMPARE(spin(f, name)->value(), 0);
        QCOMPARE(preview(f), QString(Prefix));
        QCOMPARE(f.GetCustomFrequency(), TCustomFrequency{});
        // The base date survives the reset, so with no period left it is itself the next date.
        QVERIFY(SameMoment(f.GetNextDate(), EncodeMoment(2024, 1, 5, 9)));
    }

    void outcomes_data()
    {
        QTest::addColumn<TCustomFrequency>("loaded");
        QTest::addColumn<QString>("action"); // days=3 / reset / none, then how it is closed
        QTest::addColumn<QString>("closedBy");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("hasCustom");
        QTest::addColumn<TCustomFrequency>("result");
        QTest::addColumn<QString>("daysShown");

        const TCustomFrequency week = period(0, 0, 1, 0, 0, 0, 0);
        const TCustomFrequency threeDays = period(0, 0, 0, 3, 0, 0, 0);
        const TCustomFrequency weekThreeDays = period(0, 0, 1, 3, 0, 0, 0);
        QTest::newRow("confirm with a period") << TCustomFrequency{} << "days3"
                                               << "confirm" << true << true << threeDays << "3";
        // Confirming an empty period is still a confirmation: Confirmed is set, HasCustom is not.
        QTest::newRow("confirm with all zero") << week << "reset"
                                               << "confirm" << true << false << TCustomFrequency{} << "0";
        QTest::newRow("cancel after reset brings the loaded week back")
            << week << "reset"
            << "cancel" << false << true << week << "0";
        QTest::newRow("cancel after a change brings the loaded week back")
            << week << "days3"
            << "cancel" << false << true << week << "0";
        // The returned period and the visible fields part ways here: zero is returned while the
        // days box still shows 3.
        QTest::newRow("cancel with nothing loaded keeps the fields, returns zero")
            << TCustomFrequency{} << "days3"
            << "cancel" << false << false << TCustomFrequency{} << "3";
        QTest::newRow("close box keeps the field values") << TCustomFrequency{} << "days3"
                                                          << "close" << false << false << threeDays << "3";
        // Closing without a button returns whatever the fields hold, here the loaded week plus the
        // three days, with both flags false. A caller must look at the flags before it uses the
        // period.
        QTest::newRow("close box after loading a week") << week << "days3"
                                                        << "close" << false << false << weekThreeDays << "3";
        QTest::newRow("escape counts as the close box") << week << "days3"
                                                        << "escape" << false << false << weekThreeDays << "3";
    }

    void outcomes()
    {
        QFETCH(TCustomFrequency, loaded);
        QFETCH(QString, action);
        QFETCH(QString, closedBy);
        QFETCH(bool, confirmed);
        QFETCH(bool, hasCustom);
        QFETCH(TCustomFrequency, result);
        QFETCH(QString, daysShown);

        TfrequencyForm f;
        const Moment base = EncodeMoment(2024, 3, 10, 12);
        f.LoadCustomFrequency(10, loaded, base);
        // Flags left over from an earlier opening must not leak into this one.
        f.show();
        click(f, "confirmBitBtn");
        f.LoadCustomFrequency(10, loaded, base);

        // Neither Accepted (1) nor Rejected (0), so a value that exec() never set would be
        // noticed.
        int code = -1;
        // exec() blocks until the dialog closes, so the user's actions are queued first and run
        // inside its event loop. The captured locals outlive the call.
        QTimer::singleShot(0, &f, [&] {
            if (action == "days3")
                spin(f, "daysSpinEdit")->setValue(3);
            else if (action == "reset")
                click(f, "resetBitBtn");
            if (closedBy == "confirm")
                click(f, "confirmBitBtn");
            else if (closedBy == "cancel")
                click(f, "cancelBitBtn");
            else if (closedBy == "escape")
                QTest::keyClick(&f, Qt::Key_Escape);
            else
                f.close();
        });
        code = f.exec();
        QCOMPARE(code, confirmed ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QVERIFY(!f.isVisible());
        QCOMPARE(f.GetDialogFlags().Confirmed, confirmed);
        QCOMPARE(f.GetDialogFlags().HasCustom, hasCustom);
        QCOMPARE(f.GetCustomFrequency(), result);
        QCOMPARE(spin(f, "daysSpinEdit")->text(), daysShown);
        // Cancel with a week loaded must restore field, label and date together: 10 March plus
        // seven days is 17 March.
        if (closedBy == "cancel" && hasCustom) {
            QCOMPARE(spin(f, "weeksSpinEdit")->value(), 1);
            QCOMPARE(preview(f), QString(Prefix) + "Sunday 17-3-24 12:00:00");
            QVERIFY(SameMoment(f.GetNextDate(), EncodeMoment(2024, 3, 17, 12)));
        }
    }

    void previewFrequencyFixedRepetitions_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<Moment>("next");
        QTest::newRow("once") << 0 << EncodeMoment(2024, 1, 31, 10);
        QTest::newRow("hour") << 1 << EncodeMoment(2024, 1, 31, 11);
        QTest::newRow("day") << 2 << EncodeMoment(2024, 2, 1, 10);
        QTest::newRow("week") << 3 << EncodeMoment(2024, 2, 7, 10);
        // The fixed month is cut at the month's end like a custom one.
        QTest::newRow("month") << 4 << EncodeMoment(2024, 2, 29, 10);
        QTest::newRow("year") << 5 << EncodeMoment(2025, 1, 31, 10);
    }

    void previewFrequencyFixedRepetitions()
    {
        QFETCH(int, index);
        QFETCH(Moment, next);
        TfrequencyForm f;
        // Loads another date and two weeks first, so a result that used either instead of the
        // arguments below would be wrong.
        f.LoadCustomFrequency(31, period(0, 0, 2, 0, 0, 0, 0), EncodeMoment(2020, 5, 5));
        f.PreviewFrequency(31, index, EncodeMoment(2024, 1, 31, 10));
        QVERIFY(SameMoment(f.GetNextDate(), next));
        // The custom fields are left alone.
        QCOMPARE(spin(f, "weeksSpinEdit")->value(), 2);
    }

    void previewFrequencyCustomClearsThePeriod()
    {
        TfrequencyForm f;
        f.LoadCustomFrequency(31, period(0, 0, 2, 0, 0, 0, 0), EncodeMoment(2020, 5, 5));
        const Moment d = EncodeMoment(2024, 1, 31, 10);
        // Index 6 follows the six fixed repetitions and stands for the custom one. It starts with
        // an empty period, so the next date is the given date.
        f.PreviewFrequency(31, 6, d);
        QVERIFY(SameMoment(f.GetNextDate(), d));
        QCOMPARE(spin(f, "weeksSpinEdit")->value(), 0);
        QCOMPARE(f.GetCustomFrequency(), TCustomFrequency{});
        QCOMPARE(preview(f), QString(Prefix));
        // Nothing saved: Cancel now gives no custom period.
        f.show();
        click(f, "cancelBitBtn");
        QVERIFY(!f.GetDialogFlags().HasCustom);
    }

    void outOfRangeValuesAreLimitedButCancelKeepsThem()
    {
        TfrequencyForm f;
        // The fields cut 150 years to 99, 40 days to 31 and -2 hours to 0.
        const TCustomFrequency odd = period(150, 0, 0, 40, -2, 0, 0);
        f.LoadCustomFrequency(1, odd, EncodeMoment(2024, 1, 1));
        QCOMPARE(spin(f, "yearsSpinEdit")->value(), 99);
        QCOMPARE(spin(f, "daysSpinEdit")->value(), 31);
        QCOMPARE(spin(f, "hoursSpinEdit")->value(), 0);
        f.show();
        click(f, "cancelBitBtn");
        // Cancel hands back the period as it was loaded, not as the boxes could show it.
        QCOMPARE(f.GetCustomFrequency(), odd);
    }

    void weekdayNames()
    {
        QCOMPARE(TfrequencyForm::WeekdayName(EncodeMoment(2024, 1, 1, 12)), QStringLiteral("Monday"));
        // One second before midnight still belongs to Sunday, so the time of day must not push the
        // name on to Monday.
        QCOMPARE(TfrequencyForm::WeekdayName(EncodeMoment(2024, 1, 7, 23, 59, 59)), QStringLiteral("Sunday"));
    }
};

// Creates the QApplication that widgets need. The moc include below is required because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFrequencyForm)
#include "test_frequencyform.moc"
