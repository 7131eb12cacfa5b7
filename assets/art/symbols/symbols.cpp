// The reel symbols: one cell each, background included, rendered once per scale.
#include <map>
#include <utility>

#include "kit.h"
#include "pictures.h"

namespace kivra::art::sym {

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
    static std::map<std::pair<int, int>, QImage> cache;
    const auto key = std::make_pair(static_cast<int>(s), scale);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(key, renderPicture(kCell, kCell, scale, [s](QPainter& p) { paintSymbolCell(p, s); }))
                 .first;
    return it->second;
}

QString symbolPictureName(Symbol s) {
    return "sym_" + QString::fromLatin1(symbolName(s).data(), symbolName(s).size()).toLower();
}

}  // namespace kivra::art::sym
