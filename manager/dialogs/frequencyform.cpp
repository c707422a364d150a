/*
 * Turns the seven spin boxes into a custom repetition period and works out the next alarm date
 * from it. Loading a period, resetting and editing a field all end in UpdatePreview, which reads
 * the boxes, steps BaseDate by them and sets NextDate, ResultFrequency and the label. BaseDate and
 * DayNumber therefore have to be set before the boxes are filled. The closing buttons add the
 * flags that the caller reads afterwards.
 */
#include "frequencyform.h"
#include "artwork.h"
#include "ui_frequencyform.h"

#include "domain/datetimetext.h"
#include "domain/period.h"

#include <QSignalBlocker>

namespace
{
const char *const PreviewPrefix = "Next Alarm's Date is: ";
}

TfrequencyForm::TfrequencyForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfrequencyForm>())
{
    ui->setupUi(this);
    // Modal to the main window alone, so the tray icon's menu (and its Exit)
    // still answers while the dialog is open.
    setWindowModality(Qt::WindowModal);
    ui->resetBitBtn->setIcon(Artwork::glyph(Artwork::Glyph::Reset));
    ui->cancelBitBtn->setIcon(Artwork::glyph(Artwork::Glyph::Cross));
    ui->confirmBitBtn->setIcon(Artwork::glyph(Artwork::Glyph::Check));

    using Spin = void (QSpinBox::*)(int);
    // The member pointer type names the int signature, so the right signal is picked even where
    // valueChanged is overloaded.
    const Spin changed = &QSpinBox::valueChanged;
    connect(ui->hoursSpinEdit, changed, this, &TfrequencyForm::hoursSpinEditChange);
    connect(ui->minutesSpinEdit, changed, this, &TfrequencyForm::minutesSpinEditChange);
    connect(ui->secondsSpinEdit, changed, this, &TfrequencyForm::secondsSpinEditChange);
    connect(ui->daysSpinEdit, changed, this, &TfrequencyForm::daysSpinEditChange);
    connect(ui->weeksSpinEdit, changed, this, &TfrequencyForm::weeksSpinEditChange);
    connect(ui->monthsSpinEdit, changed, this, &TfrequencyForm::monthsSpinEditChange);
    connect(ui->yearsSpinEdit, changed, this, &TfrequencyForm::yearsSpinEditChange);
    connect(ui->resetBitBtn, &QPushButton::clicked, this, &TfrequencyForm::resetBitBtnClick);
    connect(ui->cancelBitBtn, &QPushButton::clicked, this, &TfrequencyForm::cancelBitBtnClick);
    connect(ui->confirmBitBtn, &QPushButton::clicked, this, &TfrequencyForm::confirmBitBtnClick);
}

// Defined here, where the Ui class is complete: unique_ptr cannot delete a type that is only
// forward declared, as in the header.
TfrequencyForm::~TfrequencyForm() = default;

QString TfrequencyForm::WeekdayName(Moment d)
{
    // The leading :: reaches the free function; without it this method would call itself.
    return ::WeekdayName(d);
}

TCustomFrequency TfrequencyForm::spinValues() const
{
    TCustomFrequency c;
    c.Years = ui->yearsSpinEdit->value();
    c.Months = ui->monthsSpinEdit->value();
    c.Weeks = ui->weeksSpinEdit->value();
    c.Days = ui->daysSpinEdit->value();
    c.Hours = ui->hoursSpinEdit->value();
    c.Minutes = ui->minutesSpinEdit->value();
    c.Seconds = ui->secondsSpinEdit->value();
    return c;
}

// Values outside a field's range (only from a hand-edited alarms file) are
// brought into it by the spin edits.
void TfrequencyForm::setSpinValues(const TCustomFrequency &c)
{
    // One preview for the whole change, not one per field.
    const QList<QSpinBox *> spins = {ui->monthsSpinEdit, ui->yearsSpinEdit, ui->weeksSpinEdit,
                                     ui->daysSpinEdit,   ui->hoursSpinEdit, ui->minutesSpinEdit,
                                     ui->secondsSpinEdit};
    // Same order as the boxes above, months before years: the loop pairs the two lists by index
    // alone.
    const QList<qint32> values = {c.Months, c.Years, c.Weeks, c.Days, c.Hours, c.Minutes, c.Seconds};
    for (int i = 0; i < spins.size(); ++i) {
        const QSignalBlocker quiet(spins[i]);
        spins[i]->setValue(values[i]);
    }
    UpdatePreview();
}

void TfrequencyForm::LoadCustomFrequency(quint16 dayNumber, const TCustomFrequency &c, Moment d)
{
    // Set before setSpinValues, whose preview counts from BaseDate and DayNumber. That preview
    // also refills ResultFrequency from the boxes, so it holds the limited values while
    // SavedFrequency keeps the loaded ones.
    BaseDate = d;
    NextDate = d;
    DayNumber = dayNumber;
    SavedFrequency = c;
    ResultFrequency = {};
    setSpinValues(c);
}

void TfrequencyForm::PreviewFrequency(quint16 dayNumber, qint32 index, Moment d, quint8 weekdays)
{
    BaseDate = d;
    NextDate = d;
    DayNumber = dayNumber;
    // A fixed repetition only changes the dates and DayNumber: the boxes, the label and both
    // stored periods stay as they were.
    if (index >= RepeatOnce && index <= RepeatYear) {
        NextDate = ::PreviewFrequency(dayNumber, index, d, weekdays);
        return;
    }
    ResultFrequency = {};
    SavedFrequency = {};
    setSpinValues({});
}

void TfrequencyForm::UpdatePreview()
{
    // A period of zero leaves the label with its prefix and no date.
    const TCustomFrequency c = spinValues();
    NextDate = CustomStep(BaseDate, c, DayNumber);
    QString text = QLatin1String(PreviewPrefix);
    if (!c.IsZero())
        text += WeekdayName(NextDate) + QLatin1Char(' ') + DateTimeToText(NextDate);
    ui->nextalarmdateLabel->setText(text);
    ResultFrequency = c;
}

void TfrequencyForm::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TfrequencyForm::FormShow()
{
    // Drops the flags of the last showing, so closing with Escape or the title bar, which runs
    // neither button's slot, reads as not confirmed.
    Flags = {};
    ui->confirmBitBtn->setFocus();
}

void TfrequencyForm::resetBitBtnClick()
{
    setSpinValues({});
}

void TfrequencyForm::cancelBitBtnClick()
{
    // With no period loaded, cancelling reports none, whatever the boxes hold.
    if (SavedFrequency.IsZero()) {
        ResultFrequency = {};
        Flags = {false, false};
    } else {
        NextDate = BaseDate;
        // Has to come before ResultFrequency is set, as its preview overwrites that with the box
        // values.
        setSpinValues(SavedFrequency);
        // The loaded period exactly, even where a field had to limit it.
        ResultFrequency = SavedFrequency;
        Flags = {false, true};
    }
    reject();
}

void TfrequencyForm::confirmBitBtnClick()
{
    // Confirming with all fields at zero gives {true, false}: confirmed, but without a custom
    // period.
    Flags = {true, !spinValues().IsZero()};
    accept();
}
