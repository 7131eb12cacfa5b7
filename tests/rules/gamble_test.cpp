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

TEST(Gamble, OpeningTakesTheWinOrTheCarriedFeatureTotalFromTheCredit) {
    MachineState st;
    SharedValues sv;
    sv.bank = 1040;
    st.spinwin = 40;
    ASSERT_TRUE(openGamble(st, sv));
    EXPECT_EQ(st.atrisk, 40);
    EXPECT_EQ(sv.bank, 1000);

    st.featurecarry = 900;
    st.spinwin = 0;  // the last free spin won nothing
    ASSERT_TRUE(openGamble(st, sv));
    EXPECT_EQ(st.atrisk, 900);
    EXPECT_EQ(st.featurecarry, 0) << "used once";
}

TEST(Gamble, CollectRestoresCreditAndTotal) {
    MachineState st;
    SharedValues sv;
    sv.bank = 540;
    sv.total = 300;
    st.spinwin = 40;
    openGamble(st, sv);
    collectGamble(st, sv);
    EXPECT_EQ(sv.bank, 540);
    EXPECT_EQ(sv.total, 300);

    openGamble(st, sv);
    ASSERT_TRUE(winGuess(st, 4));
    collectGamble(st, sv);
    EXPECT_EQ(sv.bank, 540 + 120);
    EXPECT_EQ(sv.total, 300 + 120) << "the win counts 160 instead of 40";
}

TEST(Gamble, ADoublingThatWouldOverflowLeavesTheAmount) {
    MachineState st;
    st.atrisk = std::numeric_limits<i32>::max() / 3;
    EXPECT_TRUE(winGuess(st, 2));
    const i32 before = st.atrisk;
    EXPECT_FALSE(winGuess(st, 2));
    EXPECT_EQ(st.atrisk, before);
}

TEST(Gamble, CardsAreDrawnUniformlyAndRecordedInTheHistory) {
    MachineState st;
    GambleHistory h;
    ScriptedRandom rng;
    const int cards[11] = {1, 2, 3, 4, 1, 4, 3, 2, 2, 1, 3};
    for (int c : cards) rng.pushWhole(4, c);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(static_cast<int>(drawGambleCard(st, h, rng)), cards[i]);
        EXPECT_EQ(h.picture[i + 1], cards[i] + 5);
        EXPECT_TRUE(h.visible[i + 1]);
        EXPECT_EQ(h.slot[i + 1], i + 1) << "the first five fill their own slots";
    }
    // The sixth card moves every button one slot to the left and stands rightmost.
    drawGambleCard(st, h, rng);
    EXPECT_EQ(st.gamblecards, 6);
    EXPECT_EQ(h.slot[2], 1);
    EXPECT_EQ(h.slot[3], 2);
    EXPECT_EQ(h.slot[1], 5);
    EXPECT_EQ(h.picture[1], 4 + 5);
    auto leftToRight = [&] {
        std::array<int, 5> order{};
        for (int b = 1; b <= 5; ++b) order[h.slot[b] - 1] = h.picture[b];
        return order;
    };
    EXPECT_EQ(leftToRight(), (std::array<int, 5>{7, 8, 9, 6, 9})) << "oldest left, newest right";
    for (int i = 6; i < 10; ++i) drawGambleCard(st, h, rng);
    EXPECT_EQ(st.gamblecards, 10);
    // The eleventh card does what the sixth did.
    drawGambleCard(st, h, rng);
    EXPECT_EQ(st.gamblecards, 6);
    EXPECT_EQ(h.slot[1], 5);
    EXPECT_EQ(h.picture[1], 3 + 5);
    EXPECT_EQ(leftToRight(), (std::array<int, 5>{8, 7, 7, 6, 8}));
}

TEST(Gamble, EachCardIsEquallyLikely) {
    Xoshiro256 rng(99);
    MachineState st;
    GambleHistory h;
    std::array<int, 5> counts{};
    constexpr int kDraws = 40000;
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<int>(drawGambleCard(st, h, rng))];
    double chi = 0;
    for (int c = 1; c <= 4; ++c) chi += std::pow(counts[c] - kDraws / 4.0, 2) / (kDraws / 4.0);
    EXPECT_LT(chi, 11.34) << "chi-square, 3 degrees of freedom, 99%";
}

}  // namespace
}  // namespace kivra
