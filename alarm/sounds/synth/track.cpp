#include "track.h"

#include "loudness.h"

#include <algorithm>

namespace synth
{

namespace
{

// Raised-cosine fades over the first `in` and the last `out` samples.
void fade(std::vector<double> &s, std::size_t in, std::size_t out)
{
    in = std::min(in, s.size());
    out = std::min(out, s.size());
    for (std::size_t i = 0; i < in; ++i)
        s[i] *= 0.5 - 0.5 * cosine(0.5 * i / in);
    for (std::size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= 0.5 - 0.5 * cosine(0.5 * i / out);
}

// The smallest value within `radius` samples either side of each sample, in linear time: the
// running minima of fixed blocks, forwards and backwards, meet in every window.
std::vector<double> windowMin(const std::vector<double> &v, std::size_t radius)
{
    const std::size_t width = 2 * radius + 1, n = v.size();
    std::vector<double> padded(n + 2 * radius, 1.0);
    std::copy(v.begin(), v.end(), padded.begin() + static_cast<std::ptrdiff_t>(radius));
    const std::size_t m = padded.size();
    std::vector<double> forward(m), backward(m);
    for (std::size_t i = 0; i < m; ++i)
        forward[i] = i % width == 0 ? padded[i] : std::min(forward[i - 1], padded[i]);
    for (std::size_t i = m; i-- > 0;)
        backward[i] = (i + 1) % width == 0 || i + 1 == m ? padded[i] : std::min(backward[i + 1], padded[i]);
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = std::min(backward[i], forward[i + width - 1]);
    return out;
}

} // namespace

std::size_t Track::index(double t) const
{
    if (t <= 0.0)
        return 0;
    return std::min(m_buf.size(), static_cast<std::size_t>(t * m_rate));
}

void Track::add(const Cry &cry, double gain)
{
    const double sr = m_rate;
    Wander wander(cry.seed, cry.jitterHz, sr);
    Rng noise(cry.seed * 31 + 5);
    std::vector<BandPass> filters(cry.formants.size());
    double phase = 0.0, sub = 0.0, vib = 0.0, trem = 0.0;
    const std::size_t first = index(cry.start), last = index(cry.start + cry.loud.end());
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / sr;
        if ((i - first) % 16 == 0)
            for (std::size_t f = 0; f < filters.size(); ++f)
                filters[f].set(std::min(cry.formants[f].hz.at(t), 0.45 * sr), cry.formants[f].q, sr);
        double hz = cry.pitch.at(t) * (1.0 + cry.vibratoDepth * sine(vib) + cry.jitter * wander.next());
        hz = std::max(hz, 20.0);
        vib += cry.vibratoHz / sr;
        trem += cry.tremoloHz / sr;
        phase += hz / sr;
        phase -= std::floor(phase);
        sub += 0.5 * hz / sr;
        sub -= std::floor(sub);
        double src = harmonics(phase, hz, cry.bright.at(t), sr);
        src *= 1.0 - cry.rough * (0.5 + 0.5 * sine(sub));
        src = (1.0 - cry.breath) * src + cry.breath * 1.7 * noise.bipolar();
        double out = src;
        if (!filters.empty()) {
            out = 0.0;
            for (std::size_t f = 0; f < filters.size(); ++f)
                out += cry.formants[f].gain * filters[f].process(src);
        }
        out *= 1.0 - cry.tremoloDepth * (0.5 + 0.5 * sine(trem));
        m_buf[i] += gain * cry.loud.at(t) * out;
    }
}

void Track::add(const Noise &noise, double gain)
{
    const double sr = m_rate;
    Rng rng(noise.seed);
    BandPass band;
    double flutter = 0.0;
    const std::size_t first = index(noise.start), last = index(noise.start + noise.loud.end());
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / sr;
        if ((i - first) % 16 == 0)
            band.set(std::min(noise.hz.at(t), 0.45 * sr), noise.q, sr);
        flutter += noise.flutterHz / sr;
        const double shape = 1.0 - noise.flutterDepth * (0.5 + 0.5 * sine(flutter));
        // A band-pass passes only part of white noise's power; lift it back for narrow bands.
        m_buf[i] += gain * noise.loud.at(t) * shape * band.process(rng.bipolar()) * std::sqrt(noise.q) * 1.7;
    }
}

void Track::tone(double start, double length, double hz, double bright, double gain, double ramp,
                 bool oddOnly)
{
    const double sr = m_rate;
    const std::size_t first = index(start), last = index(start + length);
    double phase = 0.0;
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / sr;
        const double env = std::min({1.0, t / ramp, (length - t) / ramp});
        phase += hz / sr;
        phase -= std::floor(phase);
        m_buf[i] += gain * env * harmonics(phase, hz, bright, sr, oddOnly);
    }
}

void Track::brass(double start, double length, double hz, double gain, std::uint64_t seed)
{
    const double sr = m_rate;
    const double attack = 0.035, release = std::min(0.08, 0.3 * length);
    Wander wander(seed, 6.0, sr);
    Rng breath(seed + 99);
    OnePole breathTone;
    breathTone.setCutoff(2500.0, sr);
    const std::size_t first = index(start), last = index(start + length + release);
    double phase = 0.0, vib = 0.0;
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / sr;
        double env;
        if (t < attack)
            env = t / attack * (1.25 - 0.25 * t / attack); // a small overshoot, the player's tongue
        else if (t < length)
            env = 1.0 - 0.12 * std::min(1.0, (t - attack) / 0.15);
        else
            env = 0.88 * (1.0 - (t - length) / release);
        env = std::max(env, 0.0);
        // The lips find the note from slightly below; long notes gain a little vibrato.
        const double scoop = t < 0.04 ? -0.03 * (1.0 - t / 0.04) : 0.0;
        const double vibDepth = length > 0.4 ? 0.007 * std::min(1.0, std::max(0.0, (t - 0.25) / 0.3)) : 0.0;
        const double f = hz * (1.0 + scoop + vibDepth * sine(vib) + 0.002 * wander.next());
        vib += 5.5 / sr;
        phase += f / sr;
        phase -= std::floor(phase);
        const double bright = 0.42 + 0.4 * env;
        const double voice = harmonics(phase, f, bright, sr);
        const double air = breathTone.lowpass(breath.bipolar()) * 0.06 * env;
        m_buf[i] += gain * (env * voice + air);
    }
}

void Track::partial(double start, double hz, double gain, double rise, double decay, double glide)
{
    const double sr = m_rate;
    if (hz >= 0.45 * sr)
        return;
    const std::size_t first = index(start);
    double phase = 0.0;
    for (std::size_t i = first; i < m_buf.size(); ++i) {
        const double t = static_cast<double>(i - first) / sr;
        const double env = (1.0 - expo(-t / rise)) * expo(-t / decay);
        if (t > 0.5 && env < 1e-5)
            break;
        const double f = hz * (1.0 + glide * expo(-t / 0.4));
        phase += f / sr;
        phase -= std::floor(phase);
        m_buf[i] += gain * env * sine(phase);
    }
}

void Track::taper(double length)
{
    fade(m_buf, 0, static_cast<std::size_t>(length * m_rate));
}

void levelToLoudness(std::vector<double> &s, int rate, double targetLufs, double ceiling)
{
    const double target = loudness::powerOf(targetLufs);
    const double measured = loudness::gatedPower(s, rate);
    if (measured <= 0.0)
        return;
    // The limiter looks this far either side of a peak and eases in and out over the same time.
    const std::size_t reach = std::max<std::size_t>(1, static_cast<std::size_t>(0.008 * rate));
    const double release = 1.0 / (0.08 * rate);
    const std::vector<double> original = s;
    double gain = std::sqrt(target / measured);
    double lastStep = 1.0; // the first measurement was of the plain signal
    // Limiting takes some loudness away; a few rounds of measuring win it back.
    for (int round = 0; round < 12; ++round) {
        std::vector<double> need(s.size(), 1.0);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double level = std::abs(original[i] * gain);
            if (level > ceiling)
                need[i] = ceiling / level;
        }
        std::vector<double> hold = windowMin(need, reach);
        // Gain only ever goes down from the held value, so no peak escapes: a slow return after
        // each peak, a slow approach before it, then a short average to round the corners.
        for (std::size_t i = 1; i < hold.size(); ++i)
            hold[i] = std::min(hold[i], hold[i - 1] + release);
        for (std::size_t i = hold.size(); i-- > 1;)
            hold[i - 1] = std::min(hold[i - 1], hold[i] + release);
        std::vector<double> sums(hold.size() + 1, 0.0);
        for (std::size_t i = 0; i < hold.size(); ++i)
            sums[i + 1] = sums[i] + hold[i];
        std::vector<double> smooth(hold.size());
        for (std::size_t i = 0; i < hold.size(); ++i) {
            const std::size_t from = i > reach ? i - reach : 0, to = std::min(hold.size(), i + reach + 1);
            smooth[i] = std::min(hold[i], (sums[to] - sums[from]) / static_cast<double>(to - from));
        }
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = original[i] * gain * smooth[i];
        const double now = loudness::gatedPower(s, rate);
        if (now <= 0.0)
            return;
        const double correction = std::sqrt(target / now);
        if (std::abs(correction - 1.0) < 0.002)
            return;
        // Where the limiter works hard, a step in gain brings less than its share of loudness:
        // step further by what the last step brought (a first-order guess, kept within bounds).
        double share = 1.0;
        if (std::abs(lastStep - 1.0) > 1e-6)
            share = std::clamp((lastStep / correction - 1.0) / (lastStep - 1.0), 0.2, 1.0);
        lastStep = 1.0 + (correction - 1.0) / share;
        gain *= lastStep;
    }
}

std::vector<std::uint8_t> Track::toWave() const
{
    std::vector<double> s = m_buf;
    // Lows below hearing only waste headroom and would leave the ends off centre.
    OnePole dc;
    dc.setCutoff(25.0, m_rate);
    for (double &v : s)
        v = dc.highpass(v);
    // Both ends fade to silence so the player's loop never clicks.
    fade(s, static_cast<std::size_t>(0.004 * m_rate), static_cast<std::size_t>(0.030 * m_rate));
    levelToLoudness(s, m_rate, kTargetLufs, kCeiling);
    const double scale = 128.0;

    const std::uint32_t data = static_cast<std::uint32_t>(s.size());
    const std::uint32_t rate = static_cast<std::uint32_t>(m_rate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + data);
    auto text = [&](const char *four) {
        for (int b = 0; b < 4; ++b)
            out.push_back(static_cast<std::uint8_t>(four[b]));
    };
    auto u32 = [&](std::uint32_t v) {
        for (int b = 0; b < 4; ++b)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    text("RIFF");
    u32(36 + data);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate); // bytes per second
    u16(1);    // bytes per frame
    u16(8);    // bits per sample
    text("data");
    u32(data);
    for (double v : s) {
        const double q = std::floor(v * scale + 0.5) + 128.0;
        out.push_back(static_cast<std::uint8_t>(std::clamp(q, 0.0, 255.0)));
    }
    return out;
}

} // namespace synth
