// SPDX-License-Identifier: GPL-3.0-or-later
// The casino objects of the strip: the chips, the two cards and the three royal letters.
#include <cmath>
#include <vector>

#include "kit.h"
#include "pictures.h"

namespace kivra::art::sym {

// ---------------------------------------------------------------------------------------------
// Chips: two stacks seen from a little above, the front one topped by a chip showing its face.
namespace {

// Colours of one kind of chip: colour fills the body, face and star, and spots fills the edge
// spots, the face spots and the dashed ring.
struct ChipLook {
    QRgb colour;
    QRgb spots;
};

// Draws the rim band of one chip, from its top line at c.y() down by th, with the lower half of an
// rx by ry ellipse as its bottom; the flat top edge is covered by the chip above or by chipFace.
void chipSide(QPainter& p, QPointF c, qreal rx, qreal ry, qreal th, const ChipLook& look) {
    // c is the centre of the chip's top face.
    QPainterPath side;
    side.addRect(QRectF(c.x() - rx, c.y(), 2 * rx, th));
    side.addEllipse(QPointF(c.x(), c.y() + th), rx, ry);
    // Merges the rectangle and the ellipse into one outline, so the ink pen draws no seam where
    // they overlap.
    side = side.simplified();
    QLinearGradient g(c.x() - rx, 0, c.x() + rx, 0);
    g.setColorAt(0, darker(look.colour, 0.55));
    g.setColorAt(0.35, mix(look.colour, pal::white, 0.18));
    g.setColorAt(0.7, QColor(look.colour));
    g.setColorAt(1, darker(look.colour, 0.6));
    p.setPen(QPen(QColor(pal::ink), 0.8));
    p.setBrush(g);
    p.drawPath(side);
    // Edge spots, foreshortened round the rim.
    p.setPen(Qt::NoPen);
    // Eight spots sit at a = (i + 0.5)·π/4 − π, from −7π/8 to 7π/8; any with cos a below 0.15 face
    // away and are skipped, which leaves i = 2..5 (a = ±π/8 and ±3π/8).
    for (int i = 0; i < 8; ++i) {
        const qreal a = (i + 0.5) * M_PI / 4 - M_PI;
        const qreal cosA = std::cos(a);
        if (cosA < 0.15) continue;
        // x uses sin a, so the spots bunch towards the sides: sin 3π/8 ≈ 0.92 puts the outer pair
        // at 0.92·rx from the centre.
        const qreal x = c.x() + rx * std::sin(a);
        // Width and shading follow cos a: a spot at ±π/8 is about 5.1 wide and darkened by about
        // 0.02, and one at ±3π/8 is about 2.1 wide and darkened by about 0.15.
        const qreal w = 5.5 * cosA;
        const qreal yTop = c.y() + ry * cosA;
        p.setBrush(darker(look.spots, 0.25 * (1 - cosA)));
        // Each spot starts 1.2 below the front curve of the top ellipse and stops 1.2 short of the
        // band's height th.
        p.drawRect(QRectF(x - w / 2, yTop + 1.2, w, th - 2.4));
    }
}

// Draws a circle of radius rx in a frame squashed vertically by ry / rx, so it lands as the same
// rx by ry ellipse as the chip's top; pen widths are multiplied by rx / ry so the horizontal parts
// of the strokes keep their set width.
void chipFace(QPainter& p, QPointF c, qreal rx, qreal ry, const ChipLook& look) {
    p.save();
    p.translate(c);
    p.scale(1, ry / rx);
    const qreal r = rx;
    // The highlight sits up and left of the centre, at (−0.3r, −0.4r).
    QRadialGradient g(QPointF(-r * 0.3, -r * 0.4), r * 1.5);
    g.setColorAt(0, mix(look.colour, pal::white, 0.3));
    g.setColorAt(0.6, QColor(look.colour));
    g.setColorAt(1, darker(look.colour, 0.35));
    p.setPen(QPen(QColor(pal::ink), 0.8 * rx / ry));
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), r, r);
    // Spots round the edge of the face.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(look.spots));
    for (int i = 0; i < 8; ++i) {
        QPainterPath spot;
        // Angles are in degrees: spot i is centred at (i + 0.5)·45 and spans 18, e.g. 13.5 to 31.5
        // for i = 0.
        const qreal a0 = (i + 0.5) * 45 - 9, span = 18;
        spot.arcMoveTo(QRectF(-r * 0.97, -r * 0.97, r * 1.94, r * 1.94), a0);
        // Out along the rim at 0.97r, then back along 0.72r, so each spot is a ring sector.
        spot.arcTo(QRectF(-r * 0.97, -r * 0.97, r * 1.94, r * 1.94), a0, span);
        spot.arcTo(QRectF(-r * 0.72, -r * 0.72, r * 1.44, r * 1.44), a0 + span, -span);
        spot.closeSubpath();
        p.drawPath(spot);
    }
    // Inner ring and a gold inlay with a star.
    p.setPen(QPen(QColor(look.spots), 1.2 * rx / ry, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), r * 0.6, r * 0.6);
    p.setPen(QPen(QColor(pal::goldDark), 0.8));
    p.setBrush(goldGradient(-r * 0.45, r * 0.45));
    // A gold disc of 0.45r inside the dashed ring at 0.6r, with a star in a slightly darkened chip
    // colour on it.
    p.drawEllipse(QPointF(0, 0), r * 0.45, r * 0.45);
    p.setPen(Qt::NoPen);
    p.setBrush(darker(look.colour, 0.1));
    p.drawPath(starPath(QPointF(0, 0), r * 0.36, r * 0.15, 5));
    p.restore();
}

void chipStack(QPainter& p, QPointF base, qreal rx, qreal ry, qreal th, const std::vector<ChipLook>& chips) {
    // The shadow is drawn first, as a circle of radius rx + 6 squashed by (ry + 3)/(rx + 6); for
    // rx 24 and ry 9 that is an ellipse 30 by 12.
    QRadialGradient shadow(base, rx + 6);
    shadow.setColorAt(0, withAlpha(Qt::black, 160));
    shadow.setColorAt(1, withAlpha(Qt::black, 0));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.translate(base);
    p.scale(1, (ry + 3) / (rx + 6));
    p.drawEllipse(QPointF(0, 0), rx + 6, rx + 6);
    p.restore();
    // Chips sit a little unevenly on each other.
    const auto topOf = [&](std::size_t i) { return QPointF(base.x() + (i % 2 ? 0.8 : -0.6), base.y() - th * (i + 1)); };
    // Chip i's top face lies th·(i + 1) above base, so the bottom chip's band ends at base, and x
    // alternates −0.6 and +0.8; drawing from the bottom up lets each band cover the flat top edge
    // of the one below.
    for (std::size_t i = 0; i < chips.size(); ++i) chipSide(p, topOf(i), rx, ry, th, chips[i]);
    // Only the top chip shows a face; chips must not be empty, since the face reads chips.back().
    chipFace(p, topOf(chips.size() - 1), rx, ry, chips.back());
}

}  // namespace

void paintChips(QPainter& p) {
    const ChipLook blue{0x1f5ad8, pal::ivory};
    const ChipLook red{0xd01a2c, pal::ivory};
    const ChipLook black{0x24202a, 0xf0c848};
    const ChipLook green{0x16a04a, pal::ivory};
    // The back stack is drawn first, so the front stack overlaps it.
    chipStack(p, QPointF(86, 92), 24, 9, 7, {blue, blue, blue, blue, blue});
    // Six chips of 7.5 put the top face, a red chip, at 111 − 45 = 66.
    chipStack(p, QPointF(47, 111), 28, 10.5, 7.5, {red, black, red, red, green, red});
    sparkle(p, QPointF(36, 54), 5);
    sparkle(p, QPointF(99, 47), 3.5);
}

// ---------------------------------------------------------------------------------------------
// Two cards fanned out: the ace of hearts behind the ace of spades.
void paintCardsSymbol(QPainter& p) {
    // Both cards are 55 by 84.
    const QSizeF size(55, 84);
    struct Fan {
        QPointF centre;
        qreal turn;
        Suit suit;
    };
    // Hearts is drawn first, so the spades card lies over it; turns are in degrees about each
    // card's centre.
    const Fan cards[] = {{{47, 62}, -14, Suit::Hearts}, {{78, 64}, 11, Suit::Spades}};
    for (const Fan& card : cards) {
        p.save();
        p.translate(card.centre);
        p.rotate(card.turn);
        // The card is centred on the origin, so the rotation above turns it about its own centre.
        const QRectF r(-size.width() / 2, -size.height() / 2, size.width(), size.height());
        const QPainterPath outline = roundedRect(r, 5);
        // The shadow goes down before the ace, so the ace covers all of it but the offset edge.
        softShadow(p, outline, QPointF(2, 3), 3, 150);
        paintAce(p, r, card.suit);
        p.restore();
    }
    sparkle(p, QPointF(100, 26), 5);
}

// ---------------------------------------------------------------------------------------------
// K, Q and J: big serif letters in coloured enamel with a gold rim and a neon glow.
void paintLetter(QPainter& p, Symbol letter) {
    struct Look {
        QChar ch;
        QRgb light, mid, deep, halo;
    };
    // Any symbol other than K or Q takes the J look.
    const Look look = letter == Symbol::K   ? Look{'K', 0xa8f6ff, 0x1e8bff, 0x0a1f7a, pal::cyan}
                      : letter == Symbol::Q ? Look{'Q', 0xffc6f2, 0xff2bb4, 0x66084a, pal::magenta}
                                            : Look{'J', 0xd4ffb8, 0x2ed05a, 0x0a5420, 0x5aff8a};
    const QRectF box = letter == Symbol::Q ? QRectF(18, 9, 89, 106) : QRectF(18, 12, 89, 100);
    const QPainterPath shape = fittedText(QString(look.ch), serif(110), box);
    // The glyph's own bounds, not box, set the gradients, the gloss band and the sparkle.
    const QRectF ink = shape.boundingRect();

    // The glow and the shadow go first, so the letter is painted over them.
    halo(p, shape, look.halo, 7, 120);
    softShadow(p, shape, QPointF(2.5, 3.5), 2.5, 170);

    // Dark outline, then the gold rim, then the enamel.
    p.setBrush(Qt::NoBrush);
    // Three passes over the same path: the 6.5 ink stroke, the 3.6 gold stroke over it, then the
    // fill, which hides each stroke's inner half; outside the letter that leaves 1.8 of gold edged
    // by 1.45 of ink.
    p.setPen(QPen(QColor(pal::ink), 6.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shape);
    QPen rim(QBrush(goldGradient(ink.top(), ink.bottom())), 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(rim);
    p.drawPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(enamelGradient(ink.top(), ink.bottom(), look.light, look.mid, look.deep));
    p.drawPath(shape);

    // Gloss over the top half.
    p.save();
    // Clipping to the letter keeps the gloss off the rim and the halo outside it.
    p.setClipPath(shape);
    QLinearGradient gloss(0, ink.top(), 0, ink.center().y());
    gloss.setColorAt(0, withAlpha(pal::white, 150));
    gloss.setColorAt(1, withAlpha(pal::white, 10));
    QPainterPath band;
    band.moveTo(ink.left() - 5, ink.top() - 5);
    band.lineTo(ink.right() + 5, ink.top() - 5);
    band.lineTo(ink.right() + 5, ink.center().y() - 12);
    // The band's lower edge runs from 12 above the middle on the right to 2 above it on the left,
    // bowing towards the control point 4 below the middle.
    band.quadTo(ink.center().x(), ink.center().y() + 4, ink.left() - 5, ink.center().y() - 2);
    band.closeSubpath();
    p.setBrush(gloss);
    p.drawPath(band);
    p.restore();

    // A sparkle near the glyph's top-right corner.
    sparkle(p, QPointF(ink.right() - 8, ink.top() + 6), 7);
}

}  // namespace kivra::art::sym
