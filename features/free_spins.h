// The free-spin feature's rules: the multiplier step and the counting of spins.
#pragma once

#include <array>

#include "core/machine_state.h"
#include "core/random.h"

namespace kivra {

// The odds of a free spin's multiplier: a whole number r from 1 to kMultiplierDraws is drawn and
// the first row whose `upTo` reaches it gives the multiplier and the badge frame its animation
// starts from (x10, x5, x3 and x2 with chances 1, 4, 9 and 11 in 25).
struct MultiplierOdds {
    int upTo;
    int multiplier;
    int firstBadgeFrame;
};
inline constexpr int kMultiplierDraws = 25;
inline constexpr std::array<MultiplierOdds, 4> kMultiplierOdds = {{{1, 10, 23}, {5, 5, 31}, {14, 3, 27}, {25, 2, 23}}};

// The row of the odds for a draw r (1..kMultiplierDraws).
constexpr const MultiplierOdds& multiplierOddsFor(int r) {
    for (const MultiplierOdds& row : kMultiplierOdds)
        if (r <= row.upTo) return row;
    return kMultiplierOdds.back();
}

// Draws the multiplier of a free spin (x2, x3, x5 or x10, with the badge frame to start from) and
// keeps it only when a line that paid in this result runs through a WILD within its paying run;
// otherwise the multiplier is 1.
void freespinbusiness(MachineState& st, RandomSource& rng);

// Whether a paying line runs through a WILD within its run, in the result in `st`.
bool lineRunsThroughWild(const MachineState& st, int line);

}  // namespace kivra
