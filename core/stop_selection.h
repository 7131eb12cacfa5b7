// The stop selection: five reel routines, reel 1 to reel 5, each drawing its stop (unless its
// WILD holds it) and adding its symbols to the line codes.
#pragma once

#include "core/machine_state.h"
#include "core/pay_table.h"
#include "core/random.h"

namespace kivra {

// Clears the line bookkeeping of the previous spin: scatter and wild cells, the scatter count,
// every line code and `wildonline`. Stops and hold flags survive.
void clearSpinBookkeeping(MachineState& st);

// One reel routine: draws the reel's stop (or keeps it when held) and records what it shows.
void runReel(MachineState& st, RandomSource& rng, int reel);

// Clears the bookkeeping and runs the five reel routines in order.
void selectStops(MachineState& st, RandomSource& rng);

}  // namespace kivra
