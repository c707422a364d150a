/*
 * Drives the panel in which one alarm is shown, added or changed. setNewAlarm or setAlarm fills
 * the widgets together with the remembered state: the mode, the sound path, the custom period and
 * the next date. alarm() goes the other way and builds a TAlarm from both. save and cancel end the
 * edit by resetting the mode and emitting finished, with true only once the title and past-time
 * checks are through. The signal carries no alarm, so the values have to be fetched with alarm()
 * while the widgets still hold them.
 */
#include "alarmeditor.h"
#include "ui_alarmeditor.h"

#include "dialogs/frequencyform.h"
#include "domain/calendar.h"
#include "domain/datetimetext.h"
#include "domain/period.h"
#include "domain/weekdays.h"
#include "scheduler/testlaunch.h"
#include "widgets/prompter.h"

#include "soundvocabulary.h"

#include <QEvent>
#include <QStyle>

namespace
{
// The file's mark of an alarm without a note.
const QString kNoNoteMark = QStringLiteral("Note:");
} // namespace

AlarmEditor::AlarmEditor(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::AlarmEditor>())
{
    // Creates the widgets that the rest of the constructor uses, so it has to come first.
    ui->setupUi(this);
    const auto icon = [this](QStyle::StandardPixmap which) { return style()->standardIcon(which); };
    ui->ButtonTest->setIcon(icon(QStyle::SP_MediaPlay));
    ui->ButtonSave->setIcon(icon(QStyle::SP_DialogSaveButton));
    ui->ButtonCancel->setIcon(icon(QStyle::SP_DialogCancelButton));
    // The two clickable labels show in the link colour.
    ui->frequencyLabel->setForegroundRole(QPalette::Link);
    ui->customsoundLabel->setForegroundRole(QPalette::Link);
    EditNextDateTime = Clock::now();

    connect(ui->ButtonSave, &QPushButton::clicked, this, &AlarmEditor::save);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &AlarmEditor::cancel);
    connect(ui->ButtonTest, &QPushButton::clicked, this, &AlarmEditor::testClicked);
    // Enter in the title goes through the same checks as the Save button.
    connect(ui->titleEdit, &QLineEdit::returnPressed, this, &AlarmEditor::save);
    // Hints are switched off by swallowing their events, so a hint set later
    // (the sound file's path) obeys the setting too.
    for (QWidget *w :
         {static_cast<QWidget *>(ui->activatedCheckBox), static_cast<QWidget *>(ui->frequencyLabel),
          static_cast<QWidget *>(ui->customsoundLabel)})
        w->installEventFilter(this);
    connectFields();
    connectWeekdayToggles();
}

AlarmEditor::~AlarmEditor() = default;

void AlarmEditor::focusTitle()
{
    ui->titleEdit->setFocus();
}

void AlarmEditor::setNewAlarm(Moment now)
{
    ui->titleEdit->clear();
    ui->titleEdit->setFocus();
    EditNextDateTime = now;

    // The fields hold whole seconds and now's milliseconds are lost, so a one-time alarm saved
    // with this start untouched normally counts as past in confirmPastStart.
    const CivilDateTime parts = DecodeMoment(now);
    ui->alarmDateEdit->setDate(QDate(parts.year, parts.month, parts.day));
    ui->alarmhoursSpinEdit->setValue(parts.hour);
    ui->alarmminutesSpinEdit->setValue(parts.minute);
    ui->alarmsecondsSpinEdit->setValue(parts.second);

    Mode = EditMode::Adding;
    // Unlike Mode, this is not reset by save or cancel, so alarm() can still tell an added alarm
    // from a changed one after finished is emitted.
    NewAlarm = true;
    ui->activatedCheckBox->setChecked(true);
    ui->ButtonSave->setEnabled(true);

    ui->minsdurationSpinEdit->setValue(0);
    durationChanged();
    ui->secsdurationSpinEdit->setValue(10);

    ui->soundComboBox->setCurrentIndex(indexOf(SoundEntry::None));
    clearSoundFileLabel();
    ui->effectsComboBox->setCurrentIndex(indexOf(EffectEntry::None));
    // setCurrentIndex sends no signal when the index is already current; the direct call makes
    // sure effectChanged runs in that case too.
    effectChanged();
    ui->fadingmsSpinEdit->setValue(1000);

    // Repetition indexes serve directly as positions in this box, so its entries must keep the
    // order of RepetitionIndex.
    ui->frequencyComboBox->setCurrentIndex(RepeatOnce);
    setWeekdays(kEveryDay);
    // A period left from an earlier edit must not come back in this one.
    EditCustomFrequency = {};
    PrevFrequencyIndex = 0;
    PrevSoundIndex = 0;
    SoundFilePath.clear();
    ui->frequencyLabel->setEnabled(false);
    ui->frequencyLabel->setVisible(false);

    showNote(kNoNoteMark);
    PanelState = PanelContent::AlarmLoaded;
}

void AlarmEditor::setAlarm(const TAlarm &alarm, bool editing)
{
    // Both modes fill the same widgets; only editing goes on to work out the next date at the end.
    Mode = editing ? EditMode::Modifying : EditMode::Showing;
    NewAlarm = false;
    // The path is remembered only for a sound from a file, and cleared otherwise so that the
    // previous alarm's file does not stay behind.
    if (alarm.Sound() == indexOf(SoundEntry::FromFile)) {
        setSoundFileLabel(alarm.SoundString());
        SoundFilePath = alarm.SoundString();
    } else {
        clearSoundFileLabel();
        SoundFilePath.clear();
    }

    ui->titleEdit->setText(alarm.Title());
    ui->soundComboBox->setCurrentIndex(alarm.Sound());
    if (alarm.Sound() == indexOf(SoundEntry::FromFile))
        SoundDialogFileName = alarm.SoundString();

    ui->effectsComboBox->setCurrentIndex(alarm.Effect());
    effectChanged();
    ui->fadingmsSpinEdit->setValue(alarm.FadingDuration());

    const CivilDateTime start = DecodeMoment(alarm.DateStart());
    ui->alarmDateEdit->setDate(QDate(start.year, start.month, start.day));
    ui->alarmhoursSpinEdit->setValue(start.hour);
    ui->alarmminutesSpinEdit->setValue(start.minute);
    ui->alarmsecondsSpinEdit->setValue(start.second);

    setWeekdays(alarm.Weekdays());
    ui->frequencyComboBox->setCurrentIndex(alarm.FrequencyComboBoxIndex());
    EditCustomFrequency = alarm.CustomFrequency();
    LoadedCustomFrequency = alarm.CustomFrequency();
    // Taken on every alarm shown: an index left over from another alarm would
    // put that alarm's repetition back when the custom dialog is left.
    PrevFrequencyIndex = alarm.FrequencyComboBoxIndex();
    PrevSoundIndex = alarm.Sound();
    PanelState = PanelContent::AlarmLoaded;

    // 125 seconds show as 2 minutes and 5 seconds; alarm() joins them again as 2 * 60 + 5.
    ui->minsdurationSpinEdit->setValue(alarm.AlarmDuration() / 60);
    durationChanged();
    ui->secsdurationSpinEdit->setValue(alarm.AlarmDuration() % 60);

    ui->activatedCheckBox->setChecked(alarm.Active());
    showNote(alarm.Comment());

    if (!editing)
        return;
    const qint32 index = alarm.FrequencyComboBoxIndex();
    // A one-time alarm has no following occurrence to preview.
    if (index == RepeatOnce) {
        hidePreview();
        return;
    }
    if (!frequencyForm)
        return;
    styleFrequencyLabel(index == RepeatCustom);
    // The custom period has to be handed over with its counts, while a fixed repetition is known
    // by its index and, for the daily one, the weekdays.
    if (index == RepeatCustom)
        frequencyForm->LoadCustomFrequency(alarm.DayNumber(), alarm.CustomFrequency(), alarm.DateStart());
    else
        frequencyForm->PreviewFrequency(alarm.DayNumber(), index, alarm.DateStart(), alarm.Weekdays());
    // Read only after the form has been given this alarm's values. alarm() later stores it as
    // nextDateTime.
    EditNextDateTime = frequencyForm->GetNextDate();
    showPreview(EditNextDateTime);
}

Moment AlarmEditor::combinedStart() const
{
    const QDate date = ui->alarmDateEdit->date();
    // No milliseconds are passed, so a start loaded as 07:08:09.250 reads back as 07:08:09.
    return EncodeMoment(date.year(), date.month(), date.day(), ui->alarmhoursSpinEdit->value(),
                        ui->alarmminutesSpinEdit->value(), ui->alarmsecondsSpinEdit->value());
}

TAlarm AlarmEditor::alarm() const
{
    const bool custom = ui->frequencyComboBox->currentIndex() == RepeatCustom;
    // An added alarm keeps the dialog's last period; a changed one keeps it for "Custom..." alone.
    TCustomFrequency period;
    // Without the dialog an added alarm takes EditCustomFrequency, which setNewAlarm has set to
    // all zero.
    if (NewAlarm)
        period = frequencyForm ? frequencyForm->GetCustomFrequency() : EditCustomFrequency;
    else if (custom && frequencyForm)
        period = frequencyForm->GetCustomFrequency();
    const qint32 duration = ui->minsdurationSpinEdit->value() * 60 + ui->secsdurationSpinEdit->value();
    // dayNumber comes from the start date's day, which lets PeriodStep return to it after a short
    // month: a monthly alarm on 31 January goes to the last day of February, then to 31 March.
    return TAlarm({.title = ui->titleEdit->text(),
                   .soundString = soundString(),
                   .dateStart = combinedStart(),
                   .active = ui->activatedCheckBox->isChecked(),
                   .sound = ui->soundComboBox->currentIndex(),
                   .effect = ui->effectsComboBox->currentIndex(),
                   .nextDateTime = EditNextDateTime,
                   .frequencyComboBoxIndex = ui->frequencyComboBox->currentIndex(),
                   .alarmDuration = duration,
                   .fadingDuration = ui->fadingmsSpinEdit->value(),
                   .comment = note(),
                   .customFrequency = period,
                   .dayNumber = quint16(ui->alarmDateEdit->date().day()),
                   .weekdays = storedWeekdays()});
}

void AlarmEditor::setActivated(bool on)
{
    ui->activatedCheckBox->setChecked(on);
}

// Resets just the duration, title, sound, effect and note; the start, the repetition and Mode are
// not set here.
void AlarmEditor::clear()
{
    ui->minsdurationSpinEdit->setValue(0);
    ui->secsdurationSpinEdit->setValue(0);
    ui->titleEdit->clear();
    ui->soundComboBox->setCurrentIndex(0);
    ui->effectsComboBox->setCurrentIndex(0);
    ui->commentEdit->clear();
}

void AlarmEditor::clearEffect()
{
    ui->effectsComboBox->setCurrentIndex(indexOf(EffectEntry::None));
    effectChanged();
}

// Each check that fails returns with the editor still open, except a No to the duplicate question,
// which cancels the edit.
void AlarmEditor::save()
{
    // A closed editor has nothing to save.
    if (!isEditing())
        return;
    const QString title = ui->titleEdit->text();
    if (title.isEmpty()) {
        Prompter::message(this, tr("Set a title"));
        ui->titleEdit->setFocus();
        return;
    }
    // The duplicate check is skipped when no titleTaken function has been set.
    if (titleTaken && titleTaken(title)) {
        // Escape and the close box answer No, as Qt's Yes/No box does: the
        // entry is abandoned, nothing is stored twice.
        const QMessageBox::StandardButton answer =
            Prompter::question(this, tr("Title duplicated.\rChoose another one."),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes) {
            cancel();
            return;
        }
        // A changed alarm's title is emptied for a fresh entry; an added one keeps its text to be
        // adapted.
        if (Mode == EditMode::Modifying)
            ui->titleEdit->clear();
        ui->titleEdit->setFocus();
        return;
    }
    if (!confirmPastStart())
        return;
    // Runs after the last question, so going back to the editor leaves the chosen sound and effect
    // as they were.
    applyDefaultSoundEffect();
    // The state is set before the signal, so whatever runs inside the emit already finds the edit
    // closed.
    Mode = EditMode::Showing;
    PanelState = PanelContent::Empty;
    emit finished(true);
}

// Asks nothing and leaves the widgets as they are; the next setNewAlarm or setAlarm fills them
// again.
void AlarmEditor::cancel()
{
    Mode = EditMode::Showing;
    PanelState = PanelContent::Empty;
    emit finished(false);
}

bool AlarmEditor::confirmPastStart()
{
    // Only an active one-time alarm is asked about: a repeating one can have later occurrences,
    // and an inactive one is not expected to ring.
    if (ui->frequencyComboBox->currentIndex() != RepeatOnce || !ui->activatedCheckBox->isChecked())
        return true;
    // The start has no milliseconds, so the running second already counts as past: 07:08:09.000 is
    // earlier than a clock at 07:08:09.400.
    if (!IsEarlier(combinedStart(), Clock::now()))
        return true;
    // Anything but Yes (Escape, the close box) goes back to the editor.
    if (Prompter::question(this, tr("This alarm's time has passed: it will not ring. Save it anyway?"),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes)
        return true;
    ui->alarmhoursSpinEdit->setFocus();
    return false;
}

// An active alarm with neither sound nor effect gets both defaults. They are set in the widgets,
// where alarm() then picks them up; an inactive alarm keeps its empty choice.
void AlarmEditor::applyDefaultSoundEffect()
{
    if (ui->activatedCheckBox->isChecked() &&
        ui->soundComboBox->currentIndex() == indexOf(SoundEntry::None) &&
        ui->effectsComboBox->currentIndex() == indexOf(EffectEntry::None)) {
        ui->soundComboBox->setCurrentIndex(indexOf(SoundEntry::Ape));
        ui->effectsComboBox->setCurrentIndex(indexOf(EffectEntry::RedAlert));
    }
}

void AlarmEditor::testClicked()
{
    TestLaunchValues values;
    values.title = ui->titleEdit->text();
    values.soundIndex = ui->soundComboBox->currentIndex();
    values.effectIndex = ui->effectsComboBox->currentIndex();
    // A test changes nothing in the form, so it refuses an empty choice where save would fill in
    // the defaults.
    if (values.soundIndex == indexOf(SoundEntry::None) && values.effectIndex == indexOf(EffectEntry::None)) {
        Prompter::message(this, tr("Choose one between Sound and Effect"));
        return;
    }
    values.sound = soundString();
    values.fadingMs = ui->fadingmsSpinEdit->value();
    values.note = ui->commentEdit->text();
    emit testRequested(values);
}

void AlarmEditor::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Qt sends this event when a translator is installed or removed, so the texts follow a
    // language switch while the panel is open.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void AlarmEditor::retranslate()
{
    // The form's own retranslation puts back the texts of the .ui file; the
    // ones the program set are made again from their values.
    const bool customTip = !ui->frequencyLabel->toolTip().isEmpty();
    // Compared while the field still shows the old language's text; after the retranslation a
    // missing note could no longer be told from a typed one.
    const bool noNote = ui->commentEdit->text() == NoNoteShown;
    ui->retranslateUi(this);
    if (!ShownSoundFile.isEmpty())
        setSoundFileLabel(ShownSoundFile);
    // The moment itself is kept rather than its text, so the preview can be written anew; it is
    // empty when there is none to restore.
    if (ShownNext)
        setPreviewText(*ShownNext);
    ui->frequencyLabel->setToolTip(customTip ? tr("Click to change custom frequency") : QString());
    if (noNote)
        showNote(kNoNoteMark);
}

bool AlarmEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true ends the event's delivery. The flag is read at each event, so a changed
    // setting works without installing the filter again.
    if (HintsHidden && event->type() == QEvent::ToolTip)
        return true;
    return QWidget::eventFilter(watched, event);
}
