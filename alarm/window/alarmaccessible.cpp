#include "window/alarmaccessible.h"

#include "playback/playthread.h"
#include "window/alarmform.h"
#include "window/snooze.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include <algorithm>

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

    // Readers go through the lines in this order: top to bottom, as the window shows them.
    int childCount() const override { return int(readingOrder().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QAccessibleInterface *> children = readingOrder();
        return index >= 0 && index < children.size() ? children.at(index) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(readingOrder().indexOf(const_cast<QAccessibleInterface *>(child)));
    }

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

    QList<QAccessibleInterface *> readingOrder() const
    {
        QList<QAccessibleInterface *> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i)
            children << QAccessibleWidget::child(i);
        const auto top = [](QAccessibleInterface *child) {
            const auto *w = qobject_cast<const QWidget *>(child ? child->object() : nullptr);
            return w ? std::pair(w->y(), w->x()) : std::pair(0, 0);
        };
        std::stable_sort(
            children.begin(), children.end(),
            [&top](QAccessibleInterface *a, QAccessibleInterface *b) { return top(a) < top(b); });
        return children;
    }
};

// The title and note lines: a reader speaks a label by its name, so the name is the whole
// text the line stands for (a long one is shown cut short), and what it is, its description.
class AlarmLineAccessible : public QAccessibleWidget
{
public:
    AlarmLineAccessible(QLabel *label, TalarmForm *form)
        : QAccessibleWidget(label, QAccessible::StaticText), m_form(form)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && m_form)
            return widget()->objectName() == QLatin1String("captionLabel") ? m_form->windowTitle()
                                                                           : m_form->note();
        if (t == QAccessible::Description)
            return widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }

private:
    QPointer<TalarmForm> m_form;
};

// The bridge to the accessibility bus comes up with the event loop, after the window has
// shown: the window shows itself again to it then, or no reader would hear it ring.
class LateAnnouncer : public QObject, public QAccessible::ActivationObserver
{
public:
    explicit LateAnnouncer(QWidget *window) : QObject(window), m_window(window)
    {
        QAccessible::installActivationObserver(this);
    }

    ~LateAnnouncer() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override
    {
        // Queued: the bridge learns which events readers listen to just after it turns active.
        if (active)
            QMetaObject::invokeMethod(this, &LateAnnouncer::announce, Qt::QueuedConnection);
    }

private:
    void announce()
    {
        if (!m_window || !m_window->isVisible())
            return;
        QAccessibleEvent shown(m_window, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }

    QPointer<QWidget> m_window;
};

} // namespace

void AlarmAccessible::install(TalarmForm *form)
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
    new LateAnnouncer(form);
}

QAccessibleInterface *AlarmAccessible::factory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("TalarmForm"))
        return new AlarmWindowAccessible(static_cast<TalarmForm *>(object));
    if (className == QLatin1String("QLabel"))
        if (auto *form = qobject_cast<TalarmForm *>(object->parent()))
            return new AlarmLineAccessible(static_cast<QLabel *>(object), form);
    return nullptr;
}
