/*
 * Makes the panel's fields react to one another, with the repetition and its next date as the
 * largest part. A choice or a new start time goes to frequencyForm, which works out the next date;
 * that date is read back and shown in frequencyLabel. The sound list does the same with a file
 * dialog and customsoundLabel. PrevFrequencyIndex and PrevSoundIndex say where a list returns when
 * its dialog is given up. connectFields is meant to run once, as a second run would double the
 * reactions.
 */
#include "alarmeditor.h"
#include "ui_alarmeditor.h"

#include "dialogs/frequencyform.h"
#include "domain/calendar.h"
#include "domain/datetimetext.h"
#include "domain/period.h"
#include "domain/textlimits.h"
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

// Labels have no click signals of their own.
class LabelEvents : public QObject
{
public:
    // Returns true to keep the event from the target.
    using Handler = std::function<bool(QEvent *)>;
    // The target is also the parent, so the filter is deleted with its label and connectFields
    // need not hold a pointer to it.
    LabelEvents(QObject *target, Handler handler) : QObject(target), handler(std::move(handler))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override { return handler(event); }

private:
    Handler handler;
};

// The type is tested first because the cast holds for mouse events alone.
bool IsLeftRelease(QEvent *event)
{
    return event->type() == QEvent::MouseButtonRelease &&
           static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
}

// The file's name without folder and extension: my.alarm.wav shows as my.alarm.
QString SoundFileCaption(const QString &path)
{
    // A path without a slash comes back whole from section.
    QString name = path.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last dot counts, and a name without one stays as it is.
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

// The file's mark of an alarm without a note.
const QString kNoNoteMark = QStringLiteral("Note:");
} // namespace

void AlarmEditor::connectFields()
{
    using SpinChanged = void (QSpinBox::*)(int);
    const SpinChanged changed = &QSpinBox::valueChanged;
    // Longer texts would keep the alarm window from starting.
    ui->titleEdit->setMaxLength(int(kMaxAlarmTextLength));
    ui->commentEdit->setMaxLength(int(kMaxAlarmTextLength));
    // The lists react to the user's choice only, as their handlers open dialogs;
    // the program sets them without a reaction.
    connect(ui->frequencyComboBox, &QComboBox::activated, this, &AlarmEditor::frequencyChanged);
    connect(ui->soundComboBox, &QComboBox::activated, this, &AlarmEditor::soundChosen);
    // Reacts to the program's changes too, so the fade fields also follow when an effect is set
    // from code.
    connect(ui->effectsComboBox, &QComboBox::currentIndexChanged, this, &AlarmEditor::effectChanged);
    // The date and time fields signal for the program's changes as well; timeChanged itself
    // decides by Mode whether to react.
    connect(ui->alarmDateEdit, &QDateEdit::dateChanged, this, &AlarmEditor::timeChanged);
    connect(ui->alarmhoursSpinEdit, changed, this, &AlarmEditor::timeChanged);
    connect(ui->alarmminutesSpinEdit, changed, this, &AlarmEditor::timeChanged);
    connect(ui->alarmsecondsSpinEdit, changed, this, &AlarmEditor::timeChanged);
    connect(ui->minsdurationSpinEdit, changed, this, &AlarmEditor::durationChanged);

    // A click on the preview acts like choosing the current repetition again, which for
    // "Custom..." opens the dialog. The index is read again afterwards because frequencyChanged
    // may have moved the list.
    new LabelEvents(ui->frequencyLabel, [this](QEvent *event) {
        if (IsLeftRelease(event)) {
            frequencyChanged();
            if (ui->frequencyComboBox->currentIndex() == RepeatCustom)
                ui->frequencyLabel->setToolTip(tr("Click to change custom frequency"));
        }
        return false;
    });
    new LabelEvents(ui->customsoundLabel, [this](QEvent *event) {
        if (IsLeftRelease(event))
            soundChosen();
        // The file's path is shown as it is, even when it looks like markup.
        if (event->type() != QEvent::ToolTip || HintsHidden)
            return false;
        const QString path = ui->customsoundLabel->toolTip();
        // Plain paths are left to Qt's own tooltip; only one that would be rendered as markup is
        // escaped and shown here.
        if (!Qt::mightBeRichText(path))
            return false;
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(),
                           Qt::convertFromPlainText(path, Qt::WhiteSpaceNoWrap), ui->customsoundLabel);
        return true;
    });
}

void AlarmEditor::setPreviewText(Moment next)
{
    ShownNext = next;
    // Two lines: the label breaks at a line feed.
    ui->frequencyLabel->setText(DateTimeToText(next) + QLatin1Char('\n') + TfrequencyForm::WeekdayName(next));
}

// Unlike setPreviewText, this also brings the label back after hidePreview.
void AlarmEditor::showPreview(Moment next)
{
    setPreviewText(next);
    ui->frequencyLabel->setEnabled(true);
    ui->frequencyLabel->setVisible(true);
}

void AlarmEditor::hidePreview()
{
    ShownNext.reset();
    ui->frequencyLabel->setEnabled(false);
    ui->frequencyLabel->setVisible(false);
    ui->frequencyLabel->clear();
}

void AlarmEditor::styleFrequencyLabel(bool custom)
{
    QLabel *label = ui->frequencyLabel;
    label->setForegroundRole(custom ? QPalette::Link : QPalette::WindowText);
    label->setCursor(custom ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // "Hide Hints?" swallows the hint where it is set (the event filter).
    label->setToolTip(custom ? tr("Click to change custom frequency") : QString());
}

// Settles the chosen repetition: asks for a custom period if needed, then shows the next date. It
// moves the list itself in places; that does not call it again, since activated reports the user's
// choices only, hence the loop.
void AlarmEditor::frequencyChanged()
{
    if (!frequencyForm)
        return;
    // Runs again after the dialog sends the repetition back to another index.
    for (;;) {
        const Moment start = combinedStart();
        const quint16 day = quint16(DecodeMoment(start).day);
        const qint32 index = ui->frequencyComboBox->currentIndex();

        // A list with nothing selected has index -1 and is treated as a one-time alarm.
        if (index <= RepeatOnce) {
            frequencyForm->PreviewFrequency(day, RepeatOnce, start);
            hidePreview();
            ui->frequencyLabel->setToolTip(QString());
            EditCustomFrequency = frequencyForm->GetCustomFrequency();
            return;
        }

        if (index < RepeatCustom) {
            frequencyForm->PreviewFrequency(day, index, start, storedWeekdays());
            PanelState = PanelContent::RepetitionChosen;
            styleFrequencyLabel(false);
        } else {
            // The first opening after an alarm was loaded starts from defaults when adding, or
            // from the alarm's own period otherwise. Later openings start from
            // EditCustomFrequency, so what was set in this edit is not lost.
            if (PanelState == PanelContent::AlarmLoaded) {
                if (Mode == EditMode::Adding)
                    frequencyForm->PreviewFrequency(day, RepeatCustom, start);
                else
                    frequencyForm->LoadCustomFrequency(day, LoadedCustomFrequency, start);
                PanelState = PanelContent::RepetitionChosen;
            } else {
                frequencyForm->LoadCustomFrequency(day, EditCustomFrequency, start);
            }

            // exec() returns only when the dialog closes, so the two signals enclose the whole
            // time it is up.
            emit dialogShown(true);
            frequencyForm->exec();
            emit dialogShown(false);
            const TfrequencyForm::DialogFlags flags = frequencyForm->GetDialogFlags();

            // Given up: with "Day" chosen before, the list returns to "Day" and the next pass
            // rebuilds its preview. If "Custom..." was already the previous choice, the code goes
            // on below with the period the form holds.
            if (!flags.Confirmed && PrevFrequencyIndex != RepeatCustom) {
                ui->frequencyComboBox->setCurrentIndex(PrevFrequencyIndex);
                continue;
            }
            // Confirmed without a custom period means a one-time alarm; the next pass takes the
            // first branch and hides the preview.
            if (flags.Confirmed && !flags.HasCustom) {
                ui->frequencyComboBox->setCurrentIndex(RepeatOnce);
                PrevFrequencyIndex = RepeatOnce;
                continue;
            }
            EditCustomFrequency = frequencyForm->GetCustomFrequency();
            styleFrequencyLabel(true);
        }

        EditNextDateTime = frequencyForm->GetNextDate();
        showPreview(EditNextDateTime);
        PrevFrequencyIndex = index;
        return;
    }
}

// Follows frequencyChanged's two ways to a date, but opens no dialog and leaves the label's
// visibility alone. `period` matters for "Custom..." only. frequencyForm must be set, which
// timeChanged checks.
void AlarmEditor::recomputeNextOccurrence(const TCustomFrequency &period)
{
    const Moment start = combinedStart();
    const quint16 day = quint16(ui->alarmDateEdit->date().day());
    const qint32 index = ui->frequencyComboBox->currentIndex();
    if (index == RepeatCustom)
        frequencyForm->LoadCustomFrequency(day, period, start);
    else
        frequencyForm->PreviewFrequency(day, index, start, storedWeekdays());
    EditNextDateTime = frequencyForm->GetNextDate();
    setPreviewText(EditNextDateTime);
}

void AlarmEditor::timeChanged()
{
    // A one-time alarm has no next date to preview.
    if (!frequencyForm || ui->frequencyComboBox->currentIndex() <= RepeatOnce)
        return;
    // A changed alarm takes the period the form holds now, a new one the period kept in
    // EditCustomFrequency. In Showing mode neither applies and the preview stays as it was.
    if (Mode == EditMode::Modifying)
        recomputeNextOccurrence(frequencyForm->GetCustomFrequency());
    if (Mode == EditMode::Adding)
        recomputeNextOccurrence(EditCustomFrequency);
}

// With 0 minutes the seconds start at 1, while 1 minute 0 seconds is allowed. When the minutes
// drop to 0 and the seconds stand at 0, raising the minimum lifts them to 1.
void AlarmEditor::durationChanged()
{
    // An alarm lasts one second at least.
    ui->secsdurationSpinEdit->setMinimum(ui->minsdurationSpinEdit->value() == 0 ? 1 : 0);
}

void AlarmEditor::effectChanged()
{
    // Hiding the fade length leaves its value in place, so it is back when Fade is chosen again.
    const bool fade = ui->effectsComboBox->currentIndex() == indexOf(EffectEntry::Fade);
    ui->fadingmsSpinEdit->setVisible(fade);
    ui->millisecondsLabel->setVisible(fade);
}

// The sound as stored: the file's full path, or the listed name.
QString AlarmEditor::soundString() const
{
    if (ui->soundComboBox->currentIndex() == indexOf(SoundEntry::FromFile))
        return SoundDialogFileName;
    // The alarms file keeps the English names, whatever language the list speaks.
    const int index = ui->soundComboBox->currentIndex();
    // An index that is no built-in sound gives a null pointer and goes on to the "None" test; one
    // that matches nothing, such as -1, yields an empty string.
    if (const BuiltinSound *sound = builtinSound(index))
        return QString::fromUtf8(sound->caption.data(), qsizetype(sound->caption.size()));
    return index == indexOf(SoundEntry::None) ? QStringLiteral("None") : QString();
}

// The stored mark is the English "Note:", the field shows its translation. Keeping the shown text
// lets note() recognise it even after the language has changed.
void AlarmEditor::showNote(const QString &note)
{
    NoNoteShown = tr("Note:");
    ui->commentEdit->setText(note == kNoNoteMark ? NoNoteShown : note);
}

// Reverses showNote. A typed text equal to the shown mark is also stored as no note.
QString AlarmEditor::note() const
{
    const QString text = ui->commentEdit->text();
    return text == NoNoteShown ? kNoNoteMark : text;
}

// The tooltip carries the full path, and the filter in connectFields reads it from there.
void AlarmEditor::setSoundFileLabel(const QString &path)
{
    ShownSoundFile = path;
    QLabel *label = ui->customsoundLabel;
    label->setEnabled(true);
    label->setVisible(true);
    label->setText(SoundFileCaption(path));
    label->setToolTip(path);
}

void AlarmEditor::clearSoundFileLabel()
{
    ShownSoundFile.clear();
    QLabel *label = ui->customsoundLabel;
    label->setEnabled(false);
    label->setVisible(false);
    label->clear();
    label->setToolTip(QString());
}

void AlarmEditor::soundChosen()
{
    const int index = ui->soundComboBox->currentIndex();
    if (index != indexOf(SoundEntry::FromFile)) {
        clearSoundFileLabel();
        // Remembered so that a file dialog given up later can return to this sound.
        PrevSoundIndex = index;
        return;
    }
    ui->customsoundLabel->setEnabled(true);
    // Opens on the file in use, if any.
    SoundDialogFileName = Prompter::openFileName(this, tr("Choose a sound file"), SoundDialogFileName,
                                                 tr("Wave (*.wav *.WAV)"));
    soundDialogClosed();
}

void AlarmEditor::soundDialogClosed()
{
    const QString name = SoundDialogFileName;
    // An empty name counts as a dialog given up.
    if (name.isEmpty()) {
        restorePreviousSound();
        return;
    }
    // isFile() is false for a folder as well as for a missing path.
    if (!QFileInfo(name).isFile()) {
        Prompter::message(this, tr("\"%1\" is not a file.\rSorry: file seems to not exist.").arg(name));
        restorePreviousSound();
        return;
    }
    // The file is taken only while the list still stands on the file entry.
    if (ui->soundComboBox->currentIndex() != indexOf(SoundEntry::FromFile))
        return;
    setSoundFileLabel(name);
    PrevSoundIndex = indexOf(SoundEntry::FromFile);
    // The last accepted file, which restorePreviousSound puts back when a later dialog fails.
    SoundFilePath = name;
}

// After a listed sound, the list goes back to it and the file label is emptied. After a file, list
// and label still show it and only the name needs restoring: with a.wav in use, giving up the
// dialog empties SoundDialogFileName, and SoundFilePath brings a.wav back.
void AlarmEditor::restorePreviousSound()
{
    if (PrevSoundIndex < indexOf(SoundEntry::FromFile)) {
        ui->soundComboBox->setCurrentIndex(PrevSoundIndex);
        clearSoundFileLabel();
    } else {
        SoundDialogFileName = SoundFilePath;
    }
}
