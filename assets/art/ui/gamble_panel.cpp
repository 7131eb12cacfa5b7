// SPDX-License-Identifier: GPL-3.0-or-later
// The face of the gamble panel: a small card table in green felt with a gold rim. Its labels, suit
// buttons, card, RED / TAKE WIN / BLACK buttons and history cards sit on printed places.
#include <cmath>

#include "chrome_parts.h"
#include "kit.h"
#include "ui_pictures.h"
#include "window_layout.h"

namespace kivra::art::ui {
namespace {

namespace G = kivra::layout::gamble;

const QColor kFeltLight{0x1E, 0x86, 0x4E};
const QColor kFeltDark{0x05, 0x2E, 0x1A};

void feltTable(QPainter& p, const QRectF& felt, qreal radius) {
    const QPainterPath path = roundedRect(felt, radius);
    QRadialGradient light(QPointF(felt.center().x(), felt.top() + felt.height() * 0.38), felt.height() * 0.62);
    light.setColorAt(0.0, kFeltLight);
    light.setColorAt(0.65, mix(kFeltLight, kFeltDark, 0.55));
    light.setColorAt(1.0, kFeltDark);
    p.fillPath(path, light);
    // Nap of the cloth: fine deterministic speckle.
    p.save();
    p.setClipPath(path);
    Lcg rng(0x6a3b1c5u);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 1400; ++i) {
        const QPointF at(felt.left() + rng.unit() * felt.width(), felt.top() + rng.unit() * felt.height());
        const bool bright = rng.unit() < 0.5;
        p.setBrush(bright ? QColor(0x9C, 0xFF, 0xC8, 16) : QColor(0, 0, 0, 34));
        p.drawEllipse(at, 0.45, 0.45);
    }
    p.restore();
    innerShadow(p, path, 6.0, 200);
}

// A place printed on the cloth in gold, where a control sits.
void printedPlace(QPainter& p, const QRectF& r, qreal radius, int fillAlpha) {
    const QPainterPath path = roundedRect(r, radius);
    p.fillPath(path, QColor(0, 0, 0, fillAlpha));
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(pal::goldBright, 170), 1.0));
    p.drawPath(path);
    p.restore();
}

void paintGamblePanel(QPainter& p, QSizeF size) {
    const QRectF all(0, 0, size.width(), size.height());
    // Lacquered black edge under the gold, so the panel reads as one piece on the window.
    p.fillRect(all, QColor(0x0A, 0x05, 0x12));
    goldFrame(p, all.adjusted(0.5, 0.5, -0.5, -0.5), 10.0, 4.0);
    const QRectF felt = all.adjusted(4.5, 4.5, -4.5, -4.5);
    feltTable(p, felt, 6.5);

    // The stake sits on a glass plaque like the meters on the window.
    glassPanel(p, pixels(G::kAtRisk).adjusted(-2.0, -0.5, 2.0, 1.5), 5.0);

    // Suit places, card place, a rail under the three buttons and the history slots.
    for (int i = 0; i < 4; ++i) {
        const QRectF place = pixels(G::kSuitButtons[i + 1]).adjusted(-0.8, -0.8, 0.8, 0.8);
        printedPlace(p, place, 8.0, 60);
        const QPainterPath pip = suitPath(kSuitRow[i], place.center(), 24.0);
        p.fillPath(pip, withAlpha(pal::goldBright, 40));
    }
    printedPlace(p, pixels(G::kCard).adjusted(-0.8, -0.8, 0.8, 0.8), 7.0, 70);
    {
        const QPainterPath path = roundedRect(chrome::gambleRail(size.width()), 5.0);
        p.fillPath(path, QColor(0, 0, 0, 120));
        innerShadow(p, path, 3.0, 180);
    }
    for (int i = 1; i < int(G::kHistorySlotLeft.size()); ++i) {
        const QRectF slot = pixels(G::historySlot(i)).adjusted(-1.5, -1.5, 1.5, 1.5);
        const QPainterPath path = roundedRect(slot, 4.0);
        p.fillPath(path, QColor(0x02, 0x14, 0x0A, 200));
        innerShadow(p, path, 3.0, 200);
        p.setPen(QPen(withAlpha(pal::gold, 190), 0.9));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }

    // Table print along the bottom: a gold arc with the four suits.
    {
        const qreal cx = size.width() / 2;
        QPainterPath arc;
        arc.moveTo(22, 332);
        arc.quadTo(cx, 362, size.width() - 22, 332);
        p.setPen(QPen(withAlpha(pal::goldBright, 120), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        p.setPen(QPen(withAlpha(pal::goldBright, 60), 0.6));
        p.drawPath(arc.translated(0, 4));
        for (int i = 0; i < 4; ++i) {
            const qreal x = cx + (i - 1.5) * 34.0;
            const qreal y = 341.0 - std::abs(i - 1.5) * 3.5;
            const QPainterPath pip = suitPath(kSuitRow[i], QPointF(x, y), 17.0);
            p.fillPath(pip.translated(0, 1), QColor(0, 0, 0, 110));
            p.fillPath(pip, isRed(kSuitRow[i]) ? QColor(0xE0, 0x1E, 0x30) : QColor(0x0A, 0x0A, 0x12));
            p.setPen(QPen(withAlpha(pal::goldBright, 200), 0.8));
            p.drawPath(pip);
        }
        twinkle(p, QPointF(cx - 84, 350), 4.0, pal::goldLight);
        twinkle(p, QPointF(cx + 84, 350), 4.0, pal::goldLight);
    }
}

}  // namespace

std::vector<Picture> gamblePictures() {
    const kivra::layout::Place& panel = kivra::layout::kGamblePanel;
    return {{"panel_gamble", wholePixels(panel.width), wholePixels(panel.height), paintGamblePanel}};
}

}  // namespace kivra::art::ui
