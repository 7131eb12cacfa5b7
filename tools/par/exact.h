// Exact figures of the paid base game (the free-spin feature's value left out), by counting every
// stop combination. The payout mode reshapes the counts: a losing result keeps weight 1, a winning
// one 1 / mode, and the weights are normalised.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "par/spin_counter.h"

namespace kivra::par {

// Sums over all combinations of one paid spin on `lines` lines, wins in coins per coin per line.
struct BaseCounts {
    int lines = 0;
    std::uint64_t combinations = 0;
    std::uint64_t winning = 0;   // combinations that pay anything
    std::uint64_t triggers = 0;  // combinations with three or more SCATTERs
    unsigned __int128 winSum = 0;
    unsigned __int128 winSquares = 0;
};

BaseCounts countBaseGame(const SpinCounter& counter, int lines);

struct ExactFigures {
    int mode = 0;
    int lines = 0;
    double rtp = 0;               // return to player, a fraction of the stake
    double hitFrequency = 0;      // chance that a paid game's result pays
    double featureFrequency = 0;  // chance that it brings the feature
    double sd = 0;                // standard deviation of the return per game, in stakes
};

ExactFigures exactFigures(const BaseCounts& counts, int mode);

// Every mode (4, 3, 1) with every lines choice, lines varying fastest.
std::vector<ExactFigures> exactTable(const SpinCounter& counter);

// Each paying symbol's and the SCATTER's part of the base game's pays on `lines` lines: the sum of
// their pays over all combinations, in coins per coin per line. Indexed by Symbol value (WILD
// stays 0). Counted line by line from the reels' symbol counts, apart from the full counting.
std::array<unsigned __int128, kSymbolCount> symbolPaySums(const Machine& machine, int lines);

}  // namespace kivra::par
