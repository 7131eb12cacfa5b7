// SPDX-License-Identifier: GPL-3.0-or-later
// A whole free-spin feature in the window, reached by scripted draws. Grabs of the window at each
// stage are saved to <build>/test-grabs/ for looking at.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <algorithm>

#include "core/choices.h"
#include "session/player_record.h"
#include "support/game_fixture.h"

namespace kivra {
namespace {

using namespace test;

class FreeSpinsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startWith(withCredit(1000, 1, true, 1));
        QDir().mkpath(grabDir());
    }
    static QString grabDir() { return QStringLiteral(KIVRA_BINARY_DIR "/test-grabs"); }
    void grab(const QString& name) { game->grab().save(grabDir() + "/free_spins_" + name + ".png"); }

    void freeSpinDraws(std::initializer_list<int> stops, int multiplierDraw = 20) {
        scriptFreeSpin(stops, multiplierDraw);
    }
    // Moves the clock on to the next thing the game has to do; false when nothing is left.
    bool step() {
        const auto due = clock().nextDue();
        if (!due) return false;
        clock().runUntil(*due);
        return true;
    }
    // Lets the spin that brings the feature run to the end of its settlement: the feature's entry
    // holds the game 2000 ms after the reels stop, and the dice start rolling when it is over.
    void enterFeature() {
        ASSERT_TRUE(advanceUntil([this] { return timerActive("tmrdice"); })) << "no feature";
        const std::int64_t entered = clock().now();
        advance(1999);
        EXPECT_EQ(phase(), Phase::Dice);
        EXPECT_EQ(feature().freespinsplayed, 0) << "the entering spin is settled after the entry's pause";
        EXPECT_FALSE(dice().freedice->isVisible()) << "the dice wait for the feature's entry";
        ASSERT_TRUE(advanceUntil([this] { return feature().freespinsplayed == 1; }));
        EXPECT_EQ(clock().now() - entered, 2000);
        EXPECT_TRUE(dice().freedice->isVisible()) << "the first die is in the air";
    }
    // The dice, rolling since the feature began: six dice of eight steps each, a tick of the dice
    // timer every step. Then the award shows for 3000 ms before the free spins begin.
    void throwDice(std::initializer_list<int> faces) {
        for (int f : faces) platform.rng.script.pushWhole(6, f);
        const DiceThrow& d = session().dice();
        ASSERT_TRUE(timerActive("tmrdice"));
        ASSERT_EQ(d.dicethrown, 0);
        int ticks = d.dicestep;  // the ticks the first die has made already
        while (timerActive("tmrdice")) {
            const auto before = std::pair{d.dicestep, d.dicethrown};
            ASSERT_TRUE(step());
            if (std::pair{d.dicestep, d.dicethrown} != before) ++ticks;
            if (ticks == 21) grab("2_dice_rolling");
            ASSERT_LE(ticks, 48);
        }
        EXPECT_EQ(ticks, 48);
        const std::int64_t thrown = clock().now();
        ASSERT_TRUE(advanceUntil([this] { return timerActive("Timerrespin"); }));
        EXPECT_EQ(clock().now() - thrown, 3000) << "the award shows for 3000 ms";
    }
    // Lets the presentation run until the next free spin has been played (or the feature ended).
    void nextFreeSpin() {
        const int before = feature().freespinsplayed;
        ASSERT_TRUE(advanceUntil([&] { return feature().freespinsplayed != before; })) << "no next free spin";
    }
};

TEST_F(FreeSpinsTest, AWholeFeatureFromTheScattersToTakeWin) {
    scriptPaidSpin(kThreeScatters);
    console().play[1]->click();
    enterFeature();

    // Entry: the paid spin is booked as a game; its win waits in the feature total.
    EXPECT_TRUE(feature().freespinmode);
    EXPECT_EQ(record().games, 1);
    EXPECT_EQ(record().bank, 975);
    EXPECT_EQ(feature().featurewin, 125);
    EXPECT_EQ(text(meters().LABWIN), "125");
    EXPECT_EQ(text(meters().Lblcurrentwin), "125");
    EXPECT_TRUE(meters().LABTHISWIN->isVisible());
    EXPECT_FALSE(meters().LABLASTBET->isVisible());
    EXPECT_FALSE(console().play[1]->isVisible());
    EXPECT_FALSE(console().notes->isVisible());
    EXPECT_FALSE(console().doublebutton->isVisible());
    EXPECT_FALSE(game->mnuplayer->isEnabled());
    EXPECT_TRUE(game->mnuexit->isEnabled());
    EXPECT_TRUE(timerActive("tmrdice"));
    const auto sounds = platform.playedSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), Sound::featuresound), sounds.end()) << "the feature fanfare";
    grab("1_entered");

    // The dice: 1 + 2 + 3 + 1 + 2 + 3 = 12 free spins.
    throwDice({1, 2, 3, 1, 2, 3});
    EXPECT_FALSE(timerActive("tmrdice"));
    EXPECT_EQ(feature().freespinsawarded, 13);
    EXPECT_EQ(text(meters().spinsleft), " Freespins Remaining =   12");
    EXPECT_TRUE(timerActive("Timerrespin"));
    ASSERT_FALSE(platform.played.empty());
    EXPECT_EQ(platform.played.back().sound, Sound::freespinloopsound);
    EXPECT_TRUE(platform.played.back().loop) << "the free spins' loop";
    grab("3_dice_thrown");

    // Free spin 1 pays through reel 2's WILD at x10; the rest lose.
    freeSpinDraws(kDiceWithWild, 1);  // DICE, WILD, ... on line 1
    freeSpinDraws({1, 1, 1, 1});  // reel 2's WILD holds it: four draws
    for (int k = 3; k <= 12; ++k) freeSpinDraws(kLosing);
    platform.played.clear();
    nextFreeSpin();
    EXPECT_EQ(feature().freespinsplayed, 2);
    EXPECT_EQ(result().multiplier, 10);
    const i32 firstWin = result().spinwin;
    EXPECT_GT(firstWin, 0);
    EXPECT_EQ(firstWin % 10, 0);
    EXPECT_EQ(feature().featurewin, 125 + firstWin);
    EXPECT_EQ(text(meters().spinsleft), "     Freespins Remaining  11");
    EXPECT_TRUE(platform.played.empty()) << "no click, reel or win sound in the free spins";
    EXPECT_EQ(record().games, 1) << "free spins are no games";
    EXPECT_EQ(record().bank, 975);

    // The cabinet under the WILD with its x10 badge: frames 24, 21, 22, 23, 24, 21, a frame a
    // tick of the badge timer, while the winning line flashes with the WILD's cell lit.
    ASSERT_TRUE(timerActive("timerwild"));
    const int wildCell = result().wildcell[2];
    ASSERT_GE(wildCell, 1);
    std::vector<int> badges;
    CoverPicture shown = session().display().covers[wildCell].picture;
    while (badges.size() < 6) {
        ASSERT_TRUE(step());
        ASSERT_EQ(feature().freespinsplayed, 2) << "the next free spin began before six frames";
        const CoverPicture now = session().display().covers[wildCell].picture;
        if (now == shown) continue;
        shown = now;
        badges.push_back(reels().flasher[wildCell]->pictureNumber());
    }
    EXPECT_EQ(badges, (std::vector<int>{24, 21, 22, 23, 24, 21}));
    EXPECT_TRUE(reels().flasher[wildCell]->isVisible());
    grab("4_wild_with_badge");

    for (int k = 2; k <= 12; ++k) {
        nextFreeSpin();
        if (k < 12) {
            EXPECT_EQ(text(meters().spinsleft), QStringLiteral("     Freespins Remaining  %1").arg(12 - k)) << k;
        }
    }
    EXPECT_EQ(platform.rng.script.remaining(), 0u);
    EXPECT_EQ(text(meters().spinsleft), "Freespins Completed          ");
    EXPECT_FALSE(feature().freespinmode);
    EXPECT_TRUE(console().takewin->isVisible());
    EXPECT_TRUE(console().takewin->isEnabled());
    EXPECT_FALSE(console().play[1]->isVisible()) << "everything else waits for take win";
    grab("5_completed");

    const i32 total = feature().featurewin;
    platform.played.clear();
    console().takewin->click();
    EXPECT_EQ(platform.playedSounds(), (std::vector<Sound>{Sound::clicksound, Sound::winsound10}));
    EXPECT_EQ(record().bank, 975 + total);
    EXPECT_EQ(text(meters().PANELBANK), QString::number(975 + total));
    EXPECT_EQ(text(meters().LABWIN), QString::number(total));
    EXPECT_EQ(feature().featurecarry, total);
    EXPECT_TRUE(console().play[1]->isVisible());
    EXPECT_TRUE(console().doublebutton->isEnabled());
    EXPECT_TRUE(game->mnuplayer->isEnabled());
    EXPECT_FALSE(meters().spinsleft->isVisible());
    EXPECT_EQ(game->focusWidget(), console().play[1]);
    grab("6_taken");
}

TEST_F(FreeSpinsTest, KeysDoNothingDuringTheFeature) {
    scriptPaidSpin(kThreeScatters);
    console().play[1]->click();
    enterFeature();
    const i32 bank = record().bank;
    press(Qt::Key_Space);
    press(Qt::Key_Return);
    console().notes->click();
    EXPECT_FALSE(session().fastMoney()) << "Fast Money is refused during the feature";
    runPosted();
    EXPECT_EQ(record().bank, bank);
    EXPECT_EQ(feature().freespinsplayed, 1);
}

TEST_F(FreeSpinsTest, TheRecordKeepsTheFeatureTotalUntilTakeWin) {
    scriptPaidSpin(kThreeScatters);
    console().play[1]->click();
    enterFeature();
    platform.reopenStore();
    const PlayerRecord stored = loadPlayerRecordAtStartup(platform.store());
    EXPECT_EQ(stored.bank, 975 + 125) << "a crash now must not lose the feature's win";
    EXPECT_EQ(stored.games, 1);
}

TEST_F(FreeSpinsTest, AutoplayTakesTheWinAtOnce) {
    platform.store().write("notice", "autoplay", "-1");
    scriptPaidSpin(kThreeScatters);
    console().autoplayon->click();  // autoplay presses Bet 1
    enterFeature();
    throwDice({1, 1, 1, 1, 1, 1});
    for (int k = 1; k <= 6; ++k) freeSpinDraws(kLosing);
    // A losing free spin under autoplay presses the bet button again at once; after the last one
    // the win is taken and autoplay presses its next paid spin at once too.
    scriptPaidSpin(kLosing);
    ASSERT_TRUE(advanceUntil([this] { return feature().freespinsawarded == 0; }));
    EXPECT_FALSE(feature().freespinmode);
    EXPECT_EQ(feature().freespinsawarded, 0) << "take win was pressed";
    EXPECT_FALSE(console().takewin->isVisible());
    EXPECT_TRUE(timerActive("tmrautospin"));
    EXPECT_TRUE(console().autoplayoff->isVisible());
    EXPECT_EQ(platform.rng.script.remaining(), 0u);
    // Autoplay carries on with paid spins: the next has taken its stake from the credit the
    // feature's win was paid into.
    EXPECT_EQ(phase(), Phase::Spinning);
    EXPECT_EQ(record().games, 2);
    EXPECT_EQ(record().bank, 975 + 125 - 25);
}

TEST_F(FreeSpinsTest, ThreeScattersInAFreeSpinThrowTheDiceAgainAndAddSpins) {
    scriptPaidSpin(kThreeScatters);
    console().play[1]->click();
    enterFeature();
    throwDice({1, 1, 1, 1, 1, 1});  // T = 6
    freeSpinDraws(kLosing);
    nextFreeSpin();
    EXPECT_EQ(text(meters().spinsleft), "     Freespins Remaining  5");

    // Free spin k = 2 brings three SCATTERs: no remaining-spins message, the dice again.
    freeSpinDraws(kRetrigger);
    nextFreeSpin();
    EXPECT_EQ(result().spinwin, 125);
    EXPECT_EQ(feature().freespinsplayed, 3);
    EXPECT_TRUE(feature().freespinmode);
    EXPECT_TRUE(timerActive("tmrdice"));
    EXPECT_EQ(text(meters().spinsleft), "     Freespins Remaining  5");
    EXPECT_EQ(feature().featurewin, 125 + 125) << "the retriggering win joins the feature total once";
    EXPECT_EQ(text(meters().LABWIN), "250");
    EXPECT_EQ(record().total, 250);

    throwDice({2, 2, 2, 2, 2, 2});  // U = 12: T - k + U + 1 left
    EXPECT_EQ(feature().freespinsawarded, 7 + 13);
    EXPECT_EQ(text(meters().spinsleft), " Freespins Remaining =   17");
    for (int k = 0; k < 17; ++k) freeSpinDraws(kLosing);
    for (int k = 1; k <= 17; ++k) nextFreeSpin();
    EXPECT_EQ(platform.rng.script.remaining(), 0u);
    EXPECT_EQ(text(meters().spinsleft), "Freespins Completed          ");
    EXPECT_EQ(feature().featurewin, 250);
    console().takewin->click();
    EXPECT_EQ(record().bank, 975 + 250);
    EXPECT_EQ(record().games, 1);
}

TEST_F(FreeSpinsTest, AFreeSpinSetAsideShowsOnlyItsReplacement) {
    startWith(withCredit(1000, 4, true, 1));
    scriptPaidSpin(kThreeScatters);
    console().play[1]->click();
    enterFeature();
    throwDice({1, 1, 1, 1, 1, 1});
    // Three SCATTERs drawn, then set aside by the payout draw; a losing spin replaces them.
    platform.rng.script.pushStops(kRetrigger).pushWhole(25, 20).pushPayout(4, 2);
    platform.rng.script.pushStops(kLosing).pushWhole(25, 20).pushPayout(4, 3);
    nextFreeSpin();
    EXPECT_EQ(platform.rng.script.remaining(), 0u);
    EXPECT_FALSE(timerActive("tmrdice")) << "no dice for a result that was set aside";
    EXPECT_FALSE(timerActive("Timerscatters"));
    EXPECT_EQ(result().scattercount, 0);
    EXPECT_EQ(session().reels().currentstop[1], 2);
    EXPECT_EQ(feature().featurewin, 125);
    EXPECT_EQ(record().total, 125);
    EXPECT_EQ(feature().freespinsplayed, 2);
    EXPECT_EQ(text(meters().spinsleft), "     Freespins Remaining  5");
}

TEST(BetButtons, TheButtonOfEachBet) {
    const int buttons[][2] = {{1, 1}, {2, 2}, {3, 3}, {5, 4}, {10, 5}, {20, 6}};
    for (auto [bet, button] : buttons) EXPECT_EQ(betButtonFor(bet), button) << bet;
}

}  // namespace
}  // namespace kivra
