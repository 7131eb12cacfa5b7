// SPDX-License-Identifier: GPL-3.0-or-later
// The game history window `kivrahistory`, "Kivra  Game History": game recall of the current
// player's last ten games, newest first, one game per page, and each game step by step (the paid
// spin, the dice, every free spin, every card of the gamble).
//
// Left / Right and Previous / Next go from game to game (Next and Right to the older game, as the
// pages are numbered); Up / Down and the step buttons go through
// a game's steps; Esc or the close button closes the window.
#pragma once

#include <QDialog>
#include <QRect>
#include <QString>
#include <vector>

#include "core/pay_lines.h"
#include "session/game_history.h"

class QPushButton;

namespace kivra {

// One step of a game as the window shows it.
struct HistoryStep {
    enum class Kind { PaidSpin, Dice, FreeSpin, Gamble };
    Kind kind = Kind::PaidSpin;
    int index = 0;  // the throw, the free spin or the guess (-1: a gamble without a guess)
};

// A game's steps in the order they happened.
std::vector<HistoryStep> historySteps(const GameRecord& game);

class HistoryPage;

class HistoryWindow : public QDialog {
    Q_OBJECT
public:
    HistoryWindow(GameHistory history, const QString& playerName, QWidget* parent);

    int gameCount() const { return static_cast<int>(history_.games.size()); }
    int gameIndex() const { return game_; }  // 0 the newest
    int stepCount() const { return static_cast<int>(steps_.size()); }
    int stepIndex() const { return step_; }
    const HistoryStep* currentStep() const;
    const GameRecord* currentGame() const;
    QString gameCaption() const;  // "Game 1 of 10"
    QString stepCaption() const;  // "Paid spin", "Free spin 3 of 20", ...

    // Where a reel's row is drawn on the page, in the window's pixels.
    static QRect reelCell(int reel, Row row);

    void showGame(int index);
    void showStep(int index);

    QPushButton* btnprevious = nullptr;
    QPushButton* btnnext = nullptr;
    QPushButton* btnstepback = nullptr;
    QPushButton* btnstepon = nullptr;
    QPushButton* btnclosehistory = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    friend class HistoryPage;
    void refresh();

    GameHistory history_;
    QString playerName_;
    int game_ = 0;
    int step_ = 0;
    std::vector<HistoryStep> steps_;
    HistoryPage* page_ = nullptr;
};

}  // namespace kivra
