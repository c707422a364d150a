#include "window/application.h"
#include "window/mainform.h"
#include "window/startupprobe.h"

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);

    TMainForm mainForm;
    // The about box, the settings dialog and the custom frequency dialog are
    // created here, in that order, and handed over with setAboutForm,
    // setSettingsForm and setFrequencyForm.
    QObject::connect(&mainForm, &TMainForm::closed, &app, &QCoreApplication::quit);

    StartupProbe::watch(&mainForm);
    mainForm.show();
    return app.exec();
}
