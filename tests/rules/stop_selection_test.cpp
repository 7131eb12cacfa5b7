// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "core/pay_table.h"
#include "support/scripted_random.h"
#include "wins/stop_selection.h"

namespace kivra {
namespace {

using test::ScriptedRandom;

// The reels as a spin leaves them and what they show.
struct Spin {
    Reels reels;
    SpinResult result;
};

int code(const Spin& st, Symbol s, int line) { return st.result.linecode[payingIndex(s)][line]; }

Spin spinAt(std::initializer_list<int> stops) {
    Spin st;
    ScriptedRandom rng;
    rng.pushStops(stops);
    selectStops(st.reels, st.result, rng);
    EXPECT_EQ(rng.remaining(), 0u);
    return st;
}

TEST(StopSelection, StopsOneOnEveryReel) {
    const Spin st = spinAt({1, 1, 1, 1, 1});
    // Bottom row K, K, Q, NEON, K: a run of two K, which only DICE would be paid for.
    EXPECT_EQ(code(st, Symbol::K, 3), 8 + 7 + 20);
    EXPECT_EQ(runLengthOfCode(code(st, Symbol::K, 3)), 2);
    // Middle row J, WILD, DICE, CASTLE, CHIPS: the WILD gives every symbol reel 2's weight.
    for (int s = 0; s < kPayingSymbolCount; ++s) EXPECT_GE(st.result.linecode[s][1], 7);
    EXPECT_EQ(code(st, Symbol::J, 1), 15);
    EXPECT_EQ(code(st, Symbol::Dice, 1), 13);
    EXPECT_EQ(code(st, Symbol::Castle, 1), 17);
    EXPECT_EQ(runLengthOfCode(17), 0);
    EXPECT_EQ(st.result.wildonline[1], 7);
    EXPECT_EQ(st.result.wildcell[2], 5);
    EXPECT_EQ(st.reels.holdpending[2], 1);
    EXPECT_EQ(st.result.scattercount, 0);
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(st.result.reeltop[r], -1875);
}

TEST(StopSelection, WildsOnReelsTwoToFourStandInForBothEnds) {
    // Middle row: K, WILD, WILD, WILD, Q.
    const Spin st = spinAt({2, 1, 10, 10, 3});
    EXPECT_EQ(code(st, Symbol::K, 1), 8 + 7 + 6 + 10);
    EXPECT_EQ(runLengthOfCode(code(st, Symbol::K, 1)), 4);
    EXPECT_EQ(code(st, Symbol::Q, 1), 7 + 6 + 10 + 20);
    EXPECT_EQ(runLengthOfCode(code(st, Symbol::Q, 1)), 0);
    EXPECT_EQ(st.result.wildonline[1], 10);  // the last of reels 2, 3, 4 whose WILD lies on the line
    EXPECT_EQ(st.result.wildcell[3], 8);
    EXPECT_EQ(st.result.wildcell[4], 11);
}

TEST(StopSelection, SymbolOnReelsOneTwoThreeAndFiveIsARunOfThree) {
    // Middle row J, J, J, DICE, J.
    const Spin st = spinAt({1, 5, 13, 1, 6});
    EXPECT_EQ(code(st, Symbol::J, 1), 41);
    EXPECT_EQ(runLengthOfCode(41), 3);
}

TEST(StopSelection, RunLengthOfEveryCode) {
    for (int c = 0; c <= 51; ++c) {
        int expected = 0;
        if (c == 15 || c == 25 || c == 35 || c == 45) expected = 2;
        if (c == 21 || c == 41) expected = 3;
        if (c == 31) expected = 4;
        if (c == 51) expected = 5;
        EXPECT_EQ(runLengthOfCode(c), expected) << c;
    }
}

TEST(StopSelection, ThreeScattersAcrossTheMiddle) {
    const Spin st = spinAt({11, 8, 5, 1, 1});
    EXPECT_EQ(st.result.scattercount, 3);
    EXPECT_EQ(st.result.scattercell[1], 2);
    EXPECT_EQ(st.result.scattercell[2], 5);
    EXPECT_EQ(st.result.scattercell[3], 8);
    EXPECT_EQ(st.result.scattercell[4], 0);
}

TEST(StopSelection, RestingTopsOfTheLastStop) {
    const Spin st = spinAt({22, 22, 22, 22, 22});
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(st.result.reeltop[r], -41250);
}

TEST(StopSelection, HeldReelKeepsItsStopAndRecordsItAgain) {
    Spin st = spinAt({2, 5, 10, 3, 3});  // reel 3's WILD in the middle row
    ASSERT_EQ(st.reels.holdpending[3], 1);
    const auto codesBefore = st.result.linecode;
    ScriptedRandom rng;
    rng.pushStops({2, 5, 3, 3});  // reel 3 takes no draw
    selectStops(st.reels, st.result, rng);
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_EQ(st.reels.held[3], 1);
    EXPECT_EQ(st.reels.currentstop[3], 10);
    EXPECT_EQ(st.reels.holdpending[3], 1);  // its WILD is showing again
    EXPECT_EQ(st.result.linecode, codesBefore);
}

TEST(StopSelection, ClearingEmptiesTheLastResultsBookkeeping) {
    Spin st = spinAt({1, 1, 1, 1, 1});
    clearSpinBookkeeping(st.result);
    EXPECT_EQ(st.result.wildcell[2], 0);
    EXPECT_EQ(st.result.wildonline[1], 0);
    for (const auto& codes : st.result.linecode)
        for (int line = 1; line <= 25; ++line) EXPECT_EQ(codes[line], 0);
}

// Wilson-Hilferty approximation of the chi-square quantile.
double chiSquareQuantile(int df, double z) {
    const double a = 2.0 / (9.0 * df);
    return df * std::pow(1 - a + z * std::sqrt(a), 3);
}

TEST(StopSelection, StopsAreUniformAndReelsIndependent) {
    Xoshiro256 rng(20261212);
    constexpr int kSpins = 22 * 22 * 60;
    std::array<std::array<int, 23>, 6> counts{};
    std::array<std::array<int, 23 * 23>, 5> pairs{};  // reel r with reel r + 1
    Reels reels;
    SpinResult result;
    for (int i = 0; i < kSpins; ++i) {
        selectStops(reels, result, rng);
        reels.holdpending.fill(0);  // no holds outside the feature
        for (int r = 1; r <= 5; ++r) ++counts[r][reels.currentstop[r]];
        for (int r = 1; r <= 4; ++r) ++pairs[r][reels.currentstop[r] * 23 + reels.currentstop[r + 1]];
    }
    const double z99 = 2.3263;
    for (int r = 1; r <= 5; ++r) {
        double chi = 0;
        const double expected = kSpins / 22.0;
        for (int s = 1; s <= 22; ++s) chi += std::pow(counts[r][s] - expected, 2) / expected;
        EXPECT_LT(chi, chiSquareQuantile(21, z99)) << "reel " << r;
    }
    for (int r = 1; r <= 4; ++r) {
        double chi = 0;
        const double expected = kSpins / 484.0;
        for (int a = 1; a <= 22; ++a)
            for (int b = 1; b <= 22; ++b) chi += std::pow(pairs[r][a * 23 + b] - expected, 2) / expected;
        EXPECT_LT(chi, chiSquareQuantile(483, z99)) << "reels " << r << " and " << r + 1;
    }
}

}  // namespace
}  // namespace kivra
