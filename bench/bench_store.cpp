#include "domain/calendar.h"
#include "store/alarmsfile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{
AlarmList makeAlarms(int n)
{
    AlarmList alarms;
    alarms.reserve(n);
    const Moment start = EncodeMoment(2026, 1, 1, 7, 30);
    for (int i = 0; i < n; ++i)
        alarms << TAlarm(QStringLiteral("Alarm %1 & <friends>").arg(i), QStringLiteral("Panther"),
                         AddMinutes(start, i), i % 2, 6, i % 4, AddMinutes(start, i + 60), i % 7, 120, 1000,
                         QStringLiteral("Take the \"blue\" pills"), TCustomFrequency{0, 1, 0, 2, 0, 0, 0}, 1);
    return alarms;
}

void save(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    const AlarmList alarms = makeAlarms(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveAlarmsFile(appDir, alarms).ok);
}

void load(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    SaveAlarmsFile(appDir, makeAlarms(int(state.range(0))));
    const Moment now = EncodeMoment(2026, 12, 15);
    for (auto _ : state) {
        AlarmList alarms;
        benchmark::DoNotOptimize(LoadAlarmsFile(appDir, alarms, now).ok);
    }
}

void saveAndLoad(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    const AlarmList alarms = makeAlarms(int(state.range(0)));
    const Moment now = EncodeMoment(2026, 12, 15);
    for (auto _ : state) {
        SaveAlarmsFile(appDir, alarms);
        AlarmList read;
        benchmark::DoNotOptimize(LoadAlarmsFile(appDir, read, now).ok);
    }
}
} // namespace

BENCHMARK(save)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(load)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(saveAndLoad)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
