// SPDX-License-Identifier: GPL-3.0-or-later
// Live controls answer: what the window draws as live does what the player asks, now or when the
// pause under way is over, and what it draws as dead does nothing. Each case is a situation a
// player met, played with the mouse on the control under it and keys to the focused widget.
#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include "support/game_fixture.h"
#include "views/secondary_windows.h"

namespace kivra {
namespace {

using namespace test;

class LiveControlsTest : public GameTest {
protected:
    void startWithNoticeShown(const PlayerRecord& record) {
        platform.store().write("notice", "autoplay", "-1");
        startWith(record);
        ASSERT_TRUE(started);
        activate(*game);
    }
    // A menu of the menu bar, clicked where it stands.
    void clickMenu(QAction* menu) {
        ASSERT_TRUE(menu->isVisible() && menu->isEnabled()) << menu->text().toStdString() << " is not live";
        test::clickMenu(*game, menu);
    }
    void click(QAbstractButton* b) {
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString() << " is not live";
        clickWithMouse(b);
    }
    // A paid spin by the Bet 1 button, played to its end.
    void spinBet1(std::initializer_list<int> stops) {
        scriptPaidSpin(stops);
        click(console().play[1]);
        finishSpin();
    }
    // A win of 40 on show, the gamble opened on it (40 at risk, out of the credit).
    void gambleFortyFrom(i32 bank) {
        startWithNoticeShown(withCredit(bank));
        spinBet1(kFortyCoins);
        ASSERT_EQ(result().spinwin, 40);
        click(console().doublebutton);
        ASSERT_EQ(phase(), Phase::Gamble);
    }
    Aboutkivra* aboutWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* about = qobject_cast<Aboutkivra*>(w); about && about->isVisible()) return about;
        return nullptr;
    }
};

// Autoplay ran out of credit; coins go in and a spin wins by hand: the gamble is offered, as it
// is whenever autoplay is not running.
TEST_F(LiveControlsTest, GambleLightsAfterAutoplayRanOutOfCredit) {
    startWithNoticeShown(withCredit(25, 1));  // "Dream Machine !!": every result stands
    scriptPaidSpin(kLosing);
    click(console().autoplayon);  // 25 of the 25, then a press the credit cannot cover
    ASSERT_TRUE(advanceUntil([this] { return session().autoplay() == Autoplay::OutOfCredit; }));
    EXPECT_TRUE(meters().pannomoney->isVisible());
    click(console().notes);  // Fast Money
    spinBet1(kFortyCoins);
    ASSERT_EQ(result().spinwin, 40);
    EXPECT_TRUE(console().doublebutton->isEnabled());
    click(console().doublebutton);
    EXPECT_EQ(phase(), Phase::Gamble);
    EXPECT_EQ(session().gamble().atrisk, 40);
}

// GAMBLE, PayLines, the viewer's return: Autoplay On is lit, and it starts autoplay, collecting
// the amount at risk first as a bet button does.
TEST_F(LiveControlsTest, AutoplayOnAfterTheViewersReturnOverAGambleStartsAutoplay) {
    gambleFortyFrom(1000);
    ASSERT_EQ(record().bank, 975);
    clickMenu(game->Mnupaylines);
    ASSERT_TRUE(session().viewerOn());
    click(lines().Btnreturn2game);
    scriptPaidSpin(kLosing);
    click(console().autoplayon);
    EXPECT_EQ(session().autoplay(), Autoplay::On);
    EXPECT_FALSE(gambleView().pandouble->isVisible());
    EXPECT_EQ(phase(), Phase::Spinning);
    EXPECT_EQ(record().bank, 975 + 40 - 25) << "the 40 at risk collected, then the stake taken";
}

// Autoplay Off clicked while its spin turns: once the spin is over, the keyboard focus is on the
// bet button of the current bet (the request waited for the button to be enabled again).
TEST_F(LiveControlsTest, AutoplayOffDuringItsSpinGivesTheFocusToTheCurrentBet) {
    startWithNoticeShown(withCredit(5000, 1));
    scriptPaidSpin(kLosing);
    click(console().play[4]);  // Bet 5
    finishSpin();
    for (int i = 0; i < 3; ++i) scriptPaidSpin(kLosing);
    click(console().autoplayon);
    advance(400);
    ASSERT_EQ(phase(), Phase::Spinning);
    click(console().autoplayoff);  // it stands where Autoplay On stood
    EXPECT_FALSE(console().play[4]->isEnabled()) << "the bet buttons wait for the spin";
    finishSpin();
    EXPECT_EQ(session().autoplay(), Autoplay::Off);
    EXPECT_TRUE(console().play[4]->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), console().play[4]);
}

// TAKE WIN pressed while a right guess's banner slides: it is live, so the win is collected when
// the banner has come down.
TEST_F(LiveControlsTest, TakeWinDuringTheWinBannerCollects) {
    gambleFortyFrom(1000);
    platform.rng.script.pushWhole(4, 3);  // the ace of diamonds
    click(gambleView().betred);
    advance(300);
    ASSERT_EQ(phase(), Phase::Guessing);
    click(gambleView().cancelbet);
    EXPECT_TRUE(gambleView().pandouble->isVisible()) << "nothing cuts the banner short";
    ASSERT_TRUE(advanceUntil([this] { return session().waiting() == 0; }, 2000));
    EXPECT_FALSE(gambleView().pandouble->isVisible());
    EXPECT_EQ(record().bank, 975 + 80);
}

// The space bar over a gamble the viewer's return gave back: it collects the amount at risk before
// it checks the credit, as a Bet click does, so a credit short of the stake without it still spins.
TEST_F(LiveControlsTest, TheSpaceBarOverAGambleCountsTheAmountAtRisk) {
    gambleFortyFrom(25);
    ASSERT_EQ(record().bank, 0);
    clickMenu(game->Mnupaylines);
    click(lines().Btnreturn2game);
    activate(*game);
    scriptPaidSpin(kLosing);
    press(Qt::Key_Space);
    EXPECT_FALSE(meters().pannomoney->isVisible()) << "not \"Not enough credit !\"";
    EXPECT_EQ(phase(), Phase::Spinning);
    EXPECT_EQ(record().bank, 40 - 25);
}

// Fast Money and the menus while a lost guess's banner slides and while the loss shows: the game
// sits that out, and what was pressed happens when it is over, in the order it was pressed.
TEST_F(LiveControlsTest, FastMoneyAndMenusWaitForALostGuess) {
    struct Moment {
        const char* name;
        int ms;  // after the guess: the banner slides for about 0.8 s, the loss shows for 3 s
    };
    for (const Moment& moment : {Moment{"the banner sliding", 300}, {"the loss on show", 2000}}) {
        SCOPED_TRACE(moment.name);
        platform.rng.script = ScriptedRandom{};
        gambleFortyFrom(1000);
        platform.rng.script.pushWhole(4, 1);  // the ace of hearts
        click(gambleView().betblack);
        advance(moment.ms);
        ASSERT_TRUE(gambleView().pandouble->isVisible());
        click(console().notes);
        clickMenu(game->mnuabout);
        EXPECT_EQ(record().bank, 975) << "no credit while the panel still reads the loss";
        EXPECT_EQ(aboutWindow(), nullptr);
        EXPECT_EQ(session().waiting(), 2u);
        ASSERT_TRUE(advanceUntil([this] { return session().waiting() == 0; }, 5000));
        EXPECT_EQ(record().bank, 5975);
        Aboutkivra* about = aboutWindow();
        ASSERT_NE(about, nullptr);
        // Fast Money came first: the credit it added is under the About window.
        EXPECT_EQ(text(meters().PANELBANK), "5975");
        about->close();
    }
}

// The options window's commands are the options window's: sent at any other moment (a spin
// turning), the session takes none of them, so no spin is ever paid to another player's record.
TEST_F(LiveControlsTest, OptionsCommandsOutsideTheOptionsWindowDoNothing) {
    PlayerRecord bob;
    bob.playername = "Bob";
    bob.bank = 50;
    ASSERT_TRUE(savePlayerRecord(bob, 2, platform.store()));
    startWithNoticeShown(withCredit(1000, 1));
    scriptPaidSpin(kBigWin);
    click(console().play[1]);
    advance(500);
    session().selectSlot(2);
    session().setPayoutMode(3);
    EXPECT_EQ(session().enterName("Eve"), NameEntry::Refused);
    EXPECT_FALSE(session().deleteDetails());
    finishSpin();
    EXPECT_EQ(session().slot(), 1);
    EXPECT_EQ(record().machinepay, 1);
    EXPECT_EQ(record().playername, "");
    EXPECT_EQ(record().bank, 1000 - 25 + 550);
    EXPECT_TRUE(platform.boxes.empty()) << "not even the question before deleting";
}

}  // namespace
}  // namespace kivra
