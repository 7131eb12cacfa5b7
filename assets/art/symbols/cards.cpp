// SPDX-License-Identifier: GPL-3.0-or-later
// Playing cards: the four aces, the joker's back, and the suit signs of the card game.
#include <cmath>

#include "kit.h"
#include "pictures.h"

namespace kivra::art::sym {

namespace {

// Cards are designed on a 100 x 153 card and scaled to the rectangle they are drawn in.
constexpr qreal kCardW = 100, kCardH = 153;

// Red suits take the palette red and black suits 0x1c1a24, the same colour as the middle stop of
// the dark gradient in paintSuitShape, so flat and shaded parts of one suit agree.
QRgb suitColour(Suit s) { return isRed(s) ? pal::red : 0x1c1a24; }

// The gradient runs corner to corner across the shape's own bounding box, so a 15-unit corner sign
// and a 56-unit pip shade alike. The pen is left cleared, and later fills in the same painter rely
// on that.
void paintSuitShape(QPainter& p, const QPainterPath& shape, Suit s) {
    const QRectF r = shape.boundingRect();
    QLinearGradient g(r.topLeft(), r.bottomRight());
    if (isRed(s)) {
        g.setColorAt(0, QColor(0xff, 0x5a, 0x64));
        g.setColorAt(0.5, QColor(pal::red));
        g.setColorAt(1, QColor(0x8a, 0x08, 0x18));
    } else {
        g.setColorAt(0, QColor(0x5a, 0x58, 0x6a));
        g.setColorAt(0.5, QColor(0x1c, 0x1a, 0x24));
        g.setColorAt(1, QColor(0x04, 0x04, 0x08));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(shape);
}

// Works in 100 x 153 design units, so the caller must already have mapped the card onto its
// rectangle. The body is inset half a unit from the design edge.
void cardBody(QPainter& p, QRgb light, QRgb deep) {
    const QPainterPath body = roundedRect(QRectF(0.5, 0.5, kCardW - 1, kCardH - 1), 8);
    QLinearGradient g(0, 0, kCardW, kCardH);
    g.setColorAt(0, QColor(light));
    g.setColorAt(1, QColor(deep));
    p.setPen(QPen(QColor(pal::ink), 1.4));
    p.setBrush(g);
    p.drawPath(body);
}

// Always draws the top-left corner; the bottom-right one comes from calling it again under a
// half-turn.
void cornerIndex(QPainter& p, Suit s) {
    const QPainterPath a = inkCentredText("A", serif(26), QPointF(14, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(suitColour(s)));
    p.drawPath(a);
    paintSuitShape(p, suitPath(s, QPointF(14, 40), 15), s);
}

}  // namespace

// Maps the design card onto `card`: for a 50 x 76.5 rectangle both scales are 0.5. A rectangle of
// another aspect stretches the card. The outer save pairs with the final restore.
void paintAce(QPainter& p, const QRectF& card, Suit s) {
    p.save();
    p.translate(card.topLeft());
    p.scale(card.width() / kCardW, card.height() / kCardH);
    cardBody(p, pal::white, pal::ivoryShade);
    const QPainterPath frame = roundedRect(QRectF(6, 6, kCardW - 12, kCardH - 12), 5);
    p.setPen(QPen(QColor(pal::gold), 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);

    cornerIndex(p, s);
    p.save();
    // Moving to (100, 153) and turning 180 degrees sends design point (14, 18) to (86, 135), so
    // the letter and suit land mirrored in the opposite corner.
    p.translate(kCardW, kCardH);
    p.rotate(180);
    cornerIndex(p, s);
    p.restore();

    // The big pip, with a thin gold ring behind it.
    const QPointF centre(kCardW / 2, kCardH / 2 + 2);
    p.setPen(QPen(withAlpha(pal::gold, 160), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 36, 36);
    // The pip is 56 high inside a ring 72 across, so the ring shows around it.
    const QPainterPath pip = suitPath(s, centre, 56);
    softShadow(p, pip, QPointF(1.5, 2), 1.5, 70);
    paintSuitShape(p, pip, s);
    p.save();
    // Clipping to the pip keeps the gloss inside the suit. The rectangle has no outline because
    // paintSuitShape left the pen cleared.
    p.setClipPath(pip);
    QRadialGradient gloss(centre + QPointF(-12, -16), 22);
    gloss.setColorAt(0, withAlpha(pal::white, 120));
    gloss.setColorAt(1, withAlpha(pal::white, 0));
    p.setBrush(gloss);
    p.drawRect(pip.boundingRect());
    p.restore();
    p.restore();
}

void paintJokerCard(QPainter& p, const QRectF& card) {
    p.save();
    p.translate(card.topLeft());
    p.scale(card.width() / kCardW, card.height() / kCardH);
    cardBody(p, 0x4a1a7a, 0x1a0830);

    // Gold border and a lattice of magenta diamonds.
    const QRectF inner(7, 7, kCardW - 14, kCardH - 14);
    const QPainterPath innerPath = roundedRect(inner, 5);
    p.save();
    p.setClipPath(innerPath);
    p.setPen(QPen(withAlpha(pal::magenta, 120), 1.0));
    // Each line climbs 153 over a run of 153, a 45 degree slope. Starting d at -153 makes both
    // families of lines reach every point of the card. The clip trims them to the border.
    for (qreal d = -kCardH; d < kCardW + kCardH; d += 11) {
        p.drawLine(QPointF(d, 0), QPointF(d + kCardH, kCardH));
        p.drawLine(QPointF(d, kCardH), QPointF(d + kCardH, 0));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(pal::gold, 170));
    // The rows are 11 apart, and fmod(y, 22) / 2 gives 3.5 for y = 7 and 9 for y = 18. Alternate
    // rows are therefore shifted by 5.5, half a step.
    for (qreal y = 7; y < kCardH; y += 11)
        for (qreal x = 7 + std::fmod(y, 22) / 2; x < kCardW; x += 11) p.drawEllipse(QPointF(x - 2.5, y - 2.5), 0.9, 0.9);
    p.restore();
    p.setPen(QPen(QBrush(goldGradient(0, kCardH)), 2.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(innerPath);

    // Medallion with the jester's cap.
    const QPointF c(50, 66);
    QRadialGradient plate(c + QPointF(-8, -10), 44);
    plate.setColorAt(0, QColor(0x3a, 0x1a, 0x60));
    plate.setColorAt(1, QColor(0x0c, 0x04, 0x1a));
    p.setPen(QPen(QBrush(goldGradient(c.y() - 36, c.y() + 36)), 3));
    p.setBrush(plate);
    p.drawEllipse(c, 34, 38);

    // Each horn is closed from (baseL, 80) out to its tip and back to (baseR, 80). Neighbouring
    // bases overlap.
    struct Horn {
        QPointF tip, ctrlOut, ctrlIn;
        QRgb colour;
        qreal baseL, baseR;
    };
    const Horn horns[] = {
        {{17, 44}, {22, 62}, {34, 50}, pal::magenta, 30, 46},
        {{50, 24}, {40, 40}, {56, 38}, pal::cyan, 42, 58},
        {{83, 44}, {66, 50}, {78, 62}, pal::magenta, 54, 70},
    };
    for (const Horn& h : horns) {
        QPainterPath horn;
        horn.moveTo(h.baseL, 80);
        horn.quadTo(h.ctrlOut, h.tip);
        horn.quadTo(h.ctrlIn, QPointF(h.baseR, 80));
        horn.closeSubpath();
        const QRectF r = horn.boundingRect();
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, mix(h.colour, pal::white, 0.45));
        g.setColorAt(1, darker(h.colour, 0.45));
        p.setPen(QPen(QColor(pal::ink), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        p.drawPath(horn);
    }
    // Bells go in a second loop so that no later horn covers an earlier horn's bell.
    for (const Horn& h : horns) {
        p.setPen(QPen(QColor(pal::goldDark), 0.8));
        p.setBrush(goldGradient(h.tip.y() - 5, h.tip.y() + 5));
        p.drawEllipse(h.tip, 5, 5);
        sparkle(p, h.tip + QPointF(-1.5, -1.5), 3.5, 200);
    }
    // The band spans y 78 to 89 and hides the horn bases at y = 80.
    const QPainterPath band = roundedRect(QRectF(27, 78, 46, 11), 5);
    p.setPen(QPen(QColor(pal::goldDark), 1));
    p.setBrush(goldGradient(78, 89));
    p.drawPath(band);
    p.setBrush(QColor(pal::red));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) p.drawPath(suitPath(Suit::Diamonds, QPointF(38 + i * 12, 83.5), 7));

    const QPainterPath word = fittedText("JOKER", serif(22), QRectF(18, 112, 64, 18));
    halo(p, word, pal::magenta, 3, 140);
    p.setPen(QPen(QColor(pal::ink), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(goldGradient(112, 130));
    p.drawPath(word);
    // The second fill, without a pen, covers the inner half of the ink stroke, so only the outer
    // half of the outline shows.
    p.setPen(Qt::NoPen);
    p.drawPath(word);
    p.restore();
}

// Paints into a size x size square at the origin, with the suit 0.8 of that high. Black suits get
// a pale rim and a stronger halo than red ones. The fill over the stroke again leaves the rim only
// outside the shape.
void paintSuitSign(QPainter& p, Suit s, qreal size) {
    const QPointF c(size / 2, size / 2);
    const QPainterPath shape = suitPath(s, c, size * 0.8);
    if (isRed(s)) {
        halo(p, shape, 0xff6070, size * 0.05, 90);
        p.setPen(QPen(QColor(0x5a, 0x04, 0x10), size * 0.03, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
        halo(p, shape, 0xd8d8f0, size * 0.06, 120);
        p.setPen(QPen(QColor(0xec, 0xe8, 0xdc), size * 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    paintSuitShape(p, shape, s);
    p.save();
    p.setClipPath(shape);
    QRadialGradient gloss(c + QPointF(-size * 0.14, -size * 0.18), size * 0.3);
    gloss.setColorAt(0, withAlpha(pal::white, isRed(s) ? 130 : 90));
    gloss.setColorAt(1, withAlpha(pal::white, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRect(shape.boundingRect());
    p.restore();
}

}  // namespace kivra::art::sym
