// The free-spin feature's rules: the multiplier step and the counting of spins.
#pragma once

#include "core/machine_state.h"
#include "core/random.h"

namespace kivra {

// Draws the multiplier of a free spin (x2, x3, x5 or x10, with the badge frame to start from) and
// keeps it only when a line that paid in this result runs through a WILD within its paying run;
// otherwise the multiplier is 1.
void freespinbusiness(MachineState& st, RandomSource& rng);

// Whether a paying line runs through a WILD within its run, in the result in `st`.
bool lineRunsThroughWild(const MachineState& st, int line);

}  // namespace kivra
