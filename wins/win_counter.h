// SPDX-License-Identifier: GPL-3.0-or-later
// The win counter: after a paid win it counts the amount up in the win meters, in steps that grow
// with the amount; during the free spins it shows the feature total for 21 ticks and then lets the
// next free spin start.
#pragma once

#include "core/game_types.h"

namespace kivra {

// The step added on the next tick, by the amount shown so far.
i16 countStepFor(i32 countvalue);

struct CounterTick {
    enum Kind { Counting, Complete, FreeSpinWait, FreeSpinWaitOver } kind;
    i32 shown = 0;  // the amount for the win meters: the count, the spin's win or the feature total
};

class WinCounter {
public:
    // A spin that won starts counting from a step of 1.
    void winToCount() { countstep = 1; }
    void reset() {
        countvalue = 0;
        countstep = 0;
    }
    // One tick of `Timerwincounter`.
    CounterTick tick(i32 spinwin, i32 featurewin, bool freeSpins, bool countUp);

    i32 countvalue = 0;  // the amount shown so far
    i16 countstep = 0;   // added on the next tick
    i16 pauseticks = 0;  // ticks of the wait between free spins (0 to 21)
};

}  // namespace kivra
