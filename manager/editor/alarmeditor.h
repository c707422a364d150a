#pragma once

#include "domain/alarm.h"
#include "domain/clock.h"
#include "domain/customfrequency.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QToolButton;
class TfrequencyForm;
struct TestLaunchValues;

namespace Ui
{
class AlarmEditor;
}

// The panel that edits one alarm: its fields and their reactions (repetition,
// custom period, weekdays, sound file, effect, the next-occurrence preview).
// The window decides what it edits and takes the finished alarm from alarm().
class AlarmEditor : public QWidget
{
    Q_OBJECT

public:
    explicit AlarmEditor(QWidget *parent = nullptr);
    ~AlarmEditor() override;

    // The custom period dialog, which also works out the preview's dates.
    void setFrequencyForm(TfrequencyForm *form) { frequencyForm = form; }
    // Whether another alarm than the one edited has this title.
    void setTitleTaken(std::function<bool(const QString &)> taken) { titleTaken = std::move(taken); }
    // "Hide Hints?": the panel's hints stay hidden.
    void setHintsHidden(bool hidden) { HintsHidden = hidden; }

    // A new alarm starting at `now`, with the defaults of an added alarm.
    void setNewAlarm(Moment now);
    // Shows `alarm`; with `editing`, it is opened for a change (the preview shows).
    void setAlarm(const TAlarm &alarm, bool editing = false);
    // The alarm as the fields hold it.
    TAlarm alarm() const;
    bool isEditing() const { return Mode != EditMode::Showing; }
    bool isAdding() const { return Mode == EditMode::Adding; }
    // The window changed the shown alarm's switch.
    void setActivated(bool on);
    // After the shown alarm was removed: nothing of it is left.
    void clear();
    void clearEffect();
    // Back to showing, without a word to the window.
    void stopEditing() { Mode = EditMode::Showing; }
    void focusTitle();

public slots:
    // Save: the checks and questions of a save, then finished(true).
    void save();
    void cancel();

signals:
    // The edit ended: saved, with alarm() to store, or given up.
    void finished(bool saved);
    // The Test button, with the panel's values as they are.
    void testRequested(const TestLaunchValues &values);
    // The custom period dialog is up (true) or gone (false).
    void dialogShown(bool shown);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class EditMode { Showing, Adding, Modifying };
    enum class PanelContent { Empty = 0, AlarmLoaded = 1, RepetitionChosen = 2 };

    void testClicked();
    // A one-time alarm, switched on, whose start has passed: the user says
    // whether to save it anyway. False when the user goes back to the editor.
    bool confirmPastStart();
    void applyDefaultSoundEffect();
    Moment combinedStart() const;
    void retranslate();
    void nameDropDownLists();

    // --- the fields (editorfields.cpp) ---
    void connectFields();
    // The preview's text for `next`; showPreview shows it too.
    void setPreviewText(Moment next);
    void showPreview(Moment next);
    void hidePreview();
    void recomputeNextOccurrence(const TCustomFrequency &period);
    void styleFrequencyLabel(bool custom);
    QString soundString() const;
    void showNote(const QString &note);
    QString note() const;
    void setSoundFileLabel(const QString &path);
    void clearSoundFileLabel();
    void restorePreviousSound();
    void frequencyChanged();
    void timeChanged();
    void durationChanged();
    void effectChanged();
    void soundChosen();
    void soundDialogClosed();

    // --- the day toggles (weekdaytoggles.cpp) ---
    void connectWeekdayToggles();
    // The toggles' days: bit 0 Monday .. bit 6 Sunday.
    quint8 weekdays() const;
    void setWeekdays(quint8 weekdays);
    // What a save stores: the toggles' days for "Day", every day otherwise.
    quint8 storedWeekdays() const;
    // The toggles show for "Day" alone; the preview makes room for them.
    void showWeekdayToggles();
    void weekdayToggled(QToolButton *button, bool checked);

    std::unique_ptr<Ui::AlarmEditor> ui;
    TfrequencyForm *frequencyForm = nullptr;
    std::function<bool(const QString &)> titleTaken;
    bool HintsHidden = false;

    EditMode Mode = EditMode::Showing;
    // The fields hold a new alarm (setNewAlarm), not a stored one: kept after the edit ends.
    bool NewAlarm = false;
    PanelContent PanelState = PanelContent::Empty;
    // The preview's date while it shows one.
    std::optional<Moment> ShownNext;
    Moment EditNextDateTime = 0;
    TCustomFrequency EditCustomFrequency;
    // The shown alarm's own period, for "Custom..." chosen again while changing it.
    TCustomFrequency LoadedCustomFrequency;
    qint32 PrevFrequencyIndex = 0;
    qint32 PrevSoundIndex = 0;
    QString SoundFilePath;
    // The sound file dialog's current file name; it outlives each showing.
    QString SoundDialogFileName;
    // The file the sound label names.
    QString ShownSoundFile;
    // What the note field shows for no note, in the language it was shown in.
    QString NoNoteShown;
};
