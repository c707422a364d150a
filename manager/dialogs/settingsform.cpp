/*
 * Shows the settings in widgets and reports each change the user makes, holding the current values
 * in m_settings. A widget's signal goes through editBy, which changes one value and emits edited
 * with the whole set. setSettings takes the opposite way and raises m_filling meanwhile, so that
 * filling the widgets is not taken for editing. The calendar sync dialog is a child made on
 * demand, whose edits come back through the same editBy. A delegate draws the language list with
 * the flags held by the form.
 */
#include "settingsform.h"
#include "artwork.h"
#include "calendarsyncform.h"
#include "ui_settingsform.h"

#include <QAbstractItemView>
#include <QIcon>
#include <QMetaMethod>
#include <QPainter>
#include <QScopeGuard>
#include <QStyledItemDelegate>

#include <algorithm>

namespace
{

// The least row height; a row is as tall as its flag or its text needs, with room around.
constexpr int ItemHeight = 13;
constexpr int FlagWidth = 16;
constexpr int RowPadding = 3;

// Each language drawn with its flag before the name.
class LanguageDelegate final : public QStyledItemDelegate
{
public:
    // The form is borrowed for its flag list, not owned, and has to outlive the delegate.
    LanguageDelegate(const TsettingsForm *form, QObject *parent) : QStyledItemDelegate(parent), m_form(form)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The row number is also the index into the flags, so languages and flags must be in the
        // same order.
        languagesComboBoxDrawItem(painter, option, index.row(), index.data().toString());
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // With text 15 pixels high the flag decides: 16 + 2 * 3 = 22. Text 20 pixels high gives
        // 26. The width grows by 24 for the flag and the gap, the same 24 by which painting shifts
        // the text.
        const int content = std::max(FlagWidth, option.fontMetrics.height());
        return {QStyledItemDelegate::sizeHint(option, index).width() + FlagWidth + 8,
                std::max(ItemHeight, content + 2 * RowPadding)};
    }

private:
    void languagesComboBoxDrawItem(QPainter *painter, const QStyleOptionViewItem &option, int row,
                                   const QString &text) const
    {
        const bool selected = option.state & QStyle::State_Selected;
        // Painted first, as it covers the whole row; flag and text go on top.
        painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        const QList<QPixmap> &flags = m_form->flagsImageList();
        // A row without a flag gets its text only. The + 1 offsets the centre being rounded down:
        // in a row of 22 pixels starting at 0 the centre is 10, so a flag 12 high starts at 10 - 6
        // + 1 = 5 and leaves 5 pixels on both sides.
        if (row >= 0 && row < flags.size())
            painter->drawPixmap(option.rect.left(), option.rect.center().y() - flags[row].height() / 2 + 1,
                                flags[row]);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect textRect = option.rect.adjusted(FlagWidth + 8, 0, 0, 0);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }

    const TsettingsForm *m_form;
};

} // namespace

TsettingsForm::TsettingsForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TsettingsForm>()), m_flags(Artwork::languageFlags())
{
    ui->setupUi(this);
    // Modal to the main window alone, so the tray icon's menu (and its Exit)
    // still answers while the dialog is open.
    setWindowModality(Qt::WindowModal);
    // The combo box is made the parent because setItemDelegate does not take ownership.
    ui->languagesComboBox->setItemDelegate(new LanguageDelegate(this, ui->languagesComboBox));
    // Its drop-down list is an object of its own to a screen reader.
    ui->languagesComboBox->view()->setAccessibleName(ui->languagesComboBox->accessibleName());
    // The closed list shows the chosen language's flag too.
    for (int i = 0; i < ui->languagesComboBox->count() && i < m_flags.size(); ++i)
        ui->languagesComboBox->setItemIcon(i, QIcon(m_flags[i]));
    // Raised before the first setSettings, or the box would cut larger values to its old maximum.
    ui->ringlateSpinEdit->setMaximum(MaxRingLateMinutes);
    // The activated signal comes from the user's choice only, not from setCurrentIndex. The
    // setting is changed and edited is emitted before languageChosen goes out.
    connect(ui->languagesComboBox, &QComboBox::activated, this, [this](int index) {
        editBy([index](Settings &s) { s.Language = index; });
        emit languageChosen(index);
    });
    // Ties a check box to one bool of Settings. The toggled signal also fires on setChecked, which
    // is why editBy has to look at m_filling.
    const auto follow = [this](QCheckBox *box, bool Settings::*field) {
        connect(box, &QCheckBox::toggled, this,
                [this, field](bool on) { editBy([&](Settings &s) { s.*field = on; }); });
    };
    follow(ui->hidehintsCheckBox, &Settings::HideHints);
    follow(ui->savealarmsCheckBox, &Settings::SaveAlarms);
    follow(ui->savelogCheckBox, &Settings::SaveLog);
    follow(ui->warnmeCheckBox, &Settings::WarnMe);
    follow(ui->removeoldalarmsCheckBox, &Settings::RemoveOldAlarms);
    follow(ui->startatloginCheckBox, &Settings::StartAtLogin);
    connect(ui->ringlateSpinEdit, &QSpinBox::valueChanged, this,
            [this](int minutes) { editBy([minutes](Settings &s) { s.RingLateMinutes = minutes; }); });
    // The dialog is built at the first click and then reused, with its connections made in the
    // same block so that they are not doubled. It gets the current settings at each click.
    connect(ui->calendarsyncButton, &QPushButton::clicked, this, [this] {
        if (!m_calendarSync) {
            m_calendarSync = new TcalendarSyncForm(this);
            connect(m_calendarSync, &TcalendarSyncForm::edited, this,
                    [this](const Settings &s) { editBy([&s](Settings &mine) { mine.takeSyncFrom(s); }); });
            connect(m_calendarSync, &TcalendarSyncForm::syncNowRequested, this, [this] {
                // With no listener the request would vanish without a word, so the dialog is given
                // a line to show instead.
                if (isSignalConnected(QMetaMethod::fromSignal(&TsettingsForm::calendarSyncNow)))
                    emit calendarSyncNow();
                else
                    m_calendarSync->showResult(
                        tr("This window does not sync by itself yet: close Brevimo and "
                           "run brevimo sync in a terminal."));
            });
        }
        m_calendarSync->setSettings(m_settings);
        m_calendarSync->show();
        m_calendarSync->raise();
    });
    // Comes last, when the connections exist already; m_filling keeps this first fill from
    // emitting edited.
    setSettings(m_settings);
}

void TsettingsForm::showCalendarSyncResult(const QString &line)
{
    // Until the dialog has been opened once there is nowhere to show the line, and it is dropped.
    if (m_calendarSync)
        m_calendarSync->showResult(line);
}

void TsettingsForm::editBy(const std::function<void(Settings &)> &change)
{
    // While setSettings fills the widgets, both the change and the signal are skipped.
    if (m_filling)
        return;
    change(m_settings);
    emit edited(m_settings);
}

TsettingsForm::~TsettingsForm() = default;

void TsettingsForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ui->languagesComboBox->view()->setAccessibleName(ui->languagesComboBox->accessibleName());
    }
}

void TsettingsForm::setSettings(const Settings &s)
{
    m_filling = true;
    // Lowers the flag however the function is left; if it stayed up, later edits by the user would
    // be ignored.
    const auto done = qScopeGuard([this] { m_filling = false; });
    // The whole set is kept, including values without a widget here, so edited hands them on
    // unchanged. The constructor passes m_settings itself as s, so s may change along with it.
    m_settings = s;
    // A language the list does not have shows none.
    if (s.Language < -1 || s.Language >= ui->languagesComboBox->count())
        m_settings.Language = -1;
    // Limited here as well as by the spin box, so the stored value matches the one shown: -5
    // becomes 0. The box's own correction would not reach m_settings during filling.
    m_settings.RingLateMinutes = qBound(0, s.RingLateMinutes, MaxRingLateMinutes);
    ui->languagesComboBox->setCurrentIndex(m_settings.Language);
    ui->hidehintsCheckBox->setChecked(s.HideHints);
    ui->savealarmsCheckBox->setChecked(s.SaveAlarms);
    ui->savelogCheckBox->setChecked(s.SaveLog);
    ui->warnmeCheckBox->setChecked(s.WarnMe);
    ui->removeoldalarmsCheckBox->setChecked(s.RemoveOldAlarms);
    ui->ringlateSpinEdit->setValue(m_settings.RingLateMinutes);
    ui->startatloginCheckBox->setChecked(s.StartAtLogin);
}
