// SPDX-License-Identifier: GPL-3.0-or-later
// The free-spin feature's rules: the multiplier step and the counting of spins.
#pragma once

#include <array>

#include "core/game_types.h"
#include "core/random.h"
#include "features/feature_rules.h"
#include "wins/spin.h"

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
void freespinbusiness(SpinResult& result, const Bet& bet, RandomSource& rng);

// Whether a paying line runs through a WILD within its run, in `result`.
bool lineRunsThroughWild(const SpinResult& result, int line);

// A free spin: the stops drawn (a held reel keeps its own) and paid times the spin's multiplier,
// with no stake and no game booked; its win counts to the feature total unless it brings the dice
// again (then the entry counts it). The payout mode may set a winning result aside and draw
// again, unless a reel is held.
SpinResult drawAndSettleFreeSpin(Reels& reels, const Bet& bet, PlayerRecord& record, Feature& feature,
                                 RandomSource& rng);

}  // namespace kivra
