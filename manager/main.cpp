#include "dialogs/aboutform.h"
#include "dialogs/settingsform.h"
#include "window/application.h"
#include "window/mainform.h"
#include "window/prompter.h"
#include "window/singleinstance.h"
#include "window/startupprobe.h"

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);

    // A second copy ends here, before it reads or writes any file.
    SingleInstance instance;
    switch (instance.tryAcquire()) {
    case SingleInstance::Result::AlreadyRunning:
        return 0;
    case SingleInstance::Result::Failed:
        Prompter::message(nullptr, instance.errorString());
        break;
    case SingleInstance::Result::Acquired:
        break;
    }

    // The main window first: its creation reads the alarms.
    TMainForm mainForm;
    app.setWindowIcon(mainForm.windowIcon());
    auto *aboutForm = new TaboutForm(&mainForm);
    mainForm.setAboutForm(aboutForm);
    auto *settingsForm = new TsettingsForm(&mainForm);
    mainForm.setSettingsForm(settingsForm);
    // The custom frequency dialog is created here too, and handed over with
    // setFrequencyForm.
    QObject::connect(&mainForm, &TMainForm::closed, &app, &QCoreApplication::quit);

    StartupProbe::watch(&mainForm);
    mainForm.show();
    return app.exec();
}
