// The drawing kit shared by every piece of window chrome: the casino-night palette, metallic gold,
// soft glows, glossy faces and lettering. Everything is drawn in logical pixels on a painter that
// may be scaled (1x or 2x), so nothing here may assume one device pixel per unit.
#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <cstdint>

namespace kivra::art::ui {

// ---------------------------------------------------------------------------------------------
// Palette: dark felt, gold trim, neon accents.
namespace pal {
inline const QColor feltTop{0x1B, 0x10, 0x36};
inline const QColor feltBottom{0x0A, 0x07, 0x1A};
inline const QColor feltLine{0x3A, 0x22, 0x66};
inline const QColor glassTop{0x10, 0x14, 0x26};
inline const QColor glassBottom{0x03, 0x04, 0x0A};
inline const QColor gold{0xD4, 0xAF, 0x37};
inline const QColor goldLight{0xFB, 0xEB, 0xA6};
inline const QColor goldBright{0xF2, 0xD0, 0x60};
inline const QColor goldDark{0x8A, 0x65, 0x12};
inline const QColor goldDeep{0x45, 0x30, 0x06};
inline const QColor neonCyan{0x35, 0xF2, 0xFF};
inline const QColor neonMagenta{0xFF, 0x2E, 0xD8};
inline const QColor hotPink{0xFF, 0x4F, 0xA6};
}  // namespace pal

// Colour helpers.
QColor mix(const QColor& a, const QColor& b, qreal t);  // t = 0 gives a, 1 gives b
QColor withAlpha(QColor c, int alpha);
QColor lighter(const QColor& c, qreal t);  // towards white
QColor darker(const QColor& c, qreal t);   // towards black
QColor desaturate(const QColor& c, qreal t);
qreal luminance(const QColor& c);  // 0..255, perceptual weights
QColor fromRgb(std::uint32_t rgb);

// A rounded rectangle as a path.
QPainterPath roundedRect(const QRectF& r, qreal radius);

// ---------------------------------------------------------------------------------------------
// Gold.

// Polished gold running from `from` to `to`: bright crest near the start, deep shade at the end.
QLinearGradient goldGradient(QPointF from, QPointF to, qreal dim = 0.0);

// A bevelled gold frame: `outer` is the outside edge, `width` how far it reaches inwards.
// Raised frames catch the light at the top; sunk frames (pressed buttons) at the bottom.
void goldFrame(QPainter& p, const QRectF& outer, qreal radius, qreal width, bool raised = true,
               qreal dim = 0.0);

// A card suit, `size` high, centred on `centre`: 0 spades, 1 hearts, 2 diamonds, 3 clubs.
QPainterPath suit(int which, QPointF centre, qreal size);

// A small four-pointed sparkle.
void sparkle(QPainter& p, QPointF centre, qreal size, const QColor& colour);

// ---------------------------------------------------------------------------------------------
// Light.

// A soft glow of `colour` around the shape: the path is filled (or stroked with `strokeWidth`),
// blurred by about `radius` logical pixels and laid over what is there. Rendered at the painter's
// own resolution, so it is as smooth at 2x as at 1x.
void glow(QPainter& p, const QPainterPath& shape, const QColor& colour, qreal radius,
          qreal strokeWidth = 0.0);

// A shadow inside the edge of `shape` (a recessed look), darkest along the top.
void innerShadow(QPainter& p, const QPainterPath& shape, qreal depth, int alpha);

// ---------------------------------------------------------------------------------------------
// Lettering. Text is always turned into outlines, drawn from a large master size and scaled, so
// sizes can be fractional and the letters come out identical in shape at 1x and 2x.

struct Type {
    QString family;
    qreal px = 12.0;       // em size in logical pixels
    bool bold = true;
    qreal spacing = 0.0;   // extra logical pixels after each letter
};

// The game's button font (Comic Sans MS, realised as Comic Neue), and the plain sans and serif.
Type comic(qreal px, bool bold = true);
Type sans(qreal px, bool bold = true);
Type serif(qreal px, bool bold = true);

qreal advance(const QString& text, const Type& type);
qreal capHeight(const Type& type);

// Outline of `text` with its baseline starting at `origin`.
QPainterPath textPath(const QString& text, const Type& type, QPointF origin);

// Outline of `text` centred in `box`: horizontally on its ink, vertically on its capitals (so words
// with descenders sit at the same height as words without).
QPainterPath centredText(const QString& text, const Type& type, const QRectF& box);

// Outline of `text` starting at the left of `box`, capitals centred vertically.
QPainterPath leftText(const QString& text, const Type& type, const QRectF& box);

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

// Deterministic pseudo-random numbers for patterns (the pictures must come out the same on every
// build).
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : state_(seed) {}
    qreal next() {  // 0 <= x < 1
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / 16777216.0;
    }

private:
    std::uint32_t state_;
};

}  // namespace kivra::art::ui
