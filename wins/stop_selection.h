// SPDX-License-Identifier: GPL-3.0-or-later
// The stop selection: five reel routines, reel 1 to reel 5, each drawing its stop (unless its
// WILD holds it) and adding its symbols to the line codes.
#pragma once

#include "core/random.h"
#include "wins/spin.h"

namespace kivra {

// Clears what the last result showed: scatter and wild cells, the scatter count, every line code
// and `wildonline`. Stops and holds stay.
void clearSpinBookkeeping(SpinResult& result);

// One reel routine: draws the reel's stop (or keeps it when held) and records what it shows.
void runReel(Reels& reels, SpinResult& result, RandomSource& rng, int reel);

// Clears the last result's bookkeeping and runs the five reel routines in order.
void selectStops(Reels& reels, SpinResult& result, RandomSource& rng);

}  // namespace kivra
