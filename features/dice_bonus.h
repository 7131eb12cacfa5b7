// SPDX-License-Identifier: GPL-3.0-or-later
// The dice bonus: six dice thrown one after another, each tumbling across the bottom of the
// window in eight steps; their total is the number of free spins.
#pragma once

#include <array>

#include "core/game_types.h"
#include "core/random.h"
#include "features/feature_rules.h"

namespace kivra {

struct DiePathStep {
    int picture;  // of the `dice` list: 1..8 tumbling
    int left, top;  // twips
    bool click;     // the step sounds a click
};
const DiePathStep& diePathStep(int step);  // 1..8

struct DiceTick {
    int step = 0;         // 1..8
    int die = 0;          // the die landing on step 8 (1..6), else 0
    int face = 0;         // its face (1..6), else 0
    int total = 0;        // faces thrown so far in this throw
    bool finished = false;  // the sixth die: the award is booked and the counters are back at 0
};

// The six dice of one throw.
struct DiceThrow {
    i16 dicestep = 0;                // step of the die in the air, 1 to 8; 0 between dice
    i16 dicethrown = 0;              // dice thrown so far, 0 to 6
    std::array<i16, 7> dicevalue{};  // die 1..6: its face, 0 for a die not yet thrown

    // One tick: advances the die in the air, throws it on its eighth step, and after the sixth
    // die adds the total plus one to the feature's award.
    DiceTick tick(Feature& feature, RandomSource& rng);
    int total() const;
};

}  // namespace kivra
