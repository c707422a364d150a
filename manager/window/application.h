#pragma once

#include <QApplication>

// The manager's application object. An exception that escapes an event
// handler is shown in a message box and the program goes on, instead of
// ending with the user's alarms unsaved.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The text shown for an unexpected error; also used by the tests.
    static QString unexpectedErrorText(const QString &what);
};
