#pragma once

// Building blocks of the sound synthesiser. Only +, -, *, /, floor, sqrt and ldexp are taken from
// the platform, because those are exact under IEEE 754; sine and exp are our own so that every
// machine makes the same bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace synth
{

constexpr double kPi = 3.14159265358979323846;

// sin(2*pi*cycles)
inline double sine(double cycles)
{
    double t = cycles - std::floor(cycles) - 0.5; // [-0.5, 0.5), and sin(2 pi x) = -sin(2 pi t)
    if (t > 0.25)
        t = 0.5 - t;
    else if (t < -0.25)
        t = -0.5 - t;
    const double y = 2.0 * kPi * t;
    const double y2 = y * y;
    double s =
        y *
        (1.0 +
         y2 / -6.0 *
             (1.0 + y2 / -20.0 *
                        (1.0 + y2 / -42.0 * (1.0 + y2 / -72.0 * (1.0 + y2 / -110.0 * (1.0 + y2 / -156.0))))));
    return -s;
}

inline double cosine(double cycles)
{
    return sine(cycles + 0.25);
}

inline double expo(double x)
{
    if (x < -700.0)
        return 0.0;
    constexpr double log2e = 1.44269504088896340736;
    constexpr double ln2 = 0.69314718055994530942;
    const double k = std::floor(x * log2e);
    const double r = x - k * ln2; // about [0, ln2)
    double term = 1.0, sum = 1.0;
    for (int n = 1; n < 18; ++n) {
        term *= r / n;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));
}

// SplitMix64: tiny, fixed-seed, the same everywhere.
class Rng
{
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); } // [0, 1)
    double bipolar() { return 2.0 * unit() - 1.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint64_t m_state;
};

// A value that moves in straight lines between (time, value) points; flat outside them.
class Curve
{
public:
    Curve() = default;
    Curve(std::initializer_list<std::pair<double, double>> points) : m_points(points) {}
    explicit Curve(double constant) : m_points{{0.0, constant}} {}
    void add(double t, double v) { m_points.emplace_back(t, v); }
    double at(double t) const
    {
        if (m_points.empty())
            return 0.0;
        if (t <= m_points.front().first)
            return m_points.front().second;
        for (std::size_t i = 1; i < m_points.size(); ++i) {
            const auto &[t1, v1] = m_points[i];
            if (t <= t1) {
                const auto &[t0, v0] = m_points[i - 1];
                return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
            }
        }
        return m_points.back().second;
    }
    double end() const { return m_points.empty() ? 0.0 : m_points.back().first; }
    Curve scaled(double factor) const
    {
        Curve c;
        for (const auto &[t, v] : m_points)
            c.add(t, v * factor);
        return c;
    }

private:
    std::vector<std::pair<double, double>> m_points;
};

class OnePole
{
public:
    void setCutoff(double hz, double rate) { m_a = 1.0 - expo(-2.0 * kPi * hz / rate); }
    double lowpass(double x) { return m_y += m_a * (x - m_y); }
    double highpass(double x) { return x - lowpass(x); }

private:
    double m_a = 1.0;
    double m_y = 0.0;
};

// Band-pass with 0 dB at its centre; the shape of formants and of coloured noise.
class BandPass
{
public:
    void set(double hz, double q, double rate)
    {
        const double w = hz / rate;
        const double alpha = sine(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        m_b0 = alpha / a0;
        m_a1 = -2.0 * cosine(w) / a0;
        m_a2 = (1.0 - alpha) / a0;
    }
    double process(double x)
    {
        const double y = m_b0 * (x - m_x2) - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    double m_b0 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// Random wandering with roughly unit spread, changing at about `hz`.
class Wander
{
public:
    Wander(std::uint64_t seed, double hz, double rate) : m_rng(seed)
    {
        m_lp1.setCutoff(hz, rate);
        m_lp2.setCutoff(hz, rate);
        const double a = 1.0 - expo(-2.0 * kPi * hz / rate);
        // Two one-pole stages shrink white noise; scale it back to about unit deviation.
        m_gain = 1.0 / std::sqrt(a / (2.0 - a) / 3.0) * 1.4;
    }
    double next() { return m_gain * m_lp2.lowpass(m_lp1.lowpass(m_rng.bipolar())); }

private:
    Rng m_rng;
    OnePole m_lp1, m_lp2;
    double m_gain;
};

// Band-limited harmonic tone: harmonic k has weight bright^(k-1); stops short of the Nyquist limit.
// Harmonics fade out over the top of the band, so a gliding pitch never switches one on or off at
// once (that would tick).
inline double harmonics(double phase, double hz, double bright, double rate, bool oddOnly = false)
{
    const double limit = 0.45 * rate, fadeBand = 0.08 * rate;
    double sum = 0.0, power = 0.0, w = 1.0;
    const int step = oddOnly ? 2 : 1;
    for (int k = 1; k * hz < limit && w > 1e-4; k += step) {
        const double a = w * std::min(1.0, (limit - k * hz) / fadeBand);
        sum += a * sine(k * phase);
        power += a * a;
        w *= oddOnly ? bright * bright : bright;
    }
    return power > 0.0 ? sum / std::sqrt(power) : 0.0;
}

} // namespace synth
