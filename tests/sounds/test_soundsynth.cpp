/*
 * Checks the parts sounds are made from, working up from the bottom: sine and exponential against
 * the C library, filters against known gains and coefficients, the loudness meter against tones
 * whose reading is known, then levelling and the finished wave against that meter. Because the
 * last tests judge by the meter, a failure there means little while the meter's own tests fail.
 * The test signals for meter and levelling come from tones(), which strings sections of sine
 * together at a given rate.
 */
#include "dsp.h"
#include "loudness.h"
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
    void kWeightingMatchesTheStandardAt48k();
    void meterReadsKnownTones_data();
    void meterReadsKnownTones();
    void levellingReachesTheTargetUnderTheCeiling_data();
    void levellingReachesTheTargetUnderTheCeiling();
    void levellingLeavesSilenceAlone();
};

namespace
{

// Sections of sine, one after another: (seconds, hz, level in dBFS; below -200 for silence).
struct Section {
    double seconds, hz, dbfs;
};

// The phase starts again at zero in each section, so a section begins on a zero crossing but may
// end anywhere in its cycle.
std::vector<double> tones(int rate, std::initializer_list<Section> sections)
{
    std::vector<double> out;
    for (const Section &s : sections) {
        // The level is that of the peak: 0 dBFS gives amplitude 1.0, -20 gives 0.1. A level such
        // as -999 gives exact zeros.
        const double amplitude = s.dbfs < -200.0 ? 0.0 : std::pow(10.0, s.dbfs / 20.0);
        // A fraction of a sample at the end of a section is dropped.
        const int n = static_cast<int>(s.seconds * rate);
        for (int i = 0; i < n; ++i)
            out.push_back(amplitude * std::sin(2.0 * kPi * s.hz * i / rate));
    }
    return out;
}

double peakOf(const std::vector<double> &s)
{
    double peak = 0.0;
    for (double v : s)
        peak = std::max(peak, std::abs(v));
    return peak;
}

} // namespace

void TestSoundSynth::sineFollowsTheCircle_data()
{
    QTest::addColumn<double>("cycles");
    // The argument counts turns, not radians. The list has quarter points, where a sine turns or
    // crosses zero, and values outside one turn: 1.25 must read as 0.25, and -0.3 as 0.7.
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
    // The error is relative because the results run from about 2e-22 to 4.9e8; one absolute bound
    // could not suit both ends.
    QVERIFY(std::abs(expo(x) / std::exp(x) - 1.0) < 1e-12);
}

void TestSoundSynth::bandPassPassesItsCentreOnly()
{
    const double rate = 11025.0;
    // Each call builds its own filter, so no state carries over from one frequency to the next.
    auto gainAt = [&](double hz) {
        BandPass bp;
        bp.set(1000.0, 3.0, rate);
        double peak = 0.0;
        // One second of signal, of which the first 5001 samples are not measured, so that the
        // filter's start-up has died away.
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
    // The second harmonic would be 4800 Hz, above half the rate, 4000 Hz, and would fold back to
    // 3200 Hz. With it left out, the result must equal the plain sine at the same phase.
    for (double phase : {0.05, 0.2, 0.6, 0.9})
        QVERIFY(std::abs(harmonics(phase, hz, 0.9, rate) - sine(phase)) < 1e-12);
}

void TestSoundSynth::curveHoldsItsEnds()
{
    // Points are (time, value) with straight lines between: time 1.0 is halfway, so 20. Before the
    // first point and after the last the nearest value holds, and a curve without points reads 0.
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
    // 44 header bytes and 8000 samples of one byte each.
    QCOMPARE(w.size(), std::size_t(8044));
    // Exactly the centre at both ends, so a looped track joins 128 to 128 without a step.
    QCOMPARE(int(w[44]), 128);
    QCOMPARE(int(w.back()), 128);
    int lo = 255, hi = 0;
    long sum = 0;
    for (std::size_t i = 44; i < w.size(); ++i) {
        lo = std::min(lo, int(w[i]));
        hi = std::max(hi, int(w[i]));
        sum += w[i];
    }
    // No sample may sit at either end of the byte range, which would mean clipping.
    QVERIFY(lo > 0 && hi < 255);
    // Levelled by loudness, not by peak: a steady tone ends well below full scale.
    QVERIFY(hi - 128 <= 114 && 128 - lo <= 114);
    std::vector<double> samples;
    for (std::size_t i = 44; i < w.size(); ++i)
        samples.push_back((w[i] - 128.0) / 128.0);
    // Measured on the bytes, after rounding to 8 bits, hence a wider tolerance than the levelling
    // test has.
    QVERIFY(std::abs(loudness::integrated(samples, 8000) - kTargetLufs) < 0.2);
    // The mean stays within one step of the centre: the wave carries no constant offset.
    QVERIFY(std::abs(double(sum) / 8000.0 - 128.0) < 1.0);
}

// The filter the standard prints for 48 kHz, which our design for any rate must reproduce.
void TestSoundSynth::kWeightingMatchesTheStandardAt48k()
{
    const Biquad head = loudness::shelf(48000.0), low = loudness::highPass(48000.0);
    QVERIFY(std::abs(head.b0() - 1.53512485958697) < 1e-9);
    QVERIFY(std::abs(head.b1() - -2.69169618940638) < 1e-9);
    QVERIFY(std::abs(head.b2() - 1.19839281085285) < 1e-9);
    QVERIFY(std::abs(head.a1() - -1.69065929318241) < 1e-9);
    QVERIFY(std::abs(head.a2() - 0.73248077421585) < 1e-9);
    QVERIFY(std::abs(low.a1() - -1.99004745483398) < 1e-9);
    QVERIFY(std::abs(low.a2() - 0.99007225036621) < 1e-9);
    // The standard leaves this numerator unscaled. Scaling it to unit gain would look tidier but
    // shift the readings slightly.
    QCOMPARE(low.b0(), 1.0);
    QCOMPARE(low.b1(), -2.0);
    QCOMPARE(low.b2(), 1.0);
}

void TestSoundSynth::meterReadsKnownTones_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<std::vector<double>>("signal");
    QTest::addColumn<double>("lufs"); // below -200: no reading at all
    QTest::addColumn<double>("tolerance");

    // A full-scale sine has a mean square of 0.5, which is -3.01 dB; near 1 kHz the weighting and
    // the meter's constant cancel. At -20 dBFS the same sum gives -23.0.
    QTest::newRow("997 Hz at full scale, 48 kHz") << 48000 << tones(48000, {{5, 997, 0}}) << -3.01 << 0.02;
    QTest::newRow("1 kHz at -20 dBFS, 44.1 kHz") << 44100 << tones(44100, {{5, 1000, -20}}) << -23.0 << 0.05;
    // These are the four rates the built-in sounds use.
    for (int rate : {8000, 11025, 22050, 24000})
        QTest::addRow("1 kHz at -20 dBFS, %d Hz", rate)
            << rate << tones(rate, {{5, 1000, -20}}) << -23.0 << 0.1;
    // 3.3 above the 1 kHz reading at the same level; the 40 Hz row lies 6.3 below it.
    QTest::newRow("3 kHz: the head's lift, 11025 Hz")
        << 11025 << tones(11025, {{5, 3000, -20}}) << -19.7 << 0.3;
    QTest::newRow("40 Hz: the low cut, 48 kHz") << 48000 << tones(48000, {{5, 40, -20}}) << -29.3 << 0.3;
    // The silent blocks go; the six that straddle an edge stay: -23 + 10 log10(50 / 53).
    QTest::newRow("silence around a tone: the absolute gate")
        << 11025 << tones(11025, {{5, 0, -999}, {5, 1000, -20}, {5, 0, -999}}) << -23.25 << 0.1;
    // The ungated mean is about -24.2, so the gate lies near -34.2 and drops the quiet parts at
    // -36. Were they counted, the reading would fall by 1.2.
    QTest::newRow("quiet parts 13 dB down: the relative gate")
        << 48000 << tones(48000, {{10, 1000, -33}, {60, 1000, -20}, {10, 1000, -33}}) << -23.0 << 0.1;
    // Here the gate lies near -35 and the quiet half at -29 stays: 10 log10((1 + 0.25) / 2) is
    // -2.04, taken from -23.
    QTest::newRow("quiet parts 6 dB down count")
        << 48000 << tones(48000, {{5, 1000, -26}, {5, 1000, -20}}) << -25.04 << 0.1;
    QTest::newRow("only below -70 LUFS") << 48000 << tones(48000, {{5, 1000, -75}}) << -999.0 << 0.0;
    // A block lasts 0.4 seconds, so 0.35 seconds never fill one.
    QTest::newRow("shorter than one block") << 48000 << tones(48000, {{0.35, 1000, -20}}) << -999.0 << 0.0;
    QTest::newRow("empty") << 48000 << std::vector<double>{} << -999.0 << 0.0;
}

void TestSoundSynth::meterReadsKnownTones()
{
    QFETCH(int, rate);
    QFETCH(std::vector<double>, signal);
    QFETCH(double, lufs);
    QFETCH(double, tolerance);
    const double power = loudness::gatedPower(signal, rate);
    // With no block counted the power is exactly 0, which has no logarithm to compare, so the
    // power itself is checked.
    if (lufs < -200.0) {
        QCOMPARE(power, 0.0);
        return;
    }
    const double read = loudness::lufsOf(power);
    QVERIFY2(std::abs(read - lufs) <= tolerance, qPrintable(QStringLiteral("%1 LUFS").arg(read)));
}

void TestSoundSynth::levellingReachesTheTargetUnderTheCeiling_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<std::vector<double>>("signal");

    // This row must be turned down from a peak of 1.0, the next one turned up from 0.01.
    QTest::newRow("steady tone far too loud") << 11025 << tones(11025, {{3, 3000, 0}});
    QTest::newRow("steady tone far too quiet") << 11025 << tones(11025, {{3, 440, -40}});
    // Raising the quiet tail to the target would throw the strike far past full scale.
    QTest::newRow("hard strike, quiet tail") << 8000 << tones(8000, {{0.05, 150, 0}, {4, 150, -30}});
    // Each gap is as long as one block, so silent blocks drop out of the reading that the
    // levelling has to hit.
    QTest::newRow("bursts with gaps")
        << 24000
        << tones(24000, {{0.1, 2000, -10}, {0.4, 0, -999}, {0.1, 2000, -3}, {0.4, 0, -999}, {1.0, 500, -25}});
}

void TestSoundSynth::levellingReachesTheTargetUnderTheCeiling()
{
    QFETCH(int, rate);
    QFETCH(std::vector<double>, signal);
    // Changes the signal in place. Holding peaks down also lowers the loudness, so both limits are
    // checked on the same result.
    levelToLoudness(signal, rate, kTargetLufs, kCeiling);
    const double read = loudness::integrated(signal, rate);
    QVERIFY2(std::abs(read - kTargetLufs) < 0.1, qPrintable(QStringLiteral("%1 LUFS").arg(read)));
    QVERIFY2(peakOf(signal) <= kCeiling + 1e-9, qPrintable(QStringLiteral("peak %1").arg(peakOf(signal))));
}

void TestSoundSynth::levellingLeavesSilenceAlone()
{
    std::vector<double> silence(8000, 0.0);
    // No block passes the gate, so there is no loudness to work out a gain from.
    levelToLoudness(silence, 8000, kTargetLufs, kCeiling);
    QCOMPARE(peakOf(silence), 0.0);
    // Not zero, but its reading of about -83 is under the absolute gate at -70, so it must come
    // back sample for sample.
    std::vector<double> whisper = tones(8000, {{2, 1000, -80}});
    const std::vector<double> before = whisper;
    levelToLoudness(whisper, 8000, kTargetLufs, kCeiling);
    QCOMPARE(whisper, before);
}

QTEST_GUILESS_MAIN(TestSoundSynth)
#include "test_soundsynth.moc"
