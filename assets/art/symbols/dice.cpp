// SPDX-License-Identifier: GPL-3.0-or-later
// Dice: red casino dice with ivory pips, as solid cubes that can turn any way (the DICE symbol and
// the tumbling die) and as flat faces.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "kit.h"
#include "pictures.h"

namespace kivra::art::sym {

namespace {

// Body, edge and pip colours as RGB values. The edge colour also fills the gaps between the faces
// of a solid die and the rim under a flat face.
constexpr QRgb kDieRed = 0xd0142c;
constexpr QRgb kDieEdge = 0x4a020c;
constexpr QRgb kPip = 0xfff6e4;

struct Vec3 {
    qreal x, y, z;
};

// Row-major 3x3 matrix acting on column vectors. In a product A * B * C applied to a vector, C
// turns it first and A last.
struct Mat3 {
    std::array<std::array<qreal, 3>, 3> m;
    Vec3 operator*(const Vec3& v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Mat3 operator*(const Mat3& o) const {
        // Starts at all zeros because the loop below adds into every element.
        Mat3 r{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) r.m[i][j] += m[i][k] * o.m[k][j];
        return r;
    }
};

// Right-handed rotations with the angle in degrees. A positive rotX tilts +y toward +z, which is
// toward the viewer in paintCube's model.
Mat3 rotX(qreal deg) {
    const qreal a = qDegreesToRadians(deg), c = std::cos(a), s = std::sin(a);
    return {{{{1, 0, 0}, {0, c, -s}, {0, s, c}}}};
}
Mat3 rotY(qreal deg) {
    const qreal a = qDegreesToRadians(deg), c = std::cos(a), s = std::sin(a);
    return {{{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}}};
}
Mat3 rotZ(qreal deg) {
    const qreal a = qDegreesToRadians(deg), c = std::cos(a), s = std::sin(a);
    return {{{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}}};
}

// Pip centres of a face in the unit square.
std::vector<QPointF> pipLayout(int pips) {
    // Pips sit on rows and columns at 0.26 and 0.74 of the face, with 0.5 as the centre. Two and
    // three lie on the top-left to bottom-right diagonal. Any count outside 1..5, including 0 or
    // 7, falls to the six-pip layout.
    constexpr qreal a = 0.26, b = 0.74, m = 0.5;
    switch (pips) {
        case 1: return {{m, m}};
        case 2: return {{a, a}, {b, b}};
        case 3: return {{a, a}, {m, m}, {b, b}};
        case 4: return {{a, a}, {b, a}, {a, b}, {b, b}};
        case 5: return {{a, a}, {b, a}, {m, m}, {a, b}, {b, b}};
        default: return {{a, a}, {b, a}, {a, m}, {b, m}, {a, b}, {b, b}};
    }
}

// A face in the unit square: rounded red enamel and ivory pips. `light` 0..1 shades it.
void faceInUnitSquare(QPainter& p, int pips, qreal light, qreal rimWidth) {
    // Inset by 0.03 on every side, so the edge colour painted under the face shows around it.
    const QPainterPath square = roundedRect(QRectF(0.03, 0.03, 0.94, 0.94), 0.17);
    // The gradient runs from top-left to bottom-right. At light 1 the top-left is 22% toward white
    // and the middle is plain red. As light falls, the top-left goes to plain red and both darker
    // stops deepen: the middle to 0.5 and the corner to 0.75.
    QLinearGradient g(0, 0, 1, 1);
    g.setColorAt(0, mix(kDieRed, pal::white, 0.22 * light));
    g.setColorAt(0.5, darker(kDieRed, 0.5 * (1 - light)));
    g.setColorAt(1, darker(kDieRed, 0.25 + 0.5 * (1 - light)));
    // A rimWidth of 0 draws no outline. Solid dice pass 0 and flat faces pass 0.03, in unit-square
    // units.
    p.setPen(rimWidth > 0 ? QPen(mix(kDieRed, pal::white, 0.3 * light), rimWidth) : Qt::NoPen);
    p.setBrush(g);
    p.drawPath(square);
    const qreal r = pips == 1 ? 0.14 : 0.095;
    for (const QPointF& c : pipLayout(pips)) {
        // A small dent: dark rim up-left, the ivory paint, a catch-light.
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(Qt::black, 90));
        // Drawn 8% larger and shifted 0.012 up-left under the pip, so a dark crescent shows on its
        // upper-left side.
        p.drawEllipse(c + QPointF(-0.012, -0.012), r * 1.08, r * 1.08);
        QRadialGradient pip(c + QPointF(0.02, 0.025), r * 1.2);
        pip.setColorAt(0, QColor(kPip));
        // The pip's edge turns 20% brown at light 1 and 60% at light 0.
        pip.setColorAt(1, mix(kPip, 0x806a50, 0.2 + 0.4 * (1 - light)));
        p.setBrush(pip);
        p.drawEllipse(c, r, r);
    }
}

// n, u and v are unit vectors in the model cube, which spans -1..1. The face's printed top-left
// corner is n - u - v, and one face edge runs two units along u or v.
struct CubeFace {
    Vec3 n, u, v;  // outward normal; right and down across the face as it is printed
    int pips;
};
// Opposite faces add up to seven.
constexpr std::array<CubeFace, 6> kFaces = {{
    {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}, 1},
    {{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}, 6},
    {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}, 3},
    {{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}, 4},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 2},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}, 5},
}};

// Dot product. paintCube uses it to compare a face normal with the light direction.
qreal dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Andrew's monotone chain over points sorted by x, then y. The first pass builds the lower chain
// and the second the upper. A cross product <= 0 pops the last point, so collinear and duplicate
// corners are dropped.
std::vector<QPointF> convexHull(std::vector<QPointF> pts) {
    std::sort(pts.begin(), pts.end(), [](const QPointF& a, const QPointF& b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    const auto cross = [](const QPointF& o, const QPointF& a, const QPointF& b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    std::vector<QPointF> hull(2 * pts.size());
    std::size_t k = 0;
    for (const QPointF& pt : pts) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pt) <= 0) --k;
        hull[k++] = pt;
    }
    // Walks back from the second-to-last point. t = k + 1 keeps the finished lower chain from
    // being popped.
    for (std::size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The last point repeats the first, so it is dropped.
    hull.resize(k - 1);
    return hull;
}

// A solid die of edge `size` centred on `c`, turned by `turn` (model: x right, y up, z to viewer).
void paintCube(QPainter& p, QPointF c, qreal size, const Mat3& turn) {
    const qreal h = size / 2;
    // Orthographic projection. z is ignored, and y is flipped because the model's y points up
    // while the screen's points down.
    const auto screen = [&](const Vec3& v) { return QPointF(c.x() + v.x * h, c.y() - v.y * h); };
    std::vector<QPointF> corners;
    // Bits 0, 1 and 2 of i pick the sign of x, y and z. For example, i = 5 gives (1, -1, 1).
    for (int i = 0; i < 8; ++i) corners.push_back(screen(turn * Vec3{i & 1 ? 1.0 : -1.0, i & 2 ? 1.0 : -1.0, i & 4 ? 1.0 : -1.0}));
    QPolygonF hull;
    for (const QPointF& pt : convexHull(corners)) hull << pt;
    QPainterPath body;
    body.addPolygon(hull);
    body.closeSubpath();
    // The silhouette is filled and thickly stroked in the edge colour. This draws the outline and
    // the dark seams that show between the inset faces.
    p.setPen(QPen(QColor(kDieEdge), size * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(kDieEdge));
    p.drawPath(body);

    const Vec3 lightDir{-0.45, 0.62, 0.64};
    std::vector<std::pair<qreal, const CubeFace*>> visible;
    for (const CubeFace& f : kFaces) {
        const Vec3 n = turn * f.n;
        // Faces whose turned normal points toward the viewer are drawn. The 0.03 margin drops
        // faces almost edge-on, which would show as slivers.
        if (n.z > 0.03) visible.emplace_back(n.z, &f);
    }
    // Sorted by z ascending, so the face that looks most straight at the viewer is painted last,
    // on top where faces meet.
    std::sort(visible.begin(), visible.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [z, f] : visible) {
        const Vec3 n = turn * f->n, u = turn * f->u, v = turn * f->v;
        const Vec3 origin = turn * Vec3{f->n.x - f->u.x - f->v.x, f->n.y - f->u.y - f->v.y, f->n.z - f->u.z - f->v.z};
        const QPointF o = screen(origin);
        const QPointF du(u.x * size, -u.y * size), dv(v.x * size, -v.y * size);
        p.save();
        // Maps unit-square point (x, y) to o + x·du + y·dv, so faceInUnitSquare lands on the
        // face's parallelogram. The true argument composes it with the painter's transform.
        p.setTransform(QTransform(du.x(), du.y(), dv.x(), dv.y(), o.x(), o.y()), true);
        // A face turned straight at the viewer, n = (0, 0, 1), gets 0.25 + 0.75·0.64 = 0.73. Any
        // face with a dot product below -1/3 clamps to 0.
        const qreal light = std::clamp(0.25 + 0.75 * dot(n, lightDir), 0.0, 1.0);
        faceInUnitSquare(p, f->pips, light, 0);
        p.restore();
        (void)z;
    }
    // A gloss on the upper left, as on lacquered dice.
    QPainterPath shine;
    shine.addPolygon(hull);
    p.save();
    p.setClipPath(shine);
    const QRectF box = hull.boundingRect();
    // The gloss is centred 30% across and 25% down the silhouette's box and clipped to the
    // silhouette, so it stays on the die.
    QRadialGradient gloss(box.topLeft() + QPointF(box.width() * 0.3, box.height() * 0.25), box.width() * 0.45);
    gloss.setColorAt(0, withAlpha(pal::white, 70));
    gloss.setColorAt(1, withAlpha(pal::white, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRect(box);
    p.restore();
}

void dieShadow(QPainter& p, QPointF c, qreal rx, qreal ry, int alpha) {
    p.save();
    QRadialGradient g(QPointF(0, 0), rx);
    g.setColorAt(0, withAlpha(Qt::black, alpha));
    g.setColorAt(1, withAlpha(Qt::black, 0));
    p.translate(c);
    // Squashing the painter vertically turns the circular gradient into an ellipse of radii rx and
    // ry. For example, rx 26 and ry 7 give a scale of about 0.27.
    p.scale(1, ry / rx);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), rx, rx);
    p.restore();
}

}  // namespace

void paintDiceSymbol(QPainter& p) {
    // Shadows are painted first so the dice sit on them.
    dieShadow(p, QPointF(86, 84), 26, 7, 170);
    dieShadow(p, QPointF(46, 110), 32, 8, 190);
    paintCube(p, QPointF(85, 54), 40, rotX(24) * rotY(-32) * rotZ(4));
    // rotX(-90) then rotY(180) act before the view tilt. They put 1 on top, 2 toward the viewer
    // and 3 on the left.
    paintCube(p, QPointF(44, 78), 46, rotX(22) * rotY(28) * rotZ(-6) * rotY(180) * rotX(-90));
    sparkle(p, QPointF(26, 52), 5);
    sparkle(p, QPointF(104, 28), 4);
}

void paintDieTumble(QPainter& p, int frame) {
    if (frame >= kTumbleFrames) {
        // Landed: resting on the table, top and two sides showing.
        dieShadow(p, QPointF(28, 47), 24, 5, 180);
        paintCube(p, QPointF(27.5, 27.5), 30, rotX(24) * rotY(-30));
        return;
    }
    // In the air: turning over on a slanted axis, the shadow far below and faint.
    const qreal t = (frame - 1) / qreal(kTumbleFrames - 1);
    dieShadow(p, QPointF(28, 51), 14 + 5 * t, 3, 70 + qRound(60 * t));
    // Each frame adds 61, 47 and 33 degrees about x, y and z, so successive frames show different
    // faces.
    const Mat3 turn = rotX(24 + 61 * frame) * rotY(-30 + 47 * frame) * rotZ(33 * frame);
    paintCube(p, QPointF(27.5, 25.5 + 1.5 * t), 28, turn);
}

void paintDieFace(QPainter& p, int pips, qreal size) {
    p.save();
    // Raised a little: a darker body under the face.
    const QPainterPath body = roundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size * 0.18);
    p.setPen(QPen(QColor(kDieEdge), 1.0));
    p.setBrush(QColor(kDieEdge));
    p.drawPath(body);
    // The face leaves 0.06 of the size at the left and right, 0.05 at the top and 0.07 at the
    // bottom. More dark body shows below, so the face looks raised.
    p.translate(size * 0.06, size * 0.05);
    p.scale(size * 0.88, size * 0.88);
    faceInUnitSquare(p, pips, 0.85, 0.03);
    p.restore();
}

}  // namespace kivra::art::sym
