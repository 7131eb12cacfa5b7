// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/money.h"

namespace kivra {
namespace {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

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
