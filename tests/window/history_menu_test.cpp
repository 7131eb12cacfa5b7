// SPDX-License-Identifier: GPL-3.0-or-later
// The game history in the game: the menu "&History" is live where the pay table's is, Alt+H opens
// the history window over a disabled main window, it shows the games just played, Esc returns, and
// each player sees their own games.
#include <QApplication>
#include <QMenuBar>
#include <QRadioButton>

#include "support/game_fixture.h"
#include "support/menu_bar.h"
#include "views/history_window.h"
#include "views/options_window.h"

namespace kivra {
namespace {

using namespace test;

class HistoryMenuTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        platform.store().write("notice", "autoplay", "-1");
        startWith(withCredit(1000, 4));
        ASSERT_TRUE(started);
        activate(*game);
    }
    HistoryWindow* historyWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* h = qobject_cast<HistoryWindow*>(w); h && h->isVisible()) return h;
        return nullptr;
    }
    // The options window on the screen (one closed before may linger until it is deleted).
    Frmkivraoptions* optionsWindow() {
        for (auto* w : game->findChildren<Frmkivraoptions*>())
            if (w->isVisible()) return w;
        return nullptr;
    }
    void spinBet1(std::initializer_list<int> stops) {
        scriptPaidSpin(stops);
        clickWithMouse(console().play[1]);
        finishSpin();
    }
};

TEST_F(HistoryMenuTest, AltHShowsTheGamesJustPlayedAndEscReturns) {
    spinBet1(kLosing);
    spinBet1(kFortyCoins);
    clickWithMouse(console().doublebutton);
    platform.rng.script.pushWhole(4, 3);  // the ace of diamonds: red wins
    clickWithMouse(gambleView().betred);
    ASSERT_TRUE(advanceUntil([this] { return phase() == Phase::Gamble; }, 5000));
    clickWithMouse(gambleView().cancelbet);
    ASSERT_TRUE(advanceUntil([this] { return !clock().busy(); }, 1000));

    ASSERT_TRUE(game->mnuhistory->isVisible() && game->mnuhistory->isEnabled());
    press(Qt::Key_H);  // a plain H is the game's key, not the menu's
    EXPECT_EQ(historyWindow(), nullptr);
    pressKey(*game, Qt::Key_H, Qt::AltModifier);
    HistoryWindow* history = historyWindow();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->windowTitle(), "Kivra  Game History");
    EXPECT_FALSE(game->centralWidget()->isEnabled()) << "the main window waits, as for the pay table";
    ASSERT_EQ(history->gameCount(), 2);
    EXPECT_EQ(history->gameCaption(), "Game 1 of 2");
    const GameRecord* newest = history->currentGame();
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->spin.win, 40);
    ASSERT_TRUE(newest->gamble.has_value());
    EXPECT_EQ(newest->gamble->collected, 80);
    EXPECT_TRUE(newest->finished);
    EXPECT_EQ(newest->creditafter, record().bank);

    pressKey(*history, Qt::Key_Escape);
    EXPECT_EQ(historyWindow(), nullptr);
    EXPECT_TRUE(game->centralWidget()->isEnabled());
}

// The menu follows the pay table's: dead during autoplay and the feature, hidden in the viewer,
// and chosen while the reels turn it opens once the spin has been settled.
TEST_F(HistoryMenuTest, TheMenuIsLiveWhereThePayTablesIs) {
    const auto same = [this](const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(game->mnuhistory->isVisible(), game->mnuptble->isVisible());
        EXPECT_EQ(game->mnuhistory->isEnabled(), game->mnuptble->isEnabled());
    };
    same("at rest");
    scriptPaidSpin(kLosing);
    clickWithMouse(console().autoplayon);
    same("autoplay");
    EXPECT_FALSE(game->mnuhistory->isEnabled());
    clickWithMouse(console().autoplayoff);
    finishSpin();
    clickMenu(*game, game->Mnupaylines);
    ASSERT_TRUE(session().viewerOn());
    same("the pay-line viewer");
    EXPECT_FALSE(game->mnuhistory->isVisible());
    clickWithMouse(lines().Btnreturn2game);

    scriptPaidSpin(kLosing);
    clickWithMouse(console().play[1]);
    advance(500);
    ASSERT_EQ(phase(), Phase::Spinning);
    ASSERT_TRUE(game->mnuhistory->isEnabled());
    clickMenu(*game, game->mnuhistory);
    EXPECT_EQ(historyWindow(), nullptr) << "not in the middle of the spin";
    finishSpin();
    HistoryWindow* history = historyWindow();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->gameCount(), 2) << "the spin it waited for is in it";
    clickWithMouse(history->btnclosehistory);
}

// Each player sees their own games: choosing another player in Options shows theirs, and deleting
// a player's details deletes their history with them.
TEST_F(HistoryMenuTest, EachPlayerHasTheirOwnHistory) {
    spinBet1(kLosing);
    clickMenu(*game, game->mnuplayer);
    Frmkivraoptions* options = optionsWindow();
    ASSERT_NE(options, nullptr);
    clickWithMouse(options->machine[2]);
    options->close();
    clickMenu(*game, game->mnuhistory);
    ASSERT_NE(historyWindow(), nullptr);
    EXPECT_EQ(historyWindow()->gameCount(), 0) << "player 2 has played nothing";
    clickWithMouse(historyWindow()->btnclosehistory);

    clickMenu(*game, game->mnuplayer);
    options = optionsWindow();
    ASSERT_NE(options, nullptr);
    clickWithMouse(options->machine[1]);
    platform.answers.push_back(MsgResult::Yes);
    clickWithMouse(options->Btndeletedetails);
    clickMenu(*game, game->mnuhistory);
    ASSERT_NE(historyWindow(), nullptr);
    EXPECT_EQ(historyWindow()->gameCount(), 0) << "deleted with the details";
    clickWithMouse(historyWindow()->btnclosehistory);
}

}  // namespace
}  // namespace kivra
