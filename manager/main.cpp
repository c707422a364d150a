#include "climain.h"
#include "dialogs/aboutform.h"
#include "dialogs/frequencyform.h"
#include "dialogs/passwordbox.h"
#include "dialogs/settingsform.h"
#include "engine/appsettings.h"
#include "engine/calendarsyncrunner.h"
#include "engine/singleinstance.h"
#include "sessionplatform.h"
#include "store/alarmsfile.h"
#include "store/programfolder.h"
#include "widgets/prompter.h"
#include "window/application.h"
#include "window/mainform.h"
#include "window/managerlanguage.h"
#ifdef BREVIMO_TEST_HOOKS
#include "window/startupprobe.h"
#endif

#include <cstdio>
#include <cstdlib>

namespace
{
QtMessageHandler g_qtHandler = nullptr;

// Qt aborts when no desktop can be reached; the user hears why instead.
void NoDesktopHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        if (g_qtHandler)
            g_qtHandler(type, context, text);
        return;
    }
    std::fputs("brevimo: the alarms manager needs a desktop, and none can be reached here.\n"
               "Commands such as \"brevimo list\" need none: see \"brevimo --help\".\n",
               stderr);
    std::fflush(stderr);
    std::_Exit(1);
}
} // namespace

int main(int argc, char *argv[])
{
    // A job from the command line needs no display.
    if (argc > 1)
        return RunCommandLine(argc, argv);

    const bool platformChosen =
        SessionPlatform::applyDefault(SessionPlatform::Program::Manager, SessionPlatform::fromEnvironment());
    g_qtHandler = qInstallMessageHandler(NoDesktopHandler);
    TApplication app(argc, argv);
    qInstallMessageHandler(g_qtHandler);
    // Every file lives beside the program: without a usable folder, none is touched.
    QString noFolder;
    if (FindProgramFolder(&noFolder).isEmpty()) {
        std::fprintf(stderr, "brevimo: %s\n", qPrintable(noFolder));
        Prompter::message(nullptr, noFolder);
        return 1;
    }
    // Before the first text: a second copy's refusal speaks the language too.
    SetManagerLanguage(ChooseStartupLanguage(QCoreApplication::applicationDirPath()));
    // The alarm windows choose for themselves: their best place differs.
    if (platformChosen)
        qunsetenv("QT_QPA_PLATFORM");

    // A second copy ends here, before it reads or writes any file: the copy
    // already running comes forward instead, or, when it cannot be reached,
    // the user is told which folder it works on.
    SingleInstance instance;
    switch (instance.tryAcquire()) {
    case SingleInstance::Result::AlreadyRunning:
        if (!instance.callRunningCopy()) {
            std::fprintf(stderr, "%s\n", qPrintable(instance.refusalText()));
            std::fflush(stderr);
            Prompter::message(nullptr, instance.refusalText());
        }
        return 0;
    case SingleInstance::Result::Failed:
        Prompter::message(nullptr, instance.errorString());
        break;
    case SingleInstance::Result::Acquired:
        break;
    }

    // The alarms are read while the window is built; the window takes them
    // when the file is still the one read.
    PreloadAlarmsFile(QCoreApplication::applicationDirPath() + QLatin1Char('/'));

    // Read once, for the whole run.
    AppSettings settings(QCoreApplication::applicationDirPath());
    settings.load(int(InstalledLanguage()));
    // The main window first: it shows while the alarms are read, and fills
    // its list when they are in.
    TMainForm mainForm(QString(), nullptr, &settings, TMainForm::ListRead::WhileShown);
    // After the start-up's own writes: a change then never waits for the disk.
    mainForm.saveInBackground();
    app.setWindowIcon(mainForm.windowIcon());
    auto *aboutForm = new TaboutForm(&mainForm);
    mainForm.setAboutForm(aboutForm);
    auto *settingsForm = new TsettingsForm(&mainForm);
    mainForm.setSettingsForm(settingsForm);
    auto *frequencyForm = new TfrequencyForm(&mainForm);
    mainForm.setFrequencyForm(frequencyForm);
    QObject::connect(&mainForm, &TMainForm::closed, &app, &QCoreApplication::quit);
    instance.setCalledHandler([&mainForm] { mainForm.BringForward(); });
    instance.setCommandHandler(
        [&mainForm](const CliCommand &command) { return mainForm.PerformCommand(command); });
    instance.setSyncHandler(
        [&mainForm, &settings, settingsForm](const SyncRequest &request, const SingleInstance::Answer &done) {
            mainForm.waitForList();
            CalendarSyncRunner *sync = mainForm.calendarSync();
            if (!sync)
                return done({CliStatus::Failed, QString(),
                             QStringLiteral("Calendar sync waits until the alarms file is read.")});
            if (request.status)
                return done(sync->status());
            if (request.url.isEmpty() && !request.off)
                return sync->syncNow(done);
            // Typed on the command's terminal, on a desktop without a secret store: kept for this run only.
            if (request.password)
                KeepTypedCalendarPassword(request.url, request.user, *request.password);
            sync->command(
                request,
                [&settings, &mainForm, settingsForm](const Settings &next) {
                    Settings now = mainForm.currentSettings();
                    now.takeSyncFrom(next);
                    settings.setValue(now);
                    // The settings window's next edit starts from these, not from what it showed before.
                    settingsForm->setSettings(now);
                },
                done);
        });

#ifdef BREVIMO_TEST_HOOKS
    StartupProbe::watch(&mainForm);
    TMainForm::setRingInMinuteMs(qEnvironmentVariableIntValue("BREVIMO_TEST_MINUTE_MS"));
#endif
    mainForm.show();
    return app.exec();
}
