#pragma once

#include "cli/alarmcommands.h"
#include "domain/alarm.h"
#include "store/alarmsfile.h"
#include "store/settingsfile.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <functional>

class AlarmBook;
class AlarmEditor;
class AlarmListModel;
class AlarmSortProxy;
class Launcher;
class QAction;
class QActionGroup;
class QMenu;
class QPushButton;
class QTreeView;
class QWidget;
struct TestLaunchValues;

// What the list's menu, its buttons, the editor panel and the command channel
// do to the alarms, on the main window's widgets. The window itself only
// shows: it lends its widgets and opens or closes the editor's room.
class AlarmListController : public QObject
{
    // Its texts are the main window's.
    Q_DECLARE_TR_FUNCTIONS(TMainForm)

public:
    // The editor's markers, with the values they are specified with.
    enum class AddState { Idle = 0, Adding = 1 };
    enum class ModifyState { Idle = 0, Changing = 1 };

    struct Widgets {
        QWidget *window = nullptr;
        QTreeView *list = nullptr;
        AlarmEditor *editor = nullptr;
        QPushButton *add = nullptr;
        QPushButton *modify = nullptr;
        QPushButton *remove = nullptr;
    };
    struct Host {
        std::function<Settings()> settings;
        std::function<QString()> appDir;
        // The window's room for the editor panel.
        std::function<bool()> editorRoomClosed;
        std::function<void()> expandEditor;
        std::function<void()> collapseEditor;
    };

    AlarmListController(AlarmBook &book, AlarmListModel &model, const Widgets &widgets, Host host,
                        QObject *parent);

    // What the launcher tells: the list and the editor's box follow.
    void connectLauncher(Launcher *launcher);
    // "Ring in" with its minutes, for the tray and the list's menu.
    QMenu *addRingInMenu(QMenu *parent);
    static void retranslateRingInMenu(QAction *menuItem);
    // The quick timers' minutes, as the menus offer them.
    static const QList<int> &RingInMinutes();
    // How long a quick timer's minute lasts: journeys hear one ring without waiting minutes.
    static void setRingInMinuteMs(int ms);

    // The language changed: the menu's texts again.
    void retranslate();
    // The state and date columns as wide as their headers and texts.
    void FitListColumns();

    // A job from the command line, done as the editor and the menus do it:
    // logged, listed, saved. Answers what to print.
    CommandReply PerformCommand(const CliCommand &command);
    // A one-time alarm that rings in `minutes`, titled after its time.
    void RingIn(int minutes);

    // Writes the working alarms file, showing a failed write; false when it failed.
    bool SaveAlarmsFileOrReport();
    void PurgeOldAlarms();

    void RefreshAlarmList();
    void alarmsListViewColumnClick(int column);
    void listviewPopupMenuPopup();
    void azMenuItemClick();
    void zaMenuItemClick();
    void datestartfirstMenuItemClick();
    void datestartlastMenuItemClick();
    void datestopfirstMenuItemClick();
    void datestoplastMenuItemClick();
    void activatedyesMenuItemClick();
    void activatednoMenuItemClick();
    void nowayMenuItemClick();
    void selectedMenuItemClick();
    void activateallMenuItemClick();
    void deactivateallMenuItemClick();
    void ButtonRemoveClick();

    void ButtonAddClick();
    void ButtonModifyClick();
    void ButtonSaveClick();
    void ButtonCancelClick();
    // The editor's Test button: the alarm window with the panel's values.
    void ButtonTestClick(const TestLaunchValues &values);
    void alarmsListViewSelectItem();
    void alarmsListViewClick();
    void alarmsListViewDblClick();

    // An alarm is being added or modified in the editor panel.
    bool EditorOpen() const { return AddMode == AddState::Adding || ModifyMode == ModifyState::Changing; }

private:
    void createListMenu();
    void connectEditor();
    void SortBy(int mode);
    void SetActive(int i, bool active);
    void SwitchAll(bool on);
    // The one way alarms are added, removed and switched on or off, whether
    // by the editor, the menus or a command: each is logged, the list and the
    // timer follow; the caller writes the file.
    void AddAlarms(const QList<TAlarm> &alarms);
    void RemoveAlarm(int i);
    void SwitchAlarm(int i, bool on);
    int SelectedIndex() const;
    // Selects row i alone; false when there is no such row.
    bool SelectRow(int i);
    // The editor ended an edit; a saved alarm is added or replaces the selected one.
    void EditorFinished(bool saved);
    void ModifyAlarm(int i, const TAlarm &edited);
    void FinishEditing();
    // The list's selection changed, by the user or by the program.
    void ListSelectionChanged();

    AlarmBook &Book;
    AlarmListModel &AlarmList;
    Widgets ui;
    Host host;

    // The rows as shown, in the chosen order.
    AlarmSortProxy *Shown = nullptr;
    QMenu *listviewPopupMenu = nullptr;
    QActionGroup *sortGroup = nullptr;
    QAction *sortMenuItem = nullptr;
    QAction *deactivateMenuItem = nullptr;
    QAction *selectedMenuItem = nullptr;
    QAction *activateallMenuItem = nullptr;
    QAction *deactivateallMenuItem = nullptr;
    QAction *infoMenuItem = nullptr;
    QAction *captioninfoMenuItem = nullptr;
    QAction *listRingInMenuItem = nullptr;

    bool LateRingBoxOpen = false;
    // What the editor is doing, as commands and the list see it.
    AddState AddMode = AddState::Idle;
    ModifyState ModifyMode = ModifyState::Idle;
    // Title of the alarm the editor was last filled from.
    QString LoadedTitle;
};
