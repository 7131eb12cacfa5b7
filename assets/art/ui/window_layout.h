// SPDX-License-Identifier: GPL-3.0-or-later
// The chrome's own places on the main window, in logical pixels of the client area. The controls
// stand where core/layout.h puts them (read them with pixels(layout::...)); here is only what the
// background paints around them: the glass panels of the meters and their captions, the name
// sign, the deck the buttons sit in. Whatever is placed by a control is worked out from it.
#pragma once

#include <QRectF>

#include "kit.h"

namespace kivra::art::ui::chrome {

namespace L = kivra::layout;

// The background covers the client area in whole pixels.
inline constexpr int kWidth = wholePixels(L::kWidth);
inline constexpr int kHeight = wholePixels(L::kHeight);

// Meter captions are painted as high as the game shows its LAST BET caption, in a box this tall;
// the LAST BET and CURRENT WIN pictures draw their words in a box of the same height.
inline constexpr qreal kMeterCaptionHeight = 14.0;

// The glass panels of the meters, around the game's number labels.
inline QRectF creditPanel() { return (pixels(L::kCredit) | pixels(L::kCreditDollars)).adjusted(-6, -6, 6, 4); }
// Narrower on the right, where the LAST BET panel follows.
inline QRectF winPanel() { return (pixels(L::kWin) | pixels(L::kWinDollars)).adjusted(-6, -6, 3, 4); }
// Its caption is a picture of its own, laid over the panel's top left corner.
inline QRectF lastBetPanel() { return (pixels(L::kLastBetCaption) | pixels(L::kLastBet)).adjusted(-2, -2, -2, 4); }

inline QRectF meterCaption(const QRectF& panel, qreal width) {
    return QRectF(panel.left() + 5, pixels(L::kLastBetCaption.top), width, kMeterCaptionHeight);
}
inline QRectF creditCaption() { return meterCaption(creditPanel(), 70); }
inline QRectF winCaption() { return meterCaption(winPanel(), 38); }

// The name sign fills the top right corner, past the LAST BET panel.
inline QRectF nameSign() {
    const QRectF lastBet = lastBetPanel();
    return QRectF(QPointF(lastBet.right() + 10, lastBet.top()), QPointF(kWidth - 8, lastBet.top() + 40));
}

// The deck's gold lip runs 35 twips above the console buttons.
inline constexpr qreal kDeckTop = pixels(L::linesButton(1).top - 35);
// The tray the console buttons sit in, from the first button to GAMBLE.
inline QRectF buttonTray(qreal bottom) {
    return QRectF(QPointF(pixels(L::linesButton(1).left) - 4.5, kDeckTop + 1.2),
                  QPointF(pixels(L::kGamble).right() + 4.5, bottom));
}

// The gamble panel's rail under its RED, TAKE WIN and BLACK buttons, relative to the panel.
inline QRectF gambleRail(qreal panelWidth) {
    const QRectF buttons = pixels(L::gamble::kRed);
    return QRectF(2.0, buttons.top() - 2.5, panelWidth - 4.0, buttons.height() + 5.5);
}

}  // namespace kivra::art::ui::chrome
