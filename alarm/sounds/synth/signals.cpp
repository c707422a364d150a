#include "recipes.h"

namespace synth
{

namespace
{

double midiHz(int note)
{
    return 440.0 * expo((note - 69) / 12.0 * 0.69314718055994530942);
}

struct Note {
    double slot; // seconds from this note's start to the next one's
    int midi;
};

// Plays notes one after another; short notes are detached, long ones held nearly to the next.
double play(Track &t, double at, std::initializer_list<Note> notes, double gain, std::uint64_t &seed,
            int transpose = 0)
{
    for (const Note &n : notes) {
        if (n.midi > 0)
            t.brass(at, n.slot * (n.slot > 0.3 ? 0.93 : 0.8), midiHz(n.midi + transpose), gain, ++seed);
        at += n.slot;
    }
    return at;
}

} // namespace

void makeBuzzer(Track &t)
{
    // A hoarse square wave with a slightly detuned saw against it: the rasp of a game-show buzzer.
    for (double at : {0.02, 0.92}) {
        t.tone(at, 0.78, 150.0, 0.93, 1.0, 0.006, true);
        t.tone(at, 0.78, 151.5, 0.95, 0.6, 0.006);
    }
}

void makeTimer(Track &t)
{
    // Four groups of four short piezo beeps.
    for (int group = 0; group < 4; ++group)
        for (int beep = 0; beep < 4; ++beep)
            t.tone(0.05 + group * 0.94 + beep * 0.15, 0.085, 3000.0, 0.0, 1.0, 0.003);
}

void makeGong(Track &t)
{
    // A large tam-tam. Its partials lie at the ratios of a struck round plate, on no common grid, so
    // the ear hears a clang, not a note. Each is a close pair whose beating shimmers; the low ones
    // sound at once, the upper ones bloom up to half a second later as the energy spreads upward,
    // and all of them ring a long time.
    const double base = 96.0, at = 0.01;
    struct P {
        double ratio, gain, rise, decay;
    };
    const P partials[] = {
        {1.000, 0.6, 0.005, 3.2}, {1.594, 0.5, 0.02, 2.9}, {2.136, 0.6, 0.06, 2.7}, {2.296, 0.5, 0.1, 2.5},
        {2.653, 0.6, 0.2, 2.4},   {2.918, 0.6, 0.3, 2.3},  {3.156, 0.7, 0.4, 2.2},  {3.501, 0.7, 0.5, 2.1},
        {3.6, 0.6, 0.55, 2.0},    {4.06, 0.75, 0.6, 1.9},  {4.601, 0.75, 0.7, 1.8}, {5.131, 0.8, 0.75, 1.7},
        {5.977, 0.8, 0.8, 1.6},   {6.831, 0.75, 0.8, 1.5}, {7.713, 0.7, 0.75, 1.4}, {8.94, 0.6, 0.7, 1.3},
        {10.47, 0.5, 0.65, 1.2},  {12.36, 0.4, 0.6, 1.1},  {14.82, 0.3, 0.5, 1.0},  {18.1, 0.22, 0.45, 0.9},
        {22.6, 0.15, 0.4, 0.8},   {28.3, 0.1, 0.35, 0.7},
    };
    int k = 0;
    for (const P &p : partials) {
        // Low partials start a little sharp and settle: the plate relaxing after the blow.
        const double glide = k < 3 ? 0.012 : 0.003;
        t.partial(at, base * p.ratio, p.gain * 0.6, p.rise, p.decay, glide);
        t.partial(at, base * p.ratio + 0.35 + 0.11 * k, p.gain * 0.45, p.rise * 1.2, p.decay * 0.92, glide);
        ++k;
    }
    // The padded beater: a soft, low thud.
    Noise strike;
    strike.start = at;
    strike.seed = 901;
    strike.loud = {{0.0, 0.0}, {0.004, 1.0}, {0.08, 0.0}};
    strike.hz = Curve(220.0);
    strike.q = 0.8;
    t.add(strike, 0.5);
    // The ring is cut by the next stroke when the player loops; let it die away rather than stop.
    t.taper(0.7);
}

void makeFanfare(Track &t)
{
    std::uint64_t seed = 1000;
    const double at = 0.05;
    // Lead, second trumpet a chord tone below, and a trombone under the held notes.
    // clang-format off
    play(t, at, {{0.14, 67}, {0.14, 67}, {0.14, 67}, {0.5, 72}, {0.2, 67}, {0.2, 72}, {0.5, 76},
                 {0.14, 72}, {0.14, 76}, {1.35, 79}}, 1.0, seed);
    play(t, at, {{0.14, 64}, {0.14, 64}, {0.14, 64}, {0.5, 67}, {0.2, 64}, {0.2, 67}, {0.5, 72},
                 {0.14, 67}, {0.14, 72}, {1.35, 76}}, 0.6, seed);
    play(t, at, {{0.42, 0}, {0.5, 48}, {0.4, 0}, {0.5, 48}, {0.28, 0}, {1.35, 48}}, 0.55, seed);
    play(t, at, {{1.6, 0}, {0.28, 0}, {1.35, 55}}, 0.4, seed);
    // clang-format on
}

void makeTrumpet(Track &t)
{
    std::uint64_t seed = 1100;
    // A bugle call on the notes of the open horn: a charge, then an answer that comes home.
    // clang-format off
    const double at = play(t, 0.05, {{0.15, 67}, {0.15, 72}, {0.15, 76}, {0.45, 79}, {0.15, 76}, {0.9, 79}},
                           1.0, seed);
    play(t, at + 0.25, {{0.15, 79}, {0.15, 79}, {0.15, 79}, {0.3, 76}, {0.3, 72}, {0.3, 67}, {1.1, 72}},
         1.0, seed);
    // clang-format on
}

} // namespace synth
