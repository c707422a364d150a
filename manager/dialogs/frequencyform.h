#pragma once

#include "domain/clock.h"
#include "domain/customfrequency.h"
#include "domain/weekdays.h"

#include <QDialog>

#include <memory>

class QSpinBox;

namespace Ui
{
class TfrequencyForm;
}

// Composes a custom repetition period and shows live when the alarm would ring
// next with it. The editor calls LoadCustomFrequency, shows the dialog
// modally, then reads GetDialogFlags, GetCustomFrequency and GetNextDate. It
// also serves the editor as the next-date calculator (PreviewFrequency)
// without being shown.
class TfrequencyForm : public QDialog
{
    Q_OBJECT

public:
    // How the dialog was closed.
    struct DialogFlags {
        bool Confirmed = false; // closed with Confirm
        bool HasCustom = false; // a non-zero period is in effect
    };

    explicit TfrequencyForm(QWidget *parent = nullptr);
    ~TfrequencyForm() override;

    void LoadCustomFrequency(quint16 dayNumber, const TCustomFrequency &c, Moment d);
    // The next date for repetition index after d (a daily one on the chosen
    // weekdays), read with GetNextDate. An index other than 0..5 clears the
    // dialog's custom period.
    void PreviewFrequency(quint16 dayNumber, qint32 index, Moment d, quint8 weekdays = kEveryDay);
    TCustomFrequency GetCustomFrequency() const { return ResultFrequency; }
    Moment GetNextDate() const { return NextDate; }
    DialogFlags GetDialogFlags() const { return Flags; }

    // The dialog's own copy of the day names.
    static QString WeekdayName(Moment d);

public slots:
    void resetBitBtnClick();
    void cancelBitBtnClick();
    void confirmBitBtnClick();

private slots:
    void hoursSpinEditChange() { UpdatePreview(); }
    void minutesSpinEditChange() { UpdatePreview(); }
    void secondsSpinEditChange() { UpdatePreview(); }
    void daysSpinEditChange() { UpdatePreview(); }
    void weeksSpinEditChange() { UpdatePreview(); }
    void monthsSpinEditChange() { UpdatePreview(); }
    void yearsSpinEditChange() { UpdatePreview(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void UpdatePreview();
    TCustomFrequency spinValues() const;
    void setSpinValues(const TCustomFrequency &c);

    std::unique_ptr<Ui::TfrequencyForm> ui;
    Moment BaseDate = 0;
    Moment NextDate = 0;
    quint16 DayNumber = 0;
    TCustomFrequency ResultFrequency;
    TCustomFrequency SavedFrequency;
    DialogFlags Flags;
};
