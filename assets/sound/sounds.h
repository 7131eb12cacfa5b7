// SPDX-License-Identifier: GPL-3.0-or-later
// What each of the game's sounds is made of.
#pragma once

#include "dsp.h"
#include "core/sound_catalogue.h"

namespace soundgen {

struct Recipe {
    // The sound whose music this one uses (itself, or the sound it is a copy of).
    kivra::Sound source;
    // Played in a loop by the game: composed on a circular track, no fades at its ends.
    bool loop = false;
    // Above zero: the mix is rounded off by softLimit with this drive before levelling.
    double limiterDrive = 0.0;
    // Length of the fade onto silence at the very end of a one-shot sound.
    double fadeOutSeconds = 0.02;
};

Recipe recipeFor(kivra::Sound sound);

// Writes the music of `sound` into `track` (sized and, for a loop, circular already).
void compose(kivra::Sound sound, Track& track);

// The families, one file each.
void composeWinJingle(kivra::Sound sound, Track& track);
void composeCelebration(kivra::Sound sound, Track& track);
void composeEffect(kivra::Sound sound, Track& track);
void composeFreeSpinGroove(Track& track);

// Adds a room to a finished dry mix, in place.
void addRoom(Track& track, double wet, double roomSize = 0.6, double damping = 0.35);

}  // namespace soundgen
