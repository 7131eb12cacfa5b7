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

constexpr std::initializer_list<int> kThreeScatters = {1, 1, 6, 5, 7};  // reels 3, 4, 5; no line wins
constexpr std::initializer_list<int> kLosing = {2, 6, 1, 1, 1};
constexpr std::initializer_list<int> kDiceWithWild = {3, 1, 2, 1, 1};  // line 1: DICE, WILD: code 15

struct Game {
    MachineState st;
    SharedValues sv;
    ScriptedRandom rng;
    Game(int machinepay = 1, i32 bank = 1000) {
        sv.machinepay = static_cast<i16>(machinepay);
        sv.bank = bank;
        sv.reelspeed = 1;
    }
    void paidSpin(std::initializer_list<int> stops) {
        rng.pushStops(stops);
        if (sv.machinepay != 1) rng.pushPayout(sv.machinepay, 1);
    }
    void freeSpin(std::initializer_list<int> stops, int multiplierDraw = 20) {
        rng.pushStops(stops).pushWhole(25, multiplierDraw).pushPayout(sv.machinepay, 1);
    }
    void dice(std::initializer_list<int> faces) {
        for (int f : faces) rng.pushWhole(6, f);
    }
};

TEST(Feature, EnteredOnAPaidSpinWithTheSmallestAward) {
    Game g(4);
    g.paidSpin(kThreeScatters);
    g.dice({1, 1, 1, 1, 1, 1});
    for (int i = 0; i < 6; ++i) g.freeSpin(kLosing);
    const GameResult r = playPaidGame(g.st, g.sv, g.rng);
    EXPECT_EQ(g.rng.remaining(), 0u);
    EXPECT_TRUE(r.feature);
    EXPECT_EQ(r.freeSpins, 6);
    EXPECT_EQ(r.baseWin, 125);
    EXPECT_EQ(r.featureWin, 125);
    EXPECT_EQ(g.sv.games, 1) << "the free spins are no games";
    EXPECT_EQ(g.sv.wager, 25);
    EXPECT_EQ(g.sv.total, 125);
    EXPECT_EQ(g.sv.bank, 1000 - 25 + 125) << "paid by take win";
    EXPECT_EQ(g.st.featurecarry, 125) << "kept for a gamble";
    EXPECT_EQ(g.st.freespinmode, 0);
    EXPECT_EQ(g.st.freespinsawarded, 0);
}

TEST(Feature, CountArithmetic) {
    struct Case {
        int total;
        i16 awarded;
    };
    for (const Case& c : {Case{6, 7}, Case{36, 37}, Case{21, 22}}) {
        MachineState st;
        st.spinwin = 50;
        enterFeature(st);
        EXPECT_FALSE(countFreeSpin(st));  // the entering spin counts
        EXPECT_EQ(st.freespinsplayed, 1);
        EXPECT_EQ(awardFreeSpins(st, c.total), c.total) << "the message after the dice shows T";
        EXPECT_EQ(st.freespinsawarded, c.awarded);
        for (int k = 1; k <= c.total; ++k) {
            st.scattercount = 0;
            EXPECT_EQ(countFreeSpin(st), k == c.total) << "free spin " << k;
        }
        EXPECT_EQ(st.freespinmode, 0);
    }
}

TEST(Feature, ARetriggerAddsTheNewTotalPlusOne) {
    MachineState st;
    enterFeature(st);
    countFreeSpin(st);
    const int T = 10, k = 4, U = 8;
    awardFreeSpins(st, T);
    for (int i = 1; i < k; ++i) {
        st.scattercount = 0;
        countFreeSpin(st);
    }
    st.scattercount = 3;  // free spin k shows three scatters
    EXPECT_FALSE(countFreeSpin(st));
    EXPECT_EQ(awardFreeSpins(st, U), T - k + U + 1);
}

TEST(Feature, DiceTumbleEightStepsEachAndAwardTheirTotalPlusOne) {
    MachineState st;
    enterFeature(st);
    countFreeSpin(st);
    ScriptedRandom rng;
    const int faces[6] = {3, 6, 1, 4, 2, 5};
    for (int f : faces) rng.pushWhole(6, f);
    int total = 0;
    for (int die = 1; die <= 6; ++die) {
        for (int step = 1; step <= 8; ++step) {
            const DiceTick t = diceTick(st, rng);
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
    EXPECT_EQ(st.freespinsawarded, 21 + 1);
    EXPECT_EQ(st.dicethrown, 0);
    EXPECT_EQ(st.dicestep, 0);
    EXPECT_EQ(diePathStep(7).left, diePathStep(8).left) << "the die lands where step 7 put it";
}

// A free spin's multiplier by the draw, for a result that pays through a WILD.
TEST(Feature, MultiplierDraws) {
    struct Case {
        int r;
        i16 multiplier, frame;
    };
    for (const Case& c : {Case{1, 10, 23}, {2, 5, 31}, {5, 5, 31}, {6, 3, 27}, {14, 3, 27}, {15, 2, 23}, {25, 2, 23}}) {
        MachineState st;
        st.freespinmode = -1;
        st.linesplayed = 1;
        ScriptedRandom rng;
        rng.pushStops(kDiceWithWild).pushWhole(25, c.r);
        selectStops(st, rng);
        SharedValues sv;
        payResult(st, sv);
        freespinbusiness(st, rng);
        EXPECT_EQ(st.multiplier, c.multiplier) << c.r;
        EXPECT_EQ(st.multiplierframe, c.frame) << c.r;
    }
}

TEST(Feature, OnlyAWildInsideAPayingRunMultiplies) {
    auto multiplierFor = [](auto setUp) {
        MachineState st;
        st.freespinmode = -1;
        st.linesplayed = 25;
        setUp(st);
        ScriptedRandom rng;
        rng.pushWhole(25, 1);  // x10 drawn
        freespinbusiness(st, rng);
        return st.multiplier;
    };
    // Line 1 crosses cells 2, 5, 8, 11, 14.
    EXPECT_EQ(multiplierFor([](MachineState& st) { st.wildcell[2] = 5; }), 1) << "a WILD on a line that pays nothing";
    EXPECT_EQ(multiplierFor([](MachineState& st) {
                  st.wildcell[2] = 5;
                  st.winline[1] = 1;
                  st.matchlength[1] = 2;
              }), 10) << "a run of two through reel 2's WILD";
    EXPECT_EQ(multiplierFor([](MachineState& st) {
                  st.wildcell[4] = 11;
                  st.winline[1] = 1;
                  st.matchlength[1] = 3;
              }), 1) << "reel 4's WILD lies past a run of three";
    EXPECT_EQ(multiplierFor([](MachineState& st) {
                  st.wildcell[4] = 11;
                  st.winline[1] = 1;
                  st.matchlength[1] = 4;
              }), 10);
    EXPECT_EQ(multiplierFor([](MachineState& st) {
                  st.wildcell[3] = 8;
                  st.winline[1] = 1;
                  st.matchlength[1] = 2;
              }), 1) << "reel 3's WILD counts from runs of three";
    EXPECT_EQ(multiplierFor([](MachineState& st) {
                  // A run length left behind by a result that was set aside, on a line that did
                  // not pay in this one.
                  st.wildcell[2] = 5;
                  st.matchlength[1] = 4;
              }), 1);
}

TEST(Feature, TheWholeWinIsMultipliedScatterPayIncluded) {
    Game g(1);
    g.st.freespinmode = -1;
    g.st.linesplayed = 1;
    // Line 1: DICE, WILD (a run of two) with SCATTERs on reels 4 and 5 (stops 6 and 8).
    g.rng.pushStops({3, 1, 2, 6, 8}).pushWhole(25, 6).pushPayout(1, 1);
    drawAndSettle(g.st, g.sv, g.rng);
    ASSERT_EQ(g.st.scattercount, 2);
    EXPECT_EQ(g.st.multiplier, 3);
    EXPECT_EQ(g.st.spinwin, (2 + 1) * 3);
    EXPECT_EQ(g.st.featurewin, 9);
}

TEST(Feature, AHoldLastsExactlyOneSpin) {
    Game g(1);
    g.st.freespinmode = -1;
    g.freeSpin({2, 6, 10, 1, 1});  // reel 3 stops on its WILD (middle row)
    drawAndSettle(g.st, g.sv, g.rng);
    settleHoldsWithoutAnimation(g.st);
    ASSERT_EQ(g.st.holdpending[3], 1);

    g.freeSpin({5, 7, 1, 3});  // reel 3 takes no draw: it is held
    drawAndSettle(g.st, g.sv, g.rng);
    EXPECT_EQ(g.st.held[3], 1);
    EXPECT_EQ(g.st.currentstop[3], 10);
    EXPECT_EQ(g.st.wildcell[3], 8) << "the WILD counts again";
    settleHoldsWithoutAnimation(g.st);
    EXPECT_EQ(g.st.holdpending[3], 0);

    g.freeSpin({5, 7, 4, 1, 3});  // reel 3 turns again
    drawAndSettle(g.st, g.sv, g.rng);
    EXPECT_EQ(g.st.held[3], 0);
    EXPECT_EQ(g.st.currentstop[3], 4);
    EXPECT_EQ(g.rng.remaining(), 0u);
}

TEST(Feature, AWildInTheLastFreeSpinHoldsItsReelOnTheNextPaidSpin) {
    Game g(1);
    g.paidSpin(kThreeScatters);
    g.dice({1, 1, 1, 1, 1, 1});
    for (int i = 0; i < 5; ++i) g.freeSpin(kLosing);
    g.freeSpin({2, 2, 1, 1, 1});  // the last free spin: reel 2's WILD in the top row
    playPaidGame(g.st, g.sv, g.rng);
    ASSERT_EQ(g.st.holdpending[2], 1);
    g.paidSpin({5, 1, 1, 1});  // reel 2 keeps its stop
    playPaidGame(g.st, g.sv, g.rng);
    EXPECT_EQ(g.rng.remaining(), 0u);
    EXPECT_EQ(g.st.currentstop[2], 2);
    EXPECT_EQ(g.st.holdpending[2], 0) << "the paid spin's settlement clears the holds";
}

TEST(FeatureAnimation, TheScatterWheelsRockBackAndForth) {
    MachineState st;
    std::vector<int> frames;
    for (int tick = 0; tick < 36; ++tick) frames.push_back(nextScatterFrame(st));
    std::vector<int> expected;
    for (int f = 1; f <= 18; ++f) expected.push_back(f);
    for (int f = 17; f >= 1; --f) expected.push_back(f);
    expected.push_back(2);
    EXPECT_EQ(frames, expected) << "one swing takes 34 ticks, then the wheel turns back";
}

TEST(FeatureAnimation, TheCabinetRunsThroughItsEightPictures) {
    MachineState st;
    std::vector<int> frames;
    for (int tick = 0; tick < 10; ++tick) frames.push_back(nextCabinetFrame(st));
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 1, 2}));
}

// The badge cycles through the four frames of the spin's multiplier, starting where the
// multiplier step left its frame counter; the cabinet runs underneath.
TEST(FeatureAnimation, TheBadgeOfEachMultiplier) {
    struct Case {
        int draw;  // the multiplier step's whole number from 1 to 25
        std::vector<int> badges;
    };
    const Case cases[] = {{15, {9, 10, 11, 12, 9}},
                          {6, {13, 14, 15, 16, 13}},
                          {2, {17, 18, 19, 20, 17}},
                          {1, {24, 21, 22, 23, 24}}};
    for (const Case& c : cases) {
        MachineState st;
        st.freespinmode = -1;
        st.linesplayed = 1;
        st.wildcell[2] = 5;  // line 1 pays a run of two through reel 2's WILD
        st.winline[1] = 1;
        st.matchlength[1] = 2;
        st.spinwin = 4;
        ScriptedRandom rng;
        rng.pushWhole(25, c.draw);
        freespinbusiness(st, rng);
        std::vector<int> badges, cabinets;
        for (std::size_t tick = 0; tick < c.badges.size(); ++tick) {
            const WildBadgeFrame f = nextWildBadgeFrame(st);
            ASSERT_TRUE(f.draw) << c.draw;
            badges.push_back(f.badge);
            cabinets.push_back(f.cabinet);
        }
        EXPECT_EQ(badges, c.badges) << c.draw;
        EXPECT_EQ(cabinets, (std::vector<int>{1, 2, 3, 4, 5})) << c.draw;
    }
}

TEST(FeatureAnimation, NoBadgeWithoutAWinOrWithoutAMultiplier) {
    MachineState noWin;
    noWin.multiplier = 3;
    noWin.multiplierframe = 27;
    noWin.spinwin = 0;
    EXPECT_FALSE(nextWildBadgeFrame(noWin).draw);
    EXPECT_EQ(noWin.multiplierframe, 27) << "the badge does not move";

    MachineState plain;  // a paid spin, or a free spin whose WILD lies on no paying run
    plain.multiplier = 1;
    plain.spinwin = 40;
    EXPECT_FALSE(nextWildBadgeFrame(plain).draw);
    EXPECT_EQ(plain.wildframe, 0);
}

TEST(Feature, TakeWinPaysTheTotalIntoTheCredit) {
    MachineState st;
    SharedValues sv;
    sv.bank = 100;
    st.featurewin = 640;
    st.freespinsawarded = 12;
    st.freespinsplayed = 12;
    takeFeatureWin(st, sv);
    EXPECT_EQ(sv.bank, 740);
    EXPECT_EQ(st.featurecarry, 640);
    EXPECT_EQ(st.featurewin, 0);
    EXPECT_EQ(st.freespinsawarded, 0);
    EXPECT_EQ(st.freespinsplayed, 0);

    sv.bank = std::numeric_limits<i32>::max() - 5;
    st.featurewin = 10;
    takeFeatureWin(st, sv);
    EXPECT_EQ(sv.bank, std::numeric_limits<i32>::max() - 5) << "a sum that would overflow is skipped";
}

}  // namespace
}  // namespace kivra
