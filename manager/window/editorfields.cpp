/*
 * Reacts to the editor's fields for repetition, start, duration, sound and effect, and keeps the
 * labels and limits that depend on them in step. For dates, CombineStart gathers the start,
 * frequencyForm receives it through PreviewFrequency or LoadCustomFrequency, and GetNextDate then
 * gives the next occurrence. Results wait in members such as EditCustomFrequency, EditNextDateTime
 * and SoundFilePath. PrevFrequencyIndex and PrevSoundIndex remember an earlier choice, to which
 * the lists return when a dialog is dismissed.
 */
#include "mainform.h"
#include "ui_mainform.h"

#include "dialogs/frequencyform.h"
#include "domain/calendar.h"
#include "domain/datetimetext.h"
#include "domain/period.h"
#include "domain/textlimits.h"
#include "scheduler/launchcommand.h"
#include "widgets/prompter.h"

#include "soundvocabulary.h"

#include <QFileInfo>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTextDocument>
#include <QToolTip>

#include <functional>

namespace
{

// Labels and the list's viewport have no click signals of their own.
class EditorEvents : public QObject
{
public:
    // Returns true to keep the event from the target.
    using Handler = std::function<bool(QEvent *)>;
    EditorEvents(QObject *target, Handler handler) : QObject(target), handler(std::move(handler))
    {
        // The target owns the filter, so both end together; whatever the handler captures must
        // live as long as the target.
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override { return handler(event); }

private:
    Handler handler;
};

bool IsLeftRelease(QEvent *event)
{
    // The type is tested first, as the cast is valid only for a mouse event.
    return event->type() == QEvent::MouseButtonRelease &&
           static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
}

// The file's name without folder and extension: my.alarm.wav shows as my.alarm.
QString SoundFileCaption(const QString &path)
{
    // For /sounds/my.alarm.wav the last section is my.alarm.wav and its last dot is at 8, which
    // leaves my.alarm. A name without a dot stays whole.
    QString name = path.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name;
}
} // namespace

void TMainForm::connectEditorFields()
{
    using SpinChanged = void (QSpinBox::*)(int);
    const SpinChanged changed = &QSpinBox::valueChanged;
    // Longer texts would keep the alarm window from starting.
    ui->titleEdit->setMaxLength(int(kMaxAlarmTextLength));
    ui->commentEdit->setMaxLength(int(kMaxAlarmTextLength));
    // The lists react to the user's choice only, as their handlers open dialogs;
    // the program sets them without a reaction.
    connect(ui->frequencyComboBox, &QComboBox::activated, this, &TMainForm::frequencyComboBoxChange);
    connect(ui->soundComboBox, &QComboBox::activated, this, &TMainForm::soundComboBoxSelect);
    // This handler opens no dialog, so it follows changes made by the program too; the fading
    // fields then also fit an alarm just loaded.
    connect(ui->effectsComboBox, &QComboBox::currentIndexChanged, this, &TMainForm::effectsComboBoxChange);
    connect(ui->alarmDateEdit, &QDateEdit::dateChanged, this, &TMainForm::alarmDateEditChange);
    connect(ui->alarmhoursSpinEdit, changed, this, &TMainForm::alarmhoursSpinEditChange);
    connect(ui->alarmminutesSpinEdit, changed, this, &TMainForm::alarmminutesSpinEditChange);
    connect(ui->alarmsecondsSpinEdit, changed, this, &TMainForm::alarmsecondsSpinEditChange);
    connect(ui->minsdurationSpinEdit, changed, this, &TMainForm::minsdurationSpinEditChange);

    new EditorEvents(ui->frequencyLabel, [this](QEvent *event) {
        if (IsLeftRelease(event)) {
            frequencyLabelClick();
            frequencyLabelMouseUp();
        }
        return false;
    });
    new EditorEvents(ui->customsoundLabel, [this](QEvent *event) {
        if (IsLeftRelease(event))
            customsoundLabelClick();
        // The file's path is shown as it is, even when it looks like markup.
        if (event->type() != QEvent::ToolTip || HintsHidden)
            return false;
        const QString path = ui->customsoundLabel->toolTip();
        if (!Qt::mightBeRichText(path))
            return false;
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(),
                           Qt::convertFromPlainText(path, Qt::WhiteSpaceNoWrap), ui->customsoundLabel);
        // True keeps the event from the label, which would otherwise show its own hint with the
        // markup applied.
        return true;
    });
    new EditorEvents(ui->alarmsListView->viewport(), [this](QEvent *event) {
        if (IsLeftRelease(event))
            alarmsListViewClick();
        else if (event->type() == QEvent::MouseButtonDblClick)
            alarmsListViewDblClick();
        return false;
    });
}

// EditDateStart changes only when this runs, not with each edit of a field, so code that needs the
// current start calls it first.
void TMainForm::CombineStart()
{
    const QDate date = ui->alarmDateEdit->date();
    EditDateStart = EncodeMoment(date.year(), date.month(), date.day(), ui->alarmhoursSpinEdit->value(),
                                 ui->alarmminutesSpinEdit->value(), ui->alarmsecondsSpinEdit->value());
}

// Needs frequencyForm to be set and already given the current start by PreviewFrequency or
// LoadCustomFrequency.
void TMainForm::ShowNextOccurrenceCaption()
{
    const Moment next = frequencyForm->GetNextDate();
    // Two lines: the label breaks at a line feed.
    ui->frequencyLabel->setText(DateTimeToText(next) + QLatin1Char('\n') + TfrequencyForm::WeekdayName(next));
}

void TMainForm::StyleFrequencyLabel(bool custom)
{
    QLabel *label = ui->frequencyLabel;
    label->setForegroundRole(custom ? QPalette::Link : QPalette::WindowText);
    label->setCursor(custom ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // "Hide Hints?" swallows the hint where it is set (ApplyHints).
    label->setToolTip(custom ? tr("Click to change custom frequency") : QString());
}

// Handles three cases: once hides the label, a preset is previewed without a dialog, and custom
// opens the dialog, whose outcome may send the list back to one of the other two.
void TMainForm::frequencyComboBoxChange()
{
    if (!frequencyForm)
        return;
    QLabel *label = ui->frequencyLabel;
    // Runs again after the dialog sends the repetition back to another index.
    for (;;) {
        CombineStart();
        const quint16 day = quint16(DecodeMoment(EditDateStart).day);
        const qint32 index = ui->frequencyComboBox->currentIndex();

        // A list with nothing chosen, index -1, is treated as once.
        if (index <= RepeatOnce) {
            frequencyForm->PreviewFrequency(day, RepeatOnce, EditDateStart);
            label->clear();
            label->setEnabled(false);
            label->setVisible(false);
            label->setToolTip(QString());
            EditCustomFrequency = frequencyForm->GetCustomFrequency();
            return;
        }

        if (index < RepeatCustom) {
            frequencyForm->PreviewFrequency(day, index, EditDateStart, EditorStoredWeekdays());
            PanelState = PanelContent::RepetitionChosen;
            StyleFrequencyLabel(false);
        } else {
            // The first custom choice after an alarm is loaded starts from that alarm's stored
            // repetition, or from a preview for a new alarm. From then on the dialog starts from
            // EditCustomFrequency, so opening it again keeps what was set before.
            if (PanelState == PanelContent::AlarmLoaded) {
                if (AddMode == AddState::Adding) {
                    frequencyForm->PreviewFrequency(day, RepeatCustom, EditDateStart);
                } else {
                    const int selected = SelectedIndex();
                    // With no valid selection the dialog starts from an empty repetition.
                    const TCustomFrequency own = selected >= 0 && selected < AlarmList.size()
                                                     ? AlarmList.at(selected).CustomFrequency()
                                                     : TCustomFrequency{};
                    frequencyForm->LoadCustomFrequency(day, own, EditDateStart);
                }
                PanelState = PanelContent::RepetitionChosen;
            } else {
                frequencyForm->LoadCustomFrequency(day, EditCustomFrequency, EditDateStart);
            }

            execDialog(frequencyForm);
            const TfrequencyForm::DialogFlags flags = frequencyForm->GetDialogFlags();

            // A dismissed dialog returns the list to the earlier repetition. If that was custom
            // already, the list stays where it is and the code below refreshes the label.
            if (!flags.Confirmed && PrevFrequencyIndex != RepeatCustom) {
                // Setting the index from code does not emit activated, so the loop has to handle
                // the new index. It is not RepeatCustom, so the next pass opens no dialog.
                ui->frequencyComboBox->setCurrentIndex(PrevFrequencyIndex);
                continue;
            }
            // Confirmed without a custom repetition means once: the next pass takes the first
            // branch and hides the label.
            if (flags.Confirmed && !flags.HasCustom) {
                ui->frequencyComboBox->setCurrentIndex(RepeatOnce);
                PrevFrequencyIndex = RepeatOnce;
                continue;
            }
            EditCustomFrequency = frequencyForm->GetCustomFrequency();
            StyleFrequencyLabel(true);
            ApplyHints();
        }

        ShowNextOccurrenceCaption();
        EditNextDateTime = frequencyForm->GetNextDate();
        label->setEnabled(true);
        label->setVisible(true);
        PrevFrequencyIndex = index;
        return;
    }
}

void TMainForm::frequencyLabelClick()
{
    frequencyComboBoxChange();
}

void TMainForm::frequencyLabelMouseUp()
{
    if (ui->frequencyComboBox->currentIndex() == RepeatCustom)
        ui->frequencyLabel->setToolTip(tr("Click to change custom frequency"));
}

// Moves the next occurrence to the edited start without opening a dialog. The period matters only
// for a custom repetition; presets go by their index and the stored weekdays.
void TMainForm::RecomputeNextOccurrence(const TCustomFrequency &period)
{
    CombineStart();
    const quint16 day = quint16(ui->alarmDateEdit->date().day());
    const qint32 index = ui->frequencyComboBox->currentIndex();
    if (index == RepeatCustom)
        frequencyForm->LoadCustomFrequency(day, period, EditDateStart);
    else
        frequencyForm->PreviewFrequency(day, index, EditDateStart, EditorStoredWeekdays());
    EditNextDateTime = frequencyForm->GetNextDate();
    ShowNextOccurrenceCaption();
}

void TMainForm::alarmDateEditChange()
{
    // An alarm that rings once shows no next occurrence, so there is nothing to compute.
    if (!frequencyForm || ui->frequencyComboBox->currentIndex() <= RepeatOnce)
        return;
    // With neither mode on, the fields only display the selected alarm and nothing is recomputed.
    // While changing, the repetition held by the dialog is used; while adding, the one in
    // EditCustomFrequency.
    if (ModifyMode == ModifyState::Changing)
        RecomputeNextOccurrence(frequencyForm->GetCustomFrequency());
    if (AddMode == AddState::Adding)
        RecomputeNextOccurrence(EditCustomFrequency);
}

// CombineStart reads all the fields together, so a change of time takes the same path as a change
// of date.
void TMainForm::alarmhoursSpinEditChange()
{
    alarmDateEditChange();
}

void TMainForm::alarmminutesSpinEditChange()
{
    alarmDateEditChange();
}

void TMainForm::alarmsecondsSpinEditChange()
{
    alarmDateEditChange();
}

// Qt lifts a value below a new minimum: going from 1 min 0 s to 0 min makes the seconds 1, and
// from 1 minute up 0 seconds are allowed again.
void TMainForm::minsdurationSpinEditChange()
{
    // An alarm lasts one second at least.
    ui->secsdurationSpinEdit->setMinimum(ui->minsdurationSpinEdit->value() == 0 ? 1 : 0);
}

void TMainForm::effectsComboBoxChange()
{
    const bool fade = ui->effectsComboBox->currentIndex() == indexOf(EffectEntry::Fade);
    ui->fadingmsSpinEdit->setVisible(fade);
    ui->millisecondsLabel->setVisible(fade);
}

void TMainForm::SetSoundFileLabel(const QString &path)
{
    QLabel *label = ui->customsoundLabel;
    label->setEnabled(true);
    label->setVisible(true);
    label->setText(SoundFileCaption(path));
    // The hint holds the full path, which the label's event filter reads back to decide how to
    // show it.
    label->setToolTip(path);
}

void TMainForm::ClearSoundFileLabel()
{
    QLabel *label = ui->customsoundLabel;
    label->setEnabled(false);
    label->setVisible(false);
    label->clear();
    label->setToolTip(QString());
}

// An entry without a file takes effect at once. FromFile counts only after a file is picked and
// checked, so PrevSoundIndex keeps its old value until then.
void TMainForm::soundComboBoxSelect()
{
    const int index = ui->soundComboBox->currentIndex();
    if (index != indexOf(SoundEntry::FromFile)) {
        // Only the label is cleared: SoundDialogFileName stays, so a later choice of FromFile
        // opens on the same file.
        ClearSoundFileLabel();
        PrevSoundIndex = index;
        return;
    }
    ui->customsoundLabel->setEnabled(true);
    // Opens on the file in use, if any.
    SoundDialogFileName = Prompter::openFileName(this, tr("Choose a sound file"), SoundDialogFileName,
                                                 tr("Wave (*.wav *.WAV)"));
    choosensoundOpenDialogClose();
}

// While the list is on FromFile this leads straight to the file dialog, so a click on the name
// picks another file.
void TMainForm::customsoundLabelClick()
{
    soundComboBoxSelect();
}

void TMainForm::choosensoundOpenDialogClose()
{
    const QString name = SoundDialogFileName;
    // No name means no file was picked, so the earlier sound comes back without a message.
    if (name.isEmpty()) {
        RestorePreviousSound();
        return;
    }
    // Refuses a folder as well as a path that does not exist.
    if (!QFileInfo(name).isFile()) {
        Prompter::message(this, tr("\"%1\" is not a file.\rSorry: file seems to not exist.").arg(name));
        RestorePreviousSound();
        return;
    }
    if (ui->soundComboBox->currentIndex() != indexOf(SoundEntry::FromFile))
        return;
    SetSoundFileLabel(name);
    PrevSoundIndex = indexOf(SoundEntry::FromFile);
    // Set only for a file that passed the checks, whereas SoundDialogFileName takes whatever the
    // dialog returned.
    SoundFilePath = name;
}

// If the earlier choice had no file, the list goes back to it and the label is hidden. If it was a
// file, list and label still show it, and only the dialog's name, overwritten by the failed pick,
// is set back to the accepted path.
void TMainForm::RestorePreviousSound()
{
    if (PrevSoundIndex < indexOf(SoundEntry::FromFile)) {
        ui->soundComboBox->setCurrentIndex(PrevSoundIndex);
        ClearSoundFileLabel();
    } else {
        SoundDialogFileName = SoundFilePath;
    }
}
