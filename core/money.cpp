// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/money.h"

#include "core/utf8.h"

namespace kivra {

std::string coinText(std::int64_t coins) { return std::to_string(coins); }

std::string dollarText(std::int64_t coins, char32_t decimalSeparator) {
    std::string text = "$ ";
    // Work on the magnitude as unsigned so that the smallest 64-bit value cannot overflow.
    std::uint64_t magnitude = coins < 0 ? 0 - static_cast<std::uint64_t>(coins) : static_cast<std::uint64_t>(coins);
    if (coins < 0) text += '-';
    text += std::to_string(magnitude / 100);
    const unsigned cents = static_cast<unsigned>(magnitude % 100);
    if (cents != 0) {
        appendUtf8(text, decimalSeparator);
        text += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
    }
    return text;
}

}  // namespace kivra
