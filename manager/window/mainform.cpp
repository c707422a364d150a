#include "mainform.h"
#include "ui_mainform.h"

#include "dialogs/aboutform.h"
#include "dialogs/frequencyform.h"
#include "dialogs/passwordbox.h"
#include "dialogs/settingsform.h"
#include "domain/calendar.h"
#include "domain/clock.h"
#include "domain/datetimetext.h"
#include "editor/alarmeditor.h"
#include "editorplacement.h"
#include "engine/appsettings.h"
#include "engine/calendarsyncrunner.h"
#include "managerlanguage.h"
#include "store/alarmsfile.h"
#include "store/autostart.h"
#include "store/filewrite.h"
#include "store/keptcopy.h"
#include "store/settingsfile.h"
#include "widgets/logview.h"
#include "widgets/prompter.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QIcon>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>

// The files whose absence marks a first run in the folder.
static const QString FirstRunNames[] = {QString(kAlarmsFileName), QString(kAlarmsTempFileName),
                                        QString::fromLatin1(SettingsFileName)};

static const QString LogFileName = QStringLiteral("Log.txt");

// How long the list is read before it says so.
static constexpr int ReadingLabelDelayMs = 250;

static void initIconResource()
{
    Q_INIT_RESOURCE(icons);
}

TMainForm::TMainForm(const QString &appDir, QWidget *parent, AppSettings *settings, ListRead read)
    : QWidget(parent), ui(std::make_unique<Ui::TMainForm>()), m_settings(settings)
{
    ReadMode = read;
    AppDir = appDir;
    ui->setupUi(this);
    connect(&Book, &AlarmBook::logged, ui->LogMemo, &LogView::appendLine);
    initIconResource();
    setWindowIcon(QIcon(QStringLiteral(":/icons/brevimo.png")));
    // Fixed border: minimise and close only.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    const auto icon = [this](QStyle::StandardPixmap which) { return style()->standardIcon(which); };
    ui->ButtonAdd->setIcon(icon(QStyle::SP_FileIcon));
    ui->ButtonRemove->setIcon(icon(QStyle::SP_TrashIcon));
    ui->ButtonModify->setIcon(icon(QStyle::SP_FileDialogDetailedView));
    ui->ButtonSettings->setIcon(icon(QStyle::SP_FileDialogListView));
    ui->ButtonAbout->setIcon(icon(QStyle::SP_MessageBoxInformation));

    Launch = new Launcher(
        Book, [this] { return currentSettings(); }, {}, this);
    Controller = new AlarmListController(
        Book, AlarmList,
        {this, ui->alarmsListView, ui->editor, ui->ButtonAdd, ui->ButtonModify, ui->ButtonRemove},
        {[this] { return currentSettings(); }, [this] { return AppDir; },
         [this] { return width() == ClosedWidth; }, [this] { ExpandEditor(); }, [this] { CollapseEditor(); }},
        this);
    Controller->connectLauncher(Launch);
    // The window must not be hidden to the tray under the editor's modal dialog.
    connect(ui->editor, &AlarmEditor::dialogShown, this, [this](bool shown) {
        if (myhideMenuItem)
            myhideMenuItem->setEnabled(!shown);
    });
    createTrayIcon();
    connect(ui->ButtonSettings, &QPushButton::clicked, this, &TMainForm::ButtonSettingsClick);
    connect(ui->ButtonAbout, &QPushButton::clicked, this, &TMainForm::ButtonAboutClick);

    // Hints are switched off by swallowing their events, so a hint set later
    // (the sound file's path) obeys the setting too.
    for (QWidget *w : {static_cast<QWidget *>(ui->alarmsListView), ui->alarmsListView->viewport()})
        w->installEventFilter(this);

    FormCreate();
}

TMainForm::~TMainForm()
{
    // The alarms go before the window's children: the list lets go of them first.
    ui->alarmsListView->setModel(nullptr);
}

void TMainForm::FormCreate()
{
    if (AppDir.isEmpty())
        AppDir = QCoreApplication::applicationDirPath();
    if (!AppDir.endsWith(QLatin1Char('/')))
        AppDir += QLatin1Char('/');
    // Looked at before anything is read or written. A link counts as there.
    FirstRun = std::none_of(std::begin(FirstRunNames), std::end(FirstRunNames), [this](const QString &name) {
        return QFileInfo(AppDir + name).exists() || QFileInfo(AppDir + name).isSymLink();
    });
    if (!m_settings) {
        m_ownSettings = std::make_unique<AppSettings>(AppDir);
        m_ownSettings->load(int(InstalledLanguage()));
        m_settings = m_ownSettings.get();
    }
    connect(m_settings, &AppSettings::saveFailed, this,
            [this](const QString &message) { Prompter::message(this, message); });

    // Narrow (editor closed), centred on the desktop, then 135 px to the right.
    setFixedSize(ClosedWidth, height());
    ui->editor->hide();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->availableGeometry();
        move(desk.x() + (desk.width() - width()) / 2 + 135, desk.y() + (desk.height() - height()) / 2);
    }

    Log(tr("° BVO Starts at %1").arg(DateTimeToText(Clock::now())));

    Book.setAppDir(AppDir);
    EnableListChanges(false);
    if (ReadMode == ListRead::First) {
        ListReadDone(Book.load(Clock::now()));
        return;
    }
    connect(&Book, &AlarmBook::loaded, this, &TMainForm::ListReadDone);
    Book.loadInBackground(Clock::now());
    // Said only when it takes long enough to be seen.
    ReadingLabel = new QLabel(ui->alarmsListView->viewport());
    ReadingLabel->setObjectName(QStringLiteral("readingLabel"));
    ReadingLabel->setAlignment(Qt::AlignCenter);
    ReadingLabel->setText(tr("Reading the alarms…"));
    ReadingLabel->hide();
    QTimer::singleShot(ReadingLabelDelayMs, ReadingLabel, [this] {
        if (ListIn)
            return;
        ReadingLabel->setGeometry(ui->alarmsListView->viewport()->rect());
        ReadingLabel->show();
    });
}

void TMainForm::waitForList()
{
    Book.finishLoad();
}

CommandReply TMainForm::PerformCommand(const CliCommand &command)
{
    waitForList();
    // Closed before the list came in: it never will, and an empty list must not be written.
    if (!ListIn)
        return {CliStatus::Failed, QString(),
                QStringLiteral("Brevimo is closing: try again once it has ended.")};
    return Controller->PerformCommand(command);
}

void TMainForm::EnableListChanges(bool enabled)
{
    // The list itself too: its menu sorts and switches, its keys remove.
    for (QWidget *w : {static_cast<QWidget *>(ui->alarmsListView), static_cast<QWidget *>(ui->ButtonAdd),
                       static_cast<QWidget *>(ui->ButtonRemove)})
        w->setEnabled(enabled);
    if (!enabled)
        ui->ButtonModify->setEnabled(false);
}

void TMainForm::ListReadDone(const AlarmsFileResult &loaded)
{
    ListIn = true;
    if (ReadingLabel)
        ReadingLabel->hide();
    EnableListChanges(true);
    // The keyboard goes where it would have gone at the show: the list comes first.
    if (!focusWidget() || focusWidget() == ui->LogMemo)
        ui->alarmsListView->setFocus();
    // Alarms read before an error stay, without rows until the list is next refreshed.
    AlarmList.setListed(loaded.ok);
    // A new folder has no alarms file yet: nothing failed.
    if (!loaded.message.isEmpty() && !(FirstRun && loaded.readPath.isEmpty()))
        Prompter::message(this, loaded.message);

    if (!loaded.ok) {
        Log(tr("° Unable to open saves file"));
        emit listFilled();
        return;
    }

    const Moment now = Clock::now();
    // One write after the catch-ups: each one would rewrite the whole file,
    // and the file written last is the same.
    if (Launch->startUp(now))
        Controller->SaveAlarmsFileOrReport();

    const bool listed = !AlarmList.isEmpty();
    if (loaded.committedExists)
        Log(listed ? tr("° Alarms loaded") : tr("° Alarms file empty"));
    else
        Log(tr("° Alarms file not found"));
    // Also when they came from the working copy alone (the last run was cut
    // short before its first shutdown): loaded alarms are watched.
    if (listed)
        Launch->watchFrom(now);

    // Only over alarms read whole: alarms missing from a list cut short would
    // reach the calendar as deletions.
    CalendarSync = new CalendarSyncRunner(Book, CalendarPasswordFromStoreOrUser(this), this);
    CalendarSync->setForgetTyped(ForgetTypedCalendarPassword);
    connect(m_settings, &AppSettings::syncChanged, CalendarSync, &CalendarSyncRunner::apply);
    connect(CalendarSync, &CalendarSyncRunner::synced, this, [this](const QString &line) {
        if (settingsForm)
            settingsForm->showCalendarSyncResult(line);
    });
    CalendarSync->apply(m_settings->value());
    // Asked for at the first show, before the list was in.
    if (PurgeWhenIn) {
        PurgeWhenIn = false;
        Controller->PurgeOldAlarms();
    }
    emit listFilled();
}

void TMainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TMainForm::FormShow()
{
    // The box below runs an event loop in which the window can be shown again.
    if (FirstShowFlag != 0 || InFormShow)
        return;
    InFormShow = true;
    const auto done = qScopeGuard([this] {
        InFormShow = false;
        // Read once: what was found is reported at the first show alone.
        FirstShowFlag = 1;
    });
    const Settings settings = m_settings->value();
    // Read into the sort mode without sorting and without checking a menu item.
    Book.setSortMode(settings.SortOrder);
    if (settingsForm)
        settingsForm->setSettings(settings);
    if (!m_settings->fileFound()) {
        // Its defaults are all a missing file means.
        Log(tr("° Unable to open settings file"));
        return;
    }
    ChangeLanguage(settings.Language);
    const SettingsFileResult &loaded = m_settings->loadResult();
    if (!loaded.ok) {
        Prompter::message(this, loaded.message);
        Log(tr("° Unable to open settings file"));
        if (!loaded.keptCopyPath.isEmpty())
            Log(tr("° Unreadable settings file kept as %1").arg(QFileInfo(loaded.keptCopyPath).fileName()));
        else if (!loaded.keptCopyError.isEmpty())
            Log(tr("° Unable to keep a copy of the unreadable settings file: %1").arg(loaded.keptCopyError));
        if (!loaded.unkeptData.isEmpty())
            Log(tr("° Settings will not be saved until a copy of the unreadable file is kept"));
        return;
    }
    Log(tr("° Settings loaded"));
    ApplyHints();
    if (settings.RemoveOldAlarms) {
        if (ListIn)
            Controller->PurgeOldAlarms();
        else
            PurgeWhenIn = true;
    }
}

void TMainForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        FormWindowStateChange();
    else if (event->type() == QEvent::LanguageChange)
        RetranslateForm();
}

void TMainForm::FormWindowStateChange()
{
    // Without a tray icon to bring it back, or under an open dialog, the
    // window is only minimised and stays on the taskbar.
    if (!(windowState() & Qt::WindowMinimized) ||
        !TrayLogic::minimiseHides(trayAvailable(), anyDialogVisible()))
        return;
    // Queued: hiding from inside the state change confuses some window managers.
    QMetaObject::invokeMethod(this, &TMainForm::myhideMenuItemClick, Qt::QueuedConnection);
}

void TMainForm::HideActionExecute()
{
    if (!isVisible())
        return;
    hide();
    SkipTaskbar = true;
}

void TMainForm::RestoreActionExecute()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    SkipTaskbar = false;
    show();
    raise();
    activateWindow();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    emit closed();
}

bool TMainForm::FormCloseQuery()
{
    if (!currentSettings().WarnMe)
        return true;
    return Prompter::question(this, tr("Really close BVO?"), QMessageBox::Ok | QMessageBox::Cancel,
                              QMessageBox::Ok) == QMessageBox::Ok;
}

void TMainForm::FormClose()
{
    Launch->stop();
    const Settings settings = currentSettings();

    if (settings.SaveLog) {
        Log(tr("° BVO Ends at %1").arg(DateTimeToText(Clock::now())));
        writeLogFile();
    }

    // Each change was saved as it came; the list's order and a first run's
    // defaults are written now. A damaged file is replaced only once its copy exists.
    if (settings != m_settings->value()) {
        m_settings->setValue(settings);
    } else if (const SettingsFileResult saved = m_settings->save(); !saved.ok) {
        Prompter::message(this, saved.message);
    }

    // Before the list is in, the files stay as they are: the list is not yet theirs.
    if (!ListIn)
        Book.dropLoad();
    else if (QFile::exists(AppDir + kAlarmsTempFileName))
        CommitAlarmsFileOrReport();
    else if (settings.SaveAlarms && Controller->SaveAlarmsFileOrReport())
        CommitAlarmsFileOrReport();

    Book.clear();
}

void TMainForm::writeLogFile()
{
    QByteArray bytes;
    for (const QString &line : logLines())
        bytes += line.toUtf8() + '\n';
    QString error;
    if (!ReplaceWholeFile(AppDir + LogFileName, bytes, &error))
        Prompter::message(this, error + tr("\rImpossible to save the log!"));
}

void TMainForm::Log(const QString &line)
{
    Book.log(line);
}

QStringList TMainForm::logLines() const
{
    return Book.logLines();
}

Settings TMainForm::currentSettings() const
{
    Settings settings = m_settings->value();
    settings.SortOrder = Book.sortMode();
    return settings;
}

bool TMainForm::settingsLoaded() const
{
    return m_settings->fileFound() && m_settings->loadResult().ok;
}

void TMainForm::settingsEdited(Settings edited)
{
    edited.SortOrder = Book.sortMode();
    const Settings before = m_settings->value();
    // The login entry is written or removed at once; a failure is shown and the box goes back.
    if (edited.StartAtLogin != before.StartAtLogin) {
        QString error;
        if (!(edited.StartAtLogin ? Autostart::enable(AppDir, &error) : Autostart::disable(AppDir, &error))) {
            edited.StartAtLogin = before.StartAtLogin;
            settingsForm->setSettings(edited);
            Prompter::message(settingsForm, error);
        }
    }
    m_settings->setValue(edited);
    ApplyHints();
}

void TMainForm::ApplyHints()
{
    HintsHidden = currentSettings().HideHints;
    ui->editor->setHintsHidden(HintsHidden);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (HintsHidden && event->type() == QEvent::ToolTip)
        return true;
    return QWidget::eventFilter(watched, event);
}

void TMainForm::setSettingsForm(TsettingsForm *form)
{
    settingsForm = form;
    if (!settingsForm)
        return;
    settingsForm->setSettings(currentSettings());
    connect(settingsForm, &TsettingsForm::languageChosen, this, &TMainForm::ChangeLanguage);
    connect(settingsForm, &TsettingsForm::edited, this, &TMainForm::settingsEdited);
    connect(settingsForm, &TsettingsForm::calendarSyncNow, this, [this] {
        if (CalendarSync)
            CalendarSync->syncNow();
        else
            settingsForm->showCalendarSyncResult(tr("Calendar sync waits until the alarms file is read."));
    });
}

void TMainForm::ButtonSettingsClick()
{
    if (!settingsForm)
        return;
    execDialog(settingsForm);
    ApplyHints();
}

void TMainForm::ButtonAboutClick()
{
    if (!aboutForm)
        return;
    aboutForm->setTag(currentSettings().HideHints ? 1 : 0);
    execDialog(aboutForm);
}

void TMainForm::saveInBackground()
{
    Book.saveInBackground();
    connect(&Book, &AlarmBook::saveFailed, this,
            [this](const AlarmsFileResult &failed) { Prompter::message(this, failed.message); });
}

void TMainForm::CommitAlarmsFileOrReport()
{
    const AlarmsFileResult committed = Book.commit();
    if (!committed.ok)
        Prompter::message(this, committed.message);
}

void TMainForm::setFrequencyForm(TfrequencyForm *form)
{
    frequencyForm = form;
    ui->editor->setFrequencyForm(form);
}

void TMainForm::ExpandEditor()
{
    if (width() == ClosedWidth) {
        // The wide window stays inside the screen's free area: it grows toward the side with room.
        const QRect narrow = frameGeometry();
        const QScreen *s = screen();
        const QRect wide =
            WidenedFrame(narrow, OpenWidth - ClosedWidth, s ? s->availableGeometry() : QRect());
        setFixedWidth(OpenWidth);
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
