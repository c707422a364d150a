// Whatever the alarms file holds, reading it must not crash, and what was read
// must write out as a document that reads back whole.
#include "domain/calendar.h"
#include "store/alarmsfile.h"

#include <cstdlib>
#include <utility>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const Moment now = EncodeMoment(2026, 12, 15, 3, 0);
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    AlarmList alarms;
    QStringList log;
    QString error;
    const bool ok = ReadAlarmsDocument(input, now, alarms, &log, &error);
    if (!ok && error.isEmpty())
        std::abort();

    AlarmList again;
    if (!ReadAlarmsDocument(WriteAlarmsDocument(alarms), now, again, nullptr, &error) ||
        again.size() != alarms.size())
        std::abort();
    for (qsizetype i = 0; i < alarms.size(); ++i) {
        const TAlarm &a = alarms[i];
        const TAlarm &b = again[i];
        if (a.Title() != b.Title() || a.SoundString() != b.SoundString() || a.Sound() != b.Sound() ||
            a.CustomFrequency() != b.CustomFrequency() || a.DayNumber() != b.DayNumber())
            std::abort();
        // Dates come back to the second, whatever their year.
        for (const auto &[x, y] :
             {std::pair{a.DateStart(), b.DateStart()}, {a.NextDateTime(), b.NextDateTime()}}) {
            CivilDateTime cx = DecodeMoment(x);
            CivilDateTime cy = DecodeMoment(y);
            cx.msec = cy.msec = 0;
            if (cx != cy)
                std::abort();
        }
    }
    return 0;
}
