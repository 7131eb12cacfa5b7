// SPDX-License-Identifier: GPL-3.0-or-later
// The counting of spins: checked by hand on a tiny machine, against the rules library spin by
// spin, and two counting methods against each other.
#include <gtest/gtest.h>

#include <cmath>

#include "core/random.h"
#include "library_spin.h"
#include "par/exact.h"
#include "par/game_choices.h"
#include "tiny_machine.h"

namespace kivra::par {
namespace {

const SpinCounter& gameCounter() {
    static const SpinCounter counter(Machine::game());
    return counter;
}

TEST(TinyMachine, CountsMatchTheHandCount) {
    const SpinCounter counter(test::tinyMachine());
    const BaseCounts c = countBaseGame(counter, 1);
    EXPECT_EQ(c.combinations, 32u);
    EXPECT_EQ(c.winning, static_cast<std::uint64_t>(test::kTinyWinning));
    EXPECT_EQ(c.triggers, static_cast<std::uint64_t>(test::kTinyTriggers));
    EXPECT_EQ(static_cast<std::uint64_t>(c.winSum), static_cast<std::uint64_t>(test::kTinyWinSum));
    EXPECT_EQ(static_cast<std::uint64_t>(c.winSquares), static_cast<std::uint64_t>(test::kTinyWinSquares));
}

TEST(TinyMachine, PayoutModeReweighsWinningResults) {
    const SpinCounter counter(test::tinyMachine());
    const BaseCounts c = countBaseGame(counter, 1);
    // Mode M: each of the 10 losing combinations weighs M, each of the 22 winning ones 1.
    for (int mode : {1, 3, 4}) {
        const double total = 10.0 * mode + 22.0;
        const double rtp = 152.0 / total;
        const ExactFigures f = exactFigures(c, mode);
        EXPECT_DOUBLE_EQ(f.rtp, rtp) << mode;
        EXPECT_DOUBLE_EQ(f.hitFrequency, 22.0 / total) << mode;
        EXPECT_DOUBLE_EQ(f.featureFrequency, 4.0 / total) << mode;
        EXPECT_NEAR(f.sd, std::sqrt(1972.0 / total - rtp * rtp), 1e-12) << mode;
    }
    // Mode 1 by hand: mean 152/32 = 4.75, mean square 1972/32 = 61.625, SD exactly 6.25.
    EXPECT_DOUBLE_EQ(exactFigures(c, 1).sd, 6.25);
}

TEST(TinyMachine, GroupsCoverEveryCombinationOnce) {
    const SpinCounter counter(test::tinyMachine());
    for (bool span : {false, true}) {
        std::uint64_t total = 0, wildRuns = 0;
        counter.forEach(1, kEveryStop, span, [&](const SpinGroup& g) {
            total += g.count;
            if (g.wildInRun) wildRuns += g.count;
        });
        EXPECT_EQ(total, 32u);
        // The line pays through reel 2's WILD when reels 1 and 3 show K and reel 2 its WILD.
        EXPECT_EQ(wildRuns, 4u);
    }
}

TEST(MachineChecks, RejectsWhatCannotBeCounted) {
    struct Case {
        const char* what;
        void (*spoil)(Machine&);
    };
    const Case cases[] = {
        {"empty reel", [](Machine& m) { m.reels[2].clear(); }},
        {"WILD on reel 1", [](Machine& m) { m.reels[0][0][1] = Symbol::Wild; }},
        {"no lines", [](Machine& m) { m.lines.clear(); }},
        {"row out of range", [](Machine& m) { m.lines[0][3] = 3; }},
        {"negative pay", [](Machine& m) { m.linePays[0][3] = -1; }},
    };
    EXPECT_NO_THROW(Machine::game().validate());
    for (const Case& c : cases) {
        Machine m = Machine::game();
        c.spoil(m);
        EXPECT_THROW(m.validate(), std::invalid_argument) << c.what;
        EXPECT_THROW(SpinCounter{m}, std::invalid_argument) << c.what;
    }
}

TEST(MachineChecks, RejectsStopsAndLinesOutOfRange) {
    const SpinCounter& counter = gameCounter();
    EXPECT_THROW(counter.settle(25, {0, 0, 22, 0, 0}), std::invalid_argument);
    EXPECT_THROW(counter.settle(25, {0, -1, 0, 0, 0}), std::invalid_argument);
    EXPECT_THROW(counter.settle(0, {0, 0, 0, 0, 0}), std::invalid_argument);
    EXPECT_THROW(countBaseGame(counter, 26), std::invalid_argument);
    EXPECT_NO_THROW(counter.settle(25, {21, 21, 21, 21, 21}));
}

// Random stops and lines settled both ways: the pays, the SCATTERs, whether the multiplier
// would count, and which reels a WILD holds next.
TEST(GameCounting, SettlesLikeTheRulesLibrary) {
    const SpinCounter& counter = gameCounter();
    Xoshiro256 rng(2024);
    int wins = 0, wildRuns = 0, holds = 0;
    for (int i = 0; i < 40000; ++i) {
        std::array<int, kReelCount> stops;
        for (int& s : stops) s = static_cast<int>(rng.below(22));
        const int lines = kLineChoices[rng.below(kLineChoices.size())];
        const SpinGroup g = counter.settle(lines, stops);
        const test::LibrarySpin lib = test::librarySpin(lines, stops);
        ASSERT_EQ(g.win, lib.win) << "stops " << stops[0] << " " << stops[1] << " " << stops[2] << " " << stops[3]
                                  << " " << stops[4] << ", lines " << lines;
        ASSERT_EQ(g.scatters, lib.scatters);
        ASSERT_EQ(g.wildInRun, lib.wildInRun);
        for (int r = 2; r <= 4; ++r) ASSERT_EQ(counter.facts(r - 1, stops[r - 1]).wild, lib.heldNext[r] >= 0);
        wins += g.win > 0;
        wildRuns += g.wildInRun;
        holds += lib.heldNext[2] >= 0 || lib.heldNext[3] >= 0 || lib.heldNext[4] >= 0;
    }
    // The sample reaches the cases that matter.
    EXPECT_GT(wins, 4000);
    EXPECT_GT(wildRuns, 200);
    EXPECT_GT(holds, 4000);
}

// Every lines choice settled in one walk: each choice's win and multiplier condition are those of
// settling that many lines alone.
TEST(GameCounting, EveryLinesChoiceInOneWalk) {
    const SpinCounter& counter = gameCounter();
    const LineCuts cuts = LineCuts::of(kLineChoices);
    Xoshiro256 rng(7);
    int wildRunsThatDiffer = 0;
    for (int i = 0; i < 20000; ++i) {
        StopChoice stops;
        for (int& s : stops) s = static_cast<int>(rng.below(22));
        int groups = 0;
        counter.forEach(cuts, stops, false, [&](const SpinGroup& g) {
            ++groups;
            for (int c = 0; c < cuts.count; ++c) {
                const SpinGroup alone = counter.settle(kLineChoices[c], {stops[0], stops[1], stops[2], stops[3], stops[4]});
                ASSERT_EQ(g.cutWin[c], alone.win) << kLineChoices[c] << " lines";
                ASSERT_EQ(g.wildInRunOn(c), alone.wildInRun) << kLineChoices[c] << " lines";
            }
            EXPECT_EQ(g.win, g.cutWin[cuts.count - 1]);
            wildRunsThatDiffer += g.wildInRunOn(0) != g.wildInRunOn(cuts.count - 1);
        });
        ASSERT_EQ(groups, 1);
    }
    EXPECT_GT(wildRunsThatDiffer, 20);  // the sample has WILDs that only a later line runs through
    for (const LineCuts& bad : {LineCuts{2, {5, 5}}, LineCuts{2, {10, 5}}, LineCuts{1, {0}}, LineCuts{1, {26}}, LineCuts{}})
        EXPECT_THROW(counter.forEach(bad, kEveryStop, true, [](const SpinGroup&) {}), std::invalid_argument);
}

// The grouped counting (reels 4 and 5 taken together by their SCATTERs once no line can grow)
// against the rules library on every combination with reel 1 on a given stop.
TEST(GameCounting, GroupedCountingMatchesTheLibraryOnEveryCombination) {
    const SpinCounter& counter = gameCounter();
    for (int stop1 : {0, 9}) {
        for (int lines : {5, 25}) {
            StopChoice choice = kEveryStop;
            choice[0] = stop1;
            std::uint64_t n = 0, winning = 0, triggers = 0;
            unsigned __int128 sum = 0, squares = 0;
            counter.forEach(lines, choice, true, [&](const SpinGroup& g) {
                n += g.count;
                if (g.win > 0) winning += g.count;
                if (g.scatters >= 3) triggers += g.count;
                sum += static_cast<unsigned __int128>(g.win) * g.count;
                squares += static_cast<unsigned __int128>(g.win * g.win) * g.count;
            });
            std::uint64_t libN = 0, libWinning = 0, libTriggers = 0;
            unsigned __int128 libSum = 0, libSquares = 0;
            std::array<int, kReelCount> stops{stop1, 0, 0, 0, 0};
            for (stops[1] = 0; stops[1] < 22; ++stops[1])
                for (stops[2] = 0; stops[2] < 22; ++stops[2])
                    for (stops[3] = 0; stops[3] < 22; ++stops[3])
                        for (stops[4] = 0; stops[4] < 22; ++stops[4]) {
                            const test::LibrarySpin lib = test::librarySpin(lines, stops);
                            ++libN;
                            libWinning += lib.win > 0;
                            libTriggers += lib.scatters >= 3;
                            libSum += static_cast<unsigned __int128>(lib.win);
                            libSquares += static_cast<unsigned __int128>(lib.win) * lib.win;
                        }
            EXPECT_EQ(n, libN);
            EXPECT_EQ(winning, libWinning) << stop1 << " " << lines;
            EXPECT_EQ(triggers, libTriggers);
            EXPECT_TRUE(sum == libSum) << stop1 << " " << lines;
            EXPECT_TRUE(squares == libSquares) << stop1 << " " << lines;
        }
    }
}

// The symbols' shares are counted line by line from the reels' symbol counts; their total must be
// what the full counting finds.
TEST(GameCounting, SymbolSharesAddUpToTheReturn) {
    for (int lines : kLineChoices) {
        const auto sums = symbolPaySums(gameCounter().machine(), lines);
        unsigned __int128 total = 0;
        for (auto s : sums) total += s;
        EXPECT_TRUE(total == countBaseGame(gameCounter(), lines).winSum) << lines;
        EXPECT_TRUE(sums[static_cast<int>(Symbol::Wild)] == 0);
        for (int i = 0; i < kPayingSymbolCount; ++i) EXPECT_TRUE(sums[static_cast<int>(payingSymbol(i))] > 0);
    }
    const auto tiny = symbolPaySums(test::tinyMachine(), 1);
    EXPECT_TRUE(tiny[static_cast<int>(Symbol::K)] == 8 * 15);
    // SCATTER pays: 2 + 2 combinations with two while reel 1 shows K, 8 with two and 4 with three
    // while it shows its SCATTER.
    EXPECT_TRUE(tiny[static_cast<int>(Symbol::Scatter)] == 2 * 1 + 2 * 1 + 8 * 1 + 4 * 5);
}

// Facts of the game that follow from the strips alone.
TEST(GameExact, FiguresThatFollowFromTheStrips) {
    const auto table = exactTable(gameCounter());
    ASSERT_EQ(table.size(), 15u);
    // Every reel shows its one SCATTER on 3 of its 22 stops; without a redraw (mode 1) the
    // feature comes with three or more of five.
    const double p = 3.0 / 22, q = 1 - p;
    const double threeOrMore = 10 * std::pow(p, 3) * q * q + 5 * std::pow(p, 4) * q + std::pow(p, 5);
    for (const ExactFigures& f : table) {
        if (f.mode == 1) {
            EXPECT_NEAR(f.featureFrequency, threeOrMore, 1e-15);
        }
        EXPECT_GT(f.rtp, 0);
        EXPECT_GT(f.sd, 0);
    }
    // The order: modes 4, 3, 1, lines varying fastest; a stricter mode keeps less.
    for (std::size_t m = 0; m < 3; ++m)
        for (std::size_t l = 0; l < 5; ++l) {
            const ExactFigures& f = table[m * 5 + l];
            EXPECT_EQ(f.mode, kModes[m]);
            EXPECT_EQ(f.lines, kLineChoices[l]);
            if (m > 0) {
                EXPECT_GT(f.rtp, table[(m - 1) * 5 + l].rtp);
                EXPECT_GT(f.hitFrequency, table[(m - 1) * 5 + l].hitFrequency);
            }
        }
}

}  // namespace
}  // namespace kivra::par
