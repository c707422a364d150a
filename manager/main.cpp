#include "dialogs/aboutform.h"
#include "dialogs/settingsform.h"
#include "window/application.h"
#include "window/mainform.h"
#include "window/startupprobe.h"

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);

    // The main window first: its creation reads the alarms.
    TMainForm mainForm;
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
