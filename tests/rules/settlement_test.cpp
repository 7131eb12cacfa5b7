// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>

#include "features/free_spins.h"
#include "wins/stop_selection.h"
#include "support/scripted_random.h"
#include "wins/settlement.h"

namespace kivra {
namespace {

using test::ScriptedRandom;

// Stops used below (reel 1 first), found by looking through the strips:
constexpr std::initializer_list<int> kTwoScatters = {1, 1, 1, 5, 7};    // reels 4 and 5, no line
// Scatters only on reels 3, 4 and 5, with no winning line, so any win these stops give comes from
// the scatter pay alone.
constexpr std::initializer_list<int> kThreeScatters = {1, 1, 6, 5, 7};  // reels 3, 4 and 5, no line
constexpr std::initializer_list<int> kFiveScatters = {10, 7, 4, 5, 7};
constexpr std::initializer_list<int> kLosing = {2, 6, 1, 1, 1};
constexpr std::initializer_list<int> kBigWin = {1, 1, 9, 1, 1};        // 550 coins over 25 lines at bet 1
constexpr std::initializer_list<int> kDiceWithWild = {3, 1, 2, 1, 1};  // line 1: DICE, WILD (code 15)
constexpr std::initializer_list<int> kDiceOnReelFour = {3, 1, 2, 4, 1};  // line 1: DICE on 1, 2 (WILD), 4: code 25

// A machine to settle spins on: the reels, the bet, the player's record and the feature, with
// scripted draws. `st` holds the last result.
struct Machine {
    // The state one settlement reads and writes; a test scripts draws into `rng` and then reads
    // `st`, `sv`, `reels` and `feature` after `settle`.
    Reels reels;
    Bet bet;
    PlayerRecord sv;
    Feature feature;
    SpinResult st;
    ScriptedRandom rng;
    // Machinepay defaults to 1, the setting under which no payout draw is taken (see
    // DreamMachineBooksEverySpinOnceWithoutADraw), so a test scripts only stops unless it raises
    // it.
    Machine(int lines, int betPerLine, i32 bank = 10000, int machinepay = 1) {
        bet.linesplayed = static_cast<i16>(lines);
        bet.betperline = static_cast<i16>(betPerLine);
        sv.bank = bank;
        sv.machinepay = static_cast<i16>(machinepay);
        sv.reelspeed = 1;
    }
    // The feature flag picks the free or the paid settlement; the check that no scripted draw is
    // left makes every test fail if it scripts more draws than the settlement takes.
    const SpinResult& settle() {
        st = feature.freespinmode ? drawAndSettleFreeSpin(reels, bet, sv, feature, rng)
                                  : drawAndSettlePaidSpin(reels, bet, sv, rng);
        EXPECT_EQ(rng.remaining(), 0u) << "every scripted draw is used";
        return st;
    }
};

// Each row's pays are indexed by run length minus two, so pays[0] is a run of two, which only DICE
// is paid for (2 per unit of bet).
TEST(Settlement, PayTable) {
    struct Row {
        Symbol s;
        int pays[4];
    };
    const Row rows[] = {{Symbol::Sign, {0, 300, 600, 1500}}, {Symbol::Building, {0, 100, 250, 800}},
                        {Symbol::Castle, {0, 100, 250, 800}}, {Symbol::Chips, {0, 50, 75, 150}},
                        {Symbol::Cards, {0, 20, 40, 125}},    {Symbol::Neon, {0, 20, 50, 150}},
                        {Symbol::K, {0, 15, 50, 175}},        {Symbol::Q, {0, 10, 20, 100}},
                        {Symbol::J, {0, 5, 20, 100}},         {Symbol::Dice, {2, 10, 20, 100}}};
    for (const Row& r : rows)
        for (int run = 2; run <= 5; ++run) EXPECT_EQ(linePay(r.s, run), r.pays[run - 2]) << symbolName(r.s) << run;
    EXPECT_EQ(linePay(Symbol::Wild, 5), 0);
    EXPECT_EQ(linePay(Symbol::Scatter, 5), 0);
    EXPECT_EQ(linePay(Symbol::K, 1), 0);
    // Scatter multipliers by count on the whole stake: two pay 1, three 5, four 10, five 20.
    const int scatter[6] = {0, 0, 1, 5, 10, 20};
    for (int n = 0; n <= 5; ++n) EXPECT_EQ(scatterPay(n), scatter[n]);
}

TEST(Settlement, TwoScattersPayTheStake) {
    // 25 lines at 2 a line is a stake of 50; two scatters pay 1 × 50 = 50.
    Machine m(25, 2);
    m.rng.pushStops(kTwoScatters);
    m.settle();
    EXPECT_EQ(m.st.spinwin, 50);
    for (int line = 1; line <= 25; ++line) EXPECT_EQ(m.st.winline[line], 0);
    EXPECT_EQ(m.sv.bank, 10000 - 50);  // the win is paid by the window after the animation
}

TEST(Settlement, ScatterPaysByCountOnTheWholeStake) {
    struct Case {
        std::initializer_list<int> stops;
        int lines, bet;
        i32 win;
    };
    // Three scatters: 25 × 1 × 5 = 125 and 10 × 3 × 5 = 150; five scatters on one line at 20: 20 ×
    // 20 = 400.
    const Case cases[] = {{kThreeScatters, 25, 1, 125}, {kThreeScatters, 10, 3, 150}, {kFiveScatters, 1, 20, 400}};
    for (const Case& c : cases) {
        Machine m(c.lines, c.bet);
        m.rng.pushStops(c.stops);
        m.settle();
        EXPECT_EQ(m.st.spinwin, c.win);
        for (int line = 1; line <= 25; ++line) EXPECT_EQ(m.st.winline[line], 0);
    }
}

// The scatter win is booked into `total` with the game and the 25 wagered, but the bank shows only
// the stake taken: 1000 − 25 = 975.
TEST(Settlement, ThreeScattersOnAPaidSpinAreBookedAsAGame) {
    Machine m(25, 1, 1000);
    m.rng.pushStops(kThreeScatters);
    m.settle();
    EXPECT_EQ(m.st.spinwin, 125);
    EXPECT_EQ(m.sv.games, 1);
    EXPECT_EQ(m.sv.wager, 25);
    EXPECT_EQ(m.sv.total, 125);
    EXPECT_EQ(m.sv.bank, 975);
    EXPECT_EQ(m.st.scattercount, 3);
}

TEST(Settlement, DiceForTwoPaysTwiceTheBet) {
    struct Case {
        std::initializer_list<int> stops;
        int code;
    };
    // Both codes have a run length of two, and linePay(Dice, 2) = 2 at 5 a line gives 10.
    for (const Case& c : {Case{kDiceWithWild, 15}, Case{kDiceOnReelFour, 25}}) {
        Machine m(1, 5);
        m.rng.pushStops(c.stops);
        m.settle();
        EXPECT_EQ(m.st.linecode[payingIndex(Symbol::Dice)][1], c.code);
        EXPECT_EQ(m.st.spinwin, 10);
        EXPECT_EQ(m.st.matchlength[1], 2);
        EXPECT_EQ(m.st.winline[1], 1);
    }
}

TEST(Settlement, RunOfThreeWithReelFiveCarryingTheSymbol) {
    Machine m(1, 1);
    // DICE on reel 4 ends the run, so the J on reel 5 adds nothing and the run stays three.
    m.rng.pushStops({1, 5, 13, 1, 6});  // J, J, J, DICE, J on line 1
    m.settle();
    EXPECT_EQ(m.st.spinwin, linePay(Symbol::J, 3));
    EXPECT_EQ(m.st.matchlength[1], 3);
}

TEST(Settlement, LinesAboveThosePlayedNeverPay) {
    Machine one(1, 1);
    one.rng.pushStops(kBigWin);
    one.settle();
    EXPECT_EQ(one.st.spinwin, 0);
    for (int line = 1; line <= 25; ++line) EXPECT_EQ(one.st.winline[line], 0);

    Machine all(25, 1);
    all.rng.pushStops(kBigWin);
    all.settle();
    EXPECT_EQ(all.st.spinwin, 550);
}

// A line's winline entry is either 0 or its own number, and it is nonzero exactly when its run is
// two or longer.
TEST(Settlement, WinningLinesAreMarkedWithTheirNumbers) {
    Machine m(25, 1);
    m.rng.pushStops(kBigWin);
    m.settle();
    for (int line = 1; line <= 25; ++line) {
        EXPECT_TRUE(m.st.winline[line] == 0 || m.st.winline[line] == line);
        EXPECT_EQ(m.st.winline[line] != 0, m.st.matchlength[line] >= 2) << line;
    }
}

TEST(Settlement, DreamMachineBooksEverySpinOnceWithoutADraw) {
    Machine m(25, 1, 1000, 1);
    m.rng.pushStops(kBigWin);  // no payout draw follows
    const SpinResult& o = m.settle();
    EXPECT_EQ(o.voided, 0);
    EXPECT_EQ(m.sv.games, 1);
    EXPECT_EQ(m.sv.wager, 25);
    EXPECT_EQ(m.sv.total, 550);
    EXPECT_EQ(m.sv.bank, 975);
}

// With machinepay 4 a payout draw of 3 sets the win aside and the spin is redrawn; the
// replacement's stake and game are booked once: games 7 → 8, wager 300 → 325, total stays 120,
// bank 1000 − 25.
TEST(Settlement, AVoidedPaidSpinCostsNothingAndTheReplacementIsChargedOnce) {
    Machine m(25, 1, 1000, 4);
    m.sv.games = 7;
    m.sv.wager = 300;
    m.sv.total = 120;
    m.rng.pushStops(kBigWin).pushPayout(4, 3);  // the win is set aside
    m.rng.pushStops(kLosing).pushPayout(4, 2);  // a losing result always stands
    const SpinResult& o = m.settle();
    EXPECT_EQ(o.voided, 1);
    EXPECT_EQ(m.st.spinwin, 0);
    EXPECT_EQ(m.sv.games, 8);
    EXPECT_EQ(m.sv.wager, 325);
    EXPECT_EQ(m.sv.total, 120);
    EXPECT_EQ(m.sv.bank, 975);
    // Reel 1 stands at 2, the first stop of kLosing, not the 1 of the voided kBigWin.
    EXPECT_EQ(m.reels.currentstop[1], 2);  // the reels show only the replacement
    EXPECT_EQ(m.st.multiplier, 1);
}

TEST(Settlement, AWinningDrawOfOneStands) {
    Machine m(25, 1, 1000, 3);
    m.rng.pushStops(kBigWin).pushPayout(3, 1);
    EXPECT_EQ(m.settle().voided, 0);
    EXPECT_EQ(m.st.spinwin, 550);
    EXPECT_EQ(m.sv.total, 550);
}

// Each free spin draws its stops, then the 25-way draw, then the payout draw; a voided one adds
// nothing to the feature or to the record and takes no stake.
TEST(Settlement, AVoidedFreeSpinLeavesTheFeatureTotalAsItWas) {
    for (auto stops : {kBigWin, kThreeScatters}) {
        Machine m(25, 1, 1000, 4);
        m.feature.freespinmode = true;
        m.feature.featurewin = 40;
        m.sv.total = 500;
        m.rng.pushStops(stops).pushWhole(25, 20).pushPayout(4, 2);  // multiplier draw, then voided
        m.rng.pushStops(kLosing).pushWhole(25, 20).pushPayout(4, 2);
        m.settle();
        EXPECT_EQ(m.feature.featurewin, 40);
        EXPECT_EQ(m.sv.total, 500);
        EXPECT_EQ(m.sv.bank, 1000);  // no stake in the feature
        EXPECT_EQ(m.sv.games, 0);
        EXPECT_EQ(m.st.spinwin, 0);
    }
}

// Reel 3 is held, so only four stops are scripted; the payout draw is still taken, yet the win
// stands and, with the feature total starting at 0, becomes all of it.
TEST(Settlement, AFreeSpinWithAHeldReelIsNeverVoided) {
    Machine m(25, 1, 1000, 4);
    m.feature.freespinmode = true;
    m.reels.currentstop[3] = 10;  // reel 3's WILD in the middle row, held from the spin before
    m.reels.holdpending[3] = 1;
    m.rng.pushStops({2, 1, 10, 3}).pushWhole(25, 20).pushPayout(4, 4);
    m.settle();
    EXPECT_EQ(m.reels.held[3], 1);
    EXPECT_GT(m.st.spinwin, 0);
    EXPECT_EQ(m.feature.featurewin, m.st.spinwin);
}

TEST(Settlement, ALosingPaidSpin) {
    Machine m(25, 1, 1000, 4);
    m.rng.pushStops(kLosing).pushPayout(4, 4);
    m.settle();
    EXPECT_EQ(m.st.spinwin, 0);
    EXPECT_EQ(m.sv.bank, 975);
    EXPECT_EQ(m.sv.games, 1);
}

// On a paid spin a hold pending from a free spin still keeps reel 2's stop, but afterwards no reel
// from 2 to 4 is held or pending, though reel 2 still shows its WILD.
TEST(Settlement, AHoldLeftByTheLastFreeSpinKeepsItsReelOnTheNextPaidSpinOnly) {
    Machine m(25, 1);
    m.reels.currentstop[2] = 2;  // WILD in the top row of reel 2
    m.reels.holdpending[2] = 1;
    m.rng.pushStops({2, 1, 1, 1});  // reel 2 takes no draw
    m.settle();
    EXPECT_EQ(m.reels.currentstop[2], 2);
    for (int r = 2; r <= 4; ++r) {
        EXPECT_EQ(m.reels.holdpending[r], 0);
        EXPECT_EQ(m.reels.held[r], 0);
    }
}

TEST(Settlement, NothingWrapsAtTheEdgeOfThirtyTwoBits) {
    // 25 lines at 20 is a stake of 500, so the bank falls from 1000 to 500 even though the win's
    // booking is skipped.
    Machine m(25, 20, 1000, 1);
    m.sv.total = std::numeric_limits<i32>::max() - 5;
    m.sv.games = std::numeric_limits<i32>::max();
    m.rng.pushStops(kBigWin);
    m.settle();
    // kBigWin's 550 coins at 20 a line are 11000, more than the 5 of headroom left in `total`.
    EXPECT_EQ(m.st.spinwin, 11000);
    EXPECT_EQ(m.sv.total, std::numeric_limits<i32>::max() - 5);  // the booking is skipped
    EXPECT_EQ(m.sv.games, std::numeric_limits<i32>::max());
    EXPECT_EQ(m.sv.bank, 500);
}

// Each win maps to an autoplay wait and a sound; wins from 31 to 40 take the same sound as 11 to
// 21, and every win above 750 shares one sound.
TEST(Settlement, WinSizeBands) {
    struct Band {
        i32 win;
        int wait;
        Sound sound;
    };
    const Band bands[] = {
        {1, 6, Sound::winsound1},      {5, 6, Sound::winsound1},      {6, 10, Sound::winsound2},
        {10, 10, Sound::winsound2},    {11, 10, Sound::winsound3},    {21, 10, Sound::winsound3},
        {22, 10, Sound::winsound4},    {30, 10, Sound::winsound4},    {31, 10, Sound::winsound3},
        {40, 10, Sound::winsound3},    {41, 10, Sound::winsound6},    {50, 10, Sound::winsound6},
        {51, 10, Sound::winsound7},    {100, 10, Sound::winsound7},   {101, 12, Sound::winsound8},
        {120, 12, Sound::winsound8},   {121, 12, Sound::winsound9},   {150, 12, Sound::winsound9},
        {151, 12, Sound::winsound10},  {200, 12, Sound::winsound10},  {201, 12, Sound::winsound11},
        {300, 12, Sound::winsound11},  {301, 15, Sound::winsound12},  {450, 15, Sound::winsound12},
        {451, 15, Sound::winsound13},  {600, 15, Sound::winsound13},  {601, 15, Sound::winsound14},
        {750, 15, Sound::winsound14},  {751, 25, Sound::winsound15},  {1000, 25, Sound::winsound15},
        {1001, 30, Sound::winsound15}, {5000, 30, Sound::winsound15},
    };
    for (const Band& b : bands) {
        const auto size = winSize(b.win);
        ASSERT_TRUE(size.has_value()) << b.win;
        EXPECT_EQ(size->autoplaywait, b.wait) << b.win;
        EXPECT_EQ(size->sound, b.sound) << b.win;
    }
    // A zero or negative win has no band at all.
    EXPECT_FALSE(winSize(0).has_value());
    EXPECT_FALSE(winSize(-3).has_value());
}

}  // namespace
}  // namespace kivra
