#include "features/free_spins.h"

#include <algorithm>

#include "core/pay_lines.h"

namespace kivra {

bool lineRunsThroughWild(const MachineState& st, int line) {
    const int run = st.matchlength[line];
    // Only a line that paid in the result being settled counts: run lengths left behind by a
    // result that was set aside must not multiply this one.
    if (run < 2 || run > 5 || st.winline[line] == 0) return false;
    const auto cells = cellsOf(line);
    if (st.wildcell[2] != 0 && cells[1] == st.wildcell[2]) return true;
    if (run >= 3 && st.wildcell[3] != 0 && cells[2] == st.wildcell[3]) return true;
    if (run >= 4 && st.wildcell[4] != 0 && cells[3] == st.wildcell[4]) return true;
    return false;
}

void freespinbusiness(MachineState& st, RandomSource& rng) {
    const MultiplierOdds& odds = multiplierOddsFor(drawWhole(rng, kMultiplierDraws));
    st.multiplier = static_cast<i16>(odds.multiplier);
    st.multiplierframe = static_cast<i16>(odds.firstBadgeFrame);
    const int lines = std::min<int>(st.linesplayed, kLineCount);
    for (int line = 1; line <= lines; ++line)
        if (lineRunsThroughWild(st, line)) return;
    st.multiplier = 1;
}

}  // namespace kivra
