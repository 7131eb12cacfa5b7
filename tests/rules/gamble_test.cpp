// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "features/gamble.h"
#include "support/scripted_random.h"

namespace kivra {
namespace {

using test::ScriptedRandom;

TEST(Gamble, WhichGuessIsRight) {
    struct Case {
        Guess guess;
        Card card;
        bool right;
        int multiplier;
        Sound sound;
    };
    const Case cases[] = {
        {Guess::Red, Card::Hearts, true, 2, Sound::winsound8},        {Guess::Red, Card::Diamonds, true, 2, Sound::winsound8},
        {Guess::Red, Card::Clubs, false, 2, Sound::winsound8},        {Guess::Black, Card::Spades, true, 2, Sound::winsound3},
        {Guess::Black, Card::Hearts, false, 2, Sound::winsound3},     {Guess::Hearts, Card::Hearts, true, 4, Sound::winsound12},
        {Guess::Clubs, Card::Clubs, true, 4, Sound::winsound11},      {Guess::Diamonds, Card::Diamonds, true, 4, Sound::winsound11},
        {Guess::Spades, Card::Spades, true, 4, Sound::winsound7},     {Guess::Spades, Card::Clubs, false, 4, Sound::winsound7},
        {Guess::Hearts, Card::Diamonds, false, 4, Sound::winsound12},
    };
    for (const Case& c : cases) {
        const GuessRule r = judgeGuess(c.guess, c.card);
        EXPECT_EQ(r.right, c.right);
        EXPECT_EQ(r.multiplier, c.multiplier);
        EXPECT_EQ(r.sound, c.sound);
    }
    EXPECT_EQ(suitGuess(1), Guess::Hearts);
    EXPECT_EQ(suitGuess(4), Guess::Spades);
}

// Opening moves the amount at risk out of the credit: a win of 40 against a credit of 1040 leaves
// 1000 in the credit and 40 at risk.
TEST(Gamble, OpeningTakesTheWinOrTheCarriedFeatureTotalFromTheCredit) {
    Gamble g;
    Feature feature;
    PlayerRecord sv;
    sv.bank = 1040;
    ASSERT_TRUE(g.open(40, feature, sv));
    EXPECT_EQ(g.atrisk, 40);
    EXPECT_EQ(sv.bank, 1000);

    // With a win of zero, the feature total carried over is what is put at risk, and the carry is
    // cleared so it cannot be gambled twice.
    feature.featurecarry = 900;
    ASSERT_TRUE(g.open(0, feature, sv));  // the last free spin won nothing
    EXPECT_EQ(g.atrisk, 900);
    EXPECT_EQ(feature.featurecarry, 0) << "used once";
}

// The credit total is kept as if the win had been paid: collecting unchanged returns the 40 to the
// credit and leaves the total as it was.
TEST(Gamble, CollectRestoresCreditAndTotal) {
    Gamble g;
    Feature feature;
    PlayerRecord sv;
    sv.bank = 540;
    sv.total = 300;
    g.open(40, feature, sv);
    g.collect(sv);
    EXPECT_EQ(sv.bank, 540);
    EXPECT_EQ(sv.total, 300);

    g.open(40, feature, sv);
    // win(4) multiplies the 40 at risk to 160; collecting adds 160 to the credit of 500 (660 = 540
    // + 120), but the total gains only the 120 above the original win.
    ASSERT_TRUE(g.win(4));
    g.collect(sv);
    EXPECT_EQ(sv.bank, 540 + 120);
    EXPECT_EQ(sv.total, 300 + 120) << "the win counts 160 instead of 40";
}

// max / 3 is 715827882; one doubling gives 1431655764, which fits, but a second would give
// 2863311528, past the i32 maximum, so win returns false and leaves the amount as it was.
TEST(Gamble, ADoublingThatWouldOverflowLeavesTheAmount) {
    Gamble g;
    g.atrisk = std::numeric_limits<i32>::max() / 3;
    EXPECT_TRUE(g.win(2));
    const i32 before = g.atrisk;
    EXPECT_FALSE(g.win(2));
    EXPECT_EQ(g.atrisk, before);
}

// pushWhole(4, c) scripts the next whole-number draw out of four as c, so each card drawn is known
// in advance. The history shows a card's value as its picture plus 5.
TEST(Gamble, CardsAreDrawnUniformlyAndRecordedInTheHistory) {
    Gamble g;
    const GambleHistory& h = g.history;
    ScriptedRandom rng;
    const int cards[11] = {1, 2, 3, 4, 1, 4, 3, 2, 2, 1, 3};
    for (int c : cards) rng.pushWhole(4, c);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(static_cast<int>(g.drawCard(rng)), cards[i]);
        EXPECT_EQ(h.picture[i + 1], cards[i] + 5);
        EXPECT_TRUE(h.visible[i + 1]);
        EXPECT_EQ(h.slot[i + 1], i + 1) << "the first five fill their own slots";
    }
    // The sixth card moves every button one slot to the left and stands rightmost.
    g.drawCard(rng);
    EXPECT_EQ(g.gamblecards, 6);
    EXPECT_EQ(h.slot[2], 1);
    EXPECT_EQ(h.slot[3], 2);
    EXPECT_EQ(h.slot[1], 5);
    EXPECT_EQ(h.picture[1], 4 + 5);
    // Reads the buttons in slot order. After six draws that is cards 2, 3, 4, 1, 4, as pictures 7,
    // 8, 9, 6, 9, so the first card drawn is no longer shown.
    auto leftToRight = [&] {
        std::array<int, 5> order{};
        for (int b = 1; b <= 5; ++b) order[h.slot[b] - 1] = h.picture[b];
        return order;
    };
    EXPECT_EQ(leftToRight(), (std::array<int, 5>{7, 8, 9, 6, 9})) << "oldest left, newest right";
    for (int i = 6; i < 10; ++i) g.drawCard(rng);
    // The counter runs from 6 to 10 again, not past 10.
    EXPECT_EQ(g.gamblecards, 10);
    // The eleventh card does what the sixth did.
    g.drawCard(rng);
    EXPECT_EQ(g.gamblecards, 6);
    EXPECT_EQ(h.slot[1], 5);
    EXPECT_EQ(h.picture[1], 3 + 5);
    // The newest five are cards[6..10] = 3, 2, 2, 1, 3, shown oldest first as pictures 8, 7, 7, 6,
    // 8.
    EXPECT_EQ(leftToRight(), (std::array<int, 5>{8, 7, 7, 6, 8}));
}

// A fixed seed keeps the result repeatable. Cards are 1 to 4, so counts[0] stays unused, and a
// draw outside that range lowers the four counts and raises chi.
TEST(Gamble, EachCardIsEquallyLikely) {
    Xoshiro256 rng(99);
    Gamble g;
    std::array<int, 5> counts{};
    constexpr int kDraws = 40000;
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<int>(g.drawCard(rng))];
    double chi = 0;
    // Each card is expected 10000 times out of 40000; each term adds the squared distance from
    // that, scaled by 10000.
    for (int c = 1; c <= 4; ++c) chi += std::pow(counts[c] - kDraws / 4.0, 2) / (kDraws / 4.0);
    EXPECT_LT(chi, 11.34) << "chi-square, 3 degrees of freedom, 99%";
}

}  // namespace
}  // namespace kivra
