#pragma once

class QAccessibleInterface;
class QObject;
class QString;
class TalarmForm;

// What screen readers get of the alarm window: an alert named after the alarm's title,
// described by its note, with Stop, Snooze and Close as its actions; its title and note
// lines read whole (even when shown cut short), title first.
namespace AlarmAccessible
{

// Installs the factory below (once) and has the window heard as it appears, also when the
// accessibility bus answers only after the window has shown.
void install(TalarmForm *form);

// Qt's accessibility asks this for every object; it answers for the alarm window and its lines.
QAccessibleInterface *factory(const QString &className, QObject *object);

} // namespace AlarmAccessible
