#pragma once

#include <QMenu>

class QAction;

// The alarm window's right-click menu: the snooze lengths, then Stop (while
// the alarm rings) and Close.
class SnoozeMenu : public QMenu
{
    Q_OBJECT

public:
    explicit SnoozeMenu(QWidget *parent = nullptr);

    // Stop is offered only while the alarm rings.
    void setRinging(bool ringing);

signals:
    void snoozeChosen(int minutes);
    void stopChosen();
    void closeChosen();

private:
    QAction *stopAction;
};
