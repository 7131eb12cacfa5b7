// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game computed exactly: the free spins' Markov chain against hand formulas and against
// playing the spins left out step by step, the counts behind it against the simulation's tables,
// and the figures against features and games played by the simulation.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "core/random.h"
#include "par/exact.h"
#include "par/feature_chain.h"
#include "par/game_choices.h"
#include "par/simulate.h"
#include "tiny_machine.h"

namespace kivra::par {
namespace {

const SpinCounter& gameCounter() {
    static const SpinCounter counter(Machine::game());
    return counter;
}

const SpinCounts& gameCounts() {
    static const SpinCounts counts(gameCounter());
    return counts;
}

std::array<double, kDiceTotalMax + 1> gameDice() {
    std::array<double, kDiceTotalMax + 1> dice{};
    const auto ways = diceTotalWays();
    for (std::size_t t = 0; t < ways.size(); ++t) dice[t] = static_cast<double>(ways[t]) / 46656.0;
    return dice;
}

// The game's dice: E[T] = 21, E[U + 1] = 22, and the chance that T spins all miss a retrigger
// of chance r each.
double noRetriggerIn(double r) {
    const auto dice = gameDice();
    double p = 0;
    for (std::size_t t = 0; t < dice.size(); ++t) p += dice[t] * std::pow(1 - r, static_cast<double>(t));
    return p;
}

FeatureChain oneState(double retrigger, double win) {
    FeatureChain c;
    c.states = 1;
    c.plain = {1 - retrigger};
    c.retrigger = {retrigger};
    c.win = {win};
    c.dice = gameDice();
    return c;
}

// With one state every fall lasts 1 / (1 - 22 r) spins on average: a retrigger adds U + 1 falls.
TEST(FeatureChain, OneStateByHand) {
    for (double r : {0.0, 0.001, 0.0191, 0.04}) {
        SCOPED_TRACE(r);
        const FeatureSolution s = solveFeature(oneState(r, 2.5));
        EXPECT_NEAR(s.spins, 21 / (1 - 22 * r), 1e-12 * s.spins);
        EXPECT_NEAR(s.win, 2.5 * 21 / (1 - 22 * r), 1e-12 * s.win);
        EXPECT_NEAR(s.retriggerProbability, 1 - noRetriggerIn(r), 1e-14);
        ASSERT_EQ(s.endState.size(), 1u);
        EXPECT_NEAR(s.endState[0], 1, 1e-13);
        EXPECT_LE(s.unfinished, 1e-13);
    }
}

// The same figures by brute force: the chance of every (spins left, state) pair, spin after spin,
// until what is still playing is below 1e-15.
struct PlayedOut {
    double win = 0, spins = 0;
    std::vector<double> end;
    double lost = 0;  // chance not followed: past the table's last row of spins left, or negligible
};

PlayedOut playOut(const FeatureChain& c, int maxLeft) {
    const int n = c.states;
    std::vector<double> now(static_cast<std::size_t>(maxLeft + 1) * n, 0.0), next(now.size());
    auto at = [n](int left, int h) { return static_cast<std::size_t>(left) * n + h; };
    for (std::size_t t = 0; t < c.dice.size(); ++t) now[at(static_cast<int>(t), c.start)] += c.dice[t];
    PlayedOut out;
    out.end.assign(n, 0.0);
    for (;;) {
        double playing = 0;
        std::fill(next.begin(), next.end(), 0.0);
        for (int left = 1; left <= maxLeft; ++left)
            for (int h = 0; h < n; ++h) {
                const double m = now[at(left, h)];
                if (m < 1e-30) {  // too little to matter, and not followed further
                    out.lost += m;
                    continue;
                }
                playing += m;
                out.win += m * c.win[h];
                out.spins += m;
                for (int to = 0; to < n; ++to) {
                    const double plain = m * c.plain[static_cast<std::size_t>(h) * n + to];
                    if (left == 1) {
                        out.end[to] += plain;
                    } else {
                        next[at(left - 1, to)] += plain;
                    }
                    const double again = m * c.retrigger[static_cast<std::size_t>(h) * n + to];
                    if (again == 0) continue;
                    for (std::size_t u = 0; u < c.dice.size(); ++u) {
                        if (c.dice[u] == 0) continue;
                        const int later = left + static_cast<int>(u);
                        if (later > maxLeft) {
                            out.lost += again * c.dice[u];
                        } else {
                            next[at(later, to)] += again * c.dice[u];
                        }
                    }
                }
            }
        if (playing < 1e-15) return out;
        now.swap(next);
    }
}

TEST(FeatureChain, AgreesWithPlayingTheSpinsOut) {
    // Three states: 0 fresh, 1 and 2 as if a reel were held; a held state always goes back to 0
    // or to the other held state, and pays more.
    FeatureChain c;
    c.states = 3;
    c.plain = {0.80, 0.10, 0.085,  //
               0.97, 0.0, 0.0,     //
               0.50, 0.47, 0.0};
    c.retrigger = {0.010, 0.003, 0.002,  //
                   0.03, 0.0, 0.0,       //
                   0.0, 0.03, 0.0};
    c.win = {1.0, 7.5, 3.0};
    c.dice = gameDice();
    const FeatureSolution s = solveFeature(c);
    const PlayedOut p = playOut(c, 600);
    ASSERT_LT(p.lost, 1e-15);
    EXPECT_NEAR(s.win, p.win, 1e-10 * p.win);
    EXPECT_NEAR(s.spins, p.spins, 1e-10 * p.spins);
    for (int h = 0; h < 3; ++h) EXPECT_NEAR(s.endState[h], p.end[h], 1e-12) << h;
    // At least one retrigger: one minus the chance that every spin goes the plain way, which is
    // what still ends once the retriggers are taken out of the chain.
    FeatureChain plainOnly = c;
    std::fill(plainOnly.retrigger.begin(), plainOnly.retrigger.end(), 0.0);
    double noRetrigger = 0;
    for (double e : playOut(plainOnly, 40).end) noRetrigger += e;
    EXPECT_NEAR(s.retriggerProbability, 1 - noRetrigger, 1e-12);
    EXPECT_GT(s.retriggerProbability, 0.1);
}

TEST(FeatureChain, RefusesAFeatureWithoutAnEnd) {
    // 22 r >= 1: each fall spawns at least one more on average.
    for (double r : {0.1, 1.0 / 22}) EXPECT_THROW(solveFeature(oneState(r, 1)), std::domain_error) << r;
    FeatureChain bad = oneState(0.01, 1);
    bad.plain = {0.5};  // chances adding up to 0.51
    EXPECT_THROW(solveFeature(bad), std::invalid_argument);
    bad = oneState(0.01, 1);
    bad.win = {};
    EXPECT_THROW(solveFeature(bad), std::invalid_argument);
    bad = oneState(0.01, 1);
    bad.start = 1;
    EXPECT_THROW(solveFeature(bad), std::invalid_argument);
    // The tiny machine: three SCATTERs in one spin of eight, every feature far too long.
    const SpinCounter tiny(test::tinyMachine());
    const SpinCounts counts(tiny, LineCuts::one(1));
    EXPECT_THROW(wholeGameFigures(counts, 1, 0), std::domain_error);
}

// Nothing held: the counts of the paid spin drawn afresh, for every lines choice, in one walk.
TEST(SpinCounts, FreshStateIsThePaidSpin) {
    for (int choice = 0; choice < gameCounts().choices(); ++choice) {
        const BaseCounts a = gameCounts().base(choice);
        const BaseCounts b = countBaseGame(gameCounter(), kLineChoices[choice]);
        EXPECT_EQ(a.lines, kLineChoices[choice]);
        EXPECT_EQ(a.combinations, b.combinations);
        EXPECT_EQ(a.winning, b.winning);
        EXPECT_EQ(a.triggers, b.triggers);
        EXPECT_TRUE(a.winSum == b.winSum) << kLineChoices[choice];
        EXPECT_TRUE(a.winSquares == b.winSquares) << kLineChoices[choice];
    }
}

// The chain's chances and wins against the simulation's tables (themselves checked against the
// rules library), state by state: the redraw in state 0, the multiplier at its mean.
TEST(SpinCounts, ChainMatchesTheSimulationsTables) {
    const double meanMultiplier = static_cast<double>(multiplierSum()) / kMultiplierDraws;
    EXPECT_DOUBLE_EQ(meanMultiplier, (10 * 1 + 5 * 4 + 3 * 9 + 2 * 11) / 25.0);
    for (auto [mode, choice] : {std::pair{4, 4}, std::pair{3, 0}, std::pair{1, 2}}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << kLineChoices[choice] << " lines");
        const FeatureChain chain = featureChain(gameCounts(), mode, choice);
        const GameTables t(gameCounter(), mode, kLineChoices[choice]);
        ASSERT_EQ(chain.states, t.holdStates());
        for (int s = 0; s < chain.states; ++s) {
            std::vector<long double> plain(chain.states, 0), retrigger(chain.states, 0);
            long double win = 0;
            const auto& table = t.spin(s);
            const long double bucket = 1.0L / static_cast<long double>(table.size());
            auto add = [&](const SpinOutcome& o, long double p) {
                ((o.flags & SpinOutcome::kTrigger) ? retrigger : plain)[o.next] += p;
                win += p * o.win * ((o.flags & SpinOutcome::kWildInRun) ? meanMultiplier : 1.0);
            };
            for (const auto& e : table.entries()) {
                const long double own = static_cast<long double>(e.threshold) / 18446744073709551616.0L;
                add(e.own, bucket * own);
                add(e.alias, bucket * (1 - own));
            }
            for (int to = 0; to < chain.states; ++to) {
                const auto i = static_cast<std::size_t>(s) * chain.states + to;
                ASSERT_NEAR(chain.plain[i], static_cast<double>(plain[to]), 1e-14) << s << " -> " << to;
                ASSERT_NEAR(chain.retrigger[i], static_cast<double>(retrigger[to]), 1e-14) << s << " -> " << to;
            }
            ASSERT_NEAR(chain.win[s], static_cast<double>(win), 1e-12 * std::max(1.0, chain.win[s])) << s;
        }
    }
}

// A machine without WILDs holds nothing and multiplies nothing: a free spin is a paid spin drawn
// afresh, the redraw included, so the whole game follows from the paid spin's exact figures.
TEST(WholeGame, WithoutWildsByHand) {
    Machine m = Machine::game();
    for (auto& reel : m.reels)
        for (Window& w : reel)
            for (Symbol& s : w)
                if (s == Symbol::Wild) s = Symbol::J;
    const SpinCounter counter(m);
    const SpinCounts counts(counter);
    ASSERT_EQ(counts.holds().count(), 1);
    for (int mode : kModes)
        for (int choice = 0; choice < counts.choices(); ++choice) {
            const int lines = kLineChoices[choice];
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << lines << " lines");
            const ExactFigures base = exactFigures(countBaseGame(counter, lines), mode);
            const ExactFigures f = wholeGameFigures(counts, mode, choice);
            const double r = base.featureFrequency;
            const double feature = 21 * base.rtp / (1 - 22 * r);  // stakes a feature's free spins pay
            EXPECT_NEAR(f.freeSpinsPerFeature, 21 / (1 - 22 * r), 1e-11);
            EXPECT_NEAR(f.featureWin, feature, 1e-11);
            EXPECT_NEAR(f.retriggerProbability, 1 - noRetriggerIn(r), 1e-13);
            EXPECT_NEAR(f.wholeFeatureFrequency, r, 1e-15);
            EXPECT_NEAR(f.baseRtp, base.rtp, 1e-14);
            EXPECT_NEAR(f.featureRtp, r * feature, 1e-13);
            EXPECT_NEAR(f.wholeRtp, base.rtp + r * feature, 1e-13);
            EXPECT_NEAR(f.heldAfterFeature, 0, 1e-13);
            EXPECT_NEAR(f.holdEffect, 0, 1e-13);
            EXPECT_NEAR(f.holdEffectWhole, 0, 1e-13);
        }
}

// Features played by the simulation, one after another from the first dice: how many free spins,
// what they pay, whether they retrigger and whether they leave a reel held, against the exact
// figures, within four standard errors of the sample.
TEST(WholeGame, FeatureAgreesWithPlayedFeatures) {
    const auto table = exactTable(gameCounter());
    struct Case {
        int mode, lines;
    };
    for (const Case& k : {Case{4, 25}, Case{3, 10}, Case{1, 1}, Case{1, 25}}) {
        SCOPED_TRACE(testing::Message() << "mode " << k.mode << ", " << k.lines << " lines");
        const ExactFigures* f = nullptr;
        for (const ExactFigures& row : table)
            if (row.mode == k.mode && row.lines == k.lines) f = &row;
        ASSERT_NE(f, nullptr);
        const GameTables t(gameCounter(), k.mode, k.lines);
        Xoshiro256 rng(static_cast<std::uint64_t>(k.mode * 100 + k.lines));
        constexpr int kFeatures = 300'000;
        double spins = 0, spins2 = 0, win = 0, win2 = 0, retriggered = 0, held = 0;
        for (int i = 0; i < kFeatures; ++i) {
            const FeatureResult r = playFeature(t, rng, 0, 1);
            const double stakes = static_cast<double>(r.win) / k.lines;
            spins += r.spins;
            spins2 += static_cast<double>(r.spins) * r.spins;
            win += stakes;
            win2 += stakes * stakes;
            retriggered += r.retriggers > 0;
            held += r.hold != 0;
        }
        const double n = kFeatures;
        auto within = [&](double sum, double squares, double exact, const char* what) {
            const double mean = sum / n, se = std::sqrt((squares / n - mean * mean) / n);
            EXPECT_NEAR(mean, exact, 4 * se) << what;
        };
        within(spins, spins2, f->freeSpinsPerFeature, "free spins per feature");
        within(win, win2, f->featureWin, "feature win");
        within(retriggered, retriggered, f->retriggerProbability, "retrigger probability");
        within(held, held, f->heldAfterFeature, "held after the feature");
    }
}

// The agreement that matters: the whole game's return and the paid spins' share of it, exact
// against simulated games, for every mode and lines choice. A few million games a pair keep this
// quick; the band is four standard errors of the simulation.
TEST(WholeGame, AgreesWithSimulatedGames) {
    const auto table = exactTable(gameCounter());
    ASSERT_EQ(table.size(), 15u);
    std::uint64_t seed = 500;
    for (const ExactFigures& f : table) {
        SCOPED_TRACE(testing::Message() << "mode " << f.mode << ", " << f.lines << " lines");
        SimulationConfig c;
        c.mode = f.mode;
        c.lines = f.lines;
        c.games = 3'000'000;
        c.seed = ++seed;
        const SimulationReport r = simulate(gameCounter(), c);
        const double n = static_cast<double>(r.games);
        EXPECT_NEAR(r.rtp, f.wholeRtp, 4 * r.sd / std::sqrt(n));
        EXPECT_NEAR(r.baseRtp, f.baseRtp, 4 * f.sd / std::sqrt(n));
        EXPECT_NEAR(r.featureFrequency, f.wholeFeatureFrequency, 4 * std::sqrt(f.wholeFeatureFrequency / n));
        // The parts add up, and a feature's worth times their frequency is the free spins' part.
        EXPECT_NEAR(f.wholeRtp, f.baseRtp + f.featureRtp, 1e-12);
        EXPECT_NEAR(f.featureRtp, f.wholeFeatureFrequency * f.featureWin, 1e-12);
        EXPECT_LE(f.unfinished, 1e-12);
    }
}

// The reels a feature leaves held make the paid spins pay more than a fresh spin: clearly so in
// mode 1 (a feature every 49 games), where the simulation has measured it since it first played
// whole games.
TEST(WholeGame, HeldReelsAfterAFeatureAddToThePaidSpins) {
    for (const ExactFigures& f : exactTable(gameCounter())) {
        EXPECT_GT(f.holdEffect, 0) << f.mode << " " << f.lines;
        if (f.mode == 1 && f.lines == 25) {
            EXPECT_NEAR(100 * f.holdEffect, 0.65, 0.1);
        }
    }
}

// Yet on the whole game carrying the holds is worth about nothing, and in mode 1 on 25 lines a
// little less than nothing: a spin that starts with a reel held shows fewer SCATTERs, so brings
// fewer features. The whole game's return less what it would be were every paid spin drawn afresh.
TEST(WholeGame, CarryingTheHoldsTakesFeaturesAway) {
    for (const ExactFigures& f : exactTable(gameCounter())) {
        SCOPED_TRACE(testing::Message() << "mode " << f.mode << ", " << f.lines << " lines");
        EXPECT_LT(f.holdEffectWhole, f.holdEffect);
        EXPECT_LT(f.wholeFeatureFrequency, f.featureFrequency);
        if (f.mode == 1 && f.lines == 25) {
            EXPECT_NEAR(100 * f.holdEffect, 0.6748, 0.00005);
            EXPECT_NEAR(100 * f.holdEffectWhole, -0.0327, 0.00005);
        }
    }
}

}  // namespace
}  // namespace kivra::par
