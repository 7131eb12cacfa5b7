// SPDX-License-Identifier: GPL-3.0-or-later
// The free-spin feature's rules: entry, dice, counting, multipliers, holds and take win.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "wins/stop_selection.h"
#include "features/dice_bonus.h"
#include "features/feature_animation.h"
#include "features/feature_rules.h"
#include "features/free_spins.h"
#include "support/scripted_random.h"
#include "wins/settlement.h"

namespace kivra {
namespace {

using test::ScriptedRandom;

// Stops for reels 1 to 5, in reel order, as the scripted draws feed them.
constexpr std::initializer_list<int> kThreeScatters = {1, 1, 6, 5, 7};  // reels 3, 4, 5; no line wins
constexpr std::initializer_list<int> kLosing = {2, 6, 1, 1, 1};
constexpr std::initializer_list<int> kDiceWithWild = {3, 1, 2, 1, 1};  // line 1: DICE, WILD: code 15

// A game to play: the reels, the bet (25 lines at 1 coin), the player's record and the feature,
// with scripted draws. `st` holds the last result.
struct Game {
    Reels reels;
    Bet bet;
    PlayerRecord sv;
    Feature feature;
    SpinResult st;
    ScriptedRandom rng;
    // `machinepay` defaults to 1, in which case `paidSpin` queues no payout draw; the bank
    // defaults to 1000.
    Game(int machinepay = 1, i32 bank = 1000) {
        sv.machinepay = static_cast<i16>(machinepay);
        sv.bank = bank;
        sv.reelspeed = 1;
    }
    GameResult play() { return playPaidGame(reels, bet, sv, rng); }
    const SpinResult& settleFreeSpin() {
        st = drawAndSettleFreeSpin(reels, bet, sv, feature, rng);
        return st;
    }
    // When `machinepay` isn't 1, a payout draw follows the stops. Each test expects every queued
    // draw to be used up, in order.
    void paidSpin(std::initializer_list<int> stops) {
        rng.pushStops(stops);
        if (sv.machinepay != 1) rng.pushPayout(sv.machinepay, 1);
    }
    // The stops, then a whole number from 1 to 25 for the multiplier, then a payout draw. The
    // default of 20 falls in the x2 band that `MultiplierDraws` checks.
    void freeSpin(std::initializer_list<int> stops, int multiplierDraw = 20) {
        rng.pushStops(stops).pushWhole(25, multiplierDraw).pushPayout(sv.machinepay, 1);
    }
    // Each face is queued as a whole number from 1 to 6, one per die.
    void dice(std::initializer_list<int> faces) {
        for (int f : faces) rng.pushWhole(6, f);
    }
};

// The three SCATTERs pay 125 on the 25-coin stake, and six ones give the smallest award of six
// free spins. All six lose, so the feature's win is just the entering spin's 125. That sum is
// credited by take win: 1000 - 25 + 125 = 1100.
TEST(Feature, EnteredOnAPaidSpinWithTheSmallestAward) {
    Game g(4);
    g.paidSpin(kThreeScatters);
    g.dice({1, 1, 1, 1, 1, 1});
    for (int i = 0; i < 6; ++i) g.freeSpin(kLosing);
    const GameResult r = g.play();
    EXPECT_EQ(g.rng.remaining(), 0u);
    EXPECT_TRUE(r.feature);
    EXPECT_EQ(r.freeSpins, 6);
    EXPECT_EQ(r.baseWin, 125);
    EXPECT_EQ(r.featureWin, 125);
    EXPECT_EQ(g.sv.games, 1) << "the free spins are no games";
    EXPECT_EQ(g.sv.wager, 25);
    EXPECT_EQ(g.sv.total, 125);
    EXPECT_EQ(g.sv.bank, 1000 - 25 + 125) << "paid by take win";
}

TEST(Feature, CountArithmetic) {
    struct Case {
        int total;
        i16 awarded;
    };
    // The award is the dice total plus one because the entering spin is counted as played. For T =
    // 6: awarded 7, played runs from 1 to 7, and only the sixth call after the dice ends the mode.
    for (const Case& c : {Case{6, 7}, Case{36, 37}, Case{21, 22}}) {
        Feature feature;
        enterFeature(feature, 50);
        EXPECT_FALSE(countFreeSpin(feature, 0));  // the entering spin counts
        EXPECT_EQ(feature.freespinsplayed, 1);
        EXPECT_EQ(awardFreeSpins(feature, c.total), c.total) << "the message after the dice shows T";
        EXPECT_EQ(feature.freespinsawarded, c.awarded);
        for (int k = 1; k <= c.total; ++k) EXPECT_EQ(countFreeSpin(feature, 0), k == c.total) << "free spin " << k;
        EXPECT_FALSE(feature.freespinmode);
    }
}

TEST(Feature, ARetriggerAddsTheNewTotalPlusOne) {
    Feature feature;
    enterFeature(feature, 0);
    countFreeSpin(feature, 0);
    // With these values the award becomes 10 - 4 + 8 + 1 = 15.
    const int T = 10, k = 4, U = 8;
    awardFreeSpins(feature, T);
    for (int i = 1; i < k; ++i) countFreeSpin(feature, 0);
    EXPECT_FALSE(countFreeSpin(feature, 3));  // free spin k shows three scatters
    EXPECT_EQ(awardFreeSpins(feature, U), T - k + U + 1);
}

// Each die takes eight ticks, and its face shows only on the eighth. The six faces sum to 21, so
// 22 spins are awarded, and the throw's counters go back to 0 once the last die lands.
TEST(Feature, DiceTumbleEightStepsEachAndAwardTheirTotalPlusOne) {
    Feature feature;
    enterFeature(feature, 0);
    countFreeSpin(feature, 0);
    DiceThrow dice;
    ScriptedRandom rng;
    const int faces[6] = {3, 6, 1, 4, 2, 5};
    for (int f : faces) rng.pushWhole(6, f);
    int total = 0;
    for (int die = 1; die <= 6; ++die) {
        for (int step = 1; step <= 8; ++step) {
            const DiceTick t = dice.tick(feature, rng);
            EXPECT_EQ(t.step, step);
            EXPECT_EQ(diePathStep(step).picture, step);
            if (step < 8) {
                EXPECT_EQ(t.face, 0);
                continue;
            }
            total += faces[die - 1];
            EXPECT_EQ(t.die, die);
            EXPECT_EQ(t.face, faces[die - 1]);
            EXPECT_EQ(t.total, total) << "the running total after die " << die;
            EXPECT_EQ(t.finished, die == 6);
        }
    }
    EXPECT_EQ(feature.freespinsawarded, 21 + 1);
    EXPECT_EQ(dice.dicethrown, 0);
    EXPECT_EQ(dice.dicestep, 0);
    EXPECT_EQ(diePathStep(7).left, diePathStep(8).left) << "the die lands where step 7 put it";
}

// A free spin's multiplier by the draw, for a result that pays through a WILD.
TEST(Feature, MultiplierDraws) {
    struct Case {
        int r;
        i16 multiplier, frame;
    };
    // Each case sits on an edge of its band: draw 1 gives x10, 2 to 5 give x5, 6 to 14 give x3 and
    // 15 to 25 give x2 (1, 4, 9 and 11 of 25). Each band also has its own first badge frame.
    for (const Case& c : {Case{1, 10, 23}, {2, 5, 31}, {5, 5, 31}, {6, 3, 27}, {14, 3, 27}, {15, 2, 23}, {25, 2, 23}}) {
        Reels reels;
        Bet bet;
        bet.linesplayed = 1;
        SpinResult result;
        ScriptedRandom rng;
        rng.pushStops(kDiceWithWild).pushWhole(25, c.r);
        selectStops(reels, result, rng);
        payResult(result, bet);
        freespinbusiness(result, bet, rng);
        EXPECT_EQ(result.multiplier, c.multiplier) << c.r;
        EXPECT_EQ(result.firstBadgeFrame, c.frame) << c.r;
    }
}

// Each case draws x10. A WILD multiplies only when its reel lies within the paying run of a line
// that won: reel 2 needs a run of two, reel 3 of three, reel 4 of four.
TEST(Feature, OnlyAWildInsideAPayingRunMultiplies) {
    auto multiplierFor = [](auto setUp) {
        SpinResult result;
        Bet bet;
        bet.linesplayed = 25;
        setUp(result);
        ScriptedRandom rng;
        rng.pushWhole(25, 1);  // x10 drawn
        freespinbusiness(result, bet, rng);
        return result.multiplier;
    };
    // Line 1 crosses cells 2, 5, 8, 11, 14.
    EXPECT_EQ(multiplierFor([](SpinResult& st) { st.wildcell[2] = 5; }), 1) << "a WILD on a line that pays nothing";
    EXPECT_EQ(multiplierFor([](SpinResult& st) {
                  st.wildcell[2] = 5;
                  st.winline[1] = 1;
                  st.matchlength[1] = 2;
              }), 10) << "a run of two through reel 2's WILD";
    EXPECT_EQ(multiplierFor([](SpinResult& st) {
                  st.wildcell[4] = 11;
                  st.winline[1] = 1;
                  st.matchlength[1] = 3;
              }), 1) << "reel 4's WILD lies past a run of three";
    EXPECT_EQ(multiplierFor([](SpinResult& st) {
                  st.wildcell[4] = 11;
                  st.winline[1] = 1;
                  st.matchlength[1] = 4;
              }), 10);
    EXPECT_EQ(multiplierFor([](SpinResult& st) {
                  st.wildcell[3] = 8;
                  st.winline[1] = 1;
                  st.matchlength[1] = 2;
              }), 1) << "reel 3's WILD counts from runs of three";
    // `winline[1]` stays 0 here, so the stale run length of four is ignored.
    EXPECT_EQ(multiplierFor([](SpinResult& st) {
                  // A run length left behind by a result that was set aside, on a line that did
                  // not pay in this one.
                  st.wildcell[2] = 5;
                  st.matchlength[1] = 4;
              }), 1);
}

// The draw of 6 gives x3, which multiplies the line's 2 plus the SCATTER pay of 1: (2 + 1) * 3 =
// 9, all of it added to the feature win.
TEST(Feature, TheWholeWinIsMultipliedScatterPayIncluded) {
    Game g(1);
    g.feature.freespinmode = true;
    g.bet.linesplayed = 1;
    // Line 1: DICE, WILD (a run of two) with SCATTERs on reels 4 and 5 (stops 6 and 8).
    g.rng.pushStops({3, 1, 2, 6, 8}).pushWhole(25, 6).pushPayout(1, 1);
    g.settleFreeSpin();
    ASSERT_EQ(g.st.scattercount, 2);
    EXPECT_EQ(g.st.multiplier, 3);
    EXPECT_EQ(g.st.spinwin, (2 + 1) * 3);
    EXPECT_EQ(g.feature.featurewin, 9);
}

// The WILD from the first spin holds reel 3 for the second spin only. That spin takes four stops,
// and although reel 3 shows its WILD again, `releaseHolds` doesn't renew the hold, so the third
// spin draws all five reels.
TEST(Feature, AHoldLastsExactlyOneSpin) {
    Game g(1);
    g.feature.freespinmode = true;
    g.freeSpin({2, 6, 10, 1, 1});  // reel 3 stops on its WILD (middle row)
    g.settleFreeSpin();
    releaseHolds(g.reels);
    ASSERT_EQ(g.reels.holdpending[3], 1);

    g.freeSpin({5, 7, 1, 3});  // reel 3 takes no draw: it is held
    g.settleFreeSpin();
    EXPECT_EQ(g.reels.held[3], 1);
    EXPECT_EQ(g.reels.currentstop[3], 10);
    EXPECT_EQ(g.st.wildcell[3], 8) << "the WILD counts again";
    releaseHolds(g.reels);
    EXPECT_EQ(g.reels.holdpending[3], 0);

    g.freeSpin({5, 7, 4, 1, 3});  // reel 3 turns again
    g.settleFreeSpin();
    EXPECT_EQ(g.reels.held[3], 0);
    EXPECT_EQ(g.reels.currentstop[3], 4);
    EXPECT_EQ(g.rng.remaining(), 0u);
}

// Five losing free spins, then a sixth with reel 2's WILD, leave a hold pending. The next paid
// spin therefore takes only four stops, keeps reel 2 on stop 2, and its settlement clears the
// hold.
TEST(Feature, AWildInTheLastFreeSpinHoldsItsReelOnTheNextPaidSpin) {
    Game g(1);
    g.paidSpin(kThreeScatters);
    g.dice({1, 1, 1, 1, 1, 1});
    for (int i = 0; i < 5; ++i) g.freeSpin(kLosing);
    g.freeSpin({2, 2, 1, 1, 1});  // the last free spin: reel 2's WILD in the top row
    g.play();
    ASSERT_EQ(g.reels.holdpending[2], 1);
    g.paidSpin({5, 1, 1, 1});  // reel 2 keeps its stop
    g.play();
    EXPECT_EQ(g.rng.remaining(), 0u);
    EXPECT_EQ(g.reels.currentstop[2], 2);
    EXPECT_EQ(g.reels.holdpending[2], 0) << "the paid spin's settlement clears the holds";
}

// Frames climb from 1 to 18 and fall back to 1 (35 ticks), and the 36th tick starts the next swing
// at 2.
TEST(FeatureAnimation, TheScatterWheelsRockBackAndForth) {
    ScatterAnimation wheels;
    std::vector<int> frames;
    for (int tick = 0; tick < 36; ++tick) frames.push_back(wheels.next());
    std::vector<int> expected;
    for (int f = 1; f <= 18; ++f) expected.push_back(f);
    for (int f = 17; f >= 1; --f) expected.push_back(f);
    expected.push_back(2);
    EXPECT_EQ(frames, expected) << "one swing takes 34 ticks, then the wheel turns back";
}

// The cabinet counts 1 to 8 and wraps to 1.
TEST(FeatureAnimation, TheCabinetRunsThroughItsEightPictures) {
    CabinetAnimation cabinet;
    std::vector<int> frames;
    for (int tick = 0; tick < 10; ++tick) frames.push_back(cabinet.next());
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 1, 2}));
}

// The badge cycles through the four frames of the spin's multiplier, starting where the
// multiplier step left its frame counter; the cabinet runs underneath.
TEST(FeatureAnimation, TheBadgeOfEachMultiplier) {
    struct Case {
        int draw;  // the multiplier step's whole number from 1 to 25
        std::vector<int> badges;
    };
    // Each multiplier cycles through its own four badge frames, starting from the frame counter
    // its draw leaves behind, while the cabinet counts from 1 no matter which multiplier was
    // drawn.
    const Case cases[] = {{15, {9, 10, 11, 12, 9}},
                          {6, {13, 14, 15, 16, 13}},
                          {2, {17, 18, 19, 20, 17}},
                          {1, {24, 21, 22, 23, 24}}};
    for (const Case& c : cases) {
        Bet bet;
        bet.linesplayed = 1;
        SpinResult result;
        result.wildcell[2] = 5;  // line 1 pays a run of two through reel 2's WILD
        result.winline[1] = 1;
        result.matchlength[1] = 2;
        result.spinwin = 4;
        ScriptedRandom rng;
        rng.pushWhole(25, c.draw);
        freespinbusiness(result, bet, rng);
        BadgeAnimation badge;
        badge.badgeFrame = result.firstBadgeFrame;  // as a free spin sets it
        std::vector<int> badges, cabinets;
        for (std::size_t tick = 0; tick < c.badges.size(); ++tick) {
            const WildBadgeFrame f = badge.next(result.spinwin, result.multiplier);
            ASSERT_TRUE(f.draw) << c.draw;
            badges.push_back(f.badge);
            cabinets.push_back(f.cabinet);
        }
        EXPECT_EQ(badges, c.badges) << c.draw;
        EXPECT_EQ(cabinets, (std::vector<int>{1, 2, 3, 4, 5})) << c.draw;
    }
}

TEST(FeatureAnimation, NoBadgeWithoutAWinOrWithoutAMultiplier) {
    BadgeAnimation noWin;
    noWin.badgeFrame = 27;
    // With no win nothing is drawn and the badge frame stays at 27.
    EXPECT_FALSE(noWin.next(0, 3).draw);
    EXPECT_EQ(noWin.badgeFrame, 27) << "the badge does not move";

    BadgeAnimation plain;  // a paid spin, or a free spin whose WILD lies on no paying run
    // A multiplier of 1 draws nothing and leaves the cabinet at frame 0.
    EXPECT_FALSE(plain.next(40, 1).draw);
    EXPECT_EQ(plain.cabinetFrame, 0);
}

TEST(Feature, TakeWinPaysTheTotalIntoTheCredit) {
    Feature feature;
    PlayerRecord sv;
    sv.bank = 100;
    feature.featurewin = 640;
    feature.freespinsawarded = 12;
    feature.freespinsplayed = 12;
    // The feature win goes into the bank (100 + 640 = 740). `featurecarry` keeps the amount taken,
    // and the win and both spin counters go back to 0.
    takeFeatureWin(feature, sv);
    EXPECT_EQ(sv.bank, 740);
    EXPECT_EQ(feature.featurecarry, 640);
    EXPECT_EQ(feature.featurewin, 0);
    EXPECT_EQ(feature.freespinsawarded, 0);
    EXPECT_EQ(feature.freespinsplayed, 0);

    sv.bank = std::numeric_limits<i32>::max() - 5;
    feature.featurewin = 10;
    takeFeatureWin(feature, sv);
    // The bank, at the i32 maximum less 5, can't take 10 more, so the bank is left unchanged.
    EXPECT_EQ(sv.bank, std::numeric_limits<i32>::max() - 5) << "a sum that would overflow is skipped";
}

}  // namespace
}  // namespace kivra
