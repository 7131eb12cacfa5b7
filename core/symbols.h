// SPDX-License-Identifier: GPL-3.0-or-later
// The twelve reel symbols and the ten that pay on a line.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kivra {

enum class Symbol : std::uint8_t {
    Wild,      // a slot-machine cabinet; stands in for every paying symbol, reels 2 to 4 only
    Scatter,   // a roulette wheel; counted anywhere in the window
    Sign,      // a roadside welcome sign
    Building,  // a hotel building
    Castle,    // a castle-shaped hotel
    Chips,     // a stack of casino chips
    Cards,     // two playing cards
    Neon,      // a neon-lit casino front
    K,
    Q,
    J,
    Dice,      // a pair of dice; the only symbol that pays for two in a row
};

constexpr int kSymbolCount = 12;
constexpr int kPayingSymbolCount = 10;

constexpr std::array<Symbol, kSymbolCount> kAllSymbols = {
    Symbol::Wild, Symbol::Scatter, Symbol::Sign, Symbol::Building, Symbol::Castle, Symbol::Chips,
    Symbol::Cards, Symbol::Neon, Symbol::K, Symbol::Q, Symbol::J, Symbol::Dice};

constexpr bool isPaying(Symbol s) { return s != Symbol::Wild && s != Symbol::Scatter; }

// Index 0..9 of a paying symbol in `linecode` (SIGN first, DICE last).
constexpr int payingIndex(Symbol s) { return static_cast<int>(s) - static_cast<int>(Symbol::Sign); }
constexpr Symbol payingSymbol(int index) {
    return static_cast<Symbol>(index + static_cast<int>(Symbol::Sign));
}

std::string_view symbolName(Symbol s);  // "WILD", "SCATTER", "SIGN", ...

}  // namespace kivra
