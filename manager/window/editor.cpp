/*
 * Opens, fills and closes the editor beside the list and turns its result into a new or changed
 * alarm. The buttons set AddMode or ModifyMode, load the editor and widen the window. When the
 * editor reports that it has finished, EditorFinished stores the alarm, collapses the window and
 * lets FinishEditing reset the modes and save; an unsaved end goes through ButtonCancelClick,
 * which resets the same state without saving. The modes must stay set until the alarm is stored,
 * because the title check, the selection handler and EditorFinished read them.
 */
#include "mainform.h"
#include "ui_mainform.h"

#include "dialogs/frequencyform.h"
#include "domain/clock.h"
#include "domain/datetimetext.h"
#include "editor/alarmeditor.h"
#include "editorplacement.h"
#include "processstarter.h"
#include "scheduler/testlaunch.h"
#include "store/sortorders.h"
#include "widgets/prompter.h"

#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>

#include <functional>

namespace
{

// The list's viewport has no click signals of its own.
class ClickEvents : public QObject
{
public:
    ClickEvents(QObject *target, std::function<void()> click, std::function<void()> doubleClick)
        : QObject(target), click(std::move(click)), doubleClick(std::move(doubleClick))
    {
        // The filter is a child of its target and is deleted with it, so the pointer from new need
        // not be kept.
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            click();
        else if (event->type() == QEvent::MouseButtonDblClick)
            doubleClick();
        // False lets the list handle the event as well. A double click ends with a second release,
        // so click() runs after doubleClick(); alarmsListViewClick ignores it while an alarm is
        // selected.
        return false;
    }

private:
    std::function<void()> click;
    std::function<void()> doubleClick;
};

} // namespace

void TMainForm::setFrequencyForm(TfrequencyForm *form)
{
    frequencyForm = form;
    ui->editor->setFrequencyForm(form);
}

void TMainForm::connectEditor()
{
    connect(ui->ButtonAdd, &QPushButton::clicked, this, &TMainForm::ButtonAddClick);
    connect(ui->ButtonModify, &QPushButton::clicked, this, &TMainForm::ButtonModifyClick);
    // A view gets a new selection model with each setModel(), so the list's model must be in place
    // before this connection is made.
    connect(ui->alarmsListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TMainForm::ListSelectionChanged);
    connect(ui->editor, &AlarmEditor::finished, this, &TMainForm::EditorFinished);
    connect(ui->editor, &AlarmEditor::testRequested, this, &TMainForm::ButtonTestClick);
    // The window must not be hidden to the tray under the editor's modal dialog.
    connect(ui->editor, &AlarmEditor::dialogShown, this, [this](bool shown) {
        if (myhideMenuItem)
            myhideMenuItem->setEnabled(!shown);
    });
    // A title is taken when an alarm other than the one being changed has it.
    ui->editor->setTitleTaken([this](const QString &title) {
        // While adding, skip is -1 and matches no row, so every title counts. The comparison is
        // case-sensitive.
        const int skip = ModifyMode == ModifyState::Changing ? SelectedIndex() : -1;
        for (int i = 0; i < AlarmList.size(); ++i)
            if (i != skip && AlarmList.at(i).Title() == title)
                return true;
        return false;
    });

    new ClickEvents(
        ui->alarmsListView->viewport(), [this] { alarmsListViewClick(); },
        [this] { alarmsListViewDblClick(); });

    // Keys for what the buttons do.
    auto *cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(cancel, &QShortcut::activated, this, [this] {
        if (EditorOpen())
            ButtonCancelClick();
    });
    auto *remove = new QShortcut(QKeySequence(QKeySequence::Delete), ui->alarmsListView);
    // Works only while the list itself has the focus; otherwise Delete pressed in a text field
    // could remove an alarm.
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
    // The alarm in the editor is still the selected one, as when it is selected anew: loading it
    // again would discard what the user has typed.
    if (ModifyMode == ModifyState::Changing && selected >= 0 && selected < AlarmList.size() &&
        AlarmList.at(selected).Title() == LoadedTitle)
        return;
    alarmsListViewSelectItem();
}

void TMainForm::ExpandEditor()
{
    // The width tells whether the window is already open, so a second call computes no new shift.
    if (width() == ClosedWidth) {
        // The wide window stays inside the screen's free area: it grows toward the side with room.
        const QRect narrow = frameGeometry();
        const QScreen *s = screen();
        const QRect wide =
            WidenedFrame(narrow, OpenWidth - ClosedWidth, s ? s->availableGeometry() : QRect());
        setFixedWidth(OpenWidth);
        // Kept as a distance, not a position: a window moved from x 1000 to 700 has a shift of
        // 300, which CollapseEditor adds to wherever the user has dragged it since.
        EditorShift = narrow.x() - wide.x();
        if (EditorShift != 0)
            move(wide.topLeft());
    }
    ui->editor->show();
}

void TMainForm::CollapseEditor()
{
    if (width() == OpenWidth) {
        setFixedWidth(ClosedWidth);
        // The list goes back to where it was before the editor pushed it aside.
        if (EditorShift != 0)
            move(x() + EditorShift, y());
        EditorShift = 0;
    }
    // Out of sight is out of the keyboard's reach too.
    ui->editor->hide();
}

void TMainForm::ButtonAddClick()
{
    // A disabled list takes no new selection while an alarm is typed. FinishEditing and
    // ButtonCancelClick enable it again.
    ui->alarmsListView->setEnabled(false);
    AddMode = AddState::Adding;
    ui->ButtonAdd->setEnabled(false);
    ui->editor->setNewAlarm(Clock::now());
    ui->ButtonModify->setEnabled(false);
    if (width() == ClosedWidth)
        ExpandEditor();
    // Only a shown field takes the focus.
    ui->editor->focusTitle();
}

void TMainForm::ButtonModifyClick()
{
    // Set before the alarm is loaded: alarmsListViewSelectItem passes the mode to the editor, and
    // in the idle mode it would enable ButtonModify again.
    ModifyMode = ModifyState::Changing;
    ui->ButtonModify->setEnabled(false);
    alarmsListViewSelectItem();
    ExpandEditor();
    // Typing goes to the alarm being changed, not to the list's type-ahead.
    ui->editor->focusTitle();
}

void TMainForm::alarmsListViewSelectItem()
{
    const int selected = SelectedIndex();
    if (selected < 0 || selected >= AlarmList.size())
        return;
    const TAlarm &alarm = AlarmList.at(selected);
    // Remembered for ListSelectionChanged and PerformCommand, which recognise the alarm in the
    // editor by its stored title.
    LoadedTitle = alarm.Title();
    ui->editor->setAlarm(alarm, ModifyMode == ModifyState::Changing);
    if (ModifyMode == ModifyState::Idle)
        ui->ButtonModify->setEnabled(true);
}

void TMainForm::ButtonSaveClick()
{
    ui->editor->save();
}

void TMainForm::EditorFinished(bool saved)
{
    if (!saved) {
        ButtonCancelClick();
        return;
    }
    const TAlarm edited = ui->editor->alarm();
    if (AddMode == AddState::Adding) {
        // AddMode is still Adding here, so ListSelectionChanged ignores a selection change that
        // the new row may bring.
        AddAlarms({edited});
        CollapseEditor();
        FinishEditing();
        return;
    }
    // Without a selected alarm there is nothing to change.
    const int selected = SelectedIndex();
    if (selected < 0 || selected >= AlarmList.size()) {
        ButtonCancelClick();
        return;
    }
    ModifyAlarm(selected, edited);
    CollapseEditor();
    FinishEditing();
}

// Row i must exist; EditorFinished checks it before calling.
void TMainForm::ModifyAlarm(int i, const TAlarm &edited)
{
    const QString oldTitle = AlarmList.at(i).Title();
    // The editor's values on the alarm itself, so its id stays.
    TAlarm changed = AlarmList.at(i);
    changed.UpdateAll(edited.Fields());
    Book.modify(Book.uidAt(i), changed, Clock::now());
    // The selection follows a title: a renamed alarm is no longer the one selected.
    if (changed.Title() != oldTitle)
        ui->alarmsListView->selectionModel()->clearSelection();
    RefreshAlarmList();
}

void TMainForm::FinishEditing()
{
    ui->alarmsListView->setEnabled(true);
    // A disabled widget cannot take the focus, so the list is enabled first.
    ui->alarmsListView->setFocus();
    AddMode = AddState::Idle;
    ui->ButtonAdd->setEnabled(true);
    ModifyMode = ModifyState::Idle;
    ui->ButtonModify->setEnabled(SelectedIndex() >= 0);
    const AlarmsFileResult saved = SaveAlarmsFile();
    // A failed save is reported only while the settings ask for alarms to be saved.
    if (!saved.ok && currentSettings().SaveAlarms)
        Prompter::message(this, saved.message);
}

// Also reached by Escape, by a click that selects nothing and when the alarm to change is gone.
// The book is not touched. It may run with the editor already closed, as CollapseEditor then
// leaves width and position alone.
void TMainForm::ButtonCancelClick()
{
    ui->ButtonModify->setEnabled(SelectedIndex() >= 0);
    ui->ButtonAdd->setEnabled(true);
    AddMode = AddState::Idle;
    ui->editor->stopEditing();
    ui->alarmsListView->setEnabled(true);
    ui->alarmsListView->setFocus();
    ModifyMode = ModifyState::Idle;
    CollapseEditor();
}

// A click on an alarm is left to the selection handler; only one that leaves nothing selected
// closes the editor.
void TMainForm::alarmsListViewClick()
{
    if (SelectedIndex() >= 0)
        return;
    ui->ButtonModify->setEnabled(false);
    ui->editor->clearEffect();
    ButtonCancelClick();
}

void TMainForm::alarmsListViewDblClick()
{
    if (ui->alarmsListView->selectionModel()->selectedRows().size() == 1)
        ButtonModifyClick();
}

// The values come with the editor's signal, not from the book, so an alarm can be tried before it
// is saved.
void TMainForm::ButtonTestClick(const TestLaunchValues &values)
{
    const LaunchCommand command = BuildTestLaunchCommand(values, AppDir, currentSettings().HideHints);
    QString error;
    if (!ProcessStarter::instance().startDetached(command.program, command.arguments, QString(), &error))
        Prompter::message(this,
                          error + tr("\rImpossible to start the alarm window \"%1\".").arg(command.program));
}
