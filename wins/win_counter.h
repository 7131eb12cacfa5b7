// The win counter: after a paid win it counts the amount up in the win meters, in steps that grow
// with the amount; during the free spins it shows the feature total for 21 ticks and then lets the
// next free spin start.
#pragma once

#include "core/machine_state.h"

namespace kivra {

// The step added on the next tick, by the amount shown so far.
i16 countStepFor(i32 countvalue);

struct CounterTick {
    enum Kind { Counting, Complete, FreeSpinWait, FreeSpinWaitOver } kind;
    i32 shown = 0;  // the amount for the win meters: the count, the spin's win or the feature total
};

// One tick of `Timerwincounter` (free-spin mode from `st.freespinmode`).
CounterTick winCounterTick(MachineState& st, const SharedValues& sv);

}  // namespace kivra
