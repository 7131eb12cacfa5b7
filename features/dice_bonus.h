// The dice bonus: six dice thrown one after another, each tumbling across the bottom of the
// window in eight steps; their total is the number of free spins.
#pragma once

#include <array>

#include "core/machine_state.h"
#include "core/random.h"
#include "core/sound_catalogue.h"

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

// One tick of the dice: advances the die in the air, throws it on its eighth step, and after the
// sixth die adds the total plus one to `freespinsawarded`.
DiceTick diceTick(MachineState& st, RandomSource& rng);

}  // namespace kivra
