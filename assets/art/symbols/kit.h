// The shared palette and drawing helpers of the symbol and feature pictures: the "casino night"
// look (dark velvet, gold trim, neon) in one place so that every picture agrees with the others.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <cstdint>
#include <functional>

namespace kivra::art::sym {

// One reel cell, in logical pixels.
inline constexpr int kCell = 125;

// The palette. Whites stop short of #FFFFFF: the game keys pure white out when it composites.
namespace pal {
inline constexpr QRgb velvetCentre = qRgb(0x3c, 0x25, 0x5c);
inline constexpr QRgb velvetMid = qRgb(0x26, 0x17, 0x3d);
inline constexpr QRgb velvetEdge = qRgb(0x15, 0x0c, 0x24);
inline constexpr QRgb cellSeam = qRgb(0x08, 0x04, 0x0e);
inline constexpr QRgb ink = qRgb(0x12, 0x08, 0x10);  // outlines
inline constexpr QRgb gold = qRgb(0xd4, 0xaf, 0x37);
inline constexpr QRgb goldLight = qRgb(0xff, 0xe9, 0x9a);
inline constexpr QRgb goldDeep = qRgb(0x7a, 0x56, 0x10);
inline constexpr QRgb ivory = qRgb(0xff, 0xf8, 0xe6);
inline constexpr QRgb ivoryShade = qRgb(0xe4, 0xd8, 0xbc);
inline constexpr QRgb white = qRgb(0xff, 0xff, 0xf4);  // the brightest colour we ever paint
inline constexpr QRgb red = qRgb(0xd6, 0x17, 0x2e);
inline constexpr QRgb redDeep = qRgb(0x6e, 0x06, 0x14);
inline constexpr QRgb cyan = qRgb(0x2e, 0xe8, 0xff);
inline constexpr QRgb magenta = qRgb(0xff, 0x2b, 0xd6);
inline constexpr QRgb hotPink = qRgb(0xff, 0x3f, 0x8e);
inline constexpr QRgb lampYellow = qRgb(0xff, 0xd8, 0x5a);
inline constexpr QRgb felt = qRgb(0x1b, 0x10, 0x2c);
}  // namespace pal

QColor rgba(QRgb c, int alpha = 255);
QColor mix(QRgb a, QRgb b, qreal t);  // a at t = 0, b at t = 1

// Font of the embedded families ("Liberation Sans", "Liberation Serif", "Comic Neue").
QFont font(const QString& family, qreal pixelSize, bool bold = true);

// Text as an outline, centred on `centre` (by its ink, not its advance).
QPainterPath textPath(const QString& text, const QFont& f, QPointF centre);
// Text as an outline, scaled to fill `box` (keeping its proportions unless `stretch`).
QPainterPath fittedText(const QString& text, const QFont& f, const QRectF& box, bool stretch = false);

// Polished gold running top to bottom between y0 and y1.
QLinearGradient goldGradient(qreal y0, qreal y1);
// A colour shaded light at the top to deep at the bottom, for lettering and enamel.
QLinearGradient enamelGradient(qreal y0, qreal y1, QRgb light, QRgb mid, QRgb deep);

// The background every reel cell shares: dark velvet with a soft plum glow in the middle and a
// thin dark seam at the top and bottom edge, so that cells stack on a strip.
void paintCellBackground(QPainter& p);

// A soft shadow of `shape` moved by `offset`.
void softShadow(QPainter& p, const QPainterPath& shape, QPointF offset, qreal blur, int alpha);
// A neon tube: glow in `colour` around a bright core.
void neonStroke(QPainter& p, const QPainterPath& path, QRgb colour, qreal width);
// A halo of light around `shape` (for lit lettering).
void glow(QPainter& p, const QPainterPath& shape, QRgb colour, qreal radius, int alpha);
// Fill `shape` with gold and give it a dark rim.
void goldFill(QPainter& p, const QPainterPath& shape, qreal y0, qreal y1, qreal rim = 1.0);

// A marquee bulb; `level` 0 is off, 1 is fully lit.
void bulb(QPainter& p, QPointF c, qreal r, QRgb colour, qreal level);
// A small four-pointed sparkle.
void sparkle(QPainter& p, QPointF c, qreal r, int alpha = 230);

QPainterPath starPath(QPointF c, qreal outer, qreal inner, int points, qreal turnDegrees = -90);

// The device pixels per logical pixel of the painter (1 or 2 in the game's pictures).
int deviceScale(const QPainter& p);

// Paints a w x h picture at `scale` exactly as the picture writer does.
QImage renderPicture(int w, int h, int scale, const std::function<void(QPainter&)>& paint);
// Copies `image` (already at the painter's scale) unchanged to logical point `at`.
void blitExact(QPainter& p, QPointF at, const QImage& image);

// A small deterministic generator for scattered details (sparkles, lit windows).
class Dots {
public:
    explicit Dots(std::uint32_t seed) : s_(seed) {}
    std::uint32_t next() {
        s_ = s_ * 1664525u + 1013904223u;
        return s_ >> 8;
    }
    qreal unit() { return (next() & 0xffff) / 65536.0; }

private:
    std::uint32_t s_;
};

}  // namespace kivra::art::sym
