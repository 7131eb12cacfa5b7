// SPDX-License-Identifier: GPL-3.0-or-later
// Exact figures of the game by counting every stop combination: the paid base game alone, and the
// whole game with the free-spin feature. The payout mode reshapes the counts: a losing result
// keeps weight 1, a winning one 1 / mode, and the weights are normalised.
//
// The whole game: every hold state's spins are counted once, for every lines choice in the same
// walk. The free spins are a Markov chain over the hold states (feature_chain.h): a spin from
// nothing held takes the redraw, a spin with a held reel stands as it falls, and the multiplier
// counts at its mean (the game's odds) on a result whose paying line runs through a WILD. The paid
// games form a second chain: a feature that ends with a reel held leaves it held for the next paid
// spin, which stands or is set aside as any paid spin (set aside, it is drawn afresh). The figures
// per paid game are that chain's long-run means.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "par/feature_chain.h"
#include "par/game_choices.h"
#include "par/hold_states.h"
#include "par/spin_counter.h"
#include "par/win_bins.h"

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
    // The paid spin drawn afresh (nothing held), the feature's value left out.
    double rtp = 0;               // return to player, a fraction of the stake
    double hitFrequency = 0;      // chance that a paid game's result pays
    double featureFrequency = 0;  // chance that it brings the feature
    double sd = 0;                // standard deviation of the return per game, in stakes

    // The whole game, per paid game (filled in by the whole-game counting only).
    bool whole = false;
    double wholeRtp = 0;               // baseRtp + featureRtp
    double baseRtp = 0;                // the paid spins' pays, reels held after a feature included
    double featureRtp = 0;             // the free spins' pays
    double holdEffect = 0;             // baseRtp - rtp: what the reels held after a feature add to the paid spins
    double holdEffectWhole = 0;        // wholeRtp - (rtp + featureFrequency x featureWin): what carrying the
                                       // holds does to the whole game, the SCATTER chances they take away included
    double wholeFeatureFrequency = 0;  // features per paid game, reels held after a feature included
    double freeSpinsPerFeature = 0;    // expected free spins of a feature, retriggers included
    double featureWin = 0;             // expected pays of a feature's free spins, in stakes
    double retriggerProbability = 0;   // chance that a feature retriggers at least once
    double heldAfterFeature = 0;       // chance that a feature leaves a reel held
    double unfinished = 0;             // the chance the feature's chain solution leaves out
};

ExactFigures exactFigures(const BaseCounts& counts, int mode);

// Sums over every spin from one hold state on one lines choice, split by whether the result pays
// ([0] losing, [1] winning); wins in coins per coin per line, before any multiplier.
struct StateCounts {
    std::array<std::uint64_t, 2> combinations{};
    std::array<std::uint64_t, 2> triggers{};  // three or more SCATTERs
    unsigned __int128 winSum = 0;
    unsigned __int128 wildWinSum = 0;  // the part of winSum whose result pays a line through a WILD
    unsigned __int128 winSquares = 0;
    // [pays][trigger][state]: combinations that leave the next spin in that hold state.
    std::array<std::array<std::vector<std::uint64_t>, 2>, 2> next;
};

// Every hold state's spins, counted in one walk per state for every lines choice (by default the
// game's: 1, 5, 10, 15 and 25).
class SpinCounts {
public:
    explicit SpinCounts(const SpinCounter& counter, const LineCuts& choices = LineCuts::of(kLineChoices));
    const HoldStates& holds() const { return holds_; }
    int choices() const { return cuts_.count; }
    int lines(int choice) const { return cuts_.lines[choice]; }
    const StateCounts& at(int state, int choice) const { return counts_[state][choice]; }
    BaseCounts base(int choice) const;  // the paid spin drawn afresh: state 0's counts

private:
    HoldStates holds_;
    LineCuts cuts_;
    std::vector<std::vector<StateCounts>> counts_;  // [state][choice]
};

// The free spins of one mode and lines choice as a chain over the hold states.
FeatureChain featureChain(const SpinCounts& counts, int mode, int choice);

// Every figure of one mode and lines choice. Throws std::domain_error for a machine whose
// feature would not end (see feature_chain.h).
ExactFigures wholeGameFigures(const SpinCounts& counts, int mode, int choice);

// The chance that a paid spin drawn afresh (the redraw included) stands without bringing the
// feature and pays a win in each bin of win_bins.h, on `lines` lines.
std::array<double, kWinBins> paidSpinWinChances(const SpinCounter& counter, int mode, int lines);

// Every mode (4, 3, 1) with every lines choice, lines varying fastest: the whole game.
std::vector<ExactFigures> exactTable(const SpinCounter& counter);

// Each paying symbol's and the SCATTER's part of the base game's pays on `lines` lines: the sum of
// their pays over all combinations, in coins per coin per line. Indexed by Symbol value (WILD
// stays 0). Counted line by line from the reels' symbol counts, apart from the full counting.
std::array<unsigned __int128, kSymbolCount> symbolPaySums(const Machine& machine, int lines);

}  // namespace kivra::par
