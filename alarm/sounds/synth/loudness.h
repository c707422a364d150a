#pragma once

// Integrated loudness after ITU-R BS.1770 for one channel: K-weighting (a high shelf for the head,
// then a high-pass for low-frequency hearing), mean square over 400 ms blocks that overlap by 75 %,
// blocks below -70 LUFS left out, then blocks more than 10 LU below the rest left out.
//
// The filters are designed for the signal's own rate by the bilinear transform, so 8 kHz and
// 48 kHz sounds are weighed alike. Everything that decides a sound's bytes stays in powers (no
// logarithm) and uses only our own sine and exp, so the same sound gets the same gain everywhere.

#include "dsp.h"

#include <vector>

namespace synth
{

class Biquad
{
public:
    Biquad(double b0, double b1, double b2, double a1, double a2)
        : m_b0(b0), m_b1(b1), m_b2(b2), m_a1(a1), m_a2(a2)
    {
    }
    double process(double x)
    {
        const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }
    double b0() const { return m_b0; }
    double b1() const { return m_b1; }
    double b2() const { return m_b2; }
    double a1() const { return m_a1; }
    double a2() const { return m_a2; }

private:
    double m_b0, m_b1, m_b2, m_a1, m_a2;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

namespace loudness
{

constexpr double kLn10 = 2.30258509299404568402;
// The meter reads -0.691 + 10 log10(mean square); a 997 Hz sine at full scale reads -3.01.
constexpr double kOffset = -0.691;
constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;

// 10^(lufs / 10) without the offset: the mean square a reading stands for.
inline double powerOf(double lufs)
{
    return expo((lufs - kOffset) / 10.0 * kLn10);
}

inline double lufsOf(double power)
{
    return power > 0.0 ? kOffset + 10.0 * std::log10(power) : -HUGE_VAL;
}

// tan(pi * hz / rate)
inline double warp(double hz, double rate)
{
    const double c = hz / (2.0 * rate);
    return sine(c) / cosine(c);
}

// The head's effect: about +4 dB above 2 kHz.
inline Biquad shelf(double rate)
{
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = warp(f0, rate);
    const double vh = expo(gainDb / 20.0 * kLn10);
    const double vb = expo(0.4996667741545416 * gainDb / 20.0 * kLn10);
    const double a0 = 1.0 + k / q + k * k;
    return Biquad((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                  2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
}

// Revised low-frequency B-weighting: a second-order high-pass near 38 Hz.
inline Biquad highPass(double rate)
{
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = warp(f0, rate);
    const double a0 = 1.0 + k / q + k * k;
    return Biquad(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
}

// The gated mean square of the K-weighted signal (full scale = 1); 0 when every block is gated out
// or the signal is shorter than one block.
inline double gatedPower(const std::vector<double> &samples, int rate)
{
    Biquad head = shelf(rate), low = highPass(rate);
    const std::size_t step = static_cast<std::size_t>(rate) / 10; // 100 ms: four steps make a block
    if (step == 0)
        return 0.0;
    // Sums of squares per 100 ms step; a block is four neighbouring steps.
    std::vector<double> steps;
    double sum = 0.0;
    std::size_t inStep = 0;
    for (double x : samples) {
        const double y = low.process(head.process(x));
        sum += y * y;
        if (++inStep == step) {
            steps.push_back(sum);
            sum = 0.0;
            inStep = 0;
        }
    }
    std::vector<double> blocks;
    for (std::size_t i = 0; i + 4 <= steps.size(); ++i)
        blocks.push_back((steps[i] + steps[i + 1] + steps[i + 2] + steps[i + 3]) / (4.0 * step));

    const double absolute = powerOf(kAbsoluteGate);
    auto meanAbove = [&](double gate) {
        double total = 0.0;
        std::size_t n = 0;
        for (double b : blocks)
            if (b > gate) {
                total += b;
                ++n;
            }
        return n ? total / n : 0.0;
    };
    const double ungated = meanAbove(absolute);
    if (ungated <= 0.0)
        return 0.0;
    const double relative = ungated * expo(kRelativeGate / 10.0 * kLn10);
    return meanAbove(std::max(absolute, relative));
}

inline double integrated(const std::vector<double> &samples, int rate)
{
    return lufsOf(gatedPower(samples, rate));
}

} // namespace loudness
} // namespace synth
