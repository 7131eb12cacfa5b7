// SPDX-License-Identifier: GPL-3.0-or-later
// The ladder of win jingles, from a single ding for the smallest win to a bell fanfare with a
// shower of coins. They all live in C major (the eighth steps up to D) and each rung adds
// notes, ring, weight or coins to the one below.
#include <stdexcept>
#include <vector>

#include "instruments.h"
#include "sounds.h"

namespace soundgen {

namespace {

using kivra::Sound;

// MIDI numbers of the notes used below.
constexpr double C4 = 60, C5 = 72, E5 = 76, G5 = 79, C6 = 84, E6 = 88,
                 F6 = 89, G6 = 91, A6 = 93, B6 = 95, C7 = 96, D7 = 98, E7 = 100, F7 = 101, G7 = 103,
                 C8 = 108;

double hz(double midi) { return noteHz(midi); }

// A glock note with an FM overtone an octave up for sparkle.
void ding(Track& t, double when, double midi, double amp, double ring) {
    glock(t, when, hz(midi), amp, ring);
    fmBell(t, when, hz(midi + 12), amp * 0.16, ring * 0.35, 1.0, 1.2);
}

// Electric-piano-like bell chord that rings out the bigger jingles.
void bellChord(Track& t, double when, const std::vector<double>& notes, double amp, double ring) {
    for (double n : notes) fmBell(t, when, hz(n), amp, ring, 1.0, 1.8);
}

void winsound1(Track& t) {
    // The smallest win (and the start-up sound): one bright ding.
    ding(t, 0.0, G6, 1.0, 0.3);
}

void winsound2(Track& t) {
    ding(t, 0.0, G6, 0.8, 0.28);
    ding(t, 0.11, C7, 1.0, 0.42);
    addRoom(t, 0.12);
}

void winsound3(Track& t) {
    const double notes[] = {C6, E6, G6, C7};
    for (int i = 0; i < 4; ++i) ding(t, 0.07 * i, notes[i], 0.7 + 0.1 * i, i == 3 ? 0.55 : 0.35);
    addRoom(t, 0.15);
}

void winsound6(Track& t) {
    const double arp[] = {C5, E5, G5, C6, E6, G6};
    for (int i = 0; i < 6; ++i) ding(t, 0.05 * i, arp[i], 0.45 + 0.06 * i, 0.3);
    bellChord(t, 0.32, {C6, E6, G6}, 0.32, 1.4);
    ding(t, 0.32, C7, 0.7, 1.0);
    marimba(t, 0.32, hz(C4), 0.5, 0.9);
    addRoom(t, 0.25);
}

// Quick rising pairs, a triplet and a ringing chord, with a handful of coins.
void smallFanfare(Track& t, double key, int coins, bool bass, std::uint64_t seed) {
    const double pairs[] = {G5, C6, E6, G6};
    for (int i = 0; i < 4; ++i) ding(t, 0.09 * i, pairs[i] + key, 0.55 + 0.05 * i, 0.3);
    const double triplet[] = {E6, G6, C7};
    for (int i = 0; i < 3; ++i) ding(t, 0.40 + 0.07 * i, triplet[i] + key, 0.7 + 0.08 * i, 0.35);
    bellChord(t, 0.62, {C6 + key, E6 + key, G6 + key, C7 + key}, 0.26, 1.3);
    ding(t, 0.62, C7 + key, 0.8, 0.9);
    if (bass) marimba(t, 0.62, hz(C4 + key), 0.55, 0.9);
    Rng rng(seed);
    for (int i = 0; i < coins; ++i) coin(t, 0.62 + rng.range(0.0, 0.55), rng.range(0.25, 0.4), 1.0, rng);
    addRoom(t, 0.22);
}

void winsound9(Track& t) {
    // A two-octave run up the scale, then "ta-DA".
    const int scale[] = {0, 2, 4, 5, 7, 9, 11};
    for (int i = 0; i < 15; ++i) {
        const double n = C5 + 12 * (i / 7) + scale[i % 7];
        ding(t, 0.035 * i, n, 0.35 + 0.025 * i, 0.25);
    }
    bellChord(t, 0.6, {C6, E6, G6}, 0.22, 0.35);
    ding(t, 0.6, C7, 0.6, 0.3);
    bellChord(t, 0.78, {C6, E6, G6, C7}, 0.25, 1.5);
    castBell(t, 0.78, hz(C6), 0.35, 1.5);
    ding(t, 0.78, E7, 0.6, 1.0);
    marimba(t, 0.78, hz(C4), 0.6, 1.0);
    Rng rng(109);
    timpani(t, 0.78, hz(C4 - 12), 0.5, rng);
    coinShower(t, 0.78, 1.6, 10.0, 0.35, 0.1, 1.0, rng);
    addRoom(t, 0.28);
}

void winsound10(Track& t) {
    // The first brass: "da-da-da DAAA" and a bell sparkle over the held chord.
    Rng rng(110);
    const double g4 = C5 - 5;
    for (int i = 0; i < 3; ++i) brass(t, 0.13 * i, hz(g4), 0.09, 0.45);
    for (double n : {C5, E5, G5}) brass(t, 0.39, hz(n), 1.15, 0.32);
    brass(t, 0.39, hz(C4), 1.15, 0.25, 0.7);
    timpani(t, 0.39, hz(C4 - 12), 0.7, rng);
    const double sparkle[] = {C6, E6, G6, C7, E7};
    for (int i = 0; i < 5; ++i) ding(t, 0.45 + 0.05 * i, sparkle[i], 0.35 + 0.05 * i, 0.5);
    bellChord(t, 0.7, {C6, E6, G6}, 0.18, 1.6);
    addRoom(t, 0.25);
}

void winsound11(Track& t) {
    // Bell arpeggios through C, F and G, coins pouring, then the home chord with a brass pad.
    const std::vector<std::vector<double>> arps = {
        {C6, E6, G6, C7, G6, E6}, {F6, A6, C7, F7}, {G6, B6, D7, G7}};
    double when = 0.0;
    for (const auto& arp : arps) {
        for (double n : arp) {
            ding(t, when, n, 0.55, 0.3);
            when += 0.06;
        }
    }
    Rng rng(111);
    coinShower(t, 0.2, 1.9, 16.0, 0.3, 0.15, 1.0, rng);
    bellChord(t, 0.9, {C6, E6, G6, C7}, 0.24, 1.8);
    castBell(t, 0.9, hz(C5), 0.3, 1.9);
    ding(t, 0.9, C8, 0.4, 0.8);
    for (double n : {C5, E5, G5}) brass(t, 0.9, hz(n), 0.9, 0.18, 0.5);
    timpani(t, 0.9, hz(C4 - 12), 0.45, rng);
    addRoom(t, 0.3);
}

void winsound12(Track& t) {
    // A glissando up the pentatonic scale into a big bright chord that shimmers as it rings.
    const int penta[] = {0, 2, 4, 7, 9};
    for (int i = 0; i < 13; ++i) {
        const double n = C5 + 12 * (i / 5) + penta[i % 5];
        ding(t, 0.025 * i, n, 0.3 + 0.035 * i, 0.3);
    }
    const double hit = 0.34;
    fmBell(t, hit, hz(C6), 0.22, 1.2, 1.4, 3.0);
    bellChord(t, hit, {E6, G6, C7}, 0.22, 1.25);
    ding(t, hit, C7, 0.5, 0.9);
    ding(t, hit, E7, 0.35, 0.7);
    castBell(t, hit, hz(C5), 0.35, 1.3);
    Rng rng(112);
    timpani(t, hit, hz(C4 - 12), 0.55, rng);
    const double shimmer[] = {C7, E7, G7};
    for (int i = 0; i < 14; ++i) glock(t, hit + 0.06 + 0.045 * i, hz(shimmer[i % 3]), 0.28 * (1.0 - i / 15.0), 0.25);
    addRoom(t, 0.3);
}

}  // namespace

void composeWinJingle(Sound sound, Track& track) {
    switch (sound) {
        case Sound::winsound1: winsound1(track); return;
        case Sound::winsound2: winsound2(track); return;
        case Sound::winsound3: winsound3(track); return;
        case Sound::winsound6: winsound6(track); return;
        case Sound::winsound7: smallFanfare(track, 0, 5, false, 107); return;
        case Sound::winsound8: smallFanfare(track, 2, 8, true, 108); return;
        case Sound::winsound9: winsound9(track); return;
        case Sound::winsound10: winsound10(track); return;
        case Sound::winsound11: winsound11(track); return;
        case Sound::winsound12: winsound12(track); return;
        default: break;
    }
    throw std::invalid_argument("not a win jingle");
}

}  // namespace soundgen
