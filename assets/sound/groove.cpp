// SPDX-License-Identifier: GPL-3.0-or-later
// The free-spin groove: four bars (Am, F, C, G) at about 123 beats a minute, played over and
// over while the free spins run. It is composed on a circular track: every note that rings past
// the end of bar four carries on at the start of bar one, and the echo and the room are run
// round the loop twice, so the last sample flows into the first exactly as any two neighbouring
// samples do.
#include <vector>

#include "instruments.h"
#include "sounds.h"

namespace soundgen {

namespace {

struct Bar {
    double bassRoot;                // MIDI
    std::vector<double> arpeggio;   // four chord tones for the marimba, low to high
    std::vector<double> padChord;   // three held notes
};

const std::vector<Bar> kBars = {
    {45, {69, 72, 76, 81}, {57, 60, 64}},  // Am
    {41, {65, 69, 72, 77}, {53, 57, 60}},  // F
    {48, {67, 72, 76, 79}, {55, 60, 64}},  // C
    {43, {67, 71, 74, 79}, {55, 59, 62}},  // G
};

struct Hit {
    double beat;
    double midi;
};

// The hook on the glockenspiel, one list per bar, beats counted from the bar's start.
const std::vector<std::vector<Hit>> kHook = {
    {{0, 88}, {0.75, 86}, {1.5, 84}, {2, 81}, {3, 84}, {3.5, 86}},
    {{0, 84}, {0.75, 81}, {1.5, 84}, {2, 89}, {3, 88}},
    {{0, 88}, {0.75, 91}, {1.5, 88}, {2, 84}, {3, 86}, {3.5, 88}},
    {{0, 86}, {0.75, 83}, {1.5, 79}, {2, 83}, {2.5, 86}, {3, 91}, {3.5, 93}},
};

// Bass rhythm inside a bar: (beat, length in beats, octave up?).
struct BassNote {
    double beat, length;
    bool octave;
};
const std::vector<BassNote> kBassLine = {
    {0, 0.5, false}, {0.75, 0.25, true}, {1.5, 0.5, false}, {2, 0.5, false}, {2.75, 0.25, true}, {3.5, 0.4, false}};

}  // namespace

void composeFreeSpinGroove(Track& track) {
    const double beat = track.duration() / 16.0;
    Rng rng(117);
    Track drums(track.size(), true), bass(track.size(), true), keys(track.size(), true), hook(track.size(), true);

    for (int b = 0; b < 4; ++b) {
        const double bar = 4.0 * b * beat;
        const Bar& chord = kBars[static_cast<std::size_t>(b)];

        // Drums: kick on one and three (with a push into the next loop), claps on two and four,
        // open hats on the off-beats, a shaker on the sixteenths.
        kick(drums, bar, 0.62);
        kick(drums, bar + 2 * beat, 0.58);
        if (b == 3) kick(drums, bar + 3.5 * beat, 0.42);
        if (b == 1) kick(drums, bar + 2.5 * beat, 0.35);
        clap(drums, bar + beat, 0.32, rng);
        clap(drums, bar + 3 * beat, 0.32, rng);
        for (int i = 0; i < 4; ++i) {
            hat(drums, bar + (i + 0.5) * beat, 0.45, 0.14, rng);
            hat(drums, bar + i * beat, 0.18, 0.04, rng);
        }
        for (int i = 0; i < 16; ++i) shaker(drums, bar + i * beat / 4.0, i % 2 ? 0.035 : 0.06, rng);

        for (const BassNote& n : kBassLine)
            pluckBass(bass, bar + n.beat * beat, noteHz(chord.bassRoot + (n.octave ? 12 : 0)), n.length * beat * 0.9, 0.36);

        // Marimba eighths up and down the chord.
        const int order[] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int i = 0; i < 8; ++i)
            marimba(keys, bar + i * beat / 2.0, noteHz(chord.arpeggio[static_cast<std::size_t>(order[i])]),
                    i % 2 ? 0.22 : 0.3, 0.5);
        for (double n : chord.padChord) pad(keys, bar, noteHz(n), 4.0 * beat - 0.1, 0.06, 0.3, 0.45);

        for (const Hit& h : kHook[static_cast<std::size_t>(b)]) {
            glock(hook, bar + h.beat * beat, noteHz(h.midi), 0.42, 0.6);
            fmBell(hook, bar + h.beat * beat, noteHz(h.midi), 0.1, 0.5, 1.0, 0.8);
        }
    }

    // A dotted-eighth echo on the hook, a room on everything tuneful.
    hook.mix(echo(hook, 0.75 * beat, 0.32, 3500.0), 0.22);
    keys.mix(hook);
    keys.mix(reverb(keys, 0.55, 0.4), 0.2);

    track.mix(drums);
    track.mix(bass);
    track.mix(keys);
}

}  // namespace soundgen
