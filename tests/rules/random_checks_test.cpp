// SPDX-License-Identifier: GPL-3.0-or-later
// Chance in the game, checked at 99% confidence with fixed seeds: every draw the game makes comes
// at its own rate, draws that must not depend on each other do not, and the generator's
// consecutive numbers are uncorrelated.
//
// stop_selection_test covers the stops of each reel and of neighbouring reels in one spin;
// gamble_test covers the rate of each card. What is here covers the rest.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/game_types.h"
#include "core/random.h"
#include "core/reel_strips.h"
#include "features/dice_bonus.h"
#include "features/feature_rules.h"
#include "features/free_spins.h"
#include "features/gamble.h"
#include "wins/settlement.h"
#include "wins/spin.h"
#include "wins/stop_selection.h"

namespace kivra {
namespace {

constexpr double kZ99OneSided = 2.3263;  // upper 1% point of the standard normal
constexpr double kZ99TwoSided = 2.5758;  // upper 0.5% point

// Wilson-Hilferty approximation of the chi-square quantile (within 0.3% of the tables for df >= 2).
double chiSquareLimit(int df) {
    const double a = 2.0 / (9.0 * df);
    return df * std::pow(1 - a + kZ99OneSided * std::sqrt(a), 3);
}

// Pearson's statistic of observed counts against expected probabilities (which sum to 1).
double chiSquare(const std::vector<long>& counts, const std::vector<double>& probabilities) {
    long n = 0;
    for (long c : counts) n += c;
    double chi = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const double expected = n * probabilities[i];
        chi += (counts[i] - expected) * (counts[i] - expected) / expected;
    }
    return chi;
}

// ---- Every single draw at its own rate -------------------------------------------------------

// One kind of draw: how many outcomes it has, how likely each is, and a way to make one draw
// (returning the outcome's index, anything else being a fault).
struct DrawCase {
    std::string name;
    std::uint64_t seed;
    std::vector<double> probabilities;
    std::function<std::function<int(RandomSource&)>()> make;  // a fresh drawer with its own state
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

std::vector<double> uniform(int n) { return std::vector<double>(n, 1.0 / n); }

class DrawRates : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawRates, EachOutcomeComesAtItsOwnRate) {
    const DrawCase& c = GetParam();
    Xoshiro256 rng(c.seed);
    auto draw = c.make();
    constexpr long kDraws = 120000;
    const int k = static_cast<int>(c.probabilities.size());
    std::vector<long> counts(k, 0);
    long outside = 0;
    for (long i = 0; i < kDraws; ++i) {
        const int outcome = draw(rng);
        if (outcome < 0 || outcome >= k) ++outside;
        else ++counts[outcome];
    }
    ASSERT_EQ(outside, 0) << "draws outside the outcomes";
    if (k == 1) return;  // a single outcome: every draw landing on it is the whole check
    const double chi = chiSquare(counts, c.probabilities);
    EXPECT_LT(chi, chiSquareLimit(k - 1)) << "chi-square with " << k - 1 << " degrees of freedom";
}

// A free spin whose line 1 pays a run of two through reel 2's WILD: the multiplier drawn is kept.
std::function<int(RandomSource&)> multiplierDrawer() {
    Bet bet;
    bet.linesplayed = 1;
    SpinResult st;
    st.wildcell[2] = 5;  // line 1 crosses cells 2, 5, 8, 11, 14
    st.winline[1] = 1;
    st.matchlength[1] = 2;
    return [st, bet](RandomSource& rng) mutable {
        freespinbusiness(st, bet, rng);
        switch (st.multiplier) {
            case 10: return 0;
            case 5: return 1;
            case 3: return 2;
            case 2: return 3;
            default: return -1;
        }
    };
}

// The dice bonus as the session runs it: ticks until a die lands, its face.
std::function<int(RandomSource&)> tumblingDieDrawer() {
    DiceThrow dice;
    Feature feature;
    return [dice, feature](RandomSource& rng) mutable {
        for (int tick = 0; tick < 8; ++tick) {
            const DiceTick t = dice.tick(feature, rng);
            if (t.finished) feature.freespinsawarded = 0;
            if (t.step == 8) return t.face - 1;
        }
        return -1;  // no die landed within eight steps
    };
}

const DrawCase kDrawCases[] = {
    {"DieThrownWithoutWindow", 61, uniform(6), [] { return [](RandomSource& rng) { return throwDie(rng) - 1; }; }},
    {"DieOfTheTumblingDice", 62, uniform(6), tumblingDieDrawer},
    {"PayoutDrawRealistic", 4, uniform(4), [] { return [](RandomSource& rng) { return payoutDraw(rng, 4) - 1; }; }},
    {"PayoutDrawLoose", 3, uniform(3), [] { return [](RandomSource& rng) { return payoutDraw(rng, 3) - 1; }; }},
    {"PayoutDrawDreamMachine", 1, uniform(1), [] { return [](RandomSource& rng) { return payoutDraw(rng, 1) - 1; }; }},
    {"FreeSpinMultiplierX10X5X3X2", 25, {1 / 25.0, 4 / 25.0, 9 / 25.0, 11 / 25.0}, multiplierDrawer},
};

INSTANTIATE_TEST_SUITE_P(Chance, DrawRates, ::testing::ValuesIn(kDrawCases),
                         [](const ::testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

// ---- Draws that must not depend on each other -------------------------------------------------

// Chi-square of a k x k table of pairs against independent uniform outcomes.
double pairChiSquare(const std::vector<long>& pairs, int k) {
    return chiSquare(pairs, uniform(k * k));
}

TEST(Dice, TheSixDiceOfAThrowAreIndependentAndAwardTheirTotalPlusOne) {
    Xoshiro256 rng(66);
    DiceThrow dice;
    Feature feature;
    constexpr int kThrows = 36 * 900;
    std::array<std::vector<long>, 6> pairs;  // die d with die d + 1, faces 6 x 6
    for (auto& p : pairs) p.assign(36, 0);
    std::vector<long> awards(38, 0);  // by free spins awarded, 7 to 37
    for (int n = 0; n < kThrows; ++n) {
        feature.freespinsawarded = 0;
        std::array<int, 7> face{};
        int ticks = 0;
        for (;;) {
            const DiceTick t = dice.tick(feature, rng);
            ++ticks;
            if (t.step == 8) face[t.die] = t.face;
            if (t.finished || ticks > 48) break;
        }
        ASSERT_EQ(ticks, 48) << "six dice of eight steps";
        for (int d = 1; d <= 5; ++d) ++pairs[d][(face[d] - 1) * 6 + face[d + 1] - 1];
        ASSERT_GE(feature.freespinsawarded, 7);
        ASSERT_LE(feature.freespinsawarded, 37);
        ++awards[feature.freespinsawarded];
    }
    for (int d = 1; d <= 5; ++d)
        EXPECT_LT(pairChiSquare(pairs[d], 6), chiSquareLimit(35)) << "dice " << d << " and " << d + 1;

    // The chance of each total of six dice, by convolution; totals at the tails are pooled so that
    // every class expects at least five throws.
    std::vector<double> p(37, 0.0);
    p[0] = 1;
    for (int die = 0; die < 6; ++die) {
        std::vector<double> next(37, 0.0);
        for (int t = 0; t + 6 <= 36; ++t)
            for (int f = 1; f <= 6; ++f) next[t + f] += p[t] / 6;
        p = next;
    }
    std::vector<long> observed;
    std::vector<double> expected;
    long pooledCount = 0;
    double pooledP = 0;
    for (int total = 6; total <= 36; ++total) {
        pooledCount += awards[total + 1];
        pooledP += p[total];
        const double remaining = [&] {
            double r = 0;
            for (int u = total + 1; u <= 36; ++u) r += p[u];
            return r;
        }();
        if (pooledP * kThrows >= 5 && remaining * kThrows >= 5) {
            observed.push_back(pooledCount);
            expected.push_back(pooledP);
            pooledCount = 0;
            pooledP = 0;
        }
    }
    observed.back() += pooledCount;
    expected.back() += pooledP;
    EXPECT_LT(chiSquare(observed, expected), chiSquareLimit(static_cast<int>(observed.size()) - 1))
        << "awards of " << observed.size() << " classes";
}

TEST(Gamble, ACardDoesNotFollowFromTheOneBefore) {
    Xoshiro256 rng(4444);
    Gamble gamble;
    std::vector<long> pairs(16, 0);
    int previous = static_cast<int>(gamble.drawCard(rng));
    for (int i = 0; i < 16 * 4000; ++i) {
        const int card = static_cast<int>(gamble.drawCard(rng));
        ASSERT_GE(card, 1);
        ASSERT_LE(card, 4);
        ++pairs[(previous - 1) * 4 + card - 1];
        previous = card;
    }
    EXPECT_LT(pairChiSquare(pairs, 4), chiSquareLimit(15));
}

TEST(Reels, StopsAreIndependentOfReelsApartAndOfThePreviousSpin) {
    Xoshiro256 rng(0x5EE15);
    constexpr int kSpins = 22 * 22 * 60;
    Reels reels;
    SpinResult result;
    // Reels that are not neighbours, in the same spin.
    const std::array<std::pair<int, int>, 6> apart = {{{1, 3}, {1, 4}, {1, 5}, {2, 4}, {2, 5}, {3, 5}}};
    std::array<std::vector<long>, 6> within;
    for (auto& t : within) t.assign(22 * 22, 0);
    // Each reel's stop on one spin and on the next.
    std::array<std::vector<long>, 6> serial;
    for (auto& t : serial) t.assign(22 * 22, 0);
    std::array<int, 6> last{};
    for (int i = 0; i <= kSpins; ++i) {
        selectStops(reels, result, rng);
        reels.holdpending.fill(0);  // no holds outside the feature
        for (std::size_t k = 0; k < apart.size(); ++k)
            if (i > 0) ++within[k][(reels.currentstop[apart[k].first] - 1) * 22 + reels.currentstop[apart[k].second] - 1];
        for (int r = 1; r <= 5; ++r) {
            if (i > 0) ++serial[r][(last[r] - 1) * 22 + reels.currentstop[r] - 1];
            last[r] = reels.currentstop[r];
        }
    }
    for (std::size_t k = 0; k < apart.size(); ++k)
        EXPECT_LT(pairChiSquare(within[k], 22), chiSquareLimit(483))
            << "reels " << apart[k].first << " and " << apart[k].second;
    for (int r = 1; r <= 5; ++r)
        EXPECT_LT(pairChiSquare(serial[r], 22), chiSquareLimit(483)) << "reel " << r << " on consecutive spins";
}

// ---- The payout mode in play ----------------------------------------------------------------

// In payout mode m, a winning paid result stands when its draw is 1 and is set aside otherwise: of
// all winning results drawn, (m - 1) / m are set aside.
TEST(PayoutMode, AWinningResultIsSetAsideByTheModesOdds) {
    for (const int mode : {4, 3, 1}) {
        Xoshiro256 rng(700 + mode);
        Reels reels;
        const Bet bet;  // 25 lines at 1 coin
        PlayerRecord sv;
        sv.machinepay = static_cast<i16>(mode);
        sv.bank = 1 << 30;
        long winners = 0, setAside = 0;
        for (int spin = 0; spin < 150000; ++spin) {
            const SpinResult outcome = drawAndSettlePaidSpin(reels, bet, sv, rng);
            setAside += outcome.voided;
            winners += outcome.voided + (outcome.spinwin > 0 ? 1 : 0);
        }
        ASSERT_GT(winners, 10000) << "mode " << mode;
        const double p = (mode - 1.0) / mode;
        const double sd = std::sqrt(winners * p * (1 - p));
        EXPECT_LE(std::abs(setAside - winners * p), kZ99TwoSided * sd) << "mode " << mode << ": " << setAside
                                                                       << " of " << winners << " winners set aside";
    }
}

// ---- The generator itself -------------------------------------------------------------------

TEST(Xoshiro256, ConsecutiveDrawsAreUncorrelated) {
    for (const std::uint64_t seed : {1ULL, 12345ULL, 20261212ULL, 0xFFFFFFFFFFFFFFFFULL}) {
        Xoshiro256 rng(seed);
        constexpr int kDraws = 1'000'000;
        double previous = rng.draw();
        double sumX = 0, sumY = 0, sumXX = 0, sumYY = 0, sumXY = 0;
        for (int i = 0; i < kDraws; ++i) {
            const double u = rng.draw();
            ASSERT_GE(u, 0.0);
            ASSERT_LT(u, 1.0);
            sumX += previous;
            sumY += u;
            sumXX += previous * previous;
            sumYY += u * u;
            sumXY += previous * u;
            previous = u;
        }
        const double n = kDraws;
        const double r = (n * sumXY - sumX * sumY) /
                         std::sqrt((n * sumXX - sumX * sumX) * (n * sumYY - sumY * sumY));
        EXPECT_LT(std::abs(r), kZ99TwoSided / std::sqrt(n)) << "lag-1 correlation " << r << ", seed " << seed;
    }
}

// Whole numbers below n, classed by which third of the range they fall in and by their remainder
// modulo 3. A bound near 2^32 is where a remainder reduction would favour the first third and a
// multiplication without rejection would favour some remainders: both show here.
TEST(Xoshiro256, WholeNumbersBelowABoundAreUnbiased) {
    for (const std::uint32_t n : {6u, 22u, 3u << 30}) {
        Xoshiro256 rng(n);
        const std::int64_t big = n;
        auto classOf = [&](std::int64_t v) { return static_cast<int>(v * 3 / big) * 3 + static_cast<int>(v % 3); };
        std::array<long, 9> counts{};
        constexpr int kDraws = 450000;
        for (int i = 0; i < kDraws; ++i) {
            const std::uint32_t v = rng.below(n);
            ASSERT_LT(v, n);
            ++counts[classOf(v)];
        }
        // Exact share of each class: whole numbers in [lo, hi) with remainder j.
        auto below = [](std::int64_t m, int j) { return m > j ? (m - j + 2) / 3 : 0; };
        std::vector<long> observed;
        std::vector<double> p;
        for (int third = 0; third < 3; ++third) {
            const std::int64_t lo = (big * third + 2) / 3, hi = (big * (third + 1) + 2) / 3;
            for (int j = 0; j < 3; ++j) {
                const std::int64_t members = below(hi, j) - below(lo, j);
                if (members == 0) continue;
                observed.push_back(counts[third * 3 + j]);
                p.push_back(static_cast<double>(members) / big);
            }
        }
        EXPECT_LT(chiSquare(observed, p), chiSquareLimit(static_cast<int>(p.size()) - 1)) << "n = " << n;
    }
}

}  // namespace
}  // namespace kivra
