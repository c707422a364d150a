/*
 * Supplies alarms and a data table for a manager that starts with an alarm already past, just due
 * or still to come. alarm() builds an alarm from an absolute moment, while the table gives moments
 * as millisecond offsets from Now, negative for the past. Each row pairs one starting state with
 * the ring, the log lines and the alarm state expected afterwards. The table function adds its own
 * columns, so it belongs in a test's _data function.
 */
#pragma once

// The launcher's tests, with and without a window, share their moments and
// their cases: what rings at start-up must be the same seen from either side.

#include "domain/alarm.h"
#include "domain/calendar.h"

#include <QStringList>
#include <QTest>

namespace TickCases
{
// "Now" when the manager starts: 15 March 2024, 12:00:00.
inline const Moment Now = EncodeMoment(2024, 3, 15, 12);

// These values go straight into frequencyComboBoxIndex. The rows cast them to int because Qt Test
// requires the exact type of the column.
enum Frequency { Once = 0, Hourly = 1, Daily = 2 };

inline constexpr qint64 Minute = 60000;
inline constexpr qint64 Hour = 60 * Minute;

inline TAlarm alarm(const QString &title, Moment start, int frequency = Once, bool active = true)
{
    // A repeating alarm's next moment is one period after its start: daily from 15 March 11:58
    // gives 16 March 11:58. Any other frequency keeps the start itself.
    return TAlarm({.title = title,
                   .soundString = QStringLiteral("Gong"),
                   .dateStart = start,
                   .active = active,
                   .sound = 9,
                   .effect = 0,
                   .nextDateTime = frequency == Daily    ? AddDays(start, 1)
                                   : frequency == Hourly ? AddHours(start, 1)
                                                         : start,
                   .frequencyComboBoxIndex = frequency,
                   .alarmDuration = 60,
                   .fadingDuration = 1000,
                   .comment = QStringLiteral("Note:"),
                   .customFrequency = TCustomFrequency{},
                   .dayNumber = quint16(DecodeMoment(start).day)});
}

// The manager starts at Now over one alarm "A" that passed while it was not running: the columns
// frequency, active, startMs, lateLimit, rings, lines, activeAfter, startAfterMs.
inline void startUpOverOneAlarmRows()
{
    QTest::addColumn<int>("frequency");
    QTest::addColumn<bool>("active");
    QTest::addColumn<qint64>("startMs");
    // In minutes: 2 min late rings under a limit of 60 but not under 1.
    QTest::addColumn<int>("lateLimit");
    QTest::addColumn<bool>("rings");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("activeAfter");
    QTest::addColumn<qint64>("startAfterMs");

    // The late line carries the moment of ringing, Now, whereas the "missed at" lines carry the
    // moment the alarm was due. The title is part of the text, so the alarm under test must be
    // called "A".
    const QString lateBy2 = QStringLiteral("° 15-3-24 12:00:00: Alarm \"A\" rang 2 min late");
    const QString updated = QStringLiteral("° Alarm \"A\" Updated!");
    QTest::newRow("one-time missed by 2 min rings late")
        << int(Once) << true << -2 * Minute << 60 << true << QStringList{lateBy2} << false << -2 * Minute;
    QTest::newRow("one-time missed by 3 hours is given up")
        << int(Once) << true << -3 * Hour << 60 << false
        << QStringList{"° Alarm \"A\" missed at 15-3-24 09:00:00"} << false << -3 * Hour;
    QTest::newRow("daily missed by 2 min rings late and moves on")
        << int(Daily) << true << -2 * Minute << 60 << true << QStringList{lateBy2, updated} << true
        << 24 * Hour - 2 * Minute;
    // Due at 09:00, too late to ring, so the start moves a day on: 24 - 3 = 21 hours after Now.
    QTest::newRow("daily missed by 3 hours is caught up silently")
        << int(Daily) << true << -3 * Hour << 60 << false << QStringList{updated} << true << 21 * Hour;
    // Lateness counts from the latest occurrence, not the first. Due at 08:58, the alarm last came
    // round at 11:58, 2 min ago, so it rings and moves on to 12:58.
    QTest::newRow("hourly missed by 3 hours rings for its last hour")
        << int(Hourly) << true << -3 * Hour - 2 * Minute << 60 << true << QStringList{lateBy2, updated}
        << true << Hour - 2 * Minute;
    QTest::newRow("switched-off one-time stays as it is")
        << int(Once) << false << -2 * Minute << 60 << false << QStringList{} << false << -2 * Minute;
    // Being switched off prevents the ring, not the catching up: the start still moves to tomorrow
    // 11:58 and the alarm stays off.
    QTest::newRow("switched-off daily is caught up as always")
        << int(Daily) << false << -2 * Minute << 60 << false << QStringList{updated} << false
        << 24 * Hour - 2 * Minute;
    QTest::newRow("late limit 0: never late, given up")
        << int(Once) << true << -2 * Minute << 0 << false
        << QStringList{"° Alarm \"A\" missed at 15-3-24 11:58:00"} << false << -2 * Minute;
    QTest::newRow("late limit 0: daily caught up silently")
        << int(Daily) << true << -2 * Minute << 0 << false << QStringList{updated} << true
        << 24 * Hour - 2 * Minute;
    QTest::newRow("late limit 1: 2 min is too late")
        << int(Once) << true << -2 * Minute << 1 << false
        << QStringList{"° Alarm \"A\" missed at 15-3-24 11:58:00"} << false << -2 * Minute;
    // Rings without a "late" line. The literal is cast because a plain int would not match the
    // qint64 column.
    QTest::newRow("2 s before the start counts as on time")
        << int(Once) << true << qint64(-2000) << 60 << true << QStringList{} << false << qint64(-2000);
    QTest::newRow("at the start: the first tick rings it")
        << int(Once) << true << qint64(0) << 60 << true << QStringList{} << false << qint64(0);
    QTest::newRow("daily at the start: the first tick rings it and moves it on")
        << int(Daily) << true << qint64(0) << 60 << true << QStringList{updated} << true << 24 * Hour;
    QTest::newRow("future alarm waits")
        << int(Once) << true << qint64(Minute) << 60 << false << QStringList{} << true << qint64(Minute);
}
} // namespace TickCases
