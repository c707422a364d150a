// Reading any text either fails with a reason or gives a moment whose written
// form reads back to the same second.
#include "domain/calendar.h"
#include "domain/datetimetext.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const Moment now = EncodeMoment(2026, 12, 15, 3, 0);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const std::optional<Moment> m = TextToDateTime(text, now, &error);
    if (!m) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    const std::optional<Moment> back = TextToDateTime(DateTimeToText(*m), now, &error);
    if (!back)
        std::abort();
    // Two digits keep the year only inside the hundred-year window.
    const int year = DecodeMoment(*m).year;
    if (year >= 1976 && year <= 2075) {
        const qint64 ms = MomentToMs(*m);
        if (MomentToMs(*back) != ms - ms % 1000)
            std::abort();
    }
    return 0;
}
