/*
 * Painting helpers shared by the symbol pictures: colour arithmetic, text turned into outlines,
 * gold and enamel gradients, the reel-cell background, layered light effects, bulbs, sparkles and
 * offscreen rendering. Shadows and glows are built from translucent fills of the shape widened by
 * stroked outlines, widest first. Each layer covers the shape's interior, so density rises toward
 * the shape. Every helper that paints on the caller's painter wraps its work in save and restore,
 * leaving the caller's pen, brush and transform as they were. renderPicture, deviceScale and
 * blitExact work together so a picture rendered at the device scale can be copied pixel for pixel.
 */
#include "kit.h"

#include <QPainterPathStroker>
#include <QTransform>
#include <cmath>

namespace kivra::art::sym {

QColor rgba(QRgb c, int alpha) {
    QColor colour(c);
    colour.setAlpha(alpha);
    return colour;
}

QColor mix(QRgb a, QRgb b, qreal t) {
    // Interpolates each channel linearly and rounds it. Input alpha is ignored and the result is
    // opaque. For example, halfway from black to 0xffffff each channel is qRound(127.5) = 128.
    const auto lerp = [t](int x, int y) { return qRound(x + (y - x) * t); };
    return QColor(lerp(qRed(a), qRed(b)), lerp(qGreen(a), qGreen(b)), lerp(qBlue(a), qBlue(b)));
}

QFont font(const QString& family, qreal pixelSize, bool bold) {
    QFont f(family);
    // The pixel size is rounded and kept at least 1. No hinting, so outlines scale smoothly.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QPainterPath textPath(const QString& text, const QFont& f, QPointF centre) {
    QPainterPath path;
    path.addText(0, 0, f, text);
    const QRectF ink = path.boundingRect();
    return path.translated(centre - ink.center());
}

QPainterPath fittedText(const QString& text, const QFont& f, const QRectF& box, bool stretch) {
    QPainterPath path;
    path.addText(0, 0, f, text);
    const QRectF ink = path.boundingRect();
    qreal sx = box.width() / ink.width();
    qreal sy = box.height() / ink.height();
    // Without stretch, both axes take the smaller factor, so the text fits and is centred along
    // the other axis. For example, ink 50x100 into a 116x128 box gives sx 2.32 and sy 1.28, so
    // both become 1.28.
    if (!stretch) sx = sy = qMin(sx, sy);
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(sx, sy);
    // The last translate acts first: it moves the ink centre to the origin, which is then scaled
    // and moved to the box centre.
    t.translate(-ink.center().x(), -ink.center().y());
    return t.map(path);
}

QLinearGradient goldGradient(qreal y0, qreal y1) {
    QLinearGradient g(0, y0, 0, y1);
    g.setColorAt(0.0, QColor(0xff, 0xf4, 0xc0));
    g.setColorAt(0.22, QColor(0xf0, 0xcf, 0x5c));
    // The dark stop at 0.48 and the brighter band after it form the reflection across polished
    // gold.
    g.setColorAt(0.48, QColor(0xb0, 0x82, 0x1e));
    g.setColorAt(0.56, QColor(0xc8, 0x98, 0x2a));
    g.setColorAt(0.82, QColor(0xf4, 0xd8, 0x6e));
    g.setColorAt(1.0, QColor(0x8a, 0x62, 0x12));
    return g;
}

QLinearGradient enamelGradient(qreal y0, qreal y1, QRgb light, QRgb mid, QRgb deep) {
    QLinearGradient g(0, y0, 0, y1);
    g.setColorAt(0.0, QColor(light));
    g.setColorAt(0.45, QColor(mid));
    g.setColorAt(1.0, QColor(deep));
    return g;
}

void paintCellBackground(QPainter& p) {
    p.save();
    p.setPen(Qt::NoPen);
    // The glow's centre sits 2.5 pixels above the middle of the 125-pixel cell.
    QRadialGradient g(QPointF(62.5, 60), 92);
    g.setColorAt(0.0, QColor(pal::velvetCentre));
    g.setColorAt(0.55, QColor(pal::velvetMid));
    g.setColorAt(1.0, QColor(pal::velvetEdge));
    p.fillRect(QRectF(0, 0, kCell, kCell), g);
    // Fine diagonal nap of the velvet, barely there.
    p.setPen(QPen(rgba(pal::white, 6), 0.6));
    // Starting at -kCell lets lines that begin left of the cell still cross it. For example, i =
    // -125 draws from (-125, 125) to (0, 0).
    for (int i = -kCell; i < kCell; i += 6) p.drawLine(QPointF(i, kCell), QPointF(i + kCell, 0));
    // Seams: the cell above and below meet on a dark line.
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(0, 0, kCell, 1), QColor(pal::cellSeam));
    p.fillRect(QRectF(0, kCell - 1, kCell, 1), QColor(pal::cellSeam));
    // Inside each solid 1-pixel seam, a 1.5-pixel translucent band softens the edge.
    p.fillRect(QRectF(0, 1, kCell, 1.5), rgba(pal::cellSeam, 90));
    p.fillRect(QRectF(0, kCell - 2.5, kCell, 1.5), rgba(pal::cellSeam, 90));
    p.restore();
}

namespace {

// The stroke is centred on the outline, so it reaches width / 2 outside the shape.
QPainterPath outlineOf(const QPainterPath& shape, qreal width) {
    QPainterPathStroker s;
    s.setWidth(width);
    s.setJoinStyle(Qt::RoundJoin);
    s.setCapStyle(Qt::RoundCap);
    return s.createStroke(shape);
}

}  // namespace

void softShadow(QPainter& p, const QPainterPath& shape, QPointF offset, qreal blur, int alpha) {
    p.save();
    p.setPen(Qt::NoPen);
    const QPainterPath moved = shape.translated(offset);
    constexpr int kLayers = 5;
    for (int i = kLayers; i >= 1; --i) {
        // Layer i reaches blur·i/5 beyond the edge: the outermost by blur, the innermost by
        // blur/5.
        const qreal w = 2 * blur * i / kLayers;
        // Integer division: alpha 170 gives 28 per layer, and any alpha below 6 paints nothing.
        p.setBrush(rgba(0x000000, alpha / (kLayers + 1)));
        p.drawPath(outlineOf(moved, w).united(moved));
    }
    p.restore();
}

void glow(QPainter& p, const QPainterPath& shape, QRgb colour, qreal radius, int alpha) {
    p.save();
    p.setPen(Qt::NoPen);
    constexpr int kLayers = 6;
    for (int i = kLayers; i >= 1; --i) {
        const qreal w = 2 * radius * i / kLayers;
        p.setBrush(rgba(colour, alpha / kLayers));
        p.drawPath(outlineOf(shape, w).united(shape));
    }
    p.restore();
}

void neonStroke(QPainter& p, const QPainterPath& path, QRgb colour, qreal width) {
    p.save();
    p.setBrush(Qt::NoBrush);
    const struct {
        qreal w;
        int a;
    } layers[] = {{5.0, 22}, {3.4, 36}, {2.2, 70}};
    for (const auto& l : layers) {
        p.setPen(QPen(rgba(colour, l.a), width * l.w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    p.setPen(QPen(QColor(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(mix(colour, pal::white, 0.75), width * 0.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.restore();
}

void goldFill(QPainter& p, const QPainterPath& shape, qreal y0, qreal y1, qreal rim) {
    p.save();
    p.setBrush(goldGradient(y0, y1));
    if (rim > 0)
        p.setPen(QPen(QColor(pal::goldDeep), rim, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        p.setPen(Qt::NoPen);
    p.drawPath(shape);
    p.restore();
}

void bulb(QPainter& p, QPointF c, qreal r, QRgb colour, qreal level) {
    p.save();
    p.setPen(Qt::NoPen);
    // A level of 0.05 or less counts as off: no halo and a dark body.
    if (level > 0.05) {
        QRadialGradient halo(c, r * 2.6);
        halo.setColorAt(0.0, rgba(colour, qRound(150 * level)));
        halo.setColorAt(1.0, rgba(colour, 0));
        p.setBrush(halo);
        p.drawEllipse(c, r * 2.6, r * 2.6);
    }
    // The gradient's centre is offset up-left by 0.3r and 0.35r, which puts the highlight on the
    // bulb's upper-left.
    QRadialGradient body(c - QPointF(r * 0.3, r * 0.35), r * 1.3);
    if (level > 0.05) {
        body.setColorAt(0.0, QColor(pal::white));
        body.setColorAt(0.45, mix(colour, pal::white, 0.55 * level));
        // The rim darkens from about 0.34 at the lowest lit level to 0.15 at full level.
        body.setColorAt(1.0, mix(colour, 0x000000, 0.35 - 0.2 * level));
    } else {
        body.setColorAt(0.0, mix(colour, pal::white, 0.15));
        body.setColorAt(0.5, mix(colour, 0x000000, 0.55));
        body.setColorAt(1.0, mix(colour, 0x000000, 0.75));
    }
    p.setBrush(body);
    p.drawEllipse(c, r, r);
    p.restore();
}

void sparkle(QPainter& p, QPointF c, qreal r, int alpha) {
    p.save();
    p.setPen(Qt::NoPen);
    QRadialGradient halo(c, r);
    halo.setColorAt(0.0, rgba(pal::white, alpha / 2));
    halo.setColorAt(1.0, rgba(pal::white, 0));
    p.setBrush(halo);
    p.drawEllipse(c, r, r);
    p.setBrush(rgba(pal::white, alpha));
    // The inner radius is 0.16 of r, and the first point at -90 degrees points straight up on
    // screen.
    p.drawPath(starPath(c, r, r * 0.16, 4, -90));
    p.restore();
}

QPainterPath starPath(QPointF c, qreal outer, qreal inner, int points, qreal turnDegrees) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner vertices alternate 180/points degrees apart. Four points give a vertex
        // every 45 degrees.
        const qreal a = qDegreesToRadians(turnDegrees + 180.0 * i / points);
        const qreal r = i % 2 == 0 ? outer : inner;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

int deviceScale(const QPainter& p) {
    // The determinant is the transform's area scale, so its square root is the linear scale. For
    // example, scale(2, 2) gives a determinant of 4 and a result of 2. Rotation leaves it
    // unchanged.
    return qMax(1, qRound(std::sqrt(std::abs(p.worldTransform().determinant()))));
}

QImage renderPicture(int w, int h, int scale, const std::function<void(QPainter&)>& paint) {
    QImage image(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
    // Cleared to transparent because a new QImage's pixels are uninitialised.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                     QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);
    paint(p);
    p.end();
    return image;
}

void blitExact(QPainter& p, QPointF at, const QImage& image) {
    // The logical point is mapped to device pixels and rounded. The transform is reset so the
    // image is drawn 1:1, and Source mode replaces the pixels, alpha included, instead of
    // blending.
    const QPointF d = p.worldTransform().map(at);
    p.save();
    p.resetTransform();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(qRound(d.x()), qRound(d.y())), image);
    p.restore();
}

}  // namespace kivra::art::sym
