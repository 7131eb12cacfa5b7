// The gamble panel in the window.
#include <QDir>
#include <QLabel>

#include "session/player_record.h"
#include "support/game_fixture.h"

namespace kivra {
namespace {

using test::GameTest;

// Card draws: 1 hearts, 2 clubs, 3 diamonds, 4 spades.
class GambleTest : public GameTest {
protected:
    // Stands where a paid spin that won `win` coins leaves the machine, the credit already raised.
    void afterAWinOf(i32 win, i32 creditBefore = 1000) {
        sv().soundonoff = -1;
        sv().bank = creditBefore + win;
        sv().total = 500 + win;
        st().spinwin = win;
        game->doublebutton->setEnabled(true);
        game->Timerwincounter->start();
        game->tmrlineflash->start();
    }
    void nextCard(int card) { platform.rng.script.pushWhole(4, card); }
    // Grabs of the window are saved to <build>/test-grabs/ for looking at.
    void grab(const QString& name) {
        QDir().mkpath(KIVRA_BINARY_DIR "/test-grabs");
        game->grab().save(QStringLiteral(KIVRA_BINARY_DIR "/test-grabs/gamble_%1.png").arg(name));
    }
};

TEST_F(GambleTest, OpeningRisksTheWin) {
    afterAWinOf(40);
    game->doublebutton->click();
    EXPECT_TRUE(game->pandouble->isVisible());
    EXPECT_EQ(text(game->risklab), "At Risk  40");
    EXPECT_EQ(text(game->lblblackred), "Black/Red Win = 80");
    EXPECT_EQ(text(game->lblsuit), "Suit Win = 160");
    EXPECT_EQ(text(game->LABWIN), "40");
    EXPECT_EQ(sv().bank, 1000);
    EXPECT_EQ(text(game->PANELBANK), "1000");
    EXPECT_FALSE(game->doublebutton->isEnabled());
    EXPECT_FALSE(game->COINSIN->isEnabled());
    EXPECT_FALSE(game->play[1]->isEnabled());
    EXPECT_FALSE(game->Timerwincounter->isActive());
    EXPECT_FALSE(game->tmrlineflash->isActive());
    EXPECT_EQ(game->piccardholder->pictureNumber(), 5) << "the joker until a card is drawn";
    EXPECT_FALSE(game->keyPreview());
    grab("1_open");
}

TEST_F(GambleTest, RedWithTheAceOfDiamondsDoublesAndMayGoOn) {
    afterAWinOf(40);
    game->doublebutton->click();
    platform.played.clear();
    nextCard(3);
    game->betred->click();
    EXPECT_EQ(st().atrisk, 80);
    EXPECT_EQ(text(game->risklab), "At Risk  80");
    EXPECT_EQ(text(game->lblsuit), "Suit Win = 320");
    EXPECT_EQ(game->piccardholder->pictureNumber(), 3);
    EXPECT_EQ(platform.playedResources(), (std::vector<int>{124, 108}));
    EXPECT_TRUE(game->pandouble->isVisible());
    EXPECT_TRUE(game->betblack->isEnabled());
    // The banner slid down the panel, painted as it moved, in under a second.
    int slide = 0;
    for (int ms : platform.pauses) slide += ms;
    EXPECT_GT(slide, 500);
    EXPECT_LT(slide, 1000);

    nextCard(4);
    game->suitbet[4]->click();  // spade with the ace of spades
    EXPECT_EQ(st().atrisk, 320);
    EXPECT_EQ(platform.played.back().resource, 107);
    grab("2_two_right_guesses");
}

TEST_F(GambleTest, BlackWithTheAceOfHeartsLosesTheStake) {
    afterAWinOf(40);
    game->doublebutton->click();
    nextCard(1);
    platform.pauses.clear();
    game->betblack->click();
    EXPECT_FALSE(game->pandouble->isVisible());
    EXPECT_EQ(text(game->LABWIN), "No Win");
    EXPECT_EQ(text(game->lblwin), " ");
    EXPECT_EQ(sv().bank, 1000) << "40 below the credit just before the gamble opened";
    EXPECT_EQ(sv().total, 540) << "the statistics keep the spin's win";
    EXPECT_NE(std::find(platform.pauses.begin(), platform.pauses.end(), 3000), platform.pauses.end());
    EXPECT_EQ(platform.played.back().resource, 125);
    EXPECT_TRUE(game->play[1]->isEnabled());
    EXPECT_TRUE(game->COINSIN->isEnabled());
    EXPECT_FALSE(game->doublebutton->isEnabled());
    EXPECT_TRUE(game->keyPreview());
}

TEST_F(GambleTest, CollectingWithoutGuessingChangesNothing) {
    afterAWinOf(40);
    game->doublebutton->click();
    game->cancelbet->click();
    EXPECT_EQ(sv().bank, 1040);
    EXPECT_EQ(sv().total, 540);
    EXPECT_FALSE(game->pandouble->isVisible());
    EXPECT_EQ(text(game->LABWIN), "40");
    EXPECT_EQ(platform.played.back().resource, 107);
    EXPECT_TRUE(game->play[1]->isEnabled());
}

TEST_F(GambleTest, AGuessDuringAnotherIsIgnored) {
    afterAWinOf(40);
    game->doublebutton->click();
    nextCard(3);
    bool pressed = false;
    platform.onDoEvents = [&] {
        if (pressed) return;
        pressed = true;
        game->betblack_Click();  // arrives while the red guess is being decided
    };
    game->betred->click();
    platform.onDoEvents = nullptr;
    EXPECT_TRUE(pressed);
    EXPECT_EQ(st().gamblecards, 1);
    EXPECT_EQ(st().atrisk, 80);
}

TEST_F(GambleTest, TheHistoryShowsTheLastFiveCards) {
    afterAWinOf(5);
    game->doublebutton->click();
    const int cards[6] = {1, 3, 1, 3, 1, 3};  // red every time
    for (int c : cards) {
        nextCard(c);
        game->betred->click();
    }
    // After the sixth card the oldest button stands rightmost with the newest card.
    EXPECT_EQ(game->historypic[1]->x(), px(2760));
    EXPECT_EQ(game->historypic[1]->pictureNumber(), 3 + 5);
    EXPECT_EQ(game->historypic[2]->x(), px(360));
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(game->historypic[i]->isVisible());
}

TEST_F(GambleTest, AnOpenGambleIsStoredAsCollected) {
    afterAWinOf(40);
    game->doublebutton->click();
    nextCard(3);
    game->betred->click();
    platform.reopenStore();
    SharedValues stored;
    loadPlayerRecordAtStartup(stored, platform.store());
    EXPECT_EQ(stored.bank, 1080) << "a crash with the panel open keeps the amount at risk";

    nextCard(2);
    game->betred->click();  // lost
    platform.reopenStore();
    loadPlayerRecordAtStartup(stored, platform.store());
    EXPECT_EQ(stored.bank, 1000);
}

TEST_F(GambleTest, TheFeatureTotalIsGambledAfterTakeWin) {
    sv().bank = 2000;
    st().featurewin = 900;
    st().spinwin = 0;  // the last free spin won nothing
    st().freespinsawarded = 7;
    st().freespinsplayed = 7;
    game->takewin_Click();
    EXPECT_EQ(sv().bank, 2900);
    ASSERT_TRUE(game->doublebutton->isEnabled());
    game->doublebutton->click();
    EXPECT_EQ(st().atrisk, 900);
    EXPECT_EQ(sv().bank, 2000);
    EXPECT_EQ(text(game->risklab), "At Risk  900");
}

}  // namespace
}  // namespace kivra

namespace kivra {
namespace {

class GambleGuardTest : public test::GameTest {};

TEST_F(GambleGuardTest, ASpinNeverStartsWithAWinStillAtRisk) {
    sv().bank = 1040;
    st().spinwin = 40;
    game->doublebutton->setEnabled(true);
    game->doublebutton->click();
    ASSERT_EQ(sv().bank, 1000);
    EXPECT_FALSE(game->autoplayon->isEnabled()) << "autoplay waits for the panel to close";
    // The pay-line viewer gives the bet buttons back on its return; a bet then collects first.
    game->Mnupaylines_Click();
    game->Btnreturn2game_Click();
    scriptPaidSpin({2, 6, 1, 1, 1});  // a losing spin
    game->play[1]->click();
    EXPECT_FALSE(game->pandouble->isVisible());
    EXPECT_EQ(sv().bank, 1040 - 25) << "the 40 at risk came back before the stake was taken";
}

// GAMBLE lights up while the winning spin is still letting events run; pressed there, the panel
// opens before the spin gives the controls back, and they stay as the open panel wants them.
TEST_F(GambleGuardTest, GambleOpenedAsTheSpinEndsKeepsTheBetButtonsOff) {
    sv().bank = 1000;
    scriptPaidSpin({1, 1, 9, 1, 1});  // wins 550
    bool opened = false;
    platform.onDoEvents = [&] {
        if (!opened && game->spinRunning() && game->doublebutton->isEnabled()) {
            opened = true;
            game->doublebutton->click();
        }
    };
    game->play[1]->click();
    platform.onDoEvents = nullptr;
    ASSERT_TRUE(opened);
    ASSERT_TRUE(game->gambleOpen());
    EXPECT_EQ(st().atrisk, 550);
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(game->play[i]->isEnabled()) << "Bet button " << i;
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(game->payline[i]->isEnabled()) << "Play button " << i;
    EXPECT_FALSE(game->COINSIN->isEnabled());
    EXPECT_FALSE(game->autoplayon->isEnabled());
    EXPECT_TRUE(game->cancelbet->isEnabled());

    game->cancelbet->click();  // TAKE WIN
    EXPECT_FALSE(game->gambleOpen());
    EXPECT_EQ(sv().bank, 1000 - 25 + 550);
    EXPECT_TRUE(game->play[1]->isEnabled());
    EXPECT_TRUE(game->payline[1]->isEnabled());
    EXPECT_TRUE(game->COINSIN->isEnabled());
    EXPECT_TRUE(game->autoplayon->isEnabled());
}

}  // namespace
}  // namespace kivra
