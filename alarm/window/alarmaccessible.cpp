#include "window/alarmaccessible.h"

#include "playback/playthread.h"
#include "window/alarmform.h"
#include "window/snooze.h"

#include <QAccessibleWidget>
#include <QCoreApplication>

namespace
{

QString stopName()
{
    return QCoreApplication::translate("TalarmForm", "Stop");
}

QString snoozeName()
{
    return QCoreApplication::translate("TalarmForm", "Snooze");
}

QString closeName()
{
    return QCoreApplication::translate("TalarmForm", "Close");
}

class AlarmWindowAccessible : public QAccessibleWidget
{
public:
    explicit AlarmWindowAccessible(TalarmForm *form) : QAccessibleWidget(form, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        // The title and the note are what a reader speaks when the alert appears.
        if (t == QAccessible::Name)
            return form()->windowTitle();
        if (t == QAccessible::Description)
            return form()->note();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (!form()->isStopped())
            names << stopName();
        if (!form()->isSnoozed())
            names << snoozeName();
        names << closeName();
        return names;
    }

    QString localizedActionDescription(const QString &name) const override
    {
        if (name == stopName())
            return QCoreApplication::translate("TalarmForm", "Stops the sound and the effects");
        if (name == snoozeName())
            return QCoreApplication::translate("TalarmForm", "Rings again in %1 minutes")
                .arg(Snooze::kKeyMinutes);
        if (name == closeName())
            return QCoreApplication::translate("TalarmForm", "Closes the alarm window");
        return QAccessibleWidget::localizedActionDescription(name);
    }

    void doAction(const QString &name) override
    {
        if (name == stopName())
            form()->StopAlarm();
        else if (name == snoozeName())
            form()->snooze(Snooze::kKeyMinutes);
        else if (name == closeName())
            form()->CloseAlarm();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    TalarmForm *form() const { return static_cast<TalarmForm *>(widget()); }
};

} // namespace

QAccessibleInterface *AlarmAccessible::factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TalarmForm") && object && object->isWidgetType())
        return new AlarmWindowAccessible(static_cast<TalarmForm *>(object));
    return nullptr;
}
