// SPDX-License-Identifier: GPL-3.0-or-later
#include "wins/stop_selection.h"

#include "core/reel_strips.h"

namespace kivra {

// reeltop, winline, matchlength and spinwin are left untouched.
void clearSpinBookkeeping(SpinResult& result) {
    result.scattercell.fill(0);
    result.wildcell.fill(0);
    result.scattercount = 0;
    for (auto& codes : result.linecode) codes.fill(0);
    result.wildonline.fill(0);
}

void runReel(Reels& reels, SpinResult& result, RandomSource& rng, int reel) {
    const bool canHold = reel >= 2 && reel <= 4;
    // A held reel skips its draw and consumes no random number, so later reels get the draws the
    // held one would have used.
    if (canHold && reels.holdpending[reel] > 0) {
        reels.held[reel] = 1;  // keeps the stop it has, without a draw
    } else {
        reels.currentstop[reel] = static_cast<i16>(stopFromDraw(rng.draw()));
    }
    const int stop = reels.currentstop[reel];
    // This reel's weight is added to the code of every line its symbols lie on.
    const i16 weight = static_cast<i16>(reelWeight(reel));

    for (Row row : {Row::Top, Row::Middle, Row::Bottom}) {
        // Stop 0 (before any spin) cannot reach here: every routine draws or holds a drawn stop.
        const Symbol symbol = symbolAtStop(reel, stop, row);
        // A SCATTER belongs to no line. If one reel shows two, the later row's cell overwrites the
        // earlier in scattercell.
        if (symbol == Symbol::Scatter) {
            result.scattercount = static_cast<i16>(result.scattercount + 1);
            result.scattercell[reel] = static_cast<i16>(cellNumber(reel, row));
            continue;
        }
        for (int line : linesThrough(reel, row)) {
            if (symbol == Symbol::Wild) {
                // A WILD adds its weight to every paying symbol's code on the line, so it counts
                // toward all of them. wildonline keeps the last WILD's weight.
                for (auto& codes : result.linecode) codes[line] = static_cast<i16>(codes[line] + weight);
                result.wildonline[line] = weight;
            } else {
                auto& code = result.linecode[payingIndex(symbol)][line];
                code = static_cast<i16>(code + weight);
            }
        }
        if (symbol == Symbol::Wild) {
            result.wildcell[reel] = static_cast<i16>(cellNumber(reel, row));
            // The reel is marked for a hold on the next spin.
            reels.holdpending[reel] = 1;
        }
    }
    result.reeltop[reel] = reelTopForStop(stop);
}

void selectStops(Reels& reels, SpinResult& result, RandomSource& rng) {
    clearSpinBookkeeping(result);
    // Reels run 1 to 5 in order, so random draws are consumed in reel order.
    for (int reel = 1; reel <= kReelCount; ++reel) runReel(reels, result, rng, reel);
}

}  // namespace kivra
