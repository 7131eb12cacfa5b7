// SPDX-License-Identifier: GPL-3.0-or-later
// The game history window: each kind of page drawn (the grabs go to <build>/test-grabs/ for
// looking at), the games and steps gone through with the keys and the buttons, Esc closing it.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTest>

#include "support/keyboard.h"
#include "support/known_stops.h"
#include "support/recorded_games.h"
#include "support/scripted_then_seeded.h"
#include "views/history_window.h"
#include "wins/win_lines.h"

namespace kivra {
namespace {

using namespace test;

// Newest first: a feature cut short by a kill; a win doubled then lost in the gamble; a feature
// with a WILD's hold and a retrigger; line wins; a plain loss.
GameHistory fiveGames() {
    ScriptedThenSeeded rng(11);
    Machine m(rng, nullptr, 1, 5000);
    rng.script.pushStops(kLosing);
    m.paidGame(1, 25);
    rng.script.pushStops(kBigWin);
    m.paidGame(2, 25);
    rng.script.pushStops(kThreeScatters);
    pushDice(rng.script, {1, 1, 1, 1, 1, 2});
    pushFreeSpin(rng.script, kDiceWithWild, 1);
    pushFreeSpin(rng.script, {2, 1, 1, 1});
    pushFreeSpin(rng.script, kRetrigger);
    pushDice(rng.script, {2, 2, 2, 2, 2, 2});
    for (int i = 0; i < 17; ++i) pushFreeSpin(rng.script, kLosing);
    m.paidGame(1, 25);
    rng.script.pushStops(kFortyCoins).pushWhole(4, 3).pushWhole(4, 1);
    m.paidGame(1, 25);
    m.openGamble();
    m.guess(Guess::Red);
    m.guess(Guess::Black);
    rng.script.pushStops(kThreeScatters);
    pushDice(rng.script, {3, 3, 3, 3, 3, 3});
    pushFreeSpin(rng.script, kDiceWithWild, 5);
    m.paidGame(1, 25, 1);
    EXPECT_EQ(m.faults, std::vector<std::string>{});
    return m.recorder.history();
}

class HistoryWindowTest : public ::testing::Test {
protected:
    void open(GameHistory history) {
        window = new HistoryWindow(std::move(history), "Ann", &owner);
        window->show();
        activate(*window);
        QDir().mkpath(grabDir());
    }
    void TearDown() override { delete window.data(); }
    static QString grabDir() { return QStringLiteral(KIVRA_BINARY_DIR "/test-grabs"); }
    QImage grab(const QString& name) {
        const QImage image = window->grab().toImage();
        image.save(grabDir() + "/history_" + name + ".png");
        return image;
    }
    void goToStep(const QString& caption) {
        for (int i = 0; i < window->stepCount(); ++i) {
            window->showStep(i);
            if (window->stepCaption().startsWith(caption)) return;
        }
        FAIL() << "no step " << caption.toStdString();
    }

    QWidget owner;
    QPointer<HistoryWindow> window;
};

TEST_F(HistoryWindowTest, EveryKindOfPageIsDrawn) {
    open(fiveGames());
    ASSERT_EQ(window->gameCount(), 5);
    EXPECT_EQ(window->windowTitle(), "Kivra  Game History");

    // The newest: cut short in its feature.
    EXPECT_EQ(window->gameCaption(), "Game 1 of 5");
    const QImage unfinished = grab("1_unfinished");
    EXPECT_EQ(unfinished.pixelColor(20, 320), QColor(120, 10, 30)) << "the unfinished banner";

    // A gamble: a card won, then a card lost.
    window->showGame(1);
    ASSERT_EQ(window->stepCount(), 3);
    window->showStep(1);
    EXPECT_EQ(window->stepCaption(), "Gamble: card 1 of 2   (step 2 of 3)");
    grab("2_gamble_won");
    window->showStep(2);
    grab("2_gamble_lost");

    // The feature: a held reel is marked, the winning lines drawn in their colours.
    window->showGame(2);
    EXPECT_EQ(window->stepCount(), 1 + 1 + 20 + 1);
    grab("3_feature_entered");
    goToStep("The dice");
    grab("3_feature_dice");
    goToStep("Free spin 1 of 20");
    const QImage wildLine = grab("3_free_spin_1");
    // The lines are drawn in their order: the last paying line lies over the others, in its colour,
    // from reel 1 to reel 2.
    const int last = window->currentGame()->feature->spins[0].paidlines.back().line;
    const QPoint from = HistoryWindow::reelCell(1, rowOf(last, 1)).center();
    const QPoint to = HistoryWindow::reelCell(2, rowOf(last, 2)).center();
    EXPECT_EQ(wildLine.pixelColor((from + to) / 2 + QPoint(1, 1)), QColor::fromRgb(lineColour(last))) << "line " << last;
    goToStep("Free spin 2 of 20");
    const QImage held = grab("3_free_spin_2_held");
    const QRect reel2 = HistoryWindow::reelCell(2, Row::Top);
    EXPECT_EQ(held.pixelColor(reel2.left(), reel2.top() + 5), QColor(255, 180, 0)) << "the held reel's frame";
    EXPECT_NE(wildLine.pixelColor(reel2.left(), reel2.top() + 5), QColor(255, 180, 0));
    goToStep("The dice again");
    grab("3_feature_retrigger");

    // Line wins, and a plain loss.
    window->showGame(3);
    const QImage wins = grab("4_line_wins");
    EXPECT_EQ(window->stepCount(), 1);
    EXPECT_FALSE(window->btnstepon->isVisible());
    window->showGame(4);
    const QImage loss = grab("5_loss");
    EXPECT_NE(wins, loss);
    EXPECT_EQ(unfinished.pixelColor(20, 320) == loss.pixelColor(20, 320), false) << "only the unfinished game has the banner";
}

TEST_F(HistoryWindowTest, KeysAndButtonsGoThroughGamesAndSteps) {
    open(fiveGames());
    EXPECT_FALSE(window->btnprevious->isEnabled());
    pressKey(*window, Qt::Key_Right);
    EXPECT_EQ(window->gameCaption(), "Game 2 of 5");
    pressKey(*window, Qt::Key_Down);
    EXPECT_EQ(window->stepIndex(), 1);
    pressKey(*window, Qt::Key_Right);  // the next game starts at its first step
    EXPECT_EQ(window->gameIndex(), 2);
    EXPECT_EQ(window->stepIndex(), 0);
    for (int i = 0; i < 3; ++i) pressKey(*window, Qt::Key_Down);
    EXPECT_EQ(window->stepCaption(), "Free spin 2 of 20   (step 4 of 23)");
    pressKey(*window, Qt::Key_Up);
    EXPECT_EQ(window->stepCaption(), "Free spin 1 of 20   (step 3 of 23)");
    pressKey(*window, Qt::Key_Left);
    EXPECT_EQ(window->gameIndex(), 1);

    clickWithMouse(window->btnnext);
    clickWithMouse(window->btnnext);
    clickWithMouse(window->btnnext);
    EXPECT_EQ(window->gameCaption(), "Game 5 of 5");
    EXPECT_FALSE(window->btnnext->isEnabled());
    pressKey(*window, Qt::Key_Right);  // no further
    EXPECT_EQ(window->gameIndex(), 4);
    clickWithMouse(window->btnprevious);
    clickWithMouse(window->btnprevious);
    clickWithMouse(window->btnstepon);
    EXPECT_EQ(window->stepIndex(), 1);
    clickWithMouse(window->btnstepback);
    EXPECT_EQ(window->stepIndex(), 0);
    EXPECT_FALSE(window->btnstepback->isEnabled());
    // The keys still reach the window after the clicks.
    pressKey(*window, Qt::Key_Left);
    EXPECT_EQ(window->gameIndex(), 1);

    pressKey(*window, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "Esc closes the window";
}

TEST_F(HistoryWindowTest, TheCloseButtonClosesIt) {
    open(fiveGames());
    clickWithMouse(window->btnclosehistory);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(HistoryWindowTest, AnEmptyHistorySaysSoAndGoesNowhere) {
    open(GameHistory{});
    grab("0_empty");
    EXPECT_EQ(window->gameCount(), 0);
    EXPECT_FALSE(window->btnprevious->isEnabled());
    EXPECT_FALSE(window->btnnext->isEnabled());
    EXPECT_FALSE(window->btnstepon->isVisible());
    pressKey(*window, Qt::Key_Right);
    pressKey(*window, Qt::Key_Down);
    EXPECT_EQ(window->currentGame(), nullptr);
}

}  // namespace
}  // namespace kivra
