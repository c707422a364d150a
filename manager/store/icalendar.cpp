#include "store/icalendar.h"

namespace ICalendar
{
QByteArray exportAlarms(const QList<TAlarm> &alarms)
{
    Q_UNUSED(alarms);
    return {};
}

ImportResult importAlarms(const QByteArray &data, const QStringList &takenTitles)
{
    Q_UNUSED(data);
    Q_UNUSED(takenTitles);
    return {QStringLiteral("Not available yet"), {}, {}};
}
} // namespace ICalendar
