// SPDX-License-Identifier: GPL-3.0-or-later
// What the game pays: line pays by symbol and run length, and scatter pays.
#pragma once

#include <array>

#include "core/symbols.h"

namespace kivra {

// Pay of a paying symbol for a run of 2 to 5 from reel 1, in coins per coin bet on the line;
// 0 when that run pays nothing.
int linePay(Symbol s, int run);

// Scatter pay for a number of SCATTERs showing, in multiples of the stake.
int scatterPay(int scatters);

// Run length of a paying symbol from its line code (2 to 5), or 0 when the code is no run. The
// code is the sum of the weights of the reels carrying the symbol (or a WILD) on the line.
int runLengthOfCode(int code);

}  // namespace kivra
