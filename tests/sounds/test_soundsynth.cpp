#include "dsp.h"
#include "track.h"

#include <QtTest>

#include <cmath>

using namespace synth;

class TestSoundSynth : public QObject
{
    Q_OBJECT

private slots:
    void sineFollowsTheCircle_data();
    void sineFollowsTheCircle();
    void expoMatchesExp_data();
    void expoMatchesExp();
    void bandPassPassesItsCentreOnly();
    void noHarmonicAboveNyquist();
    void curveHoldsItsEnds();
    void waveIsCentredAndEndsSilent();
};

void TestSoundSynth::sineFollowsTheCircle_data()
{
    QTest::addColumn<double>("cycles");
    for (double c : {0.0, 0.1, 0.25, 0.3, 0.5, 0.74, 0.75, 0.999, -0.3, 1.25, 17.4, 1234.567})
        QTest::addRow("%g cycles", c) << c;
}

void TestSoundSynth::sineFollowsTheCircle()
{
    QFETCH(double, cycles);
    QVERIFY(std::abs(sine(cycles) - std::sin(2.0 * kPi * cycles)) < 1e-6);
    QVERIFY(std::abs(cosine(cycles) - std::cos(2.0 * kPi * cycles)) < 1e-6);
}

void TestSoundSynth::expoMatchesExp_data()
{
    QTest::addColumn<double>("x");
    for (double x : {-50.0, -7.3, -1.0, -0.001, 0.0, 0.5, 1.0, 3.7, 20.0})
        QTest::addRow("exp(%g)", x) << x;
}

void TestSoundSynth::expoMatchesExp()
{
    QFETCH(double, x);
    QVERIFY(std::abs(expo(x) / std::exp(x) - 1.0) < 1e-12);
}

void TestSoundSynth::bandPassPassesItsCentreOnly()
{
    const double rate = 11025.0;
    auto gainAt = [&](double hz) {
        BandPass bp;
        bp.set(1000.0, 3.0, rate);
        double peak = 0.0;
        for (int i = 0; i < 11025; ++i) {
            const double y = bp.process(sine(hz * i / rate));
            if (i > 5000)
                peak = std::max(peak, std::abs(y));
        }
        return peak;
    };
    QVERIFY(std::abs(gainAt(1000.0) - 1.0) < 0.02);
    QVERIFY(gainAt(150.0) < 0.1);
    QVERIFY(gainAt(4500.0) < 0.15);
}

void TestSoundSynth::noHarmonicAboveNyquist()
{
    // At 0.3 of the rate the second harmonic would fold back as an audible alias; only the fundamental stays.
    const double rate = 8000.0, hz = 2400.0;
    for (double phase : {0.05, 0.2, 0.6, 0.9})
        QVERIFY(std::abs(harmonics(phase, hz, 0.9, rate) - sine(phase)) < 1e-12);
}

void TestSoundSynth::curveHoldsItsEnds()
{
    const Curve c{{0.5, 10.0}, {1.5, 30.0}};
    QCOMPARE(c.at(0.0), 10.0);
    QCOMPARE(c.at(1.0), 20.0);
    QCOMPARE(c.at(9.0), 30.0);
    QCOMPARE(c.end(), 1.5);
    QCOMPARE(Curve().at(1.0), 0.0);
}

void TestSoundSynth::waveIsCentredAndEndsSilent()
{
    // A tone that runs at full strength from the very first to the very last sample.
    Track t(8000, 8000);
    t.tone(0.0, 1.0, 440.0, 0.5, 1.0, 0.0001);
    const std::vector<std::uint8_t> w = t.toWave();
    QCOMPARE(w.size(), std::size_t(8044));
    QCOMPARE(int(w[44]), 128);
    QCOMPARE(int(w.back()), 128);
    int lo = 255, hi = 0;
    long sum = 0;
    for (std::size_t i = 44; i < w.size(); ++i) {
        lo = std::min(lo, int(w[i]));
        hi = std::max(hi, int(w[i]));
        sum += w[i];
    }
    QVERIFY(lo > 0 && hi < 255);
    QVERIFY(hi - 128 >= 115 || 128 - lo >= 115);
    QVERIFY(std::abs(double(sum) / 8000.0 - 128.0) < 1.0);
}

QTEST_GUILESS_MAIN(TestSoundSynth)
#include "test_soundsynth.moc"
