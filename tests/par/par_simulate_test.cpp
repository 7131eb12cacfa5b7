// SPDX-License-Identifier: GPL-3.0-or-later
// The simulation: against the exact figures, against the rules library's playPaidGame, and its
// promises about seeds, threads and bets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/random.h"
#include "features/feature_rules.h"
#include "par/exact.h"
#include "par/simulate.h"

namespace kivra::par {
namespace {

const SpinCounter& gameCounter() {
    static const SpinCounter counter(Machine::game());
    return counter;
}

SimulationConfig config(int mode, int lines, std::uint64_t games, std::uint64_t seed = 1) {
    SimulationConfig c;
    c.mode = mode;
    c.lines = lines;
    c.games = games;
    c.seed = seed;
    return c;
}

// Standard error of a frequency estimated from n trials.
double frequencyError(double p, double n) { return std::sqrt(p * (1 - p) / n); }

// Paid spins alone (the feature counted, not played): the figures must be the exact ones, within
// four standard errors (the seeds are fixed, so this is not a coin toss from run to run).
TEST(Simulation, PaidSpinsAgreeWithTheExactFigures) {
    for (auto [mode, lines] : {std::pair{4, 25}, std::pair{3, 5}, std::pair{1, 1}}) {
        SimulationConfig c = config(mode, lines, 20'000'000);
        c.feature = false;
        const SimulationReport r = simulate(gameCounter(), c);
        const ExactFigures f = exactFigures(countBaseGame(gameCounter(), lines), mode);
        const double n = static_cast<double>(r.games);
        SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << lines << " lines");
        EXPECT_NEAR(r.rtp, f.rtp, 4 * f.sd / std::sqrt(n));
        EXPECT_LE(r.rtpCiLow, f.rtp + 1.5 * f.sd / std::sqrt(n));
        EXPECT_GE(r.rtpCiHigh, f.rtp - 1.5 * f.sd / std::sqrt(n));
        EXPECT_NEAR(r.hitFrequency, f.hitFrequency, 4 * frequencyError(f.hitFrequency, n));
        EXPECT_NEAR(r.featureFrequency, f.featureFrequency, 4 * frequencyError(f.featureFrequency, n));
        EXPECT_NEAR(r.sd, f.sd, 0.02 * f.sd);
        EXPECT_EQ(r.freeSpins, 0u);
        EXPECT_DOUBLE_EQ(r.rtp, r.baseRtp);
    }
}

// Whole games: the quick simulation against games played through playPaidGame. The reference is
// slow, so its sample is small and the bounds are wide; the feature gets a sharper look below.
TEST(Simulation, WholeGamesAgreeWithPlayPaidGame) {
    struct Case {
        int mode;
        std::uint64_t referenceGames;
    };
    for (const Case& k : {Case{4, 300'000}, Case{1, 150'000}}) {
        SimulationConfig rc = config(k.mode, 25, k.referenceGames, 77);
        rc.threads = 2;
        const SimulationReport ref = referenceSimulate(rc);
        const SimulationReport fast = simulate(gameCounter(), config(k.mode, 25, 20'000'000, 78));
        SCOPED_TRACE(testing::Message() << "mode " << k.mode);
        const double nRef = static_cast<double>(ref.games), nFast = static_cast<double>(fast.games);
        auto both = [](double a, double b) { return std::sqrt(a * a + b * b); };
        EXPECT_NEAR(fast.rtp, ref.rtp, 4 * both(ref.sd / std::sqrt(nRef), fast.sd / std::sqrt(nFast)));
        EXPECT_NEAR(fast.hitFrequency, ref.hitFrequency,
                    4 * both(frequencyError(ref.hitFrequency, nRef), frequencyError(fast.hitFrequency, nFast)));
        EXPECT_NEAR(fast.featureFrequency, ref.featureFrequency,
                    4 * both(frequencyError(ref.featureFrequency, nRef), frequencyError(fast.featureFrequency, nFast)));
        EXPECT_NEAR(fast.sd, ref.sd, 0.3 * ref.sd);  // a heavy tail: loose
    }
}

// Draws that bring the feature at once (three SCATTERs on reels 3, 4 and 5, and a payout draw
// that lets the result stand), then an ordinary generator for the feature itself.
class FeatureFirst final : public RandomSource {
public:
    FeatureFirst(std::uint64_t seed, int mode) : rng_(seed) {
        for (int stop : {1, 1, 6, 5, 7}) script_.push_back((stop - 0.5) / 22);
        if (mode != 1) script_.push_back(0.0);
    }
    double draw() override {
        if (next_ < script_.size()) return script_[next_++];
        return rng_.draw();
    }

private:
    Xoshiro256 rng_;
    std::vector<double> script_;
    std::size_t next_ = 0;
};

// The feature alone, many times through playPaidGame: how long it lasts and what its free spins
// pay, against the same figures of the quick simulation's features.
TEST(Simulation, FeatureAgreesWithPlayPaidGame) {
    for (int mode : {4, 1}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        constexpr int kFeatures = 6000;
        double spins = 0, spinsSquares = 0, pays = 0, paysSquares = 0;
        for (int i = 0; i < kFeatures; ++i) {
            Reels reels;
            const Bet bet;  // 25 lines at 1 coin
            PlayerRecord record;
            record.machinepay = static_cast<i16>(mode);
            record.bank = 1'000'000;
            FeatureFirst rng(1000 + static_cast<std::uint64_t>(i), mode);
            const GameResult g = playPaidGame(reels, bet, record, rng);
            ASSERT_TRUE(g.feature);
            const double stakes = static_cast<double>(g.featureWin - g.baseWin) / g.stake;
            spins += g.freeSpins;
            spinsSquares += double(g.freeSpins) * g.freeSpins;
            pays += stakes;
            paysSquares += stakes * stakes;
        }
        const double refSpins = spins / kFeatures, refPays = pays / kFeatures;
        const double spinsSd = std::sqrt(spinsSquares / kFeatures - refSpins * refSpins);
        const double paysSd = std::sqrt(paysSquares / kFeatures - refPays * refPays);

        const SimulationReport fast = simulate(gameCounter(), config(mode, 25, 20'000'000, 3));
        const double n = static_cast<double>(fast.features);
        const double fastPays = fast.featureRtp * static_cast<double>(fast.games) / n;
        auto error = [&](double sd) { return sd * std::sqrt(1.0 / kFeatures + 1.0 / n); };
        EXPECT_NEAR(fast.freeSpinsPerFeature, refSpins, 4 * error(spinsSd));
        EXPECT_NEAR(fastPays, refPays, 4 * error(paysSd));
        // Sanity of the sample: the dice alone give 21 on average.
        EXPECT_GT(refSpins, 21);
    }
}

// A feature planned spin by spin: the dice that bring it and, for every free spin, whether it
// shows three SCATTERs again and what the dice then throw.
struct FeaturePlan {
    int firstDice;
    std::vector<std::pair<bool, int>> spins;  // retrigger, dice total
};

// The draws that make playPaidGame (mode 1, so no payout draws on paid spins) play the plan:
// stops without a WILD, so that no reel is ever held.
class PlannedDraws final : public RandomSource {
public:
    explicit PlannedDraws(const FeaturePlan& plan) {
        stops({1, 6, 4, 5, 7});  // SCATTERs on reels 3, 4 and 5
        dice(plan.firstDice);
        for (const auto& [retrigger, total] : plan.spins) {
            stops(retrigger ? std::initializer_list<int>{1, 6, 4, 5, 7} : std::initializer_list<int>{2, 6, 1, 1, 1});
            draws_.push_back(0.5);  // the multiplier
            draws_.push_back(0.5);  // the payout draw: 1 in mode 1
            if (retrigger) dice(total);
        }
    }
    double draw() override {
        if (next_ >= draws_.size()) throw std::runtime_error("the plan ran out");
        return draws_[next_++];
    }
    std::size_t used() const { return next_; }

private:
    void stops(std::initializer_list<int> s) {
        for (int stop : s) draws_.push_back((stop - 0.5) / 22);
    }
    void dice(int total) {  // six dice adding up to `total`
        for (int die = 0; die < 6; ++die) {
            const int face = std::clamp(total - (5 - die), 1, 6);
            total -= face;
            draws_.push_back((face - 0.5) / 6);
        }
    }
    std::vector<double> draws_;
    std::size_t next_ = 0;
};

int countedSpins(const FeaturePlan& plan) {
    FreeSpinCount count(plan.firstDice);
    int spins = 0;
    for (const auto& [retrigger, total] : plan.spins) {
        ++spins;
        if (count.countSpin(retrigger)) return spins;
        if (retrigger) count.award(total);
    }
    ADD_FAILURE() << "the plan is too short";
    return -1;
}

int libraryFreeSpins(const FeaturePlan& plan) {
    Reels reels;
    const Bet bet;  // 25 lines at 1 coin
    PlayerRecord record;
    record.machinepay = 1;
    record.bank = 1'000'000;
    PlannedDraws draws(plan);
    const GameResult g = playPaidGame(reels, bet, record, draws);
    EXPECT_TRUE(g.feature);
    return g.freeSpins;
}

TEST(FreeSpinCount, CountsAsPlayPaidGameCounts) {
    // By hand: 6 from the first dice; the 6th spin brings 10 more, and counts itself: 17.
    FeaturePlan retriggerOnTheLast{6, std::vector<std::pair<bool, int>>(40, {false, 0})};
    retriggerOnTheLast.spins[5] = {true, 10};
    EXPECT_EQ(countedSpins(retriggerOnTheLast), 17);
    EXPECT_EQ(libraryFreeSpins(retriggerOnTheLast), 17);
    FeaturePlan shortest{6, std::vector<std::pair<bool, int>>(10, {false, 0})};
    EXPECT_EQ(countedSpins(shortest), 6);
    EXPECT_EQ(libraryFreeSpins(shortest), 6);
    // Random plans: retriggers anywhere, dice from 6 to 36.
    Xoshiro256 rng(99);
    for (int i = 0; i < 300; ++i) {
        FeaturePlan plan{6 + static_cast<int>(rng.below(31)), {}};
        for (int s = 0; s < 2000; ++s) plan.spins.emplace_back(rng.below(30) == 0, 6 + static_cast<int>(rng.below(31)));
        ASSERT_EQ(countedSpins(plan), libraryFreeSpins(plan)) << "plan " << i;
    }
}

// After a feature whose last free spin shows a WILD on reels 2 to 4, the game keeps that reel for
// the next paid spin. That raises the paid spins' return above the fresh-draw figure; in mode 1
// (a feature every 49 games) clearly so. Played without the feature, there is nothing to keep.
TEST(Simulation, PaidSpinAfterAFeatureKeepsTheHeldReels) {
    const ExactFigures f = exactFigures(countBaseGame(gameCounter(), 25), 1);
    const double error = f.sd / std::sqrt(20'000'000.0);
    const SimulationReport with = simulate(gameCounter(), config(1, 25, 20'000'000));
    EXPECT_GT(with.baseRtp, f.rtp + 6 * error);
    SimulationConfig c = config(1, 25, 20'000'000);
    c.feature = false;
    EXPECT_NEAR(simulate(gameCounter(), c).baseRtp, f.rtp, 4 * error);
}

// What a report is made of, apart from the timings.
auto figures(const SimulationReport& r) {
    return std::make_tuple(r.games, r.features, r.freeSpins, r.hits, r.maxWin, r.rtp, r.rtpCiLow, r.rtpCiHigh, r.baseRtp,
                           r.featureRtp, r.sd, r.volatilityIndex, r.hitFrequency, r.freeSpinsPerFeature);
}

TEST(Simulation, SameSeedAndThreadsSameReport) {
    for (int threads : {1, 2, 3}) {
        SimulationConfig c = config(4, 25, 3'000'001, 42);
        c.threads = threads;
        const SimulationReport a = simulate(gameCounter(), c);
        const SimulationReport b = simulate(gameCounter(), c);
        EXPECT_EQ(figures(a), figures(b)) << threads << " threads";
        EXPECT_EQ(a.games, 3'000'001u);
        c.seed = 43;
        EXPECT_NE(figures(simulate(gameCounter(), c)), figures(a)) << threads << " threads";
    }
    // Thread 0 plays with the seed itself; the others with seeds of their own.
    EXPECT_EQ(threadSeed(42, 0), 42u);
    EXPECT_NE(threadSeed(42, 1), threadSeed(42, 2));
    EXPECT_NE(threadSeed(42, 1), threadSeed(43, 1));
}

// The bet per line scales every pay and nothing else: the same draws give the same game.
TEST(Simulation, BetScalesCoinsNotReturns) {
    SimulationConfig c = config(3, 10, 2'000'000, 5);
    const SimulationReport one = simulate(gameCounter(), c);
    c.bet = 20;
    const SimulationReport twenty = simulate(gameCounter(), c);
    EXPECT_EQ(twenty.maxWin, 20 * one.maxWin);
    EXPECT_DOUBLE_EQ(twenty.rtp, one.rtp);
    EXPECT_DOUBLE_EQ(twenty.sd, one.sd);
    EXPECT_EQ(twenty.features, one.features);
    EXPECT_EQ(twenty.hits, one.hits);
}

TEST(Simulation, ReportDefinitions) {
    const SimulationReport r = simulate(gameCounter(), config(4, 15, 1'000'000));
    EXPECT_DOUBLE_EQ(r.volatilityIndex, 1.645 * r.sd);
    EXPECT_NEAR(r.rtpCiHigh - r.rtp, 1.959963984540054 * r.sd / 1000.0, 1e-12);
    EXPECT_NEAR(r.rtp - r.rtpCiLow, r.rtpCiHigh - r.rtp, 1e-12);
    EXPECT_NEAR(r.rtp, r.baseRtp + r.featureRtp, 1e-12);
    EXPECT_DOUBLE_EQ(r.freeSpinsPerFeature, double(r.freeSpins) / double(r.features));
    EXPECT_GE(r.freeSpinsPerFeature, 6.0);
    EXPECT_GT(r.gamesPerSecond, 0);
}

TEST(Simulation, RejectsSettingsThatAreNotTheGames) {
    const SimulationConfig bad[] = {config(2, 25, 10), config(4, 7, 10), config(4, 25, 0)};
    for (const SimulationConfig& c : bad) {
        EXPECT_THROW(simulate(c), std::invalid_argument);
        EXPECT_THROW(referenceSimulate(c), std::invalid_argument);
    }
    SimulationConfig c = config(4, 25, 10);
    c.bet = 4;
    EXPECT_THROW(simulate(c), std::invalid_argument);
    c.bet = 1;
    c.threads = 0;
    EXPECT_THROW(simulate(c), std::invalid_argument);
}

}  // namespace
}  // namespace kivra::par
