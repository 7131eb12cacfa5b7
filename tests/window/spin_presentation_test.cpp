// SPDX-License-Identifier: GPL-3.0-or-later
// A paid spin in the window: the reels, the meters, the win displays and the gamble offer.
#include <QLabel>
#include <algorithm>
#include <utility>

#include "support/game_fixture.h"
#include "wins/win_lines.h"

namespace kivra {
namespace {

using namespace test;

class SpinTest : public GameTest {
protected:
    void SetUp() override { begin(); }

    // A player with 5000 coins and the given preferences, who has not played yet.
    void begin(int machinepay = 4, bool sound = false, int winroll = 0) {
        startWith(withCredit(5000, machinepay, sound, winroll));
        ASSERT_TRUE(started);
        platform.clearRecords();
    }
    // A paid spin with the given stops, played to the end of its settlement.
    void spin(std::initializer_list<int> stops, int betButton = 1) {
        scriptPaidSpin(stops);
        console().play[betButton]->click();
        finishSpin();
        EXPECT_EQ(platform.rng.script.remaining(), 0u);
    }

    // Where the win-line display stands: its line and its tick within the line.
    std::pair<i16, i16> lineStep() {
        const WinLineDisplay& d = session().lineDisplay();
        return {d.linecursor, d.flashstep};
    }
    // Moves the clock on to the next tick of the win-line display.
    void nextLineTick() {
        const auto before = lineStep();
        ASSERT_TRUE(advanceUntil([&] { return lineStep() != before; }, 2000)) << "the win lines stand still";
    }
    // The cover of `cell` as the window shows it: shown or not, and its picture.
    std::pair<bool, int> coverOf(int cell) {
        return {reels().flasher[cell]->isVisible(), reels().flasher[cell]->pictureNumber()};
    }
};

TEST_F(SpinTest, ALosingSpin) {
    spin(kLosing);
    EXPECT_EQ(text(meters().LABWIN), "No Win");
    EXPECT_EQ(text(meters().lblwin), "");
    EXPECT_EQ(text(meters().lbllast), "25");
    EXPECT_EQ(text(meters().PANELBANK), "4975");
    EXPECT_EQ(text(meters().Lblcredit), "$ 49.75");
    EXPECT_EQ(session().presentationTicks(), 25);
    EXPECT_EQ(session().winCounter().countstep, 0);
    EXPECT_FALSE(timerActive("Timerwincounter"));
    EXPECT_FALSE(timerActive("tmrlineflash"));
    EXPECT_FALSE(console().doublebutton->isEnabled());
    EXPECT_TRUE(console().play[1]->isEnabled());
    EXPECT_TRUE(console().autoplayon->isEnabled());
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(session().display().reelTop[r], result().reeltop[r]) << "reel " << r << " rests on its stop";
        EXPECT_EQ(reels().reel[r]->y(), -125 * session().reels().currentstop[r]);
    }
}

TEST_F(SpinTest, TheReelsAnimateForTheirPausesAndShowOnlyTheSurvivingResult) {
    platform.rng.script.pushStops(kBigWin).pushPayout(4, 2);  // the win is set aside
    platform.rng.script.pushStops(kLosing).pushPayout(4, 1);
    console().play[1]->click();
    advance(2757);
    EXPECT_EQ(phase(), Phase::Spinning) << "the reels turn for 2758 ms at speed 1";
    advance(1);
    EXPECT_NE(phase(), Phase::Spinning);
    EXPECT_EQ(record().games, 1);
    EXPECT_EQ(record().bank, 4975);
    EXPECT_EQ(session().reels().currentstop[3], 1);
    EXPECT_EQ(text(meters().LABWIN), "No Win");
}

TEST_F(SpinTest, AWinIsCountedUpIntoTheMetersAndOffersTheGamble) {
    begin(4, true, 1);
    spin(kBigWin);
    EXPECT_EQ(result().spinwin, 550);
    EXPECT_EQ(record().bank, 5000 - 25 + 550) << "the credit is raised at once";
    EXPECT_EQ(text(meters().PANELBANK), "4975") << "the meter shows it when the count ends";
    EXPECT_EQ(session().autoplayWait(), 15 + 10);
    const std::vector<Sound> sounds = platform.playedSounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front(), Sound::clicksound) << "the click of the bet button";
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), Sound::reelstopsound), 5) << "five reel stops";
    EXPECT_EQ(sounds.back(), Sound::winsound13) << "the win sound of 451 to 600 coins";
    EXPECT_TRUE(console().doublebutton->isEnabled());
    EXPECT_TRUE(timerActive("tmrlineflash"));

    // Every tick of the counter shows the next amount, from 1 up to the win.
    int ticks = 0;
    QString shown = text(meters().LABWIN);
    ASSERT_TRUE(advanceUntil([&] {
        if (text(meters().LABWIN) != shown) {
            shown = text(meters().LABWIN);
            if (++ticks == 1) {
                EXPECT_EQ(shown, "1") << "the first tick";
            }
        }
        return !timerActive("Timerwincounter");
    }));
    EXPECT_EQ(ticks, 113);
    EXPECT_EQ(text(meters().LABWIN), "550");
    EXPECT_EQ(text(meters().lblwin), "$ 5.5");
    EXPECT_EQ(text(meters().PANELBANK), "5525");
}

TEST_F(SpinTest, TwoScattersRockAndPayTheStake) {
    spin(kTwoScatters, 2);  // bet 2 on 25 lines
    EXPECT_EQ(result().spinwin, 50);
    EXPECT_TRUE(timerActive("Timerscatters"));
    EXPECT_FALSE(timerActive("tmrlineflash")) << "a scatter pay shows no lines";
    const int cell4 = result().scattercell[4], cell5 = result().scattercell[5];
    advance(149);
    EXPECT_FALSE(reels().flasher[cell4]->isVisible());
    const i16 before = session().presentationTicks();
    advance(1);  // the first tick of the scatters' timer
    EXPECT_TRUE(reels().flasher[cell4]->isVisible());
    EXPECT_TRUE(reels().flasher[cell5]->isVisible());
    EXPECT_EQ(reels().flasher[cell4]->pictureNumber(), 1);
    EXPECT_EQ(session().presentationTicks(), before + 1) << "the tick counts for the presentation";
}

TEST_F(SpinTest, WinningLinesAreDrawnInTheirColoursAndBlink) {
    spin(kBigWin);
    int firstLine = 0;
    for (int line = 1; line <= 25 && !firstLine; ++line)
        if (result().winline[line]) firstLine = line;
    ASSERT_GT(firstLine, 0);
    const LineLook& look = lineLook(firstLine);
    const int marker = firstLine;

    nextLineTick();  // the first line starts hidden
    EXPECT_EQ(lines().Lineflash->visibleCount(), 0);
    EXPECT_TRUE(lines().lin[marker]->isVisible());
    nextLineTick();  // then lit
    EXPECT_EQ(lines().Lineflash->visibleCount(), static_cast<int>(look.segments.size()));
    EXPECT_EQ(lines().Lineflash->segment(1).colour, QColor::fromRgb(look.rgb));
    EXPECT_EQ(lines().Lineflash->segment(1).twips,
              QLine(look.segments[0].x1, look.segments[0].y1, look.segments[0].x2, look.segments[0].y2));
    EXPECT_FALSE(lines().lin[marker]->isVisible());
    // Each tick holds the game for 150 ms: the next comes then, not after the timer's 100 ms.
    const std::int64_t lit = clock().now();
    EXPECT_TRUE(clock().busy());
    nextLineTick();
    EXPECT_EQ(clock().now() - lit, 150);
}

TEST_F(SpinTest, TheNextSpinClearsThePresentation) {
    spin(kBigWin);
    nextLineTick();
    nextLineTick();
    ASSERT_GT(lines().Lineflash->visibleCount(), 0);
    spin(kLosing);
    EXPECT_EQ(lines().Lineflash->visibleCount(), 0);
    for (int n = 1; n <= 25; ++n) EXPECT_TRUE(lines().lin[n]->isVisible());
    for (int cell = 1; cell <= 15; ++cell) EXPECT_FALSE(reels().flasher[cell]->isVisible());
    EXPECT_FALSE(timerActive("tmrlineflash"));
    EXPECT_FALSE(timerActive("Timerwincounter"));
}

// Line 1's right-hand marker blinks with its left one; a spin started while line 1 is lit must
// bring both back.
TEST_F(SpinTest, TheNextSpinShowsBothMarkersOfLineOne) {
    spin(kDiceWithWild);
    ASSERT_GT(result().winline[1], 0);
    for (int tick = 0; tick < 60 && lines().lin[26]->isVisible(); ++tick) nextLineTick();
    ASSERT_FALSE(lines().lin[26]->isVisible()) << "line 1 was never lit";
    ASSERT_FALSE(lines().lin[1]->isVisible());
    spin(kLosing);
    EXPECT_TRUE(lines().lin[1]->isVisible());
    EXPECT_TRUE(lines().lin[26]->isVisible());
}

// Every free spin's winning lines are shown from the lowest one, five ticks each, as after a paid
// spin, wherever the display of the free spin before had got to.
TEST_F(SpinTest, AFreeSpinShowsItsLinesFromTheFirst) {
    begin(1);
    scriptPaidSpin(kThreeScatters);
    for (int die = 0; die < 6; ++die) platform.rng.script.pushWhole(6, 1);
    scriptFreeSpin(kLosing);
    // Reels 2 and 3 show their WILDs: they hold for the next free spin, which shows the same.
    scriptFreeSpin(kBigWin);
    console().play[1]->click();
    ASSERT_TRUE(advanceUntil([this] { return feature().freespinsplayed == 3 && phase() != Phase::Spinning; }));
    ASSERT_EQ(platform.rng.script.remaining(), 0u);
    std::vector<int> winning;
    for (int line = 1; line <= 25; ++line)
        if (result().winline[line]) winning.push_back(line);
    ASSERT_GE(winning.size(), 2u);

    // The line shown by a tick: the one whose path the segments were given.
    auto shownLine = [&] {
        for (int line : winning) {
            const Segment& s = lineLook(line).segments[0];
            if (lines().Lineflash->segment(1).twips == QLine(s.x1, s.y1, s.x2, s.y2) &&
                lines().Lineflash->segment(1).colour == QColor::fromRgb(lineLook(line).rgb))
                return line;
        }
        return 0;
    };
    for (int tick = 0; tick < 7; ++tick) nextLineTick();  // into the second line
    ASSERT_EQ(shownLine(), winning[1]);

    scriptFreeSpin({1, 1, 1});
    ASSERT_TRUE(advanceUntil([this] { return phase() == Phase::Spinning; }));
    finishSpin();
    ASSERT_EQ(feature().freespinsplayed, 4);
    ASSERT_EQ(platform.rng.script.remaining(), 0u);
    ASSERT_EQ(platform.rng.unscripted, 0) << "reels 2 and 3 held";
    ASSERT_TRUE(timerActive("tmrlineflash"));
    std::string seen;
    for (int tick = 0; tick < 6; ++tick) {
        nextLineTick();
        seen += std::to_string(shownLine()) + (lines().Lineflash->visibleCount() > 0 ? "L " : "h ");
    }
    const std::string first = std::to_string(winning[0]), second = std::to_string(winning[1]);
    EXPECT_EQ(seen, first + "h " + first + "L " + first + "h " + first + "L " + first + "h " + second + "L ");
}

// A spin that wins nothing leaves the autoplay pause of the last win as it was, ten ticks longer
// when the counter counts up, and leaves the counter without a step.
TEST_F(SpinTest, ALosingSpinLeavesTheAutoplayPauseUnlessTheCounterCountsUp) {
    for (const int winroll : {0, 1}) {
        SCOPED_TRACE(winroll);
        begin(4, false, winroll);
        spin(kBigWin);
        const i16 wait = session().autoplayWait();
        ASSERT_GT(wait, 0);
        ASSERT_NE(session().winCounter().countstep, 0);
        spin(kLosing);
        EXPECT_EQ(session().autoplayWait(), wait + (winroll == 1 ? 10 : 0));
        EXPECT_EQ(session().winCounter().countstep, 0);
    }
}

// The feature animations count the presentation ticks only while no winning line is being shown:
// the win-line display counts its own.
TEST_F(SpinTest, AnimationTicksCountOnlyWithoutTheLineDisplay) {
    spin(kScattersAndWildLine);
    const char* animations[] = {"Timerscatters", "Timer4", "timerwild"};
    for (const char* timer : animations) ASSERT_TRUE(timerActive(timer)) << timer;
    ASSERT_TRUE(timerActive("tmrlineflash"));
    // The scatters rock in the covers of their cells while the lines are shown.
    const int scatterCell = result().scattercell[5];
    const i16 before = session().presentationTicks();
    const auto scatterBefore = coverOf(scatterCell);
    bool animated = false;
    for (int tick = 0; tick < 6; ++tick) {
        nextLineTick();
        animated = animated || coverOf(scatterCell) != scatterBefore;
    }
    ASSERT_TRUE(animated) << "the animations ran";
    EXPECT_EQ(session().presentationTicks(), before + 6) << "only the six line ticks count";

    // The pay-line viewer stops the line display and leaves the animations running: each of their
    // ticks counts now.
    // (Chosen while a line's tick holds the game, the menu acts when the tick is over.)
    game->Mnupaylines->trigger();
    ASSERT_TRUE(advanceUntil([this] { return session().viewerOn(); }, 1000));
    ASSERT_FALSE(timerActive("tmrlineflash"));
    ASSERT_TRUE(advanceUntil([this] { return !clock().busy(); }, 1000)) << "the last line tick's hold";
    const i16 held = session().presentationTicks();
    advance(600);
    int expected = 0;
    for (const char* timer : animations) expected += 600 / clock().interval(*clock().timerNamed(timer));
    EXPECT_EQ(session().presentationTicks(), held + expected);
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
