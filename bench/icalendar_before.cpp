// The import as it was before it kept only Brevimo's own lines, under another
// name, so one run of bench_icalendar measures both.
#define ICalendar ICalendarBefore
#include ICALENDAR_BEFORE_SOURCE
#undef ICalendar

namespace Before
{
qsizetype importCount(const QByteArray &data)
{
    const ICalendarBefore::ImportResult r = ICalendarBefore::importAlarms(data, {});
    return r.error.isEmpty() ? r.alarms.size() : -1;
}
} // namespace Before
