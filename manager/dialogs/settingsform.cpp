#include "settingsform.h"
#include "artwork.h"
#include "ui_settingsform.h"

#include "store/autostart.h"
#include "widgets/prompter.h"

#include <QIcon>
#include <QPainter>
#include <QStyledItemDelegate>

namespace
{

constexpr int ItemHeight = 13;
constexpr int FlagWidth = 16;

// Each language drawn with its flag before the name.
class LanguageDelegate final : public QStyledItemDelegate
{
public:
    LanguageDelegate(const TsettingsForm *form, QObject *parent) : QStyledItemDelegate(parent), m_form(form)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        languagesComboBoxDrawItem(painter, option, index.row(), index.data().toString());
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width() + FlagWidth + 8, ItemHeight};
    }

private:
    void languagesComboBoxDrawItem(QPainter *painter, const QStyleOptionViewItem &option, int row,
                                   const QString &text) const
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        const QList<QPixmap> &flags = m_form->flagsImageList();
        if (row >= 0 && row < flags.size())
            painter->drawPixmap(option.rect.topLeft(), flags[row]);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect textRect = option.rect.adjusted(FlagWidth + 8, 0, 0, 0);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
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
    ui->languagesComboBox->setItemDelegate(new LanguageDelegate(this, ui->languagesComboBox));
    // The closed list shows the chosen language's flag too.
    for (int i = 0; i < ui->languagesComboBox->count() && i < m_flags.size(); ++i)
        ui->languagesComboBox->setItemIcon(i, QIcon(m_flags[i]));
    connect(ui->languagesComboBox, &QComboBox::activated, this, &TsettingsForm::languageChosen);
    ui->ringlateSpinEdit->setMaximum(MaxRingLateMinutes);
    connect(ui->startatloginCheckBox, &QCheckBox::clicked, this, &TsettingsForm::startatloginCheckBoxClick);
}

void TsettingsForm::startatloginCheckBoxClick(bool checked)
{
    QString error;
    if (checked ? Autostart::enable(m_appDir, &error) : Autostart::disable(m_appDir, &error))
        return;
    ui->startatloginCheckBox->setChecked(!checked);
    Prompter::message(this, error);
}

TsettingsForm::~TsettingsForm() = default;

void TsettingsForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

Settings TsettingsForm::settings() const
{
    Settings s;
    s.Language = LanguageIndex();
    s.HideHints = HideHintsChecked();
    s.SaveAlarms = SaveAlarmsChecked();
    s.SaveLog = SaveLogChecked();
    s.WarnMe = WarnMeChecked();
    s.SortOrder = m_sortOrder;
    s.RemoveOldAlarms = RemoveOldAlarmsChecked();
    s.RingLateMinutes = RingLateMinutes();
    s.StartAtLogin = StartAtLoginChecked();
    return s;
}

void TsettingsForm::setSettings(const Settings &s)
{
    ui->languagesComboBox->setCurrentIndex(
        s.Language >= -1 && s.Language < ui->languagesComboBox->count() ? s.Language : -1);
    ui->hidehintsCheckBox->setChecked(s.HideHints);
    ui->savealarmsCheckBox->setChecked(s.SaveAlarms);
    ui->savelogCheckBox->setChecked(s.SaveLog);
    ui->warnmeCheckBox->setChecked(s.WarnMe);
    m_sortOrder = s.SortOrder;
    ui->removeoldalarmsCheckBox->setChecked(s.RemoveOldAlarms);
    ui->ringlateSpinEdit->setValue(s.RingLateMinutes);
    ui->startatloginCheckBox->setChecked(s.StartAtLogin);
}

bool TsettingsForm::SaveAlarmsChecked() const
{
    return ui->savealarmsCheckBox->isChecked();
}

bool TsettingsForm::SaveLogChecked() const
{
    return ui->savelogCheckBox->isChecked();
}

bool TsettingsForm::WarnMeChecked() const
{
    return ui->warnmeCheckBox->isChecked();
}

bool TsettingsForm::RemoveOldAlarmsChecked() const
{
    return ui->removeoldalarmsCheckBox->isChecked();
}

bool TsettingsForm::HideHintsChecked() const
{
    return ui->hidehintsCheckBox->isChecked();
}

int TsettingsForm::LanguageIndex() const
{
    return ui->languagesComboBox->currentIndex();
}

int TsettingsForm::RingLateMinutes() const
{
    return ui->ringlateSpinEdit->value();
}

bool TsettingsForm::StartAtLoginChecked() const
{
    return ui->startatloginCheckBox->isChecked();
}
