// A paid spin in the window: the reels, the meters, the win displays and the gamble offer.
#include <QLabel>
#include <numeric>

#include "support/game_fixture.h"
#include "wins/win_lines.h"

namespace kivra {
namespace {

using test::GameTest;

constexpr std::initializer_list<int> kLosing = {2, 6, 1, 1, 1};
constexpr std::initializer_list<int> kTwoScatters = {1, 1, 1, 5, 7};
constexpr std::initializer_list<int> kBigWin = {1, 1, 9, 1, 1};  // 550 coins over 25 lines at bet 1
constexpr std::initializer_list<int> kDiceOnLineOne = {3, 1, 2, 1, 1};  // DICE, WILD, ... in the middle row

class SpinTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game->notes->click();  // 5000 coins
        platform.clearRecords();
    }
    void spin(std::initializer_list<int> stops, int betButton = 1) {
        scriptPaidSpin(stops);
        game->play[betButton]->click();
        EXPECT_EQ(platform.rng.script.remaining(), 0u);
    }
    // Ticks the win counter until it stops; returns the ticks it took.
    int countUp() {
        int ticks = 0;
        while (game->Timerwincounter->isActive() && ticks < 10000) {
            game->Timerwincounter_Timer();
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(SpinTest, ALosingSpin) {
    spin(kLosing);
    EXPECT_EQ(text(game->LABWIN), "No Win");
    EXPECT_EQ(text(game->lblwin), "");
    EXPECT_EQ(text(game->lbllast), "25");
    EXPECT_EQ(text(game->PANELBANK), "4975");
    EXPECT_EQ(text(game->Lblcredit), "$ 49.75");
    EXPECT_EQ(st().presentationticks, 25);
    EXPECT_EQ(st().countstep, 0);
    EXPECT_FALSE(game->Timerwincounter->isActive());
    EXPECT_FALSE(game->tmrlineflash->isActive());
    EXPECT_FALSE(game->doublebutton->isEnabled());
    EXPECT_TRUE(game->play[1]->isEnabled());
    EXPECT_TRUE(game->autoplayon->isEnabled());
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(game->reelTop(r), st().reeltop[r]) << "reel " << r << " rests on its stop";
        EXPECT_EQ(game->reel[r]->y(), -125 * st().currentstop[r]);
    }
}

TEST_F(SpinTest, TheReelsAnimateForTheirPausesAndShowOnlyTheSurvivingResult) {
    sv().machinepay = 4;
    platform.rng.script.pushStops(kBigWin).pushPayout(4, 2);  // the win is set aside
    platform.rng.script.pushStops(kLosing).pushPayout(4, 1);
    game->play[1]->click();
    EXPECT_EQ(std::accumulate(platform.pauses.begin(), platform.pauses.end(), 0), 2758) << "speed 1";
    EXPECT_EQ(sv().games, 1);
    EXPECT_EQ(sv().bank, 4975);
    EXPECT_EQ(st().currentstop[3], 1);
    EXPECT_EQ(text(game->LABWIN), "No Win");
}

TEST_F(SpinTest, AWinIsCountedUpIntoTheMetersAndOffersTheGamble) {
    sv().winroll = 1;
    sv().soundonoff = -1;
    spin(kBigWin);
    EXPECT_EQ(st().spinwin, 550);
    EXPECT_EQ(sv().bank, 5000 - 25 + 550) << "the credit is raised at once";
    EXPECT_EQ(text(game->PANELBANK), "4975") << "the meter shows it when the count ends";
    EXPECT_EQ(st().autoplaywait, 15 + 10);
    const auto sounds = platform.playedResources();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front(), 124) << "the click of the bet button";
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 116), 5) << "five reel stops";
    EXPECT_EQ(sounds.back(), 113) << "the win sound of 451 to 600 coins";
    EXPECT_TRUE(game->doublebutton->isEnabled());
    EXPECT_TRUE(game->tmrlineflash->isActive());

    game->Timerwincounter_Timer();
    EXPECT_EQ(text(game->LABWIN), "1");
    EXPECT_EQ(countUp() + 1, 113);
    EXPECT_EQ(text(game->LABWIN), "550");
    EXPECT_EQ(text(game->lblwin), "$ 5.5");
    EXPECT_EQ(text(game->PANELBANK), "5525");
}

TEST_F(SpinTest, TwoScattersRockAndPayTheStake) {
    spin(kTwoScatters, 2);  // bet 2 on 25 lines
    EXPECT_EQ(st().spinwin, 50);
    EXPECT_TRUE(game->Timerscatters->isActive());
    EXPECT_FALSE(game->tmrlineflash->isActive()) << "a scatter pay shows no lines";
    game->Timerscatters_Timer();
    EXPECT_TRUE(game->flasher[st().scattercell[4]]->isVisible());
    EXPECT_TRUE(game->flasher[st().scattercell[5]]->isVisible());
    EXPECT_EQ(game->flasher[st().scattercell[4]]->pictureNumber(), 1);
    EXPECT_EQ(st().presentationticks, 1);
}

TEST_F(SpinTest, WinningLinesAreDrawnInTheirColoursAndBlink) {
    spin(kBigWin);
    int firstLine = 0;
    for (int line = 1; line <= 25 && !firstLine; ++line)
        if (st().winline[line]) firstLine = line;
    ASSERT_GT(firstLine, 0);
    const LineLook& look = lineLook(firstLine);
    const int marker = firstLine;

    game->tmrlineflash_Timer();  // the first line starts hidden
    EXPECT_EQ(game->Lineflash->visibleCount(), 0);
    EXPECT_TRUE(game->lin[marker]->isVisible());
    game->tmrlineflash_Timer();  // then lit
    EXPECT_EQ(game->Lineflash->visibleCount(), static_cast<int>(look.segments.size()));
    EXPECT_EQ(game->Lineflash->segment(1).colour, QColor::fromRgb(look.rgb));
    EXPECT_EQ(game->Lineflash->segment(1).twips,
              QLine(look.segments[0].x1, look.segments[0].y1, look.segments[0].x2, look.segments[0].y2));
    EXPECT_FALSE(game->lin[marker]->isVisible());
    EXPECT_EQ(platform.pauses.back(), 150);
}

TEST_F(SpinTest, TheNextSpinClearsThePresentation) {
    spin(kBigWin);
    game->tmrlineflash_Timer();
    game->tmrlineflash_Timer();
    spin(kLosing);
    EXPECT_EQ(game->Lineflash->visibleCount(), 0);
    for (int n = 1; n <= 25; ++n) EXPECT_TRUE(game->lin[n]->isVisible());
    for (int cell = 1; cell <= 15; ++cell) EXPECT_FALSE(game->flasher[cell]->isVisible());
    EXPECT_FALSE(game->tmrlineflash->isActive());
    EXPECT_FALSE(game->Timerwincounter->isActive());
}

// Line 1's right-hand marker blinks with its left one; a spin started while line 1 is lit must
// bring both back.
TEST_F(SpinTest, TheNextSpinShowsBothMarkersOfLineOne) {
    spin(kDiceOnLineOne);
    ASSERT_GT(st().winline[1], 0);
    for (int tick = 0; tick < 60 && game->lin[26]->isVisible(); ++tick) game->tmrlineflash_Timer();
    ASSERT_FALSE(game->lin[26]->isVisible()) << "line 1 was never lit";
    ASSERT_FALSE(game->lin[1]->isVisible());
    spin(kLosing);
    EXPECT_TRUE(game->lin[1]->isVisible());
    EXPECT_TRUE(game->lin[26]->isVisible());
}

// Every free spin's winning lines are shown from the lowest one, five ticks each, as after a paid
// spin, wherever the display of the free spin before had got to.
TEST_F(SpinTest, AFreeSpinShowsItsLinesFromTheFirst) {
    sv().machinepay = 1;
    st().freespinmode = -1;
    st().freespinsawarded = 10;
    st().freespinsplayed = 1;
    // Reels 2 and 3 show their WILDs: they hold for the second free spin, which shows the same.
    platform.rng.script.pushStops(kBigWin).pushWhole(25, 20).pushPayout(1, 1);
    game->play[1]->click();
    std::vector<int> winning;
    for (int line = 1; line <= 25; ++line)
        if (st().winline[line]) winning.push_back(line);
    ASSERT_GE(winning.size(), 2u);

    // The line shown by a tick: the one whose path the segments were given.
    auto shownLine = [&] {
        for (int line : winning) {
            const Segment& s = lineLook(line).segments[0];
            if (game->Lineflash->segment(1).twips == QLine(s.x1, s.y1, s.x2, s.y2) &&
                game->Lineflash->segment(1).colour == QColor::fromRgb(lineLook(line).rgb))
                return line;
        }
        return 0;
    };
    for (int tick = 0; tick < 7; ++tick) game->tmrlineflash_Timer();  // into the second line
    ASSERT_EQ(shownLine(), winning[1]);

    platform.rng.script.pushStops({1, 1, 1}).pushWhole(25, 20).pushPayout(1, 1);
    game->play[1]->click();
    ASSERT_EQ(platform.rng.script.remaining(), 0u);
    ASSERT_EQ(platform.rng.unscripted, 0) << "reels 2 and 3 held";
    ASSERT_TRUE(game->tmrlineflash->isActive());
    std::string seen;
    for (int tick = 0; tick < 6; ++tick) {
        game->tmrlineflash_Timer();
        seen += std::to_string(shownLine()) + (game->Lineflash->visibleCount() > 0 ? "L " : "h ");
    }
    const std::string first = std::to_string(winning[0]), second = std::to_string(winning[1]);
    EXPECT_EQ(seen, first + "h " + first + "L " + first + "h " + first + "L " + first + "h " + second + "L ");
}

TEST_F(SpinTest, ALosingSpinLeavesTheAutoplayPauseUnlessTheCounterCountsUp) {
    for (const auto& [winroll, wait] : {std::pair{0, 7}, std::pair{1, 17}}) {
        sv().winroll = static_cast<i16>(winroll);
        st().autoplaywait = 7;
        st().countstep = 1;
        spin(kLosing);
        EXPECT_EQ(st().autoplaywait, wait) << winroll;
        EXPECT_EQ(st().countstep, 0) << winroll;
    }
}

// The feature animations count the presentation ticks only while no winning line is being shown:
// the win-line display counts its own.
TEST_F(SpinTest, AnimationTicksCountOnlyWithoutTheLineDisplay) {
    spin(kBigWin);
    ASSERT_TRUE(game->tmrlineflash->isActive());
    const i16 before = st().presentationticks;
    game->Timerscatters_Timer();
    game->Timer4_Timer();
    game->timerwild_Timer();
    EXPECT_EQ(st().presentationticks, before);
    game->tmrlineflash->stop();
    game->Timerscatters_Timer();
    game->Timer4_Timer();
    game->timerwild_Timer();
    EXPECT_EQ(st().presentationticks, before + 3);
}

TEST_F(SpinTest, ASettledSpinIsInTheStoreAtOnce) {
    spin(kBigWin);
    platform.reopenStore();
    auto bank = platform.store().read("player1", "bank");
    ASSERT_TRUE(bank.has_value());
    EXPECT_EQ(*bank, "5525");
    EXPECT_EQ(platform.store().read("player1", "games").value_or(""), "1");
}

}  // namespace
}  // namespace kivra
