// SPDX-License-Identifier: GPL-3.0-or-later
// The generator's instruments. Each one adds a single note or hit to a track at time `t`
// (seconds); `amp` is its peak level before the final normalisation of the sound.
#pragma once

#include <vector>

#include "dsp.h"

namespace soundgen {

// Decaying partials started together (the core of every struck sound).
void addModes(Track& track, double t, double hz, const std::vector<Mode>& modes, double amp,
              double attackSeconds = 0.0005);

// A burst of filtered noise with a fast attack and an exponential fall.
void addNoise(Track& track, double t, double amp, double attackSeconds, double t60, Biquad filter,
              Rng& rng);

// Glockenspiel bar: bright, pure, fairly short. The dings of the small wins.
void glock(Track& track, double t, double hz, double amp, double ring);

// Two-operator FM bell. ratio 1.4 gives a clangy bell, 3.5 a glassy chime, 1.0 an electric-piano
// bell; the modulation index falls with time so the strike is bright and the tail pure.
void fmBell(Track& track, double t, double hz, double amp, double ring, double ratio, double index);

// Big cast bell with its hum, tierce and quint partials: the celebrations' ringing bells.
void castBell(Track& track, double t, double hz, double amp, double ring);

// Marimba bar: wooden, warm, quick.
void marimba(Track& track, double t, double hz, double amp, double ring);

// Brass-like section voice: three detuned band-limited saws through a low-pass that opens on the
// attack, with a little scoop into the note and late vibrato. `length` is the held time.
void brass(Track& track, double t, double hz, double length, double amp, double brightness = 1.0);

// Soft sustained chord voice (detuned saws, dark filter, slow attack and release).
void pad(Track& track, double t, double hz, double length, double amp, double attack, double release);

// The 'not allowed' buzzer: two saws a semitone apart, kept dark so it grates without hurting.
// The pitch sags by `droop` (a fraction) over the last part of the note.
void buzzer(Track& track, double t, double hz, double length, double amp, double droop);

// Round plucked bass.
void pluckBass(Track& track, double t, double hz, double length, double amp);

// Percussion.
void kick(Track& track, double t, double amp);
void snare(Track& track, double t, double amp, Rng& rng);
void hat(Track& track, double t, double amp, double t60, Rng& rng);
void shaker(Track& track, double t, double amp, Rng& rng);
void clap(Track& track, double t, double amp, Rng& rng);
void timpani(Track& track, double t, double hz, double amp, Rng& rng);
void cymbal(Track& track, double t, double amp, double ring, Rng& rng);
// Snare roll from t0 to t1 whose level goes from amp0 to amp1.
void drumRoll(Track& track, double t0, double t1, double amp0, double amp1, Rng& rng);

// One coin landing on metal: a few inharmonic rings and, now and then, a little bounce.
// `pitch` scales the coin size (1 = a mid-sized coin around 2 kHz).
void coin(Track& track, double t, double amp, double pitch, Rng& rng);

// Coins pouring out between t0 and t1: `perSecond` coins a second on average, level amp0 at t0
// moving to amp1 at t1.
void coinShower(Track& track, double t0, double t1, double perSecond, double amp0, double amp1,
                double pitch, Rng& rng);

// An electric alarm bell: a clapper hammering a gong about twenty times a second, from t0 to t1.
void alarmBell(Track& track, double t0, double t1, double hz, double amp, Rng& rng);

}  // namespace soundgen
