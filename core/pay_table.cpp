// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pay_table.h"

namespace kivra {

// The pay is kPays[symbol][run - 2]: SIGN with a run of 5 reads column 3, which is 1500. Only DICE
// pays for a run of 2.
int linePay(Symbol s, int run) {
    if (run < 2 || run > 5) return 0;
    // Pays for runs of 2, 3, 4 and 5.
    static constexpr std::array<std::array<int, 4>, kPayingSymbolCount> kPays = {{
        {0, 300, 600, 1500},  // SIGN
        {0, 100, 250, 800},   // BUILDING
        {0, 100, 250, 800},   // CASTLE
        {0, 50, 75, 150},     // CHIPS
        {0, 20, 40, 125},     // CARDS
        {0, 20, 50, 150},     // NEON
        {0, 15, 50, 175},     // K
        {0, 10, 20, 100},     // Q
        {0, 5, 20, 100},      // J
        {2, 10, 20, 100},     // DICE
    }};
    // WILD and SCATTER have no row, and payingIndex would give them -2 and -1, so they return 0
    // before the table is read.
    if (!isPaying(s)) return 0;
    return kPays[payingIndex(s)][run - 2];
}

int scatterPay(int scatters) {
    switch (scatters) {
        case 2: return 1;
        case 3: return 5;
        case 4: return 10;
        case 5: return 20;
        default: return 0;
    }
}

// Codes are sums of the reel weights 8, 7, 6, 10 and 20. The codes 15, 25, 35 and 45 all hold
// reels 1 and 2 but not reel 3 (for example 25 = 8 + 7 + 10), so the run stops at 2.
int runLengthOfCode(int code) {
    switch (code) {
        case 15: case 25: case 35: case 45: return 2;
        case 21: case 41: return 3;
        case 31: return 4;
        case 51: return 5;
        default: return 0;
    }
}

}  // namespace kivra
