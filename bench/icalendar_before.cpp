// The import as it was before it kept only Brevimo's own lines, under another
// name, so one run of bench_icalendar measures both.
#include "domain/alarm.h"

// The alarm with the positional constructor and update that import used then.
class BeforeAlarm : public TAlarm
{
public:
    BeforeAlarm() = default;
    BeforeAlarm(const QString &title, const QString &soundString, Moment dateStart, bool active, qint32 sound,
                qint32 effect, Moment nextDateTime, qint32 frequency, qint32 duration, qint32 fading,
                const QString &comment, const TCustomFrequency &custom, quint16 dayNumber, quint8 weekdays)
        : TAlarm({title, soundString, dateStart, active, sound, effect, nextDateTime, frequency, duration,
                  fading, comment, custom, dayNumber, weekdays})
    {
    }
    void UpdateAll(const QString &title, const QString &soundString, Moment dateStart, bool active,
                   qint32 sound, qint32 effect, Moment nextDateTime, qint32 frequency, qint32 duration,
                   qint32 fading, const QString &comment, const TCustomFrequency &custom, quint16 dayNumber,
                   quint8 weekdays)
    {
        TAlarm::UpdateAll({title, soundString, dateStart, active, sound, effect, nextDateTime, frequency,
                           duration, fading, comment, custom, dayNumber, weekdays});
    }
};

#define ICalendar ICalendarBefore
#define TAlarm BeforeAlarm
#include ICALENDAR_BEFORE_SOURCE
#undef TAlarm
#undef ICalendar

namespace Before
{
qsizetype importCount(const QByteArray &data)
{
    const ICalendarBefore::ImportResult r = ICalendarBefore::importAlarms(data, {});
    return r.error.isEmpty() ? r.alarms.size() : -1;
}
} // namespace Before
