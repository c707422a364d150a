// iCalendar import of large files, now and as it was before unknown Brevimo
// lines were dropped (the "before" rows exist when the build found that source).
#include "store/icalendar.h"

#include <benchmark/benchmark.h>

#ifdef ICALENDAR_BEFORE
namespace Before
{
qsizetype importCount(const QByteArray &data);
}
#endif

namespace
{
// One event holding n distinct X-BREVIMO-<n> lines, as a hostile or broken writer makes them.
QByteArray distinctNames(int n)
{
    QByteArray out = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:Tea\r\nDTSTART:20261214T093000\r\n";
    for (int i = 0; i < n; ++i)
        out += "X-BREVIMO-" + QByteArray::number(i) + ":x\r\n";
    return out + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

// Just under 16 MiB of small events, each with a reminder and a few unknown lines.
QByteArray sixteenMiB()
{
    QByteArray out = "BEGIN:VCALENDAR\r\n";
    const QByteArray end = "END:VCALENDAR\r\n";
    for (int i = 0;; ++i) {
        const QByteArray event = "BEGIN:VEVENT\r\nUID:" + QByteArray::number(i) +
                                 "\r\nSUMMARY:Tea\r\nDTSTART:20261214T093000\r\nRRULE:FREQ=DAILY\r\n"
                                 "X-BREVIMO-" +
                                 QByteArray::number(i) +
                                 ":x\r\nX-OTHER:y\r\n"
                                 "BEGIN:VALARM\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\nEND:VEVENT\r\n";
        if (out.size() + event.size() + end.size() > ICalendar::kMaxFileBytes)
            break;
        out += event;
    }
    return out + end;
}

template <typename Import> void run(benchmark::State &state, const QByteArray &data, Import import)
{
    qsizetype imported = 0;
    for (auto _ : state)
        imported = import(data);
    state.counters["alarms"] = double(imported);
    state.counters["MB"] = double(data.size()) / 1e6;
}

qsizetype now(const QByteArray &data)
{
    const ICalendar::ImportResult r = ICalendar::importAlarms(data, {});
    return r.error.isEmpty() ? r.alarms.size() : -1;
}

void distinctNow(benchmark::State &state)
{
    run(state, distinctNames(int(state.range(0))), now);
}

void bigNow(benchmark::State &state)
{
    run(state, sixteenMiB(), now);
}

#ifdef ICALENDAR_BEFORE
void distinctBefore(benchmark::State &state)
{
    run(state, distinctNames(int(state.range(0))), Before::importCount);
}

void bigBefore(benchmark::State &state)
{
    run(state, sixteenMiB(), Before::importCount);
}
BENCHMARK(distinctBefore)->Arg(80000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(bigBefore)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif
BENCHMARK(distinctNow)->Arg(80000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(bigNow)->Iterations(1)->Unit(benchmark::kMillisecond);
// 16 MiB of distinct names in one event: the older import would take hours, so it has no row.
BENCHMARK(distinctNow)->Arg(800000)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
