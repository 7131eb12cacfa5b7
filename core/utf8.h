// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 text built from code points: the decimal separator of the dollar texts and the escapes of
// the game history's file.
#pragma once

#include <string>

namespace kivra {

// Appends code point c (at most U+10FFFF) to out as UTF-8.
void appendUtf8(std::string& out, char32_t c);

}  // namespace kivra
