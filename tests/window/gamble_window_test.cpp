// SPDX-License-Identifier: GPL-3.0-or-later
// The gamble panel in the window.
#include <QDir>
#include <QLabel>

#include "session/player_record.h"
#include "support/game_fixture.h"

namespace kivra {
namespace {

using namespace test;

// Card draws: 1 hearts, 2 clubs, 3 diamonds, 4 spades.
class GambleTest : public GameTest {
protected:
    // Plays a spin at bet 1 on 25 lines that wins 40 coins, with the sound on, from a record whose
    // credit stands at 1040 once the win is in and whose statistics count 540 coins won with it.
    // The win is on show: its count and its lines run, and GAMBLE is lit.
    void afterAWinOf40() {
        PlayerRecord r = withCredit(1000 + 25, 4, true);
        r.total = 500;
        startWith(r);
        scriptPaidSpin(kFortyCoins);
        console().play[1]->click();
        finishSpin();
        ASSERT_EQ(result().spinwin, 40);
        ASSERT_EQ(record().bank, 1040);
        ASSERT_EQ(record().total, 540);
        ASSERT_TRUE(console().doublebutton->isEnabled());
        ASSERT_TRUE(timerActive("Timerwincounter"));
        ASSERT_TRUE(timerActive("tmrlineflash"));
    }
    void openGamble() {
        console().doublebutton->click();
        ASSERT_EQ(phase(), Phase::Gamble);
    }
    void nextCard(int card) { platform.rng.script.pushWhole(4, card); }
    // Lets the banner of a right guess slide to its end; the time it took.
    std::int64_t slideEnds() {
        const std::int64_t from = clock().now();
        EXPECT_TRUE(advanceUntil([this] { return phase() != Phase::Guessing; }, 5000));
        return clock().now() - from;
    }
    // A guess by the button, its banner slid to its end.
    void guessRight(QAbstractButton* button) {
        button->click();
        slideEnds();
        ASSERT_EQ(phase(), Phase::Gamble);
    }
    // Grabs of the window are saved to <build>/test-grabs/ for looking at.
    void grab(const QString& name) {
        QDir().mkpath(KIVRA_BINARY_DIR "/test-grabs");
        game->grab().save(QStringLiteral(KIVRA_BINARY_DIR "/test-grabs/gamble_%1.png").arg(name));
    }
};

TEST_F(GambleTest, OpeningRisksTheWin) {
    afterAWinOf40();
    console().doublebutton->click();
    EXPECT_TRUE(gambleView().pandouble->isVisible());
    EXPECT_EQ(text(gambleView().risklab), "At Risk  40");
    EXPECT_EQ(text(gambleView().lblblackred), "Black/Red Win = 80");
    EXPECT_EQ(text(gambleView().lblsuit), "Suit Win = 160");
    EXPECT_EQ(text(meters().LABWIN), "40");
    EXPECT_EQ(record().bank, 1000);
    EXPECT_EQ(text(meters().PANELBANK), "1000");
    EXPECT_FALSE(console().doublebutton->isEnabled());
    EXPECT_FALSE(console().COINSIN->isEnabled());
    EXPECT_FALSE(console().play[1]->isEnabled());
    EXPECT_FALSE(timerActive("Timerwincounter"));
    EXPECT_FALSE(timerActive("tmrlineflash"));
    EXPECT_EQ(gambleView().piccardholder->pictureNumber(), 5) << "the joker until a card is drawn";
    EXPECT_FALSE(session().console().keysTaken);
    grab("1_open");
}

TEST_F(GambleTest, RedWithTheAceOfDiamondsDoublesAndMayGoOn) {
    afterAWinOf40();
    openGamble();
    platform.clearRecords();
    nextCard(3);
    gambleView().betred->click();
    EXPECT_EQ(session().gamble().atrisk, 80);
    EXPECT_EQ(text(gambleView().risklab), "At Risk  80");
    EXPECT_EQ(text(gambleView().lblsuit), "Suit Win = 320");
    EXPECT_EQ(gambleView().piccardholder->pictureNumber(), 3);
    // The banner slides down the panel, drawn as it moves, in under a second.
    EXPECT_TRUE(gambleView().gamblewin->isVisible());
    const int top = gambleView().gamblewin->y();
    advance(200);
    EXPECT_GT(gambleView().gamblewin->y(), top) << "the banner moves down";
    const std::int64_t slide = 200 + slideEnds();
    EXPECT_GT(slide, 500);
    EXPECT_LT(slide, 1000);
    EXPECT_EQ(platform.playedSounds(), (std::vector<Sound>{Sound::clicksound, Sound::winsound8}));
    EXPECT_TRUE(gambleView().pandouble->isVisible());
    EXPECT_TRUE(gambleView().betblack->isEnabled());

    nextCard(4);
    guessRight(gambleView().suitbet[4]);  // spade with the ace of spades
    EXPECT_EQ(session().gamble().atrisk, 320);
    EXPECT_EQ(platform.played.back().sound, Sound::winsound7);
    grab("2_two_right_guesses");
}

TEST_F(GambleTest, BlackWithTheAceOfHeartsLosesTheStake) {
    afterAWinOf40();
    openGamble();
    nextCard(1);
    gambleView().betblack->click();
    EXPECT_EQ(platform.played.back().sound, Sound::buzzsound);
    // The lose banner slides down, then the panel shows the loss for three seconds.
    ASSERT_TRUE(advanceUntil([this] { return phase() == Phase::GambleLost; }, 5000));
    EXPECT_TRUE(gambleView().gamblelose->isVisible());
    EXPECT_FALSE(gambleView().betred->isEnabled());
    EXPECT_FALSE(gambleView().betblack->isEnabled());
    EXPECT_FALSE(gambleView().cancelbet->isEnabled());
    advance(2999);
    EXPECT_TRUE(gambleView().pandouble->isVisible()) << "the loss shows for 3000 ms";
    advance(1);
    EXPECT_FALSE(gambleView().pandouble->isVisible());
    EXPECT_EQ(phase(), Phase::Idle);
    EXPECT_EQ(text(meters().LABWIN), "No Win");
    EXPECT_EQ(text(meters().lblwin), " ");
    EXPECT_EQ(record().bank, 1000) << "40 below the credit just before the gamble opened";
    EXPECT_EQ(record().total, 540) << "the statistics keep the spin's win";
    EXPECT_EQ(platform.played.back().sound, Sound::buzzsound);
    EXPECT_TRUE(console().play[1]->isEnabled());
    EXPECT_TRUE(console().COINSIN->isEnabled());
    EXPECT_FALSE(console().doublebutton->isEnabled());
    EXPECT_TRUE(session().console().keysTaken);
}

TEST_F(GambleTest, CollectingWithoutGuessingChangesNothing) {
    afterAWinOf40();
    openGamble();
    gambleView().cancelbet->click();
    EXPECT_EQ(record().bank, 1040);
    EXPECT_EQ(record().total, 540);
    EXPECT_FALSE(gambleView().pandouble->isVisible());
    EXPECT_EQ(text(meters().LABWIN), "40");
    EXPECT_EQ(platform.played.back().sound, Sound::winsound7);
    EXPECT_TRUE(console().play[1]->isEnabled());
}

// What the player presses while a guess's banner slides waits for the banner, in the order it was
// pressed: one card at a time, and TAKE WIN pressed right after a right guess collects it.
TEST_F(GambleTest, PressesDuringABannerWaitForIt) {
    struct Case {
        const char* name;
        std::function<void()> pressMeanwhile;
        std::vector<int> cards;  // drawn after the first
        i32 bank;  // once everything pressed has run, the panel closed
    };
    const Case cases[] = {
        {"TAKE WIN 0.1 s after a right guess", [this] { clickWithMouse(gambleView().cancelbet); }, {}, 1080},
        {"BLACK, then TAKE WIN",
         [this] {
             clickWithMouse(gambleView().betblack);
             clickWithMouse(gambleView().cancelbet);
         },
         {2},  // the ace of clubs: right again, then collected
         1160},
        {"a suit that loses, then TAKE WIN",
         [this] {
             clickWithMouse(gambleView().suitbet[1]);
             clickWithMouse(gambleView().cancelbet);  // dead by the time it comes: the guess was lost
         },
         {4},
         1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.rng.script = ScriptedRandom{};
        afterAWinOf40();
        openGamble();
        nextCard(3);
        clickWithMouse(gambleView().betred);  // the ace of diamonds: right, 80 at risk
        advance(100);
        ASSERT_EQ(phase(), Phase::Guessing);
        ASSERT_TRUE(gambleView().cancelbet->isEnabled()) << "TAKE WIN is live while the banner slides";
        for (int card : c.cards) nextCard(card);
        c.pressMeanwhile();
        EXPECT_EQ(session().gamble().gamblecards, 1) << "nothing runs in the middle of the banner";
        EXPECT_EQ(session().gamble().atrisk, 80);
        ASSERT_TRUE(advanceUntil([this] { return session().waiting() == 0 && !clock().busy(); }, 20000));
        EXPECT_EQ(session().gamble().gamblecards, 1 + static_cast<int>(c.cards.size()));
        EXPECT_FALSE(gambleView().pandouble->isVisible());
        EXPECT_EQ(record().bank, c.bank);
        EXPECT_EQ(platform.rng.unscripted, 0) << "no card drawn beyond those pressed";
    }
}

TEST_F(GambleTest, TheHistoryShowsTheLastFiveCards) {
    afterAWinOf40();
    openGamble();
    for (int c : {1, 3, 1, 3, 1, 3}) {  // red every time
        nextCard(c);
        guessRight(gambleView().betred);
    }
    // After the sixth card the oldest button stands rightmost with the newest card.
    EXPECT_EQ(gambleView().historypic[1]->x(), px(2760));
    EXPECT_EQ(gambleView().historypic[1]->pictureNumber(), 3 + 5);
    EXPECT_EQ(gambleView().historypic[2]->x(), px(360));
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(gambleView().historypic[i]->isVisible());
}

TEST_F(GambleTest, AnOpenGambleIsStoredAsCollected) {
    afterAWinOf40();
    openGamble();
    nextCard(3);
    guessRight(gambleView().betred);
    platform.reopenStore();
    EXPECT_EQ(loadPlayerRecordAtStartup(platform.store()).bank, 1080)
        << "a crash with the panel open keeps the amount at risk";

    nextCard(2);
    gambleView().betred->click();  // lost
    platform.reopenStore();
    EXPECT_EQ(loadPlayerRecordAtStartup(platform.store()).bank, 1000);
}

TEST_F(GambleTest, TheFeatureTotalIsGambledAfterTakeWin) {
    startWith(withCredit(2000, 1));
    scriptPaidSpin(kThreeScatters);
    for (int die = 0; die < 6; ++die) platform.rng.script.pushWhole(6, 1);
    for (int spin = 0; spin < 6; ++spin) scriptFreeSpin(kLosing);
    console().play[1]->click();
    ASSERT_TRUE(advanceUntil([this] { return console().takewin->isVisible(); }));
    EXPECT_EQ(result().spinwin, 0) << "the last free spin won nothing";
    const i32 total = feature().featurewin;
    ASSERT_GT(total, 0);
    const i32 credit = record().bank;

    console().takewin->click();
    EXPECT_EQ(record().bank, credit + total);
    ASSERT_TRUE(console().doublebutton->isEnabled());
    console().doublebutton->click();
    EXPECT_EQ(session().gamble().atrisk, total);
    EXPECT_EQ(record().bank, credit);
    EXPECT_EQ(text(gambleView().risklab), QStringLiteral("At Risk  %1").arg(total));
}

using GambleGuardTest = GambleTest;

TEST_F(GambleGuardTest, ASpinNeverStartsWithAWinStillAtRisk) {
    afterAWinOf40();
    openGamble();
    ASSERT_EQ(record().bank, 1000);
    EXPECT_FALSE(console().autoplayon->isEnabled()) << "autoplay waits for the panel to close";
    // The pay-line viewer gives the bet buttons back on its return; a bet then collects first.
    game->Mnupaylines->trigger();
    lines().Btnreturn2game->click();
    scriptPaidSpin(kLosing);
    console().play[1]->click();
    EXPECT_FALSE(gambleView().pandouble->isVisible());
    EXPECT_EQ(record().bank, 1040 - 25) << "the 40 at risk came back before the stake was taken";
}

// The same bet with too little credit for its stake even once the win is back: the win is
// collected all the same, and the bet is refused as at any other time.
TEST_F(GambleGuardTest, ABetRefusedOverTheGambleStillCollectsTheWin) {
    startWith(withCredit(25, 4, true));
    scriptPaidSpin(kFortyCoins);
    console().play[1]->click();
    finishSpin();
    openGamble();
    ASSERT_EQ(record().bank, 0);
    game->Mnupaylines->trigger();
    lines().Btnreturn2game->click();
    platform.clearRecords();
    console().play[2]->click();  // 50 coins over 25 lines
    EXPECT_FALSE(session().gambleOpen());
    EXPECT_FALSE(gambleView().pandouble->isVisible());
    EXPECT_EQ(phase(), Phase::Idle);
    EXPECT_EQ(record().bank, 40) << "the win at risk is back in the credit";
    EXPECT_EQ(record().games, 1);
    EXPECT_EQ(platform.playedSounds(), (std::vector<Sound>{Sound::winsound7, Sound::clicksound, Sound::buzzsound}))
        << "the collect's, then the refused bet's";
}

// GAMBLE lights up only as the winning spin ends; pressed then, the panel opens, and the
// controls stay as the open panel wants them.
TEST_F(GambleGuardTest, GambleOpenedAsTheSpinEndsKeepsTheBetButtonsOff) {
    startWith(withCredit(1000));
    scriptPaidSpin(kBigWin);
    console().play[1]->click();
    advance(1000);
    ASSERT_EQ(phase(), Phase::Spinning);
    EXPECT_FALSE(console().doublebutton->isEnabled());
    console().doublebutton->click();
    EXPECT_FALSE(session().gambleOpen()) << "no gamble while the reels turn";
    ASSERT_TRUE(advanceUntil([this] { return console().doublebutton->isEnabled(); }));
    console().doublebutton->click();
    ASSERT_TRUE(session().gambleOpen());
    EXPECT_EQ(session().gamble().atrisk, 550);
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(console().play[i]->isEnabled()) << "Bet button " << i;
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(console().payline[i]->isEnabled()) << "Play button " << i;
    EXPECT_FALSE(console().COINSIN->isEnabled());
    EXPECT_FALSE(console().autoplayon->isEnabled());
    EXPECT_TRUE(gambleView().cancelbet->isEnabled());

    gambleView().cancelbet->click();  // TAKE WIN
    EXPECT_FALSE(session().gambleOpen());
    EXPECT_EQ(record().bank, 1000 - 25 + 550);
    EXPECT_TRUE(console().play[1]->isEnabled());
    EXPECT_TRUE(console().payline[1]->isEnabled());
    EXPECT_TRUE(console().COINSIN->isEnabled());
    EXPECT_TRUE(console().autoplayon->isEnabled());
}

}  // namespace
}  // namespace kivra
