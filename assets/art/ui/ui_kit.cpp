/*
 * Implements the shared drawing kit: colour arithmetic on QColor, metallic gold gradients and
 * frames, card suits and sparkles as paths, a software blur behind glows and inner shadows, and
 * text turned into scaled outlines. Gold frames and gradients build on the colour helpers.
 * Sparkles and inner shadows are drawn through glow; an inner shadow is the glow of everything
 * outside a shape, clipped back inside it. Every text helper goes through one master-size font, so
 * letter shapes scale without hinting. The blur renders its mask at the painter's own device
 * scale, read from the world transform, so callers draw in logical pixels at 1x or 2x alike.
 */
#include "ui_kit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kivra::art::ui {

// ---------------------------------------------------------------------------------------------
// Colour.

QColor mix(const QColor& a, const QColor& b, qreal t) {
    // Interpolates each channel, alpha included, in floating point: mixing black and white at t =
    // 0.25 gives a grey of about 64.
    auto lerp = [t](qreal x, qreal y) { return x + (y - x) * t; };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()),
                            lerp(a.blueF(), b.blueF()), lerp(a.alphaF(), b.alphaF()));
}

QColor withAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// White and black take c's alpha, so only the colour channels move and a half-transparent red
// stays half-transparent as it lightens.
QColor lighter(const QColor& c, qreal t) { return mix(c, withAlpha(Qt::white, c.alpha()), t); }
QColor darker(const QColor& c, qreal t) { return mix(c, withAlpha(Qt::black, c.alpha()), t); }

QColor desaturate(const QColor& c, qreal t) {
    // The grey level is the perceptual luminance, so t = 1 turns a colour into the grey of the
    // same brightness while keeping its alpha.
    const int g = qRound(luminance(c));
    return mix(c, QColor(g, g, g, c.alpha()), t);
}

// The weights sum to 1, so the result stays within 0..255; alpha is ignored.
qreal luminance(const QColor& c) { return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue(); }

// Takes 0xRRGGBB: the top byte is dropped and the colour is opaque, so 0x123456 gives red 0x12,
// green 0x34 and blue 0x56.
QColor fromRgb(std::uint32_t rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

QPainterPath roundedRect(const QRectF& r, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// ---------------------------------------------------------------------------------------------
// Gold.

QLinearGradient goldGradient(QPointF from, QPointF to, qreal dim) {
    QLinearGradient g(from, to);
    // With dim 0 each stop is left as it is; with dim 1 it is greyed by 80% and then darkened 45%
    // towards black, giving a muted gold.
    auto c = [dim](const QColor& col) { return darker(desaturate(col, dim * 0.8), dim * 0.45); };
    g.setColorAt(0.00, c(pal::goldLight));
    g.setColorAt(0.22, c(pal::goldBright));
    g.setColorAt(0.48, c(pal::gold));
    g.setColorAt(0.62, c(pal::goldDark));
    g.setColorAt(0.80, c(pal::gold));
    g.setColorAt(1.00, c(pal::goldDeep));
    return g;
}

void goldFrame(QPainter& p, const QRectF& outer, qreal radius, qreal width, bool raised,
               qreal dim) {
    p.save();
    p.setPen(Qt::NoPen);
    const QPointF top(0, outer.top()), bottom(0, outer.bottom());
    auto ring = [&](const QRectF& o, qreal ro, qreal w) {
        QPainterPath path = roundedRect(o, ro);
        // The inner radius is clamped to 0.5 so a ring wider than its corner radius still gets a
        // valid rounded rectangle; the odd-even rule turns the inner rectangle into a hole,
        // leaving only the ring.
        path.addPath(roundedRect(o.adjusted(w, w, -w, -w), std::max<qreal>(ro - w, 0.5)));
        path.setFillRule(Qt::OddEvenFill);
        return path;
    };
    // Narrow frames get a single ring; wider ones are split into two rings lit from opposite
    // directions.
    if (width <= 2.0) {
        p.setBrush(raised ? goldGradient(top, bottom, dim) : goldGradient(bottom, top, dim));
        p.drawPath(ring(outer, radius, width));
    } else {
        // Outer half lit from above, inner half from below: a rounded bead of metal.
        const qreal half = width * 0.55;
        // For example, width 4 gives an outer ring 2.2 wide and an inner ring 1.8 wide, with the
        // inner ring's gradient reversed.
        p.setBrush(raised ? goldGradient(top, bottom, dim) : goldGradient(bottom, top, dim));
        p.drawPath(ring(outer, radius, half));
        const QRectF mid = outer.adjusted(half, half, -half, -half);
        QLinearGradient inner = raised ? goldGradient(QPointF(0, mid.bottom()), QPointF(0, mid.top()), dim)
                                       : goldGradient(QPointF(0, mid.top()), QPointF(0, mid.bottom()), dim);
        p.setBrush(inner);
        p.drawPath(ring(mid, std::max<qreal>(radius - half, 0.5), width - half));
    }
    // Crisp edges: a glint along the outside, a dark seam inside.
    p.setBrush(Qt::NoBrush);
    QLinearGradient glint(top, bottom);
    // The glint fades with dim: at dim 0.5 a raised frame's top glint has alpha 100, and sunk
    // frames move the stronger glint to the bottom.
    glint.setColorAt(0.0, withAlpha(Qt::white, raised ? int(200 * (1 - dim)) : 40));
    glint.setColorAt(0.5, withAlpha(Qt::white, 0));
    glint.setColorAt(1.0, withAlpha(Qt::white, raised ? 0 : int(120 * (1 - dim))));
    p.setPen(QPen(QBrush(glint), 0.6));
    p.drawPath(roundedRect(outer.adjusted(0.4, 0.4, -0.4, -0.4), radius));
    p.setPen(QPen(withAlpha(darker(pal::goldDeep, 0.4), 200), 0.7));
    // The seam follows the frame's inner edge, pushed 0.3 outward so it lies on the metal rather
    // than on what the frame encloses.
    const QRectF in = outer.adjusted(width, width, -width, -width);
    p.drawPath(roundedRect(in.adjusted(-0.3, -0.3, 0.3, 0.3), std::max<qreal>(radius - width, 0.5)));
    p.restore();
}

// Shapes are drawn in a unit box from -0.5 to 0.5 around c and scaled by s, so every suit spans
// about s pixels.
QPainterPath suit(int which, QPointF c, qreal s) {
    QPainterPath path;
    auto pt = [&](qreal x, qreal y) { return QPointF(c.x() + x * s, c.y() + y * s); };
    auto heart = [&](QPainterPath& h, qreal flip, qreal dy) {
        auto q = [&](qreal x, qreal y) { return pt(x, flip * y + dy); };
        h.moveTo(q(0, 0.45));
        h.cubicTo(q(-0.14, 0.30), q(-0.5, 0.07), q(-0.5, -0.17));
        h.cubicTo(q(-0.5, -0.42), q(-0.18, -0.52), q(0, -0.28));
        h.cubicTo(q(0.18, -0.52), q(0.5, -0.42), q(0.5, -0.17));
        h.cubicTo(q(0.5, 0.07), q(0.14, 0.30), q(0, 0.45));
        h.closeSubpath();
    };
    auto stem = [&](QPainterPath& h) {
        h.moveTo(pt(0, 0.02));
        h.quadTo(pt(0.03, 0.36), pt(0.2, 0.5));
        h.lineTo(pt(-0.2, 0.5));
        h.quadTo(pt(-0.03, 0.36), pt(0, 0.02));
        h.closeSubpath();
    };
    // Only the low two bits choose the suit, so 5 gives hearts just as 1 does.
    switch (which & 3) {
    case 0: {
        // A spade is the heart flipped upside down and lifted by 0.08, then united with the stem
        // into one outline so the fill shows no seam.
        heart(path, -1.0, -0.08);
        QPainterPath foot;
        stem(foot);
        path = path.united(foot);
        break;
    }
    case 1:
        heart(path, 1.0, 0.02);
        break;
    case 2:
        path.moveTo(pt(0, -0.5));
        path.quadTo(pt(0.16, -0.22), pt(0.38, 0));
        path.quadTo(pt(0.16, 0.22), pt(0, 0.5));
        path.quadTo(pt(-0.16, 0.22), pt(-0.38, 0));
        path.quadTo(pt(-0.16, -0.22), pt(0, -0.5));
        path.closeSubpath();
        break;
    default: {
        auto disc = [&](qreal x, qreal y, qreal r) {
            QPainterPath d;
            d.addEllipse(pt(x, y), r * s, r * s);
            return d;
        };
        QPainterPath foot;
        stem(foot);
        // Three lobes, a centre disc that closes the gap between them, and the stem are merged
        // into a single outline.
        path = disc(0, -0.245, 0.235)
                   .united(disc(-0.245, 0.095, 0.235))
                   .united(disc(0.245, 0.095, 0.235))
                   .united(disc(0, 0, 0.14))
                   .united(foot);
        break;
    }
    }
    path.setFillRule(Qt::WindingFill);
    return path;
}

void sparkle(QPainter& p, QPointF c, qreal s, const QColor& colour) {
    QPainterPath star;
    // The control points sit only 0.18·s off the centre, which pinches the four curves into narrow
    // points.
    const qreal w = s * 0.18;
    star.moveTo(c.x(), c.y() - s);
    star.quadTo(c.x() + w, c.y() - w, c.x() + s, c.y());
    star.quadTo(c.x() + w, c.y() + w, c.x(), c.y() + s);
    star.quadTo(c.x() - w, c.y() + w, c.x() - s, c.y());
    star.quadTo(c.x() - w, c.y() - w, c.x(), c.y() - s);
    // The halo is painted first so the star and its white centre dot land on top of it.
    glow(p, star, withAlpha(colour, 150), s * 0.6);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(star);
    p.setBrush(Qt::white);
    p.drawEllipse(c, s * 0.12, s * 0.12);
    p.restore();
}

// ---------------------------------------------------------------------------------------------
// Light.

namespace {

// One box-blur pass along rows (step 1) or columns (step = width) of a float plane.
void boxPass(std::vector<float>& v, int w, int h, int r, bool rows) {
    // For rows, each line is a row of length w with neighbours one apart; for columns, each line
    // is a column of length h with neighbours w apart in the plane.
    const int lines = rows ? h : w;
    const int len = rows ? w : h;
    const int step = rows ? 1 : w;
    // Each line is copied out first because writing results in place would feed already-blurred
    // values back into the running sum.
    std::vector<float> line(len);
    const float norm = 1.0f / float(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        float* base = v.data() + (rows ? l * w : l);
        for (int i = 0; i < len; ++i) line[i] = base[i * step];
        float sum = 0;
        // The running sum starts with the window around index 0, and samples beyond either end
        // count as zero, so the blur fades towards the plane's borders. With r = 1 over [1,1,1],
        // the first output is (0+1+1)/3 ≈ 0.67.
        for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < len) ? line[i] : 0.0f;
        for (int i = 0; i < len; ++i) {
            base[i * step] = sum * norm;
            // Slides the window one step: the sample entering on the right is added and the one
            // leaving on the left is dropped.
            const int add = i + r + 1, sub = i - r;
            if (add < len) sum += line[add];
            if (sub >= 0) sum -= line[sub];
        }
    }
}

// Returns the length of the transformed x unit vector, so a painter scaled by 2, rotated or not,
// reports 2.
qreal deviceScale(const QPainter& p) {
    const QTransform t = p.worldTransform();
    return std::hypot(t.m11(), t.m12());
}

}  // namespace

void glow(QPainter& p, const QPainterPath& shape, const QColor& colour, qreal radius,
          qreal strokeWidth) {
    const qreal s = deviceScale(p);
    // Three box passes of radius r spread a point by up to 3r device pixels, which is 1.5·radius
    // logical pixels. A pad of 2.2·radius, plus half the stroke and one pixel, keeps the whole
    // halo inside the mask.
    const qreal pad = strokeWidth / 2 + radius * 2.2 + 1;
    const QRectF b = shape.boundingRect().adjusted(-pad, -pad, pad, pad);
    // The origin is snapped down to the device pixel grid so the mask's pixels line up with the
    // target's.
    const qreal x0 = std::floor(b.left() * s) / s, y0 = std::floor(b.top() * s) / s;
    const int w = int(std::ceil((b.right() - x0) * s)), h = int(std::ceil((b.bottom() - y0) * s));
    // Empty or degenerate bounds draw nothing.
    if (w <= 0 || h <= 0) return;

    QImage mask(w, h, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter mp(&mask);
        mp.setRenderHint(QPainter::Antialiasing);
        // The mask is painted at device resolution: it is scaled first, then the padded bounds are
        // shifted to the origin.
        mp.scale(s, s);
        mp.translate(-x0, -y0);
        if (strokeWidth > 0) {
            mp.strokePath(shape, QPen(Qt::white, strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        } else {
            mp.fillPath(shape, Qt::white);
        }
    }
    std::vector<float> a(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < w; ++x) a[size_t(y) * w + x] = qAlpha(row[x]) / 255.0f;
    }
    // Three box passes approximate a Gaussian with sigma about the box radius.
    const int r = std::max(1, int(std::lround(radius * s * 0.5)));
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(a, w, h, r, true);
        boxPass(a, w, h, r, false);
    }
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    const float ca = colour.alphaF();
    for (int y = 0; y < h; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const float k = std::clamp(a[size_t(y) * w + x] * ca, 0.0f, 1.0f);
            // The output is premultiplied, so each colour channel is scaled by the same coverage k
            // as the alpha.
            row[x] = qRgba(qRound(colour.red() * k), qRound(colour.green() * k),
                           qRound(colour.blue() * k), qRound(255 * k));
        }
    }
    // The image is drawn back into the logical rectangle the mask covers, which maps it one to one
    // onto device pixels.
    p.drawImage(QRectF(x0, y0, w / s, h / s), out);
}

void innerShadow(QPainter& p, const QPainterPath& shape, qreal depth, int alpha) {
    p.save();
    // The clip keeps only the part of the blur that falls inside the shape.
    p.setClipPath(shape, Qt::IntersectClip);
    QPainterPath outside;
    // A margin of 3·depth keeps the rectangle's own outer edges far enough away that their blur
    // does not reach the shape.
    outside.addRect(shape.boundingRect().adjusted(-3 * depth, -3 * depth, 3 * depth, 3 * depth));
    // The odd-even rule makes the rectangle-with-shape into everything outside the shape. Shifting
    // the hole down by 0.45·depth (2.7 at depth 6) widens the dark band along the top edge and
    // narrows it at the bottom.
    outside.addPath(shape.translated(0, depth * 0.45));
    outside.setFillRule(Qt::OddEvenFill);
    glow(p, outside, QColor(0, 0, 0, alpha), depth);
    p.restore();
}

// ---------------------------------------------------------------------------------------------
// Lettering.

namespace {

constexpr qreal kMaster = 200.0;  // outlines are taken at this pixel size, then scaled

QFont masterFont(const Type& type) {
    QFont f(type.family);
    f.setPixelSize(int(kMaster));
    f.setBold(type.bold);
    // Hinting is off so outlines keep their designed shape and scale uniformly to any size.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    // Spacing is given in logical pixels at size px, so it is scaled to the master size: 1 pixel
    // at px 10 becomes 20 at 200, and returns to 1 once the outline is scaled back.
    if (type.spacing != 0.0) f.setLetterSpacing(QFont::AbsoluteSpacing, type.spacing * kMaster / type.px);
    return f;
}

}  // namespace

Type comic(qreal px, bool bold) { return Type{QStringLiteral("Comic Neue"), px, bold, 0.0}; }
Type sans(qreal px, bool bold) { return Type{QStringLiteral("Liberation Sans"), px, bold, 0.0}; }
Type serif(qreal px, bool bold) { return Type{QStringLiteral("Liberation Serif"), px, bold, 0.0}; }

qreal advance(const QString& text, const Type& type) {
    // The text is measured at the master size and scaled by px/200, so fractional sizes get
    // fractional widths.
    return QFontMetricsF(masterFont(type)).horizontalAdvance(text) * type.px / kMaster;
}

qreal capHeight(const Type& type) {
    return QFontMetricsF(masterFont(type)).capHeight() * type.px / kMaster;
}

QPainterPath textPath(const QString& text, const Type& type, QPointF origin) {
    QPainterPath raw;
    // The outline is taken with its baseline at y 0.
    raw.addText(0, 0, masterFont(type), text);
    QTransform t;
    t.translate(origin.x(), origin.y());
    // Points are scaled first and then translated, so origin is in logical pixels and is not
    // itself scaled.
    t.scale(type.px / kMaster, type.px / kMaster);
    return t.map(raw);
}

QPainterPath centredText(const QString& text, const Type& type, const QRectF& box) {
    QPainterPath path = textPath(text, type, QPointF(0, 0));
    const QRectF ink = path.boundingRect();
    // A baseline half a cap height below the centre makes the capitals symmetric about it: a box
    // centre at y 20 with cap height 10 gives a baseline at 25, with capitals spanning 15..25.
    const qreal baseline = box.center().y() + capHeight(type) / 2;
    // Horizontal centring uses the ink rather than the advance, so side bearings do not shift the
    // word.
    return path.translated(box.center().x() - ink.center().x(), baseline);
}

QPainterPath leftText(const QString& text, const Type& type, const QRectF& box) {
    QPainterPath path = textPath(text, type, QPointF(0, 0));
    const QRectF ink = path.boundingRect();
    const qreal baseline = box.center().y() + capHeight(type) / 2;
    // The ink's left edge, not the pen origin, lands on box.left().
    return path.translated(box.left() - ink.left(), baseline);
}

Type fitted(Type type, const QString& text, qreal width, qreal minPx) {
    const qreal w = advance(text, type);
    // Assumes width grows in proportion to px: text 120 wide at px 20 in a 90-wide box shrinks to
    // px 15, unless that is below minPx; text that already fits is returned unchanged.
    if (w > width) type.px = std::max(minPx, type.px * width / w);
    return type;
}

void letter(QPainter& p, const QPainterPath& text, const LetterStyle& style) {
    p.save();
    p.setBrush(Qt::NoBrush);
    // The shadow is stroked with the outline width as well as filled, so it has the same
    // silhouette as the outlined letters.
    if (style.shadow.alpha() > 0) {
        const QPainterPath shadow = text.translated(style.shadowOffset);
        if (style.outlineWidth > 0) {
            p.setPen(QPen(style.shadow, style.outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(shadow);
        }
        p.fillPath(shadow, style.shadow);
    }
    if (style.outlineWidth > 0 && style.outline.alpha() > 0) {
        p.setPen(QPen(style.outline, style.outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(text);
    }
    // The fill goes last, over the inner half of the outline stroke, so the outline shows only
    // outside the glyphs' edges.
    p.fillPath(text, style.fill);
    p.restore();
}

}  // namespace kivra::art::ui
