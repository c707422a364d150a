/*
 * Composes animal sounds as timed events on a Track: each function fills in Cry (voiced) and Noise
 * events and adds them, some with a gain. Small lambdas shape one call from a few parameters, and
 * the code after them lays the calls out along a running time. Event starts are seconds on the
 * track, while curve points count from the event's own start. Seeds are fixed numbers, stepped or
 * offset so that events differ, and where an Rng is used the order of draws matters: one extra
 * draw changes everything drawn after it.
 */
#include "recipes.h"

namespace synth
{

void makeApe(Track &t)
{
    // A pant-hoot: slow hoots, quickening in-and-out pants that climb, screams at the top, then a let-down.
    auto hoot = [&](double at, double len, double hz, double loud, bool inhale, std::uint64_t seed) {
        // A hoot at 280 Hz starts at 238, peaks near 297 after a third of its length and sinks to
        // about 258. Breaths in are duller and much breathier than breaths out.
        Cry c;
        c.start = at;
        c.seed = seed;
        c.pitch = {{0.0, hz * 0.85}, {len * 0.35, hz * 1.06}, {len, hz * 0.92}};
        // The attack is a fixed 0.03 s while the rest scales with len. The shortest pant lasts
        // about 0.08 s, which puts the third point at 0.048, still after the attack; a len under
        // 0.05 would put the points out of order.
        c.loud = {{0.0, 0.0}, {0.03, loud}, {len * 0.6, loud * 0.8}, {len, 0.0}};
        c.bright = Curve(inhale ? 0.35 : 0.55);
        c.breath = inhale ? 0.3 : 0.06;
        c.jitter = 0.012;
        c.formants = {{Curve(inhale ? 600.0 : 450.0), 2.0, 1.0}, {Curve(950.0), 4.0, 0.35}};
        t.add(c);
    };
    auto scream = [&](double at, double len, double hz, std::uint64_t seed) {
        // Harsher than a hoot in several ways at once: brighter, with vibrato, fast jitter,
        // roughness and more breath, and added at a gain of 1.3 so that the screams stand out as
        // the climax.
        Cry c;
        c.start = at;
        c.seed = seed;
        c.pitch = {{0.0, hz * 0.8}, {0.08, hz * 1.1}, {len * 0.6, hz}, {len, hz * 0.85}};
        c.loud = {{0.0, 0.0}, {0.04, 1.0}, {len * 0.7, 0.85}, {len, 0.0}};
        c.bright = Curve(0.85);
        c.vibratoHz = 8.0;
        c.vibratoDepth = 0.025;
        c.jitter = 0.03;
        c.jitterHz = 25.0;
        c.rough = 0.35;
        c.breath = 0.18;
        c.formants = {{Curve(1150.0), 2.0, 1.0}, {Curve(2300.0), 3.0, 0.6}};
        t.add(c, 1.3);
    };

    std::uint64_t seed = 100;
    double at = 0.15;
    // Three hoots start at 0.15, 0.65 and 1.15 s, at 280, 300 and 320 Hz.
    for (int i = 0; i < 3; ++i, at += 0.5)
        hoot(at, 0.32, 280.0 + 20.0 * i, 0.8, false, ++seed);
    for (int i = 0; i < 9; ++i) {
        // The period shrinks from 0.34 s to 0.212 s over nine pants while the pitch climbs from
        // 340 to 596 Hz. The breath out fills 55% of it and the breath in runs from 58% to 96%, so
        // the two never overlap.
        const double period = 0.34 - 0.016 * i;
        const double hz = 340.0 + 32.0 * i;
        hoot(at, period * 0.55, hz, 0.6 + 0.04 * i, false, ++seed);
        hoot(at + period * 0.58, period * 0.38, hz * 0.8, 0.35 + 0.03 * i, true, ++seed);
        at += period;
    }
    at += 0.1;
    const double screams[][2] = {{0.6, 1050.0}, {0.5, 1250.0}, {0.7, 1350.0}, {0.55, 1150.0}};
    // Each scream is followed by 0.14 s of rest; the four take 2.91 s together.
    for (const auto &[len, hz] : screams) {
        scream(at, len, hz, ++seed);
        at += len + 0.14;
    }
    at += 0.2;
    // With the timings above the hoots start between about 7.34 and 9.14 s, so all five fit. The
    // 9.4 limit cuts them short only if something earlier is lengthened.
    for (int i = 0; i < 5 && at < 9.4; ++i, at += 0.45)
        hoot(at, 0.3, 520.0 - 45.0 * i, 0.8 - 0.08 * i, false, ++seed);
}

void makeBirdChirping(Track &t)
{
    // One note gliding from f0 to f1, upwards or downwards; a warble of 0 switches the vibrato
    // off.
    auto chirp = [&](double at, double len, double f0, double f1, double loud, double warble,
                     std::uint64_t seed) {
        Cry c;
        c.start = at;
        c.seed = seed;
        c.pitch = {{0.0, f0}, {len, f1}};
        c.loud = {{0.0, 0.0}, {len * 0.25, loud}, {len * 0.7, loud * 0.7}, {len, 0.0}};
        c.bright = Curve(0.12);
        c.vibratoHz = warble > 0 ? 38.0 : 0.0;
        c.vibratoDepth = warble;
        t.add(c);
    };
    // Two birds, the second farther away and lower, each with its own phrases.
    auto bird = [&](std::uint64_t seedBase, double from, double pitch, double loud) {
        // Each bird has its own generator, so changing one bird's phrases leaves the other's
        // untouched. Multiplying the base by 1000 keeps the note seeds apart: 11001 onwards for
        // the first, 23001 onwards for the second.
        Rng rng(seedBase);
        std::uint64_t seed = seedBase * 1000;
        double at = from;
        // Limits where notes start, not where they end: a whistle begun at 9.39 s may still sound
        // until 9.84.
        const double until = 9.4;
        while (at < until) {
            const double kind = rng.unit();
            if (kind < 0.45) { // a run of quick chirps
                // The cast drops the fraction: a draw of 0.6 gives 3 + 2 = 5 chirps.
                const int n = 3 + static_cast<int>(rng.unit() * 4);
                const bool down = rng.unit() < 0.7;
                for (int i = 0; i < n && at < until; ++i) {
                    const double len = rng.range(0.045, 0.085);
                    // The ranges do not meet, so hi stays above lo and "down" alone decides the
                    // direction of the glide, for the whole run.
                    const double hi = pitch * rng.range(1.3, 1.7), lo = pitch * rng.range(0.75, 0.95);
                    chirp(at, len, down ? hi : lo, down ? lo : hi, loud, 0.0, ++seed);
                    at += len + rng.range(0.035, 0.07);
                }
            } else if (kind < 0.8) { // a trill of tiny notes
                const int n = 14 + static_cast<int>(rng.unit() * 14);
                const double step = rng.range(0.036, 0.045);
                const double drift = rng.range(-0.25, 0.1);
                for (int i = 0; i < n && at < until; ++i) {
                    // Evaluated from left to right in floating point; drift * (i / n) would be an
                    // integer division and always 0. With a drift of -0.2, the middle of the trill
                    // sits at 1.05 times the bird's pitch.
                    const double f = pitch * (1.15 + drift * i / n);
                    chirp(at, step * 0.75, f * 1.12, f * 0.85, loud * (0.75 + 0.25 * i / n), 0.0, ++seed);
                    at += step;
                }
            } else { // a warbled whistle
                const double len = rng.range(0.25, 0.45);
                chirp(at, len, pitch * 1.1, pitch * rng.range(1.2, 1.45), loud * 0.9, 0.06, ++seed);
                at += len;
            }
            at += rng.range(0.12, 0.4);
        }
    };
    bird(11, 0.08, 3600.0, 1.0);
    bird(23, 0.55, 2700.0, 0.45);
}

void makeCatFight(Track &t)
{
    // One generator and one seed counter serve all the lambdas below, so adding a draw or an event
    // in one alters every call that follows it.
    Rng rng(4242);
    std::uint64_t seed = 300;
    auto yowl = [&](double at, double len, double base, double intensity) {
        Cry c;
        c.start = at;
        c.seed = ++seed;
        // Shifts a pitch point by up to 10% either way, drawn anew for each, so that no two yowls
        // share a contour.
        const auto wob = [&] { return rng.range(0.9, 1.1); };
        c.pitch = {{0.0, base * 0.7},
                   {len * 0.15, base * wob()},
                   {len * 0.4, base * 1.6 * wob()},
                   {len * 0.7, base * 1.35 * wob()},
                   {len * 0.85, base * 1.65 * wob()},
                   {len, base * 0.9}};
        c.loud = {{0.0, 0.0}, {len * 0.2, 0.5}, {len * 0.5, 1.0}, {len * 0.85, 0.9}, {len, 0.0}};
        c.bright = {{0.0, 0.5}, {len * 0.5, 0.85}, {len, 0.6}};
        c.vibratoHz = rng.range(5.0, 7.0);
        // The callers pass an intensity between 0.3 and 1. At 1 the vibrato depth is 0.04 and the
        // roughness 0.7; at 0.3 they are 0.026 and 0.42.
        c.vibratoDepth = 0.02 + 0.02 * intensity;
        // A strained cat's voice is never clean: it wavers fast, rasps at half its pitch and breaks.
        c.jitter = 0.04;
        c.jitterHz = 25.0;
        c.rough = 0.3 + 0.4 * intensity;
        c.breath = 0.14;
        // The mouth opens and half closes a few times a second: "mrrr-waow-waow-ow".
        Curve mouth1, mouth2;
        mouth1.add(0.0, 500.0);
        mouth2.add(0.0, 1200.0);
        const double beat = rng.range(0.22, 0.34);
        bool open = true;
        // For a len of 2 s and a beat of 0.3 s the points fall at 0.4, 0.7, 1.0, 1.3 and 1.6 s,
        // alternately open and half closed. Stopping at 90% keeps them clear of the closing points
        // at len.
        for (double m = len * 0.2; m < len * 0.9; m += beat, open = !open) {
            mouth1.add(m, open ? 1000.0 : 650.0);
            mouth2.add(m, open ? 1750.0 : 1300.0);
        }
        mouth1.add(len, 600.0);
        mouth2.add(len, 1100.0);
        c.formants = {{mouth1, 2.5, 1.0}, {mouth2, 4.0, 0.6}, {Curve(2600.0), 5.0, 0.3}};
        t.add(c, 0.8 + 0.2 * intensity);
        // The second vibration of an overblown voice, a little off the first: the beating makes it harsh.
        Cry twin = c;
        // A twin at 1.035 times the pitch beats about 21 times a second against a 600 Hz voice.
        // Its gain grows faster than the main voice's: 0.45 against 1.0 at full intensity, but
        // only about 0.24 against 0.86 at 0.3.
        twin.seed = ++seed;
        twin.pitch = c.pitch.scaled(1.035);
        twin.rough = 0.6;
        t.add(twin, (0.8 + 0.2 * intensity) * (0.2 + 0.25 * intensity));
    };
    auto hiss = [&](double at, double len, double loud) {
        Noise n;
        n.start = at;
        n.seed = ++seed;
        n.loud = {{0.0, 0.0}, {0.04, loud}, {len * 0.7, loud * 0.8}, {len, 0.0}};
        n.hz = {{0.0, 3200.0}, {len, 4000.0}};
        n.q = 1.5;
        t.add(n);
        // A second, lower layer under the first, with the same start and loudness curve but its
        // own seed.
        n.seed = ++seed;
        n.hz = Curve(2000.0);
        n.q = 0.8;
        t.add(n, 0.35);
    };
    auto growl = [&](double at, double len) {
        Cry c;
        c.start = at;
        c.seed = ++seed;
        c.pitch = {{0.0, 150.0}, {len * 0.5, 180.0}, {len, 160.0}};
        c.loud = {{0.0, 0.0}, {0.15, 0.6}, {len * 0.8, 0.7}, {len, 0.0}};
        c.bright = Curve(0.8);
        c.jitter = 0.08;
        c.jitterHz = 30.0;
        c.rough = 0.8;
        // The loudness flutters 18 times a second, far below the 150 to 180 Hz voice, so it is
        // heard as a rattle and not as a tone.
        c.tremoloHz = 18.0;
        c.tremoloDepth = 0.5;
        c.breath = 0.25;
        c.formants = {{Curve(400.0), 2.0, 1.0}, {Curve(1000.0), 3.0, 0.5}};
        t.add(c);
    };
    auto spit = [&](double at) {
        Noise n;
        n.start = at;
        n.seed = ++seed;
        n.loud = {{0.0, 0.0}, {0.005, 1.0}, {0.12, 0.0}};
        n.hz = Curve(2500.0);
        n.q = 0.7;
        t.add(n);
        // The voice enters 0.01 s after the burst and outlasts it, so the spit starts as a hard
        // click and ends as a short falling cry.
        Cry c;
        c.start = at + 0.01;
        c.seed = ++seed;
        const double hz = rng.range(850.0, 1200.0);
        c.pitch = {{0.0, hz}, {0.25, hz * 0.75}};
        c.loud = {{0.0, 0.0}, {0.02, 1.0}, {0.25, 0.0}};
        c.bright = Curve(0.9);
        c.rough = 0.6;
        c.breath = 0.4;
        c.jitter = 0.04;
        c.jitterHz = 40.0;
        c.formants = {{Curve(1100.0), 2.0, 1.0}, {Curve(2400.0), 3.0, 0.6}};
        t.add(c, 0.9);
    };

    // Call and answer, the two cats closing in: calls get shorter, higher, overlapping, angrier.
    double at = 0.3;
    int who = 0;
    while (at < 23.0) {
        // Runs from near 0 to just under 1 and drives everything below. At 12 s it is 0.5: calls
        // last 2.15 to 2.6 s, the lower cat is centred on 472.5 Hz, the intensity is 0.65 and a
        // hiss follows if the draw is under 0.425.
        const double progress = at / 24.0;
        const double len = rng.range(2.9 - 1.5 * progress, 3.4 - 1.6 * progress);
        const double base = (who ? 560.0 : 420.0) * (1.0 + 0.25 * progress) * rng.range(0.93, 1.07);
        yowl(at, len, base, 0.3 + 0.7 * progress);
        if (rng.unit() < 0.25 + 0.35 * progress)
            hiss(at + len * rng.range(0.6, 0.95), rng.range(0.5, 1.0), 0.5 + 0.3 * progress);
        if (rng.unit() < 0.2)
            growl(at + len * 0.3, rng.range(0.8, 1.4));
        // Early on the answer waits for nearly the whole call plus a gap. Halfway it starts after
        // 77.5% of the call plus at most 0.3 s, which is before the call has ended.
        at += len * (1.0 - 0.45 * progress) + rng.range(0.1, 0.6) * (1.0 - progress);
        // Flips between 0 and 1, so the two base pitches take turns.
        who ^= 1;
    }
    // The fight itself.
    for (at = std::max(at, 24.0); at < 28.3; at += rng.range(0.22, 0.42)) {
        const double pick = rng.unit();
        if (pick < 0.4)
            spit(at);
        else if (pick < 0.75)
            yowl(at, rng.range(0.5, 0.9), rng.range(650.0, 800.0), 1.0);
        else
            hiss(at, rng.range(0.3, 0.6), 0.9);
    }
    // One walks off complaining.
    yowl(28.7, 2.5, 470.0, 0.6);
    // Ends at 31.2 s, together with the last yowl.
    hiss(30.6, 0.6, 0.35);
}

void makeElephant(Track &t)
{
    // A trumpeting bull: a brassy blare forced through the trunk whose pitch climbs as the blast
    // swells, made rough by a second, slightly mistuned vibration and a rasp at half the pitch, with
    // a rush of air under it. A short blast, then the long one that climbs higher.
    auto blast = [&](double at, double len, double from, double top, double loud, std::uint64_t seed) {
        Cry c;
        c.start = at;
        c.seed = seed;
        // The long blast starts at 330 Hz, is at 429 after 12% of its length, reaches 900 at 70%
        // and falls to 765 at the end.
        c.pitch = {{0.0, from},
                   {len * 0.12, from * 1.3},
                   {len * 0.7, top},
                   {len * 0.88, top * 0.97},
                   {len, top * 0.85}};
        c.loud = {{0.0, 0.0}, {0.035, 0.75}, {len * 0.2, 1.0}, {len * 0.82, 0.95}, {len, 0.0}};
        c.bright = {{0.0, 0.75}, {len * 0.2, 0.94}, {len * 0.82, 0.93}, {len, 0.7}};
        c.vibratoHz = 9.0;
        c.vibratoDepth = 0.012;
        c.jitter = 0.035;
        c.jitterHz = 30.0;
        c.rough = 0.5;
        c.breath = 0.12;
        // Broad resonances of the trunk: a brass bell rather than a mouth.
        c.formants = {{Curve(750.0), 1.4, 1.0},
                      {Curve(1500.0), 2.0, 0.9},
                      {Curve(2600.0), 2.5, 0.75},
                      {Curve(3800.0), 3.0, 0.45}};
        t.add(c, loud);
        Cry twin = c;
        // The offsets 50 and 7 keep all seeds distinct: 401, 451 and 408 for the first blast, 402,
        // 452 and 409 for the second. A further blast needs a base that hits none of these.
        twin.seed = seed + 50;
        twin.pitch = c.pitch.scaled(1.022);
        twin.rough = 0.3;
        t.add(twin, 0.55 * loud);
        Noise air;
        air.start = at;
        air.seed = seed + 7;
        // The air follows the voice's loudness curve, so both swell and stop together.
        air.loud = c.loud;
        air.hz = Curve(1800.0);
        air.q = 0.8;
        t.add(air, 0.16 * loud);
    };
    blast(0.04, 0.6, 360.0, 660.0, 0.8, 401);
    // The first blast ends at 0.64 s, leaving a breath of 0.12 s before this one, which lasts
    // until 2.64 s.
    blast(0.76, 1.88, 330.0, 900.0, 1.0, 402);
}

void makeHawk(Track &t)
{
    Noise k; // the hard start of the scream
    k.start = 0.03;
    k.seed = 501;
    // The burst peaks 4 ms in and is gone by 0.065 s, while the scream, starting at 0.04 s, is
    // still swelling; the two fuse into one attack.
    k.loud = {{0.0, 0.0}, {0.004, 0.6}, {0.035, 0.0}};
    k.hz = Curve(5000.0);
    t.add(k);

    Cry c;
    c.start = 0.04;
    c.seed = 502;
    c.pitch = {{0.0, 2300.0}, {0.08, 2900.0}, {0.35, 2750.0}, {0.9, 2300.0}, {1.5, 1850.0}, {1.95, 1650.0}};
    c.loud = {{0.0, 0.0}, {0.05, 1.0}, {0.3, 0.95}, {1.2, 0.7}, {1.7, 0.45}, {1.98, 0.0}};
    c.bright = {{0.0, 0.55}, {1.9, 0.4}};
    c.jitter = 0.025;
    c.jitterHz = 90.0;
    c.rough = 0.55;
    c.breath = 0.35;
    // The resonances ride on the pitch curve itself and an octave above it, 2900 and 5800 Hz at
    // the peak. Fixed ones would drift off the voice as it falls to 1650 Hz.
    c.formants = {{c.pitch, 2.5, 1.0}, {c.pitch.scaled(2.0), 3.0, 0.5}};
    t.add(c);
}

void makePanther(Track &t)
{
    // A leopard's call: a low roar that swells and falls, then the "sawing", a hoarse grunt on each
    // breath out and a shorter one on each breath in, three a second. The rasp is the voice
    // flapping in bursts (a deep, fast flutter), not a tone.
    Cry roar;
    roar.start = 0.03;
    roar.seed = 601;
    roar.pitch = {{0.0, 95.0}, {0.25, 170.0}, {0.5, 190.0}, {0.85, 130.0}};
    // The roar fades out at 0.93 s on the track, just before the sawing begins at 1.0.
    roar.loud = {{0.0, 0.0}, {0.12, 0.7}, {0.35, 1.0}, {0.7, 0.8}, {0.9, 0.0}};
    roar.bright = Curve(0.85);
    roar.jitter = 0.08;
    roar.jitterHz = 35.0;
    roar.rough = 0.85;
    roar.tremoloHz = 19.0;
    roar.tremoloDepth = 0.45;
    roar.breath = 0.3;
    // The chest's resonance low down gives the weight of a big animal.
    roar.formants = {{Curve(220.0), 1.5, 1.0},
                     {{{0.0, 350.0}, {0.3, 600.0}, {0.9, 400.0}}, 2.0, 1.0},
                     {{{0.0, 900.0}, {0.3, 1300.0}, {0.9, 1000.0}}, 2.5, 0.6},
                     {Curve(2400.0), 3.5, 0.3}};
    t.add(roar, 1.1);

    auto stroke = [&](double at, double len, double hz, double loud, bool inhale, std::uint64_t seed) {
        Cry c;
        c.start = at;
        c.seed = seed;
        c.pitch = {{0.0, hz * 0.85}, {len * 0.3, hz}, {len, hz * 0.8}};
        c.loud = {{0.0, 0.0}, {len * 0.15, loud}, {len * 0.6, loud * 0.85}, {len, 0.0}};
        c.bright = Curve(0.85);
        c.jitter = 0.1;
        c.jitterHz = 40.0;
        c.rough = 0.9;
        c.tremoloHz = inhale ? 30.0 : 23.0;
        c.tremoloDepth = 0.6;
        c.breath = inhale ? 0.6 : 0.35;
        // A breath in has less than half the chest resonance, a higher second one and more breath,
        // which makes it sound thinner than the grunt out.
        c.formants = {{Curve(200.0), 1.5, inhale ? 0.4 : 0.9},
                      {Curve(inhale ? 500.0 : 380.0), 2.0, 1.0},
                      {Curve(1000.0), 2.5, 0.7},
                      {Curve(2300.0), 3.5, 0.35}};
        t.add(c);
    };
    double at = 1.0;
    // Each turn takes 0.33 s: 0.2 s out, a gap of 0.02, 0.1 s in and 0.01 of rest. The grunts out
    // sink from 125 to 113 Hz and from full loudness to 0.76; the last breath in ends at 2.31 s.
    for (int i = 0; i < 4; ++i, at += 0.33) {
        // Seeds from 610 for breaths out and from 620 for breaths in stay apart for up to ten
        // turns.
        stroke(at, 0.2, 125.0 - 4.0 * i, 1.0 - 0.08 * i, false, 610 + i);
        stroke(at + 0.22, 0.1, 105.0, 0.5, true, 620 + i);
    }
}

} // namespace synth
