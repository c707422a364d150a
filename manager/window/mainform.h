#pragma once

#include "alarmlistcontroller.h"
#include "alarmlistmodel.h"
#include "cli/alarmcommands.h"
#include "domain/alarm.h"
#include "engine/alarmbook.h"
#include "engine/launcher.h"
#include "store/alarmsfile.h"
#include "store/settingsfile.h"
#include "traylogic.h"

#include <QProperty>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QSystemTrayIcon;
class QDialog;
class TaboutForm;
class TsettingsForm;
class TfrequencyForm;
class AppSettings;
class CalendarSyncRunner;

namespace Ui
{
class TMainForm;
}

// The manager's main window: the alarm list, the log, and (widened) the alarm
// editor. It shows; what the list, its menu, the editor and the commands do
// to the alarms is its AlarmListController's. Its code is split by concern:
// mainform.cpp (start-up, shutdown, log), tray.cpp, retranslate.cpp.
class TMainForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ClosedWidth = 352;
    static constexpr int OpenWidth = 623;

    // When the alarms file is read: before the window is made, or on a
    // thread while it shows, the list filling when the read is in.
    enum class ListRead { First, WhileShown };

    // appDir: the folder the manager keeps its files in, ending in "/"; empty
    // means the folder of the executable (tests pass a temporary folder).
    // settings: read once by main(); without them the window reads its own.
    explicit TMainForm(const QString &appDir = QString(), QWidget *parent = nullptr,
                       AppSettings *settings = nullptr, ListRead read = ListRead::First);
    ~TMainForm() override;

    // The dialogs are created after the main window; main() hands them over.
    void setAboutForm(TaboutForm *form) { aboutForm = form; }
    void setSettingsForm(TsettingsForm *form);
    void setFrequencyForm(TfrequencyForm *form);

    const QString &appDir() const { return AppDir; }
    // The alarms are written off the event loop from now on; a failed write
    // still comes to the window as a message.
    void saveInBackground();
    const ::AlarmList &alarms() const { return AlarmList.alarms(); }
    QStringList logLines() const;
    // The settings in effect, with the list's sort mode as SortOrder.
    Settings currentSettings() const;
    int sortMode() const { return Book.sortMode(); }
    // Whether a settings file was read at start.
    bool settingsLoaded() const;

    // The language list's index (0 English, 1 French, 2 Greek, 3 Italian):
    // every window speaks it at once.
    void ChangeLanguage(int index);
    // A job from the command line (see AlarmListController), on the whole list.
    CommandReply PerformCommand(const CliCommand &command);
    // The alarms file was read and the list filled (a damaged file too).
    bool listIn() const { return ListIn; }
    // Waits for a read still going on, and fills the list at once.
    void waitForList();
    // The calendar sync; none until the alarms file was read whole.
    CalendarSyncRunner *calendarSync() const { return CalendarSync; }
    static void setRingInMinuteMs(int ms) { AlarmListController::setRingInMinuteMs(ms); }
    // What the list, its menu and the editor do.
    AlarmListController *listController() const { return Controller; }

    // Whether a tray host shows the icon; tests force an answer (the
    // offscreen platform has no tray), an empty value asks the desktop again.
    static void setTrayAvailableForTesting(std::optional<bool> available);

signals:
    // The window closed after the shutdown steps; the program ends.
    void closed();
    // The list is in and the launcher watches.
    void listFilled();

public slots:
    // --- start-up, shutdown and log (mainform.cpp) ---
    void Log(const QString &line);
    void ApplyHints();
    // Hide to the tray and restore from it; minimising hides too.
    void HideActionExecute();
    void RestoreActionExecute();
    // Shown, restored and raised, with any open box above it (a tray click
    // under a box, a second start of the program).
    void BringForward();
    void ButtonSettingsClick();
    void ButtonAboutClick();

    // The launcher's tick.
    void launchalarmTimerTimer() { Launch->tick(); }

    // --- the tray icon and its menu (tray.cpp) ---
    void bvoTrayIconClick();
    // The tray host came or went: a window hidden to a tray now gone is shown.
    void trayHostChanged();
    void bvoPopupMenuPopup();
    void myrestoreMenuItemClick();
    void myhideMenuItemClick();
    void myexitMenuItemClick();

protected:
    // Platform events mapped onto the window's handlers.
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    void FormCreate();
    void FormShow();
    void FormWindowStateChange();
    // The language changed: every text of the window and its menus again (retranslate.cpp).
    void RetranslateForm();
    bool FormCloseQuery();
    void FormClose();

    // The alarms are read: the list fills, the start-up's rules are applied
    // and the launcher watches.
    void ListReadDone(const AlarmsFileResult &loaded);
    // Changes to the list wait while it is read.
    void EnableListChanges(bool enabled);
    // Makes the working copy the committed one, showing a failure.
    void CommitAlarmsFileOrReport();
    // The window's room for the editor panel.
    void ExpandEditor();
    void CollapseEditor();

    std::unique_ptr<Ui::TMainForm> ui;
    // The tray menu's Hide item, made by the tray code; disabled while a
    // dialog of the main window is open.
    QAction *myhideMenuItem = nullptr;
    QSystemTrayIcon *bvoTrayIcon = nullptr;
    QMenu *bvoPopupMenu = nullptr;
    QAction *myrestoreMenuItem = nullptr;
    QAction *blankMenuItem = nullptr;
    QAction *myexitMenuItem = nullptr;

    TaboutForm *aboutForm = nullptr;
    TsettingsForm *settingsForm = nullptr;
    TfrequencyForm *frequencyForm = nullptr;

    QString AppDir;
    // The alarms; its sort mode (0 to 8) is saved as SortOrder.
    AlarmBook Book;
    // The list's rows, following the book.
    AlarmListModel AlarmList{&Book};
    AlarmListController *Controller = nullptr;
    // 0 until the settings have been read once.
    int FirstShowFlag = 0;
    // FormShow is running: a show event from inside its own box waits.
    bool InFormShow = false;
    // The folder held neither alarms nor settings file at start: missing files
    // are expected then, not worth a box.
    bool FirstRun = false;
    bool HintsHidden = false;
    // The hidden window stays off the taskbar until restored (hide action).
    bool SkipTaskbar = false;
    // A tray has shown the icon since start.
    bool TraySeen = false;
    // The alarms file has been read and the list filled.
    bool ListIn = false;
    // Removing old alarms was asked for before the list was in.
    bool PurgeWhenIn = false;
    ListRead ReadMode = ListRead::First;
    // "Reading the alarms…" over the list, when the read takes long.
    QLabel *ReadingLabel = nullptr;
    // Settings used while no settings dialog is attached.
    AppSettings *m_settings = nullptr;
    std::unique_ptr<AppSettings> m_ownSettings;
    // Rings the alarms at their time.
    Launcher *Launch = nullptr;
    // Keeps the alarms in step with a calendar server, when the settings name one.
    CalendarSyncRunner *CalendarSync = nullptr;
    // How far the editor moved the window left to open; closing moves it back.
    int EditorShift = 0;

private:
    QAction *ringInMenuItem = nullptr;
    // The settings dialog changed a value: the login entry follows, then the settings.
    void settingsEdited(Settings edited);
    void writeLogFile();
    // The tray (tray.cpp).
    void createTrayIcon();
    bool trayAvailable() const;
    // The three dialogs of the window, those attached so far.
    QList<QDialog *> dialogs() const;
    bool anyDialogVisible() const;
    // Runs a modal dialog of the window; the tray cannot hide the window under it.
    int execDialog(QDialog *dialog);
    TrayLogic::WindowState trayWindowState() const;
};
