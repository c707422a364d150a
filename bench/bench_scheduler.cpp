/*
 * Times how a repeating alarm left far behind is brought up to a fixed now. The captured rows each
 * hand CatchUpDate another repetition, with a start from two to about a hundred years back, and
 * the weekday rows add a mask of days. The last row covers the same hourly gap as the first by
 * stepping, so the two can be set side by side.
 */
#include "domain/calendar.h"
#include "domain/period.h"

#include <benchmark/benchmark.h>

namespace
{
const Moment kNow = EncodeMoment(2026, 12, 15, 3, 4, 5, 678);

void catchUp(benchmark::State &state, qint32 index, TCustomFrequency c, Moment start, quint16 dayNumber)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CatchUpDate(index, c, start, dayNumber, kNow));
}
} // namespace

BENCHMARK_CAPTURE(catchUp, hourly_ten_years_behind, RepeatHour, TCustomFrequency{}, AddYears(kNow, -10), 15);
// Two years back from kNow are 730 days, or 63,072,000 steps of one second.
BENCHMARK_CAPTURE(catchUp, custom_one_second_two_years_behind, RepeatCustom,
                  TCustomFrequency{0, 0, 0, 0, 0, 0, 1}, AddYears(kNow, -2), 15);
BENCHMARK_CAPTURE(catchUp, custom_week_day_hour_ten_years_behind, RepeatCustom,
                  TCustomFrequency{0, 0, 1, 1, 1, 0, 0}, AddYears(kNow, -10), 15);
BENCHMARK_CAPTURE(catchUp, monthly_31st_hundred_years_behind, RepeatMonth, TCustomFrequency{},
                  EncodeMoment(1926, 1, 31, 10), 31);
BENCHMARK_CAPTURE(catchUp, yearly_29_february_hundred_years_behind, RepeatYear, TCustomFrequency{},
                  EncodeMoment(1924, 2, 29, 8), 29);
BENCHMARK_CAPTURE(catchUp, custom_month_and_second_ten_years_behind, RepeatCustom,
                  TCustomFrequency{0, 1, 0, 0, 0, 0, 1}, AddYears(kNow, -10), 15);
BENCHMARK_CAPTURE(catchUp, custom_all_zero, RepeatCustom, TCustomFrequency{}, AddYears(kNow, -10), 15);

// Daily on some weekdays: the every-day jump and at most six more days.
static void dailyOnWeekdaysTenYearsBehind(benchmark::State &state)
{
    const Moment start = AddYears(kNow, -10);
    const quint8 weekdays = quint8(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CatchUpDate(RepeatDay, TCustomFrequency{}, start, 15, kNow, weekdays));
}
// 127 sets all seven weekday bits, 31 the lowest five and 64 the highest alone.
BENCHMARK(dailyOnWeekdaysTenYearsBehind)->Arg(127)->Arg(31)->Arg(64);

// The stepping definition, for comparison with the jump above.
static void hourlyTenYearsBehindByStepping(benchmark::State &state)
{
    const Moment start = AddYears(kNow, -10);
    for (auto _ : state)
        benchmark::DoNotOptimize(CatchUpDateByStepping(RepeatHour, TCustomFrequency{}, start, 15, kNow));
}
// The ten years hold 3652 days, so 87,648 hourly steps, hence milliseconds here.
BENCHMARK(hourlyTenYearsBehindByStepping)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
