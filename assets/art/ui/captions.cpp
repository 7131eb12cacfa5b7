// SPDX-License-Identifier: GPL-3.0-or-later
// Captions for the meters ("LAST BET", "CURRENT WIN") and the banners that slide down the gamble
// panel ("WIN", "LOSE").
#include "chrome_parts.h"
#include "kit.h"
#include "ui_pictures.h"
#include "window_layout.h"

namespace kivra::art::ui {

namespace {

// Sans at 11 px with 0.9 letter spacing, passed through fitted so the caption fits the given
// width, with 8 as the floor handed to fitted.
Type captionType(const QString& text, qreal width) {
    Type type = sans(11.0);
    type.spacing = 0.9;
    return fitted(type, text, width, 8.0);
}

}  // namespace

// Traces the caption once and reuses that path for the amber glow and the lettering, so both line
// up exactly.
void meterCaption(QPainter& p, const QString& text, const QRectF& box) {
    const QPainterPath path = leftText(text, captionType(text, box.width()), box);
    glow(p, path, QColor(0xFF, 0xB0, 0x30, 110), 2.2);
    // The gradient spans the letters' own bounds, not the box, so every caption shows the full
    // light-to-gold range whatever the box height.
    const QRectF ink = path.boundingRect();
    QLinearGradient fill(ink.topLeft(), ink.bottomLeft());
    fill.setColorAt(0.0, pal::goldLight);
    fill.setColorAt(0.55, pal::goldBright);
    fill.setColorAt(1.0, pal::gold);
    LetterStyle style;
    style.fill = fill;
    style.outline = QColor(0x2A, 0x18, 0x02, 200);
    style.outlineWidth = 1.0;
    letter(p, path, style);
}

namespace {

// A ribbon with notched ends, symmetric, in a bright colour with a gold edge.
void paintBanner(QPainter& p, QSizeF size, const QString& word, const QColor& top, const QColor& bottom,
                 const QColor& outline) {
    const qreal w = size.width(), h = size.height();
    // Each end is cut in by 9 px to a point on the middle line; for a 120×30 picture the right
    // notch tip sits at (110, 15).
    const qreal notch = 9.0;
    QPainterPath ribbon;
    // Corners sit 1 px in so the 2 px gold pen, half of which falls outside the path, stays inside
    // the picture.
    ribbon.moveTo(1.0, 1.0);
    ribbon.lineTo(w - 1.0, 1.0);
    ribbon.lineTo(w - 1.0 - notch, h / 2);
    ribbon.lineTo(w - 1.0, h - 1.0);
    ribbon.lineTo(1.0, h - 1.0);
    ribbon.lineTo(1.0 + notch, h / 2);
    ribbon.closeSubpath();

    p.fillPath(ribbon, enamelGradient(0, h, lighter(top, 0.25), top, bottom));
    // A shine band along the top.
    QLinearGradient shine(0, 1, 0, h * 0.5);
    shine.setColorAt(0.0, withAlpha(Qt::white, 150));
    shine.setColorAt(1.0, withAlpha(Qt::white, 0));
    p.save();
    // The shine is a plain rectangle over the top half; the clip keeps it off the notched-out
    // corners.
    p.setClipPath(ribbon);
    p.fillRect(QRectF(0, 0, w, h * 0.5), shine);
    p.restore();
    // Gold edging.
    p.setPen(QPen(QBrush(goldGradient(QPointF(0, 0), QPointF(0, h))), 2.0, Qt::SolidLine, Qt::SquareCap,
                  Qt::MiterJoin));
    // With no brush, drawPath only strokes the gold edge and leaves the enamel fill untouched.
    p.setBrush(Qt::NoBrush);
    p.drawPath(ribbon);

    // The text box leaves out the notch depth on both sides, so the word centres between the notch
    // tips.
    const QPainterPath text = centredText(word, comic(24.0), QRectF(notch, 0, w - 2 * notch, h));
    glow(p, text, withAlpha(Qt::white, 120), 3.0);
    LetterStyle style;
    style.fill = Qt::white;
    style.outline = outline;
    style.outlineWidth = 3.0;
    style.shadow = QColor(0, 0, 0, 140);
    style.shadowOffset = QPointF(0, 1.5);
    letter(p, text, style);
}

}  // namespace

std::vector<Picture> captionPictures() {
    namespace L = kivra::layout;
    std::vector<Picture> out;
    const L::Place& caption = L::kLastBetCaption;
    // Both captions take their size from the LAST BET caption place, so the two pictures match.
    for (const auto& [name, text] : {std::pair{"lab_lastbet", "LAST BET"}, std::pair{"lab_currentwin", "CURRENT WIN"}}) {
        // Top-aligned like the captions painted on the meters, so that they line up.
        out.push_back({name, wholePixels(caption.width), wholePixels(caption.height),
                       [text = QString(text)](QPainter& p, QSizeF s) {
                           // The box height is the meter caption height, not the picture height,
                           // which keeps the lettering top-aligned.
                           meterCaption(p, text, QRectF(1.0, 0.0, s.width() - 2.0, chrome::kMeterCaptionHeight));
                       }});
    }
    // Each banner takes its size from its own place on the gamble panel.
    const L::Place& win = L::gamble::kWinBanner;
    out.push_back({"banner_win", wholePixels(win.width), wholePixels(win.height), [](QPainter& p, QSizeF s) {
                       paintBanner(p, s, "WIN", QColor(0x2E, 0xE8, 0x6A), QColor(0x06, 0x7A, 0x2C),
                                   QColor(0x03, 0x3A, 0x14));
                   }});
    const L::Place& lose = L::gamble::kLoseBanner;
    out.push_back({"banner_lose", wholePixels(lose.width), wholePixels(lose.height), [](QPainter& p, QSizeF s) {
                       paintBanner(p, s, "LOSE", QColor(0xF4, 0x2A, 0x3A), QColor(0x7A, 0x04, 0x10),
                                   QColor(0x40, 0x00, 0x08));
                   }});
    return out;
}

}  // namespace kivra::art::ui
