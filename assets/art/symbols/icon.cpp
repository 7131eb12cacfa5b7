// SPDX-License-Identifier: GPL-3.0-or-later
// The program icon: a gold-rimmed velvet plate with a big gold K in a ring of neon and marquee
// bulbs. Small icons cannot show all of that: a bulb of a 48-pixel icon is a pixel of noise, a
// ring of a 16-pixel one a smudge. So each size draws what it can show, and the smallest ones
// put their edges on whole pixels.
#include <QFile>
#include <QSvgGenerator>
#include <cmath>

#include "kit.h"
#include "pictures.h"

namespace kivra::art::sym {
namespace {

// Velvet, lit from a little above the middle.
QRadialGradient velvet(qreal radius) {
    QRadialGradient g(QPointF(128, 118), radius);
    g.setColorAt(0, QColor(0x4a, 0x2c, 0x72));
    g.setColorAt(0.6, QColor(0x24, 0x14, 0x3c));
    g.setColorAt(1, QColor(0x10, 0x08, 0x1c));
    return g;
}

// The plate's measures, in units of the 256-unit icon.
struct Plate {
    qreal margin;        // from the icon's edge to the plate's
    qreal radius;        // of the plate's corners
    qreal shadowBlur;
    int shadowAlpha;
    qreal line;          // the width of the outlines
    qreal rim;           // the gold's width, from the plate's edge to the velvet
    qreal velvetRadius;  // of the velvet's corners
};

// A gold rim around dark velvet, casting its shadow below.
void plate(QPainter& p, const Plate& m) {
    const QRectF outer(m.margin, m.margin, 256 - 2 * m.margin, 256 - 2 * m.margin);
    const QPainterPath shape = roundedRect(outer, m.radius);
    softShadow(p, shape, QPointF(0, 4), m.shadowBlur, m.shadowAlpha);
    p.setPen(QPen(QColor(pal::ink), m.line));
    p.setBrush(goldGradient(outer.top(), outer.bottom()));
    p.drawPath(shape);
    p.setPen(QPen(QColor(0x5a, 0x3a, 0x08), m.line));
    p.setBrush(velvet(150));
    p.drawPath(roundedRect(outer.adjusted(m.rim, m.rim, -m.rim, -m.rim), m.velvetRadius));
}

// Everything, for 128 pixels and more and for the scalable icon.
void paintFullIcon(QPainter& p) {
    plate(p, {.margin = 10, .radius = 46, .shadowBlur = 5, .shadowAlpha = 160, .line = 2, .rim = 13, .velvetRadius = 36});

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

// 48 and 64 pixels: a wider plate with bolder lines, a bolder ring with fewer, larger bulbs, a
// larger K and no sparkles.
void paintMediumIcon(QPainter& p) {
    plate(p, {.margin = 6, .radius = 44, .shadowBlur = 4, .shadowAlpha = 150, .line = 3, .rim = 16, .velvetRadius = 32});

    QPainterPath ring;
    ring.addEllipse(QPointF(128, 128), 92, 92);
    neonStroke(p, ring, pal::magenta, 8);
    constexpr int kBulbs = 8;
    for (int i = 0; i < kBulbs; ++i) {
        const qreal a = 2 * M_PI * (i + 0.5) / kBulbs;
        bulb(p, QPointF(128 + 92 * std::cos(a), 128 + 92 * std::sin(a)), 9, pal::lampYellow, 1.0);
    }

    const QPainterPath k = fittedText("K", serif(200), QRectF(62, 54, 132, 148));
    halo(p, k, pal::cyan, 10, 110);
    letter(p, k, {.fill = goldGradient(54, 202), .outline = pal::ink, .outlineWidth = 14});
}

// 16 to 32 pixels: a gold-rimmed velvet square filled by a K of its own, drawn pixel by pixel: a
// stem and slab serifs on whole pixels and two strokes, as a font's K blurs at this size.
void paintSmallIcon(QPainter& p, int n) {
    p.save();
    p.scale(256.0 / n, 256.0 / n);  // from here on one unit is one pixel of the icon
    const qreal rim = n >= 24 ? 2 : 1;
    const qreal radius = std::round(n * 0.19);
    p.setPen(Qt::NoPen);
    p.setBrush(goldGradient(0, n));
    p.drawPath(roundedRect(QRectF(0, 0, n, n), radius));
    QRadialGradient velvet(QPointF(n * 0.5, n * 0.46), n * 0.62);
    velvet.setColorAt(0, QColor(0x4a, 0x2c, 0x72));
    velvet.setColorAt(0.7, QColor(0x24, 0x14, 0x3c));
    velvet.setColorAt(1, QColor(0x10, 0x08, 0x1c));
    p.setBrush(velvet);
    p.drawPath(roundedRect(QRectF(rim, rim, n - 2 * rim, n - 2 * rim), radius - rim));

    // The K in the square inside the rim, one pixel of velvet around it.
    const qreal top = rim + 1, bottom = n - rim - 1;
    const qreal stem = std::round(n / 8.0);          // 2, 3 or 4 pixels
    const qreal serif = n >= 24 ? 2 : 1;              // how far a slab reaches out of the stem, and its height
    const qreal width = std::round((bottom - top) * 0.8);
    const qreal left = std::round((n - width) / 2) + serif, right = left - serif + width;
    const qreal stroke = stem * 1.25;                 // the strokes' width across
    const qreal join = std::round(top + (bottom - top) * 0.55);  // where the arm leaves the stem
    QPainterPath k;
    k.addRect(QRectF(left, top, stem, bottom - top));
    k.addRect(QRectF(left - serif, top, stem + 2 * serif, serif));
    k.addRect(QRectF(left - serif, bottom - serif, stem + 2 * serif, serif));
    QPolygonF arm;  // from the stem up to the top right
    arm << QPointF(left + stem, join - stroke) << QPointF(right - stroke, top) << QPointF(right, top)
        << QPointF(left + stem, join + stroke * 0.35);
    QPolygonF leg;  // from the arm down to the bottom right
    const qreal legTop = join - stroke * 0.55;
    leg << QPointF(left + stem + stroke * 0.3, legTop) << QPointF(left + stem + stroke * 1.2, legTop - stroke * 0.5)
        << QPointF(right, bottom) << QPointF(right - stroke * 1.2, bottom);
    k.addPolygon(arm);
    k.addPolygon(leg);
    k.setFillRule(Qt::WindingFill);
    const QPainterPath letter = k.simplified();
    p.setBrush(QColor(0x0c, 0x06, 0x10, 190));
    p.drawPath(letter.translated(n >= 24 ? 1 : 0.5, n >= 24 ? 1 : 0.5));  // its shadow on the velvet
    p.setBrush(goldGradient(top, bottom));
    p.drawPath(letter);
    p.restore();
}

}  // namespace

void paintIcon(QPainter& p, int pixels) {
    if (pixels > 0 && pixels <= 32) {
        paintSmallIcon(p, pixels);
    } else if (pixels > 0 && pixels < 128) {
        paintMediumIcon(p);
    } else {
        paintFullIcon(p);
    }
}

QImage iconImage(int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    p.scale(pixels / 256.0, pixels / 256.0);
    paintIcon(p, pixels);
    p.end();
    return image;
}

bool writeScalableIcon(const QString& file) {
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRectF(0, 0, 256, 256));
    svg.setTitle("Kivra");
    svg.setDescription("The icon of Kivra, a play-money video slot");
    QPainter p;
    if (!p.begin(&svg)) return false;
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, 0);
    return p.end() && QFile::exists(file);
}

}  // namespace kivra::art::sym
