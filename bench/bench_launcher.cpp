// One tick of the launcher over many alarms, none of them due: the pure scan,
// and the real main window's handler.
#include "domain/calendar.h"
#include "domain/clock.h"
#include "engine/alarmbook.h"
#include "engine/launcher.h"
#include "scheduler/duetest.h"
#include "scheduler/wakeup.h"
#include "store/alarmsfile.h"
#include "widgets/prompter.h"
#include "window/mainform.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

// A fixed moment: the starts are laid out from it and the benches below make it the clock's time,
// so no run depends on the day.
const Moment Now = EncodeMoment(2024, 3, 15, 12);

// Daily and one-time alarms, switched on and off, all well away from now.
AlarmList NotDueAlarms(int count)
{
    AlarmList alarms;
    alarms.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Starts lie 1 to 1440 minutes after Now, then repeat: alarm 0 at 12:01, alarm 1439 at
        // 12:00 the next day, alarm 1440 at 12:01 again.
        const Moment start = AddMinutes(Now, 1 + i % 1440);
        const qint32 frequency = i % 3 == 0 ? 0 : 2;
        // Every third alarm is one-time and every fifth is off, which gives all four mixes: 0 is
        // one-time and off, 3 one-time and on, 5 daily and off, 1 daily and on.
        alarms << TAlarm({.title = QStringLiteral("Alarm %1").arg(i),
                          .soundString = QStringLiteral("Gong"),
                          .dateStart = start,
                          .active = i % 5 != 0,
                          .sound = 9,
                          .effect = 0,
                          .nextDateTime = AddDays(start, frequency ? 1 : 0),
                          .frequencyComboBoxIndex = frequency,
                          .alarmDuration = 60,
                          .fadingDuration = 1000,
                          .comment = QStringLiteral("Note:"),
                          .customFrequency = TCustomFrequency{},
                          .dayNumber = quint16(DecodeMoment(start).day)});
    }
    return alarms;
}

void BM_DueScan(benchmark::State &state)
{
    const AlarmList alarms = NotDueAlarms(int(state.range(0)));
    for (auto _ : state) {
        int acting = 0;
        for (const TAlarm &alarm : alarms)
            acting += ActionFor(alarm, Now) != TickAction::None;
        // Without a use of the sum the compiler could drop the whole scan.
        benchmark::DoNotOptimize(acting);
    }
    // Counts alarms rather than scans, so the rates of the 1000 and 10000 rows compare directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DueScan)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Tick(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    // The commit is tried only after a good save. If either fails the row is skipped, instead of
    // timing a window without its alarms.
    if (!SaveAlarmsFile(appDir, NotDueAlarms(int(state.range(0)))).ok || !CommitAlarmsFile(appDir).ok) {
        state.SkipWithError("cannot write the alarms file");
        return;
    }
    // Set before the window is built, so that what it reads from the clock while starting is Now
    // as well.
    Clock::setSource([] { return Now; });
    auto form = std::make_unique<TMainForm>(appDir);
    for (auto _ : state)
        form->launchalarmTimerTimer();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The window goes while the fixed time still holds; under the real time these alarms of 2024
    // would be long past.
    form.reset();
    Clock::setSource({});
}
BENCHMARK(BM_Tick)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One change of the book and the arming after it: the launcher looks for the
// earliest start of a switched-on alarm again. Against the change alone.
void BM_ArmAfterChange(benchmark::State &state)
{
    Clock::setSource([] { return Now; });
    AlarmBook book;
    book.setAlarms(NotDueAlarms(int(state.range(0))));
    std::unique_ptr<Launcher> launcher;
    // With 0 as the second argument no launcher is made, and the row times the book's change
    // alone.
    if (state.range(1))
        launcher = std::make_unique<Launcher>(
            book, [] { return Settings{}; }, MakeCoarseWakeUp());
    // Looked up before the loop, to keep the search out of the figure.
    const QString uid = book.uidAt(1);
    for (auto _ : state) {
        book.change(uid, [](TAlarm &a) { SetAlarmActive(a, true); });
        if (launcher)
            benchmark::DoNotOptimize(launcher->armedAt());
    }
    launcher.reset();
    Clock::setSource({});
}
BENCHMARK(BM_ArmAfterChange)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"alarms", "launcher"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform as it is built. A platform set by
    // the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Prompter::setTesting(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
