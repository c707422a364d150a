#include "alarmeditor.h"
#include "ui_alarmeditor.h"

#include "domain/period.h"
#include "domain/weekdays.h"

#include <QSignalBlocker>
#include <QToolButton>

#include <array>

namespace
{
std::array<QToolButton *, kDaysInWeek> WeekdayButtons(const Ui::AlarmEditor &ui)
{
    return {ui.mondayButton, ui.tuesdayButton,  ui.wednesdayButton, ui.thursdayButton,
            ui.fridayButton, ui.saturdayButton, ui.sundayButton};
}
} // namespace

void AlarmEditor::connectWeekdayToggles()
{
    // A chosen day must read as chosen at a glance, in every style: filled in the selection colour.
    ui->weekdaysPanel->setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid palette(mid); border-radius: 3px; background: palette(base);"
        " color: palette(text); }"
        "QToolButton:checked { background: palette(highlight); color: palette(highlighted-text);"
        " border-color: palette(highlight); }"
        "QToolButton:focus { border: 1px solid palette(text); }"));
    for (QToolButton *button : WeekdayButtons(*ui)) {
        connect(button, &QToolButton::toggled, this,
                [this, button](bool checked) { weekdayToggled(button, checked); });
        // The day names are hints like the others: "Hide Hints?" hides them.
        button->installEventFilter(this);
    }
    // Every way the repetition changes, by the user or by the program, shows or hides them.
    connect(ui->frequencyComboBox, &QComboBox::currentIndexChanged, this, &AlarmEditor::showWeekdayToggles);
    showWeekdayToggles();
}

quint8 AlarmEditor::weekdays() const
{
    quint8 mask = 0;
    const auto buttons = WeekdayButtons(*ui);
    for (int day = 1; day <= kDaysInWeek; ++day)
        if (buttons[day - 1]->isChecked())
            mask |= WeekdayBit(day);
    return mask;
}

quint8 AlarmEditor::storedWeekdays() const
{
    return ui->frequencyComboBox->currentIndex() == RepeatDay ? ValidWeekdays(weekdays()) : kEveryDay;
}

void AlarmEditor::setWeekdays(quint8 weekdays)
{
    const quint8 mask = ValidWeekdays(weekdays);
    const auto buttons = WeekdayButtons(*ui);
    for (int day = 1; day <= kDaysInWeek; ++day) {
        // Filling the panel is no choice of the user's: the preview is made by the caller.
        const QSignalBlocker quiet(buttons[day - 1]);
        buttons[day - 1]->setChecked(mask & WeekdayBit(day));
    }
}

void AlarmEditor::showWeekdayToggles()
{
    const bool daily = ui->frequencyComboBox->currentIndex() == RepeatDay;
    ui->weekdaysPanel->setVisible(daily);
    // The preview sits under the toggles while they show, in their place otherwise.
    QRect preview = ui->frequencyLabel->geometry();
    const QRect panel = ui->weekdaysPanel->geometry();
    preview.moveTop(daily ? panel.bottom() + 5 : panel.top());
    ui->frequencyLabel->setGeometry(preview);
}

void AlarmEditor::weekdayToggled(QToolButton *button, bool checked)
{
    if (!checked && weekdays() == 0) {
        // An alarm on no day would never ring: the last day stays on.
        const QSignalBlocker quiet(button);
        button->setChecked(true);
        return;
    }
    if (ui->frequencyComboBox->currentIndex() == RepeatDay)
        timeChanged();
}
