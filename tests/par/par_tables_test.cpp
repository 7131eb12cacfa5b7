// SPDX-License-Identifier: GPL-3.0-or-later
// The tables the simulation draws from: the alias method itself, the hold states and their spins
// against the rules library, the redraw's weights, the dice and the multiplier.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "library_spin.h"
#include "par/exact.h"
#include "par/game_choices.h"
#include "par/simulate.h"
#include "tiny_machine.h"

namespace kivra::par {
namespace {

using Probabilities = std::map<std::tuple<std::uint32_t, int, int, int>, long double>;

// The chance of every outcome, read off the table's buckets.
template <class T>
std::map<T, long double> chances(const AliasTable<T>& table) {
    std::map<T, long double> p;
    const long double bucket = 1.0L / static_cast<long double>(table.size());
    for (const auto& e : table.entries()) {
        const long double own = static_cast<long double>(e.threshold) / 18446744073709551616.0L;
        p[e.own] += bucket * own;
        p[e.alias] += bucket * (1 - own);
    }
    return p;
}

Probabilities spinChances(const AliasTable<SpinOutcome>& table) {
    Probabilities out;
    const long double bucket = 1.0L / static_cast<long double>(table.size());
    auto add = [&](const SpinOutcome& o, long double p) {
        out[{o.win, (o.flags & SpinOutcome::kWildInRun) != 0, (o.flags & SpinOutcome::kTrigger) != 0, o.next}] += p;
    };
    for (const auto& e : table.entries()) {
        const long double own = static_cast<long double>(e.threshold) / 18446744073709551616.0L;
        add(e.own, bucket * own);
        add(e.alias, bucket * (1 - own));
    }
    return out;
}

void expectSameChances(const Probabilities& expected, const Probabilities& actual, const std::string& where) {
    for (const auto& [key, p] : expected) {
        const auto it = actual.find(key);
        ASSERT_TRUE(it != actual.end()) << where << ": outcome missing, win " << std::get<0>(key);
        EXPECT_NEAR(static_cast<double>(it->second), static_cast<double>(p), 1e-15) << where;
    }
    for (const auto& [key, p] : actual)
        if (p > 1e-18) {
            EXPECT_TRUE(expected.count(key)) << where << ": unexpected outcome, win " << std::get<0>(key);
        }
}

const SpinCounter& gameCounter() {
    static const SpinCounter counter(Machine::game());
    return counter;
}

TEST(AliasTable, ChancesAreTheWeightsShares) {
    const AliasTable<int> table({{10, 1}, {20, 2}, {30, 0}, {40, 3}, {50, 10}});
    EXPECT_EQ(table.size(), 4u);  // the weight-0 outcome takes no bucket
    const auto p = chances(table);
    EXPECT_NEAR(static_cast<double>(p.at(10)), 1.0 / 16, 1e-18);
    EXPECT_NEAR(static_cast<double>(p.at(20)), 2.0 / 16, 1e-18);
    EXPECT_NEAR(static_cast<double>(p.at(40)), 3.0 / 16, 1e-18);
    EXPECT_NEAR(static_cast<double>(p.at(50)), 10.0 / 16, 1e-18);
    EXPECT_EQ(p.count(30), 0u);
    // Evenly spread draws land on the outcomes in proportion, the extremes included.
    std::map<int, int> seen;
    constexpr int kDraws = 1 << 16;
    for (std::uint64_t i = 0; i < kDraws; ++i) ++seen[table.sample(i * (~std::uint64_t{0} / kDraws))];
    ++seen[table.sample(~std::uint64_t{0})];
    EXPECT_EQ(seen.count(30), 0u);
    EXPECT_NEAR(seen[50] / double(kDraws), 10.0 / 16, 1e-3);
    EXPECT_NEAR(seen[10] / double(kDraws), 1.0 / 16, 1e-3);
}

TEST(AliasTable, RejectsWeightsWithoutMass) {
    using Weights = std::vector<std::pair<int, std::uint64_t>>;
    EXPECT_THROW(AliasTable<int>(Weights{}), std::invalid_argument);
    EXPECT_THROW(AliasTable<int>(Weights{{1, 0}, {2, 0}}), std::invalid_argument);
}

// The tiny machine's held state, counted by hand: reel 2 kept on its WILD, reels 1, 3, 4, 5 drawn.
// Reels 1 and 3 on K pay 15 through the WILD (16 with two SCATTERs): 3 and 1 of 16. SCATTER pay 1:
// 1 (reel 1 on K) + 4 (on SCATTER) of 16; nothing: 3 + 2; three SCATTERs: 2, paying 5. The held
// reel is let go, so every spin leads back to state 0.
TEST(TinyMachine, HeldStateTableMatchesTheHandCount) {
    const SpinCounter counter(test::tinyMachine());
    const GameTables t(counter, 4, 1);
    ASSERT_EQ(t.holdStates(), 2);
    EXPECT_EQ(t.heldStop(1, 1), 1);
    EXPECT_EQ(t.heldStop(0, 1), kAnyStop);
    const Probabilities expected = {{{15, 1, 0, 0}, 3.0L / 16}, {{16, 1, 0, 0}, 1.0L / 16},
                                    {{1, 0, 0, 0}, 5.0L / 16},  {{0, 0, 0, 0}, 5.0L / 16},
                                    {{5, 0, 1, 0}, 2.0L / 16}};
    expectSameChances(expected, spinChances(t.spin(1)), "held");
    // From nothing held, half the spins land reel 2 on its WILD; in mode 4 the 10 losing
    // combinations weigh 4 and the 22 winning ones 1, split evenly between the two.
    long double toHeld = 0, winning = 0;
    for (const auto& [key, p] : spinChances(t.spin(0))) {
        if (std::get<3>(key) == 1) toHeld += p;
        if (std::get<0>(key) > 0) winning += p;
    }
    EXPECT_NEAR(static_cast<double>(toHeld), 0.5, 1e-15);
    EXPECT_NEAR(static_cast<double>(winning), 22.0 / 62, 1e-15);
}

// Every hold state with two or three reels held (and one with a single reel), against the rules
// library on every combination of the reels drawn. A held spin always stands, so its chances
// are the plain counts.
TEST(GameTables, HeldStatesMatchTheRulesLibrary) {
    const GameTables t(gameCounter(), 4, 25);
    ASSERT_EQ(t.holdStates(), 3 * 4 * 4);  // reel 2 shows its WILD on 2 stops, reels 3 and 4 on 3
    auto stateOf = [&](const std::array<int, kReelCount + 1>& heldNext) {
        for (int s = 0; s < t.holdStates(); ++s) {
            bool same = true;
            for (int r = 2; r <= 4; ++r) same = same && t.heldStop(s, r - 1) == heldNext[r];
            if (same) return s;
        }
        ADD_FAILURE() << "no such hold state";
        return -1;
    };
    int checked = 0;
    for (int state = 1; state < t.holdStates(); ++state) {
        std::array<bool, kReelCount> held{};
        int heldCount = 0;
        for (int r = 1; r <= 3; ++r) heldCount += held[r] = t.heldStop(state, r) != kAnyStop;
        if (heldCount < 2 && state != 3) continue;  // state 3: reel 3 alone, on its first WILD stop
        ++checked;
        Probabilities expected;
        std::uint64_t combos = 0;
        std::array<int, kReelCount> stops{};
        std::array<int, kReelCount> last{};
        for (int r = 0; r < kReelCount; ++r) last[r] = held[r] ? 0 : 21;
        for (int r = 0; r < kReelCount; ++r)
            if (held[r]) stops[r] = t.heldStop(state, r);
        // Odometer over the drawn reels.
        std::array<int, kReelCount> digit{};
        for (;;) {
            for (int r = 0; r < kReelCount; ++r)
                if (!held[r]) stops[r] = digit[r];
            const test::LibrarySpin lib = test::librarySpin(25, stops, held);
            expected[{static_cast<std::uint32_t>(lib.win), lib.wildInRun, lib.scatters >= 3, stateOf(lib.heldNext)}] += 1;
            ++combos;
            int r = 0;
            while (r < kReelCount && digit[r] == last[r]) digit[r++] = 0;
            if (r == kReelCount) break;
            ++digit[r];
        }
        for (auto& [key, p] : expected) p /= static_cast<long double>(combos);
        expectSameChances(expected, spinChances(t.spin(state)), "state " + std::to_string(state));
    }
    EXPECT_EQ(checked, 18 + 2 * 3 + 2 * 3 + 3 * 3 + 1);
}

// With nothing held a free spin takes the same redraw as a paid spin, so its table and the paid
// spin's table must give the exact figures of the base game, mode by mode.
TEST(GameTables, FreshSpinsCarryTheRedraw) {
    for (int mode : kModes)
        for (int lines : {1, 25}) {
            const GameTables t(gameCounter(), mode, lines);
            const ExactFigures f = exactFigures(countBaseGame(gameCounter(), lines), mode);
            long double win = 0, hit = 0, trigger = 0;
            for (const auto& [key, p] : spinChances(t.spin(0))) {
                win += p * std::get<0>(key);
                hit += std::get<0>(key) > 0 ? p : 0;
                trigger += std::get<2>(key) ? p : 0;
            }
            EXPECT_NEAR(static_cast<double>(win / lines), f.rtp, 1e-12) << mode << " " << lines;
            EXPECT_NEAR(static_cast<double>(hit), f.hitFrequency, 1e-12);
            EXPECT_NEAR(static_cast<double>(trigger), f.featureFrequency, 1e-12);
            long double paidWin = 0, paidTrigger = 0;
            for (const auto& [outcome, p] : chances(t.paidSpin())) {
                paidWin += p * (outcome & ~GameTables::kTriggerBit);
                paidTrigger += (outcome & GameTables::kTriggerBit) ? p : 0;
            }
            EXPECT_NEAR(static_cast<double>(paidWin / lines), f.rtp, 1e-12);
            EXPECT_NEAR(static_cast<double>(paidTrigger), f.featureFrequency, 1e-12);
            // A winning paid spin with held reels is set aside with chance (mode - 1) / mode.
            EXPECT_NEAR(static_cast<double>(t.setAsideBelow()) / 18446744073709551616.0, (mode - 1.0) / mode, 1e-15);
        }
}

TEST(GameTables, DiceAndMultiplier) {
    const GameTables t(gameCounter(), 4, 25);
    const auto dice = chances(t.dice());
    // Six dice: 1 way to throw 6 or 36, 6 ways to throw 7, 4332 ways to throw 21, of 6^6.
    EXPECT_EQ(dice.size(), 31u);
    EXPECT_NEAR(static_cast<double>(dice.at(6)), 1.0 / 46656, 1e-16);
    EXPECT_NEAR(static_cast<double>(dice.at(36)), 1.0 / 46656, 1e-16);
    EXPECT_NEAR(static_cast<double>(dice.at(7)), 6.0 / 46656, 1e-16);
    EXPECT_NEAR(static_cast<double>(dice.at(21)), 4332.0 / 46656, 1e-16);
    // The multiplier over 25 equal slices of the draws: x10 once, x5 4 times, x3 9, x2 11.
    std::map<int, int> slices;
    for (std::uint64_t i = 0; i < 25; ++i) {
        const std::uint64_t middle = static_cast<std::uint64_t>(((static_cast<unsigned __int128>(2 * i + 1)) << 64) / 50);
        ++slices[GameTables::multiplier(middle)];
    }
    EXPECT_EQ(slices, (std::map<int, int>{{2, 11}, {3, 9}, {5, 4}, {10, 1}}));
    EXPECT_EQ(GameTables::multiplier(0), 10);
    EXPECT_EQ(GameTables::multiplier(~std::uint64_t{0}), 2);
}

}  // namespace
}  // namespace kivra::par
