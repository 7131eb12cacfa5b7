// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's background: the whole client area under the menu bar. Meters along the top, the
// cabinet with the five reel windows and the two marker columns, the control deck with its button
// tray, and a calm band along the bottom where the bonus dice roll.
#include <cmath>

#include "chrome_parts.h"
#include "kit.h"
#include "ui_pictures.h"
#include "window_layout.h"

namespace kivra::art::ui {

namespace L = kivra::layout;
namespace C = chrome;

// ---------------------------------------------------------------------------------------------
// Shared pieces.

void glassPanel(QPainter& p, const QRectF& outer, qreal radius) {
    // The glass is inset by `rim` on every side, and its corner radius shrinks by the same amount,
    // so the corners stay concentric with the gold frame drawn over that ring.
    const qreal rim = 2.2;
    // A little shadow cast around the panel onto the felt.
    glow(p, roundedRect(outer.translated(0, 1.0), radius), QColor(0, 0, 0, 170), 3.0);
    const QRectF glass = outer.adjusted(rim, rim, -rim, -rim);
    const QPainterPath glassPath = roundedRect(glass, radius - rim);
    QLinearGradient fill(glass.topLeft(), glass.bottomLeft());
    fill.setColorAt(0.0, pal::glassTop);
    fill.setColorAt(1.0, pal::glassBottom);
    p.fillPath(glassPath, fill);
    innerShadow(p, glassPath, 3.0, 200);
    // A faint reflection across the upper part of the glass, cut by a gentle curve.
    QPainterPath reflection;
    reflection.moveTo(glass.left(), glass.top());
    reflection.lineTo(glass.right(), glass.top());
    reflection.lineTo(glass.right(), glass.top() + glass.height() * 0.22);
    reflection.cubicTo(glass.center().x() + glass.width() * 0.2, glass.top() + glass.height() * 0.32,
                       glass.center().x() - glass.width() * 0.2, glass.top() + glass.height() * 0.40,
                       glass.left(), glass.top() + glass.height() * 0.44);
    reflection.closeSubpath();
    p.save();
    // Clipping to the glass keeps the reflection inside the rounded corners.
    p.setClipPath(glassPath);
    QLinearGradient sheen(glass.topLeft(), QPointF(glass.left(), glass.top() + glass.height() * 0.45));
    sheen.setColorAt(0.0, QColor(255, 255, 255, 26));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 6));
    p.fillPath(reflection, sheen);
    p.restore();
    // The frame is drawn last, so it covers the edges of the shadow and of the glass.
    goldFrame(p, outer, radius, rim);
}

void readoutWell(QPainter& p, const QRectF& label) {
    // The well is 2 pixels wider than the readout rect on each side and 1 pixel taller at the top
    // and bottom.
    const QRectF well = label.adjusted(-2.0, -1.0, 2.0, 1.0);
    const QPainterPath path = roundedRect(well, 3.0);
    p.fillPath(path, QColor(0, 0, 0, 110));
    p.save();
    p.setPen(QPen(withAlpha(pal::cyan, 38), 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

namespace {

using C::kDeckTop;

// ---------------------------------------------------------------------------------------------
// Felt.

// Night-club carpet: deep purple, a fine diamond lattice and a few dim stars.
void felt(QPainter& p, const QRectF& area, qreal alpha = 1.0) {
    // `alpha` scales only the lattice and the dots, not the base gradient. For example, 0.7 gives
    // lines at alpha 49 and dots at 35.
    QLinearGradient base(area.topLeft(), area.bottomLeft());
    base.setColorAt(0.0, pal::feltTop);
    base.setColorAt(1.0, pal::feltBottom);
    p.fillRect(area, base);
    p.save();
    p.setClipRect(area);
    p.setPen(QPen(withAlpha(pal::feltLine, int(70 * alpha)), 0.6));
    const qreal step = 18.0;
    // Each pass draws one rising and one falling diagonal that span the full height. Starting at d
    // = −height makes diagonals that begin left of the area still fill its lower-left corner.
    // Diagonals are 18 units apart.
    for (qreal d = -area.height(); d < area.width() + area.height(); d += step) {
        p.drawLine(QPointF(area.left() + d, area.top()), QPointF(area.left() + d + area.height(), area.bottom()));
        p.drawLine(QPointF(area.left() + d, area.bottom()), QPointF(area.left() + d + area.height(), area.top()));
    }
    // Tiny gold dots at the crossings, every other one.
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(pal::gold, int(50 * alpha)));
    for (qreal y = area.top(); y <= area.bottom(); y += step) {
        // The row is rounded rather than truncated, so small floating-point drift in y cannot flip
        // the half-step offset between odd and even rows.
        const int row = int(std::lround((y - area.top()) / step));
        for (qreal x = area.left() + (row % 2 ? step / 2 : 0); x <= area.right(); x += step) {
            p.drawEllipse(QPointF(x, y + step / 2), 0.7, 0.7);
        }
    }
    p.restore();
}

// ---------------------------------------------------------------------------------------------
// Top band.

void casinoChip(QPainter& p, QPointF c, qreal r) {
    // The glow's ellipse path is built by a lambda that is called on the spot.
    glow(p, [&] { QPainterPath e; e.addEllipse(c, r, r); return e; }(), withAlpha(pal::magenta, 120), 5.0);
    QRadialGradient body(c - QPointF(r * 0.3, r * 0.4), r * 1.3);
    body.setColorAt(0.0, QColor(0xFF, 0x5C, 0xC8));
    body.setColorAt(1.0, QColor(0x7A, 0x06, 0x58));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(c, r, r);
    // Edge stripes.
    p.setBrush(QColor(0xFF, 0xF4, 0xFA));
    // Draws eight stripes, each 18° wide and centred on a multiple of 45°. Each stripe fills the
    // ring between r and 0.78r.
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * M_PI / 4;
        QPainterPath stripe;
        stripe.arcMoveTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), qRadiansToDegrees(a) - 9);
        stripe.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), qRadiansToDegrees(a) - 9, 18);
        stripe.arcTo(QRectF(c.x() - r * 0.78, c.y() - r * 0.78, 1.56 * r, 1.56 * r), qRadiansToDegrees(a) + 9, -18);
        stripe.closeSubpath();
        p.drawPath(stripe);
    }
    // Gold inlay with a star.
    p.setBrush(goldGradient(c - QPointF(0, r * 0.6), c + QPointF(0, r * 0.6)));
    p.drawEllipse(c, r * 0.6, r * 0.6);
    p.setPen(QPen(QColor(0x5A, 0x30, 0x04), 0.8, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.5, r * 0.5);
    p.fillPath(starPath(c, r * 0.38, r * 0.16, 5), QColor(0xB0, 0x0A, 0x68));
    p.setPen(QPen(QColor(255, 255, 255, 90), 0.7));
    // QPainter arcs are measured in sixteenths of a degree. This highlight runs from 40° to 140°,
    // across the top of the chip.
    p.drawArc(QRectF(c.x() - r + 1, c.y() - r + 1, 2 * r - 2, 2 * r - 2), 40 * 16, 100 * 16);
}

// A cut gem on a gold mount between the meters.
void gem(QPainter& p, QPointF c, qreal s) {
    QPainterPath outline;
    // The gem has a flat top at ±0.28s, 0.42s above the centre, shoulders at ±0.5s, 0.18s above
    // the centre, and its point 0.5s below the centre.
    outline.moveTo(c.x() - s * 0.5, c.y() - s * 0.18);
    outline.lineTo(c.x() - s * 0.28, c.y() - s * 0.42);
    outline.lineTo(c.x() + s * 0.28, c.y() - s * 0.42);
    outline.lineTo(c.x() + s * 0.5, c.y() - s * 0.18);
    outline.lineTo(c.x(), c.y() + s * 0.5);
    outline.closeSubpath();
    glow(p, outline, withAlpha(pal::cyan, 150), 6.0);
    QLinearGradient body(c - QPointF(0, s * 0.42), c + QPointF(0, s * 0.5));
    body.setColorAt(0.0, QColor(0xC8, 0xFF, 0xFF));
    body.setColorAt(0.4, QColor(0x30, 0xC8, 0xF0));
    body.setColorAt(1.0, QColor(0x06, 0x34, 0x70));
    p.fillPath(outline, body);
    // Facets.
    p.save();
    p.setPen(QPen(QColor(255, 255, 255, 150), 0.6));
    // `t` is the y of the girdle line through the shoulders. The facet lines run from the top
    // corners and from ±0.12s on this line.
    const qreal t = c.y() - s * 0.18;
    p.drawLine(QPointF(c.x() - s * 0.5, t), QPointF(c.x() + s * 0.5, t));
    p.drawLine(QPointF(c.x() - s * 0.28, c.y() - s * 0.42), QPointF(c.x() - s * 0.12, t));
    p.drawLine(QPointF(c.x() + s * 0.28, c.y() - s * 0.42), QPointF(c.x() + s * 0.12, t));
    p.drawLine(QPointF(c.x() - s * 0.12, t), QPointF(c.x(), c.y() + s * 0.5));
    p.drawLine(QPointF(c.x() + s * 0.12, t), QPointF(c.x(), c.y() + s * 0.5));
    // A single dark facet line on the left adds shading.
    p.setPen(QPen(QColor(0, 0, 0, 90), 0.6));
    p.drawLine(QPointF(c.x() - s * 0.5, t), QPointF(c.x(), c.y() + s * 0.5));
    p.setPen(QPen(QBrush(goldGradient(c - QPointF(0, s * 0.5), c + QPointF(0, s * 0.5))), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    p.restore();
    twinkle(p, c + QPointF(-s * 0.3, -s * 0.42), s * 0.22, Qt::white);
}

void nameSign(QPainter& p, const QRectF& r) {
    const QPainterPath board = roundedRect(r, 7.0);
    glow(p, board.translated(0, 1), QColor(0, 0, 0, 180), 3.0);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0.0, QColor(0x12, 0x08, 0x22));
    fill.setColorAt(1.0, QColor(0x05, 0x02, 0x0C));
    p.fillPath(board, fill);
    goldFrame(p, r, 7.0, 2.0);

    // A cyan neon tube around the inside of the board.
    const QPainterPath tube = roundedRect(r.adjusted(5.5, 5.0, -5.5, -5.0), 4.0);
    // The tube is inset 5.5 pixels at the sides and 5 at the top and bottom, inside the 2-pixel
    // gold frame.
    glow(p, tube, withAlpha(pal::cyan, 200), 3.0, 1.6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x7A, 0xF8, 0xFF), 1.3));
    p.drawPath(tube);
    p.setPen(QPen(QColor(0xE8, 0xFF, 0xFF), 0.5));
    p.drawPath(tube);

    // The name in hot-pink neon.
    const QRectF wordBox = r.adjusted(30, 5, -30, -5);
    Type type = comic(36.0);
    type.spacing = 3.0;
    // The letter spacing is set before fitting, so fitted() sizes the word against the box width
    // with that spacing in place.
    const QPainterPath word = centredText("KIVRA", fitted(type, "KIVRA", wordBox.width(), 20), wordBox);
    // A wide magenta glow goes down first, then a tight hot-pink glow, then the gradient fill and
    // a thin pale outline on top.
    glow(p, word, withAlpha(pal::magenta, 230), 7.0, 2.0);
    glow(p, word, withAlpha(pal::hotPink, 200), 2.5, 1.0);
    QLinearGradient core(word.boundingRect().topLeft(), word.boundingRect().bottomLeft());
    core.setColorAt(0.0, QColor(0xFF, 0xD8, 0xF4));
    core.setColorAt(1.0, QColor(0xFF, 0x7A, 0xD0));
    p.fillPath(word, core);
    p.setPen(QPen(QColor(0xFF, 0xF4, 0xFC), 0.8));
    p.drawPath(word);
    // Stars either side of the name.
    twinkle(p, QPointF(r.left() + 18, r.center().y()), 5.5, QColor(0x9A, 0xF8, 0xFF));
    twinkle(p, QPointF(r.right() - 18, r.center().y()), 5.5, QColor(0x9A, 0xF8, 0xFF));
}

void meters(QPainter& p) {
    // Each meter is painted in order: the glass panel, then the readout wells at the layout rects,
    // then the caption.
    glassPanel(p, C::creditPanel());
    readoutWell(p, pixels(L::kCredit));
    readoutWell(p, pixels(L::kCreditDollars));
    meterCaption(p, "CREDIT", C::creditCaption());

    glassPanel(p, C::winPanel());
    readoutWell(p, pixels(L::kWin));
    readoutWell(p, pixels(L::kWinDollars));
    meterCaption(p, "WIN", C::winCaption());

    // LAST BET carries its caption as a picture of its own.
    glassPanel(p, C::lastBetPanel());
    readoutWell(p, pixels(L::kLastBet));
}

// ---------------------------------------------------------------------------------------------
// Cabinet.

QPainterPath cabinetShape() {
    // The reel bank, with a tower on each side holding a column of markers. It stands on the deck.
    QPainterPath shape = roundedRect(QRectF(48, 59.5, 704, 410), 10.0);
    // Each tower reaches 17 pixels above the reel bank and overlaps it, so the union forms one
    // outline. The bank and both towers end at y = 469.5.
    shape = shape.united(roundedRect(QRectF(2.5, 42.5, 64.5, 427.0), 8.0));
    shape = shape.united(roundedRect(QRectF(737.5, 42.5, 64.5, 427.0), 8.0));
    // Everything below kDeckTop is cut away. simplified() merges the union into a single outline,
    // so the gold edging does not trace the seams where the towers join the bank.
    return shape.intersected([] { QPainterPath clip; clip.addRect(0, 0, C::kWidth, kDeckTop); return clip; }())
        .simplified();
}

// A row of chaser lights along the foot of the reel bank, warm white and gold by turns.
void chaserLights(QPainter& p) {
    const qreal y = 454.3;
    const qreal left = 70.0, right = 731.0;
    // i runs from 0 through n, so there are 49 bulbs spaced (731−70)/48 ≈ 13.8 pixels apart. Odd
    // indices are amber and even ones near-white.
    const int n = 48;
    for (int i = 0; i <= n; ++i) {
        const QPointF c(left + (right - left) * i / n, y);
        const bool warm = i % 2;
        const QColor light = warm ? QColor(0xFF, 0xC8, 0x50) : QColor(0xFF, 0xF4, 0xD8);
        QPainterPath bulb;
        bulb.addEllipse(c, 2.0, 2.0);
        glow(p, bulb, withAlpha(light, 160), 2.5);
        QRadialGradient g(c - QPointF(0.6, 0.7), 2.4);
        g.setColorAt(0.0, Qt::white);
        g.setColorAt(0.6, light);
        g.setColorAt(1.0, darker(light, 0.35));
        p.setPen(QPen(QColor(0x3A, 0x24, 0x04), 0.5));
        p.setBrush(g);
        p.drawEllipse(c, 2.0, 2.0);
    }
}

void cabinet(QPainter& p) {
    const QPainterPath shape = cabinetShape();
    // The shadow is the cabinet's own outline, moved 2 pixels down.
    glow(p, shape.translated(0, 2), QColor(0, 0, 0, 200), 5.0);
    QLinearGradient metal(0, 42, 0, kDeckTop);
    metal.setColorAt(0.0, QColor(0x2C, 0x1A, 0x4C));
    metal.setColorAt(0.5, QColor(0x1A, 0x0F, 0x30));
    metal.setColorAt(1.0, QColor(0x10, 0x09, 0x1E));
    p.fillPath(shape, metal);
    // A soft magenta light falling on the reel bank from above.
    p.save();
    // Clipping keeps the magenta wash, centred at (400, 40) with radius 420, on the cabinet only.
    p.setClipPath(shape);
    QRadialGradient wash(QPointF(400, 40), 420);
    wash.setColorAt(0.0, withAlpha(pal::magenta, 40));
    wash.setColorAt(1.0, withAlpha(pal::magenta, 0));
    p.fillRect(QRectF(0, 40, C::kWidth, 430), wash);
    p.restore();
    // Gold edging all round.
    p.setPen(QPen(QBrush(goldGradient(QPointF(0, 42), QPointF(0, kDeckTop))), 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);

    // The marker columns: a dark channel with a socket under each marker.
    constexpr int kMarkersPerSide = int(L::kLeftMarkers.size());
    for (bool right : {false, true}) {
        const QRectF first = pixels(L::markerInColumn(right, 0));
        const QRectF last = pixels(L::markerInColumn(right, kMarkersPerSide - 1));
        // `|` gives the bounding rect of the first and last markers. Growing it by 3 gives the
        // channel that holds the whole column.
        const QRectF channel = (first | last).adjusted(-3.0, -3.0, 3.0, 3.0);
        const QPainterPath path = roundedRect(channel, 8.0);
        p.fillPath(path, QColor(0x05, 0x03, 0x0C, 220));
        innerShadow(p, path, 3.0, 220);
        p.setPen(QPen(withAlpha(pal::gold, 110), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        for (int slot = 0; slot < kMarkersPerSide; ++slot) {
            const QRectF m = pixels(L::markerInColumn(right, slot));
            // A corner radius of half the height plus 0.5 gives each socket fully rounded ends.
            p.fillPath(roundedRect(m.adjusted(-0.5, -0.5, 0.5, 0.5), m.height() / 2 + 0.5), QColor(0x16, 0x0E, 0x26));
            p.setPen(QPen(withAlpha(pal::cyan, 45), 0.6));
            // The brush was cleared above, so this draws only the faint cyan outline of the
            // socket.
            p.drawPath(roundedRect(m.adjusted(-0.5, -0.5, 0.5, 0.5), m.height() / 2 + 0.5));
        }
    }
}

void reelWindow(QPainter& p, const QRectF& r) {
    const QPainterPath window = roundedRect(r, 2.0);
    // Deep black-navy, a little lighter through the middle like the inside of a drum.
    QLinearGradient across(r.topLeft(), r.topRight());
    across.setColorAt(0.0, QColor(0x02, 0x02, 0x08));
    across.setColorAt(0.5, QColor(0x0C, 0x10, 0x26));
    across.setColorAt(1.0, QColor(0x02, 0x02, 0x08));
    p.fillPath(window, across);
    // The top and bottom 18% darken towards the edges, which looks like the drum curving away.
    QLinearGradient down(r.topLeft(), r.bottomLeft());
    down.setColorAt(0.0, QColor(0, 0, 0, 150));
    down.setColorAt(0.18, QColor(0, 0, 0, 0));
    down.setColorAt(0.82, QColor(0, 0, 0, 0));
    down.setColorAt(1.0, QColor(0, 0, 0, 150));
    p.fillPath(window, down);
    // Faint rules between the three symbol rows.
    p.save();
    // Draws rules at one third and two thirds of the height, inset 6 pixels from each side and
    // faded to nothing at the ends.
    for (int i = 1; i < 3; ++i) {
        const qreal y = r.top() + r.height() * i / 3.0;
        QLinearGradient rule(r.topLeft(), r.topRight());
        rule.setColorAt(0.0, QColor(0x3A, 0x30, 0x70, 0));
        rule.setColorAt(0.5, QColor(0x3A, 0x30, 0x70, 110));
        rule.setColorAt(1.0, QColor(0x3A, 0x30, 0x70, 0));
        p.setPen(QPen(QBrush(rule), 0.7));
        p.drawLine(QPointF(r.left() + 6, y), QPointF(r.right() - 6, y));
    }
    p.restore();
    innerShadow(p, window, 5.0, 230);
    // The frame sits 4 pixels outside the window, so it surrounds the glass instead of covering
    // it.
    goldFrame(p, r.adjusted(-4.0, -4.0, 4.0, 4.0), 6.0, 4.0);
}

// ---------------------------------------------------------------------------------------------
// Control deck and bottom band.

void rivet(QPainter& p, QPointF c, qreal r) {
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.4), r * 1.4);
    g.setColorAt(0.0, pal::goldLight);
    g.setColorAt(0.5, pal::gold);
    g.setColorAt(1.0, pal::goldDeep);
    p.setPen(QPen(QColor(0, 0, 0, 150), 0.6));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

void deck(QPainter& p) {
    // The deck runs from kDeckTop down to 548.5, where the bottom band begins.
    const QRectF slab(0, kDeckTop, C::kWidth, 548.5 - kDeckTop);
    QLinearGradient fill(slab.topLeft(), slab.bottomLeft());
    fill.setColorAt(0.0, QColor(0x26, 0x16, 0x42));
    fill.setColorAt(0.12, QColor(0x18, 0x0E, 0x2E));
    fill.setColorAt(1.0, QColor(0x0C, 0x07, 0x18));
    p.fillRect(slab, fill);
    // Brushed lines across the deck.
    p.save();
    // Draws 44 lines, 2 pixels apart, starting 3 pixels below the deck top. Every third line,
    // starting with the first, is a little brighter (alpha 9 rather than 5).
    for (int i = 0; i < 44; ++i) {
        const qreal y = slab.top() + 3 + i * 2.0;
        p.setPen(QPen(QColor(255, 255, 255, i % 3 ? 5 : 9), 0.5));
        p.drawLine(QPointF(0, y), QPointF(C::kWidth, y));
    }
    p.restore();

    // The button tray.
    const QRectF tray = C::buttonTray(547.5);
    const QPainterPath trayPath = roundedRect(tray, 5.0);
    p.fillPath(trayPath, QColor(0x04, 0x02, 0x0A));
    innerShadow(p, trayPath, 4.0, 230);
    p.setPen(QPen(QBrush(goldGradient(tray.bottomLeft(), tray.topLeft())), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trayPath);

    // Gold lip along the front edge of the deck, with neon light spilling up from it.
    glow(p, [] { QPainterPath l; l.moveTo(0, kDeckTop - 1.0); l.lineTo(C::kWidth, kDeckTop - 1.0); return l; }(),
         withAlpha(pal::magenta, 150), 2.5, 1.0);
    p.fillRect(QRectF(0, kDeckTop - 1.2, C::kWidth, 2.4),
               goldGradient(QPointF(0, kDeckTop - 1.2), QPointF(0, kDeckTop + 1.2)));

    // On each side, two rivets at y = 482 and y = 526 are joined by a cyan line from y = 490 to y
    // = 518.
    for (qreal x : {19.0, 794.0}) {
        for (qreal y : {482.0, 526.0}) rivet(p, QPointF(x, y), 3.4);
        p.setPen(QPen(withAlpha(pal::cyan, 90), 1.0));
        p.drawLine(QPointF(x, 490), QPointF(x, 518));
    }
}

void bottomBand(QPainter& p) {
    const QRectF band(0, 548.5, C::kWidth, C::kHeight - 548.5);
    // The felt is dimmed to 0.7 here, so the band stays calmer than the felt above it.
    felt(p, band, 0.7);
    // Bead rail.
    p.fillRect(QRectF(0, 548.5, C::kWidth, 3.2), goldGradient(QPointF(0, 548.5), QPointF(0, 551.7)));
    p.fillRect(QRectF(0, 551.7, C::kWidth, 1.5), QColor(0, 0, 0, 150));

    // Plaque: what the machine offers.
    const QString motto = QStringLiteral("25 LINES  \u00B7  WILDS  \u00B7  FREE SPINS");
    Type type = sans(10.5);
    type.spacing = 1.2;
    const qreal textW = advance(motto, type);
    // The plaque is the text's width plus 18 pixels on each side, centred across the window, 20
    // pixels tall at y = 575.
    const QRectF plaque(C::kWidth / 2.0 - (textW + 36) / 2, 575.0, textW + 36, 20.0);
    // Neon threads running out from the plaque.
    for (int side : {-1, 1}) {
        // Each thread starts 8 pixels beyond the plaque's edge, ends 24 pixels from the window's
        // edge, and fades to transparent outwards. Its star sits 6 pixels beyond the plaque.
        const qreal x0 = side < 0 ? plaque.left() - 8 : plaque.right() + 8;
        const qreal x1 = side < 0 ? 24.0 : C::kWidth - 24.0;
        QPainterPath thread;
        thread.moveTo(x0, plaque.center().y());
        thread.lineTo(x1, plaque.center().y());
        QLinearGradient fade(QPointF(x0, 0), QPointF(x1, 0));
        fade.setColorAt(0.0, withAlpha(pal::cyan, 160));
        fade.setColorAt(1.0, withAlpha(pal::cyan, 0));
        glow(p, thread, withAlpha(pal::cyan, 70), 2.0, 1.0);
        p.setPen(QPen(QBrush(fade), 0.8));
        p.drawPath(thread);
        twinkle(p, QPointF(side < 0 ? plaque.left() - 6 : plaque.right() + 6, plaque.center().y()), 3.5,
                QColor(0xC8, 0xFC, 0xFF));
    }
    const QPainterPath plate = roundedRect(plaque, 10.0);
    glow(p, plate.translated(0, 1), QColor(0, 0, 0, 200), 3.0);
    QLinearGradient fill(plaque.topLeft(), plaque.bottomLeft());
    fill.setColorAt(0.0, QColor(0x1C, 0x10, 0x34));
    fill.setColorAt(1.0, QColor(0x08, 0x04, 0x12));
    p.fillPath(plate, fill);
    goldFrame(p, plaque, 10.0, 1.6);
    const QPainterPath text = centredText(motto, type, plaque);
    QLinearGradient gold(text.boundingRect().topLeft(), text.boundingRect().bottomLeft());
    gold.setColorAt(0.0, pal::goldLight);
    gold.setColorAt(1.0, pal::gold);
    p.fillPath(text, gold);
}

void paintBackground(QPainter& p, QSizeF size) {
    const QRectF all(0, 0, size.width(), size.height());
    // Later layers paint over earlier ones, so the felt goes down first and covers the whole area.
    felt(p, all);
    // Header band: a darker strip under the meters.
    {
        // The header band darkens the felt under the meters. Its gradient is partly transparent,
        // so the lattice still shows through faintly.
        const QRectF band(0, 0, size.width(), 61.5);
        QLinearGradient fill(band.topLeft(), band.bottomLeft());
        fill.setColorAt(0.0, QColor(0x0E, 0x07, 0x1C, 235));
        fill.setColorAt(1.0, QColor(0x16, 0x0B, 0x2A, 200));
        p.fillRect(band, fill);
    }
    casinoChip(p, QPointF(43.0, 22.0), 16.5);
    meters(p);
    // The gem sits midway between the CREDIT and WIN panels.
    const QRectF credit = C::creditPanel(), win = C::winPanel();
    // The gem's x is the midpoint of the gap between the CREDIT panel's right edge and the WIN
    // panel's left edge. Its y is the CREDIT panel's centre.
    gem(p, QPointF((credit.right() + win.left()) / 2, credit.center().y()), 26.0);
    nameSign(p, C::nameSign());

    cabinet(p);
    // Reel numbers run from 1 up to one less than the size of kReelLeft. Each number is passed to
    // L::reelWindow and then to pixels.
    for (int reel = 1; reel < int(L::kReelLeft.size()); ++reel) reelWindow(p, pixels(L::reelWindow(reel)));
    chaserLights(p);
    // The deck is painted after the cabinet, the reel windows and the chaser lights, and before
    // the bottom band.
    deck(p);
    bottomBand(p);
}

}  // namespace

// A single picture, named "background", the full window size and painted by paintBackground.
std::vector<Picture> backgroundPictures() {
    return {{"background", C::kWidth, C::kHeight, paintBackground}};
}

}  // namespace kivra::art::ui
