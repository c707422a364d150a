#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What screen readers get of the alarm window: an alert named after the alarm's title,
// described by its note, with Stop, Snooze and Close as its actions.
namespace AlarmAccessible
{

// Qt's accessibility asks this for every object; it answers for the alarm window only.
QAccessibleInterface *factory(const QString &className, QObject *object);

} // namespace AlarmAccessible
