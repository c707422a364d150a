#include "domain/calendar.h"
#include "scheduler/wakeup.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include <time.h>
#include <unistd.h>

namespace
{

using Maker = std::function<std::unique_ptr<WakeUp>()>;

Moment MomentIn(qint64 ms)
{
    return MsToMoment(MomentToMs(Clock::systemNow()) + ms);
}

} // namespace

Q_DECLARE_METATYPE(Maker)

class TestWakeUp : public QObject
{
    Q_OBJECT
private slots:
    void wakesAtTheMomentNotBefore_data();
    void wakesAtTheMomentNotBefore();
    void sleepsWhileNothingIsArmed_data() { wakesAtTheMomentNotBefore_data(); }
    void sleepsWhileNothingIsArmed();
    void aMomentPastWakesAtOnce_data() { wakesAtTheMomentNotBefore_data(); }
    void aMomentPastWakesAtOnce();
    void localMomentsFollowTheZone();
    void aSetClockIsTold();
};

void TestWakeUp::wakesAtTheMomentNotBefore_data()
{
    QTest::addColumn<Maker>("make");
    QTest::newRow("timerfd") << Maker([] { return MakeTimerFdWakeUp(); });
    QTest::newRow("coarse") << Maker([] { return MakeCoarseWakeUp(); });
}

void TestWakeUp::wakesAtTheMomentNotBefore()
{
    QFETCH(Maker, make);
    const auto wakeUp = make();
    if (!wakeUp)
        QSKIP("this system has no timerfd");
    QSignalSpy woke(wakeUp.get(), &WakeUp::woke);
    qint64 wokeAt = 0;
    connect(wakeUp.get(), &WakeUp::woke, this, [&] { wokeAt = QDateTime::currentMSecsSinceEpoch(); });

    // A later arming replaces an earlier one: only the second moment wakes.
    wakeUp->armAt(MomentIn(100));
    const Moment moment = MomentIn(200);
    wakeUp->armAt(moment);
    QTRY_COMPARE_WITH_TIMEOUT(woke.count(), 1, 5000);
    // Qt's timers count whole milliseconds: the coarse kind may round down by one.
    QVERIFY2(wokeAt >= MomentToEpochMs(moment) - 1,
             qPrintable(QStringLiteral("woke %1 ms early").arg(MomentToEpochMs(moment) - wokeAt)));
    QVERIFY(!wakeUp->armedAt());
    // Spent: it does not wake again by itself.
    QTest::qWait(300);
    QCOMPARE(woke.count(), 1);
}

void TestWakeUp::sleepsWhileNothingIsArmed()
{
    QFETCH(Maker, make);
    const auto wakeUp = make();
    if (!wakeUp)
        QSKIP("this system has no timerfd");
    QSignalSpy woke(wakeUp.get(), &WakeUp::woke);
    wakeUp->armAt(MomentIn(150));
    wakeUp->armAt(std::nullopt);
    QVERIFY(!wakeUp->armedAt());
    wakeUp->armAt(MomentIn(3600 * 1000));
    QTest::qWait(500);
    QCOMPARE(woke.count(), 0);
}

void TestWakeUp::aMomentPastWakesAtOnce()
{
    QFETCH(Maker, make);
    const auto wakeUp = make();
    if (!wakeUp)
        QSKIP("this system has no timerfd");
    QSignalSpy woke(wakeUp.get(), &WakeUp::woke);
    wakeUp->armAt(MomentIn(-60 * 1000));
    QTRY_COMPARE_WITH_TIMEOUT(woke.count(), 1, 2000);
    // Even a moment far before 1970 must not leave it asleep.
    wakeUp->armAt(EncodeMoment(1, 1, 1));
    QTRY_COMPARE_WITH_TIMEOUT(woke.count(), 2, 2000);
}

void TestWakeUp::localMomentsFollowTheZone()
{
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // 31 March 2024 02:30 does not exist in Berlin: the clocks go from 02:00 to 03:00.
    const qint64 beforeGap = MomentToEpochMs(EncodeMoment(2024, 3, 31, 1, 59));
    const qint64 inGap = MomentToEpochMs(EncodeMoment(2024, 3, 31, 2, 30));
    const qint64 afterGap = MomentToEpochMs(EncodeMoment(2024, 3, 31, 3, 0));
    const qint64 winter = MomentToEpochMs(EncodeMoment(2024, 1, 15, 12, 0));
    qputenv("TZ", "Asia/Tokyo");
    const qint64 tokyo = MomentToEpochMs(EncodeMoment(2024, 1, 15, 12, 0));
    if (saved.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);

    QCOMPARE(winter, QDateTime(QDate(2024, 1, 15), QTime(11, 0), Qt::UTC).toMSecsSinceEpoch());
    QCOMPARE(tokyo, QDateTime(QDate(2024, 1, 15), QTime(3, 0), Qt::UTC).toMSecsSinceEpoch());
    QCOMPARE(afterGap, QDateTime(QDate(2024, 3, 31), QTime(1, 0), Qt::UTC).toMSecsSinceEpoch());
    // A skipped moment is neither lost nor put before the last moment that came before it.
    QVERIFY(inGap > beforeGap);
    QVERIFY(inGap <= afterGap + 60 * 60 * 1000);
}

void TestWakeUp::aSetClockIsTold()
{
    // Setting the system clock, even to the time it shows, needs root and
    // touches the whole machine: only when asked for.
    if (qgetenv("BREVIMO_TEST_SET_CLOCK") != "1" || ::geteuid() != 0)
        QSKIP("set BREVIMO_TEST_SET_CLOCK=1 and run as root to set the real clock");
    const auto wakeUp = MakeTimerFdWakeUp();
    if (!wakeUp)
        QSKIP("this system has no timerfd");
    QSignalSpy changed(wakeUp.get(), &WakeUp::clockChanged);
    QSignalSpy woke(wakeUp.get(), &WakeUp::woke);
    wakeUp->armAt(MomentIn(600));
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    QCOMPARE(::clock_settime(CLOCK_REALTIME, &now), 0);
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 2000);
    QCOMPARE(woke.count(), 0);
    // Still armed after the change: the moment comes as before.
    QTRY_COMPARE_WITH_TIMEOUT(woke.count(), 1, 3000);
}

QTEST_GUILESS_MAIN(TestWakeUp)
#include "test_wakeup.moc"
