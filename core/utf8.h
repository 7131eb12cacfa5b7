// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 text: built from code points (the decimal separator of the dollar texts, the escapes of
// the game history's file) and counted in characters (a player's name).
#pragma once

#include <cstddef>
#include <string>

namespace kivra {

// Appends code point c (at most U+10FFFF) to out as UTF-8.
void appendUtf8(std::string& out, char32_t c);

// How many characters well-formed UTF-8 text holds (not bytes: a name may hold any letters).
std::size_t utf8Characters(const std::string& text);

}  // namespace kivra
