#pragma once

#include "dsp.h"

#include <cstdint>
#include <string>
#include <vector>

namespace synth
{

// A resonance of a voice; centre follows a curve over the event's own time.
struct Formant {
    Curve hz;
    double q = 3.0;
    double gain = 1.0;
};

// One voiced call of an animal (or a horn): a harmonic source with pitch, loudness and brightness
// curves, vibrato, random wander, roughness, breath noise and optional formants.
// All curve times are seconds from the start of the call.
struct Cry {
    double start = 0.0;
    Curve pitch;       // Hz
    Curve loud;        // 0..1; the call lasts until this curve's last point
    Curve bright{0.6}; // harmonic roll-off, 0 = pure sine, 0.95 = very buzzy
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0; // fraction of the pitch
    double jitter = 0.0;       // random pitch wander, fraction of the pitch
    double jitterHz = 12.0;
    double rough = 0.0;  // amplitude modulation at half the pitch: a rasping, growling voice
    double breath = 0.0; // share of noise in the source
    double tremoloHz = 0.0;
    double tremoloDepth = 0.0;
    std::vector<Formant> formants;
    std::uint64_t seed = 1;
};

// Band of noise: hisses, breaths, strikes.
struct Noise {
    double start = 0.0;
    Curve loud;       // lasts until the last point
    Curve hz{3000.0}; // centre of the band
    double q = 1.0;
    double flutterHz = 0.0; // sputtering
    double flutterDepth = 0.0;
    std::uint64_t seed = 7;
};

// Every sound is made equally loud, so no alarm is missed for being quiet nor startles for being loud.
constexpr double kTargetLufs = -12.0;
// -1 dBFS: room for the player's own resampling without clipping.
constexpr double kCeiling = 0.8912509381337456;

// Scales s (full scale = 1) to the integrated loudness targetLufs; where a peak would pass
// `ceiling`, a look-ahead limiter lowers the gain around it. Silence stays silence.
void levelToLoudness(std::vector<double> &s, int rate, double targetLufs, double ceiling);

class Track
{
public:
    Track(int rate, std::size_t samples) : m_rate(rate), m_buf(samples, 0.0) {}
    int rate() const { return m_rate; }
    double seconds() const { return static_cast<double>(m_buf.size()) / m_rate; }

    void add(const Cry &cry, double gain = 1.0);
    void add(const Noise &noise, double gain = 1.0);
    // A plain tone of fixed pitch with straight ramps at both ends.
    void tone(double start, double length, double hz, double bright, double gain, double ramp = 0.004,
              bool oddOnly = false);
    // A brass note: scooped attack, brightness that follows loudness, late vibrato.
    void brass(double start, double length, double hz, double gain, std::uint64_t seed);
    // A partial that swells after the strike and then dies away: the matter of bells and gongs.
    void partial(double start, double hz, double gain, double rise, double decay, double glide = 0.0);

    // Fades the last `length` seconds smoothly to nothing.
    void taper(double length);

    // Removes DC, makes both ends silent, brings the loudness to kTargetLufs with no peak above
    // kCeiling and writes an 8-bit unsigned mono RIFF wave file.
    std::vector<std::uint8_t> toWave() const;

private:
    std::size_t index(double t) const;
    int m_rate;
    std::vector<double> m_buf;
};

} // namespace synth
