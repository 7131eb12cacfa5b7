// A whole free-spin feature in the window, reached by scripted draws. Grabs of the window at each
// stage are saved to <build>/test-grabs/ for looking at.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QTest>

#include "session/player_record.h"
#include "support/game_fixture.h"

namespace kivra {
namespace {

using test::GameTest;

constexpr std::initializer_list<int> kThreeScatters = {1, 1, 6, 5, 7};  // reels 3, 4 and 5; no line
constexpr std::initializer_list<int> kLosing = {2, 6, 1, 1, 1};
constexpr std::initializer_list<int> kWildOnLineOne = {3, 1, 2, 1, 1};  // DICE, WILD, ... on line 1

class FreeSpinsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        sv().machinepay = 1;
        sv().soundonoff = -1;
        sv().winroll = 1;
        sv().bank = 1000;
        QDir().mkpath(grabDir());
    }
    static QString grabDir() { return QStringLiteral(KIVRA_BINARY_DIR "/test-grabs"); }
    void grab(const QString& name) { game->grab().save(grabDir() + "/free_spins_" + name + ".png"); }

    void freeSpinDraws(std::initializer_list<int> stops, int multiplierDraw = 20) {
        platform.rng.script.pushStops(stops).pushWhole(25, multiplierDraw).pushPayout(1, 1);
    }
    void throwDice(std::initializer_list<int> faces) {
        for (int f : faces) platform.rng.script.pushWhole(6, f);
        for (int tick = 0; tick < 48; ++tick) {
            ASSERT_TRUE(game->tmrdice->isActive()) << "tick " << tick;
            game->tmrdice_Timer();
            if (tick == 20) grab("2_dice_rolling");
        }
    }
    // Lets the presentation run until the next free spin has started (or the feature ended).
    void nextFreeSpin() {
        const int before = st().freespinsplayed;
        for (int tick = 0; tick < 400 && st().freespinsplayed == before; ++tick) {
            if (game->Timerwincounter->isActive()) game->Timerwincounter_Timer();
            if (game->tmrlineflash->isActive()) game->tmrlineflash_Timer();
            if (game->Timerscatters->isActive()) game->Timerscatters_Timer();
            if (game->timerwild->isActive()) game->timerwild_Timer();
            if (game->Timer4->isActive()) game->Timer4_Timer();
            if (game->Timerrespin->isActive()) game->Timerrespin_Timer();
        }
    }
};

TEST_F(FreeSpinsTest, AWholeFeatureFromTheScattersToTakeWin) {
    scriptPaidSpin(kThreeScatters);
    game->play[1]->click();

    // Entry: the paid spin is booked as a game; its win waits in the feature total.
    EXPECT_EQ(st().freespinmode, -1);
    EXPECT_EQ(sv().games, 1);
    EXPECT_EQ(sv().bank, 975);
    EXPECT_EQ(st().featurewin, 125);
    EXPECT_EQ(text(game->LABWIN), "125");
    EXPECT_EQ(text(game->Lblcurrentwin), "125");
    EXPECT_TRUE(game->LABTHISWIN->isVisible());
    EXPECT_FALSE(game->LABLASTBET->isVisible());
    EXPECT_FALSE(game->play[1]->isVisible());
    EXPECT_FALSE(game->notes->isVisible());
    EXPECT_FALSE(game->doublebutton->isVisible());
    EXPECT_FALSE(game->mnuplayer->isEnabled());
    EXPECT_TRUE(game->mnuexit->isEnabled());
    EXPECT_TRUE(game->tmrdice->isActive());
    EXPECT_NE(std::find(platform.pauses.begin(), platform.pauses.end(), 2000), platform.pauses.end());
    const auto sounds = platform.playedResources();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), 132), sounds.end()) << "the feature fanfare";
    grab("1_entered");

    // The dice: 1 + 2 + 3 + 1 + 2 + 3 = 12 free spins.
    throwDice({1, 2, 3, 1, 2, 3});
    EXPECT_FALSE(game->tmrdice->isActive());
    EXPECT_EQ(st().freespinsawarded, 13);
    EXPECT_EQ(text(game->spinsleft), " Freespins Remaining =   12");
    EXPECT_TRUE(game->Timerrespin->isActive());
    ASSERT_FALSE(platform.played.empty());
    EXPECT_EQ(platform.played.back().resource, 117);
    EXPECT_TRUE(platform.played.back().loop) << "the free spins' loop";
    EXPECT_NE(std::find(platform.pauses.begin(), platform.pauses.end(), 3000), platform.pauses.end());
    grab("3_dice_thrown");

    // Free spin 1 pays through reel 2's WILD at x10; the rest lose.
    freeSpinDraws(kWildOnLineOne, 1);
    freeSpinDraws({1, 1, 1, 1});  // reel 2's WILD holds it: four draws
    for (int k = 3; k <= 12; ++k) freeSpinDraws(kLosing);
    platform.played.clear();
    nextFreeSpin();
    EXPECT_EQ(st().freespinsplayed, 2);
    EXPECT_EQ(st().multiplier, 10);
    const i32 firstWin = st().spinwin;
    EXPECT_GT(firstWin, 0);
    EXPECT_EQ(firstWin % 10, 0);
    EXPECT_EQ(st().featurewin, 125 + firstWin);
    EXPECT_EQ(text(game->spinsleft), "     Freespins Remaining  11");
    EXPECT_TRUE(platform.played.empty()) << "no click, reel or win sound in the free spins";
    EXPECT_EQ(sv().games, 1) << "free spins are no games";
    EXPECT_EQ(sv().bank, 975);

    // The cabinet under the WILD with its x10 badge: frames 24, 21, 22, 23, 24, 21.
    ASSERT_TRUE(game->timerwild->isActive());
    const int wildCell = st().wildcell[2];
    std::vector<int> badges;
    for (int i = 0; i < 6; ++i) {
        game->timerwild_Timer();
        badges.push_back(game->flasher[wildCell]->pictureNumber());
    }
    EXPECT_EQ(badges, (std::vector<int>{24, 21, 22, 23, 24, 21}));
    game->tmrlineflash_Timer();
    game->tmrlineflash_Timer();
    EXPECT_TRUE(game->flasher[wildCell]->isVisible());
    grab("4_wild_with_badge");

    for (int k = 2; k <= 12; ++k) {
        nextFreeSpin();
        if (k < 12) {
            EXPECT_EQ(text(game->spinsleft), QStringLiteral("     Freespins Remaining  %1").arg(12 - k)) << k;
        }
    }
    EXPECT_EQ(platform.rng.script.remaining(), 0u);
    EXPECT_EQ(text(game->spinsleft), "Freespins Completed          ");
    EXPECT_EQ(st().freespinmode, 0);
    EXPECT_TRUE(game->takewin->isVisible());
    EXPECT_TRUE(game->takewin->isEnabled());
    EXPECT_FALSE(game->play[1]->isVisible()) << "everything else waits for take win";
    grab("5_completed");

    const i32 total = st().featurewin;
    platform.played.clear();
    game->takewin->click();
    EXPECT_EQ(platform.playedResources(), (std::vector<int>{124, 110}));
    EXPECT_EQ(sv().bank, 975 + total);
    EXPECT_EQ(text(game->PANELBANK), QString::number(975 + total));
    EXPECT_EQ(text(game->LABWIN), QString::number(total));
    EXPECT_EQ(st().featurecarry, total);
    EXPECT_TRUE(game->play[1]->isVisible());
    EXPECT_TRUE(game->doublebutton->isEnabled());
    EXPECT_TRUE(game->mnuplayer->isEnabled());
    EXPECT_FALSE(game->spinsleft->isVisible());
    EXPECT_EQ(game->focusWidget(), game->play[1]);
    grab("6_taken");
}

TEST_F(FreeSpinsTest, KeysDoNothingDuringTheFeature) {
    scriptPaidSpin(kThreeScatters);
    game->play[1]->click();
    const i32 bank = sv().bank;
    press(Qt::Key_Space);
    press(Qt::Key_Return);
    game->notes_Click();
    EXPECT_EQ(sv().bank, bank);
    EXPECT_EQ(st().freespinsplayed, 1);
}

TEST_F(FreeSpinsTest, TheRecordKeepsTheFeatureTotalUntilTakeWin) {
    scriptPaidSpin(kThreeScatters);
    game->play[1]->click();
    platform.reopenStore();
    SharedValues stored;
    loadPlayerRecordAtStartup(stored, platform.store());
    EXPECT_EQ(stored.bank, 975 + 125) << "a crash now must not lose the feature's win";
    EXPECT_EQ(stored.games, 1);
}

TEST_F(FreeSpinsTest, AutoplayTakesTheWinAtOnce) {
    st().autoplaystate = 10;
    scriptPaidSpin(kThreeScatters);
    game->play[1]->click();
    throwDice({1, 1, 1, 1, 1, 1});
    for (int k = 1; k <= 6; ++k) freeSpinDraws(kLosing);
    for (int k = 1; k <= 6 && st().freespinsawarded > 0; ++k) {
        // A losing free spin under autoplay presses the bet button again at once.
        if (k > 1) runPosted();
        if (st().freespinsplayed < k + 1) nextFreeSpin();
    }
    EXPECT_EQ(st().freespinmode, 0);
    EXPECT_EQ(st().freespinsawarded, 0) << "take win was pressed";
    EXPECT_FALSE(game->takewin->isVisible());
    EXPECT_TRUE(game->tmrautospin->isActive());
    EXPECT_EQ(sv().bank, 975 + 125);
    EXPECT_EQ(sv().games, 1);
    EXPECT_TRUE(game->autoplayoff->isVisible());
    EXPECT_EQ(platform.rng.script.remaining(), 0u);
    // Autoplay carries on with paid spins.
    platform.rng.script.pushStops(kLosing);
    runPosted();
    EXPECT_EQ(sv().games, 2);
}

// Three SCATTERs in the middle row of reels 1 to 3, no WILD and no paying line: 125 at bet 1.
constexpr std::initializer_list<int> kRetrigger = {11, 8, 5, 1, 1};

TEST_F(FreeSpinsTest, ThreeScattersInAFreeSpinThrowTheDiceAgainAndAddSpins) {
    scriptPaidSpin(kThreeScatters);
    game->play[1]->click();
    throwDice({1, 1, 1, 1, 1, 1});  // T = 6
    freeSpinDraws(kLosing);
    nextFreeSpin();
    EXPECT_EQ(text(game->spinsleft), "     Freespins Remaining  5");

    // Free spin k = 2 brings three SCATTERs: no remaining-spins message, the dice again.
    freeSpinDraws(kRetrigger);
    nextFreeSpin();
    EXPECT_EQ(st().spinwin, 125);
    EXPECT_EQ(st().freespinsplayed, 3);
    EXPECT_EQ(st().freespinmode, -1);
    EXPECT_TRUE(game->tmrdice->isActive());
    EXPECT_EQ(text(game->spinsleft), "     Freespins Remaining  5");
    EXPECT_EQ(st().featurewin, 125 + 125) << "the retriggering win joins the feature total once";
    EXPECT_EQ(text(game->LABWIN), "250");
    EXPECT_EQ(sv().total, 250);

    throwDice({2, 2, 2, 2, 2, 2});  // U = 12: T - k + U + 1 left
    EXPECT_EQ(st().freespinsawarded, 7 + 13);
    EXPECT_EQ(text(game->spinsleft), " Freespins Remaining =   17");
    for (int k = 0; k < 17; ++k) freeSpinDraws(kLosing);
    for (int k = 1; k <= 17; ++k) nextFreeSpin();
    EXPECT_EQ(platform.rng.script.remaining(), 0u);
    EXPECT_EQ(text(game->spinsleft), "Freespins Completed          ");
    EXPECT_EQ(st().featurewin, 250);
    game->takewin->click();
    EXPECT_EQ(sv().bank, 975 + 250);
    EXPECT_EQ(sv().games, 1);
}

TEST_F(FreeSpinsTest, AFreeSpinSetAsideShowsOnlyItsReplacement) {
    sv().machinepay = 4;
    scriptPaidSpin(kThreeScatters);
    game->play[1]->click();
    throwDice({1, 1, 1, 1, 1, 1});
    // Three SCATTERs drawn, then set aside by the payout draw; a losing spin replaces them.
    platform.rng.script.pushStops(kRetrigger).pushWhole(25, 20).pushPayout(4, 2);
    platform.rng.script.pushStops(kLosing).pushWhole(25, 20).pushPayout(4, 3);
    nextFreeSpin();
    EXPECT_EQ(platform.rng.script.remaining(), 0u);
    EXPECT_FALSE(game->tmrdice->isActive()) << "no dice for a result that was set aside";
    EXPECT_FALSE(game->Timerscatters->isActive());
    EXPECT_EQ(st().scattercount, 0);
    EXPECT_EQ(st().currentstop[1], 2);
    EXPECT_EQ(st().featurewin, 125);
    EXPECT_EQ(sv().total, 125);
    EXPECT_EQ(st().freespinsplayed, 2);
    EXPECT_EQ(text(game->spinsleft), "     Freespins Remaining  5");
}

TEST(BetButtons, TheButtonOfEachBet) {
    const int buttons[][2] = {{1, 1}, {2, 2}, {3, 3}, {5, 4}, {10, 5}, {20, 6}};
    for (auto [bet, button] : buttons) EXPECT_EQ(Kivra::betButtonFor(bet), button) << bet;
}

}  // namespace
}  // namespace kivra
