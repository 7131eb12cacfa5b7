// SPDX-License-Identifier: GPL-3.0-or-later
// Short effects: the reel stop, the button click, the "no" buzz, the scatter chimes and the die.
#include <stdexcept>

#include "instruments.h"
#include "sounds.h"

namespace soundgen {

namespace {

using kivra::Sound;

void reelStop(Track& t) {
    // Thunk of the reel against its stop, the clack of the latch, a little ring of the metal.
    Rng rng(116);
    addModes(t, 0.0, 70.0, {{1.0, 1.0, 0.16}, {1.62, 0.45, 0.09}, {2.4, 0.2, 0.05}}, 1.0, 0.0015);
    addNoise(t, 0.0, 0.9, 0.0003, 0.025, Biquad::bandPass(1700.0, 1.1), rng);
    addModes(t, 0.0, 1150.0, {{1.0, 0.35, 0.09}, {2.31, 0.25, 0.06}, {3.73, 0.15, 0.04}}, 0.55, 0.0003);
    addNoise(t, 0.034, 0.35, 0.0002, 0.01, Biquad::highPass(2500.0), rng);
    addModes(t, 0.034, 2650.0, {{1.0, 0.5, 0.02}, {1.71, 0.3, 0.015}}, 0.25, 0.0002);
}

void click(Track& t) {
    Rng rng(124);
    addNoise(t, 0.0, 0.8, 0.0001, 0.004, Biquad::highPass(2500.0), rng);
    addModes(t, 0.0, 3100.0, {{1.0, 1.0, 0.012}, {1.63, 0.6, 0.008}, {2.4, 0.35, 0.006}}, 0.7, 0.0001);
    addModes(t, 0.0, 850.0, {{1.0, 1.0, 0.02}}, 0.35, 0.0003);
}

void buzz(Track& t) {
    // "Eh-eh": two dark, dissonant buzzes, the second lower and sagging.
    buzzer(t, 0.0, 110.0, 0.2, 0.8, 0.0);
    buzzer(t, 0.26, 98.0, 0.2, 0.8, 0.05);
}

void scatter(Track& t, int reel) {
    // The roulette ball ticks twice and the chime rings; each reel is a step higher up an E major
    // arpeggio, so a run of scatters climbs and brightens.
    Rng rng(119 + static_cast<std::uint64_t>(reel));
    const double ticks[] = {0.0, 0.028, 0.06};
    for (int i = 0; i < 3; ++i)
        addModes(t, ticks[i], 3200.0 * rng.range(0.97, 1.03), {{1.0, 1.0, 0.012}, {1.59, 0.5, 0.008}}, 0.22 - 0.05 * i,
                 0.0001);
    const double notes[] = {76, 80, 83, 88, 92};
    const double f = noteHz(notes[reel]), chime = 0.075;
    fmBell(t, chime, f, 1.0, 0.75, 3.5, 1.2 + 0.25 * reel);
    glock(t, chime, 2.0 * f, 0.3, 0.4);
    fmBell(t, chime, 1.5 * f, 0.25, 0.5, 1.0, 0.8);
    if (reel >= 2) fmBell(t, chime + 0.09, f, 0.3, 0.5, 3.5, 1.0);
    if (reel >= 4) glock(t, chime + 0.045, 3.0 * f, 0.2, 0.3);
    addRoom(t, 0.2);
}

void die(Track& t, int face) {
    // The die clatters and settles, then a marimba note says the face: higher for more pips.
    Rng rng(125 + static_cast<std::uint64_t>(face));
    const double bounces[] = {0.0, 0.065, 0.11, 0.145, 0.17};
    const double levels[] = {1.0, 0.55, 0.35, 0.22, 0.12};
    for (int i = 0; i < 5; ++i) {
        const double when = bounces[i] + (i ? rng.range(-0.008, 0.008) : 0.0), a = levels[i];
        const double f = 1250.0 * rng.range(0.9, 1.1);
        addModes(t, when, f, {{1.0, 1.0, 0.035}, {1.58, 0.6, 0.025}, {2.37, 0.4, 0.02}, {3.21, 0.25, 0.015}}, a * 0.5,
                 0.0002);
        addModes(t, when, 140.0, {{1.0, 1.0, 0.06}}, a * 0.4, 0.001);
        addNoise(t, when, a * 0.35, 0.0001, 0.006, Biquad::bandPass(3000.0, 0.8), rng);
    }
    const double notes[] = {72, 74, 76, 79, 81, 84};
    const double f = noteHz(notes[face - 1]);
    marimba(t, 0.2, f, 0.9, 0.45);
    fmBell(t, 0.2, 2.0 * f, 0.25, 0.3, 1.0, 1.0);
    addRoom(t, 0.12);
}

}  // namespace

void composeEffect(Sound sound, Track& track) {
    const int n = kivra::resourceNumber(sound);
    switch (sound) {
        case Sound::reelstopsound: reelStop(track); return;
        case Sound::clicksound: click(track); return;
        case Sound::buzzsound: buzz(track); return;
        case Sound::scattersound1:
        case Sound::scattersound2:
        case Sound::scattersound3:
        case Sound::scattersound4:
        case Sound::scattersound5:
            scatter(track, n - kivra::resourceNumber(Sound::scattersound1));
            return;
        case Sound::diesound1:
        case Sound::diesound2:
        case Sound::diesound3:
        case Sound::diesound4:
        case Sound::diesound5:
        case Sound::diesound6:
            die(track, n - kivra::resourceNumber(Sound::diesound1) + 1);
            return;
        default: break;
    }
    throw std::invalid_argument("not an effect");
}

}  // namespace soundgen
