// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing kit of every picture of the game, the reel symbols as much as the window chrome: the
// "casino night" look (dark velvet and felt, gold trim, neon) in one place, so that every picture
// agrees with the others. Everything is drawn in logical pixels on a painter that may be scaled
// (1x or 2x), so nothing here may assume one device pixel per unit.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <functional>

#include "core/layout.h"

namespace kivra::art {

// ---------------------------------------------------------------------------------------------
// Places. The window is laid out in twips (core/layout.h); the pictures are painted in logical
// pixels, 15 twips to the pixel.

inline constexpr int kTwipsPerPixel = 15;
constexpr qreal pixels(int twips) { return twips / qreal(kTwipsPerPixel); }
// The whole pixels a picture of that extent has (a picture never reaches past its place).
constexpr int wholePixels(int twips) { return twips / kTwipsPerPixel; }
inline QRectF pixels(const layout::Place& place) {
    return QRectF(pixels(place.left), pixels(place.top), pixels(place.width), pixels(place.height));
}

// ---------------------------------------------------------------------------------------------
// The palette. Whites stop short of #FFFFFF in pictures the game lays over others: it keys pure
// white out when it composites.
namespace pal {
// Velvet of the reel cells.
inline constexpr QRgb velvetCentre = qRgb(0x3c, 0x25, 0x5c);
inline constexpr QRgb velvetMid = qRgb(0x26, 0x17, 0x3d);
inline constexpr QRgb velvetEdge = qRgb(0x15, 0x0c, 0x24);
inline constexpr QRgb cellSeam = qRgb(0x08, 0x04, 0x0e);
// Night-club carpet of the window, and the dark glass of its meters.
inline constexpr QRgb feltTop = qRgb(0x1b, 0x10, 0x36);
inline constexpr QRgb feltBottom = qRgb(0x0a, 0x07, 0x1a);
inline constexpr QRgb feltLine = qRgb(0x3a, 0x22, 0x66);
inline constexpr QRgb glassTop = qRgb(0x10, 0x14, 0x26);
inline constexpr QRgb glassBottom = qRgb(0x03, 0x04, 0x0a);
inline constexpr QRgb ink = qRgb(0x12, 0x08, 0x10);  // outlines
// Gold, from its highlight to its deepest shade.
inline constexpr QRgb goldLight = qRgb(0xff, 0xe9, 0x9a);
inline constexpr QRgb goldBright = qRgb(0xf2, 0xd0, 0x60);
inline constexpr QRgb gold = qRgb(0xd4, 0xaf, 0x37);
inline constexpr QRgb goldDark = qRgb(0x7a, 0x56, 0x10);  // rims of gold shapes
inline constexpr QRgb goldDeep = qRgb(0x45, 0x30, 0x06);
inline constexpr QRgb ivory = qRgb(0xff, 0xf8, 0xe6);
inline constexpr QRgb ivoryShade = qRgb(0xe4, 0xd8, 0xbc);
inline constexpr QRgb white = qRgb(0xff, 0xff, 0xf4);  // the brightest colour a symbol is painted in
inline constexpr QRgb red = qRgb(0xd6, 0x17, 0x2e);
inline constexpr QRgb redDeep = qRgb(0x6e, 0x06, 0x14);
inline constexpr QRgb lampYellow = qRgb(0xff, 0xd8, 0x5a);
// Neon.
inline constexpr QRgb cyan = qRgb(0x2e, 0xe8, 0xff);
inline constexpr QRgb magenta = qRgb(0xff, 0x2b, 0xd6);
inline constexpr QRgb hotPink = qRgb(0xff, 0x3f, 0x8e);
}  // namespace pal

// ---------------------------------------------------------------------------------------------
// Colour.

QColor mix(const QColor& a, const QColor& b, qreal t);  // t = 0 gives a, 1 gives b
QColor withAlpha(QColor c, int alpha);
QColor lighter(const QColor& c, qreal t);  // towards pure white
QColor darker(const QColor& c, qreal t);   // towards black
QColor desaturate(const QColor& c, qreal t);
qreal luminance(const QColor& c);  // 0..255, perceptual weights

// ---------------------------------------------------------------------------------------------
// Shapes.

QPainterPath roundedRect(const QRectF& r, qreal radius);
QPainterPath starPath(QPointF c, qreal outer, qreal inner, int points, qreal turnDegrees = -90);

// The card suits, numbered as the game numbers them.
enum class Suit { Hearts = 1, Clubs = 2, Diamonds = 3, Spades = 4 };
bool isRed(Suit s);
// The shape of a suit sign, `size` high, centred on `c`.
QPainterPath suitPath(Suit s, QPointF c, qreal size);

// ---------------------------------------------------------------------------------------------
// Gold and enamel.

// Polished gold running from `from` to `to`: a bright crest near the start, a dark band past the
// middle, a second reflection and a deep shade at the end. `dim` 0..1 drains and darkens it (the
// rims of disabled buttons).
QLinearGradient goldGradient(QPointF from, QPointF to, qreal dim = 0.0);
// The same, running top to bottom between y0 and y1.
QLinearGradient goldGradient(qreal y0, qreal y1);

// A bevelled gold frame: `outer` is the outside edge, `width` how far it reaches inwards.
// Raised frames catch the light at the top; sunk frames (pressed buttons) at the bottom.
void goldFrame(QPainter& p, const QRectF& outer, qreal radius, qreal width, bool raised = true,
               qreal dim = 0.0);

// A colour shaded light at the top to deep at the bottom, for lettering, enamel and ribbons.
QLinearGradient enamelGradient(qreal y0, qreal y1, const QColor& light, const QColor& mid,
                               const QColor& deep);

// ---------------------------------------------------------------------------------------------
// Light and shade.

// A soft glow of `colour` around the shape: the path is filled (or stroked with `strokeWidth`),
// blurred by about `radius` logical pixels and laid over what is there. Rendered at the painter's
// own resolution, so it is as smooth at 2x as at 1x.
void glow(QPainter& p, const QPainterPath& shape, const QColor& colour, qreal radius,
          qreal strokeWidth = 0.0);
// A halo of light in rings around `shape`, reaching `radius` out, `alpha` strong at the shape:
// the lit lettering and neon of the symbols.
void halo(QPainter& p, const QPainterPath& shape, const QColor& colour, qreal radius, int alpha);
// A soft shadow of `shape` moved by `offset`.
void softShadow(QPainter& p, const QPainterPath& shape, QPointF offset, qreal blur, int alpha);
// A shadow inside the edge of `shape` (a recessed look), darkest along the top.
void innerShadow(QPainter& p, const QPainterPath& shape, qreal depth, int alpha);
// A neon tube: glow in `colour` around a bright core.
void neonStroke(QPainter& p, const QPainterPath& path, const QColor& colour, qreal width);
// A marquee bulb; `level` 0 is off, 1 is fully lit.
void bulb(QPainter& p, QPointF c, qreal r, const QColor& colour, qreal level);
// A small four-pointed sparkle: thin rays in a soft halo.
void sparkle(QPainter& p, QPointF c, qreal r, int alpha = 230);
// A four-pointed star of light with curved sides, glowing in `colour`, with a white heart.
void twinkle(QPainter& p, QPointF c, qreal size, const QColor& colour);

// ---------------------------------------------------------------------------------------------
// Lettering. Text is always turned into outlines, drawn from a large master size and scaled, so
// sizes can be fractional and the letters come out identical in shape at 1x and 2x.

struct Type {
    QString family;
    qreal px = 12.0;       // em size in logical pixels
    bool bold = true;
    qreal spacing = 0.0;   // extra logical pixels after each letter
};

// The game's three families (Comic Sans MS for the buttons, MS Sans Serif, Times New Roman), in
// the embedded look-alikes that stand in for them (core/fonts.h).
Type comic(qreal px, bool bold = true);
Type sans(qreal px, bool bold = true);
Type serif(qreal px, bool bold = true);

qreal advance(const QString& text, const Type& type);
qreal capHeight(const Type& type);

// Outline of `text` with its baseline starting at `origin`.
QPainterPath textPath(const QString& text, const Type& type, QPointF origin);
// Outline of `text` centred on `centre` by its ink (not its advance).
QPainterPath inkCentredText(const QString& text, const Type& type, QPointF centre);
// Outline of `text` centred in `box`: horizontally on its ink, vertically on its capitals (so words
// with descenders sit at the same height as words without).
QPainterPath centredText(const QString& text, const Type& type, const QRectF& box);
// Outline of `text` starting at the left of `box`, capitals centred vertically.
QPainterPath leftText(const QString& text, const Type& type, const QRectF& box);
// Outline of `text` scaled to fill `box` (keeping its proportions unless `stretch`).
QPainterPath fittedText(const QString& text, const Type& type, const QRectF& box, bool stretch = false);

// The type shrunk (never grown) until `text` is at most `width` wide, but not below `minPx`.
Type fitted(Type type, const QString& text, qreal width, qreal minPx);

struct LetterStyle {
    QBrush fill;
    QColor outline = Qt::transparent;
    qreal outlineWidth = 0.0;
    QColor shadow = Qt::transparent;
    QPointF shadowOffset{0.0, 1.0};
};

// Paints lettering: drop shadow, outline stroke, fill.
void letter(QPainter& p, const QPainterPath& text, const LetterStyle& style);

// ---------------------------------------------------------------------------------------------
// Pictures.

// The device pixels per logical pixel of the painter (1 or 2 in the game's pictures).
qreal deviceScale(const QPainter& p);
// Paints a w x h picture at `scale`, transparent where nothing is painted: the way every picture
// of the game is made.
QImage renderPicture(int w, int h, int scale, const std::function<void(QPainter&)>& paint);
// Copies `image` (already at the painter's scale) unchanged to logical point `at`.
void blitExact(QPainter& p, QPointF at, const QImage& image);

// Deterministic pseudo-random numbers for scattered details (the pictures must come out the same
// on every build).
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : state_(seed) {}
    std::uint32_t bits() {  // 24 random bits
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    qreal unit() { return bits() / 16777216.0; }  // 0 <= x < 1

private:
    std::uint32_t state_;
};

}  // namespace kivra::art
