// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the reels and the features, as drawing functions in logical pixels.
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

#include "core/symbols.h"
#include "kit.h"

namespace kivra::art::sym {

// --- Reel symbols (one 125 x 125 cell, background included) -------------------------------------

// One reel cell, in logical pixels: the drawings below are made for this size.
inline constexpr int kCell = wholePixels(layout::kCell);
static_assert(kCell == 125, "the symbols are drawn for a cell of 125 pixels");

// The background every reel cell shares: dark velvet with a soft plum glow in the middle and a
// thin dark seam at the top and bottom edge, so that cells stack on a strip.
void paintCellBackground(QPainter& p);

// Paints the whole cell of a symbol: background and picture.
void paintSymbolCell(QPainter& p, Symbol s);
// The cell of a symbol rendered once per scale; the reel strips and the sym_ pictures are copies
// of it, so that a strip cell is always the symbol's picture to the pixel.
const QImage& symbolCellImage(Symbol s, int scale);
// "sym_wild", "sym_scatter", ...
QString symbolPictureName(Symbol s);

void paintSign(QPainter& p);
void paintBuilding(QPainter& p);
void paintCastle(QPainter& p);
void paintNeon(QPainter& p);
void paintChips(QPainter& p);
void paintCardsSymbol(QPainter& p);
void paintLetter(QPainter& p, Symbol letter);  // K, Q or J

// --- The WILD cabinet ---------------------------------------------------------------------------

// Frame 0 is the cabinet at rest (the WILD symbol); frames 1..7 run its lights, reels and sign.
void paintCabinet(QPainter& p, int frame);
inline constexpr int kCabinetFrames = 8;
// A multiplier badge (2, 3, 5 or 10), frame 0..3, on a transparent cell.
void paintBadge(QPainter& p, int multiplier, int frame);

// --- The SCATTER roulette wheel -----------------------------------------------------------------

// The wheel tilted back by `tiltDegrees` (0 faces the viewer, 90 is edge-on), without background.
void paintWheel(QPainter& p, qreal tiltDegrees);
inline constexpr int kWheelFrames = 18;
// Tilt of wheel frame 1..18.
qreal wheelTilt(int frame);

// --- Dice ---------------------------------------------------------------------------------------

void paintDiceSymbol(QPainter& p);
// Tumbling die, frame 1..8 (8 has landed), drawn for the place the die has in the air.
void paintDieTumble(QPainter& p, int frame);
inline constexpr int kTumbleSize = wholePixels(layout::kDieInTheAir.width);
static_assert(kTumbleSize == 55 && layout::kDieInTheAir.height == layout::kDieInTheAir.width,
              "the tumbling die is drawn for a square of 55 pixels");
inline constexpr int kTumbleFrames = 8;
// A flat die face 1..6 in a square of `size`.
void paintDieFace(QPainter& p, int pips, qreal size);

// --- Cards --------------------------------------------------------------------------------------

// An ace, drawn in the rectangle (the card's own rounded corners inside it).
void paintAce(QPainter& p, const QRectF& card, Suit s);
// The joker card, face down, before a card is drawn.
void paintJokerCard(QPainter& p, const QRectF& card);
// A suit sign for the history row and suit buttons (readable on a dark panel).
void paintSuitSign(QPainter& p, Suit s, qreal size);

// --- Windows and the program --------------------------------------------------------------------

inline constexpr int kPaytableWidth = 500;
inline constexpr int kPaytableHeight = 378;
void paintPaytable(QPainter& p);
// The program icon in a 256 x 256 square, drawn for an icon of `pixels` pixels (what a small icon
// can show is less; 0: for any size, as the scalable icon).
void paintIcon(QPainter& p, int pixels);
// The icon of `pixels` x `pixels`, transparent around its plate.
QImage iconImage(int pixels);
// The icon as an SVG picture (256 x 256 units), for the desktop's scalable icon.
bool writeScalableIcon(const QString& file);
// The sizes of the icons a desktop asks a program for, in pixels (hicolor/<n>x<n>/apps).
inline constexpr int kDesktopIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

}  // namespace kivra::art::sym
