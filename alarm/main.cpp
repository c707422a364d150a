#include "language.h"
#include "window/alarmform.h"
#ifdef BREVIMO_LAYER_SHELL
#include "placement/layershell.h"
#endif
#include "playback/playthread.h"
#include "playback/soundfile.h"
#include "sessionplatform.h"
#include "termination.h"
#ifdef BREVIMO_TEST_HOOKS
#include "testhooks.h"
#endif

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The alarm's own arguments are read here; Qt gets none of them, so a title
    // such as "-reverse" stays a title.
    QStringList arguments;
    AlarmEnvironment environment;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
        environment.argumentBytes << QByteArray(argv[i]);
    }
    SessionPlatform::Session session = SessionPlatform::fromEnvironment();
#ifdef BREVIMO_LAYER_SHELL
    if (session.wayland && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        session.layerShell = LayerShell::offered();
#endif
    const bool platformChosen = SessionPlatform::applyDefault(SessionPlatform::Program::AlarmWindow, session);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    if (platformChosen)
        qunsetenv("QT_QPA_PLATFORM");
    // The manager says which language to speak; without a word, English.
    InstallLanguage(LanguageFromCode(qEnvironmentVariable(LanguageVariable)).value_or(Language::English),
                    QStringLiteral("bvoalarm"));
    // The manager's alarm clock, so the window is known as ours in the taskbar.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/brevimo.png")));

#ifdef BREVIMO_TEST_HOOKS
    environment.minuteMs = TestHooks::minuteMs();
#endif
#ifdef BREVIMO_LAYER_SHELL
    std::unique_ptr<LayerShell> layer = LayerShell::create();
#ifdef BREVIMO_TEST_HOOKS
    if (TestHooks::noLayerShell())
        layer.reset();
#endif
    environment.layerSurface = layer != nullptr;
#endif
    TalarmForm form(arguments, QCoreApplication::applicationFilePath(), environment);
    // Before the first player starts, so a request to end never finds one unguarded.
    OnTerminationRequest(&form, [&form] {
        form.close();
        QCoreApplication::quit();
    });
    // Files of windows that were killed would otherwise stay beside us for good.
    RemoveStaleSoundFiles(QCoreApplication::applicationDirPath());
#ifdef BREVIMO_TEST_HOOKS
    auto *hooks = new TestHooks(&form);
#endif
    QString error;
    if (!form.FormCreate(&error)) {
        std::fprintf(stderr, "BVOalarm: %s\n", qPrintable(error));
        const QString text = TalarmForm::StartupErrorText();
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("BVOalarm"),
                        QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')), QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
#ifdef BREVIMO_TEST_HOOKS
        if (TestHooks::autoCloseErrorBox()) {
            std::fprintf(stderr, "BVOalarm: error box: %s\n", qPrintable(text));
            QTimer::singleShot(0, &box, &QMessageBox::accept);
        }
#endif
        box.exec();
        return 0;
    }
#ifdef BREVIMO_TEST_HOOKS
    if (form.playThread())
        hooks->watchPlayer(form.playThread());
#endif
    bool cornered = QGuiApplication::platformName() != QLatin1String("wayland");
#ifdef BREVIMO_LAYER_SHELL
    if (layer) {
        layer->attach(&form, [&form] { return form.cornerPlace(); });
        cornered = true;
        // Its output went away: shown again, the window goes to the compositor's choice of output.
        QObject::connect(layer.get(), &LayerShell::closedByCompositor, &form, [&form] {
            form.hide();
            QTimer::singleShot(1000, &form, [&form] { form.show(); });
        });
#ifdef BREVIMO_TEST_HOOKS
        hooks->watchLayer(layer.get());
#endif
    }
#endif
    // Where the compositor chooses the place, a window of one fixed size floats
    // even on a tiling desktop, instead of filling the screen.
    if (!cornered)
        form.setFixedSize(form.size());
    // A tool window does not end the program by closing; the alarm window does.
    QObject::connect(&form, &TalarmForm::windowClosing, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    form.show();
    app.exec();
    return 0;
}
