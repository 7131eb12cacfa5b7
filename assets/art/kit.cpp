// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit.h"

#include <QFontMetricsF>
#include <QPainterPathStroker>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "core/fonts.h"

namespace kivra::art {

// ---------------------------------------------------------------------------------------------
// Colour.

QColor mix(const QColor& a, const QColor& b, qreal t) {
    // Each channel, alpha included, moves the fraction t of the way from a to b and is rounded.
    // For example, red 200 mixed toward 100 at t = 0.25 gives 200 + (100 - 200) * 0.25 = 175.
    const auto lerp = [t](int x, int y) { return qRound(x + (y - x) * t); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

// The colour is taken by value, so the caller's colour is untouched and the altered copy is
// returned.
QColor withAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// White and black are given the source's own alpha, so only the hue moves and the transparency is
// kept. For example, darker((100,0,0), 0.5) gives (50,0,0).
QColor lighter(const QColor& c, qreal t) { return mix(c, withAlpha(Qt::white, c.alpha()), t); }
QColor darker(const QColor& c, qreal t) { return mix(c, withAlpha(Qt::black, c.alpha()), t); }

// Mixes toward the grey of equal luminance, so t = 1 gives a fully grey colour of the same
// brightness and alpha.
QColor desaturate(const QColor& c, qreal t) {
    const int g = qRound(luminance(c));
    return mix(c, QColor(g, g, g, c.alpha()), t);
}

// The weights sum to 1, so the result stays within 0..255: white gives 255 and black gives 0.
// Alpha is ignored.
qreal luminance(const QColor& c) { return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue(); }

// ---------------------------------------------------------------------------------------------
// Shapes.

QPainterPath roundedRect(const QRectF& r, qreal radius) {
    // The same radius is used along both axes, in absolute units rather than as a percentage of
    // the rectangle.
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// Walks 2 * points vertices, each 180 / points degrees apart, alternating the outer and inner
// radius, starting on the outer radius at turnDegrees. With points = 4 and turn = -90 the first
// point lies straight above the centre, because y grows downward.
QPainterPath starPath(QPointF c, qreal outer, qreal inner, int points, qreal turnDegrees) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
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

// Hearts and diamonds count as red. The other two suits count as black.
bool isRed(Suit s) { return s == Suit::Hearts || s == Suit::Diamonds; }

namespace {

// A suit one unit high, centred on the origin.
QPainterPath unitSuit(Suit s) {
    // Winding fill keeps places where curves overlap filled, rather than turning them into holes.
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    switch (s) {
        case Suit::Hearts:
            path.moveTo(0, 0.5);
            path.cubicTo(-0.2, 0.3, -0.5, 0.06, -0.5, -0.18);
            path.cubicTo(-0.5, -0.38, -0.36, -0.5, -0.24, -0.5);
            path.cubicTo(-0.1, -0.5, -0.02, -0.42, 0, -0.3);
            path.cubicTo(0.02, -0.42, 0.1, -0.5, 0.24, -0.5);
            path.cubicTo(0.36, -0.5, 0.5, -0.38, 0.5, -0.18);
            path.cubicTo(0.5, 0.06, 0.2, 0.3, 0, 0.5);
            break;
        case Suit::Diamonds:
            path.moveTo(0, -0.5);
            path.quadTo(0.14, -0.2, 0.4, 0);
            path.quadTo(0.14, 0.2, 0, 0.5);
            path.quadTo(-0.14, 0.2, -0.4, 0);
            path.quadTo(-0.14, -0.2, 0, -0.5);
            break;
        case Suit::Spades:
            path.moveTo(0, -0.5);
            path.cubicTo(-0.1, -0.32, -0.5, -0.12, -0.5, 0.1);
            path.cubicTo(-0.5, 0.28, -0.36, 0.36, -0.24, 0.36);
            path.cubicTo(-0.14, 0.36, -0.07, 0.31, -0.04, 0.25);
            path.quadTo(-0.07, 0.42, -0.22, 0.5);
            path.lineTo(0.22, 0.5);
            path.quadTo(0.07, 0.42, 0.04, 0.25);
            path.cubicTo(0.07, 0.31, 0.14, 0.36, 0.24, 0.36);
            path.cubicTo(0.36, 0.36, 0.5, 0.28, 0.5, 0.1);
            path.cubicTo(0.5, -0.12, 0.1, -0.32, 0, -0.5);
            break;
        // The clubs sign is built at 100 times the unit size. Its three lobes of radius 0.22, the
        // small centre disc and the flared stem all lie within -0.5..0.5 once scaled back.
        case Suit::Clubs: {
            // Worked at a large size and merged as shapes, so that the curves stay smooth and
            // the lobes and stem make one solid sign.
            const auto lobe = [](qreal x, qreal y, qreal r) {
                QPainterPath e;
                e.addEllipse(QPointF(x * 100, y * 100), r * 100, r * 100);
                return e;
            };
            QPainterPath stem;
            stem.moveTo(-5, 5);
            stem.quadTo(-4, 38, -22, 50);
            stem.lineTo(22, 50);
            stem.quadTo(4, 38, 5, 5);
            stem.closeSubpath();
            const QPainterPath club = lobe(0, -0.25, 0.22)
                                          .united(lobe(-0.26, 0.1, 0.22))
                                          .united(lobe(0.26, 0.1, 0.22))
                                          .united(lobe(0, 0.02, 0.14))
                                          .united(stem);
            // Scales the merged outline back down by 0.01, so that it matches the one-unit size of
            // the other suits.
            path = QTransform::fromScale(0.01, 0.01).map(club);
            break;
        }
    }
    return path;
}

}  // namespace

// Translation is applied after scaling, so the unit shape's origin lands on c and one unit becomes
// size pixels. For example, size 20 gives a suit 20 high centred on c.
QPainterPath suitPath(Suit s, QPointF c, qreal size) {
    return QTransform().translate(c.x(), c.y()).scale(size, size).map(unitSuit(s));
}

// ---------------------------------------------------------------------------------------------
// Gold and enamel.

QLinearGradient goldGradient(QPointF from, QPointF to, qreal dim) {
    QLinearGradient g(from, to);
    // dim = 0 keeps the stops as they are. dim = 1 desaturates each stop by 80% and then darkens
    // it by 45%. The dip between 0.48 and 0.56 and the rise at 0.82 give the banded look of
    // polished metal.
    auto c = [dim](QRgb col) { return darker(desaturate(QColor(col), dim * 0.8), dim * 0.45); };
    g.setColorAt(0.0, c(0xfff4c0));
    g.setColorAt(0.22, c(0xf0cf5c));
    g.setColorAt(0.48, c(0xb0821e));
    g.setColorAt(0.56, c(0xc8982a));
    g.setColorAt(0.82, c(0xf4d86e));
    g.setColorAt(1.0, c(0x8a6212));
    return g;
}

// A vertical gradient: x plays no part, so any rectangle spanning y0..y1 is shaded top to bottom.
QLinearGradient goldGradient(qreal y0, qreal y1) { return goldGradient(QPointF(0, y0), QPointF(0, y1)); }

void goldFrame(QPainter& p, const QRectF& outer, qreal radius, qreal width, bool raised,
               qreal dim) {
    p.save();
    p.setPen(Qt::NoPen);
    const QPointF top(0, outer.top()), bottom(0, outer.bottom());
    // The outer rounded rectangle plus its inset copy under odd-even fill leaves a band w wide.
    // The inner radius is kept at least 0.5 so that it never turns negative.
    auto ring = [&](const QRectF& o, qreal ro, qreal w) {
        QPainterPath path = roundedRect(o, ro);
        path.addPath(roundedRect(o.adjusted(w, w, -w, -w), std::max<qreal>(ro - w, 0.5)));
        path.setFillRule(Qt::OddEvenFill);
        return path;
    };
    // Thin frames get a single band. A sunken frame reverses the gradient, so its light side is at
    // the bottom.
    if (width <= 2.0) {
        p.setBrush(raised ? goldGradient(top, bottom, dim) : goldGradient(bottom, top, dim));
        p.drawPath(ring(outer, radius, width));
    } else {
        // Outer half lit from above, inner half from below: a rounded bead of metal.
        const qreal half = width * 0.55;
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
    // On a raised frame the outer edge glints at the top, with an alpha of 200 fading toward 0 as
    // dim reaches 1. A sunken frame instead glints faintly at the top and more strongly at the
    // bottom.
    glint.setColorAt(0.0, withAlpha(Qt::white, raised ? int(200 * (1 - dim)) : 40));
    glint.setColorAt(0.5, withAlpha(Qt::white, 0));
    glint.setColorAt(1.0, withAlpha(Qt::white, raised ? 0 : int(120 * (1 - dim))));
    p.setPen(QPen(QBrush(glint), 0.6));
    p.drawPath(roundedRect(outer.adjusted(0.4, 0.4, -0.4, -0.4), radius));
    p.setPen(QPen(withAlpha(darker(pal::goldDeep, 0.4), 200), 0.7));
    // The seam follows the inner edge of the whole frame width, pushed 0.3 outward so that it
    // overlaps the metal instead of the hole.
    const QRectF in = outer.adjusted(width, width, -width, -width);
    p.drawPath(roundedRect(in.adjusted(-0.3, -0.3, 0.3, 0.3), std::max<qreal>(radius - width, 0.5)));
    p.restore();
}

QLinearGradient enamelGradient(qreal y0, qreal y1, const QColor& light, const QColor& mid,
                               const QColor& deep) {
    // A vertical gradient whose mid colour sits slightly above the middle, at 0.45, so that the
    // deep colour takes the lower part.
    QLinearGradient g(0, y0, 0, y1);
    g.setColorAt(0.0, light);
    g.setColorAt(0.45, mid);
    g.setColorAt(1.0, deep);
    return g;
}

// ---------------------------------------------------------------------------------------------
// Light and shade.

namespace {

// One box-blur pass along rows (step 1) or columns (step = width) of a float plane.
void boxPass(std::vector<float>& v, int w, int h, int r, bool rows) {
    const int lines = rows ? h : w;
    const int len = rows ? w : h;
    const int step = rows ? 1 : w;
    // Each line is copied first, so the running sum reads unblurred values while the results
    // overwrite the plane in place.
    std::vector<float> line(len);
    const float norm = 1.0f / float(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        float* base = v.data() + (rows ? l * w : l);
        for (int i = 0; i < len; ++i) line[i] = base[i * step];
        float sum = 0;
        // Samples beyond the ends count as zero but the divisor stays at 2r + 1, so edges fade
        // out. With r = 1, the line [0, 3, 0] becomes [1, 1, 1].
        for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < len) ? line[i] : 0.0f;
        // A sliding window: after writing position i, the sample entering at i + r + 1 is added
        // and the one leaving at i - r is subtracted, so each line costs O(len) whatever r is.
        for (int i = 0; i < len; ++i) {
            base[i * step] = sum * norm;
            const int add = i + r + 1, sub = i - r;
            if (add < len) sum += line[add];
            if (sub >= 0) sum -= line[sub];
        }
    }
}

QPainterPath outlineOf(const QPainterPath& shape, qreal width) {
    QPainterPathStroker s;
    s.setWidth(width);
    s.setJoinStyle(Qt::RoundJoin);
    s.setCapStyle(Qt::RoundCap);
    // Round joins and caps keep the widened outline free of spikes at corners.
    return s.createStroke(shape);
}

// `layers` rings of `colour` round `shape`, the widest reaching `reach` out.
void rings(QPainter& p, const QPainterPath& shape, const QColor& colour, qreal reach, int layers) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Rings are drawn widest first, each as a stroke of width 2 * reach * i / layers united with
    // the shape, so it reaches reach * i / layers outward. Translucent layers pile up near the
    // shape. With reach 6 and 3 layers the rings reach 6, 4 and 2.
    for (int i = layers; i >= 1; --i) p.drawPath(outlineOf(shape, 2 * reach * i / layers).united(shape));
    p.restore();
}

}  // namespace

void glow(QPainter& p, const QPainterPath& shape, const QColor& colour, qreal radius,
          qreal strokeWidth) {
    // The mask is rasterised at device resolution, so a 2x painter gets a blur with twice as many
    // pixels.
    const qreal s = deviceScale(p);
    // The margin covers half the stroke, a blur spread of 2.2 times the radius and one spare
    // pixel, so the blurred tail is not cut off at the image edge.
    const qreal pad = strokeWidth / 2 + radius * 2.2 + 1;
    const QRectF b = shape.boundingRect().adjusted(-pad, -pad, pad, pad);
    // The origin is snapped down to the device pixel grid, so that each mask pixel lands on
    // exactly one device pixel when drawn back.
    const qreal x0 = std::floor(b.left() * s) / s, y0 = std::floor(b.top() * s) / s;
    const int w = int(std::ceil((b.right() - x0) * s)), h = int(std::ceil((b.bottom() - y0) * s));
    if (w <= 0 || h <= 0) return;

    QImage mask(w, h, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter mp(&mask);
        mp.setRenderHint(QPainter::Antialiasing);
        mp.scale(s, s);
        mp.translate(-x0, -y0);
        // A positive stroke width makes the outline glow. Otherwise the filled area is used.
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
            // The blurred coverage is multiplied by the colour's own alpha and then applied to
            // every channel, which gives the premultiplied form the image format expects.
            const float k = std::clamp(a[size_t(y) * w + x] * ca, 0.0f, 1.0f);
            row[x] = qRgba(qRound(colour.red() * k), qRound(colour.green() * k),
                           qRound(colour.blue() * k), qRound(255 * k));
        }
    }
    // The target rectangle is given in logical units (w / s), so the device-sized image maps back
    // one to one.
    p.drawImage(QRectF(x0, y0, w / s, h / s), out);
}

void halo(QPainter& p, const QPainterPath& shape, const QColor& colour, qreal radius, int alpha) {
    constexpr int kLayers = 6;
    // The alpha is shared among six layers that overlap nearest the shape. For example, alpha 120
    // draws each ring at 20, giving up to 120 at the shape's edge.
    rings(p, shape, withAlpha(colour, alpha / kLayers), radius, kLayers);
}

void softShadow(QPainter& p, const QPainterPath& shape, QPointF offset, qreal blur, int alpha) {
    constexpr int kLayers = 5;
    // The alpha is divided by six although five rings are drawn, so the darkest part stays below
    // the requested alpha. For example, alpha 90 gives 15 per ring and 75 at most.
    rings(p, shape.translated(offset), withAlpha(Qt::black, alpha / (kLayers + 1)), blur, kLayers);
}

void innerShadow(QPainter& p, const QPainterPath& shape, qreal depth, int alpha) {
    p.save();
    // Clipping to the shape keeps the glow inside it.
    p.setClipPath(shape, Qt::IntersectClip);
    QPainterPath outside;
    outside.addRect(shape.boundingRect().adjusted(-3 * depth, -3 * depth, 3 * depth, 3 * depth));
    // The hole is the shape shifted down by 0.45 depth. The blurred dark surround therefore shows
    // most along the top inner edge, as if lit from above.
    outside.addPath(shape.translated(0, depth * 0.45));
    outside.setFillRule(Qt::OddEvenFill);
    glow(p, outside, QColor(0, 0, 0, alpha), depth);
    p.restore();
}

void neonStroke(QPainter& p, const QPainterPath& path, const QColor& colour, qreal width) {
    p.save();
    p.setBrush(Qt::NoBrush);
    const struct {
        qreal w;
        int a;
    } layers[] = {{5.0, 22}, {3.4, 36}, {2.2, 70}};
    // Three wide, faint passes (5, 3.4 and 2.2 times the width) build the glow before the solid
    // core and a near-white centre line drawn half as wide.
    for (const auto& l : layers) {
        p.setPen(QPen(withAlpha(colour, l.a), width * l.w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(mix(colour, pal::white, 0.75), width * 0.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.restore();
}

void bulb(QPainter& p, QPointF c, qreal r, const QColor& colour, qreal level) {
    p.save();
    p.setPen(Qt::NoPen);
    // A level above 0.05 counts as lit. It adds a radial spill of light 2.6 times the bulb's
    // radius.
    if (level > 0.05) {
        QRadialGradient light(c, r * 2.6);
        light.setColorAt(0.0, withAlpha(colour, qRound(150 * level)));
        light.setColorAt(1.0, withAlpha(colour, 0));
        p.setBrush(light);
        p.drawEllipse(c, r * 2.6, r * 2.6);
    }
    // The highlight centre is moved up and to the left, so the bulb reads as lit from above left.
    QRadialGradient body(c - QPointF(r * 0.3, r * 0.35), r * 1.3);
    if (level > 0.05) {
        body.setColorAt(0.0, QColor(pal::white));
        body.setColorAt(0.45, mix(colour, pal::white, 0.55 * level));
        body.setColorAt(1.0, darker(colour, 0.35 - 0.2 * level));
    } else {
        body.setColorAt(0.0, mix(colour, pal::white, 0.15));
        body.setColorAt(0.5, darker(colour, 0.55));
        body.setColorAt(1.0, darker(colour, 0.75));
    }
    p.setBrush(body);
    p.drawEllipse(c, r, r);
    p.restore();
}

void sparkle(QPainter& p, QPointF c, qreal r, int alpha) {
    p.save();
    p.setPen(Qt::NoPen);
    QRadialGradient light(c, r);
    // The soft disc uses half the alpha, and the star over it uses the full alpha.
    light.setColorAt(0.0, withAlpha(pal::white, alpha / 2));
    light.setColorAt(1.0, withAlpha(pal::white, 0));
    p.setBrush(light);
    p.drawEllipse(c, r, r);
    p.setBrush(withAlpha(pal::white, alpha));
    // The star has four points with an inner radius of 0.16 r. The -90 turn puts one point
    // straight up.
    p.drawPath(starPath(c, r, r * 0.16, 4, -90));
    p.restore();
}

void twinkle(QPainter& p, QPointF c, qreal s, const QColor& colour) {
    QPainterPath star;
    // The quadratic control points sit 0.18 s from the centre, pinching the four arms into thin
    // rays that reach s.
    const qreal w = s * 0.18;
    star.moveTo(c.x(), c.y() - s);
    star.quadTo(c.x() + w, c.y() - w, c.x() + s, c.y());
    star.quadTo(c.x() + w, c.y() + w, c.x(), c.y() + s);
    star.quadTo(c.x() - w, c.y() + w, c.x() - s, c.y());
    star.quadTo(c.x() - w, c.y() - w, c.x(), c.y() - s);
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
// Lettering.

namespace {

// Outlines are taken at this size without hinting and then scaled, so that text measures and draws
// alike at any pixel size.
constexpr qreal kMaster = 200.0;  // outlines are taken at this pixel size, then scaled

QFont masterFont(const Type& type) {
    QFont f(type.family);
    f.setPixelSize(int(kMaster));
    f.setBold(type.bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    // Spacing is given in target pixels and converted to the master size. For example, spacing 1
    // at px 20 becomes 10 at 200.
    if (type.spacing != 0.0) f.setLetterSpacing(QFont::AbsoluteSpacing, type.spacing * kMaster / type.px);
    return f;
}

// The embedded family that stands in for one the game names.
QString embedded(std::string_view gameFamily) {
    // Looks up the embedded family for a family the game names, falling back to the named family
    // when none is listed.
    for (const FontSubstitute& f : kFontSubstitutes)
        if (f.family == gameFamily) return QString::fromLatin1(f.substitute.data(), qsizetype(f.substitute.size()));
    return QString::fromLatin1(gameFamily.data(), qsizetype(gameFamily.size()));
}

}  // namespace

Type comic(qreal px, bool bold) { return Type{embedded("Comic Sans MS"), px, bold, 0.0}; }
Type sans(qreal px, bool bold) { return Type{embedded("MS Sans Serif"), px, bold, 0.0}; }
Type serif(qreal px, bool bold) { return Type{embedded("Times New Roman"), px, bold, 0.0}; }

qreal advance(const QString& text, const Type& type) {
    // Measured at the master size and scaled linearly, so the advance is proportional to type.px.
    return QFontMetricsF(masterFont(type)).horizontalAdvance(text) * type.px / kMaster;
}

qreal capHeight(const Type& type) {
    return QFontMetricsF(masterFont(type)).capHeight() * type.px / kMaster;
}

QPainterPath textPath(const QString& text, const Type& type, QPointF origin) {
    QPainterPath raw;
    // addText places the baseline at y = 0, so origin is the start of the baseline.
    raw.addText(0, 0, masterFont(type), text);
    QTransform t;
    t.translate(origin.x(), origin.y());
    t.scale(type.px / kMaster, type.px / kMaster);
    return t.map(raw);
}

QPainterPath inkCentredText(const QString& text, const Type& type, QPointF centre) {
    const QPainterPath path = textPath(text, type, QPointF(0, 0));
    // Centres the bounding box of the ink, not the font metrics, so glyphs without descenders
    // still look centred.
    return path.translated(centre - path.boundingRect().center());
}

QPainterPath centredText(const QString& text, const Type& type, const QRectF& box) {
    QPainterPath path = textPath(text, type, QPointF(0, 0));
    const QRectF ink = path.boundingRect();
    // The vertical placement comes from the cap height rather than the ink, so different strings
    // in the same box share a baseline. For example, a centre at 50 with cap height 14 puts the
    // baseline at 57.
    const qreal baseline = box.center().y() + capHeight(type) / 2;
    return path.translated(box.center().x() - ink.center().x(), baseline);
}

QPainterPath leftText(const QString& text, const Type& type, const QRectF& box) {
    QPainterPath path = textPath(text, type, QPointF(0, 0));
    const QRectF ink = path.boundingRect();
    const qreal baseline = box.center().y() + capHeight(type) / 2;
    // The ink's left edge is moved to the box's left side. A glyph's side bearing is therefore not
    // added to it.
    return path.translated(box.left() - ink.left(), baseline);
}

QPainterPath fittedText(const QString& text, const Type& type, const QRectF& box, bool stretch) {
    const QPainterPath path = textPath(text, type, QPointF(0, 0));
    const QRectF ink = path.boundingRect();
    qreal sx = box.width() / ink.width();
    qreal sy = box.height() / ink.height();
    // Without stretching, both axes take the smaller factor, so the ink keeps its proportions and
    // fits inside the box.
    if (!stretch) sx = sy = qMin(sx, sy);
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(sx, sy);
    t.translate(-ink.center().x(), -ink.center().y());
    return t.map(path);
}

Type fitted(Type type, const QString& text, qreal width, qreal minPx) {
    const qreal w = advance(text, type);
    // Because the advance is linear in px, the reduced size fits the width exactly unless minPx is
    // reached. For example, px 30 with an advance of 120 in width 100 becomes 25.
    if (w > width) type.px = std::max(minPx, type.px * width / w);
    return type;
}

void letter(QPainter& p, const QPainterPath& text, const LetterStyle& style) {
    p.save();
    p.setBrush(Qt::NoBrush);
    // The shadow is drawn first, thickened by the outline's width, so it sits under the outline as
    // well as under the fill.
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
    // The fill goes last and covers the inner half of the outline stroke.
    p.fillPath(text, style.fill);
    p.restore();
}

// ---------------------------------------------------------------------------------------------
// Pictures.

qreal deviceScale(const QPainter& p) {
    const QTransform t = p.worldTransform();
    // The length of the transformed x unit vector: 2 for scale(2, 2), and still correct under
    // rotation.
    return std::hypot(t.m11(), t.m12());
}

QImage renderPicture(int w, int h, int scale, const std::function<void(QPainter&)>& paint) {
    QImage image(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                     QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);
    paint(p);
    // Painting is ended before the image is returned, so that every stroke has been written into
    // it.
    p.end();
    return image;
}

void blitExact(QPainter& p, QPointF at, const QImage& image) {
    // The point is mapped to device coordinates and the transform reset, so the image is drawn one
    // to one at whole-pixel positions. Source mode replaces the destination pixels, alpha
    // included, instead of blending.
    const QPointF d = p.worldTransform().map(at);
    p.save();
    p.resetTransform();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(qRound(d.x()), qRound(d.y())), image);
    p.restore();
}

}  // namespace kivra::art
