// SPDX-License-Identifier: GPL-3.0-or-later
// The reel symbols: one cell each, background included, rendered once per scale.
#include <map>
#include <utility>

#include "kit.h"
#include "pictures.h"

namespace kivra::art::sym {

// Painted inside save() and restore(), so the caller's pen and brush come back unchanged. The
// radial gradient's centre sits slightly above the cell's middle.
void paintCellBackground(QPainter& p) {
    p.save();
    p.setPen(Qt::NoPen);
    QRadialGradient g(QPointF(62.5, 60), 92);
    g.setColorAt(0.0, QColor(pal::velvetCentre));
    g.setColorAt(0.55, QColor(pal::velvetMid));
    g.setColorAt(1.0, QColor(pal::velvetEdge));
    p.fillRect(QRectF(0, 0, kCell, kCell), g);
    // Fine diagonal nap of the velvet, barely there.
    p.setPen(QPen(withAlpha(pal::white, 6), 0.6));
    // The lines run from i = −kCell, so lines that start left of the cell still cross its
    // lower-left part. Each line climbs at 45° from the bottom edge, with 6 units between lines.
    for (int i = -kCell; i < kCell; i += 6) p.drawLine(QPointF(i, kCell), QPointF(i + kCell, 0));
    // Seams: the cell above and below meet on a dark line.
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(0, 0, kCell, 1), QColor(pal::cellSeam));
    p.fillRect(QRectF(0, kCell - 1, kCell, 1), QColor(pal::cellSeam));
    p.fillRect(QRectF(0, 1, kCell, 1.5), withAlpha(pal::cellSeam, 90));
    p.fillRect(QRectF(0, kCell - 2.5, kCell, 1.5), withAlpha(pal::cellSeam, 90));
    p.restore();
}

// Draws the background first and the symbol over it. The symbol's painter is wrapped in save() and
// restore(), so any transform it sets stays inside this cell. Wild uses cabinet frame 0, Scatter
// uses the wheel at tilt 0, and K, Q and J share one letter painter.
void paintSymbolCell(QPainter& p, Symbol s) {
    paintCellBackground(p);
    p.save();
    switch (s) {
        case Symbol::Wild: paintCabinet(p, 0); break;
        case Symbol::Scatter: paintWheel(p, 0); break;
        case Symbol::Sign: paintSign(p); break;
        case Symbol::Building: paintBuilding(p); break;
        case Symbol::Castle: paintCastle(p); break;
        case Symbol::Chips: paintChips(p); break;
        case Symbol::Cards: paintCardsSymbol(p); break;
        case Symbol::Neon: paintNeon(p); break;
        case Symbol::K:
        case Symbol::Q:
        case Symbol::J: paintLetter(p, s); break;
        case Symbol::Dice: paintDiceSymbol(p); break;
    }
    p.restore();
}

const QImage& symbolCellImage(Symbol s, int scale) {
    // Keyed by symbol and scale, so each pair is rendered only on its first request. Entries are
    // never erased and std::map nodes do not move, so the returned reference stays valid.
    static std::map<std::pair<int, int>, QImage> cache;
    const auto key = std::make_pair(static_cast<int>(s), scale);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(key, renderPicture(kCell, kCell, scale, [s](QPainter& p) { paintSymbolCell(p, s); }))
                 .first;
    return it->second;
}

QString symbolPictureName(Symbol s) {
    // Lowercases the symbol's name and prefixes it with "sym_". The review sheets load pictures
    // under this same name.
    return "sym_" + QString::fromLatin1(symbolName(s).data(), symbolName(s).size()).toLower();
}

}  // namespace kivra::art::sym
