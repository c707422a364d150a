// Whatever a calendar file holds, importing it must not crash; a refused file
// gives nothing, and what was imported exports and imports back the same.
#include "store/icalendar.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const ICalendar::ImportResult result = ICalendar::importAlarms(input, {QStringLiteral("Tea")});
    if (!result.error.isEmpty() && (!result.alarms.isEmpty() || !result.problems.isEmpty()))
        std::abort();
    for (const ICalendar::Problem &p : result.problems)
        if (p.line < 1 || p.reason.isEmpty())
            std::abort();

    const ICalendar::ImportResult again = ICalendar::importAlarms(ICalendar::exportAlarms(result.alarms), {});
    if (!again.error.isEmpty() || !again.problems.isEmpty() || again.alarms != result.alarms)
        std::abort();
    return 0;
}
