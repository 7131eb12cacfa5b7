// SPDX-License-Identifier: GPL-3.0-or-later
// The big moments: the three largest wins and the start of the free-spin feature. Brass
// fanfares that climb from key to key, ringing alarm bells, coins pouring out of the hopper,
// drum rolls into each new phrase and a final chord that rings away.
#include <stdexcept>
#include <vector>

#include "instruments.h"
#include "sounds.h"

namespace soundgen {

namespace {

using kivra::Sound;

double hz(double midi) { return noteHz(midi); }

struct Note {
    double beat;    // start, in beats from the phrase start
    double length;  // in beats
    double step;    // semitones above the phrase's key note
};

// Plays a melody in brass, doubled an octave up on the glockenspiel.
void brassMelody(Track& t, double start, double beat, double key, const std::vector<Note>& notes, double amp) {
    for (const Note& n : notes) {
        const double when = start + n.beat * beat;
        brass(t, when, hz(key + n.step), n.length * beat * 0.92, amp);
        glock(t, when, hz(key + n.step + 12), amp * 0.55, 0.4);
    }
}

// A major triad in brass (root position, with the octave on top).
void brassChord(Track& t, double when, double key, double length, double amp) {
    for (double step : {0.0, 4.0, 7.0, 12.0}) brass(t, when, hz(key + step), length, amp, 0.8);
}

void winsound13(Track& t) {
    // Bell ringing, coins pouring, a fanfare that climbs C, D, E and lands on a big E major chord.
    Rng rng(113);
    alarmBell(t, 0.0, 2.3, 1050.0, 0.45, rng);
    coinShower(t, 0.3, 4.2, 18.0, 0.38, 0.22, 1.0, rng);
    const std::vector<Note> climb = {{0, 1, 0}, {1, 1, 4}, {2, 1, 7}, {3, 3.6, 12}};
    for (int k = 0; k < 3; ++k) {
        const double key = 60 + 2 * k, start = 0.25 + 1.15 * k;
        brassMelody(t, start, 0.15, key, climb, 0.42);
        brassChord(t, start + 0.45, key - 12, 0.55, 0.16);
        timpani(t, start + 0.45, hz(key - 24), 0.55, rng);
    }
    drumRoll(t, 2.9, 3.7, 0.08, 0.45, rng);
    const double fin = 3.7, e = 64;
    brassChord(t, fin, e - 12, 0.85, 0.3);
    brass(t, fin, hz(e + 12), 0.85, 0.35);
    castBell(t, fin, hz(e + 12), 0.45, 1.2);
    for (double step : {0.0, 4.0, 7.0, 12.0}) glock(t, fin + 0.03 * step / 4.0, hz(e + 24 + step), 0.35, 0.9);
    timpani(t, fin, hz(e - 24), 0.8, rng);
    addRoom(t, 0.25);
}

// The fanfare phrase of the long celebration: "da-da-da DAAA, da da da da DAAAA".
const std::vector<Note> kCelebrationPhrase = {
    {0, 0.66, -5}, {0.67, 0.66, -5}, {1.33, 0.66, -5}, {2, 2, 0},
    {4, 1, 4},     {5, 1, 7},        {6, 1, 4},        {7, 1, 7}, {8, 3.5, 12}};

void celebrationPhrase(Track& t, double start, double key, Rng& rng) {
    const double beat = 0.2;
    brassMelody(t, start, beat, key, kCelebrationPhrase, 0.4);
    brassChord(t, start + 2 * beat, key - 12, 2 * beat, 0.13);
    brassChord(t, start + 8 * beat, key - 12, 3.5 * beat, 0.15);
    timpani(t, start + 2 * beat, hz(key - 24), 0.55, rng);
    timpani(t, start + 8 * beat, hz(key - 24), 0.6, rng);
}

void winsound14(Track& t) {
    Rng rng(114);
    // The hopper pays out the whole time, thinning out at the end.
    coinShower(t, 0.4, 11.0, 20.0, 0.28, 0.28, 1.0, rng);
    coinShower(t, 11.0, 12.9, 12.0, 0.26, 0.08, 1.0, rng);
    alarmBell(t, 0.0, 1.8, 1050.0, 0.4, rng);
    castBell(t, 0.0, hz(72), 0.4, 2.0);
    timpani(t, 0.0, hz(36), 0.7, rng);
    const double keys[] = {60, 62, 64};
    for (int k = 0; k < 3; ++k) {
        const double start = 0.6 + 2.7 * k;
        if (k > 0) {
            drumRoll(t, start - 0.4, start, 0.05, 0.35, rng);
            alarmBell(t, start, start + 0.7, 1050.0 * (1.0 + 0.06 * k), 0.3, rng);
        }
        celebrationPhrase(t, start, keys[k], rng);
    }
    // Cadence: F, G, then home to C an octave up.
    brassChord(t, 8.7, 65 - 12, 0.55, 0.22);
    brass(t, 8.7, hz(65 + 9), 0.55, 0.35);
    brassChord(t, 9.3, 67 - 12, 0.55, 0.22);
    brass(t, 9.3, hz(67 + 11), 0.55, 0.35);
    timpani(t, 8.7, hz(41), 0.5, rng);
    timpani(t, 9.3, hz(43), 0.5, rng);
    drumRoll(t, 9.6, 10.0, 0.1, 0.45, rng);
    const double fin = 10.0, c = 72;
    brassChord(t, fin, c - 12, 2.2, 0.24);
    brass(t, fin, hz(c + 12), 2.2, 0.34);
    castBell(t, fin, hz(c), 0.45, 3.0);
    castBell(t, fin + 0.4, hz(c + 7), 0.3, 2.6);
    alarmBell(t, fin, fin + 1.5, 1110.0, 0.3, rng);
    timpani(t, fin, hz(36), 0.8, rng);
    for (int i = 0; i < 9; ++i) {
        const double steps[] = {0, 4, 7, 12, 16, 19, 24, 19, 16};
        glock(t, fin + 0.25 + 0.07 * i, hz(c + 12 + steps[i]), 0.3, 0.8);
    }
    addRoom(t, 0.25);
}

void winsound15(Track& t) {
    // The jackpot: a march that climbs B flat, C, D over a full drum kit, with cymbals,
    // a waterfall of coins at every new key and a long ringing finale.
    Rng rng(115);
    const double beat = 0.42, bar = 4 * beat;
    const std::vector<Note> march = {{0, 0.5, -5}, {0.5, 0.5, 0}, {1, 0.5, 4},  {1.5, 1, 7},
                                     {2.5, 0.5, 4}, {3, 1, 7},     {4, 0.5, 9},  {4.5, 0.5, 7},
                                     {5, 0.5, 9},   {5.5, 0.5, 11}, {6, 2, 12}};
    cymbal(t, 0.0, 0.5, 2.2, rng);
    timpani(t, 0.0, hz(46 - 12), 0.8, rng);
    castBell(t, 0.0, hz(70), 0.4, 2.2);
    alarmBell(t, 0.0, 0.8, 1080.0, 0.35, rng);
    drumRoll(t, 0.3, 0.84, 0.05, 0.4, rng);
    coinShower(t, 0.2, 11.5, 14.0, 0.25, 0.25, 1.15, rng);

    const double keys[] = {58, 60, 62};
    for (int k = 0; k < 3; ++k) {
        const double start = 0.84 + 2 * bar * k, key = keys[k];
        cymbal(t, start, 0.35, 1.6, rng);
        alarmBell(t, start, start + 0.6, 1080.0 * (1.0 + 0.06 * k), 0.22, rng);
        coinShower(t, start, start + 0.6, 40.0, 0.3, 0.1, 1.25, rng);
        brassMelody(t, start, beat, key + 12, march, 0.36);
        // Backing chords: I for a bar, then IV and V.
        brassChord(t, start, key, bar * 0.95, 0.1);
        brassChord(t, start + bar, key + 5 - 12, 2 * beat * 0.95, 0.1);
        brassChord(t, start + bar + 2 * beat, key + 7 - 12, 2 * beat * 0.95, 0.1);
        for (int b = 0; b < 8; ++b) {
            const double when = start + b * beat;
            const double root = b < 4 ? key - 24 : (b < 6 ? key + 5 - 24 : key + 7 - 24);
            pluckBass(t, when, hz(root + (b % 2 ? 12 : 0)), beat * 0.8, 0.4);
            if (b % 2 == 0) kick(t, when, 0.55);
            else snare(t, when, 0.3, rng);
            hat(t, when, 0.1, 0.05, rng);
            hat(t, when + beat / 2, 0.16, 0.12, rng);
        }
        if (k < 2) drumRoll(t, start + 2 * bar - 2 * beat, start + 2 * bar, 0.05, 0.3, rng);
    }
    // Finale in D.
    const double fin = 0.84 + 6 * bar, d = 62;
    drumRoll(t, fin - 0.84, fin, 0.1, 0.5, rng);
    cymbal(t, fin, 0.6, 3.0, rng);
    timpani(t, fin, hz(d - 24), 0.9, rng);
    kick(t, fin, 0.6);
    brassChord(t, fin, d - 12, 2.4, 0.2);
    brassChord(t, fin, d, 2.4, 0.14);
    brass(t, fin, hz(d + 16), 2.4, 0.28);
    castBell(t, fin, hz(d + 12), 0.45, 3.2);
    castBell(t, fin + 0.3, hz(d + 19), 0.3, 2.8);
    alarmBell(t, fin, fin + 1.6, 1150.0, 0.25, rng);
    coinShower(t, fin, fin + 2.6, 26.0, 0.3, 0.05, 1.2, rng);
    const double up[] = {0, 4, 7, 12, 16, 19, 24, 28, 31, 28, 24, 19, 16, 12};
    for (int i = 0; i < 14; ++i) glock(t, fin + 0.3 + 0.06 * i, hz(d + 12 + up[i]), 0.28, 0.9);
    addRoom(t, 0.22, 0.7);
}

void featuresound(Track& t) {
    // Drum roll, "ta-ta-ta-DAAA" into C major and a magic sparkle up the scale: free spins!
    Rng rng(132);
    drumRoll(t, 0.0, 0.55, 0.12, 0.55, rng);
    const double g4 = 67, c = 60;
    const double pickup[] = {g4, c + 12, c + 16};
    for (int i = 0; i < 3; ++i) brass(t, 0.55 + 0.12 * i, hz(pickup[i]), 0.09, 0.45);
    const double hit = 0.91;
    brass(t, hit, hz(c + 19), 1.1, 0.45);
    brassChord(t, hit, c - 12, 1.1, 0.2);
    timpani(t, hit, hz(c - 24), 0.8, rng);
    castBell(t, hit, hz(c + 24), 0.35, 2.0);
    for (double n : {c + 24, c + 28, c + 31}) fmBell(t, hit, hz(n), 0.16, 1.8, 1.0, 1.8);
    const int penta[] = {0, 2, 4, 7, 9};
    for (int i = 0; i < 12; ++i) glock(t, 1.1 + 0.045 * i, hz(c + 24 + 12 * (i / 5) + penta[i % 5]), 0.22 + 0.02 * i, 0.35);
    for (double n : {c + 36, c + 40, c + 43}) glock(t, 1.65, hz(n), 0.35, 1.3);
    addRoom(t, 0.3);
}

}  // namespace

void composeCelebration(Sound sound, Track& track) {
    switch (sound) {
        case Sound::winsound13: winsound13(track); return;
        case Sound::winsound14: winsound14(track); return;
        case Sound::winsound15: winsound15(track); return;
        case Sound::featuresound: featuresound(track); return;
        default: break;
    }
    throw std::invalid_argument("not a celebration");
}

}  // namespace soundgen
