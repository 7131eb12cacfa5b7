// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces of chrome that appear in more than one picture, so they match wherever they appear.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>

#include "kit.h"

namespace kivra::art::ui {

// The four suits in the order the chrome prints them in a row.
inline constexpr Suit kSuitRow[4] = {Suit::Spades, Suit::Hearts, Suit::Diamonds, Suit::Clubs};

// A recessed dark glass panel with a gold rim, the home of a meter. The game writes light text on
// it (the glass is near-black navy).
void glassPanel(QPainter& p, const QRectF& outer, qreal radius = 6.0);

// A darker window inside a glass panel, behind one of the game's number labels.
void readoutWell(QPainter& p, const QRectF& label);

// Small gold caption lettering for the meters, left-aligned in `box`, capitals centred vertically.
void meterCaption(QPainter& p, const QString& text, const QRectF& box);

}  // namespace kivra::art::ui
