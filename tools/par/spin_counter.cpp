// SPDX-License-Identifier: GPL-3.0-or-later
#include "par/spin_counter.h"

namespace kivra::par {

// Builds the facts the counting reads for every stop of every reel: each row's symbol and the
// stop's SCATTER count. Rows are scanned top first, so when a stop shows several WILDs, wildRow
// ends on the lowest of them.
SpinCounter::SpinCounter(const Machine& machine) : machine_(machine) {
    machine_.validate();
    for (int r = 0; r < kReelCount; ++r) {
        for (const Window& w : machine_.reels[r]) {
            StopFacts f;
            for (int row = 0; row < kRows; ++row) {
                f.symbol[row] = static_cast<std::uint8_t>(w[row]);
                if (w[row] == Symbol::Scatter) ++f.scatters;
                // Only reels 2 to 4 hold and multiply; a WILD on reel 5 still stands in on a line.
                if (w[row] == Symbol::Wild && r >= 1 && r <= 3) {
                    f.wild = true;
                    f.wildRow = static_cast<std::int8_t>(row);
                }
            }
            facts_[r].push_back(f);
        }
    }
    // pays_ is indexed by Symbol value, then by run length; only paying symbols are filled, so
    // every other symbol pays zero for any run.
    for (int i = 0; i < kPayingSymbolCount; ++i)
        pays_[static_cast<int>(payingSymbol(i))] = machine_.linePays[i];
}

SpinGroup SpinCounter::settle(int lines, const std::array<int, kReelCount>& stops) const {
    StopChoice choice;
    // A negative stop becomes -2 rather than kAnyStop (-1), so forEach's range check throws
    // instead of spanning that reel.
    for (int r = 0; r < kReelCount; ++r) choice[r] = stops[r] < 0 ? -2 : stops[r];  // never "any stop"
    SpinGroup out;
    // With one stop per reel and no spanning of reel 4, exactly one group is visited. When no line
    // reaches reel 5, that group marks reel 5 as spanned, which is why the stops are copied back
    // below.
    forEach(lines, choice, false, [&](const SpinGroup& g) { out = g; });
    out.stops = stops;
    return out;
}

}  // namespace kivra::par
