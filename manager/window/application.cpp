#include "application.h"

#include "widgets/prompter.h"

#include <QThreadPool>

#include <exception>

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // The name only: a display name would be appended to every caption
    // ("About — Brevimo"), and the windows carry their own.
    setApplicationName(QStringLiteral("Brevimo"));
    // The tray keeps the manager alive while its window is hidden.
    setQuitOnLastWindowClosed(false);
    // Qt draws large images on the shared pool's threads; each would wake
    // an idle manager once, 30 s after the last paint, only to end. They
    // stay parked instead, waiting for the next paint.
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
}

QString TApplication::unexpectedErrorText(const QString &what)
{
    return what.isEmpty() ? tr("Unexpected error.") : what;
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        Prompter::message(activeWindow(), unexpectedErrorText(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        Prompter::message(activeWindow(), unexpectedErrorText(QString()));
    }
    return false;
}
