// SPDX-License-Identifier: GPL-3.0-or-later
// The WILD: a slot-machine cabinet with WILD in lights on its topper, three little reels and a
// lever, and its animation (chasing bulbs, rolling reels, the sign flashing). Also the free-spin
// multiplier badges drawn over it.
#include <cmath>

#include "kit.h"
#include "pictures.h"

namespace kivra::art::sym {

namespace {

// --- The little reels -------------------------------------------------------------------------

constexpr qreal kMiniStep = 17;  // one mini symbol on a little reel
constexpr int kMiniKinds = 4;

void miniSymbol(QPainter& p, int kind, QPointF c) {
    switch (kind) {
        case 0: {  // gold star
            p.setPen(QPen(QColor(0x7a, 0x4a, 0x06), 0.7));
            p.setBrush(goldGradient(c.y() - 7, c.y() + 7));
            p.drawPath(starPath(c, 7.2, 3.1, 5));
            break;
        }
        case 1: {  // cherries
            p.setPen(QPen(QColor(0x1a, 0x7a, 0x20), 1.1));
            p.setBrush(Qt::NoBrush);
            QPainterPath stems;
            stems.moveTo(c + QPointF(-3, 2));
            stems.quadTo(c + QPointF(-1, -4), c + QPointF(2, -6));
            stems.moveTo(c + QPointF(3.5, 3));
            stems.quadTo(c + QPointF(3, -3), c + QPointF(2, -6));
            p.drawPath(stems);
            for (QPointF o : {QPointF(-3, 3), QPointF(3.5, 4)}) {
                QRadialGradient g(c + o + QPointF(-1, -1), 3.4);
                g.setColorAt(0, QColor(0xff, 0x8a, 0x8a));
                g.setColorAt(1, QColor(0xa0, 0x06, 0x14));
                p.setPen(QPen(QColor(0x4a, 0x02, 0x08), 0.5));
                p.setBrush(g);
                p.drawEllipse(c + o, 3.1, 3.1);
            }
            break;
        }
        case 2: {  // BAR
            QRectF r(c.x() - 7.5, c.y() - 4, 15, 8);
            p.setPen(QPen(QColor(pal::gold), 0.7));
            p.setBrush(QColor(0x18, 0x10, 0x20));
            p.drawRoundedRect(r, 1.5, 1.5);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(pal::ivory));
            p.drawPath(fittedText("BAR", sans(8), r.adjusted(1.6, 1.8, -1.6, -1.8), true));
            break;
        }
        default: {  // cyan gem
            QPainterPath gem;
            gem.moveTo(c + QPointF(-5.5, -2));
            gem.lineTo(c + QPointF(-3, -5));
            gem.lineTo(c + QPointF(3, -5));
            gem.lineTo(c + QPointF(5.5, -2));
            gem.lineTo(c + QPointF(0, 5.5));
            gem.closeSubpath();
            QLinearGradient g(c + QPointF(-5, -5), c + QPointF(5, 5));
            g.setColorAt(0, QColor(0xc8, 0xfc, 0xff));
            g.setColorAt(1, QColor(0x08, 0x7a, 0xb0));
            p.setPen(QPen(QColor(0x04, 0x3a, 0x5a), 0.6));
            p.setBrush(g);
            p.drawPath(gem);
            p.setPen(QPen(withAlpha(pal::white, 180), 0.5));
            p.drawLine(c + QPointF(-5.5, -2), c + QPointF(5.5, -2));
            break;
        }
    }
}

// One little reel: `roll` is how far it has turned, in mini symbols; 0 shows the star in the middle.
void miniReel(QPainter& p, const QRectF& r, int order, qreal roll, bool moving) {
    p.save();
    p.setClipRect(r);
    QLinearGradient drum(0, r.top(), 0, r.bottom());
    drum.setColorAt(0, QColor(0x8a, 0x80, 0x70));
    drum.setColorAt(0.3, QColor(pal::ivory));
    drum.setColorAt(0.7, QColor(pal::ivory));
    drum.setColorAt(1, QColor(0x8a, 0x80, 0x70));
    p.fillRect(r, drum);
    const qreal centreY = r.center().y();
    for (int i = -2; i <= 2; ++i) {
        const qreal index = std::floor(roll) + i;
        const qreal y = centreY + (index - roll) * kMiniStep;
        const int kind = ((static_cast<int>(index) * (order + 1)) % kMiniKinds + kMiniKinds) % kMiniKinds;
        if (moving) {
            // Motion blur: a few faint copies along the direction of travel.
            p.setOpacity(0.28);
            for (qreal d : {-4.0, -2.0, 2.0, 4.0}) miniSymbol(p, kind, QPointF(r.center().x(), y + d));
            p.setOpacity(0.5);
        }
        miniSymbol(p, kind, QPointF(r.center().x(), y));
        p.setOpacity(1);
    }
    // The drum curves away at the top and bottom.
    QLinearGradient curve(0, r.top(), 0, r.bottom());
    curve.setColorAt(0, withAlpha(Qt::black, 150));
    curve.setColorAt(0.28, withAlpha(Qt::black, 0));
    curve.setColorAt(0.72, withAlpha(Qt::black, 0));
    curve.setColorAt(1, withAlpha(Qt::black, 150));
    p.fillRect(r, curve);
    p.restore();
}

// --- The cabinet --------------------------------------------------------------------------------

QPainterPath topperShape() {
    QPainterPath s;
    s.moveTo(15, 42);
    s.lineTo(15, 17);
    s.quadTo(15, 5, 28, 5);
    s.lineTo(97, 5);
    s.quadTo(110, 5, 110, 17);
    s.lineTo(110, 42);
    s.closeSubpath();
    return s;
}

QPainterPath bodyShape() {
    QPainterPath s;
    s.moveTo(21, 40);
    s.lineTo(104, 40);
    s.lineTo(104, 112);
    s.quadTo(104, 115, 101, 115);
    s.lineTo(24, 115);
    s.quadTo(21, 115, 21, 112);
    s.closeSubpath();
    return s;
}

// Chase lights: every bulb lit in turn, two of each four at a time.
qreal chaseLevel(int bulb, int frame) { return (bulb + frame) % 4 < 2 ? 1.0 : 0.18; }

void lever(QPainter& p) {
    // Mount on the right of the cabinet, an arm and a red ball.
    QLinearGradient chrome(0, 66, 0, 84);
    chrome.setColorAt(0, QColor(0xf0, 0xf0, 0xf6));
    chrome.setColorAt(0.5, QColor(0x8a, 0x8c, 0x9a));
    chrome.setColorAt(1, QColor(0x40, 0x42, 0x50));
    p.setPen(QPen(QColor(pal::ink), 0.8));
    p.setBrush(chrome);
    p.drawRoundedRect(QRectF(103, 67, 7, 16), 2, 2);
    p.setPen(QPen(QColor(pal::ink), 4.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(107.5, 74), QPointF(116, 36));
    QLinearGradient rod(110, 0, 114, 0);
    rod.setColorAt(0, QColor(0xf4, 0xf4, 0xf8));
    rod.setColorAt(1, QColor(0x70, 0x72, 0x80));
    p.setPen(QPen(QBrush(rod), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(107.5, 74), QPointF(116, 36));
    QRadialGradient ball(QPointF(114, 31), 7);
    ball.setColorAt(0, QColor(0xff, 0xb0, 0xb0));
    ball.setColorAt(0.4, QColor(pal::red));
    ball.setColorAt(1, QColor(pal::redDeep));
    p.setPen(QPen(QColor(pal::ink), 0.9));
    p.setBrush(ball);
    p.drawEllipse(QPointF(116, 34), 5.6, 5.6);
}

}  // namespace

void paintCabinet(QPainter& p, int frame) {
    const bool rolling = frame != 0;
    const bool flash = frame % 2 == 1;

    // Shadow on the floor.
    {
        QRadialGradient g(QPointF(0, 0), 50);
        g.setColorAt(0, withAlpha(Qt::black, 170));
        g.setColorAt(1, withAlpha(Qt::black, 0));
        p.save();
        p.translate(62.5, 117);
        p.scale(1, 0.1);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QPointF(0, 0), 50, 50);
        p.restore();
    }

    lever(p);

    // Body: red lacquer with a gold edge.
    const QPainterPath body = bodyShape();
    softShadow(p, body, QPointF(1.5, 2), 2.5, 120);
    QLinearGradient lacquer(21, 0, 104, 0);
    lacquer.setColorAt(0, QColor(0x5a, 0x04, 0x12));
    lacquer.setColorAt(0.3, QColor(0xe8, 0x2c, 0x40));
    lacquer.setColorAt(0.55, QColor(0xb8, 0x12, 0x26));
    lacquer.setColorAt(1, QColor(0x4a, 0x02, 0x0e));
    p.setPen(QPen(QBrush(goldGradient(40, 115)), 2.0));
    p.setBrush(lacquer);
    p.drawPath(body);

    // Reel window in a gold bezel, with the pay line across it.
    const QRectF bezel(29, 47, 67, 36);
    p.setPen(QPen(QColor(pal::ink), 0.9));
    p.setBrush(goldGradient(bezel.top(), bezel.bottom()));
    p.drawRoundedRect(bezel, 5, 5);
    const QRectF window = bezel.adjusted(3, 3, -3, -3);
    p.setBrush(QColor(0x0c, 0x06, 0x10));
    p.drawRoundedRect(window, 3, 3);
    const qreal reelW = (window.width() - 4) / 3;
    const qreal rolls[3] = {frame * 0.5, frame * 1.0, frame * 0.75};
    for (int i = 0; i < 3; ++i) {
        const QRectF r(window.left() + 1 + i * (reelW + 1), window.top() + 1, reelW, window.height() - 2);
        miniReel(p, r, i, rolling ? std::fmod(rolls[i], qreal(kMiniKinds)) : 0, rolling);
    }
    p.setPen(QPen(withAlpha(pal::red, 200), 1.0));
    p.drawLine(QPointF(window.left() + 1, window.center().y()), QPointF(window.right() - 1, window.center().y()));
    // Glass.
    QLinearGradient glass(0, window.top(), 0, window.bottom());
    glass.setColorAt(0, withAlpha(pal::white, 70));
    glass.setColorAt(0.4, withAlpha(pal::white, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    p.drawRoundedRect(window, 3, 3);

    // Buttons and the coin tray.
    const QRgb buttons[3] = {0xff3040, 0xffc830, 0x30d060};
    for (int i = 0; i < 3; ++i) {
        const QRectF b(36 + i * 19, 88, 15, 6);
        QLinearGradient g(0, b.top(), 0, b.bottom());
        g.setColorAt(0, mix(buttons[i], pal::white, 0.5));
        g.setColorAt(1, darker(buttons[i], 0.3));
        p.setPen(QPen(QColor(pal::ink), 0.7));
        p.setBrush(g);
        p.drawRoundedRect(b, 2, 2);
    }
    const QRectF tray(36, 99, 53, 11);
    p.setPen(QPen(QBrush(goldGradient(tray.top(), tray.bottom())), 1.6));
    p.setBrush(QColor(0x14, 0x08, 0x10));
    p.drawRoundedRect(tray, 4, 4);
    for (int i = 0; i < 4; ++i) {
        const QPointF c(47 + i * 9.5, 106 - (i % 2) * 1.5);
        p.setPen(QPen(QColor(pal::goldDark), 0.5));
        p.setBrush(goldGradient(c.y() - 2.5, c.y() + 2.5));
        p.drawEllipse(c, 4, 2.3);
    }

    // Rows of chase bulbs down both sides of the body.
    for (int i = 0; i < 8; ++i) {
        const qreal y = 47 + i * 9;
        bulb(p, QPointF(25, y), 1.6, pal::lampYellow, chaseLevel(i, frame));
        bulb(p, QPointF(100, y), 1.6, pal::lampYellow, chaseLevel(i + 2, frame));
    }

    // The topper: WILD in lights.
    const QPainterPath topper = topperShape();
    softShadow(p, topper, QPointF(1, 2.5), 2.5, 150);
    QLinearGradient night(0, 5, 0, 42);
    if (flash) {
        night.setColorAt(0, QColor(0x8a, 0x10, 0x7a));
        night.setColorAt(1, QColor(0x3a, 0x04, 0x40));
    } else {
        night.setColorAt(0, QColor(0x2a, 0x10, 0x4a));
        night.setColorAt(1, QColor(0x0c, 0x04, 0x1a));
    }
    p.setPen(QPen(QBrush(goldGradient(5, 42)), 3.0));
    p.setBrush(night);
    p.drawPath(topper);
    const QPainterPath bulbLine =
        QTransform().translate(62.5, 23.5).scale(0.93, 0.8).translate(-62.5, -23.5).map(topper);
    constexpr int kTopperBulbs = 26;
    for (int i = 0; i < kTopperBulbs; ++i)
        bulb(p, bulbLine.pointAtPercent((i + 0.5) / kTopperBulbs), 1.4, pal::lampYellow, chaseLevel(i, frame));

    const QPainterPath word = fittedText("WILD", sans(30), QRectF(26, 12, 73, 23), true);
    halo(p, word, flash ? pal::hotPink : pal::magenta, flash ? 5 : 3.5, flash ? 230 : 150);
    letter(p, word, {.fill = flash ? enamelGradient(12, 35, pal::white, 0xfff0a0, 0xffc040) : goldGradient(12, 35),
                     .outline = pal::ink,
                     .outlineWidth = 2.4});
    sparkle(p, QPointF(flash ? 93 : 31, flash ? 13 : 14), flash ? 6 : 5);
}

// ---------------------------------------------------------------------------------------------
// Multiplier badges: a starburst across the lower half of the cabinet, pulsing and catching the
// light over four frames. Nothing in them is pure white: the game keys white out.
namespace {

struct BadgeLook {
    QRgb light, mid, deep;
};

BadgeLook badgeLook(int multiplier) {
    switch (multiplier) {
        case 2: return {0xa8f4ff, 0x1aa8f0, 0x0a3a8a};
        case 3: return {0xc8ffb0, 0x2ec850, 0x0a5020};
        case 5: return {0xffc0f0, 0xf02ab8, 0x6a0850};
        default: return {0xfff0a0, 0xff8a10, 0xa01808};
    }
}

// Tones down any pixel that could come out pure white once the picture is saved. Works on the
// premultiplied values themselves: whatever rounding turns them back into plain colour, a blue
// held well below the alpha can never become 255.
void keepOffWhite(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = line[x];
            const int a = qAlpha(px);
            if (a == 0) continue;
            const int margin = qMax(2, a / 16);
            if (qRed(px) >= a - margin && qGreen(px) >= a - margin && qBlue(px) > a - margin)
                line[x] = qRgba(qRed(px), qGreen(px), qMax(0, a - margin), a);
        }
    }
}

void badge(QPainter& p, int multiplier, int frame) {
    const BadgeLook look = badgeLook(multiplier);
    const qreal pulse[4] = {1.0, 1.04, 1.08, 1.03};
    const QPointF c(62.5, 95.5);
    p.translate(c);
    p.scale(pulse[frame], pulse[frame]);
    p.translate(-c);

    const QPainterPath burst = starPath(c, 27.5, 21, 14, -90 + frame * 6);
    halo(p, burst, look.mid, 4, 150);
    p.setPen(QPen(QColor(pal::ink), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(enamelGradient(c.y() - 27, c.y() + 27, look.light, look.mid, look.deep));
    p.drawPath(burst);
    // Gold ring and a darker disc for the figure.
    p.setPen(QPen(QBrush(goldGradient(c.y() - 20, c.y() + 20)), 2.6));
    QRadialGradient disc(c + QPointF(-5, -6), 24);
    disc.setColorAt(0, mix(look.deep, pal::white, 0.15));
    disc.setColorAt(1, darker(look.deep, 0.45));
    p.setBrush(disc);
    p.drawEllipse(c, 19.5, 19.5);

    const QString text = QStringLiteral("x%1").arg(multiplier);
    const QRectF box = multiplier >= 10 ? QRectF(c.x() - 16.5, c.y() - 9.5, 33, 19) : QRectF(c.x() - 13.5, c.y() - 11, 27, 22);
    const QPainterPath figure = fittedText(text, sans(24), box);
    letter(p, figure, {.fill = goldGradient(box.top(), box.bottom()), .outline = pal::ink, .outlineWidth = 2.6});

    // A glint travelling round the ring.
    const qreal a = qDegreesToRadians(-135.0 + frame * 70.0);
    sparkle(p, c + QPointF(20 * std::cos(a), 20 * std::sin(a)), 6.5 + (frame == 2 ? 2 : 0), 235);
}

}  // namespace

void paintBadge(QPainter& p, int multiplier, int frame) {
    const int scale = qRound(deviceScale(p));
    QImage image = renderPicture(kCell, kCell, scale, [&](QPainter& q) { badge(q, multiplier, frame); });
    keepOffWhite(image);
    blitExact(p, QPointF(0, 0), image);
}

}  // namespace kivra::art::sym
