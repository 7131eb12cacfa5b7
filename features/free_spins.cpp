// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/free_spins.h"

#include <algorithm>

#include "core/money.h"
#include "core/pay_lines.h"
#include "wins/settlement.h"
#include "wins/stop_selection.h"

namespace kivra {

// Cells are listed from reel 1 at index 0, so cells[1] is reel 2's cell; a wild on reel 3 needs a
// run of 3 or more, on reel 4 a run of 4 or more. A wild cell of 0 is no wild on that reel.
bool lineRunsThroughWild(const SpinResult& result, int line) {
    const int run = result.matchlength[line];
    // Only a line that paid in the result being settled counts: run lengths left behind by a
    // result that was set aside must not multiply this one.
    if (run < 2 || run > 5 || result.winline[line] == 0) return false;
    const auto cells = cellsOf(line);
    if (result.wildcell[2] != 0 && cells[1] == result.wildcell[2]) return true;
    if (run >= 3 && result.wildcell[3] != 0 && cells[2] == result.wildcell[3]) return true;
    if (run >= 4 && result.wildcell[4] != 0 && cells[3] == result.wildcell[4]) return true;
    return false;
}

void freespinbusiness(SpinResult& result, const Bet& bet, RandomSource& rng) {
    // The draw is always made, even when the multiplier ends up as 1, so the random sequence does
    // not depend on the lines.
    const MultiplierOdds& odds = multiplierOddsFor(drawWhole(rng, kMultiplierDraws));
    result.multiplier = static_cast<i16>(odds.multiplier);
    result.firstBadgeFrame = static_cast<i16>(odds.firstBadgeFrame);
    // Lines beyond kLineCount are not checked.
    const int lines = std::min<int>(bet.linesplayed, kLineCount);
    for (int line = 1; line <= lines; ++line)
        if (lineRunsThroughWild(result, line)) return;
    result.multiplier = 1;
}

namespace {

// The multiplier, the feature total and the payout draw. Returns true when the result stands.
bool settleFreeSpin(SpinResult& result, Reels& reels, const Bet& bet, PlayerRecord& record, Feature& feature,
                    RandomSource& rng) {
    freespinbusiness(result, bet, rng);
    // When mul32 gives no value, the win stays as it was, unmultiplied.
    if (auto multiplied = mul32(result.spinwin, result.multiplier)) result.spinwin = *multiplied;
    const bool totalBooked = addChecked(record.total, result.spinwin);
    // A spin with three or more scatters is not booked into the feature total here, since
    // enterFeature adds it; the flags record which bookings took place so only those are undone.
    const bool featureBooked = result.scattercount < 3 && addChecked(feature.featurewin, result.spinwin);

    const int x = payoutDraw(rng, record.machinepay);
    // The result stands when the draw gives 1, when any reel is held, or when there is no win to
    // take back.
    if (x == 1 || reels.anyHeld() || result.spinwin <= 0) return true;

    reels.clearHolds();
    if (featureBooked) subChecked(feature.featurewin, result.spinwin);
    if (totalBooked) subChecked(record.total, result.spinwin);
    result.spinwin = 0;
    // The scatters are cleared too, so a voided spin cannot start or extend the feature.
    result.scattercount = 0;
    return false;
}

}  // namespace

SpinResult drawAndSettleFreeSpin(Reels& reels, const Bet& bet, PlayerRecord& record, Feature& feature,
                                 RandomSource& rng) {
    SpinResult result;
    // Stops are drawn again until the settlement lets a result stand; the same result object is
    // reused for each draw, and voided counts the draws set aside.
    for (;;) {
        selectStops(reels, result, rng);
        payResult(result, bet);
        if (settleFreeSpin(result, reels, bet, record, feature, rng)) return result;
        ++result.voided;
    }
}

}  // namespace kivra
