// SPDX-License-Identifier: GPL-3.0-or-later
// The program icon: a gold-rimmed velvet plate with a big gold K in a ring of neon, so that it
// still reads at 48 pixels.
#include <cmath>

#include "kit.h"
#include "pictures.h"

namespace kivra::art::sym {

void paintIcon(QPainter& p) {
    const QRectF plate(10, 10, 236, 236);
    const QPainterPath shape = roundedRect(plate, 46);
    softShadow(p, shape, QPointF(0, 4), 5, 160);

    // Gold rim around dark velvet.
    p.setPen(QPen(QColor(pal::ink), 2));
    p.setBrush(goldGradient(plate.top(), plate.bottom()));
    p.drawPath(shape);
    const QPainterPath inner = roundedRect(plate.adjusted(13, 13, -13, -13), 36);
    QRadialGradient velvet(QPointF(128, 118), 150);
    velvet.setColorAt(0, QColor(0x4a, 0x2c, 0x72));
    velvet.setColorAt(0.6, QColor(0x24, 0x14, 0x3c));
    velvet.setColorAt(1, QColor(0x10, 0x08, 0x1c));
    p.setPen(QPen(QColor(0x5a, 0x3a, 0x08), 2));
    p.setBrush(velvet);
    p.drawPath(inner);

    // Ring of neon with marquee bulbs.
    QPainterPath ring;
    ring.addEllipse(QPointF(128, 128), 88, 88);
    neonStroke(p, ring, pal::magenta, 4);
    constexpr int kBulbs = 20;
    for (int i = 0; i < kBulbs; ++i) {
        const qreal a = 2 * M_PI * i / kBulbs;
        bulb(p, QPointF(128 + 100 * std::cos(a), 128 + 100 * std::sin(a)), 4.2, pal::lampYellow, i % 2 ? 1.0 : 0.45);
    }

    // The K.
    const QPainterPath k = fittedText("K", serif(200), QRectF(70, 64, 116, 128));
    halo(p, k, pal::cyan, 10, 130);
    softShadow(p, k, QPointF(4, 6), 4, 170);
    letter(p, k, {.fill = goldGradient(64, 192), .outline = pal::ink, .outlineWidth = 11});
    sparkle(p, QPointF(172, 72), 16);
    sparkle(p, QPointF(76, 184), 10);
}

}  // namespace kivra::art::sym
