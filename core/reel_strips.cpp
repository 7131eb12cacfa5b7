// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reel_strips.h"

#include <cassert>

namespace kivra {
namespace {

// One- and two-letter aliases keep each strip of the table on one line.
constexpr Symbol W = Symbol::Wild, S = Symbol::Scatter, SI = Symbol::Sign, BU = Symbol::Building,
                 CA = Symbol::Castle, CH = Symbol::Chips, CR = Symbol::Cards, NE = Symbol::Neon,
                 K = Symbol::K, Q = Symbol::Q, J = Symbol::J, D = Symbol::Dice;

// kStrips[reel - 1][position - 1]
constexpr std::array<std::array<Symbol, kStripPositions>, kReelCount> kStrips = {{
    {CA, J, K, D, CH, J, CR, D, Q, NE, D, S, J, NE, Q, BU, J, CA, K, CH, K, SI, CH, D},
    {D, W, K, Q, D, J, Q, NE, S, CR, CA, Q, J, BU, K, D, CH, BU, Q, J, SI, NE, D, CR},
    {SI, D, Q, CH, CA, S, CR, CH, NE, CA, W, D, CH, J, Q, CR, SI, BU, D, CR, J, K, CA, D},
    {CR, CA, NE, K, D, NE, S, CR, CA, Q, W, J, D, K, CH, D, J, SI, BU, D, CR, Q, CH, CA},
    {D, CH, K, Q, CA, CR, J, SI, S, CR, D, NE, Q, CA, J, CH, CR, BU, SI, NE, K, J, D, CH},
}};

// Cell 1 and cells 26 to 29 of each reel picture.
constexpr std::array<Symbol, kReelCount> kCellOne = {D, K, CH, S, K};
// Indexed by cell - 26 in pictureCell: cell 26 reads the first entry and cell 29 the fourth.
constexpr std::array<std::array<Symbol, 4>, kReelCount> kCellsAfter = {{
    {CR, Q, K, CH},
    {W, K, Q, J},
    {CR, Q, CH, K},
    {W, K, CR, J},
    {Q, SI, NE, Q},
}};

}  // namespace

// Indexed by the enumerator's value, so the names must stay in the enum's order.
std::string_view symbolName(Symbol s) {
    static constexpr std::array<std::string_view, kSymbolCount> names = {
        "WILD", "SCATTER", "SIGN", "BUILDING", "CASTLE", "CHIPS", "CARDS", "NEON", "K", "Q", "J", "DICE"};
    return names[static_cast<int>(s)];
}

Symbol stripSymbol(int reel, int position) {
    assert(reel >= 1 && reel <= kReelCount && position >= 1 && position <= kStripPositions);
    return kStrips[reel - 1][position - 1];
}

// Cell 1 comes from kCellOne. Cells 2 to 25 are the strip positions shifted by one (cell 2 is
// position 1). Cells 26 to 29 come from kCellsAfter.
Symbol pictureCell(int reel, int cell) {
    assert(reel >= 1 && reel <= kReelCount && cell >= 1 && cell <= kPictureCells);
    if (cell == 1) return kCellOne[reel - 1];
    if (cell <= kStripPositions + 1) return kStrips[reel - 1][cell - 2];
    return kCellsAfter[reel - 1][cell - kStripPositions - 2];
}

// With 22 stops, u = 0 gives stop 1 and u = 0.999 gives floor(21.98) + 1 = 22. Stop 22's three
// rows show positions 22 to 24, the last of the strip.
int stopFromDraw(double u) {
    int stop = static_cast<int>(u * kStops) + 1;
    // A draw is below 1, so this only guards against a generator that breaks its promise.
    if (stop < 1) stop = 1;
    if (stop > kStops) stop = kStops;
    return stop;
}

}  // namespace kivra
