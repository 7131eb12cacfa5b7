// SPDX-License-Identifier: GPL-3.0-or-later
// The views of the main window. Each owns its controls (their objectNames are the game's names),
// draws what the session says, and turns the player's clicks into the session's commands.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <array>
#include <functional>

#include "session/session.h"
#include "views/controls.h"

namespace kivra {

// How a view hands the player's click to the game: the window sends the command to the session and
// draws the result, in one place.
using Send = std::function<void(Command, int)>;

// The five reel windows with their strips, and a cover over every cell.
class ReelsView {
public:
    explicit ReelsView(QWidget* form);
    void render(const Console& c, const Display& d);

    std::array<PictureBox*, 6> Picture{};   // reel windows 1..5
    std::array<ReelStrip*, 6> reel{};       // strips 1..5
    std::array<PictureBox*, 16> flasher{};  // cell covers 1..15

private:
    std::array<CoverPicture, 16> shownPicture_{};
    std::array<bool, 16> pictureSet_{};
};

// The credit, win and stake meters, their captions, the feature's messages and the warning that
// the credit does not cover the stake.
class MetersView {
public:
    explicit MetersView(QWidget* form);
    void render(const Console& c, const Display& d);

    QLabel* PANELBANK = nullptr;
    QLabel* Lblcredit = nullptr;
    QLabel* LABWIN = nullptr;
    QLabel* lblwin = nullptr;
    QLabel* lbllast = nullptr;
    QLabel* Lblcurrentwin = nullptr;
    PictureBox* LABLASTBET = nullptr;
    PictureBox* LABTHISWIN = nullptr;
    QLabel* spinsleft = nullptr;
    QLabel* pannomoney = nullptr;
};

// The console: lines and bet buttons, COINS, Fast Money, autoplay, GAMBLE and TAKE WIN.
class ConsoleView {
public:
    ConsoleView(QWidget* form, Send send);
    void render(const Console& c);

    std::array<PictureButton*, 7> play{};     // 1..6
    std::array<PictureButton*, 6> payline{};  // 1..5
    PictureButton* COINSIN = nullptr;
    PictureButton* notes = nullptr;
    PictureButton* autoplayon = nullptr;
    PictureButton* autoplayoff = nullptr;
    PictureButton* doublebutton = nullptr;
    PictureButton* takewin = nullptr;
};

// The line markers beside the reels, the segments that draw a line over them, and the pay-line
// viewer's button back to the game.
class LinesView {
public:
    LinesView(QWidget* form, Send send);
    void render(const Console& c, const Display& d, int linesplayed);

    std::array<LineMarker*, 27> lin{};  // 1..26
    LineOverlay* Lineflash = nullptr;
    QPushButton* Btnreturn2game = nullptr;

private:
    int markersFor_ = 0;  // the lines played that the marker pictures show
};

// The dice of the free-spin feature: the one in the air and the six faces thrown.
class DiceView {
public:
    explicit DiceView(QWidget* form);
    void render(const Display& d);

    PictureBox* freedice = nullptr;
    std::array<PictureBox*, 7> dicepick{};  // 1..6
};

// The gamble panel.
class GambleView {
public:
    GambleView(QWidget* form, Send send);
    void render(const Console& c, const Display& d);

    PictureBox* pandouble = nullptr;
    QLabel* risklab = nullptr;
    QLabel* lblsuit = nullptr;
    QLabel* lblblackred = nullptr;
    std::array<PictureButton*, 5> suitbet{};  // 1..4
    PictureBox* piccardholder = nullptr;
    PictureButton* betred = nullptr;
    PictureButton* cancelbet = nullptr;
    PictureButton* betblack = nullptr;
    std::array<PictureBox*, 6> historypic{};  // 1..5
    PictureBox* gamblewin = nullptr;
    PictureBox* gamblelose = nullptr;
};

}  // namespace kivra
