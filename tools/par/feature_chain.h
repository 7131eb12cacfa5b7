// SPDX-License-Identifier: GPL-3.0-or-later
// The free spins as a Markov chain, solved exactly.
//
// A free spin's pay, its SCATTERs and the reels it leaves held depend only on the hold state it
// starts from. The count of spins left falls by one on every spin and rises by the dice total U
// (6 to 36) on a spin with three or more SCATTERs (it is counted, and U + 1 spins are added); the
// feature is over when it reaches 0. So from n spins left the feature falls to n - 1 in a number
// of spins that depends on the hold state alone, and a retrigger from n means U + 1 such falls
// from n + U. With G[h][h'] the chance that a fall begun in state h ends with the next spin to
// come in state h',
//
//     G = N + sum over U of dice(U) R G^(U+1),
//
// N and R being a spin's chances of leading to h' without and with a retrigger. G is the least
// non-negative solution, reached from G = 0 by putting the right side in again and again: after k
// rounds it counts the falls whose retriggers nest at most k deep, and the chance left out,
// 1 - (G's row sums), only shrinks. The expected win a and spins c of one fall then solve the
// linear equations a = w + S a and c = 1 + S c, S = R sum over U of dice(U) (G^0 + ... + G^U);
// a feature begun with T spins in state 0 is T falls in a row.
#pragma once

#include <array>
#include <vector>

#include "par/hold_states.h"

namespace kivra::par {

struct FeatureChain {
    int states = 0;
    // [from * states + to]: the chance that a spin from `from` shows fewer than three SCATTERs and
    // leaves the next spin in `to` (plain), or three or more (retrigger).
    std::vector<double> plain, retrigger;
    std::vector<double> win;                        // a spin's expected win, by state
    std::array<double, kDiceTotalMax + 1> dice{};  // the chance of each dice total
    int start = 0;                                  // the state of the first free spin
};

struct FeatureSolution {
    double win = 0;    // expected total of the free spins' wins
    double spins = 0;  // expected number of free spins
    double retriggerProbability = 0;  // the chance of at least one retrigger
    std::vector<double> endState;     // the chance that the last free spin leaves each state
    // The chance of a feature that the solution leaves out (1 - the end states' sum): the falls
    // that G's rounds did not reach, and floating-point rounding.
    double unfinished = 0;
    int rounds = 0;
};

// The falls' matrix G of a chain, row-major, with the rounds it took and the chance left out.
// Throws std::domain_error when the feature would not end with certainty or its mean length is
// not finite (too many retriggers), std::invalid_argument for a malformed chain.
struct DescentMatrix {
    std::vector<double> g;
    double unfinished = 0;  // G's largest row shortfall: the chance of a fall left out
    int rounds = 0;
};
DescentMatrix descentMatrix(const FeatureChain& chain);

// The feature's figures from the start state. Throws as descentMatrix does.
FeatureSolution solveFeature(const FeatureChain& chain);

}  // namespace kivra::par
