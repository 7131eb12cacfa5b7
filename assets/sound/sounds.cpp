// SPDX-License-Identifier: GPL-3.0-or-later
#include "sounds.h"

#include <stdexcept>

namespace soundgen {

using kivra::Sound;

Recipe recipeFor(Sound sound) {
    // Every field not set by a case keeps its default: its own music, no loop, no limiter and a
    // 0.02 s fade-out.
    Recipe r{sound};
    switch (sound) {
        case Sound::winsound4:
            // The two middle wins share one jingle.
            r.source = Sound::winsound3;
            break;
        case Sound::freespinloopsound:
            // Loop settings also disable the fades in render, and a fade-out of zero says the same
            // for the one-shot path.
            r.loop = true;
            r.limiterDrive = 1.4;
            r.fadeOutSeconds = 0.0;
            break;
        case Sound::winsound13:
        case Sound::winsound14:
        case Sound::winsound15:
        case Sound::featuresound:
            r.limiterDrive = 1.6;
            r.fadeOutSeconds = 0.12;
            break;
        case Sound::clicksound:
            // A much shorter fade than the default, so the click's very brief sound is not cut
            // into.
            r.fadeOutSeconds = 0.008;
            break;
        default:
            break;
    }
    return r;
}

void compose(Sound sound, Track& track) {
    switch (sound) {
        case Sound::winsound1:
        case Sound::winsound2:
        case Sound::winsound3:
        case Sound::winsound4:
        case Sound::winsound6:
        case Sound::winsound7:
        case Sound::winsound8:
        case Sound::winsound9:
        case Sound::winsound10:
        case Sound::winsound11:
        case Sound::winsound12:
            // Win jingles get the recipe's source, so winsound4 composes winsound3's jingle; every
            // other family gets the sound itself.
            composeWinJingle(recipeFor(sound).source, track);
            return;
        case Sound::winsound13:
        case Sound::winsound14:
        case Sound::winsound15:
        case Sound::featuresound:
            composeCelebration(sound, track);
            return;
        case Sound::freespinloopsound:
            composeFreeSpinGroove(track);
            return;
        case Sound::reelstopsound:
        case Sound::scattersound1:
        case Sound::scattersound2:
        case Sound::scattersound3:
        case Sound::scattersound4:
        case Sound::scattersound5:
        case Sound::clicksound:
        case Sound::buzzsound:
        case Sound::diesound1:
        case Sound::diesound2:
        case Sound::diesound3:
        case Sound::diesound4:
        case Sound::diesound5:
        case Sound::diesound6:
            composeEffect(sound, track);
            return;
    }
    // Reached only by a sound none of the cases above name.
    throw std::invalid_argument("no music for this sound");
}

void addRoom(Track& track, double wet, double roomSize, double damping) {
    // The tail is computed from the dry track before mixing, so the reverb never feeds on its own
    // output.
    const Track tail = reverb(track, roomSize, damping);
    track.mix(tail, wet);
}

}  // namespace soundgen
