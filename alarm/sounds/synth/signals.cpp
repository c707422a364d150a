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
    const double base = 150.0, at = 0.01;
    // Inharmonic partials of a large plate; each is a close pair whose beating gives the shimmer,
    // and the upper ones swell a little after the strike before dying away faster.
    struct P {
        double ratio, gain, rise;
    };
    const P partials[] = {{1.00, 0.6, 0.004}, {1.51, 0.5, 0.01}, {1.98, 0.7, 0.02},  {2.44, 0.8, 0.08},
                          {2.99, 0.9, 0.12},  {3.53, 0.8, 0.18}, {4.12, 0.75, 0.22}, {4.79, 0.7, 0.25},
                          {5.43, 0.65, 0.25}, {6.17, 0.6, 0.22}, {7.3, 0.5, 0.18},   {8.6, 0.45, 0.14},
                          {10.1, 0.35, 0.1},  {12.3, 0.3, 0.06}, {14.9, 0.2, 0.04},  {18.2, 0.15, 0.03}};
    int k = 0;
    for (const P &p : partials) {
        const double decay = 1.4 / (1.0 + 0.1 * k);
        const double glide = k == 0 ? 0.015 : 0.004;
        t.partial(at, base * p.ratio, p.gain * 0.6, p.rise, decay, glide);
        t.partial(at, base * p.ratio + 0.4 + 0.15 * k, p.gain * 0.4, p.rise, decay * 0.9, glide);
        ++k;
    }
    Noise strike;
    strike.start = at;
    strike.seed = 901;
    strike.loud = {{0.0, 0.0}, {0.003, 1.0}, {0.06, 0.0}};
    strike.hz = Curve(600.0);
    strike.q = 0.7;
    t.add(strike, 0.4);
    // The ring is cut by the next stroke when the player loops; let it die away rather than stop.
    t.taper(0.6);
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
