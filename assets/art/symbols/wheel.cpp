// SPDX-License-Identifier: GPL-3.0-or-later
// The SCATTER: a roulette wheel, drawn as a real bowl so that it can tilt from facing the viewer to
// edge-on (the game rocks it back and forth).
#include <algorithm>
#include <array>
#include <cmath>

#include "kit.h"
#include "pictures.h"

namespace kivra::art::sym {

namespace {

constexpr qreal kRadius = 55;   // the wooden rim
constexpr qreal kDepth = 15;    // depth of the bowl under the rim
constexpr int kPockets = 37;

// Looks at the wheel from the front; the wheel tilts back about its horizontal axis. Wheel
// coordinates: x right, y down across the face, z out of the face towards the viewer.
struct View {
    QPointF centre;
    qreal c, s;  // cosine and sine of the tilt
    QPointF at(qreal x, qreal y, qreal z) const { return {centre.x() + x, centre.y() + y * c - z * s}; }
    qreal depth(qreal y, qreal z) const { return y * s + z * c; }
    QTransform face(qreal z = 0) const {
        return QTransform().translate(centre.x(), centre.y() - z * s).scale(1, c);
    }
};

QColor pocketColour(int i) {
    if (i == 0) return QColor(0x0e, 0x8a, 0x3a);
    return i % 2 ? QColor(0xcc, 0x12, 0x2a) : QColor(0x16, 0x12, 0x1c);
}

void bowl(QPainter& p, const View& v) {
    if (v.s < 0.01) return;
    constexpr int kSlices = 28;
    p.setPen(Qt::NoPen);
    for (int k = kSlices; k >= 0; --k) {
        const qreal t = qreal(k) / kSlices;
        const qreal r = kRadius * (1 - 0.22 * t);
        const QPointF c = v.at(0, 0, -kDepth * t);
        QLinearGradient g(c.x() - r, 0, c.x() + r, 0);
        const qreal dark = 0.25 + 0.35 * t;
        g.setColorAt(0, darker(0x5a2408, dark + 0.3));
        g.setColorAt(0.35, darker(0xa85a24, dark));
        g.setColorAt(0.6, darker(0x7a3a12, dark));
        g.setColorAt(1, darker(0x3a1404, dark + 0.2));
        p.setBrush(g);
        p.drawEllipse(c, r, r * v.c);
    }
    // Gold band round the bottom of the bowl.
    const QPointF foot = v.at(0, 0, -kDepth);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(pal::gold), 1.2));
    p.drawArc(QRectF(foot.x() - kRadius * 0.78, foot.y() - kRadius * 0.78 * v.c, kRadius * 1.56, kRadius * 1.56 * v.c), 180 * 16, 180 * 16);
}

void annulus(QPainter& p, qreal outer, qreal inner, const QBrush& brush) {
    QPainterPath ring;
    ring.addEllipse(QPointF(0, 0), outer, outer);
    ring.addEllipse(QPointF(0, 0), inner, inner);
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPath(ring);
}

void face(QPainter& p) {
    const qreal R = kRadius;
    // Wooden rim.
    QRadialGradient wood(QPointF(-14, -18), R * 1.5);
    wood.setColorAt(0, QColor(0xb8, 0x6a, 0x30));
    wood.setColorAt(0.6, QColor(0x7a, 0x34, 0x10));
    wood.setColorAt(1, QColor(0x3c, 0x14, 0x04));
    p.setPen(QPen(QColor(pal::ink), 1.0));
    p.setBrush(wood);
    p.drawEllipse(QPointF(0, 0), R, R);
    p.setPen(QPen(QBrush(goldGradient(-R, R)), 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), R - 1.5, R - 1.5);

    // Ball track, darker polished wood.
    QRadialGradient track(QPointF(0, 0), R - 6);
    track.setColorAt(0.7, QColor(0x2a, 0x10, 0x04));
    track.setColorAt(0.95, QColor(0x6a, 0x30, 0x10));
    track.setColorAt(1, QColor(0x3a, 0x16, 0x06));
    p.setPen(QPen(QBrush(goldGradient(-R, R)), 1.4));
    p.setBrush(track);
    p.drawEllipse(QPointF(0, 0), R - 6, R - 6);

    // Pockets: red and black round a green zero, with gold frets.
    const qreal outer = R - 14, inner = 25, numbers = 31;
    const qreal step = 360.0 / kPockets;
    for (int i = 0; i < kPockets; ++i) {
        QPainterPath sector;
        const qreal a0 = 90 - step / 2 - i * step;  // zero at the top
        sector.arcMoveTo(QRectF(-outer, -outer, 2 * outer, 2 * outer), a0);
        sector.arcTo(QRectF(-outer, -outer, 2 * outer, 2 * outer), a0, step);
        sector.arcTo(QRectF(-inner, -inner, 2 * inner, 2 * inner), a0 + step, -step);
        sector.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(pocketColour(i));
        p.drawPath(sector);
    }
    // Pocket wells are a shade darker than the number ring.
    annulus(p, numbers, inner, withAlpha(Qt::black, 80));
    p.setPen(QPen(QColor(pal::gold), 0.7));
    for (int i = 0; i < kPockets; ++i) {
        const qreal a = qDegreesToRadians(-90 - step / 2 + i * step);
        p.drawLine(QPointF(inner * std::cos(a), inner * std::sin(a)), QPointF(outer * std::cos(a), outer * std::sin(a)));
    }
    // Numbers, as tiny ivory marks.
    p.setPen(QPen(withAlpha(pal::ivory, 210), 0.9, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < kPockets; ++i) {
        const qreal a = qDegreesToRadians(-90 + i * step);
        p.drawLine(QPointF((numbers + 2) * std::cos(a), (numbers + 2) * std::sin(a)),
                   QPointF((outer - 2) * std::cos(a), (outer - 2) * std::sin(a)));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(pal::gold), 1.0));
    p.drawEllipse(QPointF(0, 0), numbers, numbers);
    p.setPen(QPen(QBrush(goldGradient(-outer, outer)), 1.4));
    p.drawEllipse(QPointF(0, 0), outer, outer);

    // Diamonds on the ball track.
    for (int i = 0; i < 8; ++i) {
        const qreal a = qDegreesToRadians(22.5 + i * 45.0);
        const QPointF c((R - 10) * std::cos(a), (R - 10) * std::sin(a));
        QTransform t;
        t.translate(c.x(), c.y()).rotate(qRadiansToDegrees(a));
        QPainterPath d;
        d.moveTo(-3, 0);
        d.lineTo(0, -1.6);
        d.lineTo(3, 0);
        d.lineTo(0, 1.6);
        d.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(goldGradient(c.y() - 2, c.y() + 2));
        p.drawPath(t.map(d));
    }

    // The cone: turned wood with gold spokes.
    QRadialGradient cone(QPointF(-6, -8), inner * 1.4);
    cone.setColorAt(0, QColor(0xd8, 0x8c, 0x48));
    cone.setColorAt(0.6, QColor(0x8a, 0x44, 0x16));
    cone.setColorAt(1, QColor(0x4a, 0x1c, 0x06));
    p.setPen(QPen(QBrush(goldGradient(-inner, inner)), 1.6));
    p.setBrush(cone);
    p.drawEllipse(QPointF(0, 0), inner, inner);
    for (int i = 0; i < 4; ++i) {
        const qreal a = qDegreesToRadians(45.0 + i * 90.0);
        const QPointF dir(std::cos(a), std::sin(a)), side(-std::sin(a), std::cos(a));
        QPainterPath spoke;
        spoke.moveTo(dir * 8 + side * 2.2);
        spoke.lineTo(dir * (inner - 2));
        spoke.lineTo(dir * 8 - side * 2.2);
        spoke.closeSubpath();
        p.setPen(QPen(QColor(pal::goldDark), 0.5));
        p.setBrush(goldGradient(-inner, inner));
        p.drawPath(spoke);
    }
    QRadialGradient hub(QPointF(-3, -3), 11);
    hub.setColorAt(0, QColor(pal::goldLight));
    hub.setColorAt(0.7, QColor(pal::gold));
    hub.setColorAt(1, QColor(pal::goldDark));
    p.setPen(QPen(QColor(pal::goldDark), 0.8));
    p.setBrush(hub);
    p.drawEllipse(QPointF(0, 0), 9, 9);

    // Shine across the rim.
    QPainterPath shine;
    shine.arcMoveTo(QRectF(-R + 2.5, -R + 2.5, 2 * R - 5, 2 * R - 5), 100);
    shine.arcTo(QRectF(-R + 2.5, -R + 2.5, 2 * R - 5, 2 * R - 5), 100, 70);
    p.setPen(QPen(withAlpha(pal::white, 110), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shine);
}

// The turret: a stem up from the hub with a cross of four arms ending in knobs.
void turret(QPainter& p, const View& v) {
    constexpr qreal kHeight = 8, kArm = 13;
    const QPointF base = v.at(0, 0, 0), top = v.at(0, 0, kHeight);
    QLinearGradient stemShade(base.x() - 3, 0, base.x() + 3, 0);
    stemShade.setColorAt(0, QColor(pal::goldLight));
    stemShade.setColorAt(1, QColor(pal::goldDark));
    p.setPen(QPen(QBrush(stemShade), 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(base, top);

    struct Arm {
        qreal x, y;
    };
    std::array<Arm, 4> arms = {{{kArm, 0}, {-kArm, 0}, {0, kArm}, {0, -kArm}}};
    std::sort(arms.begin(), arms.end(),
              [&](const Arm& a, const Arm& b) { return v.depth(a.y, kHeight) < v.depth(b.y, kHeight); });
    for (const Arm& arm : arms) {
        const QPointF end = v.at(arm.x, arm.y, kHeight);
        p.setPen(QPen(QColor(pal::goldDark), 3.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(top, end);
        p.setPen(QPen(QColor(pal::goldLight), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(top, end);
        QRadialGradient knob(end + QPointF(-1, -1), 3.4);
        knob.setColorAt(0, QColor(pal::white));
        knob.setColorAt(0.4, QColor(pal::goldLight));
        knob.setColorAt(1, QColor(pal::goldDark));
        p.setPen(QPen(QColor(0x5a, 0x3a, 0x08), 0.6));
        p.setBrush(knob);
        p.drawEllipse(end, 3, 3);
    }
    QRadialGradient cap(top + QPointF(-1.2, -1.2), 4.5);
    cap.setColorAt(0, QColor(pal::white));
    cap.setColorAt(0.45, QColor(pal::goldLight));
    cap.setColorAt(1, QColor(pal::goldDark));
    p.setPen(QPen(QColor(0x5a, 0x3a, 0x08), 0.6));
    p.setBrush(cap);
    p.drawEllipse(top, 4, 4);
}

void ball(QPainter& p, const View& v) {
    const qreal a = qDegreesToRadians(-58.0);
    const qreal r = 28;
    const QPointF c = v.at(r * std::cos(a), r * std::sin(a), 2.5);
    QRadialGradient g(c + QPointF(-1, -1.2), 3.6);
    g.setColorAt(0, QColor(pal::white));
    g.setColorAt(0.6, QColor(0xe8, 0xe4, 0xdc));
    g.setColorAt(1, QColor(0x8a, 0x86, 0x80));
    p.setPen(QPen(withAlpha(Qt::black, 120), 0.5));
    p.setBrush(g);
    p.drawEllipse(c, 3, 3);
}

}  // namespace

qreal wheelTilt(int frame) { return 86.0 * (frame - 1) / (kWheelFrames - 1); }

void paintWheel(QPainter& p, qreal tiltDegrees) {
    const qreal t = qDegreesToRadians(tiltDegrees);
    // Keep the wheel, bowl and turret together in the middle of the cell as it tilts.
    const View v{QPointF(62.5, 62.5 - 3.5 * std::sin(t)), std::cos(t), std::sin(t)};

    // A pink neon halo behind the wheel: the SCATTER lights up the reel.
    p.save();
    p.setTransform(v.face(), true);
    QRadialGradient halo(QPointF(0, 0), kRadius + 8);
    halo.setColorAt(0.8, withAlpha(pal::magenta, 150));
    halo.setColorAt(1, withAlpha(pal::magenta, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(QPointF(0, 0), kRadius + 8, kRadius + 8);
    p.restore();

    bowl(p, v);
    p.save();
    p.setTransform(v.face(), true);
    face(p);
    p.restore();
    ball(p, v);
    turret(p, v);
}

}  // namespace kivra::art::sym
