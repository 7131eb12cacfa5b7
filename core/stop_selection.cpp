/*
 * Turns one spin into MachineState bookkeeping. selectStops clears the previous spin's records,
 * then runs reels 1 to 5 in order. Each reel keeps its stop when reels 2 to 4 have a hold pending,
 * or draws a new one. It then adds its weight to the line codes of every line through each row,
 * and records its SCATTER and WILD cells and its picture's top edge.
 */
#include "core/stop_selection.h"

#include "core/reel_strips.h"

namespace kivra {

void clearSpinBookkeeping(MachineState& st) {
    st.scattercell.fill(0);
    st.wildcell.fill(0);
    st.scattercount = 0;
    for (auto& codes : st.linecode) codes.fill(0);
    st.wildonline.fill(0);
}

void runReel(MachineState& st, RandomSource& rng, int reel) {
    const bool canHold = reel >= 2 && reel <= 4;
    if (canHold && st.holdpending[reel] > 0) {
        st.held[reel] = 1;  // keeps the stop it has, without a draw
    } else {
        st.currentstop[reel] = static_cast<i16>(stopFromDraw(rng.draw()));
    }
    const int stop = st.currentstop[reel];
    const i16 weight = static_cast<i16>(reelWeight(reel));

    for (Row row : {Row::Top, Row::Middle, Row::Bottom}) {
        // Stop 0 (before any spin) cannot reach here: every routine draws or holds a drawn stop.
        const Symbol symbol = symbolAtStop(reel, stop, row);
        if (symbol == Symbol::Scatter) {
            st.scattercount = static_cast<i16>(st.scattercount + 1);
            st.scattercell[reel] = static_cast<i16>(cellNumber(reel, row));
            continue;
        }
        for (int line : linesThrough(reel, row)) {
            if (symbol == Symbol::Wild) {
                // A WILD adds its weight to all ten codes of the line. SIGN on reel 1 (8), WILD on
                // reel 2 (7) and SIGN on reel 3 (6) make SIGN's code 21, a run of 3.
                for (auto& codes : st.linecode) codes[line] = static_cast<i16>(codes[line] + weight);
                st.wildonline[line] = weight;
            } else {
                auto& code = st.linecode[payingIndex(symbol)][line];
                code = static_cast<i16>(code + weight);
            }
        }
        if (symbol == Symbol::Wild) {
            st.wildcell[reel] = static_cast<i16>(cellNumber(reel, row));
            // A WILD in any row sets holdpending. The next runReel call for this reel reads it and
            // keeps the stop without a draw.
            st.holdpending[reel] = 1;
        }
    }
    st.reeltop[reel] = reelTopForStop(stop);
}

void selectStops(MachineState& st, RandomSource& rng) {
    clearSpinBookkeeping(st);
    for (int reel = 1; reel <= kReelCount; ++reel) runReel(st, rng, reel);
}

}  // namespace kivra
