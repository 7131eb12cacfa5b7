// SPDX-License-Identifier: GPL-3.0-or-later
// The game's rules in table form, as the PAR tools read them: what every stop of every reel shows,
// the rows of the pay lines, and the pays. Built from the rules library for the real game; tests
// build small machines of their own to check the counting by hand.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/pay_lines.h"
#include "core/symbols.h"

namespace kivra::par {

constexpr int kRows = 3;
constexpr int kMaxScatterCount = 3 * kReelCount;

// What a stop shows: top, middle and bottom cell.
using Window = std::array<Symbol, kRows>;

struct Machine {
    // reels[reel - 1][stop - 1]
    std::array<std::vector<Window>, kReelCount> reels;
    // lines[line - 1][reel - 1]: the row (0 top, 1 middle, 2 bottom) a line takes on a reel.
    std::vector<std::array<std::uint8_t, kReelCount>> lines;
    // linePays[paying index][run]: coins per coin bet on the line for a run of 0..5 from reel 1.
    std::array<std::array<int, kReelCount + 1>, kPayingSymbolCount> linePays{};
    // scatterPays[count]: multiples of the stake for that many SCATTERs showing.
    std::array<int, kMaxScatterCount + 1> scatterPays{};

    // The real game, read from the rules library.
    static Machine game();

    // Throws std::invalid_argument when the tools cannot count this machine: a reel without stops,
    // no line, a row out of range, a WILD on reel 1 (the line count assumes reel 1 names the
    // symbol), negative pays, or so many stops that counts could overflow.
    void validate() const;

    // Number of equally likely stop combinations of one spin.
    std::uint64_t combinations() const;
    int lineCount() const { return static_cast<int>(lines.size()); }
};

}  // namespace kivra::par
