// SPDX-License-Identifier: GPL-3.0-or-later
// A machine small enough to count by hand: two stops a reel, one line through the middle row.
//
//   middle row   reel 1    reel 2   reel 3   reel 4    reel 5
//   stop 0       K         K        K        SCATTER   K
//   stop 1       SCATTER   WILD     Q        Q         SCATTER
//
// Top and bottom rows show CARDS, which the line never looks at. K pays 15 for three; nothing
// longer can happen (reel 4 never shows K or WILD). SCATTERs pay 1, 5, 10, 20 times the stake for
// 2, 3, 4, 5. Reel 2's stop 1 is the only WILD, so there are two hold states.
#pragma once

#include "core/symbols.h"
#include "par/machine.h"

namespace kivra::par::test {

inline Machine tinyMachine() {
    constexpr Symbol C = Symbol::Cards, K = Symbol::K, Q = Symbol::Q, S = Symbol::Scatter, W = Symbol::Wild;
    Machine m = Machine::game();  // the game's pay table
    m.reels = {{
        {Window{C, K, C}, Window{C, S, C}},
        {Window{C, K, C}, Window{C, W, C}},
        {Window{C, K, C}, Window{C, Q, C}},
        {Window{C, S, C}, Window{C, Q, C}},
        {Window{C, K, C}, Window{C, S, C}},
    }};
    m.lines = {{1, 1, 1, 1, 1}};
    return m;
}

// Its 32 combinations, counted by hand. Reel 1 on K and reel 3 on K: the line pays 15 (8
// combinations; reels 4 and 5 add a SCATTER pay of 1 in 2 of them). Reel 1 on K, reel 3 on Q: only
// SCATTERs, 2 of 8 pay 1. Reel 1 on SCATTER: 1 + reel 4's + reel 5's SCATTERs, so 4 combinations
// show 1 (lose), 8 show 2 (pay 1) and 4 show 3 (pay 5, the feature).
//   wins: 6 x 15, 2 x 16, 2 x 1, 8 x 1, 4 x 5   losses: 10
inline constexpr int kTinyCombinations = 32;
inline constexpr int kTinyWinning = 22;
inline constexpr int kTinyTriggers = 4;
inline constexpr int kTinyWinSum = 6 * 15 + 2 * 16 + 2 * 1 + 8 * 1 + 4 * 5;                 // 152
inline constexpr int kTinyWinSquares = 6 * 225 + 2 * 256 + 2 * 1 + 8 * 1 + 4 * 25;          // 1972

}  // namespace kivra::par::test
