// SPDX-License-Identifier: GPL-3.0-or-later
// The four places of the strip: the welcome sign, the hotel tower, the castle hotel and the neon
// casino front.
#include <cmath>

#include "kit.h"
#include "pictures.h"

namespace kivra::art::sym {

namespace {

// Wraps a rectangle as a path, so it can be combined with united() and passed to softShadow.
QPainterPath rectPath(const QRectF& r) {
    QPainterPath path;
    path.addRect(r);
    return path;
}

// Joins the points in order and closes the shape back to the first; the first point only moves the
// pen.
QPainterPath polygonPath(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : points) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// A lit or dark pane of glass.
void pane(QPainter& p, const QRectF& r, bool lit) {
    // Lit panes run from pale yellow to amber and dark ones from slate blue to navy, top to
    // bottom.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    if (lit) {
        g.setColorAt(0, QColor(0xff, 0xf0, 0xa8));
        g.setColorAt(1, QColor(0xf0, 0xa8, 0x30));
    } else {
        g.setColorAt(0, QColor(0x4a, 0x5c, 0x9a));
        g.setColorAt(1, QColor(0x1a, 0x20, 0x48));
    }
    p.fillRect(r, g);
}

// A radial shadow of radius rx squashed vertically about c to a height of ry; the squash is
// combined with the current transform and undone by restore, so the caller's transform carries
// through.
void groundShadow(QPainter& p, QPointF c, qreal rx, qreal ry) {
    p.save();
    QRadialGradient g(c, rx);
    g.setColorAt(0, withAlpha(Qt::black, 150));
    g.setColorAt(1, withAlpha(Qt::black, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // Translate to c, scale, then translate back: the squash is about c, so the shadow stays
    // centred there.
    p.setTransform(QTransform().translate(c.x(), c.y()).scale(1, ry / rx).translate(-c.x(), -c.y()), true);
    p.drawEllipse(c, rx, rx);
    p.restore();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The welcome sign: a roadside board with a star on top, WELCOME on a row of silver dollars and a
// rim of bulbs, standing on two posts.
void paintSign(QPainter& p) {
    // The shadow is centred at y 118, where the posts end (84 + 34).
    groundShadow(p, QPointF(62.5, 118), 34, 5);

    // Posts.
    for (qreal x : {44.0, 75.0}) {
        // Posts 6 wide at 44 and 75 are centred at 47 and 78, equally either side of the sign's
        // axis at 62.5.
        QLinearGradient g(x, 0, x + 6, 0);
        g.setColorAt(0, QColor(0x9a, 0x9c, 0xa8));
        g.setColorAt(0.4, QColor(0xea, 0xec, 0xf2));
        g.setColorAt(1, QColor(0x5a, 0x5c, 0x68));
        p.setPen(QPen(QColor(pal::ink), 0.8));
        p.setBrush(g);
        p.drawRect(QRectF(x, 84, 6, 34));
    }

    QPainterPath board;
    // The board has pointed ends at (3, 57) and (122, 57), and its top and bottom edges bow
    // outwards through control points on the axis at 62.5.
    board.moveTo(3, 57);
    board.lineTo(24, 30);
    board.quadTo(62.5, 23, 101, 30);
    board.lineTo(122, 57);
    board.lineTo(101, 86);
    board.quadTo(62.5, 93, 24, 86);
    board.closeSubpath();
    // The shadow goes under everything else on the board.
    softShadow(p, board, QPointF(1.5, 3), 3, 150);

    // Red rim, then the cream face inside it.
    p.setPen(QPen(QColor(pal::ink), 1.2));
    p.setBrush(enamelGradient(24, 92, 0xf0404e, pal::red, pal::redDeep));
    p.drawPath(board);
    // The face is the board shrunk to 0.9 by 0.82 about (62.5, 58), leaving a band of red rim
    // showing.
    const QPainterPath face =
        QTransform().translate(62.5, 58).scale(0.9, 0.82).translate(-62.5, -58).map(board);
    QLinearGradient cream(0, 30, 0, 88);
    cream.setColorAt(0, QColor(pal::ivory));
    cream.setColorAt(1, QColor(pal::ivoryShade));
    p.setPen(QPen(QColor(0x8a, 0x10, 0x1c), 0.8));
    p.setBrush(cream);
    p.drawPath(face);

    // Bulbs running round the rim.
    const QPainterPath rimLine =
        QTransform().translate(62.5, 58).scale(0.955, 0.915).translate(-62.5, -58).map(board);
    constexpr int kBulbs = 34;
    // rimLine, the board scaled 0.955 by 0.915, lies about halfway between the board (1, 1) and
    // the face (0.9, 0.82), so the bulbs run down the middle of the red band; they are spaced by
    // path length at (i + 0.5)/34, and the half step keeps a bulb off the path's start at the left
    // point while all 34 gaps stay equal.
    for (int i = 0; i < kBulbs; ++i)
        bulb(p, rimLine.pointAtPercent((i + 0.5) / kBulbs), 1.35, pal::lampYellow, 1.0);

    // WELCOME on a row of silver dollars.
    const QString word = QStringLiteral("WELCOME");
    const Type letterFont = sans(11);
    for (int i = 0; i < word.size(); ++i) {
        // Coins 12.7 apart run from 24.5 to 100.7, centred on 62.6; with a radius of 6.2,
        // neighbours leave a gap of 0.3.
        const QPointF c(24.5 + i * 12.7, 47);
        QRadialGradient coin(c - QPointF(2, 2), 8);
        coin.setColorAt(0, QColor(pal::white));
        coin.setColorAt(0.6, QColor(0xdc, 0xde, 0xe6));
        coin.setColorAt(1, QColor(0x9c, 0xa0, 0xb0));
        p.setPen(QPen(QColor(pal::red), 1.1));
        p.setBrush(coin);
        p.drawEllipse(c, 6.2, 6.2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xb8, 0x0c, 0x22));
        QPainterPath letter = inkCentredText(word.mid(i, 1), letterFont, c);
        // W and M are narrowed to 82 % about the coin centre, which keeps these wide letters
        // inside the coin.
        if (word[i] == 'W' || word[i] == 'M')
            letter = QTransform().translate(c.x(), c.y()).scale(0.82, 1).translate(-c.x(), -c.y()).map(letter);
        p.drawPath(letter);
    }

    // The name of the town: blue on the cream face.
    const QPainterPath name = fittedText("KIVRA", serif(20), QRectF(34, 59, 57, 17));
    // The dark blue stroke is drawn first and the fill over it, so only its outer half shows, as
    // an outline.
    p.setPen(QPen(QColor(0x0a, 0x14, 0x50), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(name);
    p.setPen(Qt::NoPen);
    p.setBrush(enamelGradient(59, 76, 0x4f8cff, 0x1a4fd8, 0x0c2a8a));
    p.drawPath(name);

    // The star on top.
    const QPointF starCentre(62.5, 16);
    p.setPen(QPen(QColor(pal::ink), 0.8));
    p.setBrush(QColor(0x9a, 0x9c, 0xa8));
    // A short stem from 22 to 28 joins the star to the top of the board.
    p.drawRect(QRectF(61, 22, 3, 6));
    const QPainterPath star = starPath(starCentre, 12.5, 5.2, 8, -90);
    // The halo goes first, then the star with a yellow edge over it, then a sparkle up and left of
    // its centre.
    halo(p, star, pal::lampYellow, 3, 90);
    p.setPen(QPen(QColor(pal::lampYellow), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(enamelGradient(4, 28, 0xff5a5a, pal::red, pal::redDeep));
    p.drawPath(star);
    sparkle(p, starCentre + QPointF(-3, -3), 4);
}

// ---------------------------------------------------------------------------------------------
// The hotel: a tall tower with lit windows, a red HOTEL blade sign and a canopy at the door.
void paintBuilding(QPainter& p) {
    // A shadow 44 wide under the tower's base at 117.
    groundShadow(p, QPointF(64, 117), 44, 5);

    // The front spans x 38..82; the side face runs from 82 to 97, and its top drops from 26 to 33,
    // a slope of 7/15 that the side windows reuse.
    const QRectF front(38, 26, 44, 89);
    const QPainterPath side = polygonPath({{82, 26}, {97, 33}, {97, 115}, {82, 115}});
    const QPainterPath crownFront = rectPath(QRectF(45, 15, 30, 11));
    const QPainterPath crownSide = polygonPath({{75, 15}, {84, 19}, {84, 26}, {75, 26}});
    // The drop shadow follows the front and the side as one outline.
    softShadow(p, rectPath(front).united(side), QPointF(2, 2), 3, 130);

    // Antenna with a red beacon.
    p.setPen(QPen(QColor(0xc8, 0xcc, 0xd8), 1.4));
    p.drawLine(QPointF(60, 15), QPointF(60, 3));
    bulb(p, QPointF(60, 3.5), 2.0, pal::red, 1.0);

    // Facade: warm stone, lit from the left.
    QLinearGradient stone(front.left(), 0, front.right(), 0);
    // The front is lit from the left; the side and the crown's side take the darker shade.
    stone.setColorAt(0, QColor(0xf6, 0xe8, 0xc6));
    stone.setColorAt(1, QColor(0xc9, 0xb0, 0x82));
    QLinearGradient shade(82, 0, 97, 0);
    shade.setColorAt(0, QColor(0x8a, 0x72, 0x52));
    shade.setColorAt(1, QColor(0x5a, 0x46, 0x32));
    p.setPen(QPen(QColor(pal::ink), 1.0));
    p.setBrush(shade);
    p.drawPath(side);
    p.drawPath(crownSide);
    p.setBrush(stone);
    p.drawRect(front);
    p.drawPath(crownFront);
    // Gold cornices.
    p.setPen(Qt::NoPen);
    // The cornices overhang the front and the crown by about 2 on each side.
    p.fillRect(QRectF(36, 24.5, 48, 3), goldGradient(24.5, 27.5));
    p.fillRect(QRectF(43.5, 13.5, 33, 2.5), goldGradient(13.5, 16));

    // Windows: five columns on the front, two on the side.
    Lcg dots(7);
    // Each window takes the next bits() from dots, five on the front and then two on the side in
    // every row, so the lit pattern follows from the seed 7 and this order of calls.
    for (int row = 0; row < 11; ++row) {
        // Eleven rows 6.6 apart from 31: the last row, at 97, reaches 101, and the canopy drawn
        // later over 99..104.5 covers its lower edge.
        const qreal y = 31 + row * 6.6;
        for (int col = 0; col < 5; ++col) {
            // Front panes are lit for three of the five remainders, side panes for one of three.
            const bool lit = dots.bits() % 5 < 3;
            pane(p, QRectF(41.5 + col * 8, y, 5, 4), lit);
        }
        for (int col = 0; col < 2; ++col) {
            const bool lit = dots.bits() % 3 == 0;
            const qreal x = 85 + col * 6;
            // rise follows the side's top slope, e.g. 1.4 at x 85 and 4.2 at x 91; the window's
            // drop of 1.9 across its width of 4 matches it (4·7/15 ≈ 1.87).
            const qreal rise = (x - 82) * 7.0 / 15.0;
            QPainterPath w = polygonPath({{x, y + rise}, {x + 4, y + rise + 1.9}, {x + 4, y + rise + 5.9}, {x, y + rise + 4}});
            p.setBrush(lit ? QColor(0xd8, 0x9a, 0x30) : QColor(0x1a, 0x1c, 0x3a));
            p.drawPath(w);
        }
    }
    // The three crown panes are always lit.
    for (int col = 0; col < 3; ++col) pane(p, QRectF(49 + col * 8, 18.5, 5, 4), true);

    // Entrance: a red canopy and bright doors.
    p.fillRect(QRectF(50, 104, 20, 11), QColor(0xff, 0xe4, 0x8a));
    // The line at 60 splits the bright doorway into two doors.
    p.setPen(QPen(QColor(0x8a, 0x5a, 0x10), 0.8));
    p.drawLine(QPointF(60, 104), QPointF(60, 115));
    // The canopy is wider at the bottom (41..79) than at the top (44..76), and a gold edge runs
    // along its bottom.
    QPainterPath canopy = polygonPath({{44, 99}, {76, 99}, {79, 104.5}, {41, 104.5}});
    p.setPen(QPen(QColor(pal::ink), 0.8));
    p.setBrush(enamelGradient(99, 105, 0xff5060, pal::red, pal::redDeep));
    p.drawPath(canopy);
    p.fillRect(QRectF(41, 104, 38, 1.5), goldGradient(104, 105.5));

    // The HOTEL blade sign on the left, red with lit letters.
    const QRectF blade(21, 36, 15, 58);
    // The blade hangs left of the front at 21..36, held by two gold brackets at 44 and 86 that
    // reach the facade at 38.
    p.setPen(QPen(QColor(pal::gold), 1.4));
    p.drawLine(QPointF(36, 44), QPointF(39, 44));
    p.drawLine(QPointF(36, 86), QPointF(39, 86));
    const QPainterPath bladePath = roundedRect(blade, 3);
    // The glow goes under the blade, then the blade itself.
    halo(p, bladePath, pal::red, 3, 110);
    p.setPen(QPen(QColor(pal::gold), 1.4));
    p.setBrush(enamelGradient(blade.top(), blade.bottom(), 0xe8283c, 0xb0101e, 0x600612));
    p.drawPath(bladePath);
    const Type letters = sans(11);
    const QString hotel = QStringLiteral("HOTEL");
    for (int i = 0; i < hotel.size(); ++i) {
        // Letters are stacked 10.8 apart, from 43.5 to 86.7, on the blade's centre line at 28.5,
        // each with its glow under its fill.
        const QPainterPath letter = inkCentredText(hotel.mid(i, 1), letters, QPointF(28.5, 43.5 + i * 10.8));
        halo(p, letter, pal::lampYellow, 1.6, 120);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xff, 0xf6, 0xc0));
        p.drawPath(letter);
    }
}

// ---------------------------------------------------------------------------------------------
// The castle hotel: a walled keep with three tall cone roofs in red, blue and gold.
namespace {

// A cone roof from apex down to base between left and right, with a pennant on a pole 8 above the
// apex.
void cone(QPainter& p, qreal left, qreal right, qreal base, qreal apex, QRgb light, QRgb deep, QRgb flag) {
    const qreal mid = (left + right) / 2;
    // Pennant.
    p.setPen(QPen(QColor(pal::goldLight), 0.9));
    p.drawLine(QPointF(mid, apex), QPointF(mid, apex - 8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(flag));
    // The flag is a triangle pointing 7 to the right of the pole.
    p.drawPath(polygonPath({{mid, apex - 8}, {mid + 7, apex - 6}, {mid, apex - 4}}));

    QPainterPath roof;
    roof.moveTo(mid, apex);
    // The roof reaches 2 past each side, and its base bows 4 down in the middle, so it overhangs
    // the wall below.
    roof.lineTo(right + 2, base);
    roof.quadTo(mid, base + 4, left - 2, base);
    roof.closeSubpath();
    // Lightest near the left side, shading to deep on the right.
    QLinearGradient g(left, 0, right, 0);
    g.setColorAt(0, mix(light, pal::white, 0.25));
    g.setColorAt(0.35, QColor(light));
    g.setColorAt(1, QColor(deep));
    p.setPen(QPen(QColor(pal::ink), 0.9));
    p.setBrush(g);
    p.drawPath(roof);
    // Stripes down the cone.
    p.setPen(QPen(withAlpha(Qt::black, 60), 0.8));
    // Two seams run from just below the apex to 30 % and 62 % along the base.
    for (qreal t : {0.3, 0.62}) p.drawLine(QPointF(mid, apex + 2), QPointF(left + (right - left) * t, base + 2.5));
    p.fillRect(QRectF(left - 2, base - 0.5, right - left + 4, 2), goldGradient(base - 0.5, base + 1.5));
}

void stoneBlock(QPainter& p, const QRectF& r, bool merlons) {
    QPainterPath shape;
    shape.addRect(r);
    // The shadowed walk is filled first, so it shows only in the gaps between the merlons.
    if (merlons) {
        // The walk behind the parapet, in shadow, shows between the merlons.
        p.fillRect(QRectF(r.left() + 1, r.top() - 5, r.width() - 2, 5), QColor(0x5a, 0x3c, 0x22));
        // The merlon count is width / 8.5 rounded, and at least 2: the 77-wide front wall gets 9
        // merlons of width 5.5 on a step of 8.6, and a 19-wide tower gets 2 of width 6.1.
        const int count = qMax(2, qRound(r.width() / 8.5));
        const qreal step = r.width() / count;
        for (int i = 0; i < count; ++i) shape.addRect(QRectF(r.left() + i * step + step * 0.18, r.top() - 5.5, step * 0.64, 6));
        // Merges the merlons and the wall into one outline before it is stroked.
        shape = shape.simplified();
    }
    QLinearGradient g(r.left(), 0, r.right(), 0);
    g.setColorAt(0, QColor(0xfb, 0xee, 0xd6));
    g.setColorAt(0.6, QColor(0xe8, 0xcf, 0xa8));
    g.setColorAt(1, QColor(0xb8, 0x96, 0x6e));
    p.setPen(QPen(QColor(pal::ink), 0.9));
    p.setBrush(g);
    p.drawPath(shape);
    // Courses of stone.
    p.setPen(QPen(QColor(0xa8, 0x86, 0x5c), 0.45));
    // Courses every 5 from the top, stopping before the last pixel above the bottom.
    for (qreal y = r.top() + 5; y < r.bottom() - 1; y += 5) p.drawLine(QPointF(r.left() + 0.5, y), QPointF(r.right() - 0.5, y));
}

// The straight sides rise h − w/2, then a half circle of diameter w closes the top, so the whole
// window is h tall: for w 5 and h 9, 6.5 of side under an arch of radius 2.5.
void archWindow(QPainter& p, QPointF bottomCentre, qreal w, qreal h) {
    QPainterPath arch;
    arch.moveTo(bottomCentre + QPointF(-w / 2, 0));
    arch.lineTo(bottomCentre + QPointF(-w / 2, -h + w / 2));
    arch.arcTo(QRectF(bottomCentre.x() - w / 2, bottomCentre.y() - h, w, w), 180, -180);
    arch.lineTo(bottomCentre + QPointF(w / 2, 0));
    arch.closeSubpath();
    QLinearGradient g(0, bottomCentre.y() - h, 0, bottomCentre.y());
    g.setColorAt(0, QColor(0xff, 0xf2, 0xb0));
    g.setColorAt(1, QColor(0xf0, 0x9a, 0x28));
    p.setPen(QPen(QColor(0x5a, 0x36, 0x10), 0.6));
    p.setBrush(g);
    p.drawPath(arch);
}

}  // namespace

// Drawn back to front: keep, turrets, front wall, then corner towers, each piece covering what
// lies behind it.
void paintCastle(QPainter& p) {
    groundShadow(p, QPointF(62.5, 117), 52, 5);

    // Back: the keep and its red roof.
    stoneBlock(p, QRectF(41, 44, 43, 50), false);
    // The red roof's base at 45 sits just below the keep's top at 44.
    cone(p, 39, 86, 45, 10, 0xf0384a, 0x7a0a18, pal::cyan);
    archWindow(p, QPointF(55, 62), 5, 9);
    archWindow(p, QPointF(70, 62), 5, 9);

    // Small turrets between keep and towers.
    stoneBlock(p, QRectF(33, 64, 11, 30), false);
    stoneBlock(p, QRectF(81, 64, 11, 30), false);
    cone(p, 32, 45, 64, 44, 0xffe07a, 0x9a6a10, pal::magenta);
    cone(p, 80, 93, 64, 44, 0xffe07a, 0x9a6a10, pal::magenta);

    // Front wall with battlements and the gate.
    stoneBlock(p, QRectF(24, 84, 77, 31), true);
    QPainterPath gate;
    gate.moveTo(53, 115);
    gate.lineTo(53, 100);
    // The gate's arch is a half circle of diameter 19 over 53..72, with its top at 91, on sides
    // rising from 115 to 100.
    gate.arcTo(QRectF(53, 91, 19, 19), 180, -180);
    gate.lineTo(72, 115);
    gate.closeSubpath();
    QLinearGradient inside(0, 91, 0, 115);
    inside.setColorAt(0, QColor(0xff, 0xee, 0x9a));
    inside.setColorAt(1, QColor(0xe0, 0x80, 0x18));
    // The glow goes under the gate's lit fill.
    halo(p, gate, pal::lampYellow, 2.5, 90);
    p.setPen(QPen(QColor(0x5a, 0x36, 0x10), 1.0));
    p.setBrush(inside);
    p.drawPath(gate);
    p.setPen(QPen(QColor(0x7a, 0x4a, 0x14), 0.7));
    // Bars at 57, 61, 65 and 69.
    for (qreal x = 57; x < 72; x += 4) p.drawLine(QPointF(x, 93), QPointF(x, 115));
    p.fillRect(QRectF(51, 88.5, 23, 2.5), goldGradient(88.5, 91));

    // Corner towers with blue roofs.
    stoneBlock(p, QRectF(11, 58, 19, 57), true);
    stoneBlock(p, QRectF(95, 58, 19, 57), true);
    cone(p, 10, 31, 54, 20, 0x5a8cff, 0x0e2a8a, pal::hotPink);
    cone(p, 94, 115, 54, 20, 0x5a8cff, 0x0e2a8a, pal::hotPink);
    archWindow(p, QPointF(20.5, 76), 5, 9);
    archWindow(p, QPointF(104.5, 76), 5, 9);
    archWindow(p, QPointF(20.5, 95), 5, 9);
    archWindow(p, QPointF(104.5, 95), 5, 9);
    archWindow(p, QPointF(38.5, 80), 4, 7);
    archWindow(p, QPointF(86.5, 80), 4, 7);
    archWindow(p, QPointF(36, 104), 5, 8);
    archWindow(p, QPointF(89, 104), 5, 8);
}

// ---------------------------------------------------------------------------------------------
// The neon casino front: a marquee with CASINO in pink neon over a lit, canopied door.
void paintNeon(QPainter& p) {
    // A shadow almost as wide as the cell.
    groundShadow(p, QPointF(62.5, 117), 56, 5);

    // Facade.
    const QRectF facade(9, 50, 107, 66);
    // The facade spans 9..116, and the gold strip above it overhangs by 2 on each side.
    QLinearGradient wall(0, facade.top(), 0, facade.bottom());
    wall.setColorAt(0, QColor(0x4a, 0x22, 0x6a));
    wall.setColorAt(1, QColor(0x1e, 0x0c, 0x30));
    p.setPen(QPen(QColor(pal::ink), 1.0));
    p.setBrush(wall);
    p.drawRect(facade);
    p.fillRect(QRectF(7, 48, 111, 3.5), goldGradient(48, 51.5));

    // Windows framed in cyan neon on either side of the door.
    for (qreal x : {15.0, 88.0}) {
        // Windows at 15..37 and 88..110, mirrored about 62.5.
        const QRectF w(x, 62, 22, 34);
        QLinearGradient g(0, w.top(), 0, w.bottom());
        g.setColorAt(0, QColor(0x7a, 0x2a, 0x8a));
        g.setColorAt(1, QColor(0x30, 0x0a, 0x40));
        p.fillRect(w, g);
        const QPainterPath frame = roundedRect(w, 3);
        neonStroke(p, frame, pal::cyan, 1.2);
        // A neon diamond in each window.
        QPainterPath diamond;
        // A diamond 12 wide and 16 tall round each window's centre.
        const QPointF c = w.center();
        diamond.moveTo(c + QPointF(0, -8));
        diamond.lineTo(c + QPointF(6, 0));
        diamond.lineTo(c + QPointF(0, 8));
        diamond.lineTo(c + QPointF(-6, 0));
        diamond.closeSubpath();
        neonStroke(p, diamond, pal::magenta, 1.1);
    }

    // Door: warm light behind glass, under a striped canopy with bulbs.
    const QRectF door(45, 80, 35, 36);
    // The door spans 45..80, centred on 62.5, and its glow goes under it.
    QPainterPath doorPath;
    doorPath.addRect(door);
    halo(p, doorPath, pal::lampYellow, 3, 100);
    QLinearGradient light(0, door.top(), 0, door.bottom());
    light.setColorAt(0, QColor(0xff, 0xf4, 0xb8));
    light.setColorAt(1, QColor(0xf4, 0xa0, 0x30));
    p.setPen(QPen(QColor(pal::gold), 1.2));
    p.setBrush(light);
    p.drawRect(door);
    p.setPen(QPen(QColor(0x9a, 0x60, 0x14), 1.0));
    // The centre line splits two doors, each with a short handle beside it.
    p.drawLine(QPointF(62.5, 80), QPointF(62.5, 116));
    p.drawLine(QPointF(59, 96), QPointF(59, 102));
    p.drawLine(QPointF(66, 96), QPointF(66, 102));

    // The canopy has a flat top from 38 to 87 and a slanted right end to (91, 79), then eight
    // scallops running leftwards; closing the path draws the left slant back to (38, 70).
    QPainterPath canopy;
    canopy.moveTo(38, 70);
    canopy.lineTo(87, 70);
    canopy.lineTo(91, 79);
    for (int i = 0; i < 8; ++i) {
        // Each scallop is 57/8 = 7.125 wide, with its control point at its middle and at 83, below
        // its ends at 79, so it hangs down; the last one ends at 91 − 57 = 34.
        const qreal x1 = 91 - (i + 1) * 57.0 / 8;
        canopy.quadTo(x1 + 57.0 / 16, 83, x1, 79);
    }
    canopy.closeSubpath();
    p.save();
    p.setClipPath(canopy);
    // Eight stripes of 7.125 run from 34 to 91, magenta for even i and ivory for odd, 16 tall from
    // 68 so they cover the canopy's full depth; the clip trims them to its shape.
    for (int i = 0; i < 8; ++i) {
        const qreal x = 34 + i * 57.0 / 8;
        p.fillRect(QRectF(x, 68, 57.0 / 8, 16), i % 2 ? QColor(pal::ivory) : QColor(0xe0, 0x18, 0x8a));
    }
    // Restore lifts the clip before the outline is stroked.
    p.restore();
    p.setPen(QPen(QColor(pal::ink), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(canopy);
    // Seven bulbs 7.2 apart, from 41 to 84.2, along the canopy top.
    for (int i = 0; i < 7; ++i) bulb(p, QPointF(41 + i * 7.2, 72.5), 1.3, pal::lampYellow, 1.0);

    // The marquee.
    const QRectF marquee(7, 9, 111, 37);
    const QPainterPath board = roundedRect(marquee, 9);
    // Shadow, then supports, then the board, so the board covers the supports' tops and the
    // supports run down to the gold strip at 48.
    softShadow(p, board, QPointF(0, 3), 3, 160);
    // Supports.
    p.fillRect(QRectF(30, 45, 4, 6), QColor(0x50, 0x50, 0x60));
    p.fillRect(QRectF(91, 45, 4, 6), QColor(0x50, 0x50, 0x60));
    QLinearGradient night(0, marquee.top(), 0, marquee.bottom());
    night.setColorAt(0, QColor(0x1c, 0x0c, 0x34));
    night.setColorAt(1, QColor(0x0a, 0x04, 0x16));
    p.setPen(QPen(QColor(pal::gold), 1.6));
    p.setBrush(night);
    p.drawPath(board);
    // An inner tube inset by 4, with a tighter corner radius of 6.
    const QPainterPath tube = roundedRect(marquee.adjusted(4, 4, -4, -4), 6);
    neonStroke(p, tube, pal::cyan, 1.1);

    QTransform lean;
    // A shear about (62.5, 28): x moves by −0.18 times the height relative to 28, so the top of
    // the word at 18 leans 1.8 to the right and its base at 38 leans 1.8 to the left, while the
    // middle line stays put.
    lean.translate(62.5, 28).shear(-0.18, 0).translate(-62.5, -28);
    const QPainterPath word = lean.map(fittedText("CASINO", sans(24), QRectF(17, 18, 91, 20)));
    halo(p, word, pal::hotPink, 4, 170);
    p.setPen(QPen(QColor(pal::magenta), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(enamelGradient(18, 38, 0xffd8f0, 0xff70c0, 0xff2b9a));
    p.drawPath(word);
    sparkle(p, QPointF(20, 15), 4.5);
    sparkle(p, QPointF(106, 40), 3.5);
}

}  // namespace kivra::art::sym
