#include "mainform.h"
#include "ui_mainform.h"

#include "dialogs/frequencyform.h"
#include "domain/calendar.h"
#include "domain/clock.h"
#include "domain/datetimetext.h"
#include "domain/period.h"
#include "processstarter.h"
#include "scheduler/testlaunch.h"
#include "store/sortorders.h"
#include "widgets/prompter.h"

#include "soundvocabulary.h"

#include <QScreen>
#include <QShortcut>

namespace
{

// The file's mark of an alarm without a note.
const QString kNoNoteMark = QStringLiteral("Note:");

} // namespace

void TMainForm::connectEditor()
{
    connect(ui->ButtonAdd, &QPushButton::clicked, this, &TMainForm::ButtonAddClick);
    connect(ui->ButtonModify, &QPushButton::clicked, this, &TMainForm::ButtonModifyClick);
    connect(ui->ButtonSave, &QPushButton::clicked, this, &TMainForm::ButtonSaveClick);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &TMainForm::ButtonCancelClick);
    connect(ui->ButtonTest, &QPushButton::clicked, this, &TMainForm::ButtonTestClick);
    connect(ui->titleEdit, &QLineEdit::returnPressed, this, &TMainForm::titleEditKeyPress);
    connect(ui->alarmsListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TMainForm::ListSelectionChanged);

    // Keys for what the buttons do.
    auto *cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(cancel, &QShortcut::activated, this, [this] {
        if (EditorOpen())
            ButtonCancelClick();
    });
    auto *remove = new QShortcut(QKeySequence(QKeySequence::Delete), ui->alarmsListView);
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, &TMainForm::ButtonRemoveClick);
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *modify = new QShortcut(QKeySequence(key), ui->alarmsListView);
        modify->setContext(Qt::WidgetShortcut);
        connect(modify, &QShortcut::activated, this, [this] {
            if (!EditorOpen() && ui->alarmsListView->selectionModel()->selectedRows().size() == 1)
                ButtonModifyClick();
        });
    }
}

void TMainForm::ListSelectionChanged()
{
    // The entry being typed must not be overwritten by stored values.
    if (AddMode == AddState::Adding)
        return;
    const int selected = SelectedIndex();
    if (ModifyMode == ModifyState::Changing && selected >= 0 && selected < AlarmList.size() &&
        AlarmList.at(selected).Title() == LoadedTitle)
        return;
    alarmsListViewSelectItem();
}

void TMainForm::ExpandEditor()
{
    if (width() == ClosedWidth)
        setFixedWidth(OpenWidth);
    ui->editalarmGroupBox->show();
    // The wide window must not reach past the screen's right edge.
    if (const QScreen *s = screen()) {
        const QRect g = s->geometry();
        const int screenRight = g.x() + g.width();
        if (x() + width() > screenRight)
            move(screenRight - width() - 5, y());
    }
}

void TMainForm::CollapseEditor()
{
    if (width() == OpenWidth)
        setFixedWidth(ClosedWidth);
    // Out of sight is out of the keyboard's reach too.
    ui->editalarmGroupBox->hide();
}

void TMainForm::ButtonAddClick()
{
    ui->alarmsListView->setEnabled(false);
    ui->titleEdit->clear();
    ui->titleEdit->setFocus();
    const Moment now = Clock::now();
    EditNextDateTime = now;

    const CivilDateTime parts = DecodeMoment(now);
    ui->alarmDateEdit->setDate(QDate(parts.year, parts.month, parts.day));
    ui->alarmhoursSpinEdit->setValue(parts.hour);
    ui->alarmminutesSpinEdit->setValue(parts.minute);
    ui->alarmsecondsSpinEdit->setValue(parts.second);

    AddMode = AddState::Adding;
    ui->ButtonAdd->setEnabled(false);
    ui->activatedCheckBox->setChecked(true);
    ui->ButtonSave->setEnabled(true);

    ui->minsdurationSpinEdit->setValue(0);
    minsdurationSpinEditChange();
    ui->secsdurationSpinEdit->setValue(10);

    ui->soundComboBox->setCurrentIndex(indexOf(SoundEntry::None));
    ClearSoundFileLabel();
    ui->effectsComboBox->setCurrentIndex(indexOf(EffectEntry::None));
    effectsComboBoxChange();
    ui->fadingmsSpinEdit->setValue(1000);

    ui->frequencyComboBox->setCurrentIndex(RepeatOnce);
    SetEditorWeekdays(kEveryDay);
    // A period left from an earlier edit must not come back in this one.
    EditCustomFrequency = {};
    PrevFrequencyIndex = 0;
    PrevSoundIndex = 0;
    SoundFilePath.clear();
    ui->frequencyLabel->setEnabled(false);
    ui->frequencyLabel->setVisible(false);

    ShowEditorNote(kNoNoteMark);
    ui->ButtonModify->setEnabled(false);
    PanelState = PanelContent::AlarmLoaded;
    if (width() == ClosedWidth)
        ExpandEditor();
    // Only a shown field takes the focus.
    ui->titleEdit->setFocus();
}

void TMainForm::ButtonModifyClick()
{
    ModifyMode = ModifyState::Changing;
    ui->ButtonModify->setEnabled(false);
    PanelState = PanelContent::AlarmLoaded;
    alarmsListViewSelectItem();
    ExpandEditor();
    // Typing goes to the alarm being changed, not to the list's type-ahead.
    ui->titleEdit->setFocus();
}

void TMainForm::alarmsListViewSelectItem()
{
    const int selected = SelectedIndex();
    if (selected < 0 || selected >= AlarmList.size())
        return;
    const TAlarm &alarm = AlarmList.at(selected);
    LoadedTitle = alarm.Title();

    if (alarm.Sound() == indexOf(SoundEntry::FromFile)) {
        SetSoundFileLabel(alarm.SoundString());
        SoundFilePath = alarm.SoundString();
    } else {
        ClearSoundFileLabel();
        SoundFilePath.clear();
    }

    ui->titleEdit->setText(alarm.Title());
    ui->soundComboBox->setCurrentIndex(alarm.Sound());
    if (alarm.Sound() == indexOf(SoundEntry::FromFile))
        SoundDialogFileName = alarm.SoundString();

    ui->effectsComboBox->setCurrentIndex(alarm.Effect());
    effectsComboBoxChange();
    ui->fadingmsSpinEdit->setValue(alarm.FadingDuration());

    const CivilDateTime start = DecodeMoment(alarm.DateStart());
    ui->alarmDateEdit->setDate(QDate(start.year, start.month, start.day));
    ui->alarmhoursSpinEdit->setValue(start.hour);
    ui->alarmminutesSpinEdit->setValue(start.minute);
    ui->alarmsecondsSpinEdit->setValue(start.second);

    SetEditorWeekdays(alarm.Weekdays());
    ui->frequencyComboBox->setCurrentIndex(alarm.FrequencyComboBoxIndex());
    EditCustomFrequency = alarm.CustomFrequency();
    // Taken on every selection: an index left over from another alarm would
    // put that alarm's repetition back when the custom dialog is left.
    PrevFrequencyIndex = alarm.FrequencyComboBoxIndex();
    PrevSoundIndex = alarm.Sound();
    PanelState = PanelContent::AlarmLoaded;

    ui->minsdurationSpinEdit->setValue(alarm.AlarmDuration() / 60);
    minsdurationSpinEditChange();
    ui->secsdurationSpinEdit->setValue(alarm.AlarmDuration() % 60);

    ui->activatedCheckBox->setChecked(alarm.Active());
    ShowEditorNote(alarm.Comment());

    if (ModifyMode == ModifyState::Idle) {
        ui->ButtonModify->setEnabled(true);
        return;
    }

    const qint32 index = alarm.FrequencyComboBoxIndex();
    if (index == RepeatOnce) {
        ui->frequencyLabel->setEnabled(false);
        ui->frequencyLabel->setVisible(false);
        ui->frequencyLabel->clear();
        return;
    }
    if (!frequencyForm)
        return;
    StyleFrequencyLabel(index == RepeatCustom);
    if (index == RepeatCustom)
        frequencyForm->LoadCustomFrequency(alarm.DayNumber(), alarm.CustomFrequency(), alarm.DateStart());
    else
        frequencyForm->PreviewFrequency(alarm.DayNumber(), index, alarm.DateStart(), alarm.Weekdays());
    EditNextDateTime = frequencyForm->GetNextDate();
    ShowNextOccurrenceCaption();
    ui->frequencyLabel->setEnabled(true);
    ui->frequencyLabel->setVisible(true);
}

void TMainForm::titleEditKeyPress()
{
    ButtonSaveClick();
}

TMainForm::DuplicateAnswer TMainForm::AskDuplicateTitle(const QString &title, int skip)
{
    for (int i = 0; i < AlarmList.size(); ++i) {
        if (i == skip || AlarmList.at(i).Title() != title)
            continue;
        // Escape and the close box answer No, as Qt's Yes/No box does: the
        // entry is abandoned, nothing is stored twice.
        const QMessageBox::StandardButton answer =
            Prompter::question(this, tr("Title duplicated.\rChoose another one."),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        return answer == QMessageBox::Yes ? DuplicateAnswer::ChooseAnother : DuplicateAnswer::GiveUp;
    }
    return DuplicateAnswer::Unique;
}

void TMainForm::ApplyDefaultSoundEffect()
{
    if (ui->activatedCheckBox->isChecked() &&
        ui->soundComboBox->currentIndex() == indexOf(SoundEntry::None) &&
        ui->effectsComboBox->currentIndex() == indexOf(EffectEntry::None)) {
        ui->soundComboBox->setCurrentIndex(indexOf(SoundEntry::Ape));
        ui->effectsComboBox->setCurrentIndex(indexOf(EffectEntry::RedAlert));
    }
}

void TMainForm::ReadEditorDuration()
{
    EditDuration = ui->minsdurationSpinEdit->value() * 60 + ui->secsdurationSpinEdit->value();
}

// The sound as stored: the file's full path, or the listed name.
QString TMainForm::EditorSoundString() const
{
    if (ui->soundComboBox->currentIndex() == indexOf(SoundEntry::FromFile))
        return SoundDialogFileName;
    // The alarms file keeps the English names, whatever language the list speaks.
    const int index = ui->soundComboBox->currentIndex();
    if (const BuiltinSound *sound = builtinSound(index))
        return QString::fromUtf8(sound->caption.data(), qsizetype(sound->caption.size()));
    return index == indexOf(SoundEntry::None) ? QStringLiteral("None") : QString();
}

void TMainForm::ShowEditorNote(const QString &note)
{
    NoNoteShown = tr("Note:");
    ui->commentEdit->setText(note == kNoNoteMark ? NoNoteShown : note);
}

QString TMainForm::EditorNote() const
{
    const QString text = ui->commentEdit->text();
    return text == NoNoteShown ? kNoNoteMark : text;
}

void TMainForm::AddAlarmFromEditor()
{
    const TCustomFrequency period = frequencyForm ? frequencyForm->GetCustomFrequency() : EditCustomFrequency;
    AddAlarms(
        {TAlarm(ui->titleEdit->text(), EditorSoundString(), EditDateStart, ui->activatedCheckBox->isChecked(),
                ui->soundComboBox->currentIndex(), ui->effectsComboBox->currentIndex(), EditNextDateTime,
                ui->frequencyComboBox->currentIndex(), EditDuration, ui->fadingmsSpinEdit->value(),
                EditorNote(), period, quint16(ui->alarmDateEdit->date().day()), EditorStoredWeekdays())});
}

void TMainForm::ButtonSaveClick()
{
    // A closed editor has nothing to save.
    if (!EditorOpen())
        return;
    const QString title = ui->titleEdit->text();
    if (title.isEmpty()) {
        Prompter::message(this, tr("Set a title"));
        ui->titleEdit->setFocus();
        return;
    }

    if (AddMode == AddState::Adding) {
        switch (AskDuplicateTitle(title, -1)) {
        case DuplicateAnswer::GiveUp:
            AddMode = AddState::Idle;
            ui->ButtonAdd->setEnabled(true);
            if (SelectedIndex() < 0)
                ui->ButtonModify->setEnabled(false);
            ButtonCancelClick();
            return;
        case DuplicateAnswer::ChooseAnother:
            ui->titleEdit->setFocus();
            return;
        case DuplicateAnswer::Unique:
            break;
        }
        if (!ConfirmPastStart())
            return;
        ApplyDefaultSoundEffect();
        ReadEditorDuration();
        CombineStart();
        AddAlarmFromEditor();
        CollapseEditor();
        FinishEditing();
        return;
    }

    const int selected = SelectedIndex();
    switch (AskDuplicateTitle(title, selected)) {
    case DuplicateAnswer::GiveUp:
        if (selected < 0) {
            ui->ButtonModify->setEnabled(false);
            ModifyMode = ModifyState::Idle;
        }
        ButtonCancelClick();
        return;
    case DuplicateAnswer::ChooseAnother:
        ui->titleEdit->clear();
        ui->titleEdit->setFocus();
        return;
    case DuplicateAnswer::Unique:
        break;
    }
    // Without a selected alarm there is nothing to change.
    if (selected < 0 || selected >= AlarmList.size()) {
        ButtonCancelClick();
        return;
    }
    if (!ConfirmPastStart())
        return;
    ApplyDefaultSoundEffect();
    ReadEditorDuration();
    CombineStart();
    EditCustomFrequency = ui->frequencyComboBox->currentIndex() == RepeatCustom && frequencyForm
                              ? frequencyForm->GetCustomFrequency()
                              : TCustomFrequency{};
    const QString oldTitle = AlarmList.at(selected).Title();
    TAlarm changed = AlarmList.at(selected);
    changed.UpdateAll(
        ui->titleEdit->text(), EditorSoundString(), EditDateStart, ui->activatedCheckBox->isChecked(),
        ui->soundComboBox->currentIndex(), ui->effectsComboBox->currentIndex(), EditNextDateTime,
        ui->frequencyComboBox->currentIndex(), EditDuration, ui->fadingmsSpinEdit->value(), EditorNote(),
        EditCustomFrequency, quint16(ui->alarmDateEdit->date().day()), EditorStoredWeekdays());
    Book.modify(Book.uidAt(selected), changed, Clock::now());
    // The selection follows a title: a renamed alarm is no longer the one selected.
    if (changed.Title() != oldTitle)
        ui->alarmsListView->selectionModel()->clearSelection();
    RefreshAlarmList();
    CollapseEditor();
    FinishEditing();
}

bool TMainForm::ConfirmPastStart()
{
    if (ui->frequencyComboBox->currentIndex() != RepeatOnce || !ui->activatedCheckBox->isChecked())
        return true;
    CombineStart();
    if (!IsEarlier(EditDateStart, Clock::now()))
        return true;
    // Anything but Yes (Escape, the close box) goes back to the editor.
    if (Prompter::question(this, tr("This alarm's time has passed: it will not ring. Save it anyway?"),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes)
        return true;
    ui->alarmhoursSpinEdit->setFocus();
    return false;
}

void TMainForm::FinishEditing()
{
    ui->alarmsListView->setEnabled(true);
    ui->alarmsListView->setFocus();
    AddMode = AddState::Idle;
    ui->ButtonAdd->setEnabled(true);
    ModifyMode = ModifyState::Idle;
    PanelState = PanelContent::Empty;
    ui->ButtonModify->setEnabled(SelectedIndex() >= 0);
    const AlarmsFileResult saved = SaveAlarmsFile();
    if (!saved.ok && currentSettings().SaveAlarms)
        Prompter::message(this, saved.message);
}

void TMainForm::ButtonCancelClick()
{
    ui->ButtonModify->setEnabled(SelectedIndex() >= 0);
    ui->ButtonAdd->setEnabled(true);
    AddMode = AddState::Idle;
    PanelState = PanelContent::Empty;
    ui->alarmsListView->setEnabled(true);
    ui->alarmsListView->setFocus();
    ModifyMode = ModifyState::Idle;
    CollapseEditor();
}

void TMainForm::alarmsListViewClick()
{
    if (SelectedIndex() >= 0)
        return;
    ui->ButtonModify->setEnabled(false);
    ui->effectsComboBox->setCurrentIndex(indexOf(EffectEntry::None));
    effectsComboBoxChange();
    ButtonCancelClick();
}

void TMainForm::alarmsListViewDblClick()
{
    if (ui->alarmsListView->selectionModel()->selectedRows().size() == 1)
        ButtonModifyClick();
}

void TMainForm::ButtonTestClick()
{
    TestLaunchValues values;
    values.title = ui->titleEdit->text();
    values.soundIndex = ui->soundComboBox->currentIndex();
    values.effectIndex = ui->effectsComboBox->currentIndex();
    if (values.soundIndex == indexOf(SoundEntry::None) && values.effectIndex == indexOf(EffectEntry::None)) {
        Prompter::message(this, tr("Choose one between Sound and Effect"));
        return;
    }
    values.sound = EditorSoundString();
    values.fadingMs = ui->fadingmsSpinEdit->value();
    values.note = ui->commentEdit->text();

    const LaunchCommand command = BuildTestLaunchCommand(values, AppDir, currentSettings().HideHints);
    QString error;
    if (!ProcessStarter::instance().startDetached(command.program, command.arguments, QString(), &error))
        Prompter::message(this,
                          error + tr("\rImpossible to start the alarm window \"%1\".").arg(command.program));
}
