// Looks at wave files, for the listening sheet and for checking the synthesiser by hand.
//   bvo_soundlook loudness <file.wav>...      integrated loudness (LUFS) and peak (dBFS) of each file
//   bvo_soundlook pitch <file.wav> <out.pgm>  the pitch contour as a picture, 50 Hz to 8 kHz, log scale
// Reads mono or stereo PCM wave files of 8 or 16 bits (stereo is mixed down).

#include "loudness.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

// Holds one channel, since readWave averages stereo, with full scale at 1.0. The rate stays 0
// until a format chunk has been read.
struct Wave {
    int rate = 0;
    std::vector<double> samples;
};

// Little-endian, so it starts at the highest byte and shifts down: 44 AC (hex) gives AC, then
// AC44, which is 44100. The caller must make sure the bytes exist.
unsigned le(const std::vector<unsigned char> &b, std::size_t at, int bytes)
{
    unsigned v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | b[at + i];
    return v;
}

// Walks the chunks and returns at the first data chunk. On false, *error is set, but the rate may
// already have been filled in.
bool readWave(const char *path, Wave *wave, std::string *error)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    // The size test must come first, as it keeps both comparisons inside the buffer. A file that
    // can't be opened reads as empty and fails here too.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        *error = "not a RIFF wave file";
        return false;
    }
    int channels = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::size_t size = le(b, at + 4, 4);
        const std::size_t body = at + 8;
        // Subtracting keeps a huge size from overflowing the sum. The loop condition guarantees
        // that body is not past the end, so the difference can't wrap.
        if (size > b.size() - body) {
            *error = "a chunk runs past the end of the file";
            return false;
        }
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (le(b, body, 2) != 1) {
                *error = "not plain PCM";
                return false;
            }
            channels = static_cast<int>(le(b, body + 2, 2));
            wave->rate = static_cast<int>(le(b, body + 4, 4));
            bits = static_cast<int>(le(b, body + 14, 2));
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // Channels and bits are still 0 if no format chunk came first, so that order is
            // refused here as well.
            if ((bits != 8 && bits != 16) || channels < 1 || channels > 2 || wave->rate <= 0) {
                *error = "only 8 or 16-bit mono or stereo PCM is read";
                return false;
            }
            const std::size_t frame = static_cast<std::size_t>(channels * bits / 8);
            // An incomplete frame at the end is dropped. For 16-bit stereo a frame is 2 * 16 / 8 =
            // 4 bytes.
            for (std::size_t f = body; f + frame <= body + size; f += frame) {
                double sum = 0.0;
                for (int c = 0; c < channels; ++c) {
                    // 8-bit samples are unsigned around 128, so 0 becomes -1.0; 16-bit ones are
                    // signed, and the cast restores the sign.
                    if (bits == 8)
                        sum += (b[f + c] - 128.0) / 128.0;
                    else
                        sum += static_cast<std::int16_t>(le(b, f + 2 * c, 2)) / 32768.0;
                }
                wave->samples.push_back(sum / channels);
            }
            return true;
        }
        // Chunks are padded to an even length: a body of 5 bytes is followed by one filler byte.
        at = body + size + (size & 1);
    }
    *error = "no data chunk";
    return false;
}

// The period of each 10 ms step by the normalised difference of the signal with itself delayed
// (the YIN method); 0 where nothing periodic is found.
std::vector<double> pitchTrack(const Wave &w)
{
    // At 8000 Hz the hop is 80 samples, the frame 320 and the longest period 160, which is 50 Hz.
    // A shortest period of at least 2 leaves a real lag below it for the neighbour test.
    const int hop = w.rate / 100, frame = w.rate / 25;
    const int shortest = std::max(2, w.rate / 8000), longest = w.rate / 50;
    std::vector<double> out;
    // The furthest sample read is start + frame + longest, hence the strict comparison. A signal
    // too short for one window gives an empty track.
    for (std::size_t start = 0; start + frame + longest < w.samples.size(); start += hop) {
        double energy = 0.0;
        for (int i = 0; i < frame; ++i)
            energy += w.samples[start + i] * w.samples[start + i];
        // Mean square under 1e-4 (RMS 0.01) counts as silence. A 0 is still stored, so the index
        // keeps standing for time.
        if (energy / frame < 1e-4) {
            out.push_back(0.0);
            continue;
        }
        std::vector<double> d(longest + 2, 0.0);
        for (int tau = 1; tau <= longest + 1; ++tau)
            for (int i = 0; i < frame; ++i) {
                const double diff = w.samples[start + i] - w.samples[start + i + tau];
                d[tau] += diff * diff;
            }
        double running = 0.0, hz = 0.0;
        std::vector<double> norm(longest + 2, 1.0);
        for (int tau = 1; tau <= longest + 1; ++tau) {
            running += d[tau];
            // Divides each difference by the average of those up to this lag. The value is 1 at
            // lag 1, so tiny lags don't win just because neighbouring samples are alike.
            norm[tau] = running > 0.0 ? d[tau] * tau / running : 1.0;
        }
        // Takes the first dip under 0.3, not the deepest, because multiples of the period dip as
        // well and would read as a lower pitch.
        for (int tau = shortest; tau <= longest; ++tau) {
            if (norm[tau] < 0.3 && norm[tau] <= norm[tau - 1] && norm[tau] <= norm[tau + 1]) {
                const double a = norm[tau - 1], b = norm[tau], c = norm[tau + 1];
                // Puts a parabola through the dip and its neighbours to find the period between
                // whole samples. With 0.2, 0.1, 0.14 the shift is 0.5 * 0.06 / 0.14 = 0.21, so lag
                // 20 at 8000 Hz gives about 395.8 Hz instead of 400.
                const double denom = a - 2.0 * b + c;
                const double shift = denom != 0.0 ? 0.5 * (a - c) / denom : 0.0;
                hz = w.rate / (tau + shift);
                break;
            }
        }
        out.push_back(hz);
    }
    return out;
}

int pitchPicture(const char *in, const char *outPath)
{
    Wave w;
    std::string error;
    if (!readWave(in, &w, &error)) {
        std::fprintf(stderr, "%s: %s\n", in, error.c_str());
        return 1;
    }
    const std::vector<double> track = pitchTrack(w);
    const int width = 480, height = 129;
    // Row 0 is 8 kHz and row 128 is 50 Hz; 400 Hz lands on row 76.
    const double lo = std::log(50.0), hi = std::log(8000.0);
    std::vector<unsigned char> img(static_cast<std::size_t>(width * height), 255);
    auto rowOf = [&](double hz) {
        return static_cast<int>((height - 1) * (1.0 - (std::log(hz) - lo) / (hi - lo)) + 0.5);
    };
    // Drawn before the contour so that the contour covers the grid.
    for (double grid : {100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0})
        for (int x = 0; x < width; x += 2)
            img[static_cast<std::size_t>(rowOf(grid) * width + x)] = 170;
    for (std::size_t i = 0; i < track.size(); ++i) {
        // Also skips the zeros of unpitched steps, which have no logarithm.
        if (track[i] < 50.0 || track[i] > 8000.0)
            continue;
        // Stretches or squeezes the whole track to the width; i stays below the track size, so x
        // stays below 480.
        const int x = static_cast<int>(i * width / track.size());
        const int y = rowOf(track[i]);
        for (int dy = -1; dy <= 1; ++dy)
            if (y + dy >= 0 && y + dy < height)
                img[static_cast<std::size_t>((y + dy) * width + x)] = 0;
    }
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out << "P5\n" << width << ' ' << height << "\n255\n";
    out.write(reinterpret_cast<const char *>(img.data()), static_cast<std::streamsize>(img.size()));
    // Closing flushes, so the test below catches failed writes as well as a failed open.
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", outPath);
        return 1;
    }
    return 0;
}

// An unreadable file is reported and skipped; the rest are still measured, and the exit status
// becomes 1.
int loudnessTable(int count, char **files)
{
    int status = 0;
    for (int i = 0; i < count; ++i) {
        Wave w;
        std::string error;
        if (!readWave(files[i], &w, &error)) {
            std::fprintf(stderr, "%s: %s\n", files[i], error.c_str());
            status = 1;
            continue;
        }
        // Taken after the mix-down. A peak of 0.5 prints as -6.02 dBFS, and pure silence as minus
        // infinity.
        double peak = 0.0;
        for (double s : w.samples)
            peak = std::max(peak, std::abs(s));
        std::printf("%-40s %8.2f LUFS  peak %6.2f dBFS\n", files[i],
                    synth::loudness::integrated(w.samples, w.rate),
                    peak > 0.0 ? 20.0 * std::log10(peak) : -HUGE_VAL);
    }
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "loudness") == 0)
        return loudnessTable(argc - 2, argv + 2);
    if (argc == 4 && std::strcmp(argv[1], "pitch") == 0)
        return pitchPicture(argv[2], argv[3]);
    std::fprintf(stderr, "usage: %s loudness <file.wav>...\n       %s pitch <file.wav> <out.pgm>\n", argv[0],
                 argv[0]);
    return 2;
}
